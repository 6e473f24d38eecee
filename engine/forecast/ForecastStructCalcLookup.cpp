// Token column lookups: in which segment and column a token stands, number
// columns that enclose a span, boundaries that text runs across.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace {
// Places tokens in the segments and column sets of the forecast, and adjusts spans or boundaries
// to the numbers found there. Most lookups split a line position into page and page-local height,
// walk forward to a segment, confirm that it holds the line, and then compare grid positions with
// the column edges. Cursors passed between calls save repeated walking, but since the walk never
// goes back, they suit tokens asked in reading order. The last method works on tokens alone and
// changes them, joining house numbers to the street text that follows.
bool IsSelectedText(const Token* t) { return t && t->selected && t->GetKind() == Token::Text; }
double FontSizeOf(const Token* t) { return t->GetKind() == Token::Text ? t->AsText().fontSize : 0.0; }
} // namespace

// Returns where the walk stopped, which need not be a segment that holds the line, so callers test
// page, top and bottom themselves. The cursor is written only when the walk steps; passing null
// lets a caller keep its cursor until the segment is confirmed.
size_t ForecastStructCalc::WalkSegments(int page, int y, size_t s, int* cursor) const {
  if (Segments.empty())
    return 0;
  if (s >= Segments.size())
    s = 0;
  // Bounded by the list: the walk only moves forward.
  while (s + 1 < Segments.size() && (page > Segments[s].PageNo || y > Segments[s].Bottom)) {
    ++s;
    if (cursor)
      *cursor = static_cast<int>(s);
  }
  return s;
}

// Returns the column set, or -1, and puts the index in column. A negative filter means that the
// alignment is still open: a match by left or right edge sets it to 1 or 3, and later calls with
// the same variable accept only that alignment. A token that fits both edges of another column
// matches and leaves it open.
int ForecastStructCalc::LocateTokenColumn(const Token* token, int& column, int& filter, int* cursor) const {
  column = -1;
  const int H = PageHeight();
  if (!token || Segments.empty() || ColSets.empty() || H < 1)
    return -1;
  const int Y = token->lineY;
  const int page = PageNumber() + Y / H;
  const int y = Y % H;
  const size_t start = cursor && *cursor >= 0 ? static_cast<size_t>(*cursor) : 0;
  const size_t s = WalkSegments(page, y, start, nullptr);
  const TableSegment& seg = Segments[s];
  if (!(seg.Top < y && y <= seg.Bottom && seg.PageNo == page))
    return -1;
  if (cursor)
    *cursor = static_cast<int>(s);
  if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= ColSets.size())
    return -1;
  const ColumnData& S = ColSets[static_cast<size_t>(seg.ColSet)];
  if (S.Count() == 0 || !S.IsConsistent())
    return -1;
  // Half the font size in grid units. With 20 units to the point and a 10 point font this is 100:
  // the left edge may sit up to 200 inside the column, while the right edge may miss by 100 either
  // way. Tokens other than text get no tolerance.
  const int64_t tol = static_cast<int64_t>((GridUnitsPerPoint / 2) * FontSizeOf(token));
  const int64_t X0 = GridX(token->left), X1 = GridX(token->right);
  for (size_t i = 0; i < S.Count(); ++i) {
    const bool inLeft = InRange(X0, S.Lefts[i], static_cast<int64_t>(S.Lefts[i]) + 2 * tol);
    const bool inRight = InRange(X1, static_cast<int64_t>(S.Rights[i]) - tol, static_cast<int64_t>(S.Rights[i]) + tol);
    if (filter < 0) {
      if (inLeft && S.Flags[i] == 0 && S.Aligns[i] == 1) {
        filter = 1;
      } else if (inRight && S.Aligns[i] == 3) {
        filter = 3;
      } else if (!(inLeft && inRight)) {
        continue;
      }
    } else {
      // Comparing the last digit lets alignment 13 pass for a filter of 3.
      if (S.Aligns[i] % 10 != filter % 10)
        continue;
      if (filter == 1 && S.Flags[i] == 0) {
        if (!inLeft)
          continue;
      } else if (filter % 10 == 3) {
        if (!inRight)
          continue;
      } else {
        continue;
      }
    }
    column = static_cast<int>(i);
    return seg.ColSet;
  }
  return -1;
}

