/*
 * Works out the left and right edges of a table's columns from the positions of the selected text
 * in a band of the page. Forecast drives the work: it finds the row range, looks for a header, has
 * spanning tokens marked, lets BuildColumns form a first column set from left to right, and then
 * has that set corrected before a final refinement. A column set is a pair of edge arrays with a
 * count, changed in place from step to step, so the order of the steps matters.
 */
#include "engine/templates/CustEForecast.h"

#include "common/Errors.h"
#include "engine/Raise.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CustEForecastTokens.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <string>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

// The options are kept by pointer and must outlive this object, while the modes copied here stay
// as they were at construction. The page and the tokenizer are required; structCalc may be null,
// and token ranges are then not widened.
CustEForecast::CustEForecast(std::shared_ptr<Page> page_, Tokenizer* tokenizer_, ForecastStructCalc* structCalc_,
                             const Options& options_)
    : page(std::move(page_)), tokenizer(tokenizer_), structCalc(structCalc_), options(&options_),
      ocrMode(static_cast<int>(options_.GetOCR().GetMode())), europNumbers(options_.GetEuropNumbers()),
      trailMinusesExcel(options_.GetTrailMinusesExcel()), convertImagePages(options_.GetConvertImagePages()) {
  if (!page)
    WRT_THROW(wrongParam);
  if (!tokenizer)
    WRT_THROW(wrongParam);
}

CustEForecast::~CustEForecast() = default;

// --- Row queries ---

int CustEForecast::GetLastRowNo(Token* firstToken) const {
  int last = -1;
  for (Token* t = firstToken; t; t = t->next)
    if (IsSelectedText(t))
      last = std::max(last, t->row);
  return last;
}

int CustEForecast::GetFirstRowNoInBand(Token* firstToken, int bandTop, int bandBottom) const {
  int best = -1;
  for (Token* t = firstToken; t; t = t->next) {
    if (!IsSelectedText(t) || !InBand(t, bandTop, bandBottom))
      continue;
    if (best < 0 || t->row < best)
      best = t->row;
  }
  return best;
}

int CustEForecast::GetLastRowNoInBand(int& rawLast, Token* firstToken, int bandTop, int bandBottom, int lastRowNo,
                                      bool dropPageNumber) const {
  // This is the row of the last matching token in list order, not the largest row number, and it
  // is 0 rather than -1 when nothing matches.
  int d = 0;
  for (Token* t = firstToken; t; t = t->next)
    if (IsSelectedText(t) && InBand(t, bandTop, bandBottom))
      d = t->row;
  rawLast = d;
  // Trimming applies only where the band reaches the last text row or bandBottom is negative. With
  // d = 40 and "Page" in row 39 the result is 38, while rawLast stays 40 so that the caller can
  // tell rows were dropped.
  if (dropPageNumber && firstToken && (d == lastRowNo || bandBottom < 0)) {
    for (Token* t = firstToken; t; t = t->next) {
      if (!IsSelectedText(t) || t->row != d - 1)
        continue;
      const std::u16string& text = t->AsText().GetText();
      if (text.find(u"page") != std::u16string::npos || text.find(u"Page") != std::u16string::npos ||
          text.find(u"PAGE") != std::u16string::npos)
        return d - 2;
    }
  }
  return d;
}

// The top of the first matching token in list order, not the highest one in the row. Forecast
// relies on -1 for a missing row to choose another row.
int CustEForecast::GetRowTop(Token* firstToken, int rowNo) const {
  for (Token* t = firstToken; t; t = t->next)
    if (IsSelectedText(t) && t->row == rowNo)
      return TruncToInt(t->top);
  return -1;
}

int CustEForecast::GetRowBottom(Token* firstToken, int rowNo) const {
  for (Token* t = firstToken; t; t = t->next)
    if (IsSelectedText(t) && t->row == rowNo)
      return TruncToInt(t->bottom);
  return -1;
}

bool CustEForecast::IsBitmapOnlyPage() const {
  const std::shared_ptr<Page>& source = tokenizer->GetPage() ? tokenizer->GetPage() : page;
  try {
    const ContentInfo info = source->GetContentInfo(nullptr);
    // Text or a form decides first, so a bitmap with text over it does not count as bitmap-only.
    // The answer matters in Forecast, where true skips the table grid, the header rule and the
    // split at vertical lines.
    if (info.HasText() || info.HasForm())
      return false;
    if (info.HasBitmap())
      return true;
    if (info.HasVG())
      return !info.HasVGPattern();
    return false;
  } catch (const KOB::Errors&) {
    // Flags never computed or not valid: the page's rules are still used.
    return false;
  }
}

// --- Token queries ---

