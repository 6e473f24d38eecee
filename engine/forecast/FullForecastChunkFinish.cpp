// The finishing step of a whole-range chunk: one calculator over all the
// chunk's pages decides the final column sets and tables, the target and
// raised-top rules trim them, and the chunk is written page by page or in
// runs of pages whose tables go on from one page to the next.
#include "engine/FullForecast.h"

#include "engine/forecast/FullForecastCallState.h"
#include "engine/forecast/FullForecastChunkState.h"
#include "engine/forecast/FullForecastPageRunsDetail.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace ChunkFinishDetail {

using FullForecastPageRunsDetail::HeightOf;
using FullForecastPageRunsDetail::IsSelectedText;

// The selected text of lines top <= y <= bottom of a page in reading
// order loses its selection; the walk stops at the first line below.
void DeselectLines(Tokenizer& tz, int top, int bottom) {
  for (Token* t = tz.sequentialTokens; t; t = t->next) {
    if (!IsSelectedText(t))
      continue;
    if (t->lineY > bottom)
      break;
    if (t->lineY >= top)
      t->selected = false;
  }
}

} // namespace ChunkFinishDetail

void FullForecast::MergeAlignedTargetTables(Tokenizer& tokenizer, const WRT::Options& options,
                                            const TableSearchTarget& t, std::vector<ColumnData>& sets,
                                            std::vector<TableSegment>& segments) {
  if (sets.size() < 2)
    return;
  ForecastStructCalc calc(&tokenizer, options);
  std::vector<ColumnData> noLinks;
  auto inTarget = [&](const TableSegment& seg) {
    return seg.PageNo == t.PageNo && ForecastStructCalc::InRange(seg.FirstLineY, t.Top, t.Bottom);
  };
  for (size_t i = 0; i + 1 < segments.size() && sets.size() > 1;) {
    const TableSegment upper = segments[i], lower = segments[i + 1];
    const int a = upper.ColSet, b = lower.ColSet;
    if (!inTarget(upper) || !inTarget(lower) || a == b || a < 0 || b < 0 ||
        static_cast<size_t>(std::max(a, b)) >= sets.size()) {
      ++i;
      continue;
    }
    const int lo = std::min(a, b), hi = std::max(a, b);
    ColumnData X = sets[static_cast<size_t>(lo)], Y = sets[static_cast<size_t>(hi)],
               reference = sets[static_cast<size_t>(a)];
    int status = 1;
    calc.AlignColSets(X, Y, status, true, true, reference, false, -1, -1, 0, 0, 0, 1);
    if (status != 1 && status != 2) {
      ++i;
      continue;
    }
    X.LineCount = sets[static_cast<size_t>(lo)].LineCount;
    sets[static_cast<size_t>(lo)] = X;
    ForecastStructCalc::MergeColSets(lo, hi, noLinks, segments, sets);
    calc.JoinNeighbourSegments(segments, sets, noLinks, 2, true, true, false, false);
  }
}

// The running head and foot the chunk found on pages a..b (indexes from the
// chunk's start): the head's depth on the first of them and the deepest
// foot, -1 where there is none, so that the sections stop short of them.
void FullForecast::RunBands(const ChunkState& c, int a, int b, int pageHeight, int& headerDepth, int& footerDepth) {
  headerDepth = footerDepth = -1;
  if (a < 0 || b < a)
    return;
  if (static_cast<size_t>(a) < c.pageDepths.size() && c.pageDepths[static_cast<size_t>(a)] >= 1)
    headerDepth = c.pageDepths[static_cast<size_t>(a)];
  int footerTop = pageHeight;
  for (int i = a; i <= b && static_cast<size_t>(i) < c.pageFooterTops.size(); ++i)
    footerTop = std::min(footerTop, c.pageFooterTops[static_cast<size_t>(i)]);
  if (footerTop < pageHeight && footerTop > std::max(headerDepth, 0))
    footerDepth = pageHeight - footerTop;
}