// Each token is located without a cursor and with a fresh filter, so the scan can run backwards
// and no token's alignment binds the next one.
bool ForecastStructCalc::FindTokenInColumn(const Token* start, int top, int bottom, int set, int column, int window,
                                           bool forward) const {
  const Token* t = start ? start : FirstToken();
  const int H = PageHeight();
  for (; t; t = forward ? t->next : t->prev) {
    if (!IsSelectedText(t) || !(top < t->lineY && t->lineY <= bottom))
      continue;
    int c = -1, f = -1;
    if (LocateTokenColumn(t, c, f, nullptr) == set && c == column)
      return true;
    // Only a backward scan with a positive window stops early. With bottom 5000, page height 1000
    // and window 2 it ends at the first token above 3000, after that token has had its own chance
    // to match.
    if (!forward && window > 0 &&
        t->lineY < std::max<int64_t>(static_cast<int64_t>(bottom) - static_cast<int64_t>(window) * H, top))
      return false;
  }
  return false;
}

// Here y is already local to the current page. A miss sets the cursor to -1, which makes the next
// call start again from the first segment.
bool ForecastStructCalc::FindSegmentAtLine(int& cursor, int y) const {
  if (Segments.empty() || ColSets.empty()) {
    cursor = -1;
    return false;
  }
  if (cursor < 0)
    cursor = 0;
  const int page = PageNumber();
  const size_t s = WalkSegments(page, y, static_cast<size_t>(cursor), &cursor);
  const TableSegment& seg = Segments[s];
  if (!(seg.Top < y && y <= seg.Bottom && seg.PageNo == page)) {
    cursor = -1;
    return false;
  }
  cursor = static_cast<int>(s);
  return true;
}

// Widens a span that lies wholly inside a number column to the column's edges. On every other path
// the span, low, set and column keep the caller's values, though the cursor may have moved.
void ForecastStructCalc::SnapToNumberColumn(int& cursor, int& x0, int& x1, int& low, int lineY, int& set,
                                            int& column) const {
  const int H = PageHeight();
  if (Segments.empty() || ColSets.empty() || H < 1)
    return;
  if (cursor < 0 || static_cast<size_t>(cursor) >= Segments.size())
    cursor = 0;
  const int page = PageNumber() + lineY / H;
  const int y = lineY % H;
  const size_t s = WalkSegments(page, y, static_cast<size_t>(cursor), &cursor);
  const TableSegment& seg = Segments[s];
  if (!(seg.Top < y && y <= seg.Bottom && seg.PageNo == page))
    return;
  if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= ColSets.size())
    return;
  const ColumnData& S = ColSets[static_cast<size_t>(seg.ColSet)];
  if (S.Count() < 2 || !S.IsConsistent())
    return;
  // A single line is weak evidence, so the set needs more than two lines over all its segments:
  // three one-line segments pass, two do not.
  if (seg.LineCount == 1) {
    int64_t sum = 0;
    for (const TableSegment& g : Segments)
      if (g.ColSet == seg.ColSet && (sum += g.LineCount) > 2)
        break;
    if (sum <= 2)
      return;
  }
  if (x1 <= S.Lefts[0])
    return;
  for (size_t i = 0; i < S.Count(); ++i) {
    const bool inside = S.Lefts[i] <= x0 && x1 <= S.Rights[i];
    if (inside && (S.Flags[i] != 0 || (seg.LineCount >= 2 && S.Aligns[i] == 3))) {
      x0 = S.Lefts[i];
      x1 = S.Rights[i];
      low = S.Lows[i];
      set = seg.ColSet;
      column = static_cast<int>(i);
      return;
    }
    // With the columns in ascending order, no later one can hold the span once the next starts at
    // or beyond its right end.
    if (i + 1 >= S.Count() || S.Lefts[i + 1] >= x1)
      return;
  }
}

void ForecastStructCalc::SnapToNumberColumn(int& cursor, int& x0, int& x1, int& low, int lineY) const {
  int set = -1, column = -1;
  SnapToNumberColumn(cursor, x0, x1, low, lineY, set, column);
}

void ForecastStructCalc::SnapToNumberColumn(int& cursor, float& left, float& right, int lineY) const {
  const int g0 = GridX(left), g1 = GridX(right);
  int x0 = g0, x1 = g1, low = -1;
  SnapToNumberColumn(cursor, x0, x1, low, lineY);
  // Written back only after a real change, so a span that found no column keeps its exact values
  // instead of grid-rounded ones.
  if (x0 != g0 || x1 != g1) {
    left = static_cast<float>(x0) / static_cast<float>(GridUnitsPerPoint);
    right = static_cast<float>(x1) / static_cast<float>(GridUnitsPerPoint);
  }
}

