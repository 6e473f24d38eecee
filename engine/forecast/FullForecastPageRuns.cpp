// The page loop of sequential mode: pages visited one by one, the header
// and footer bands found as it goes, each page's body forecast, and either
// every page written by itself or consecutive pages whose table continues
// joined into runs stacked onto one run tokenizer.
#include "engine/FullForecast.h"
#include "engine/forecast/ForecastPassObserver.h"

#include "engine/forecast/BorrowedTablesCalc.h"
#include "engine/forecast/FullForecastPageRunsDetail.h"
#include "engine/forecast/FullForecastCallState.h"
#include "engine/forecast/TokenizerReleaser.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/CSData.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include "engine/Document.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

namespace Brevanteclor {
namespace WRT {

namespace FullForecastPageRunsDetail {

// Null gives false, so the list walks can pass what they hold. The kind is tested before the text
// is read, and AsText() is thus reached for Text tokens alone.
bool IsSelectedText(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}
int HeightOf(const std::shared_ptr<Page>& page) {
  if (!page)
    return 0;
  const double h = page->GetHeight();
  // The range tests come before the cast, since converting a double outside int's range is
  // undefined. Fractions are cut off: a height of 841.9 gives 841.
  return h > 1.0e9 ? 1000000000 : (h < 0 ? 0 : static_cast<int>(h));
}
// Example: 99 pages into the run the check runs whatever the columns; 100 pages in, a row that
// went from 5 to 6 columns is checked and one that stayed at 5 is not.
bool ChecksAcrossVertLines(int pagesGrown, size_t columnsBefore, size_t columnsNow) {
  return pagesGrown < 100 || columnsNow > columnsBefore;
}
// Both comparisons are strict: with a body from 100 to 700, a segment that ends at 100 or starts
// at 700 lies outside.
bool ReachesIntoBody(const TableSegment& segment, int bodyTop, int bodyBottom) {
  return segment.Bottom > bodyTop && segment.Top < bodyBottom;
}
// No rows at all, or more than three, fall to the default and do not qualify. Two rows without a
// flag need both sums: pageLines 3 with runLines 1 fails.
bool RowsQualifyForMatching(const std::vector<ColumnRow>& rows, int pageLines, int runLines) {
  switch (rows.size()) {
  case 1:
    return true;
  case 2:
    return rows[0].Flag || (pageLines >= 2 && runLines >= 2);
  case 3:
    return rows[0].Flag && rows[1].Flag;
  default:
    return false;
  }
}
bool HasSelectedText(const Tokenizer* tz) {
  for (const Token* t = tz ? tz->sequentialTokens : nullptr; t; t = t->next)
    if (IsSelectedText(t))
      return true;
  return false;
}
bool TablesSeenBefore(const std::vector<ColumnData>& sets, const std::vector<TableSegment>& segments, int pageNo,
                      const std::function<bool(int, int)>& sharesColumns) {
  const int count = static_cast<int>(segments.size());
  // An index outside the sets counts as 0 columns, so it cannot pass the test for two or more
  // below.
  auto columnsOf = [&](int set) {
    return set >= 0 && set < static_cast<int>(sets.size()) ? sets[static_cast<size_t>(set)].Count() : size_t(0);
  };
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const TableSegment& segment = segments[static_cast<size_t>(i)];
    if (segment.PageNo < pageNo)
      continue;
    any = true;
    const int c = segment.ColSet;
    // The walk starts at the earlier pages' last table before this one.
    int start = 0;
    // The scan does not stop at the first hit, so start ends as the last index before i whose page
    // is earlier. With none, start stays 0.
    for (int j = 0; j < i; ++j)
      if (segments[static_cast<size_t>(j)].PageNo < segment.PageNo)
        start = j;
    // True when exactly one segment follows index start. With segments of pages 1, 1 and 2, the
    // last one has start 1, and 1 + 2 equals the count of 3.
    const bool oneFollows = start + 2 == count;
    bool match = false;
    for (int j = start; j >= 0 && !match; --j) {
      // The same column set settles it without calling sharesColumns. The callback is asked last,
      // after the cheap column counts agree.
      const int set = segments[static_cast<size_t>(j)].ColSet;
      match = set == c || (oneFollows && columnsOf(c) >= 2 && columnsOf(set) == columnsOf(c) && sharesColumns(c, j));
    }
    if (!match)
      return false;
  }
  // False when the loop skipped every segment, so a list that has nothing from pageNo on does not
  // count as seen before.
  return any;
}
bool HasTextArea(const Tokenizer* tz) {
  return tz && tz->boundsRight != 0;
}
// The upper limit is exclusive and the lower one inclusive. A caller that wants the line at y
// itself to count passes y - 1.
bool HasTokenIn(const Tokenizer* tz, int top, int bottom) {
  for (const Token* t = tz ? tz->sequentialTokens : nullptr; t; t = t->next)
    if (IsSelectedText(t) && t->lineY > top && t->lineY <= bottom)
      return true;
  return false;
}
const Token* FirstSelected(const Tokenizer* tz) {
  for (const Token* t = tz ? tz->sequentialTokens : nullptr; t; t = t->next)
    if (IsSelectedText(t))
      return t;
  return nullptr;
}
Token* LastToken(Token* t) {
  while (t && t->next)
    t = t->next;
  return t;
}
// Unselected tokens and tokens without text count too; an empty list gives 0.
int LastLine(const Tokenizer& tz) {
  int line = 0;
  for (const Token* t = tz.sequentialTokens; t; t = t->next)
    line = std::max(line, t->row);
  return line;
}
// Reads the first row alone. Both lists are emptied first, so a tokenizer without rows leaves them
// empty rather than with older values.
void RowColumns(const Tokenizer& tz, std::vector<int32_t>& lefts, std::vector<int32_t>& rights) {
  lefts.clear();
  rights.clear();
  if (tz.tableRows.empty())
    return;
  for (const ColumnRow::Column& c : tz.tableRows.front().Columns) {
    lefts.push_back(c.x);
    rights.push_back(static_cast<int32_t>(c.End()));
  }
}
// Deselects the selected text of the lines top < y <= bottom (all lines
// when top > bottom is not asked); true when any was deselected.
bool Deselect(Tokenizer& tz, int top, int bottom) {
  // The test below takes in the line at top itself, so a caller that wants to spare a segment's
  // top line passes Top + 1. INT_MIN and INT_MAX take in every line.
  bool any = false;
  for (Token* t = tz.sequentialTokens; t; t = t->next)
    if (IsSelectedText(t) && t->lineY >= top && t->lineY <= bottom) {
      t->selected = false;
      any = true;
    }
  return any;
}

} // namespace FullForecastPageRunsDetail

// Each page first has its bands detected. In per-page mode it is then forecast and written at
// once. Otherwise it is tested against the open run: its body is copied under the run's tokens at
// runHeight and kept if the run still has a single row; if not, the copy is taken back, the run is
// written and the page opens the next one. The tests go from cheap to costly, and the first that
// decides ends them. The last run is still open after the loop and is written at the end.
void FullForecast::ForecastPageRuns(CallState& s) {
  namespace D = FullForecastPageRunsDetail;
  const ConversionPages& pages = *s.pages;
  const int n = static_cast<int>(pages.size());
  const int G = GridFactor;
  const int window = static_cast<int>(maxWholeRangePages);
  const WRT::Options& options = *Options;

  PageBandState bands;
  bands.lastBandPage = s.lastCovered;
  bands.headerDepth = s.headerDepth;
  bands.footerDepth = s.footerDepth;

  int runStart = 0;
  // The summed heights of the run's pages before p, which is also the y at which page p is
  // stacked. With pages 800 high, the run's third page lies from 1600 to 2400.
  int runHeight = 0;
  int evenShift = 0;
  std::shared_ptr<Tokenizer> runTz = s.runTokenizer ? s.runTokenizer : s.tokenizers[0];
  bool runHasBody = false;
  int runLastLine = 0;
  // Last token that surely belongs to the run, null while it has none. Stacked tokens follow it
  // until they are committed, so cutting the list after it undoes a stacking.
  Token* runTail = nullptr;
  // Index of the last page that the step 3 lists cover, -1 before the first build.
  int handledUpTo = -1;
  std::vector<ColumnData> listSets;
  std::vector<TableSegment> listSegments;
  TokenizerReleaser releaser;

  // Read through references, so the answer changes whenever the bands are detected again. A depth
  // below 0 counts as no band.
  auto bodyTop = [&] { return std::max(bands.headerDepth, 0); };
  auto bodyBottom = [&](int H) { return H - std::max(bands.footerDepth, 0); };
  // Segments carry page numbers while the arrays go by index, so the two must be converted here
  // before they are compared.
  auto pageNo = [&](int i) { return static_cast<int>(pages[i].page->GetNo()); };
  auto ensureDrawn = [&](int i) {
    if (i < n && i >= static_cast<int>(s.tokenizers.size()))
      DrawPageNow(i, pages, s.trackers, s.device, s.drawnPages, s.tokenizers, s.monitor);
  };
  // The body forecast of page p on the given tokenizer (its own, or the
  // first run tokenizer for page 0).
  auto forecastBody = [&](int p, const std::shared_ptr<Tokenizer>& on) {
    const int H = D::HeightOf(pages[p].page);
    std::vector<ColumnData> sets;
    std::vector<TableSegment> segments;
    // The sets and segments are dropped in both cases; callers go on with the tokenizer. One that
    // is not the page's own is put at index p of a list as long as the real one, so that the page
    // index still fits.
    if (on == s.tokenizers[p]) {
      ForecastPageBody(bodyTop(), bodyBottom(H), p, s.tokenizers, false, false, sets, segments);
    } else if (on) {
      TokenizerList one(s.tokenizers.size());
      one[p] = on;
      ForecastPageBody(bodyTop(), bodyBottom(H), p, one, false, false, sets, segments);
    }
  };
  // A run opening at page p on the run tokenizer.
  auto openRun = [&](int p) {
    // Reads runTz, so that has to be set first. The bands in force at this moment decide what
    // counts as body text.
    const int H = D::HeightOf(pages[p].page);
    runHasBody = D::HasTokenIn(runTz.get(), bodyTop(), bodyBottom(H));
    runLastLine = runTz ? D::LastLine(*runTz) : 0;
    runTail = runTz ? D::LastToken(runTz->sequentialTokens) : nullptr;
  };
  // Writes the run [runStart, end).
  auto writeRun = [&](int end, int pageHeight) {
    if (!runTz)
      return;
    // A run of one page is written with run height 0 and its own page height; a longer one passes
    // the stacked height as well.
    const bool single = end == runStart + 1;
    if (runHasBody) {
      if (AcceptsHeaderRows(bands.headerDepth, bands.headerTokens, bands.headerRows, runTz.get(),
                            runTz->sequentialTokens, bands.headerTail))
        FitHeaderRows(*runTz, bands.headerRows, runTz->sequentialTokens, bands.headerTail, bands.headerDepth,
                      bands.headerRowsPage, runStart, s.drawnPages, s.tokenizers, evenShift, bands.headerTokens);
      Token* tokens = runTz->sequentialTokens;
      WriteSections(runTz, tokens, bands.headerTokens, runStart, end, single ? 0 : runHeight, pageHeight,
                    bands.headerDepth, bands.footerDepth, bands.headerRows, bands.footerRows, s.drawnPages, evenShift,
                    single ? 0 : 1, s.templateLines, s.target);
      return;
    }
    // A run without body text is still written when a band has rows and the run either spans
    // several pages or holds rows itself. No header tokens are passed then.
    if (!bands.headerRows.empty() || !bands.footerRows.empty()) {
      if (end > runStart + 1 || runTz->tableRows.size() > 0) {
        Token* tokens = runTz->sequentialTokens;
        WriteSections(runTz, tokens, nullptr, runStart, end, single ? 0 : runHeight, pageHeight, bands.headerDepth,
                      bands.footerDepth, bands.headerRows, bands.footerRows, s.drawnPages, evenShift, single ? 0 : 1,
                      s.templateLines, s.target);
        return;
      }
    }
    // A run without body tokens: its pages that have no page-group data
    // get one fresh record, replacing none.
    std::shared_ptr<CSData> data;
    // Pages that already have data keep it. The others share a single record, made at the first of
    // them and with its rectangle; if every page has data, none is made.
    for (int i = runStart; i < end; ++i) {
      const std::shared_ptr<Page>& page = pages[i].page;
      if (page->GetCSData())
        continue;
      if (!data) {
        data = std::make_shared<CSData>();
        PageRangePropsBase props;
        InitPageRangeProps(props, single ? options.GetDefPageRangePropForPage() : options.GetDefPageRangePropForRange(),
                           page->GetRect());
        data->SetPageRangeProps(props);
      }
      page->SetCSData(data);
    }
  };

  const int drawnAtStart = static_cast<int>(s.tokenizers.size());
  // Taken once, before drawing further pages makes the tokenizer list longer. With fewer than two
  // pages drawn and no per-page mode the loop is skipped, and step 10 sets up the run itself.
  const bool loop = n > 0 && !(drawnAtStart < 2 && !s.perPage);
  if (loop) {
    DetectPageBands(0, window, s.drawnPages, s.tokenizers, bands, true);
    // The first run's own rows: the loop below compares each page with
    // them, and the first page's tables are written from them.
    if (!s.perPage) {
      forecastBody(0, runTz);
      openRun(0);
    }
  }
  for (int p = 0; loop && p < n; ++p) {
    ensureDrawn(p);
    const std::shared_ptr<Tokenizer> tz = p < static_cast<int>(s.tokenizers.size()) ? s.tokenizers[p] : nullptr;
    const int H = D::HeightOf(pages[p].page);
    // 1. A page without a text area does not take part.
    if (!D::HasTextArea(tz.get()) && p != n - 1) {
      // The run stays open across such a page and its height still counts, so later pages keep
      // their place: with pages 800 high and the second one blank, the third is stacked at 1600.
      // The last page is not skipped here.
      s.runOffset[static_cast<size_t>(p)] = runHeight;
      s.progress->SetProgress(static_cast<int64_t>(n) + p);
      runHeight += H;
      if (p >= window - 1)
        ensureDrawn(p + 1);
      continue;
    }
    // Reached without a tokenizer on the last page alone, since elsewhere the test above has
    // already moved on. Outside per-page mode the open run is still written after the loop.
    if (!tz)
      break;
    // 2.
    if (p > 0)
      DetectPageBands(p, window, s.drawnPages, s.tokenizers, bands, true);
    // Taken after the detection, as that may move the bands. Steps 3 to 6 work with these two
    // values for page p.
    const int top = bodyTop();
    const int bottom = bodyBottom(H);
    // 3. The row build over the pages in sequence from p.
    if (p > handledUpTo && p < window) {
      // The lists are built once for a whole sequence and serve all its pages. If pages 0 to 3
      // belong together and page 4 does not, the build at page 0 sets handledUpTo to 3 and the
      // next one comes at page 4. From index window on, the last lists stay in use.
      listSets.clear();
      listSegments.clear();
      int q = p;
      for (; q < static_cast<int>(s.tokenizers.size()); ++q) {
        // Each page is compared with p, the first of the sequence, and not with its neighbour.
        if (!s.tokenizers[q] ||
            (q > p && (!s.tokenizers[p] || IsPageOutOfSequence(*s.tokenizers[p], *s.tokenizers[q], q, p, 1))))
          break;
        ForecastStructCalc calc(s.tokenizers[q].get(), options);
        calc.RaiseTableTops = RaiseTableTops;
        const int Hq = D::HeightOf(pages[q].page);
        // All pages of the sequence share the top found for p, while the bottom follows each
        // page's own height.
        calc.CalcTotalsRows(top, Hq - std::max(bands.footerDepth, 0), listSets, listSegments, -1, -1, false, false,
                            nullptr, nullptr);
      }
      handledUpTo = std::max(p, q - 1);
      // The pages' segments are joined into tables over the page breaks
      // first, so that the run decisions below compare one column set for
      // the parts of one table; with raised tops the main pass then settles
      // the band run's tables over all its pages at once.
      if (!listSegments.empty()) {
        ForecastStructCalc range(s.tokenizers[p].get(), options);
        range.RaiseTableTops = RaiseTableTops;
        std::vector<ColumnData> assembledSets;
        std::vector<TableSegment> assembledSegments;
        range.AssembleTables(listSets, listSegments, assembledSets, assembledSegments, nullptr, 0, false);
        ForecastStructCalc::VerifyLists("AssembleTables", assembledSets, assembledSegments);
        if (RaiseTableTops) {
          std::vector<ColumnData> finalSets;
          std::vector<TableSegment> finalSegments;
          range.ForecastTables(assembledSets, assembledSegments, finalSets, finalSegments, s.tokenizers);
          // The observer gets the settled segments before the swap below moves them into the
          // working lists.
          if (Observer)
            Observer->TablesForecast(p, handledUpTo, finalSegments);
          assembledSets.swap(finalSets);
          assembledSegments.swap(finalSegments);
        }
        listSets.swap(assembledSets);
        listSegments.swap(assembledSegments);
      }
      if (RaiseTableTops) {
        for (int i = p; i <= handledUpTo && i < static_cast<int>(s.tokenizers.size()); ++i) {
          Tokenizer& t = *s.tokenizers[i];
          bool deselected = false;
          for (const TableSegment& seg : listSegments) {
            // A set index outside the list is skipped, as it is used to index listSets just below.
            if (seg.PageNo != pageNo(i) || seg.ColSet < 0 || seg.ColSet >= static_cast<int>(listSets.size()))
              continue;
            const ColumnData& set = listSets[static_cast<size_t>(seg.ColSet)];
            // Text in page layouts, label and text pairs and single columns is taken out of the
            // selection. The |= always makes the call, even when deselected is already true.
            if (IsTwoColumnPageLayout(set) || IsLabelTextLayout(set) || set.Count() == 1)
              deselected |= D::Deselect(t, seg.Top + 1, seg.Bottom);
          }
          const int Hi = D::HeightOf(pages[i].page);
          if (bands.headerDepth > 0 || bands.footerDepth > 0) {
            int bt = bands.headerDepth;
            // A table that crosses the header's lower edge pulls the body's start up to its own
            // top. With a header depth of 60 and a table from 40 to 300, the search for body text
            // begins at 40.
            for (const TableSegment& seg : listSegments)
              if (seg.PageNo == pageNo(i) && seg.Top < bands.headerDepth && seg.Bottom > bands.headerDepth) {
                bt = seg.Top;
                break;
              }
            // bt - 1 makes the line at bt count. A page left without selected body text loses its
            // selection entirely, band text included.
            if (!D::HasTokenIn(&t, bt - 1, Hi - std::max(bands.footerDepth, 0)))
              deselected |= D::Deselect(t, INT_MIN, INT_MAX);
          }
          // Runs until some page has selected text. If this page's text was all deselected just
          // now, its first text token is selected again, so that a page that had text does not end
          // the search empty-handed.
          if (!s.found) {
            if (D::HasSelectedText(&t)) {
              s.found = true;
            } else if (deselected) {
              for (Token* u = t.sequentialTokens; u; u = u->next)
                if (u->GetKind() == Token::Text && !u->AsText().GetText().empty()) {
                  u->selected = true;
                  s.found = true;
                  break;
                }
            }
          }
        }
      }
    }
    // 4. Tokenizers far behind that no band or run needs any more.
    const bool bandsKnown = (bands.headerDepth < 1 || bands.headerRowsPage >= 0) &&
                            (bands.footerDepth < 1 || bands.footerRowsPage >= 0);
    // Step 6 still compares pages with the run's first tokenizer, so runStart is spared, as are
    // the first five pages and those up to both band row pages. Example: at p = 12 with band rows
    // from pages 0 and 1, indexes 5 and 6 are released.
    if (bandsKnown)
      for (int i = std::max(std::max(bands.headerRowsPage, bands.footerRowsPage) + 1, 5); i <= p - 6; ++i)
        if (i != runStart && i < static_cast<int>(s.tokenizers.size()))
          releaser.Release(s.tokenizers[i]);

    if (s.perPage) {
      // 5. Every page by itself.
      std::vector<ColumnData> sets;
      std::vector<TableSegment> segments;
      // The forecast comes before the header fit and the write, which both work on the same
      // tokenizer. Each page is written as a range of one with run height 0.
      ForecastPageBody(top, bottom, p, s.tokenizers, false, false, sets, segments);
      if (AcceptsHeaderRows(bands.headerDepth, bands.headerTokens, bands.headerRows, tz.get(), tz->sequentialTokens,
                            bands.headerTail))
        FitHeaderRows(*tz, bands.headerRows, tz->sequentialTokens, bands.headerTail, bands.headerDepth,
                      bands.headerRowsPage, p, s.drawnPages, s.tokenizers, evenShift, bands.headerTokens);
      Token* tokens = tz->sequentialTokens;
      WriteSections(tz, tokens, bands.headerTokens, p, p + 1, 0, H, bands.headerDepth, bands.footerDepth,
                    bands.headerRows, bands.footerRows, s.drawnPages, evenShift, s.target ? 2 : 0, s.templateLines,
                    s.target);
    } else if (p > runStart) {
      // 6. The page continues the run or closes it.
      bool close = false;
      // By step 8 either this or close is set. A page that continues has been stacked and
      // committed, except for the rowless page of 6.10, which adds nothing to the run.
      bool continues = false;
      // The comparison is with the run's first page, so a gradual change from page to page does
      // not slip through.
      if (!s.tokenizers[runStart] || !tz || IsPageOutOfSequence(*s.tokenizers[runStart], *tz, p, runStart, 1)) {
        close = true;
      } else {
        ForecastStructCalc own(tz.get(), options);
        std::vector<ColumnData> sets;
        std::vector<TableSegment> segments;
        own.CalcTotalsRows(top, bottom, sets, segments, -1, -1, false, false, nullptr, nullptr);
        own.ColSets = std::move(sets);
        own.Segments = std::move(segments);
        // Earlier rows are dropped so that pageRows below counts this build alone.
        tz->tableRows.clear();
        own.CalcColSetStructs(top, bottom, top);
        if (tz->tableRows.size() > 1)
          tz->AdjustTableRowBounds();
        else
          own.CheckTokensAcrossVertLines(tz, top, bottom);
      }
      // Both counts are taken before any stacking, and the tests below keep using them even after
      // the run's rows have changed.
      const size_t runRows = runTz->tableRows.size();
      const size_t pageRows = tz->tableRows.size();
      // The step-3 tables of the run's pages and of this page, read over
      // the run tokenizer.
      auto runCalc = [&] { return std::make_unique<BorrowedTablesCalc>(runTz.get(), options, listSets, listSegments); };
      // Cases that close the run without stacking. On the run's second page, a single row of 12
      // columns followed by a single row of 2 closes it; so does a page with rows after a run
      // without body text.
      if (!close) {
        if (p == runStart + 1 && runRows == 1 && runTz->tableRows[0].Columns.size() > 10 && pageRows == 1 &&
            tz->tableRows[0].Columns.size() <= 3)
          close = true;
        else if (!runHasBody && pageRows > 0)
          close = true;
        else if (runRows == 1 && pageRows == 1 && !listSets.empty() && !listSegments.empty() &&
                 DiffersFromRun(runTz, pageNo(runStart), pageNo(p), *runCalc()))
          close = true;
      }
      // Copies of the two layouts as they are now. The steps below may rewrite the run's row, and
      // comparisons still need the earlier columns.
      std::vector<int32_t> runL, runR, pageL, pageR;
      D::RowColumns(*runTz, runL, runR);
      D::RowColumns(*tz, pageL, pageR);
      // Stacking the page's body onto the run tokenizer; undone when the
      // page does not continue after all.
      std::vector<ColumnRow> savedRows;
      bool stacked = false;
      Token* stackedFirst = nullptr;
      auto stack = [&] {
        // The rows are saved first, because the forecasts that follow change them. runTail and
        // runLastLine are left alone until commitStack, which is what lets unstack find its way
        // back. Every stack is followed by one or the other.
        savedRows = runTz->tableRows;
        Token* head = runTz->sequentialTokens;
        Token* tail = runTail ? runTail : D::LastToken(head);
        Token* oldTail = tail;
        int lastLine = runLastLine;
        CopyLineRange(head, *tz, top, bottom, runHeight, runLastLine, lastLine, tail);
        runTz->sequentialTokens = head;
        // First copied token: the one after the old tail, or the list's head if the run had no
        // tokens. Null when the page's body added nothing to an existing tail.
        stackedFirst = oldTail ? oldTail->next : head;
        runTz->SetPageSize(runTz->pageSize[0], static_cast<double>(runHeight) + H);
        stacked = true;
      };
      auto unstack = [&] {
        // Puts back the rows, the token list and the page height. With no tail to cut after, the
        // whole list came from the page and is deleted.
        runTz->tableRows = savedRows;
        if (stacked) {
          if (runTail) {
            DeleteTokenChain(runTail->next);
            runTail->next = nullptr;
          } else if (runTz->sequentialTokens == stackedFirst) {
            DeleteTokenChain(stackedFirst);
            runTz->sequentialTokens = nullptr;
          }
          runTz->SetPageSize(runTz->pageSize[0], static_cast<double>(runHeight));
        }
        stacked = false;
      };
      auto commitStack = [&] {
        runTail = D::LastToken(runTz->sequentialTokens);
        runLastLine = D::LastLine(*runTz);
      };
      auto reforecastStacked = [&] {
        // Covers just the stacked strip. A page that does not fit shows up as a further row, hence
        // the tests for a single row afterwards.
        ForecastStructCalc calc(runTz.get(), options);
        calc.CalcColSetStructs(runHeight, runHeight + H, runHeight);
      };
      // The run's single row reaches over the stacked body when each of its
      // words stands in a step-3 table column that has text in the page
      // before; the row is then taken down to the page's end.
      auto extendRowOverStacked = [&] {
        if (runTz->tableRows.size() != 1 || listSets.empty() || listSegments.empty() || !stackedFirst)
          return false;
        // Top of the previous page in the run's coordinates. With pages 800 high and p two after
        // runStart, above is 800, and the strips compared are 800 to 1600 and 1600 to 2400.
        const int above = p - 1 > runStart ? s.runOffset[static_cast<size_t>(p) - 1] : 0;
        if (!runCalc()->RowAgreesWithSegments(above, runHeight, runHeight, runHeight + H, stackedFirst,
                                              pageNo(p) - pageNo(runStart), -1))
          return false;
        runTz->tableRows[0].Bottom = runHeight + H;
        return true;
      };
      bool decided = close;
      // 7. Even pages set further right.
      if (!decided && runRows == 1 && pageRows == 1 &&
          ((evenShift == 0 && p == runStart + 1) || (evenShift != 0 && p >= runStart + 2)) &&
          runL.size() == pageL.size() && runL.size() >= 5) {
        int shift = 0;
        if (IsUniformShift(runL, pageL, shift)) {
          // The sign is turned on odd page numbers so that the shift means the same thing whether
          // the run began on an odd or an even page.
          if (pageNo(p) % 2 != 0)
            shift = -shift;
          if (evenShift != 0) {
            // Pages at an odd distance from runStart should show the known shift, the others none.
            // Three pages in, a shift of 200 against a known 195 leaves 5, which continues the run
            // if it is below 3 * G.
            const int rest = (p - runStart) % 2 != 0 ? shift - evenShift : shift;
            decided = true;
            if (std::abs(rest) < 3 * G)
              continues = true;
            else
              close = true;
          } else if (std::abs(shift) > 3 * G) {
            // A shift of 3 * G or less is not recorded and decides nothing; the page goes on to
            // the next tests.
            evenShift = shift;
            decided = true;
            continues = true;
          }
        }
        if (continues) {
          stack();
          commitStack();
        }
      }
      // The page shares a column set with the run's earlier pages.
      // Its sums also let a two-row page whose first row carries no flag be
      // matched column by column below.
      int pageLines = 0, runLines = 0;
      if (!decided && p < window && !listSegments.empty()) {
        bool shared = false;
        // Segments carry page numbers; an earlier page's body ends at its own height.
        auto heightOfPageNo = [&](int no) {
          for (int q = runStart; q < p; ++q)
            if (pageNo(q) == no)
              return D::HeightOf(pages[q].page);
          return H;
        };
        // Both sums are wanted only up to 2, so the loops stop as soon as they get there.
        for (size_t i = 0; i < listSegments.size() && !(pageLines > 1 && runLines > 1); ++i) {
          const TableSegment& a = listSegments[i];
          if (a.PageNo != pageNo(p) || !D::ReachesIntoBody(a, top, bottom))
            continue;
          bool counted = false;
          for (size_t j = 0; j < i && !(pageLines > 1 && runLines > 1); ++j) {
            const TableSegment& b = listSegments[j];
            if (b.PageNo < pageNo(runStart) || b.PageNo >= pageNo(p) || b.ColSet != a.ColSet ||
                !D::ReachesIntoBody(b, top, bodyBottom(heightOfPageNo(b.PageNo))))
              continue;
            shared = true;
            // The page's segment counts once however many earlier ones match, while each match
            // adds to the run's sum. A segment of 3 lines with two matches of 1 line gives
            // pageLines 3 and runLines 2.
            if (!counted)
              pageLines += a.LineCount;
            counted = true;
            runLines += b.LineCount;
          }
        }
        if (!shared) {
          close = true;
          decided = true;
        }
      }
      // Column matching of single rows.
      bool qualifies = false;
      if (!decided && runRows == 1) {
        const std::vector<ColumnRow>& pr = tz->tableRows;
        qualifies = D::RowsQualifyForMatching(pr, pageLines, runLines);
        if (qualifies) {
          const int r = static_cast<int>(runL.size());
          const int k = static_cast<int>(pageL.size());
          // The page needs half of its k columns matched, rounded up, and more than a third of the
          // run's r. With r = 6 and k = 5, m = 3 passes and m = 2 fails. One or two columns may
          // match exactly a third, but need a single header row of three or more columns.
          const int m = Tokenizer::CountColumnMatches(runL, runR, pageL, pageR);
          bool pass = m >= (k + 1) / 2 && (3 * m > r || (k <= 2 && 3 * m >= r)) &&
                      (k > 2 || (bands.headerRows.size() == 1 && bands.headerRows[0].Columns.size() >= 3));
          // Two columns against two pass without such a header when both left edges are close and
          // the gap between the columns is free in both layouts.
          if (!pass && pageRows == 1 && m == 2 && k == 2 && r == 2 && std::abs(runL[0] - pageL[0]) <= 5 * G &&
              std::abs(runL[1] - pageL[1]) <= 5 * G && std::max(runR[0], pageR[0]) < std::min(runL[1], pageL[1]))
            pass = true;
          if (!pass && !listSets.empty() && !listSegments.empty()) {
            const ForecastStructCalc shared(tz.get(), options);
            pass = D::TablesSeenBefore(listSets, listSegments, pageNo(p), [&](int c, int j) {
              return shared.CountSegmentSharedColumns(c, j, top, bottom, 2, listSets, listSegments, false, false) != 0;
            });
          }
          // Nothing has been stacked yet, so there is nothing to undo.
          if (!pass) {
            close = true;
            decided = true;
          }
        }
      }
      if (!decided && runRows == 1 && qualifies) {
        // 6.6 to 6.9: stacked, re-forecast, kept when the run stays one row.
        stack();
        bool done = false;
        if (pageRows == 1 && runL.size() == pageL.size() && !runL.empty()) {
          // L and R are copies, which keeps runL and runR as they were for the steps below.
          std::vector<int32_t> L = runL, R = runR;
          done = SeparateTouchingColumns(runTz, runHeight, H, L, R, pageL, pageR, stackedFirst) == 1;
        }
        // A page of running text under a narrow run row does not continue
        // a table of many columns, whatever its lines look like.
        bool plain = false;
        if (!done && pageRows == 1 && p > 0) {
          const int previousHeight = D::HeightOf(pages[p - 1].page);
          plain = runCalc()->IsPlainTextPage(runL, runR, pageL, pageR, runHeight - previousHeight, runHeight,
                                             runHeight, runHeight + H, stackedFirst);
        }
        // The page's row continues the run's row: both layouts are brought
        // into one and the run's row takes it down over the stacked body.
        bool joined = false;
        if (!done && !plain && pageRows == 1 && !runTz->tableRows.empty()) {
          ForecastStructCalc calc(runTz.get(), options);
          const ColumnRow& row = runTz->tableRows.back();
          const int rowTop = row.Top, rowBottom = row.Bottom;
          // Stays 0 when nothing was stacked or the first token is not text; the steps that need a
          // font size are then skipped.
          const int fs = stackedFirst && stackedFirst->GetKind() == Token::Text
                             ? static_cast<int>(std::trunc(stackedFirst->AsText().fontSize))
                             : 0;
          if (calc.ContinuesLastRow(pageL, pageR, runL, runR, rowTop, rowBottom, rowBottom, runHeight + H, fs, false,
                                    stackedFirst)) {
            std::vector<int32_t> UL = runL, UR = runR, NL = pageL, NR = pageR;
            if (UL.size() == NL.size() + 1 && fs > 1)
              calc.JoinSplitColumn(static_cast<int>(NL.size()), NL, NR, UL, UR, rowBottom, runHeight + H,
                                   runHeight + H, fs);
            // Read again from the run's row, so whatever the join did to UL and UR gives way to
            // it, while NL and NR keep their changes.
            D::RowColumns(*runTz, UL, UR);
            int mode = 1;
            calc.MergeOrMatchTables(UL, UR, NL, NR, mode, rowTop, rowBottom, rowBottom, runHeight + H, false, false,
                                    fs, false, stackedFirst);
            // mode goes in as 1; a 0 on return means no common layout, and the page falls through
            // to the row extension below.
            if (mode != 0) {
              int count = 0;
              std::vector<int32_t> PL, PR;
              ForecastStructCalc::AccumulateColumnBounds(count, PL, PR, NL, NR, UL, UR);
              calc.RemoveEmptyColumns(count, PL, PR, 0, runHeight + H, 0, true);
              // Narrow columns that many-column pages gain must hold text
              // of their own, or the page is not part of the table.
              const size_t runCols = runTz->tableRows.back().Columns.size();
              // Example with fs = 10: a page column 4 * G wide inside a run column 12 * G wide is
              // narrower than 10 * G and than half its holder, so some selected stacked token must
              // lie within it. Without one the page counts as plain and is unstacked.
              if (p >= 4 && runCols > 10 && pageL.size() >= runCols + 2 && fs > 0) {
                for (size_t i = 0; i < pageL.size() && !plain; ++i) {
                  const int64_t w = static_cast<int64_t>(pageR[i]) - pageL[i];
                  if (w >= static_cast<int64_t>(fs) * G)
                    continue;
                  int64_t holder = -1;
                  for (size_t j = 0; j < runL.size() && holder < 0; ++j)
                    if (runL[j] <= pageL[i] && pageR[i] <= runR[j])
                      holder = static_cast<int64_t>(runR[j]) - runL[j];
                  if (holder < 0 || 2 * w >= holder)
                    continue;
                  bool held = false;
                  for (const Token* t = stackedFirst; t && !held; t = t->next)
                    held = t->selected && ForecastStructCalc::GridX(t->left) >= pageL[i] &&
                           ForecastStructCalc::GridX(t->right) <= pageR[i];
                  plain = !held;
                }
              }
              if (!plain && count > 0) {
                ColumnRow& last = runTz->tableRows.back();
                last.Columns.clear();
                // Bounded by both lists as well as by count, so no index runs past either. This n
                // hides the method's page count.
                const size_t n = std::min({static_cast<size_t>(count), PL.size(), PR.size()});
                for (size_t i = 0; i < n; ++i)
                  last.Columns.push_back({PL[i], PR[i] - PL[i]});
                last.Flag = 0;
                last.Bottom = runHeight + H;
                joined = true;
              }
            }
          }
        }
        // The row extension is tried first because it keeps the columns as they are; the strip is
        // forecast again only if that fails.
        if (!done && !plain && !joined && !extendRowOverStacked())
          reforecastStacked();
        if (!plain && runTz->tableRows.size() == 1) {
          continues = true;
          // Taken from the rows saved before stacking, since the run's row may have gained columns
          // since.
          const size_t columnsBefore = savedRows.empty() ? 0 : savedRows.back().Columns.size();
          if (D::ChecksAcrossVertLines(p - runStart, columnsBefore, runTz->tableRows.back().Columns.size())) {
            ForecastStructCalc calc(runTz.get(), options);
            calc.CheckTokensAcrossVertLines(runTz, 0, runHeight + H);
          }
          commitStack();
        } else {
          unstack();
          close = true;
        }
        decided = true;
      }
      if (!decided) {
        // 6.10.
        if (pageRows == 0) {
          // A page without rows joins a run without body text when the bands have rows, so that
          // such pages are written together. Nothing is stacked for it.
          if (!runHasBody && (!bands.headerRows.empty() || !bands.footerRows.empty()))
            continues = true;
          else
            close = true;
        } else {
          stack();
          bool agrees = extendRowOverStacked();
          // Short runs close at once when the row does not extend. From the eleventh page after
          // runStart on, a new forecast of the strip gets a say as well.
          if (!agrees && p - runStart > 10) {
            reforecastStacked();
            agrees = runTz->tableRows.size() == 1;
          }
          if (agrees) {
            continues = true;
            commitStack();
          } else {
            unstack();
            close = true;
          }
        }
      }
      if (close && !continues) {
        // 8. The run ends before p; p starts the next one. After a run with
        // a body, page p's body is forecast before the run is written.
        if (runHasBody) {
          // Without any band so far, detection gets another try, and the forecast below then uses
          // whatever depths it found.
          if (bands.headerDepth < 1 && bands.footerDepth < 1)
            DetectPageBands(p, window, s.drawnPages, s.tokenizers, bands, true);
          forecastBody(p, tz);
        }
        // Has to come before the resets, as it reads runStart, runTz, runHeight and evenShift. Any
        // stacked copy of page p has been removed by now. Blank pages skipped just before p belong
        // to this run.
        writeRun(p, D::HeightOf(pages[p - 1].page));
        runStart = p;
        runTz = tz;
        runHeight = 0;
        evenShift = 0;
        openRun(p);
      }
    }
    // 9.
    if (bands.headerDepth >= 1 && bands.headerTokens) {
      const Token* first = D::FirstSelected(tz.get());
      const Token* h = bands.headerTokens;
      // The stored header tokens are replaced when the page's first selected text is on another
      // line or more than 3 to the side: 72 against 76 is replaced, 72 against 75 is kept.
      if (first && (first->lineY != h->lineY || std::fabs(first->left - h->left) > 3)) {
        Token* head = nullptr;
        Token* tail = nullptr;
        int lastLine = 0;
        CopyLineRange(head, *tz, 0, bands.headerDepth, 0, 0, lastLine, tail);
        bands.SetHeaderTokens(head, tail);
      }
    }
    // Stored before the page's own height is added, so it is the page's top within its run; a page
    // that has just opened a run gets 0.
    s.runOffset[static_cast<size_t>(p)] = runHeight;
    s.progress->SetProgress(static_cast<int64_t>(n) + p);
    runHeight += H;
    // From here on pages are drawn one ahead, so that the next turn finds its tokenizer.
    if (p >= window - 1)
      ensureDrawn(p + 1);
  }
  // 10. The open run.
  if (!s.perPage) {
    // Without the loop no run has been opened, so page 0 is detected, forecast and opened here in
    // the same order as before the loop. With no tokenizer for it, nothing is written.
    if (!loop) {
      runTz = s.tokenizers.empty() ? nullptr : s.tokenizers[0];
      if (!runTz)
        return;
      DetectPageBands(0, window, s.drawnPages, s.tokenizers, bands, true);
      forecastBody(0, runTz);
      openRun(0);
      runHeight = D::HeightOf(pages[0].page);
    }
    writeRun(n, D::HeightOf(pages[n - 1].page));
  }
}

} // namespace WRT
} // namespace Brevanteclor
