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
bool IsSelectedText(const Token* t) { return t && t->selected && t->GetKind() == Token::text; }
double FontSizeOf(const Token* t) { return t->GetKind() == Token::text ? t->AsText().fontSize : 0.0; }
} // namespace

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
    if (!forward && window > 0 &&
        t->lineY < std::max<int64_t>(static_cast<int64_t>(bottom) - static_cast<int64_t>(window) * H, top))
      return false;
  }
  return false;
}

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
  if (x0 != g0 || x1 != g1) {
    left = static_cast<float>(x0) / static_cast<float>(GridUnitsPerPoint);
    right = static_cast<float>(x1) / static_cast<float>(GridUnitsPerPoint);
  }
}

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

int ForecastStructCalc::CheckTextAcrossBoundary(int minimum, int top, int bottom, int low, int boundary,
                                                int high) const {
  int lines = 0, crossings = 0, maxLine = -1;
  const Token* q = nullptr;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (t->lineY > bottom)
      break;
    if (t->GetKind() != Token::text || t->lineY <= top)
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

} // namespace WRT
} // namespace Brevanteclor
