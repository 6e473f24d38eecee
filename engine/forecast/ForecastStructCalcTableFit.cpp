// The last fitting of the multi-page table pass to the pages' text: ranges
// clipped to the rows they hold, columns without text dropped, and column
// boundaries of long tables moved into the white between their columns.
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace TableFitDetail {

struct Box {
  int64_t x1;
  int64_t x2;
  int y;
};

// The tokenizer of a page of the run; a list without pages (built by hand)
// holds the run's pages in order from page 1.
const Tokenizer* PageTokenizer(const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers, int64_t page) {
  bool anyPage = false;
  for (const std::shared_ptr<Tokenizer>& t : pageTokenizers)
    if (t && t->GetPage()) {
      anyPage = true;
      if (static_cast<int64_t>(t->GetPage()->GetNo()) == page)
        return t.get();
    }
  if (anyPage || page < 1 || page > static_cast<int64_t>(pageTokenizers.size()))
    return nullptr;
  return pageTokenizers[static_cast<size_t>(page - 1)].get();
}

int64_t Grid(float x) {
  if (!(x == x))
    return 0;
  return static_cast<int64_t>(std::max(-2.0e8f, std::min(2.0e8f, x)) * 10.0f);
}

// The text tokens of the rows top < lineY <= bottom.
void AddText(const Tokenizer& tz, int top, int bottom, std::vector<Box>& out) {
  for (const Token* t = tz.sequentialTokens; t; t = t->next)
    if (t->GetKind() == Token::Text && !t->AsText().GetText().empty() && top < t->lineY && t->lineY <= bottom)
      out.push_back(Box{Grid(t->left), Grid(t->right), t->lineY});
}

} // namespace TableFitDetail

void ForecastStructCalc::DropOutputColumnSet(int removed, std::vector<ColumnData>& sets,
                                             std::vector<TableSegment>& tables, std::vector<ColumnData>& colSets) {
  if (removed < 0 || static_cast<size_t>(removed) >= colSets.size())
    return;
  auto renumber = [removed](int32_t ref) -> int32_t { return ref == removed ? -1 : ref > removed ? ref - 1 : ref; };
  auto named = [removed](const TableSegment& t) { return t.ColSet == removed; };
  tables.erase(std::remove_if(tables.begin(), tables.end(), named), tables.end());
  TablesByBottom.erase(std::remove_if(TablesByBottom.begin(), TablesByBottom.end(), named), TablesByBottom.end());
  colSets.erase(colSets.begin() + removed);
  for (ColumnData& c : colSets)
    c.TwinSet = renumber(c.TwinSet);
  for (TableSegment& t : tables)
    t.ColSet = renumber(t.ColSet);
  for (TableSegment& t : TablesByBottom)
    t.ColSet = renumber(t.ColSet);
  for (ColumnData& c : sets)
    c.LinkedSet = renumber(c.LinkedSet);
}

