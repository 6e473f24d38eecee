// Template mode of the engine document: page ranges, named table structures,
// the consistency check and the template tables as selections.
#include "engine/Document.h"

#include "engine/Raise.h"
#include "engine/page/Page.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace DocumentTemplatesDetail {

// The difference is measured against a, which is the earlier page here: 100 and 95 agree, 95 and
// 100 do not (5 / 95 is about 0.053). A size of 0 agrees with nothing.
bool Within5Percent(double a, double b) { return a != 0 && std::fabs(a - b) / a <= 0.05; }

bool WholePage(const Selections& s, const UnrotatedRect& page) { return s.size() == 1 && s[0] == page; }

std::vector<RectAlt> Displayed(const Page& p) {
  std::vector<RectAlt> out;
  const auto toDisplay = p.GetMatrix();
  for (const UnrotatedRect& s : p.GetSelections())
    out.push_back(toDisplay.Transform(s));
  return out;
}

// Pages in a row belong together when their sizes and selections agree: as
// shown when the drawing settled the rotation of both, else as stored.
bool Similar(const Page& q, const Page& p) {
  if (q.IsRotationDetermined() && p.IsRotationDetermined()) {
    if (q.GetRotation() != p.GetRotation())
      return false;
    const RectAlt rq = q.GetRect(), rp = p.GetRect();
    if (!Within5Percent(rq.GetWidth(), rp.GetWidth()) || !Within5Percent(rq.GetHeight(), rp.GetHeight()))
      return false;
    const std::vector<RectAlt> sq = Displayed(q), sp = Displayed(p);
    const auto whole = [](const std::vector<RectAlt>& s, const RectAlt& page) { return s.size() == 1 && s[0] == page; };
    // Two fully selected pages agree even if their sizes differ slightly: widths of 600 and 610
    // give unequal rectangles, but both selections cover their page.
    return sq == sp || (whole(sq, rq) && whole(sp, rp));
  }
  if (q.GetBaseRotation() != p.GetBaseRotation())
    return false;
  const UnrotatedRect rq = q.GetUnrotatedRect(), rp = p.GetUnrotatedRect();
  if (!Within5Percent(rq.GetWidth(), rp.GetWidth()) || !Within5Percent(rq.GetHeight(), rp.GetHeight()))
    return false;
  const Selections sq = q.GetSelections(), sp = p.GetSelections();
  return sq == sp || (WholePage(sq, rq) && WholePage(sp, rp));
}

} // namespace DocumentTemplatesDetail

// Groups the selected pages into ranges and switches template mode on. Pages belong to one range
// by pointing to the same CSData object; no list of ranges is kept elsewhere. With forecastNone
// each page without data becomes a range of its own.
void Document::CreateCSStructs(CSForecastType type, bool addWholePageTables) {
  if (CSMode)
    WRT_THROW(inconsistency);
  const std::vector<uint32_t> selected = GetSelectedPageNos();
  if (type != forecastNone) {
    std::shared_ptr<CSData> current;
    for (size_t k = 0; k < selected.size(); ++k) {
      const uint32_t p = selected[k];
      const std::shared_ptr<Page>& page = Pages[p - 1];
      bool joins = false;
      // Only a direct neighbour of the previously selected page can join. With
      // forecastSimilarPages it must also resemble that neighbour, not the first page of the run,
      // so sizes may drift along a long range.
      if (k > 0 && p == selected[k - 1] + 1 && (type == forecastSimilarPages || type == forecastConsecutivePages))
        joins = type == forecastConsecutivePages || DocumentTemplatesDetail::Similar(*Pages[p - 2], *page);
      if (joins) {
        // The range's first page: the start of this run.
        uint32_t first = p - 1;
        // Walks back over the pages that already share current. For a run of 4, 5 and 6, page 6
        // starts at 5, finds page 4 in the run and page 3 outside it, and stops at 4.
        while (first > 1 && Pages[first - 2]->GetCSData() == current)
          --first;
        // A range's defaults differ from those of a single page, so the properties set when the
        // run began are replaced once a second page joins.
        InitPageRangeProps(current->GetPageRangeProps(), Options.GetDefPageRangePropForRange(),
                           Pages[first - 1]->GetRect());
        page->SetCSData(current);
      } else {
        current = std::make_shared<CSData>();
        InitPageRangeProps(current->GetPageRangeProps(), Options.GetDefPageRangePropForPage(), page->GetRect());
        page->SetCSData(current);
      }
    }
    if (addWholePageTables) {
      const CSData* previous = nullptr;
      for (uint32_t p : selected) {
        const std::shared_ptr<CSData>& data = Pages[p - 1]->GetCSData();
        // Pages of one range stand next to each other in the list, so comparing with the last
        // object is enough to give each range a single table.
        if (data.get() == previous)
          continue;
        previous = data.get();
        data->GetTables().push_back(std::make_shared<Section>(0, Pages[p - 1]->GetHeight()));
        data->GetTables().front()->GetTS()->GetCols().push_back(VertLine(0, VertLine::automatic, L"", L""));
      }
    }
  }
  // Fills in the pages that were not selected; in template mode VerifyCSDatas accepts no page
  // without CSData.
  InitCSDatas();
  CSMode = true;
}