bool CustEForecast::IsTokenInRowBetween(float x1, float x2, const Token* token, int rowNo) const {
  // Both comparisons are strict: a token that touches x1 or x2 is not between them.
  return token && token->row == rowNo && x1 < token->left && token->right < x2;
}

bool CustEForecast::FitsColumn(const Token* token, int i, const Edges& X1s, const Edges& X2s, int count) const {
  const float left = token->left, right = token->right;
  const size_t k = static_cast<size_t>(i);
  // A token may reach into the last third of the previous column. If that column runs from 100 to
  // 160 the limit is about 140: a left edge at 135 is refused, and one at 150 is refused only if
  // the token also ends at least 1 before this column's right edge.
  if (i > 0 && i - 1 < static_cast<int>(X2s.size()) && left <= X2s[k - 1] &&
      (left <= 0.6667f * X2s[k - 1] + 0.3333f * X1s[k - 1] || (k < X2s.size() && right <= X2s[k] - 1)))
    return false;
  // The mirror case on the right: with a next column from 200 to 260 the limit is about 220. A
  // token ending at 225 is refused; one ending at 210 fits only if it starts no later than just
  // past this column's left edge.
  if (i + 1 < count && k + 1 < X1s.size() && X1s[k + 1] <= right) {
    if (0.6667f * X1s[k + 1] + 0.3333f * X2s[k + 1] <= right)
      return false;
    return left < X1s[k] + 1;
  }
  return true;
}

// Joins column i with its right neighbour, so the last column is left alone. Columns 10-50, 60-90
// and 100-140 with i = 0 become 10-90 and 100-140, and count drops to 2.
void CustEForecast::RemoveColumnEdge(int i, Edges& X1s, Edges& X2s, int& count) const {
  if (i < 0 || i >= count - 1)
    return;
  X2s[static_cast<size_t>(i)] = X2s[static_cast<size_t>(i) + 1];
  for (int k = i + 1; k + 1 < count; ++k) {
    X1s[static_cast<size_t>(k)] = X1s[static_cast<size_t>(k) + 1];
    X2s[static_cast<size_t>(k)] = X2s[static_cast<size_t>(k) + 1];
  }
  --count;
}

void CustEForecast::GetTokenXRange(const Token* token, int& setIndex, float& x1, float& x2) const {
  x1 = token->left;
  x2 = token->right;
  if (!structCalc)
    return;
  // A number inside one of the calculator's number columns stands for the
  // whole column; the range only ever widens.
  structCalc->SnapToColumnSet(setIndex, x1, x2, token->lineY);
  x1 = std::min(x1, token->left);
  x2 = std::max(x2, token->right);
}

int CustEForecast::HitPoint(const Token* token) const {
  const int left = TruncToInt(token->left), right = TruncToInt(token->right);
  return left + tokenizer->GetVLineHitTolerance(static_cast<int>(TextSize(token)), left, right);
}

// Unlike HitPoint this keeps the fraction of the left edge; the tolerance itself is still asked
// for with whole-number edges.
float CustEForecast::HitPointX(const Token* token) const {
  const int left = TruncToInt(token->left), right = TruncToInt(token->right);
  const int tolerance = tokenizer->GetVLineHitTolerance(static_cast<int>(TextSize(token)), left, right);
  return token->left + static_cast<float>(tolerance);
}

bool CustEForecast::IsNumberText(const Token* token) const {
  return token->GetKind() == Token::Text && IsNumber(token->AsText().GetText(), trailMinusesExcel, 0, europNumbers);
}

// --- The first column set ---