void ForecastStructCalc::ReviewTables(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                                      const std::vector<ColumnData>& candidateSets,
                                      const std::vector<TableSegment>& candidateGroups, std::vector<ColumnData>& sets,
                                      const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers, int tolerance,
                                      const std::vector<TableSegment>& pickedRanges) {
  namespace D = TableFitDetail;
  // Tables of one page cut in two by a heading, a gap or a totals line take
  // one set before they are fitted to their text.
  const std::vector<TableSegment> unmerged = tables;
  const size_t setsBefore = colSets.size();
  MergeAdjacentSegmentSets(colSets, tables, candidateSets, candidateGroups, sets, pageTokenizers, tolerance,
                           pickedRanges);
  if (colSets.size() != setsBefore || tables != unmerged) {
    // The merge renumbers and joins ranges: the bottom-ordered copy is
    // taken anew from them.
    TablesByBottom = tables;
    std::stable_sort(TablesByBottom.begin(), TablesByBottom.end(), [](const TableSegment& a, const TableSegment& b) {
      return a.PageNo != b.PageNo ? a.PageNo < b.PageNo : a.Bottom < b.Bottom;
    });
  }
  // Per set: the text of its rows, and whether every one of its pages could
  // be read (a set with a page unseen keeps its columns).
  std::vector<std::vector<D::Box>> text(colSets.size());
  std::vector<bool> seen(colSets.size(), true);
  std::vector<TableSegment> kept;
  kept.reserve(tables.size());
  for (const TableSegment& r : tables) {
    const bool valid = r.ColSet >= 0 && static_cast<size_t>(r.ColSet) < colSets.size();
    const Tokenizer* tz = valid ? D::PageTokenizer(pageTokenizers, r.PageNo) : nullptr;
    if (!tz) {
      if (valid)
        seen[static_cast<size_t>(r.ColSet)] = false;
      kept.push_back(r);
      continue;
    }
    std::vector<D::Box> boxes;
    D::AddText(*tz, r.Top, r.Bottom, boxes);
    std::vector<int> rows;
    for (const D::Box& b : boxes)
      rows.push_back(b.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    ColumnData& s = colSets[static_cast<size_t>(r.ColSet)];
    TableSegment fitted = r;
    if (!rows.empty()) {
      fitted.FirstLineY = rows.front();
      fitted.Bottom = rows.back();
      fitted.LineCount = static_cast<int32_t>(rows.size());
    }
    s.LineCount = std::max(s.LineCount - r.LineCount + (rows.empty() ? 0 : fitted.LineCount), 0);
    for (TableSegment& t : TablesByBottom)
      if (t == r)
        t = fitted;
    if (rows.empty()) {
      TablesByBottom.erase(std::remove(TablesByBottom.begin(), TablesByBottom.end(), r), TablesByBottom.end());
      continue;
    }
    std::vector<D::Box>& held = text[static_cast<size_t>(r.ColSet)];
    held.insert(held.end(), boxes.begin(), boxes.end());
    kept.push_back(fitted);
  }
  tables.swap(kept);
  // Columns no token of the set's rows touches go; then the sets left with
  // no range or no column, from the last one down so the numbers hold.
  for (size_t s = 0; s < colSets.size(); ++s) {
    if (!seen[s])
      continue;
    ColumnData& c = colSets[s];
    for (size_t k = c.Count(); k-- > 0;) {
      const bool touched = std::any_of(text[s].begin(), text[s].end(), [&](const D::Box& b) {
        return b.x1 <= static_cast<int64_t>(c.Rights[k]) && b.x2 >= static_cast<int64_t>(c.Lefts[k]);
      });
      if (!touched)
        c.EraseColumn(k);
    }
  }
  for (size_t s = colSets.size(); s-- > 0;) {
    const bool ranged = std::any_of(tables.begin(), tables.end(),
                                    [s](const TableSegment& t) { return t.ColSet == static_cast<int32_t>(s); });
    if (!ranged || colSets[s].Count() == 0)
      DropOutputColumnSet(static_cast<int>(s), sets, tables, colSets);
  }
}

void ForecastStructCalc::ReviewColumnGaps(std::vector<ColumnData>& colSets, std::vector<TableSegment>& tables,
                                          std::vector<ColumnData>& sets,
                                          const std::vector<std::shared_ptr<Tokenizer>>& pageTokenizers) {
  namespace D = TableFitDetail;
  // Columns that only a tiny gap parts and that the short segments around
  // the table show as one are joined before the wide gaps are fitted.
  JoinColumnsByShortSegments(colSets, tables, sets);
  for (size_t s = 0; s < colSets.size(); ++s) {
    ColumnData& c = colSets[s];
    if (c.Count() < 3)
      continue;
    std::vector<D::Box> boxes;
    int64_t rows = 0;
    bool readable = true;
    for (const TableSegment& r : TablesByBottom) {
      if (r.ColSet != static_cast<int32_t>(s))
        continue;
      const Tokenizer* tz = D::PageTokenizer(pageTokenizers, r.PageNo);
      if (!tz) {
        readable = false;
        break;
      }
      rows += r.LineCount;
      D::AddText(*tz, r.Top, r.Bottom, boxes);
    }
    if (!readable || rows < 10)
      continue;
    const int64_t F = std::max<int32_t>(c.LineHeight, 1);
    for (size_t k = 0; k + 1 < c.Count(); ++k) {
      const int64_t left = c.Lefts[k], right = c.Rights[k + 1];
      const int64_t from = c.Rights[k], to = c.Lefts[k + 1];
      if (to - from <= F)
        continue;
      const int64_t mid = (from + to) / 2;
      int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
      bool across = false;
      for (const D::Box& b : boxes) {
        const int64_t centre = (b.x1 + b.x2) / 2;
        across = across || (b.x1 < mid && b.x2 > mid);
        if (centre >= left && centre < mid)
          lo = std::max(lo, b.x2);
        else if (centre >= mid && centre <= right)
          hi = std::min(hi, b.x1);
      }
      if (across || lo == std::numeric_limits<int64_t>::min() || hi == std::numeric_limits<int64_t>::max() ||
          lo >= hi)
        continue;
      const int64_t middle = (lo + hi) / 2;
      if (std::any_of(boxes.begin(), boxes.end(), [middle](const D::Box& b) { return b.x1 < middle && b.x2 > middle; }))
        continue;
      c.Rights[k] = static_cast<int32_t>(lo);
      c.Lefts[k + 1] = static_cast<int32_t>(hi);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