// Finds the range by walking outwards from p while the neighbours hold the same CSData object.
// Equal content in two objects does not make a range.
PageRange Document::GetPageRange(PageNo p) const {
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  const PagesNum n = GetPagesNum();
  if (p == 0 || p > n)
    WRT_THROW(wrongParam, p);
  const CSData* d = Pages[p - 1]->GetCSData().get();
  PageRange r;
  r.first = p;
  r.last = p;
  // Page numbers start at 1, so index r.first - 2 is the page before the range, and index r.last
  // below is the page after it.
  while (r.first > 1 && Pages[r.first - 2]->GetCSData().get() == d)
    --r.first;
  while (r.last < n && Pages[r.last]->GetCSData().get() == d)
    ++r.last;
  return r;
}

// Gives the pages of r the data of page p. Page p must lie in r or directly beside it: with p = 3,
// r may be 4-6 but not 5-6, since page 4 would then leave a gap. Returns false if p's range is
// already r.
bool Document::ExtendRange(PageNo p, const PageRange& r) {
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  const PagesNum n = GetPagesNum();
  // In 64 bits: r.first - 1 and r.last + 1 must not wrap.
  const int64_t first = r.first, last = r.last, page = p;
  if (!(page >= 1 && page <= n && first >= 1 && last <= n && first <= last && first - 1 <= page && page <= last + 1 &&
        !(first == page && last == page)))
    WRT_THROW(wrongParam);
  if (GetPageRange(p) == r)
    return false;
  const std::shared_ptr<CSData>& data = Pages[p - 1]->GetCSData();
  for (uint32_t i = r.first; i <= r.last; ++i) {
    if (i == p || Pages[i - 1]->GetCSData() == data)
      continue;
    Pages[i - 1]->SetCSData(data);
    // Lines that were set automatically for the page's former range do not go along into the new
    // one.
    Pages[i - 1]->ClearHorLinesAutoPage();
  }
  return true;
}

// Takes page p out of its range and returns false if it is alone there. With range 2-6 and p = 4,
// pages 2 and 3 keep the old data, 5 and 6 share a copy, and 4 gets its own, copied or blank
// depending on keepData.
bool Document::ExcludePageFromTheRange(PageNo p, bool keepData) {
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  const std::shared_ptr<Page> page = GetPage(p);
  const PageRange r = GetPageRange(p);
  if (r.first == r.last)
    return false;
  const std::shared_ptr<CSData> data = page->GetCSData();
  // Each copy is bound before any page points to it.
  auto copyOf = [&](const CSData& source) {
    auto copy = std::make_shared<CSData>(source);
    // Named tables must point to the very object in XT, which VerifyCSDatas checks by address.
    for (const auto& table : copy->GetTables())
      if (!table->GetTSName().empty())
        table->SetTS(GetNamedTS(table->GetTSName()));
    return copy;
  };
  // Done before the copies are made, so the parts of the split range start from data that is no
  // longer elastic.
  data->SetIsElastic(false);
  // Inside the range: the pages after p go on with a copy of their own.
  if (p > r.first && p < r.last) {
    // Without this split the old CSData would stand on both sides of p, and VerifyCSDatas rejects
    // data shared by pages that are not consecutive.
    const std::shared_ptr<CSData> after = copyOf(*data);
    for (uint32_t i = p + 1; i <= r.last; ++i)
      Pages[i - 1]->SetCSData(after);
  }
  std::shared_ptr<CSData> own;
  if (keepData) {
    own = copyOf(*data);
  } else {
    own = std::make_shared<CSData>();
    InitPageRangeProps(own->GetPageRangeProps(), Options.GetDefPageRangePropForPage(), page->GetRect());
  }
  page->SetCSData(own);
  if (!keepData) {
    page->ClearHorLinesAutoPage();
    page->ClearDisableHLsCustRange();
  }
  return true;
}