void CustEForecast::BuildColumns(float xFrom, float xTo, Edges& X1s, Edges& X2s, int& count, Edges& hX1s, Edges& hX2s,
                                 int hCount, int headerLastRowNo, int headerRowCount, int firstTableRow, int lastRow,
                                 Token* firstToken, bool flag) const {
  count = 0;
  float start = xFrom;
  // Header rows are left out of the token scans because the header columns stand for them. A last
  // row of 7 with a count of 2 excludes rows 6 and 7; a count of 0 excludes nothing.
  const int headerFirst = headerLastRowNo - headerRowCount + 1;
  auto counts = [&](const Token* t) { return IsSelectedText(t) && !t->spanning; };
  // Bounding both counts by the array sizes keeps the indexing below in range whatever the caller
  // passes.
  const int maxColumns = std::min<int>(kMaxColumns, static_cast<int>(std::min(X1s.size(), X2s.size())));
  hCount = std::min<int>(hCount, static_cast<int>(std::min(hX1s.size(), hX2s.size())));
  for (;;) {
    bool found = false;
    float bx1 = 0, bx2 = 0;
    // The seed of the next column is the leftmost range lying wholly between start and xTo. Header
    // columns are tried after the tokens and must be strictly further left, so a token wins a tie.
    for (Token* t = firstToken; t; t = t->next) {
      if (!counts(t) || t->row < firstTableRow || t->row > lastRow)
        continue;
      if (t->row >= headerFirst && t->row <= headerLastRowNo)
        continue;
      int index = 0;
      float x1, x2;
      GetTokenXRange(t, index, x1, x2);
      if (x1 >= start && x2 <= xTo && (!found || x1 < bx1)) {
        found = true;
        bx1 = x1;
        bx2 = x2;
      }
    }
    for (int h = 0; h < hCount; ++h) {
      const float x1 = hX1s[static_cast<size_t>(h)], x2 = hX2s[static_cast<size_t>(h)];
      if (x1 >= start && x2 <= xTo && (!found || x1 < bx1)) {
        found = true;
        bx1 = x1;
        bx2 = x2;
      }
    }
    if (!found || count >= maxColumns)
      return;
    if (bx1 < 0)
      bx1 = 0;
    float R = bx2;
    // Each widening can reach a range that was passed over earlier, so the scans repeat until
    // nothing changes. Ranges 10-40, 35-60 and 55-80 chain into one column from 10 to 80.01; the
    // added 0.01 puts R past the edge just taken, so the same range cannot match again.
    for (bool changed = true; changed;) {
      changed = false;
      bool grewByToken = false;
      for (Token* t = firstToken; t; t = t->next) {
        if (!counts(t) || t->row < firstTableRow || t->row > lastRow)
          continue;
        int index = 0;
        float x1, x2;
        GetTokenXRange(t, index, x1, x2);
        if (x1 >= start && x1 < R && R < x2 && x2 <= xTo) {
          R = x2 + 0.01f;
          changed = grewByToken = true;
        }
      }
      for (int h = 0; h < hCount; ++h) {
        float& left = hX1s[static_cast<size_t>(h)];
        const float right = hX2s[static_cast<size_t>(h)];
        if (!(left >= start && left < R && R < right && right <= xTo))
          continue;
        // With flag set, a header column overlapped by less than a fifth of its width does not
        // widen the column unless a token did so in this pass. For a header at 50-100, R = 55
        // moves its left edge to 56, in the caller's array, while R = 62 takes it in and R becomes
        // 100.01.
        if (!flag || grewByToken || R - left >= 0.2f * (right - left)) {
          R = right + 0.01f;
          changed = true;
        } else {
          // The header column is pushed right of this column.
          left = R + 1;
          changed = true;
        }
      }
    }
    X1s[static_cast<size_t>(count)] = bx1;
    X2s[static_cast<size_t>(count)] = R;
    ++count;
    // Later seeds must start at or beyond R, which keeps the columns in ascending order without
    // overlap.
    start = R;
    if (count > kMaxColumns - 1)
      return;
  }
}

// --- The driver ---

