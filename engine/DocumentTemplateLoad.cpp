// Applying a spreadsheet template to the engine document.
#include "engine/Document.h"

#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Brevanteclor {
namespace WRT {

// Enters template mode with a template's tables. Formats 0 and 1 put the first group's tables on
// one range of the selection; the others lay the groups out by their page numbers. On an exception
// the document is left without template mode.
std::set<ErrorCode> Document::LoadSpreadsheet(const Spreadsheet& template_, Template::Format format,
                                              ProgressMonitor* monitor) {
  if (CSMode)
    WRT_THROW(operationNotAvailable);
  // Starts out as "nothing found"; itemNotFound is taken back as soon as a table is placed or
  // matched. The caller may also get codes that MatchPages adds.
  std::set<ErrorCode> result = {itemNotFound};
  const PagesNum n = GetPagesNum();
  if (format == 0 || format == 1) {
    // The first group's tables on the first range of the selection.
    if (n == 0)
      return result;
    if (!IsAnythingSelected())
      Select();
    const std::vector<uint32_t> selected = GetSelectedPageNos();
    try {
      // Each run of consecutive selected pages becomes one range, so r below is the run that
      // starts at the first selected page.
      CreateCSStructs(forecastConsecutivePages, false);
      if (template_.GetPageGroups().empty() || template_.GetPageGroups().front()->GetTables().empty()) {
        VerifyCSDatas();
        return result;
      }
      const std::shared_ptr<Page>& page = Pages[selected.front() - 1];
      const PageRange r = GetPageRange(selected.front());
      auto d = std::make_shared<CSData>();
      // Assigns only the PageGroupData part. The page numbers stored in the group play no role
      // here, since the selection decides where the tables go.
      static_cast<PageGroupData&>(*d) = *template_.GetPageGroups().front();
      // One object for all pages of the run: sharing the same CSData is what makes pages a range.
      for (uint32_t i = r.first; i <= r.last; ++i)
        Pages[i - 1]->SetCSData(d);
      // Detected before the range freezes it (outside template mode yet).
      page->DetermineRotation(monitor);
      Section::Band& band = d->GetTables().front()->GetRect();
      // The first table is stretched over the full height of the page, whatever its stored band
      // was.
      band.Y1 = 0;
      band.Y2 = page->GetHeight();
      d->rangeRotation = page->GetRotation();
      // VerifyCSDatas demands that rotation is disabled exactly for ranges that have tables.
      d->rotationEnabled = false;
      result.erase(itemNotFound);
      VerifyCSDatas();
    } catch (...) {
      XT.Clear();
      ClearCSStructsIfEnabled();
      throw;
    }
    return result;
  }
  // A private copy: the caller's template is never adjusted.
  Spreadsheet ss(template_);
  try {
    if (format != 2) {
      for (const auto& group : ss.GetPageGroups()) {
        // Only the first elastic group is resized; the break at the end of the body leaves any
        // later one as it is.
        if (!group->IsElastic())
          continue;
        // Signed 64-bit arithmetic: a template longer than the document shrinks the group.
        const int64_t last = ss.GetPageGroups().empty() ? 0 : ss.GetPageGroups().back()->GetPageRange().last;
        // The change in length is what makes the last group end on page n, but at least one page
        // of the group stays. With groups 1-1, 2-3 (elastic) and 4-4, 10 pages give d = 6, so 2-9
        // and 10-10. With 2 pages d is -1, not -2, giving 2-2 and 3-3, and the last group falls
        // outside the document.
        const int64_t d =
            std::max<int64_t>(static_cast<int64_t>(n) - last, static_cast<int64_t>(group->GetPageRange().first) -
                                                                  static_cast<int64_t>(group->GetPageRange().last));
        bool after = false;
        for (const auto& g : ss.GetPageGroups()) {
          PageRange& r = g->GetPageRange();
          if (g == group) {
            r.last = static_cast<uint32_t>(std::clamp<int64_t>(r.last + d, 0, UINT32_MAX));
            // The groups behind the elastic one shift as a whole and keep their length.
            after = true;
          } else if (after) {
            r.first = static_cast<uint32_t>(std::clamp<int64_t>(r.first + d, 0, UINT32_MAX));
            r.last = static_cast<uint32_t>(std::clamp<int64_t>(r.last + d, 0, UINT32_MAX));
          }
        }
        break;
      }
    }
    // Groups must run forwards and must not overlap.
    uint32_t previousLast = 0;
    for (size_t k = 0; k < ss.GetPageGroups().size(); ++k) {
      const PageRange& r = ss.GetPageGroups()[k]->GetPageRange();
      // Gaps between groups are allowed; the pages in them get data without tables further down.
      if (r.first == 0 || r.first > r.last || r.first <= previousLast)
        WRT_THROW(wrongFormat, static_cast<unsigned long long>(k), r.first, r.last);
      previousLast = r.last;
    }
    // Every page's range data, made aside before template mode is on.
    std::vector<std::shared_ptr<CSData>> data(n);
    ProgressReporter progress(monitor, 0, static_cast<int64_t>(ss.GetPageGroups().size()), ProgressMonitor::Opening);
    for (size_t k = 0; k < ss.GetPageGroups().size(); ++k) {
      const PageRange& r = ss.GetPageGroups()[k]->GetPageRange();
      // The groups are in rising order by now, so all that follow start past the last page as
      // well.
      if (r.first > n)
        break;
      auto d = std::make_shared<CSData>();
      static_cast<PageGroupData&>(*d) = *ss.GetPageGroups()[k];
      // A group that reaches past the end of the document is cut at page n.
      for (uint32_t p = r.first; p <= std::min<uint32_t>(r.last, n); ++p)
        data[p - 1] = d;
      if (!d->GetTables().empty()) {
        // Detected before the range freezes it (outside template mode yet).
        Pages[r.first - 1]->DetermineRotation(monitor);
        d->rangeRotation = Pages[r.first - 1]->GetRotation();
        d->rotationEnabled = false;
        Section::Band& lastBand = d->GetTables().back()->GetRect();
        // A lower edge of 0 in the last table stands for the bottom of the page, taken from the
        // first page of the range.
        if (lastBand.Y2 == 0)
          lastBand.Y2 = Pages[r.first - 1]->GetHeight();
        result.erase(itemNotFound);
      }
      progress.SetProgress(static_cast<int64_t>(format == 2 ? k : k + 1));
    }
    progress.SetProgress(static_cast<int64_t>(ss.GetPageGroups().size()));
    // A separate object for each uncovered page, so that each is a range of its own. One shared
    // object would turn neighbours into a range, or fail VerifyCSDatas when the pages are apart.
    for (PageNo p = 1; p <= n; ++p)
      if (!data[p - 1]) {
        data[p - 1] = std::make_shared<CSData>();
        InitPageRangeProps(data[p - 1]->GetPageRangeProps(), Options.GetDefPageRangePropForPage(),
                           Pages[p - 1]->GetRect());
      }
    Spreadsheet xt;
    // With format 2 xt stays empty, so neither structures nor matchers of the template reach XT.
    if (format != 2) {
      xt = ss;
      // From here on the ranges live in the pages' CSData; XT holds no page groups.
      xt.GetPageGroups().clear();
      // The stored names bind to the template's structures.
      for (const auto& d : data)
        for (const auto& table : d->GetTables()) {
          if (table->GetTSName().empty())
            continue;
          std::shared_ptr<TableStructure> bound;
          for (const auto& ts : xt.GetTSs())
            if (ts->GetName() == table->GetTSName())
              bound = ts;
          // A stored name without a structure behind it makes the template invalid. Nothing in the
          // document's pages has been replaced yet at this point.
          if (!bound)
            WRT_THROW(wrongFormat, table->GetTSName());
          table->SetTS(bound);
        }
    }
    // Moved, not copied: the tables are bound to these very structures.
    XT = std::move(xt);
    for (PageNo p = 1; p <= n; ++p) {
      Pages[p - 1]->SetCSData(data[p - 1]);
      Pages[p - 1]->ResetRowLines();
    }
    // Has to be on before the next steps: GetPageRange and VerifyCSDatas both throw outside
    // template mode.
    CSMode = true;
    if (format != 2 && !XT.GetMatchers().empty())
      MatchPages(result, monitor);
    VerifyCSDatas();
  } catch (...) {
    XT.Clear();
    // ClearCSStructs throws while the mode is off, and the failure may have come before it was
    // switched on. Setting it first lets the cleanup reach every page.
    CSMode = true;
    ClearCSStructs();
    throw;
  }
  return result;
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

// Builds a template from the current state in three steps: one group for each page range, then
// training of the matchers on the marked tables, then removal of the tables that matchers will
// find again. XT serves as the source and the result is a separate object.
std::shared_ptr<Spreadsheet> Document::SaveSpreadsheet(ProgressMonitor* monitor) const {
  if (!CSMode)
    WRT_THROW(operationNotAvailable);
  auto ss = std::make_shared<Spreadsheet>(XT);
  ProgressReporter whole(monitor, 0, 3, ProgressMonitor::Saving);
  // The copies of the ranges' tables bind to the template's own structures.
  auto bindToCopy = [&](PageGroup& group) {
    for (const auto& table : group.GetTables())
      for (const auto& ts : ss->GetTSs())
        if (!table->GetTSName().empty() && ts->GetName() == table->GetTSName())
          table->SetTS(ts);
  };
  {
    ProgressReporter ranges(monitor, 0, GetPagesNum(), ProgressMonitor::Saving);
    // Goes from range to range: all pages of a range share one CSData, so its first page speaks
    // for the rest.
    for (PageNo p = 1; p <= GetPagesNum();) {
      const PageRange r = GetPageRange(p);
      auto group = std::make_shared<PageGroup>(*Pages[p - 1]->GetCSData(), r);
      bindToCopy(*group);
      ss->GetPageGroups().push_back(group);
      ranges.SetProgress(r.last);
      p = r.last + 1;
    }
  }
  // Without any range the template is worth saving only if some named structure has a matcher.
  if (ss->GetPageGroups().empty()) {
    bool anyMatched = false;
    for (const auto& ts : ss->GetTSs())
      anyMatched = anyMatched || ss->HasMatcher(ts->GetName());
    if (!anyMatched)
      WRT_THROW(operationNotAvailable);
  }
  whole.SetProgress(1);
  // A finalized template is not trained any further.
  if (!ss->GetMatchers().empty() && !ss->IsFinalized()) {
    for (PageNo p = 1; p <= GetPagesNum();) {
      const PageRange r = GetPageRange(p);
      const std::shared_ptr<Page>& page = Pages[p - 1];
      // The marked tables of the range, by name in order of first appearance.
      std::vector<std::pair<std::wstring, ML::TableMatcher::Results>> lists;
      for (size_t t = 0; t < page->GetTablesNum(); ++t) {
        const std::wstring name = page->GetTSName(t);
        if (name.empty() || !ss->HasMatcher(name))
          continue;
        if (page->GetRotation() != page->GetBaseRotation())
          WRT_THROW(notImplemented);
        // Collects tables of the same name into one list: names A, B, A give A with two rectangles
        // and B with one.
        auto at = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == name; });
        if (at == lists.end()) {
          lists.push_back({name, {}});
          at = std::prev(lists.end());
        }
        const RectAlt rect = page->GetTableRectRaw(t);
        at->second.push_back({rect.x1, rect.y1, rect.x2, rect.y2});
      }
      // One sample for each name and range, so the matcher gets all tables of that name on the
      // page together.
      for (const auto& list : lists) {
        Spreadsheet::InData sample;
        sample.page = page.get();
        sample.tables = list.second;
        ss->UpdateMatcher(list.first, {sample}, monitor);
      }
      p = r.last + 1;
    }
  }
  whole.SetProgress(2);
  // Tables that matchers find are not kept by position.
  for (auto g = ss->GetPageGroups().begin(); g != ss->GetPageGroups().end();) {
    auto& tables = (*g)->GetTables();
    // A group left without tables is dropped, including a range that had none from the start.
    // LoadSpreadsheet gives pages outside the groups empty data of their own, so nothing has to be
    // stored for them.
    tables.erase(
        std::remove_if(tables.begin(), tables.end(),
                       [&](const auto& t) { return !t->GetTSName().empty() && XT.HasMatcher(t->GetTSName()); }),
        tables.end());
    g = tables.empty() ? ss->GetPageGroups().erase(g) : std::next(g);
  }
  whole.SetProgress(3);
  return ss;
}