// Pages that already have data keep it, but the row lines are reset on every page.
void Document::InitCSDatas() {
  for (const auto& page : Pages) {
    if (!page->GetCSData()) {
      auto data = std::make_shared<CSData>();
      InitPageRangeProps(data->GetPageRangeProps(), Options.GetDefPageRangePropForPage(), page->GetRect());
      page->SetCSData(data);
    }
    page->ResetRowLines();
  }
}

// Leaves template mode and throws if it is off; ClearCSStructsIfEnabled is the form for callers
// that can't know.
void Document::ClearCSStructs() {
  if (!CSMode)
    WRT_THROW(inconsistency);
  XT.Clear();
  CSMode = false;
  for (const auto& page : Pages) {
    page->SetCSData(nullptr);
    page->ResetRowLines();
  }
}

void Document::ClearCSStructsIfEnabled() {
  if (CSMode)
    ClearCSStructs();
}

bool Document::HasNamedTS(const std::wstring& name) const {
  if (!CSMode)
    WRT_THROW(inconsistency);
  return HasNamedTSRaw(name);
}

// The Raw forms skip the template mode check, and the plain ones add it. An empty name is refused
// because it marks a table without a named structure.
bool Document::HasNamedTSRaw(const std::wstring& name) const {
  if (name.empty())
    WRT_THROW(wrongParam);
  for (const auto& ts : XT.GetTSs())
    if (ts->GetName() == name)
      return true;
  return false;
}

std::shared_ptr<TableStructure> Document::GetNamedTS(const std::wstring& name) const {
  if (!CSMode)
    WRT_THROW(inconsistency);
  return GetNamedTSRaw(name);
}

// Never returns null: an unknown name throws itemNotFound.
std::shared_ptr<TableStructure> Document::GetNamedTSRaw(const std::wstring& name) const {
  if (name.empty())
    WRT_THROW(wrongParam);
  for (const auto& ts : XT.GetTSs())
    if (ts->GetName() == name)
      return ts;
  WRT_THROW(itemNotFound, name);
}

void Document::AddNamedTS(const std::wstring& name, std::shared_ptr<TableStructure> ts) {
  if (!CSMode)
    WRT_THROW(inconsistency);
  AddNamedTSRaw(name, std::move(ts));
}

// Stores the given object itself, not a copy, so tables bound to it follow later changes. It must
// not carry a name yet, which also keeps one object from being registered twice.
void Document::AddNamedTSRaw(const std::wstring& name, std::shared_ptr<TableStructure> ts) {
  if (!IsValidName(name) || HasNamedTSRaw(name))
    WRT_THROW(wrongParam, name);
  if (!ts)
    WRT_THROW(wrongParam);
  if (!ts->GetName().empty())
    WRT_THROW(wrongParam, ts->GetName());
  ts->SetName(name);
  XT.GetTSs().push_back(ts);
}

Names Document::GetNamedTSs() const {
  if (!CSMode)
    WRT_THROW(inconsistency);
  Names names;
  for (const auto& ts : XT.GetTSs())
    names.push_back(ts->GetName());
  return names;
}

void Document::GetNamedTSRefs(const std::wstring& name,
                              std::vector<std::pair<uint32_t, std::vector<size_t>>>& refs) const {
  // Uses the overload below and keeps only the first page of each range.
  std::vector<std::pair<std::pair<uint32_t, uint32_t>, std::vector<size_t>>> ranges;
  GetNamedTSRefs(name, ranges);
  refs.clear();
  for (auto& entry : ranges)
    refs.push_back({entry.first.first, std::move(entry.second)});
}