// Starting before the right edge of one column and ending past the left edge of the second one
// after it means touching three. With columns 0 to 80, 100 to 180 and 200 to 280, a token from 70
// to 210 does so.
bool ForecastStructCalc::SpansThreeColumns(const Token* token, const std::vector<int32_t>& lefts,
                                           const std::vector<int32_t>& rights) {
  const size_t n = std::min(lefts.size(), rights.size());
  if (!token || n < 3)
    return false;
  const int32_t X0 = GridX(token->left), X1 = GridX(token->right);
  for (size_t k = 2; k + 1 <= n; ++k)
    if (X0 < rights[k - 2] && X1 > lefts[k])
      return true;
  return false;
}

// Moves b left to the start of the numbers that straddle it, provided their span reaches further
// right of the gap's middle than left. With the middle at 150, a 160, e 190 and b 165, a number
// from 140 to 195 gives 10 against 45, and b becomes 140.
bool ForecastStructCalc::PullBoundaryToNumbers(const std::vector<int32_t>& L, const std::vector<int32_t>& R, int& b,
                                               size_t k, int a, int e, int top, int bottom) const {
  // The neighbour read stays inside the lists.
  if (k + 1 >= L.size() || k >= R.size())
    return false;
  const int64_t m = Mid(R[k], L[k + 1]);
  int64_t A = a, E = e;
  if (m - A >= E - m)
    return false;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsSelectedText(t) || !(top < t->lineY && t->lineY <= bottom))
      continue;
    if (!IsNumber(t->AsText().GetText(), true, 0, EuropNumbers))
      continue;
    const int64_t X0 = GridX(t->left), X1 = GridX(t->right);
    if (!(X0 > static_cast<int64_t>(R[k]) + 1 && InRange(static_cast<int64_t>(b) - 2, X0, X1)))
      continue;
    A = std::min(A, X0);
    E = std::max(E, X1);
  }
  if (m - A >= E - m || A >= b)
    return false;
  b = static_cast<int>(A);
  return true;
}

// Finds the first start to the right of the token; the tokenizer's spacing test then decides
// between that column and the one before. For starts 0, 100, 200 and a token at 120, the answer is
// 2 or 1. Zero also stands for an empty list.
int ForecastStructCalc::ColumnIndexOfToken(const std::vector<int32_t>& starts, const Token* token) const {
  if (starts.empty() || !token)
    return 0;
  const int32_t X0 = GridX(token->left), X1 = GridX(token->right);
  for (size_t i = 0; i < starts.size(); ++i) {
    if (X0 < starts[i]) {
      if (SourceTokenizer->ExceedsCharSpacing(token, X0, X1, starts[i], false))
        return static_cast<int>(i);
      return i == 0 ? 0 : static_cast<int>(i) - 1;
    }
  }
  return static_cast<int>(starts.size()) - 1;
}

// Returns 2 when there are fewer lines than minimum, 1 when crossings exceed 90 percent of the
// lines, and 0 otherwise: 20 lines need 19 crossings. Stopping at the first token below bottom
// relies on the list running down the page.
int ForecastStructCalc::CheckTextAcrossBoundary(int minimum, int top, int bottom, int low, int boundary,
                                                int high) const {
  int lines = 0, crossings = 0, maxLine = -1;
  const Token* q = nullptr;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (t->lineY > bottom)
      break;
    if (t->GetKind() != Token::Text || t->lineY <= top)
      continue;
    if (t->row > maxLine) {
      maxLine = t->row;
      ++lines;
    }
    if (q && InRange(GridX(q->right), low, boundary) && InRange(GridX(t->left), boundary, high))
      ++crossings;
    q = t;
  }
  if (lines < minimum)
    return 2;
  return static_cast<double>(crossings) > 0.9 * lines ? 1 : 0;
}

int ForecastStructCalc::FindPositionNearToken(const Token* token, const std::vector<float>& xs) {
  const double size = token->AsText().fontSize;
  for (size_t i = 0; i < xs.size(); ++i)
    if (std::fabs(xs[i] - token->left) < size)
      return static_cast<int>(i);
  return -1;
}