void FullForecast::FinishChunk(CallState& s, ChunkState& c) {
  namespace D = ChunkFinishDetail;
  const ConversionPages& pages = *s.pages;
  const int first = c.chunkStart;
  const int end = std::min(c.chunkEnd, static_cast<int>(s.tokenizers.size()));
  if (end <= first)
    return;
  const int firstNo = static_cast<int>(pages[first].page->GetNo());
  const int lastNo = firstNo + (end - 1 - first);
  auto indexOf = [&](int pageNo) { return first + pageNo - firstNo; };
  auto tokenizerOf = [&](int pageNo) -> Tokenizer* {
    const int i = indexOf(pageNo);
    return i >= first && i < end ? s.tokenizers[static_cast<size_t>(i)].get() : nullptr;
  };
  const std::shared_ptr<Tokenizer>& rangeTz = s.tokenizers[static_cast<size_t>(first)];
  std::vector<ColumnData> sets;
  std::vector<TableSegment> segments;
  if (rangeTz) {
    // 1. The range calculator holds the chunk's lists.
    ForecastStructCalc range(rangeTz.get(), *Options);
    range.RaiseTableTops = RaiseTableTops;
    range.Bands = c.bands;
    range.BandGroups = c.bandGroups;
    range.Bands2 = c.bands2;
    range.BandGroups2 = c.bandGroups2;
    range.TotalsSegments = c.totalsSegments;
    range.LooseTotalsSegments = c.looseTotalsSegments;
    range.SearchTarget = s.target;
    range.TableExtents = c.tableExtents;
    if (end - first > 1 || s.tokenizers.size() > 1) {
      range.UniteColSetsByPage(c.pageDepths, c.pageFooterTops, 2, c.colSets, c.segments);
      std::vector<ColumnData> noLinks;
      range.JoinNeighbourSegments(c.segments, c.colSets, noLinks, range.XTolerance, false, true, true, false);
    }
    // 2. Mostly running text: the calculator is told so.
    int64_t textWeight = 0, allWeight = 0;
    for (const TableSegment& seg : c.segments) {
      if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= c.colSets.size())
        continue;
      allWeight += seg.LineCount;
      if (IsRunningTextLayout(c.colSets[static_cast<size_t>(seg.ColSet)]))
        textWeight += seg.LineCount;
    }
    if (allWeight > 0 && static_cast<double>(textWeight) > 0.3 * static_cast<double>(allWeight))
      range.SetTextLayout(1);
    // 3. The chunk's segments become tables joined over its page breaks,
    // which the main pass then settles.
    std::vector<ColumnData> assembledSets;
    std::vector<TableSegment> assembledSegments;
    range.AssembleTables(c.colSets, c.segments, assembledSets, assembledSegments, s.progress,
                         2 * static_cast<int>(s.drawnPages.size()), false);
    range.ForecastTables(assembledSets, assembledSegments, sets, segments, s.tokenizers);
  }

  // 4. A search keeps only the tables it asked for.
  if (s.target)
    KeepTargetTables(segments, sets, *s.target, GridFactor);

  // 5. Raised tops.
  if (RaiseTableTops) {
    RaiseSegmentTops(segments, sets, GridFactor);
    for (size_t i = 0; i < segments.size() && segments.size() > 1;) {
      const TableSegment& seg = segments[i];
      const ColumnData* set =
          seg.ColSet >= 0 && static_cast<size_t>(seg.ColSet) < sets.size() ? &sets[static_cast<size_t>(seg.ColSet)] : nullptr;
      if (set && (IsTwoColumnPageLayout(*set) || IsLabelTextLayout(*set) || set->Count() == 1)) {
        if (Tokenizer* tz = tokenizerOf(seg.PageNo))
          D::DeselectLines(*tz, seg.Top, seg.Bottom);
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
    const int header = c.headerDepth, footer = c.footerDepth;
    if (header > 0 || footer > 0) {
      for (int i = first; i < end; ++i) {
        Tokenizer* tz = s.tokenizers[static_cast<size_t>(i)].get();
        if (!tz)
          continue;
        const int H = D::HeightOf(pages[i].page);
        const int low = header + 1, high = H - footer + 1;
        // A page whose reading order starts outside its body (text of the
        // bands first, or no body text at all) loses its selection; its
        // body tables stay in the segment list.
        bool outside = false;
        for (const Token* t = tz->sequentialTokens; t; t = t->next)
          if (D::IsSelectedText(t)) {
            outside = !ForecastStructCalc::InRange(t->lineY, low, high);
            break;
          }
        if (!outside)
          continue;
        for (Token* t = tz->sequentialTokens; t; t = t->next)
          if (D::IsSelectedText(t))
            t->selected = false;
        const int pageNo = static_cast<int>(pages[i].page->GetNo());
        for (size_t k = 0; k < segments.size() && segments.size() > 1;) {
          const TableSegment& seg = segments[k];
          if (seg.PageNo == pageNo && (seg.FirstLineY > high || seg.Bottom <= header)) {
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
          }
          ++k;
        }
      }
    }
  }

  // 6. A foot on every page: its lines take one set.
  if (s.coverAll && s.footerDepth > 0 && rangeTz) {
    ForecastStructCalc calc(rangeTz.get(), *Options);
    const int y = D::HeightOf(pages[0].page) - s.footerDepth;
    calc.SearchTarget = s.target;
    std::vector<ColumnData> noLinks;
    calc.MergeColSetsBelow(y, noLinks, sets, segments);
    calc.JoinNeighbourSegments(segments, sets, noLinks, 2, true, true, false, true);
    calc.MergePageEndColSets(y, noLinks, sets, segments);
    calc.JoinNeighbourSegments(segments, sets, noLinks, 2, true, true, false, true);
  }

  // 7. Two tables of the searched area whose columns line up are one.
  if (s.target && rangeTz)
    MergeAlignedTargetTables(*rangeTz, *Options, *s.target, sets, segments);

  // 8. Set tags.
  const std::vector<int> tags = TagColumnSets(sets, segments, s.setTags);

  // 9. Writing.
  if (s.perPage) {
    for (int i = first; i < end; ++i) {
      const std::shared_ptr<Tokenizer>& tz = s.tokenizers[static_cast<size_t>(i)];
      if (!tz)
        continue;
      const int pageNo = static_cast<int>(pages[i].page->GetNo());
      ForecastStructCalc::BuildPageColumnRows(pageNo, tz->tableRows, segments, sets, tags, {}, 0);
      Token* tokens = tz->sequentialTokens;
      WriteSections(tz, tokens, nullptr, i, i + 1, 0, D::HeightOf(pages[i].page), -1, -1, {}, {}, s.drawnPages, 0,
                    s.target ? 2 : 0, s.templateLines, s.target);
    }
    return;
  }
  std::vector<int> heights;
  for (int i = first; i < end; ++i)
    heights.push_back(D::HeightOf(pages[i].page));
  std::vector<TableRun> runs;
  std::vector<TableSegment> runTables;
  GroupTableRuns(segments, sets, firstNo, lastNo, heights, runs, runTables);
  for (const TableRun& run : runs) {
    const int f = indexOf(run.first), l = indexOf(run.last);
    if (f < first || f >= end)
      continue;
    const std::shared_ptr<Tokenizer>& tz = s.tokenizers[static_cast<size_t>(f)];
    if (!tz)
      continue;
    ForecastStructCalc::BuildPageColumnRows(run.first, tz->tableRows, segments, sets, tags, runTables, run.bottom);
    Token* tokens = tz->sequentialTokens;
    // A run's sections reach down to the page bottom unless its pages carry
    // a running foot: that stays outside them, as in the sequential road.
    int headerDepth = -1, footerDepth = -1;
    if (f < l)
      RunBands(c, f - first, std::min(l, end - 1) - first, D::HeightOf(pages[f].page), headerDepth, footerDepth);
    WriteSections(tz, tokens, nullptr, f, std::min(l, end - 1) + 1, 0, D::HeightOf(pages[f].page), headerDepth,
                  footerDepth, {}, {}, s.drawnPages, 0, f < l ? 1 : 0, s.templateLines, nullptr);
  }
}

} // namespace WRT
} // namespace Brevanteclor