// Lists the tables that use a name: one entry for each range with its first and last page and the
// table indexes in it. The result is built aside, so refs stays unchanged if a check throws.
void Document::GetNamedTSRefs(const std::wstring& name,
                              std::vector<std::pair<std::pair<uint32_t, uint32_t>, std::vector<size_t>>>& refs) const {
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  if (name.empty())
    WRT_THROW(wrongParam);
  std::vector<std::pair<std::pair<uint32_t, uint32_t>, std::vector<size_t>>> found;
  for (PageNo p = 1; p <= GetPagesNum();) {
    const PageRange r = GetPageRange(p);
    const std::shared_ptr<Page>& page = Pages[p - 1];
    for (size_t t = 0; t < page->GetTablesNum(); ++t)
      if (page->GetTSName(t) == name) {
        // A new entry starts only with the first matching table of a range; further ones add their
        // index to it.
        if (found.empty() || found.back().first.first != r.first)
          found.push_back({{r.first, r.last}, {}});
        found.back().second.push_back(t);
      }
    p = r.last + 1;
  }
  refs = std::move(found);
}

void Document::RemoveNamedTS(const std::wstring& name) {
  if (!CSMode)
    WRT_THROW(inconsistency);
  if (name.empty())
    WRT_THROW(wrongParam);
  std::vector<std::pair<uint32_t, std::vector<size_t>>> refs;
  // Collected while the name still stands, since the tables are found by it.
  GetNamedTSRefs(name, refs);
  auto at = std::find_if(XT.GetTSs().begin(), XT.GetTSs().end(), [&](const auto& ts) { return ts->GetName() == name; });
  if (at == XT.GetTSs().end())
    WRT_THROW(wrongParam, name);
  // Keeps the structure alive after the erase, as the source of the copies below.
  const std::shared_ptr<TableStructure> removed = *at;
  XT.GetTSs().erase(at);
  removed->SetName(L"");
  for (const auto& ref : refs) {
    const std::shared_ptr<CSData>& data = Pages[ref.first - 1]->GetCSData();
    for (size_t t : ref.second) {
      // Each table gets a structure of its own: VerifyCSDatas lets several tables share one only
      // under a name that XT knows.
      data->GetTables()[t]->SetTS(std::make_shared<TableStructure>(*removed));
      data->GetTables()[t]->SetTSName(L"");
    }
  }
}

void Document::RenameNamedTS(const std::wstring& oldName, const std::wstring& newName) {
  if (!CSMode)
    WRT_THROW(inconsistency);
  if (oldName.empty())
    WRT_THROW(wrongParam);
  if (!IsValidName(newName))
    WRT_THROW(wrongParam, newName);
  std::vector<std::pair<uint32_t, std::vector<size_t>>> refs;
  GetNamedTSRefs(oldName, refs);
  auto byName = [&](const std::wstring& n) {
    return std::find_if(XT.GetTSs().begin(), XT.GetTSs().end(), [&](const auto& ts) { return ts->GetName() == n; });
  };
  auto at = byName(oldName);
  if (at == XT.GetTSs().end())
    WRT_THROW(wrongParam, oldName);
  // This also refuses a new name equal to the old one, because the structure finds itself.
  if (byName(newName) != XT.GetTSs().end())
    WRT_THROW(wrongParam, newName);
  (*at)->SetName(newName);
  // The tables stay bound to the same structure, but each also stores the name itself, and
  // VerifyCSDatas requires both to agree.
  for (const auto& ref : refs) {
    const std::shared_ptr<CSData>& data = Pages[ref.first - 1]->GetCSData();
    for (size_t t : ref.second)
      data->GetTables()[t]->SetTSName(newName);
  }
}

