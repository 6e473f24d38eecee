// The header and footer bands of the sequential page loop: detecting them
// from a page on, building their rows, forecasting a page's body between
// them, and collecting the column sets of the band groups.
#include "engine/FullForecast.h"

#include "engine/Raise.h"
#include "engine/forecast/FullForecastPageBandsDetail.h"

#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

// The state owns the header token chain; headerTail only points into it.
FullForecast::PageBandState::~PageBandState() { DeleteTokenChain(headerTokens); }

// Takes ownership of the chain and frees the former one. Passing the present head again frees
// nothing, so the tail alone can be changed.
void FullForecast::PageBandState::SetHeaderTokens(Token* head, Token* tail) {
  if (head != headerTokens)
    DeleteTokenChain(headerTokens);
  headerTokens = head;
  headerTail = tail;
}

namespace FullForecastPageBandsDetail {

// Clamped to 0..1000000000 before the cast, since converting a double beyond the range of int is
// undefined. A missing page has height 0.
int PageHeightOf(const std::shared_ptr<Page>& page) {
  if (!page)
    return 0;
  const double h = page->GetHeight();
  return h > 1.0e9 ? 1000000000 : (h < 0 ? 0 : static_cast<int>(h));
}

// The band rows from..to of the calculator's tokenizer, its own rows kept.
std::vector<ColumnRow> BandRows(ForecastStructCalc& calc, Tokenizer& tz, int from, int to, int limit) {
  // The calculator must work on this same tokenizer, because its results are picked up from
  // tz.tableRows. The page's rows wait in saved until the band's rows have been taken out.
  std::vector<ColumnRow> saved;
  saved.swap(tz.tableRows);
  std::vector<ColumnRow> rows;
  calc.CalcColSetStructs(from, to, limit);
  if (tz.tableRows.size() >= 2)
    tz.AdjustTableRowBounds();
  rows.swap(tz.tableRows);
  tz.tableRows.swap(saved);
  return rows;
}

void TrimRowsAfterRematchedRows(ForecastStructCalc& calc, Tokenizer& tokenizer, int top) {
  std::vector<ColumnRow>& rows = tokenizer.tableRows;
  for (size_t i = 1; i < rows.size(); ++i) {
    // Only the row after the first of a run of flagged rows is trimmed. With flags 0, 1, 1, 0 that
    // is row 2: row 1 follows an unflagged row, and row 3 follows the second flagged one.
    if (!rows[i - 1].Flag || (i >= 2 && rows[i - 2].Flag))
      continue;
    std::vector<int32_t> lefts, rights;
    tokenizer.GetRowColumns(static_cast<int>(i), lefts, rights);
    int count = static_cast<int>(lefts.size());
    if (calc.RemoveEmptyColumnsWithRows(count, lefts, rights, static_cast<int>(i) - 1, top, rows[i].Top,
                                        rows[i].Bottom, false))
      calc.SetRowColumns(static_cast<int>(i), lefts, rights, 0, 0);
  }
}

} // namespace FullForecastPageBandsDetail

// Bands found once hold up to state.lastBandPage; a page beyond it and below window starts a new
// search. The header comes first because the footer search needs its depth and page range, and
// only the footer step moves lastBandPage on. The result tells whether the header was searched for
// or rebuilt; a new footer alone shows in state.changed.
bool FullForecast::DetectPageBands(int p, int window, const PageList& pages, const TokenizerList& tokenizers,
                                   PageBandState& state, bool mayShortenRange) {
  namespace D = FullForecastPageBandsDetail;
  if (p < 0 || p >= static_cast<int>(tokenizers.size()) || !tokenizers[p])
    WRT_THROW(wrongParam);
  Tokenizer& tz = *tokenizers[p];
  // One calculator over the page for both bands' rows.
  ForecastStructCalc calc(&tz, *Options);
  const int H = p < static_cast<int>(pages.size()) ? D::PageHeightOf(pages[p]) : 0;
  const int drawn = static_cast<int>(std::min(pages.size(), tokenizers.size()));
  int pageNoRowY = -1;
  bool result = false;
  bool headerFound = false;
  int headerEnd = drawn;

  // Rows and copied tokens are replaced together, so both describe the same page. The state takes
  // over the copy, and headerRowsPage keeps its old value if no rows came out.
  auto buildHeaderRows = [&] {
    state.headerRows = D::BandRows(calc, tz, 0, state.headerDepth, 0);
    WidenRowsToSpan(state.headerRows, state.headerLeft, state.headerRight);
    Token* head = nullptr;
    Token* tail = nullptr;
    int lastLine = 0;
    CopyLineRange(head, tz, 0, state.headerDepth, 0, 0, lastLine, tail);
    state.SetHeaderTokens(head, tail);
    if (!state.headerRows.empty())
      state.headerRowsPage = p;
    result = true;
  };
  auto detectHeader = [&] {
    headerEnd = drawn;
    state.headerDepth = CalcHeaderOrFooterCustE(0, pages, tokenizers, state.headerLeft, state.headerRight,
                                                state.lastBandPage + 1, headerEnd, pageNoRowY, mayShortenRange,
                                                nullptr);
    state.changed = true;
    result = true;
    headerFound = state.headerDepth >= 1;
    // Rows left from an earlier band are rebuilt even when the new depth is 0, so they do not
    // outlive their band.
    if (state.headerDepth >= 1 || !state.headerRows.empty())
      buildHeaderRows();
  };
  // A depth without rows is served whatever window says: within the known range the rows are built
  // from this page, beyond it the search runs anew.
  if (state.headerDepth >= 1 && state.headerRows.empty()) {
    if (p > state.lastBandPage)
      detectHeader();
    else
      buildHeaderRows();
  } else if (!(p <= state.lastBandPage || p >= window)) {
    detectHeader();
  }

  auto buildFooterRows = [&] {
    // The footer depth is measured from the page's bottom: height 800 and depth 60 give the rows
    // from 740 to 800.
    state.footerRows = D::BandRows(calc, tz, H - state.footerDepth, H, H - state.footerDepth);
    WidenRowsToSpan(state.footerRows, state.footerLeft, state.footerRight);
    if (!state.footerRows.empty())
      state.footerRowsPage = p;
  };
  auto detectFooter = [&] {
    // With a header found, the footer search starts from the header's page range instead of all
    // drawn pages.
    int end = headerFound ? headerEnd : drawn;
    // A header depth fitted below -1 (FitHeaderRows takes a stop line's y
    // + 2, which may lie above the page) would give a footer top of 0 or
    // less: a header search, or a refusal. The footer starts at 1 then.
    state.footerDepth = CalcHeaderOrFooterCustE(state.headerDepth + 2 > 0 ? state.headerDepth + 2 : 1, pages,
                                                tokenizers, state.footerLeft, state.footerRight,
                                                state.lastBandPage + 1, end, pageNoRowY, mayShortenRange, nullptr);
    // With 10 drawn pages and an end of 6, a footer makes page index 6 the next one searched;
    // without a footer the range runs to index 9.
    state.lastBandPage = state.footerDepth < 1 ? drawn - 1 : end - 1;
    state.changed = true;
    if (state.footerDepth >= 1 || !state.footerRows.empty())
      buildFooterRows();
  };
  if (state.footerDepth >= 1 && state.footerRows.empty()) {
    if (p <= state.lastBandPage)
      buildFooterRows();
    else
      detectFooter();
  } else if (!(p <= state.lastBandPage || p >= window)) {
    detectFooter();
  }
  return result;
}