bool CustEForecast::Forecast(Token* firstToken, Edges& colX1s, Edges& colX2s, int& colCount, Edges& headerColX1s,
                             Edges& headerColX2s, int& headerColCount, int& headerLastRowNo, int& headerRowCount,
                             int& maxRowIntervals, int bandTop, int bandBottom, int mode) {
  // The arrays only grow here; entries beyond the matching count carry no meaning.
  for (Edges* e : {&colX1s, &colX2s, &headerColX1s, &headerColX2s})
    if (e->size() < static_cast<size_t>(kMaxColumns))
      e->resize(static_cast<size_t>(kMaxColumns), 0.0f);
  Edges segX1s(static_cast<size_t>(kMaxColumns), 0.0f), segX2s(static_cast<size_t>(kMaxColumns), 0.0f);
  int segCount = 0;
  float ruleY = -1;
  int headerRowIntervalCounts[2] = {0, 0};

  const int lastRowNo = GetLastRowNo(firstToken);
  int rawLast = 0;
  const int lastRow = GetLastRowNoInBand(rawLast, firstToken, bandTop, bandBottom, lastRowNo, mode > 0);
  const bool bitmapOnly = IsBitmapOnlyPage();
  const int firstRow = GetFirstRowNoInBand(firstToken, bandTop, bandBottom);
  int firstTableRow = firstRow;
  int gridOk = 0;

  // A header is looked for only from three rows up: rows 4 to 6 qualify, rows 4 to 5 do not.
  if (lastRow - firstRow < 2) {
    headerColCount = 0;
    headerLastRowNo = 0;
  } else {
    if (!FindHeaderColumns(firstToken, headerColX1s, headerColX2s, headerColCount, headerLastRowNo, headerRowCount,
                           maxRowIntervals, bandTop, bandBottom, headerRowIntervalCounts))
      return false;
    if (headerColCount >= 1) {
      // The header is given up when the band ends this close to it, for example a one-row header
      // in row 8 with lastRow 8.
      if (lastRow == headerLastRowNo + headerRowCount - 1) {
        headerColCount = 0;
        headerLastRowNo = 0;
      } else {
        // Rows above the header then no longer shape the columns: a two-row header ending in row 7
        // makes row 6 the first table row.
        if (mode > 1)
          firstTableRow = headerLastRowNo - headerRowCount + 1;
        if (!bitmapOnly) {
          tokenizer->BuildTableGrid(false, false);
          gridOk = ColumnsFromTableGrid(firstToken, headerColX1s, headerColX2s, headerColCount, headerLastRowNo,
                                        headerRowCount);
        }
      }
    }
  }

  // Both marking passes must run before BuildColumns, which skips spanning tokens; a title across
  // three columns would otherwise merge them into one.
  MarkSpanningTokens(firstToken, headerColX1s, headerColX2s, headerColCount, headerLastRowNo, maxRowIntervals, bandTop,
                     bandBottom, gridOk, 3, false);
  MarkSpanningTokens(firstToken, headerColX1s, headerColX2s, headerColCount, headerLastRowNo, maxRowIntervals, bandTop,
                     bandBottom, 0, 5, true);

  int ruleScore = 0;
  // Without a usable header in the band, the last header row is given as firstRow - 1 with a count
  // of 0, so no row is excluded from the scans.
  if (headerLastRowNo < firstRow || headerColCount < 1) {
    BuildColumns(0, 10000, colX1s, colX2s, colCount, headerColX1s, headerColX2s, headerColCount, firstRow - 1, 0,
                 firstTableRow, lastRow, firstToken, mode > 0);
  } else {
    ruleScore = gridOk == 1 || bitmapOnly
                    ? 0
                    : ColumnsFromHeaderRule(segX1s, segX2s, segCount, ruleY, headerColX1s, headerColX2s, headerColCount,
                                            headerLastRowNo, headerRowCount, firstToken);
    BuildColumns(0, 10000, colX1s, colX2s, colCount, headerColX1s, headerColX2s, headerColCount, headerLastRowNo,
                 headerRowCount, firstTableRow, lastRow, firstToken, mode > 0);
    if (gridOk == 0) {
      // The second check can only add to a score that is already positive, and columns are merged
      // by the rule only above 2.
      if (ruleScore > 0)
        ruleScore += CheckColumnsAgainstRule(segX1s, segX2s, segCount, ruleY, headerColX1s, headerColX2s,
                                             headerColCount, headerLastRowNo, headerRowCount, lastRow, firstToken);
      if (ruleScore > 2)
        MergeColumnsByRule(ruleY, colX1s, colX2s, colCount, segX1s, segX2s, segCount, lastRow, firstToken);
    } else {
      MatchTableGridColumns(colX1s, colX2s, colCount, headerColX1s, headerColX2s, headerColCount, headerLastRowNo,
                            lastRow, firstToken);
    }
  }

  // True only when GetLastRowNoInBand dropped rows at the bottom, which BuildColumns therefore did
  // not see.
  if (lastRow < rawLast)
    SnapColumnsToRows(firstToken, colX1s, colX2s, colCount, rawLast, lastRow);

  // The vertical range runs from the header's last row, or the band's first row if that has no
  // text, down to the last table row, with bandBottom as the fallback.
  int yFrom = GetRowTop(firstToken, headerLastRowNo);
  if (yFrom < 0)
    yFrom = GetRowTop(firstToken, firstRow);
  int yTo = GetRowBottom(firstToken, lastRow);
  if (yTo < 0)
    yTo = bandBottom;
  if (!bitmapOnly)
    SplitColumnsByVertLines(colX1s, colX2s, colCount, headerColX1s, headerColX2s, headerColCount, yFrom, yTo);

  int passLastRow = headerLastRowNo, passRowCount = headerRowCount;
  // A header row above the band is turned into an empty row range just before firstRow. The locals
  // carry this into the refinement, so the caller's headerLastRowNo stays as it was while
  // headerColCount is cleared.
  if (headerLastRowNo < firstRow) {
    headerColCount = 0;
    passLastRow = firstRow - 1;
    passRowCount = 0;
    ruleScore = 0;
  }
  return RefineColumns(false, colX1s, colX2s, colCount, headerColX1s, headerColX2s, headerColCount, passLastRow,
                       passRowCount, firstTableRow, lastRow, firstToken, bandTop, bandBottom, headerRowIntervalCounts,
                       ruleScore, mode > 0);
}

} // namespace WRT
} // namespace Brevanteclor