// Checks the rules that the other methods rely on and throws inconsistency at the first breach; it
// changes nothing. Meant to run after each change to ranges, tables or structures.
void Document::VerifyCSDatas() const {
  if (!CSMode)
    WRT_THROW(inconsistency);
  const PagesNum n = GetPagesNum();
  // One pass over the pages: a CSData met again after its run ended is shared
  // by pages that are not consecutive.
  std::set<const CSData*> finished;
  for (PageNo p = 1; p <= n; ++p) {
    const CSData* d = Pages[p - 1]->GetCSData().get();
    if (!d || finished.count(d))
      WRT_THROW(inconsistency);
    // For pages with data A, A, B, A the first run ends at page 2 and A is noted; page 4 meets it
    // again and throws.
    if (p == n || Pages[p]->GetCSData().get() != d)
      finished.insert(d);
  }
  // Kept across all ranges, so that two unnamed tables can't share a structure anywhere in the
  // document.
  std::set<const TableStructure*> ownStructures;
  for (PageNo p = 1; p <= n;) {
    const PageRange r = GetPageRange(p);
    const CSData& d = *Pages[p - 1]->GetCSData();
    const auto& tables = d.GetTables();
    for (const auto& t : tables)
      if (t->GetRect().Y2 - t->GetRect().Y1 < 1.0)
        WRT_THROW(inconsistency, t->GetRect().Y1, t->GetRect().Y2);
    // Tables run from top to bottom with a gap of at least 1.0. This also makes an unsorted list
    // fail, since the difference turns negative.
    for (size_t i = 1; i < tables.size(); ++i)
      if (tables[i]->GetRect().Y1 - tables[i - 1]->GetRect().Y2 < 1.0)
        WRT_THROW(inconsistency, tables[i]->GetRect().Y1, tables[i - 1]->GetRect().Y2);
    for (const auto& t : tables) {
      const std::wstring tsName = t->GetTS() ? t->GetTS()->GetName() : std::wstring();
      if (t->GetTSName() != tsName)
        WRT_THROW(inconsistency, t->GetTSName(), tsName);
    }
    for (const auto& t : tables)
      if (!t->GetTSName().empty() && !HasNamedTSRaw(t->GetTSName()))
        WRT_THROW(inconsistency, t->GetTSName());
    // The name alone is not enough: the table must hold the same object as XT, or edits to the
    // named structure would miss it.
    for (const auto& t : tables)
      for (const auto& ts : XT.GetTSs())
        if (t->GetTS() && !t->GetTS()->GetName().empty() && ts->GetName() == t->GetTS()->GetName() &&
            ts != t->GetTS())
          WRT_THROW(inconsistency, ts->GetName());
    for (const auto& t : tables)
      if (t->GetTSName().empty() && !ownStructures.insert(t->GetTS().get()).second)
        WRT_THROW(inconsistency);
    for (const auto& t : tables) {
      const auto& columns = t->GetTS()->GetCols();
      // Columns rise from left to right, with left edges at least 1.0 apart.
      for (size_t k = 1; k < columns.size(); ++k)
        if (columns[k].GetX1() - columns[k - 1].GetX1() < 1.0)
          WRT_THROW(inconsistency, columns[k].GetX1(), columns[k - 1].GetX1());
    }
    // A range with tables must have its rotation disabled, since their positions hold for one
    // orientation only; a range without tables must leave it enabled.
    if (d.rotationEnabled == !tables.empty())
      WRT_THROW(inconsistency);
    p = r.last + 1;
  }
}

bool Document::IsXTFinalized() const {
  if (!CSMode)
    WRT_THROW(inconsistency);
  return XT.IsFinalized();
}

// Pages whose tables give no selection get no entry in out.
void Document::CSToDocSelections(DocSelections& out) const {
  out.clear();
  if (!CSMode)
    WRT_THROW(inconsistency);
  for (PageNo i = 1; i <= GetPagesNum(); ++i) {
    const Selections s = Pages[i - 1]->CSToSelections();
    if (!s.empty())
      out[i] = s;
  }
}

// Accepts only a complete range: with pages 2-6 in one range, 2-4 throws. GetPageRange also covers
// the template mode check. The result is cleared first, so it is empty after a failed check.
void Document::CSToDocSelections(const PageRange& range, DocSelections& out) const {
  out.clear();
  if (GetPageRange(range.first) != range)
    WRT_THROW(wrongParam);
  for (PageNo i = range.first; i <= range.last; ++i) {
    const Selections s = Pages[i - 1]->CSToSelections();
    if (!s.empty())
      out[i] = s;
  }
}

} // namespace WRT
} // namespace Brevanteclor
