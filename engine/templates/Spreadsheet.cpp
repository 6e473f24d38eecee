/*
 * Copies a template, writes it to a property tree and reads it back from the current form and from
 * the 8.0 and 7.0 ones. Each reader clears the template, builds groups, structures and matchers
 * child by child, and appends each one after its own load succeeds. Checks that compare children
 * with one another wait until all are read, because the order of children in the node is free.
 * Training of untrained matchers comes after the checks on names, states and page ranges. The
 * loops dereference the list elements directly, so the lists must hold no null pointers.
 */
#include "engine/templates/Spreadsheet.h"

#include "engine/Raise.h"
#include "engine/properties/ExProperty.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PropertyNodes.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

Spreadsheet::Spreadsheet(const Spreadsheet& other) { *this = other; }

// Self-assignment has to return early: the lists are cleared before copying, so a template
// assigned to itself would lose its content.
Spreadsheet& Spreadsheet::operator=(const Spreadsheet& other) {
  if (this == &other)
    return *this;
  PageGroups.clear();
  TSs.clear();
  Matchers.clear();
  Name = other.Name;
  // New groups, structures and matchers; a named section of a copied group
  // keeps sharing the structure its source section used.
  for (const auto& group : other.PageGroups)
    PageGroups.push_back(std::make_shared<PageGroup>(*group));
  for (const auto& ts : other.TSs)
    TSs.push_back(std::make_shared<TableStructure>(*ts));
  for (const auto& m : other.Matchers)
    Matchers.push_back(std::make_shared<ML::TableMatcher>(*m));
  return *this;
}

Spreadsheet::Spreadsheet(const G9::Template& other) { *this = other; }

// Clear also drops the matchers, which the 9.0 record does not supply, so IsFinalized is false
// afterwards.
Spreadsheet& Spreadsheet::operator=(const G9::Template& other) {
  Clear();
  Name = other.Name;
  for (const auto& group : other.PageGroups)
    PageGroups.push_back(std::make_shared<PageGroup>(*group));
  for (const auto& ts : other.TSs)
    TSs.push_back(std::make_shared<TableStructure>(*ts));
  return *this;
}

void Spreadsheet::Clear() {
  Name.clear();
  PageGroups = {};
  TSs = {};
  Matchers = {};
}

// Looking at the first matcher is enough as long as all share one state, which Load enforces. A
// template without matchers counts as not finalized, so AddMatchers can still add the first ones.
bool Spreadsheet::IsFinalized() const {
  return !Matchers.empty() && Matchers.front()->GetState() == ML::Matcher::Finalized;
}

bool Spreadsheet::HasMatcher(const std::wstring& name) const {
  for (const auto& m : Matchers)
    if (m->GetName() == name)
      return true;
  return false;
}

namespace {

// Named shared elements: none null, none unnamed, no name twice.
template <class T> void CheckArrays(const std::vector<std::shared_ptr<T>>& list) {
  // The size goes into the error next to the indexes. With the names A, B, A the loop stops at i =
  // 2, j = 0 and reports 3, 2, 0 and A.
  const unsigned long long size = list.size();
  for (size_t i = 0; i < list.size(); ++i) {
    // The null check must precede GetName; the inner loop may then use list[j] freely, since every
    // j below i has passed it already.
    if (!list[i])
      WRT_THROW(wrongParam, static_cast<unsigned long long>(i));
    if (list[i]->GetName().empty())
      WRT_THROW(wrongParam, size, static_cast<unsigned long long>(i));
    for (size_t j = 0; j < i; ++j)
      if (list[j]->GetName() == list[i]->GetName())
        WRT_THROW(wrongParam, size, static_cast<unsigned long long>(i), static_cast<unsigned long long>(j),
                  list[i]->GetName());
  }
}

} // namespace

void Spreadsheet::Save(ExProperty& node, bool finalize, bool withDefaults, ProgressMonitor* monitor) const {
  namespace P = PropertyNodes;
  if (withDefaults || !Name.empty())
    node.AddSub(L"Name", true, Name.empty(), Name, Attrs());
  {
    // The braces end this reporter before the next one starts on the same monitor.
    ProgressReporter progress(monitor, 0, static_cast<int64_t>(PageGroups.size()), ProgressMonitor::Saving);
    bool elasticSeen = false;
    for (size_t i = 0; i < PageGroups.size(); ++i) {
      const auto& group = PageGroups[i];
      // Once set, the flag stays set for the groups that follow. Given an untabled page 1, an
      // elastic group and an untabled page 9, the first is left out and the other two are written.
      elasticSeen = elasticSeen || group->IsElastic();
      const PageRange& r = group->GetPageRange();
      if (!group->GetTables().empty() || elasticSeen || r.first != r.last)
        P::AddNode(node, L"PageGroup", false, [&](ExProperty& child) { group->Save(child, withDefaults); });
      progress.SetProgress(static_cast<int64_t>(i));
    }
  }
  {
    ProgressReporter progress(monitor, 0, static_cast<int64_t>(TSs.size()), ProgressMonitor::Saving);
    for (size_t i = 0; i < TSs.size(); ++i) {
      P::AddNode(node, L"TS", false, [&](ExProperty& child) { TSs[i]->Save(child, withDefaults); });
      progress.SetProgress(static_cast<int64_t>(i));
    }
  }
  ProgressReporter progress(monitor, 0, static_cast<int64_t>(Matchers.size()), ProgressMonitor::Saving);
  for (size_t i = 0; i < Matchers.size(); ++i) {
    P::AddNode(node, L"Matcher", false,
               [&](ExProperty& child) { Matchers[i]->Save(child, finalize, withDefaults, monitor); });
    progress.SetProgress(static_cast<int64_t>(i));
  }
}