// Tries a save and throws its result away: the matcher training inside it is what shows whether
// matching is uncertain. Any other error is passed on to the caller.
bool Document::CheckXTAccuracy(ProgressMonitor* monitor) {
  if (!CSMode || XT.GetMatchers().empty())
    WRT_THROW(operationNotAvailable);
  if (XT.IsFinalized())
    return true;
  try {
    SaveSpreadsheet(monitor);
  } catch (const KOB::Errors& errors) {
    if (errors.IsLastErrorText("WRT::mlUncertainMatch"))
      return false;
    throw;
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

// Runs the matchers over each page and adds the tables they find, next to those placed by
// position. Needs template mode, and XT must already hold the structures that the found names
// refer to.
void Document::MatchPages(std::set<ErrorCode>& result, ProgressMonitor* monitor) {
  typedef ML::TableMatcher::Rect Rect;
  // Written as a negated test, so a rectangle with a NaN edge counts as empty too.
  auto isEmpty = [](const Rect& r) { return !(r[0] < r[2] && r[1] < r[3]); };
  for (PageNo p = 1; p <= GetPagesNum(); ++p) {
    const std::shared_ptr<Page>& page = Pages[p - 1];
    if (page->GetRotation() != page->GetBaseRotation())
      WRT_THROW(notImplemented);
    std::set<ErrorCode> errors;
    Spreadsheet::OutDatas outs = XT.Match(*page, errors, monitor);
    result.insert(errors.begin(), errors.end());
    for (Spreadsheet::OutData& out : outs) {
      // Drops candidates that collide with tables already on the page, including those added for
      // an earlier entry of outs, since the count is read anew each time.
      for (size_t t = 0; t < page->GetTablesNum(); ++t) {
        const RectAlt raw = page->GetTableRectRaw(t);
        const Rect table{raw.x1, raw.y1, raw.x2, raw.y2};
        for (size_t i = 0; i < out.tables.size();) {
          const Rect& m = out.tables[i];
          const bool overlap = !isEmpty(table) && !isEmpty(m) && table[2] > m[0] && table[3] > m[1] &&
                               m[2] > table[0] && m[3] > table[1];
          // Tables less than 1 apart vertically would fail VerifyCSDatas. With a table from 100 to
          // 200, a candidate from 200.5 to 300 is dropped and reported as uncertain.
          if (overlap || std::fabs(table[1] - m[3]) < 1 || std::fabs(m[1] - table[3]) < 1) {
            // The next candidate moves into slot i, so i advances only in the other branch.
            out.tables.erase(out.tables.begin() + static_cast<std::ptrdiff_t>(i));
            result.insert(mlUncertainMatch);
          } else {
            ++i;
          }
        }
      }
      if (out.tables.empty())
        continue;
      const PageRange range = page->GetPageRange();
      // Pages of a range share their tables. The page gets data of its own first, or the new
      // tables would appear on the whole range.
      if (range.first != range.last)
        page->ExcludeFromTheRange(true);
      for (const Rect& m : out.tables) {
        const KOB::RightAnglesDegs before = page->GetRotation();
        const size_t t = page->AddTable(RectAlt(m[0], m[1], m[2], m[3]), monitor);
        page->SetTSName(t, out.name);
        // The rectangles were matched in the old orientation, so a rotation that changes while a
        // table is added makes them unusable.
        if (page->GetRotation() != before)
          WRT_THROW(notImplemented);
      }
      result.erase(itemNotFound);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
