/*
 * Adds a page range to the page group data and loads both from several settings formats. Each
 * loader resets the group, lets the base class read its part and sets the range last; the 7.0
 * loaders use a fixed range, the others go through ReadPageRanges. That function writes straight
 * into the range it is given, so the full loaders can leave a partly read one, while the
 * LoadPageRange methods work on a local copy.
 */
#include "engine/templates/PageGroup.h"

#include "engine/Raise.h"
#include "engine/properties/Property.h"
#include "engine/templates/G9Records.h"

namespace Brevanteclor {
namespace WRT {

namespace PageGroupDetail {

// A page number: decimal digits only, 1 to 4294967295.
uint32_t ReadPage(const std::wstring& text) {
  // Ten digits are the length of 4294967295 and cannot overflow the 64-bit sum. Leading zeros
  // count too, so eleven characters fail whatever their value.
  if (text.empty() || text.size() > 10)
    WRT_THROW(wrongFormat, text);
  uint64_t v = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9')
      WRT_THROW(wrongFormat, text);
    v = v * 10 + static_cast<uint64_t>(c - L'0');
  }
  // Catches ten-digit numbers that are too large, such as 4294967296.
  if (v > 4294967295ull)
    WRT_THROW(wrongFormat, text);
  if (v < 1)
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(v));
  return static_cast<uint32_t>(v);
}

} // namespace PageGroupDetail

// Copies the page numbers as they are, without the order and zero checks of ReadPageRanges.
PageGroup& PageGroup::operator=(const G9::PageGroup& group) {
  PageGroupData::operator=(group);
  m_range.first = group.First;
  m_range.last = group.Last;
  return *this;
}

void PageGroup::Reset() {
  PageGroupData::Reset();
  m_range = PageRange();
}

void PageGroup::Save(ExProperty& node, bool all) const {
  PageGroupData::Save(node, all);
  SavePageRange(node);
}

void PageGroup::Load_7_0_CL(const Property& node) {
  Reset();
  PageGroupData::Load_7_0_CL(node);
  // The 7.0 loaders read no range from the node: the group covers page 1 to the open end.
  m_range = PageRange{1, openEnd};
}

void PageGroup::Load_7_0_Server(const Property& node) {
  Reset();
  PageGroupData::Load_7_0_Server(node);
  m_range = PageRange{1, openEnd};
}

// In place, as the group data: after a failure the group holds what was read.
void PageGroup::Load_8_0(const Property& node) {
  Reset();
  PageGroupData::Load_8_0(node);
  ReadPageRanges(node, true, m_range);
}

void PageGroup::Load(const Property& node) {
  Reset();
  PageGroupData::Load(node);
  ReadPageRanges(node, false, m_range);
}

// Both ends are written even for a single page, as "3-3", the form Load reads back.
void PageGroup::SavePageRange(ExProperty& node) const {
  node.AddSub(L"PageRange", true, false, std::to_wstring(m_range.first) + L"-" + std::to_wstring(m_range.last),
              Attrs());
}

// The formats differ in what a missing end means. In 8.0 "5" and "5-" run from 5 to the open end
// and "-5" means 1 to 5; in the current format "5" is page 5 alone and "5-" or "-5" fails. With
// several PageRange children the last one wins.
void PageGroup::ReadPageRanges(const Property& node, bool format8, PageRange& range) {
  namespace D = PageGroupDetail;
  for (const Property& sub : node.subs) {
    try {
      // Only the current format refuses this child; for 8.0 it is skipped like any other name.
      if (!format8 && sub.name == L"Scripts")
        WRT_THROW(notImplemented);
      if (sub.name != L"PageRange")
        continue;
      const std::wstring& text = sub.value;
      if (text.empty())
        WRT_THROW(wrongFormat);
      // Splits at the first dash, so "1-2-3" leaves "2-3" as the end, which ReadPage refuses.
      // Without a dash the first part is the whole text.
      const size_t dash = text.find(L'-');
      const std::wstring first = text.substr(0, dash);
      const std::wstring last = dash == std::wstring::npos ? (format8 ? std::wstring() : first) : text.substr(dash + 1);
      if (!format8 && (first.empty() || last.empty()))
        WRT_THROW(wrongFormat, text);
      // Stored before the end is parsed: "5-x" fails with first already 5.
      range.first = first.empty() ? 1 : D::ReadPage(first);
      range.last = last.empty() ? openEnd : D::ReadPage(last);
    } catch (KOB::Errors& errors) {
      errors.Add(KOB::ErrorCode(GetErrorCodeName(wrongFormat)), __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  // A child that was read sets first to at least 1, so two zeros mean that no PageRange child
  // replaced the range passed in.
  if (range.first == 0 && range.last == 0)
    WRT_THROW(wrongFormat);
  // Checked once after the loop, on the final range: "7-3" fails with 7.
  if (range.last < range.first)
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(range.first));
}

// Read aside: a failed read leaves the range as it was.
void PageGroup::LoadPageRange(const Property& node) {
  PageRange range;
  ReadPageRanges(node, false, range);
  m_range = range;
}

void PageGroup::LoadPageRange_8_0(const Property& node) {
  PageRange range;
  ReadPageRanges(node, true, range);
  m_range = range;
}

// Orders the pointers by their groups' ranges instead of by address, so both must be non-null. 1-3
// comes before 1-9, and 1-9 before 2-3.
bool operator<(const std::shared_ptr<PageGroup>& a, const std::shared_ptr<PageGroup>& b) {
  const PageRange &x = a->GetPageRange(), &y = b->GetPageRange();
  return x.first != y.first ? x.first < y.first : x.last < y.last;
}

} // namespace WRT
} // namespace Brevanteclor