// On entry positions holds the address columns of the previous page; it is rewritten for this one
// even when the result is 0. The result is the number of merges made.
int ForecastStructCalc::JoinAddressNumbers(int top, int bottom, std::vector<float>& positions) {
  const std::vector<float> given = positions;
  positions.clear();
  // Runs parallel to positions, index by index, so both must grow, shrink and clear together.
  std::vector<int> counts;
  auto words = [](const Token* t) {
    return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
  };
  auto inRows = [&](const Token* t) { return words(t) && top < t->lineY && t->lineY < bottom; };
  auto houseNumber = [](const Token* t) { return t->AsText().isNumber && Tokenizer::IsAllDigits(t); };
  auto size = [](const Token* t) { return static_cast<double>(t->AsText().fontSize); };
  // The street token that follows a house number on its line, or none.
  auto pairAfter = [&](const Token* t) -> const Token* {
    const Token* u = t->next;
    if (words(u) && !u->AsText().isNumber && u->row == t->row &&
        static_cast<double>(u->left) - t->right < 2 * size(t))
      return u;
    return nullptr;
  };
  auto add = [&](const Token* t) {
    const int i = FindPositionNearToken(t, positions);
    if (i >= 0) {
      ++counts[static_cast<size_t>(i)];
    } else {
      positions.push_back(t->left);
      counts.push_back(1);
    }
  };
  auto near = [&](const Token* t, double x, double tolerance) { return std::fabs(t->left - x) < tolerance; };

  // 1. The first house number of the column: paired with street text, or
  // under a street text line that starts where it does.
  const Token* H = nullptr;
  const Token* F = nullptr;
  const Token* L = nullptr;
  for (const Token* t = FirstToken(); t && !H; t = t->next) {
    if (!inRows(t))
      continue;
    if (!houseNumber(t)) {
      if (Tokenizer::IsAddressText(t)) {
        if (!F)
          F = t;
        L = t;
        add(t);
      }
      continue;
    }
    const Token* u = pairAfter(t);
    // Without address text behind it, a number still qualifies if the last address line is on the
    // row directly above and starts within one font size of it.
    if (u && (Tokenizer::IsAddressText(u) || (L && L->row == t->row - 1 && near(t, L->left, size(L)))))
      H = t;
  }
  if (!H) {
    if (!F)
      return 0;
    for (const Token* t = FirstToken(); t && !H; t = t->next)
      if (inRows(t) && t->row == F->row - 1 && houseNumber(t) && pairAfter(t) && near(t, F->left, size(F)))
        H = t;
    if (!H)
      return 0;
  }
  // H may be merged below: keep what the later steps read of it.
  const double hLeft = H->left, hSize = size(H);
  const int hRow = H->row;

  // 2. Count the address lines of H's column on the whole page.
  positions.clear();
  counts.clear();
  int pairs = 0, texts = 0, firstLine = 0, lastLine = 0, pairAbove = 0;
  bool counted = false, haveAbove = false;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!words(t) || !near(t, hLeft, hSize))
      continue;
    const bool number = houseNumber(t) && !t->cutAtVLine;
    // The first pair above H is remembered, because the merge range may have to begin there
    // instead of at the first counted line.
    if (number && t->row < hRow && !haveAbove && pairAfter(t)) {
      haveAbove = true;
      pairAbove = t->row;
    }
    bool counts1 = false;
    if (number && t->row >= hRow) {
      const Token* u = pairAfter(t);
      if (u && Tokenizer::IsAddressText(u)) {
        ++pairs;
        counts1 = true;
      }
    }
    if (!counts1 && t->AsText().GetText().size() > 6 && Tokenizer::IsAddressText(t)) {
      ++texts;
      counts1 = true;
    }
    if (!counts1)
      continue;
    add(t);
    if (!counted)
      firstLine = t->row;
    counted = true;
    lastLine = t->row;
  }
  if (haveAbove && (!counted || pairAbove < firstLine))
    firstLine = pairAbove;
  // 3. One position stays: the one with more lines of each pair.
  while (positions.size() >= 2) {
    // On a tie the later position goes. Counts of 2, 5 and 5 lose the first, then the last, and
    // the middle one stays.
    const size_t drop = counts[0] < counts[1] ? 0 : 1;
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(drop));
    counts.erase(counts.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  if (pairs + texts <= 2)
    return 0;
  if (texts == 0) {
    // Bare numbered lines are addresses only where the previous page had
    // its address column.
    bool kept = false;
    for (float x : given)
      if (!positions.empty() && std::fabs(static_cast<double>(x) - positions[0]) < hSize)
        kept = true;
    if (!kept)
      return 0;
  }
  // 4. Merge every house number of the column with its street text.
  int merges = 0;
  for (Token* t = FirstToken(); t; t = t->next) {
    // Numbers up to one row below lastLine are taken, and each one moves lastLine on. With
    // lastLine 20, row 21 is merged and lets row 22 in, while a gap of one row ends the chain.
    if (!inRows(t) || !near(t, hLeft, hSize) || !houseNumber(t) || t->row < firstLine || t->row > lastLine + 1 ||
        !pairAfter(t))
      continue;
    const int row = t->row;
    if (SourceTokenizer->MergeWithNext(t))
      ++merges;
    // The address lines that follow directly are the column's as well.
    lastLine = std::max(lastLine, row);
  }
  return merges;
}

} // namespace WRT
} // namespace Brevanteclor