void Spreadsheet::Load(const Property& node, ProgressMonitor* monitor) {
  namespace P = PropertyNodes;
  // Read in place: a failure leaves what was read so far, for the caller to
  // discard.
  Clear();
  for (const Property& sub : node.subs) {
    // Each child has its own try block, so an error from a nested load gains an entry for this
    // level and travels on as the same object. The checks after the loop throw directly, without
    // that extra entry.
    try {
      if (sub.name == L"Name") {
        if (!sub.subs.empty())
          WRT_THROW(wrongFormat, sub.name);
        // SetName refuses an invalid name, and its error gets the extra entry below. If the node
        // has several names, the last one stays.
        SetName(sub.value);
      } else if (sub.name == L"PageGroup") {
        auto group = std::make_shared<PageGroup>();
        group->Load(sub);
        PageGroups.push_back(group);
      } else if (sub.name == L"TS") {
        auto ts = std::make_shared<TableStructure>();
        ts->Load(sub);
        TSs.push_back(ts);
      } else if (sub.name == L"Matcher") {
        if (!sub.HasSub(L"Type"))
          WRT_THROW(wrongFormat);
        const std::wstring& type = sub.GetSub(L"Type").value;
        if (type != L"Table")
          WRT_THROW(wrongFormat, type);
        auto matcher = std::make_shared<ML::TableMatcher>();
        matcher->Load(sub, monitor);
        Matchers.push_back(matcher);
      } else if (sub.name == L"XTData") {
        WRT_THROW(notImplemented);
      } else {
        WRT_THROW(wrongFormat, sub.name);
      }
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  // Without page groups, a template finds its tables through its matchers only.
  if (PageGroups.empty()) {
    bool matched = false;
    for (const auto& ts : TSs)
      matched = matched || HasMatcher(ts->GetName());
    if (!matched)
      WRT_THROW(wrongFormat);
  }
  for (size_t i = 0; i < TSs.size(); ++i) {
    const std::wstring& name = TSs[i]->GetName();
    if (name.empty())
      WRT_THROW(wrongFormat);
    for (size_t j = i + 1; j < TSs.size(); ++j)
      if (TSs[j]->GetName() == name)
        WRT_THROW(wrongFormat, name);
  }
  // Comparing neighbours proves that all states are equal, so the test of the front matcher before
  // training speaks for the whole list.
  for (size_t i = 1; i < Matchers.size(); ++i)
    if (Matchers[i]->GetState() != Matchers[i - 1]->GetState())
      WRT_THROW(wrongFormat);
  std::stable_sort(PageGroups.begin(), PageGroups.end());
  // Pages 1-3 followed by 4-6 pass, since 3 < 4; pages 1-3 followed by 3-5 fail and report 3. Gaps
  // are accepted here, unlike in Load_8_0.
  for (size_t i = 1; i < PageGroups.size(); ++i)
    if (!(PageGroups[i - 1]->GetPageRange().last < PageGroups[i]->GetPageRange().first))
      WRT_THROW(wrongFormat, PageGroups[i]->GetPageRange().first);
  size_t elastic = 0;
  for (const auto& group : PageGroups)
    elastic += group->IsElastic() ? 1 : 0;
  if (elastic > 1)
    WRT_THROW(wrongFormat);
  // For the matchers this is the first check of their names, and it raises wrongParam rather than
  // wrongFormat. It must come before the section check at the end, which relies on no matcher
  // being unnamed: an unnamed section then matches none.
  CheckArrays(TSs);
  if (!Matchers.empty())
    CheckArrays(Matchers);
  if (!Matchers.empty() && Matchers.front()->GetState() == ML::Matcher::Untrained)
    ML::TableMatcher::Train(Matchers, monitor);
  for (const auto& group : PageGroups)
    for (const auto& table : group->GetTables())
      if (HasMatcher(table->GetTSName()))
        WRT_THROW(wrongFormat, table->GetTSName());
}

void Spreadsheet::Load_8_0(const Property& node, ProgressMonitor*) {
  namespace P = PropertyNodes;
  Clear();
  // Children with other names are passed over here, whereas Load rejects them.
  for (const Property& sub : node.subs) {
    if (sub.name != L"PageGroup")
      continue;
    try {
      auto group = std::make_shared<PageGroup>();
      group->Load_8_0(sub);
      PageGroups.push_back(group);
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  if (PageGroups.empty())
    WRT_THROW(wrongFormat);
  std::stable_sort(PageGroups.begin(), PageGroups.end());
  if (PageGroups.front()->GetPageRange().first != 1)
    WRT_THROW(wrongFormat, PageGroups.front()->GetPageRange().first);
  // Pages 1-2 must be followed by a group starting at 3; one starting at 4 leaves a gap and one
  // starting at 2 overlaps, and both are reported with their first page.
  for (size_t i = 1; i < PageGroups.size(); ++i) {
    const uint32_t first = PageGroups[i]->GetPageRange().first;
    // Unsigned: a group open to the end can only be the last one.
    if (first != static_cast<uint32_t>(PageGroups[i - 1]->GetPageRange().last + 1u))
      WRT_THROW(wrongFormat, first);
  }
}

// The group joins the list once it is read, so a failed load leaves the template empty.
void Spreadsheet::Load_7_0_CL(const Property& node) {
  Clear();
  auto group = std::make_shared<PageGroup>();
  group->Load_7_0_CL(node);
  PageGroups.push_back(group);
}

void Spreadsheet::Load_7_0_Server(const Property& node) {
  Clear();
  auto group = std::make_shared<PageGroup>();
  group->Load_7_0_Server(node);
  PageGroups.push_back(group);
}

} // namespace WRT
} // namespace Brevanteclor