// Calculates the column sets and segments between top and bottom first, then builds the page's
// rows with them in the calculator. The tokenizer's former rows are dropped.
void FullForecast::ForecastPageBody(int top, int bottom, int p, const TokenizerList& tokenizers,
                                    bool useTokenBoxWidths, bool giveBack, std::vector<ColumnData>& sets,
                                    std::vector<TableSegment>& segments) {
  if (p < 0 || p >= static_cast<int>(tokenizers.size()) || !tokenizers[p])
    WRT_THROW(wrongParam);
  Tokenizer& tz = *tokenizers[p];
  ForecastStructCalc calc(&tz, *Options);
  calc.UseTokenBoxWidths = useTokenBoxWidths;
  calc.RaiseTableTops = RaiseTableTops;
  std::vector<ColumnData> builtSets;
  std::vector<TableSegment> builtSegments;
  calc.CalcTotalsRows(top, bottom, builtSets, builtSegments, -1, -1, false, false, nullptr, nullptr);
  // The calculator needs the sets below, so they are copied when the caller wants them too and
  // moved otherwise. Without giveBack the caller's vectors stay untouched.
  if (giveBack) {
    calc.ColSets = builtSets;
    calc.Segments = builtSegments;
    sets.swap(builtSets);
    segments.swap(builtSegments);
  } else {
    calc.ColSets = std::move(builtSets);
    calc.Segments = std::move(builtSegments);
  }
  tz.tableRows.clear();
  calc.CalcColSetStructs(top, bottom, top);
  // A single row has no row before it, so there is nothing to trim.
  if (tz.tableRows.size() == 1) {
    calc.CheckTokensAcrossVertLines(tokenizers[p], top, bottom);
    return;
  }
  FullForecastPageBandsDetail::TrimRowsAfterRematchedRows(calc, tz, top);
}

// Gives one column set for each run of bands with the same number, so that destSets[k] belongs to
// group k. It is all or nothing: one group without a match empties both results.
void FullForecast::CollectBandColSets(const std::vector<TableSegment>& bands, std::vector<TableSegment>& destBands,
                                      std::vector<ColumnData>& destSets, const std::vector<ColumnData>& sets,
                                      const std::vector<TableSegment>& segments) {
  destBands = bands;
  destSets.clear();
  // The first band opens its group whatever its number.
  bool opened = false;
  int group = 0;
  for (const TableSegment& band : bands) {
    if (opened && band.ColSet == group)
      continue;
    opened = true;
    group = band.ColSet;
    bool matched = false;
    // The groups must be numbered 0, 1, 2 in order of appearance. Bands 0, 0, 1 can give two sets;
    // bands 0, 2 fail, because 2 is not the next index.
    if (group == static_cast<int>(destSets.size()))
      for (const TableSegment& s : segments)
        if (s.PageNo == band.PageNo && ForecastStructCalc::InRange(band.Bottom, s.FirstLineY, s.Bottom)) {
          // The first segment around the band's bottom on its page decides; if its set number is
          // out of range, no later segment is tried.
          if (s.ColSet >= 0 && s.ColSet < static_cast<int>(sets.size())) {
            destSets.push_back(sets[static_cast<size_t>(s.ColSet)]);
            matched = true;
          }
          break;
        }
    if (!matched) {
      destBands.clear();
      destSets.clear();
      return;
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
