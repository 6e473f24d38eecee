// The chunk loop of whole-range mode: the pages are taken in chunks that
// follow each other by number, rotation and height. Each page of a chunk
// is forecast between the header and footer bands in force for it (found
// again as the loop moves down the chunk), its tables go into the chunk's
// lists, and the finishing step settles them over the whole chunk.
#include "engine/FullForecast.h"
#include "engine/forecast/ForecastPassObserver.h"

#include "engine/forecast/FullForecastCallState.h"
#include "engine/forecast/FullForecastChunkState.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <climits>

namespace Brevanteclor {
namespace WRT {

namespace ChunkLoopDetail {

int HeightOf(const std::shared_ptr<Page>& page) {
  if (!page)
    return 0;
  const double h = page->GetHeight();
  return h > 1.0e9 ? 1000000000 : (h < 0 ? 0 : static_cast<int>(h));
}


} // namespace ChunkLoopDetail

void FullForecast::SettleBandClash(const std::vector<TableSegment>& bands, size_t groups, int p, int& headerDepth,
                                   int& footerTop, std::vector<BandRun>& runs) {
  for (size_t g = 0; g < groups; ++g) {
    const TableSegment* headBand = nullptr;
    bool body = false;
    int noted = INT_MIN;
    for (const TableSegment& b : bands) {
      if (b.ColSet != static_cast<int>(g))
        continue;
      if (b.Bottom <= headerDepth) {
        if (!headBand || b.Bottom < headBand->Bottom)
          headBand = &b;
      } else if (b.Bottom <= footerTop) {
        body = true;
      } else {
        noted = std::max(noted, b.Bottom);
      }
    }
    if (headBand && body && headBand->Top - 1 < headerDepth) {
      headerDepth = headBand->Top - 1;
      for (BandRun& r : runs)
        if (r.first <= p && p <= r.last)
          r.depth = std::min(r.depth, headerDepth);
    }
    if ((headBand || body) && noted != INT_MIN && footerTop < noted + 1)
      footerTop = noted + 1;
  }
}

void FullForecast::ForecastChunks(CallState& s) {
  namespace D = ChunkLoopDetail;
  const ConversionPages& pages = *s.pages;
  const int n = static_cast<int>(pages.size());
  const WRT::Options& options = *Options;
  int chunkStart = 0;
  while (chunkStart < n) {
    ChunkState c;
    c.chunkStart = chunkStart;
    c.chunkEnd = n;
    // 1. The repeated lines of the chunk give its bands.
    const int drawn = static_cast<int>(s.tokenizers.size());
    FindRepeatedLines(chunkStart, drawn, s.target != nullptr, s.drawnPages, s.tokenizers, s.progress, 2 * drawn,
                      c.bands, c.bandGroups, c.bands2, c.bandGroups2, c.headerSegments, c.headerSets);
    // Each page of the chunk learns which of its tokens stand in a repeated
    // line.
    for (int p = chunkStart; p < drawn; ++p)
      if (const std::shared_ptr<Tokenizer>& tz = s.tokenizers[static_cast<size_t>(p)])
        tz->ApplyBandLists(tz->sequentialTokens, c.bands, c.bands2, c.bandGroups);
    // The limits are the call's: a page keeps the lowest limit any chunk
    // gave it.
    std::vector<int>& headerLimits = s.headerLimits;
    if (headerLimits.size() < static_cast<size_t>(std::max(drawn, 0)))
      headerLimits.resize(static_cast<size_t>(drawn), -1);
    // 2. Header limits from band groups whose bands end at different depths.
    for (size_t g = 0; g < c.bandGroups.size(); ++g) {
      int lowBottom = INT_MAX, highBottom = INT_MIN, firstNo = INT_MAX, lastNo = INT_MIN;
      for (const TableSegment& b : c.bands)
        if (b.ColSet == static_cast<int>(g)) {
          lowBottom = std::min(lowBottom, b.Bottom);
          highBottom = std::max(highBottom, b.Bottom);
          firstNo = std::min(firstNo, b.PageNo);
          lastNo = std::max(lastNo, b.PageNo);
        }
      const int chunkFirstNo = static_cast<int>(pages[chunkStart].page->GetNo());
      if (firstNo == INT_MAX || static_cast<int64_t>(highBottom) - lowBottom <= 1 || firstNo <= chunkStart)
        continue;
      for (int no = firstNo; no <= lastNo; ++no) {
        const int at = chunkStart + no - chunkFirstNo;
        if (at < 0 || at >= static_cast<int>(headerLimits.size()))
          continue;
        int& limit = headerLimits[static_cast<size_t>(at)];
        limit = limit == -1 ? lowBottom - 1 : std::min(limit, lowBottom - 1);
      }
    }
    // 3. The band bookkeeping starts where the document-wide header ends;
    // without one, both bands are looked for again from the chunk's first
    // page.
    const bool docBands = s.headerDepth >= 1 || s.footerDepth >= 1;
    int lastHeaderPage = s.headerDepth >= 1 ? s.lastCovered : chunkStart - 1;
    int lastFooterPage = lastHeaderPage;
    c.headerDepth = docBands && s.lastCovered >= chunkStart ? s.headerDepth : -1;
    c.footerDepth = docBands && s.lastCovered >= chunkStart ? s.footerDepth : -1;
    int headerRunStart = chunkStart;
    if (chunkStart == 0 && s.headerDepth >= 1 && s.lastCovered >= 0)
      c.bandRuns.push_back({0, s.lastCovered, s.headerDepth});
    std::vector<float> addressPositions;

    // 4. The page loop.
    for (int p = chunkStart; p < c.chunkEnd; ++p) {
      if (p >= static_cast<int>(s.tokenizers.size())) {
        if (!DrawPageNow(p, pages, s.trackers, s.device, s.drawnPages, s.tokenizers, s.monitor)) {
          c.chunkEnd = p;
          break;
        }
        s.progress->SetProgress(static_cast<int64_t>(p) + n);
      }
      if (p > chunkStart && (!s.tokenizers[static_cast<size_t>(chunkStart)] || !s.tokenizers[static_cast<size_t>(p)] ||
                             IsPageOutOfSequence(*s.tokenizers[static_cast<size_t>(chunkStart)],
                                                 *s.tokenizers[static_cast<size_t>(p)], p, chunkStart, 1))) {
        c.chunkEnd = p;
        break;
      }
      const std::shared_ptr<Tokenizer>& tz = s.tokenizers[static_cast<size_t>(p)];
      const int H = D::HeightOf(pages[p].page);
      const int nowDrawn = static_cast<int>(s.tokenizers.size());
      // Header re-detection: past the pages the current header covers, or a
      // deeper header found within ten pages of the current run's start.
      if (p > lastHeaderPage) {
        int left = -1, right = -1, pageNoRowY = -1, end = nowDrawn;
        const int header = CalcHeaderOrFooterCustE(0, s.drawnPages, s.tokenizers, left, right, lastHeaderPage + 1,
                                                   end, pageNoRowY, true, &headerLimits);
        lastHeaderPage = header < 1 ? p : end - 1;
        c.headerDepth = header;
        headerRunStart = p;
        PlaceBandRun(c.bandRuns, {p, std::max(p, lastHeaderPage), header});
      } else if (p <= headerRunStart + 10 && p + 1 < nowDrawn) {
        int left = -1, right = -1, pageNoRowY = -1, end = nowDrawn;
        const int header = CalcHeaderOrFooterCustE(0, s.drawnPages, s.tokenizers, left, right, p, end, pageNoRowY,
                                                   true, &headerLimits);
        if (header > c.headerDepth) {
          c.headerDepth = header;
          headerRunStart = p;
          lastHeaderPage = std::max(p, end - 1);
          PlaceBandRun(c.bandRuns, {p, lastHeaderPage, header});
        }
      }
      if (p > lastFooterPage) {
        int left = -1, right = -1, pageNoRowY = -1, end = nowDrawn;
        // No header (-1) gives 1; a depth cut back above the page's top
        // would give a limit of 0 or less, which asks for a header or is
        // refused, so the limit never falls below 1.
        const int footer = CalcHeaderOrFooterCustE(std::max(c.headerDepth + 2, 1), s.drawnPages, s.tokenizers, left,
                                                   right, lastFooterPage + 1, end, pageNoRowY, true, nullptr);
        lastFooterPage = footer < 1 ? p : end - 1;
        c.footerDepth = footer;
      }
      int footerTop = H - std::max(c.footerDepth, 0);
      if (c.headerDepth >= 1 || c.footerDepth >= 1)
        SettleBandClash(c.bands, c.bandGroups.size(), p, c.headerDepth, footerTop, c.bandRuns);
      if (footerTop != H - std::max(c.footerDepth, 0))
        c.footerDepth = H - footerTop;
      const int top = std::max(c.headerDepth, 0);
      c.pageDepths.push_back(c.headerDepth);
      c.pageFooterTops.push_back(footerTop);
      if (!tz)
        continue;

      // The per-page structure passes, all within the body.
      ForecastStructCalc calc(tz.get(), options);
      calc.RaiseTableTops = RaiseTableTops;
      std::vector<ColumnData> pageSets;
      std::vector<TableSegment> pageSegments;
      // The bands' own limits, -1 where the page has none.
      const int headerLimit = c.headerDepth >= 1 ? c.headerDepth : -1;
      const int footerLimit = footerTop < H ? footerTop : -1;
      calc.CalcTotalsRows(top, footerTop, pageSets, pageSegments, headerLimit, footerLimit, false, false, nullptr,
                          nullptr);
      calc.SplitTokensAtGlyphGaps(top, footerTop, pageSets, pageSegments);
      ForecastStructCalc::VerifyLists("SplitTokensAtGlyphGaps", pageSets, pageSegments);
      calc.SplitContinuationToken(pageSets, pageSegments, c.colSets, c.segments);
      ForecastStructCalc::VerifyLists("SplitContinuationToken", pageSets, pageSegments);
      calc.JoinAddressNumbers(top, footerTop, addressPositions);
      calc.RejoinSplitParagraphLine(pageSegments, pageSets);
      ForecastStructCalc::VerifyLists("RejoinSplitParagraphLine", pageSets, pageSegments);
      {
        int cells = 0, inCells = 0, betweenColumns = 0;
        tz->MarkTableCells(pageSets, c.bandGroups, pageSegments, c.bands, cells, inCells, betweenColumns);
        if (Observer)
          Observer->CellsMarked(pages[p].page->GetNo(), cells, inCells, betweenColumns);
      }
      // Under the rule-line bands the page's tables cut the tokens at their
      // column gaps (inside the repeated lines too); words of one column
      // there are joined again.
      calc.SplitTokensBySegmentSets(c.bands2, pageSets, pageSegments);
      calc.MergeTokensForBands(calc.SplitTokensBySegmentSetsInBands(c.bands2, c.bands, pageSets, pageSegments),
                               pageSets, c.bands);
      ForecastStructCalc::VerifyLists("MergeTokensForBands", pageSets, pageSegments);
      // The row build again after the token passes, now into the chunk's
      // lists and with the totals rows.
      calc.ColSets.swap(c.colSets);
      calc.Segments.swap(c.segments);
      calc.TotalsSegments.swap(c.totalsSegments);
      calc.LooseTotalsSegments.swap(c.looseTotalsSegments);
      calc.CalcTotalsRows(top, footerTop, calc.ColSets, calc.Segments, headerLimit, footerLimit, false, false,
                          &calc.TotalsSegments, &calc.LooseTotalsSegments);
      calc.ColSets.swap(c.colSets);
      calc.Segments.swap(c.segments);
      calc.TotalsSegments.swap(c.totalsSegments);
      calc.LooseTotalsSegments.swap(c.looseTotalsSegments);
      ForecastStructCalc::VerifyLists("CalcTotalsRows", c.colSets, c.segments);
      AbsorbSingleLineSegments(c.segments, c.colSets, c.bands, c.bandGroups);
      ForecastStructCalc::VerifyLists("AbsorbSingleLineSegments", c.colSets, c.segments);
      // The page's wide tables as its lines see them cover its segments:
      // the segments' sets are brought into line with them.
      calc.BuildLineBlocks(c.blockSets, c.blocks, c.colSets, c.segments, top, footerTop);
      calc.AlignSetsToCoveringSegments(c.blockSets, c.blocks, c.colSets, c.segments);
      ForecastStructCalc::VerifyLists("AlignSetsToCoveringSegments", c.colSets, c.segments);
      // Ruled tables of two rows or more tell the table extents.
      tz->BuildTableGrid(false, true);
      const int pageNo = static_cast<int>(pages[p].page->GetNo());
      for (const TableGrid& grid : tz->gridTables)
        if (grid.rowCount >= 2 && grid.RowYs.size() >= 2)
          c.tableExtents.push_back({pageNo, grid.RowYs.front(), grid.RowYs.back()});
      tz->gridTables.clear();
    }

    // 5. Band runs start at their own depth on their first page.
    for (const BandRun& r : c.bandRuns)
      if (r.first >= chunkStart) {
        const size_t at = static_cast<size_t>(r.first - chunkStart);
        if (at < c.pageDepths.size())
          c.pageDepths[at] = std::max(c.pageDepths[at], r.depth);
      }

    // Then they grow onto the pages beside them that carry their band.
    GrowBandRuns(c.bandRuns, c.pageDepths, chunkStart, c.chunkEnd, [&](int first, int last, int direction, int depth) {
      return CheckBandOnNeighbour(first, last, direction, depth, s.tokenizers, c.colSets, c.segments);
    });

    // 6. A body segment under a header-zone set takes a body copy of it.
    {
      const int chunkFirstNo = static_cast<int>(pages[chunkStart].page->GetNo());
      std::vector<int> copies(c.colSets.size(), -1);
      const size_t originalSets = c.colSets.size();
      for (TableSegment& seg : c.segments) {
        if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= originalSets)
          continue;
        const int at = seg.PageNo - chunkFirstNo;
        if (at < 0 || at >= static_cast<int>(c.pageDepths.size()))
          continue;
        if (seg.FirstLineY <= c.pageDepths[static_cast<size_t>(at)] || c.colSets[static_cast<size_t>(seg.ColSet)].Zone != -1)
          continue;
        int& copy = copies[static_cast<size_t>(seg.ColSet)];
        if (copy < 0) {
          ColumnData body = c.colSets[static_cast<size_t>(seg.ColSet)];
          body.Zone = 0;
          c.colSets.push_back(body);
          copy = static_cast<int>(c.colSets.size()) - 1;
        }
        seg.ColSet = copy;
      }
    }

    // 7. The band passes, then the bands the spreadsheet writer keeps.
    PruneBands(c.bandGroups, c.bands, GridFactor, c.segments, c.colSets);
    const bool mergeDue =
        TrimHeaderBands(s.drawnPages, s.tokenizers, c.segments, c.colSets, c.bands, c.bandGroups, c.bandRuns,
                        chunkStart, c.pageDepths);
    SettleBandZones(s.drawnPages, s.tokenizers, c.segments, c.colSets, c.bands, c.bandGroups, c.bands2,
                    c.bandGroups2, c.bandRuns, chunkStart, c.pageDepths);
    // Each merge removes a set, so the sets bound the repeats.
    for (size_t k = c.colSets.size() + 1; mergeDue && k > 0; --k)
      if (!MergeBandSets(c.bands, c.bandGroups, c.colSets, c.segments))
        break;
    std::vector<TableSegment> bands, bands2;
    std::vector<ColumnData> bandSets, bandSets2;
    CollectBandColSets(c.bands, bands, bandSets, c.colSets, c.segments);
    CollectBandColSets(c.bands2, bands2, bandSets2, c.colSets, c.segments);
    const int held = static_cast<int>(bandSets2.size());
    bandSets2.insert(bandSets2.end(), c.headerSets.begin(), c.headerSets.end());
    for (TableSegment h : c.headerSegments) {
      h.ColSet += held;
      bands2.push_back(h);
    }
    Bands.insert(Bands.end(), bands.begin(), bands.end());
    BandColSets.insert(BandColSets.end(), bandSets.begin(), bandSets.end());
    Bands2.insert(Bands2.end(), bands2.begin(), bands2.end());
    BandColSets2.insert(BandColSets2.end(), bandSets2.begin(), bandSets2.end());

    // 8.
    FinishChunk(s, c);
    chunkStart = std::max(c.chunkEnd, chunkStart + 1);
  }
}

} // namespace WRT
} // namespace Brevanteclor
