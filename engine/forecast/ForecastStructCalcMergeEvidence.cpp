// The token evidence the merge of two tables' layouts weighs before it
// gives one layout a column of the other: where a column's text stands,
// the anchors of a band's lines, whether a boundary keeps its lines apart,
// whether a column's lower text splits at a place, the lines just below a
// table, and whether two lower columns only repeat the text above them.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/Geometry.h"
#include "engine/NumberRecognition.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace MergeEvidenceDetail {

bool IsWord(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}

bool InBand(const Token* t, int top, int bottom) { return top < t->lineY && t->lineY <= bottom; }

} // namespace MergeEvidenceDetail
using namespace MergeEvidenceDetail;

void ForecastStructCalc::ColumnTextAnchor(int& centre, int& numberAnchor, const std::vector<int32_t>& L,
                                          const std::vector<int32_t>& R, int k, int top, int bottom) const {
  numberAnchor = -1;
  const size_t n = std::min(L.size(), R.size());
  if (k < 0 || static_cast<size_t>(k) >= n)
    return;
  const int64_t left = L[static_cast<size_t>(k)], right = R[static_cast<size_t>(k)];
  int64_t count = 0, centreSum = 0, numbers = 0, rightSum = 0, minRight = 0, maxRight = 0;
  double fontSum = 0;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || !InBand(t, top, bottom))
      continue;
    // A token lies in the column when its middle does.
    const int64_t x1 = GridX(t->left), x2 = GridX(t->right), middle = Mid(x1, x2);
    if (middle < left || middle > right)
      continue;
    ++count;
    centreSum += middle;
    const TextToken& tt = t->AsText();
    if (IsNumber(tt.GetText(), true, 0, EuropNumbers)) {
      minRight = numbers ? std::min(minRight, x2) : x2;
      maxRight = numbers ? std::max(maxRight, x2) : x2;
      ++numbers;
      rightSum += x2;
      fontSum += tt.fontSize;
    }
  }
  if (count > 0)
    centre = static_cast<int>(centreSum / count);
  if (numbers > 1 &&
      static_cast<double>(maxRight - minRight) < 2.0 * GridUnitsPerPoint * (fontSum / static_cast<double>(numbers)))
    numberAnchor = static_cast<int>(rightSum / numbers);
}

int ForecastStructCalc::CollectAnchors(std::vector<int>& list, int top, int limit) const {
  // The middles of the band's words, sorted; middles within a point of each
  // other stand for one place, and a place that only one line uses is no
  // anchor of the band's lines.
  struct Spot {
    int64_t x;
    int row;
  };
  std::vector<Spot> spots;
  const int64_t bottom = static_cast<int64_t>(top) + limit;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || t->lineY <= top || t->lineY > bottom)
      continue;
    spots.push_back({Mid(GridX(t->left), GridX(t->right)), t->row});
  }
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.x < b.x; });
  list.clear();
  for (size_t a = 0; a < spots.size();) {
    size_t b = a + 1;
    while (b < spots.size() && spots[b].x - spots[b - 1].x <= GridUnitsPerPoint)
      ++b;
    bool twoLines = false;
    int64_t sum = 0;
    for (size_t c = a; c < b; ++c) {
      sum += spots[c].x;
      twoLines = twoLines || spots[c].row != spots[a].row;
    }
    if (twoLines)
      list.push_back(static_cast<int>(sum / static_cast<int64_t>(b - a)));
    a = b;
  }
  return static_cast<int>(list.size());
}

int ForecastStructCalc::ClassifyBoundary(int minLines, int top, int bottom, int x, int left, int right) const {
  int lines = 0, separated = 0, lastRow = 0;
  bool any = false, lineSeparated = false;
  const Token* previous = nullptr;
  auto closeLine = [&]() {
    if (any && lineSeparated)
      ++separated;
  };
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || !InBand(t, top, bottom))
      continue;
    if (!any || t->row != lastRow) {
      closeLine();
      ++lines;
      lastRow = t->row;
      lineSeparated = false;
      previous = nullptr;
      any = true;
    }
    // A word ending between x and left followed on its line by a word that
    // starts inside left..right.
    const int64_t x1 = GridX(t->left);
    if (previous && InRange(GridX(previous->right), x, left) && left - XTolerance <= x1 && x1 <= right)
      lineSeparated = true;
    previous = t;
  }
  closeLine();
  if (lines < minLines)
    return 2;
  return separated > 0.9 * lines ? 1 : 0;
}

bool ForecastStructCalc::ConfirmColumnSplit(int left, int right, int x, int nextLeft, int top, int bottom, int fontSize,
                                            const Token* start) const {
  if (!(left < x && x < right))
    return false;
  // The column's words of the band keep to one side of x each, some on
  // either side, and the two sides stay apart by a quarter of a font size
  // (at least a point).
  const int64_t gap = std::max<int64_t>(GridUnitsPerPoint, static_cast<int64_t>(fontSize) * GridUnitsPerPoint / 4);
  const int64_t reach = nextLeft > x ? std::min(nextLeft, right) : right;
  int64_t leftEnd = -1, rightStart = -1;
  const Token* first = start && start->prev && start->prev->lineY <= top ? start : FirstToken();
  for (const Token* t = first; t; t = t->next) {
    if (t->lineY > bottom)
      break;
    if (!IsWord(t) || !InBand(t, top, bottom))
      continue;
    const int64_t x1 = GridX(t->left), x2 = GridX(t->right);
    if (x2 < left || x1 > reach)
      continue;
    const std::u16string& s = t->AsText().GetText();
    // A number's text is taken to begin where its hit tolerance puts it.
    const int64_t from = IsNumber(s, true, 0, EuropNumbers) ? std::max<int64_t>(x1, TokenStart(t)) : x1;
    if (from < x && x < x2)
      return false;
    if (x2 <= x)
      leftEnd = std::max(leftEnd, x2);
    else
      rightStart = rightStart < 0 ? x1 : std::min(rightStart, x1);
  }
  return leftEnd >= 0 && rightStart >= 0 && rightStart - leftEnd >= gap;
}

void ForecastStructCalc::CountWordsBelowBand(int bottom, int fontSize, int endFrom, int endTo, int startFrom,
                                             int startTo, int& ending, int& starting) const {
  ending = starting = 0;
  const int64_t F = static_cast<int64_t>(fontSize) * GridUnitsPerPoint;
  const int64_t top = bottom + F / 2, last = bottom + 4 * F;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || t->lineY <= top || t->lineY > last)
      continue;
    if (InRange(GridX(t->right), endFrom, endTo))
      ++ending;
    if (InRange(GridX(t->left), startFrom, startTo))
      ++starting;
  }
}

bool ForecastStructCalc::LowerColumnsRepeatUpper(int left, int right, int upperTop, int lowerTop, int lowerBottom,
                                                 int fontSize) const {
  const double F = static_cast<double>(fontSize) * GridUnitsPerPoint;
  const std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  const ColumnRow* layout = rows.empty() ? nullptr : &rows.back();
  // The column of the page's layout that holds x, or -1.
  auto columnOf = [layout](int64_t x) {
    if (layout)
      for (size_t c = 0; c < layout->Columns.size(); ++c)
        if (layout->Columns[c].x <= x && x <= layout->Columns[c].End())
          return static_cast<int>(c);
    return -1;
  };
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (t->lineY > lowerBottom)
      break;
    if (!IsWord(t) || !InBand(t, lowerTop, lowerBottom))
      continue;
    const int64_t x1 = GridX(t->left), x2 = GridX(t->right);
    if (x1 < left || x1 > right)
      continue;
    bool met = false;
    for (const Token* u = t->prev; u && u->lineY > upperTop && !met; u = u->prev) {
      if (!IsWord(u) || u->lineY >= t->lineY)
        continue;
      const int64_t u1 = GridX(u->left), u2 = GridX(u->right);
      if (std::fabs(static_cast<double>(u1 - x1)) > 0.1 * F)
        continue;
      const double ends = std::fabs(static_cast<double>(u2 - x2));
      const double wider = static_cast<double>(std::max(x2 - x1, u2 - u1));
      met = ends <= std::max(0.3 * F, 0.2 * wider) || (columnOf(x1) >= 0 && columnOf(x1) == columnOf(u1));
    }
    if (!met)
      return false;
  }
  return true;
}

bool ForecastStructCalc::LowerColumnVotes(const std::vector<int32_t>& AL, const std::vector<int32_t>& AR,
                                          const std::vector<int32_t>& BL, const std::vector<int32_t>& BR, size_t j,
                                          size_t i, int upperTop, int upperBottom, int lowerTop, int lowerBottom,
                                          int fontSize) const {
  const int64_t F = static_cast<int64_t>(fontSize) * GridUnitsPerPoint;
  const size_t nA = std::min(AL.size(), AR.size()), nB = std::min(BL.size(), BR.size());
  if (j >= nA || i >= nB)
    return false;
  // (a) The upper columns' text stands where the lower band's lines put
  // theirs: the tables share their places, and the lower column is one more.
  if (nA >= 3 && nB >= 3) {
    std::vector<int> upper;
    for (size_t k = 0; k < nA; ++k) {
      int centre = -1, number = -1;
      ColumnTextAnchor(centre, number, AL, AR, static_cast<int>(k), upperTop, upperBottom);
      if (centre >= 0)
        upper.push_back(centre);
    }
    std::vector<int> lower;
    if (upper.size() > 2 && CollectAnchors(lower, lowerTop, 10000) >= 3) {
      int pairs = 0;
      for (int u : upper)
        for (int l : lower)
          if (std::llabs(static_cast<long long>(u) - l) < F) {
            ++pairs;
            break;
          }
      return pairs > 2;
    }
  }
  // (b) The upper column's words start where those of the next lower column
  // do: the lower column before it is one the upper table lacks.
  if (static_cast<int64_t>(AL[j]) - BR[i] < 3 || i + 1 >= nB)
    return false;
  std::vector<int64_t> upperStarts, lowerStarts;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t))
      continue;
    const int64_t x1 = GridX(t->left);
    if (InBand(t, upperTop, upperBottom) && AL[j] - 1 <= x1 && x1 <= AR[j] + 1)
      upperStarts.push_back(x1);
    if (InBand(t, lowerTop, lowerBottom) && BL[i + 1] - 1 <= x1 && x1 <= BR[i + 1] + 1)
      lowerStarts.push_back(x1);
  }
  if (upperStarts.empty() || lowerStarts.empty())
    return false;
  const int64_t s = upperStarts.front();
  const double near = std::min(1.5 * static_cast<double>(F),
                               static_cast<double>(std::min<int64_t>(static_cast<int64_t>(AR[j]) - AL[j],
                                                                     static_cast<int64_t>(BR[i + 1]) - BL[i + 1])) /
                                   10.0);
  auto share = [&](const std::vector<int64_t>& xs) {
    size_t close = 0;
    for (int64_t x : xs)
      close += std::fabs(static_cast<double>(x - s)) < near ? 1 : 0;
    return static_cast<double>(close) > 0.7 * static_cast<double>(xs.size());
  };
  return share(upperStarts) && share(lowerStarts);
}

void ForecastStructCalc::CheckNeighbourColumns(std::vector<int32_t>& AL, std::vector<int32_t>& AR,
                                               std::vector<int32_t>& BL, std::vector<int32_t>& BR, size_t j, size_t i,
                                               int upperTop, int upperBottom, int lowerTop, int lowerBottom,
                                               int fontSize, const Token* lowerFirst, bool& extraLower,
                                               bool& extraUpper) const {
  const int64_t F = static_cast<int64_t>(fontSize) * GridUnitsPerPoint;
  const size_t nA = std::min(AL.size(), AR.size()), nB = std::min(BL.size(), BR.size());
  if (j >= nA || i >= nB)
    return;
  // One column of a list (o) against two neighbours of the other (n, n + 1):
  // is o aligned with n rather than n + 1? Text centres decide, or a common
  // right edge of numbers, or (sameStart) a word of o's band starting where
  // one of n's band does.
  struct Anchor {
    int centre = 0, number = -1;
  };
  auto anchor = [&](const std::vector<int32_t>& L, const std::vector<int32_t>& R, size_t k, int top, int bottom) {
    Anchor a;
    a.centre = Mid(L[k], R[k]);
    ColumnTextAnchor(a.centre, a.number, L, R, static_cast<int>(k), top, bottom);
    return a;
  };
  auto aligned = [&](const Anchor& o, const Anchor& n, const Anchor& next) {
    if (n.number >= 0 && o.centre >= 0 &&
        (fontSize <= 1 || (o.number >= 0 && std::llabs(static_cast<long long>(o.number) - n.number) <= F)))
      return true;
    return std::llabs(static_cast<long long>(o.centre) - n.centre) <=
           std::llabs(static_cast<long long>(o.centre) - next.centre);
  };
  auto nearer = [](int64_t x, const Anchor& n, const Anchor& next) {
    return std::llabs(static_cast<long long>(x - next.centre)) < std::llabs(static_cast<long long>(x - n.centre));
  };
  if (nB > nA && i + 1 < nB) {
    const int64_t w =
        std::min<int64_t>(static_cast<int64_t>(AR[j]) - AL[j], static_cast<int64_t>(BR[i + 1]) - BL[i + 1]);
    if (static_cast<int64_t>(AL[j]) - BR[i] > 2 ||
        (AR[j] + w / 10 >= BR[i + 1] && static_cast<int64_t>(BL[i]) + 100 < AL[j])) {
      const Anchor a = anchor(AL, AR, j, upperTop, upperBottom);
      const Anchor b = anchor(BL, BR, i, lowerTop, lowerBottom), b1 = anchor(BL, BR, i + 1, lowerTop, lowerBottom);
      if (!aligned(a, b, b1)) {
        extraLower = true;
        // B's column reaches into A's: it ends before A's begins when no
        // word of either band lies across the new boundary.
        if (static_cast<int64_t>(AL[j]) - BR[i] <= 2 && nearer(Mid(AL[j], AR[j]), b, b1) && AL[j] - 2 > BL[i] &&
            IsBoundaryFree(BR[i], upperTop, upperBottom, true, BR[i], nullptr) &&
            IsBoundaryFree(AL[j] - 3, lowerTop, lowerBottom, true, AL[j] - 3, lowerFirst))
          BR[i] = AL[j] - 2;
      }
    }
  } else if (nA > nB && j + 1 < nA) {
    const int64_t w =
        std::min<int64_t>(static_cast<int64_t>(BR[i]) - BL[i], static_cast<int64_t>(AR[j + 1]) - AL[j + 1]);
    if (static_cast<int64_t>(BL[i]) - AR[j] > 2 ||
        (BR[i] + w / 10 >= AR[j + 1] && static_cast<int64_t>(AL[j]) + 100 < BL[i])) {
      const Anchor b = anchor(BL, BR, i, lowerTop, lowerBottom);
      const Anchor a = anchor(AL, AR, j, upperTop, upperBottom), a1 = anchor(AL, AR, j + 1, upperTop, upperBottom);
      if (!aligned(b, a, a1) &&
          !StartsShared(BL[i], BR[i], AL[j], AR[j], lowerTop, lowerBottom, upperTop, upperBottom)) {
        extraUpper = true;
        // A's column reaches into B's: unless B's lower text splits where A's
        // column ends (the insertion cuts B's column then), A's column ends
        // before B's begins.
        if (static_cast<int64_t>(BL[i]) - AR[j] <= 2 && nearer(Mid(BL[i], BR[i]), a, a1) && BL[i] - 2 > AL[j] &&
            IsBoundaryFree(AR[j], lowerTop, lowerBottom, true, AR[j], lowerFirst) &&
            IsBoundaryFree(BL[i] - 3, upperTop, upperBottom, true, BL[i] - 3, nullptr) &&
            !ConfirmColumnSplit(BL[i], BR[i], AR[j], i + 1 < nB ? BL[i + 1] : -1, lowerTop, lowerBottom, fontSize,
                                lowerFirst))
          AR[j] = BL[i] - 2;
      }
    }
  }
}

bool ForecastStructCalc::StartsShared(int left, int right, int otherLeft, int otherRight, int top, int bottom,
                                      int otherTop, int otherBottom) const {
  std::vector<int64_t> starts, otherStarts;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t))
      continue;
    const int64_t x1 = GridX(t->left);
    if (InBand(t, top, bottom) && InRange(x1, left, right))
      starts.push_back(x1);
    if (InBand(t, otherTop, otherBottom) && InRange(x1, otherLeft, otherRight))
      otherStarts.push_back(x1);
  }
  for (int64_t a : starts)
    for (int64_t b : otherStarts)
      if (std::llabs(static_cast<long long>(a - b)) <= XTolerance)
        return true;
  return false;
}

bool ForecastStructCalc::FirstStartInColumn(int left, int right, int top, int bottom, bool numberAtOnce,
                                            int32_t& start) const {
  bool found = false;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || !InBand(t, top, bottom) || !InRange(TokenStart(t), left, right))
      continue;
    const int32_t x1 = GridX(t->left);
    if (numberAtOnce && IsNumber(t->AsText().GetText(), true, 0, EuropNumbers)) {
      start = x1;
      return true;
    }
    start = found ? std::min(start, x1) : x1;
    found = true;
  }
  return found;
}

bool ForecastStructCalc::GapColumnBefore(const std::vector<int32_t>& L, const std::vector<int32_t>& R, size_t k,
                                         int top, int bottom, int32_t& left, int32_t& right) const {
  if (k == 0 || k >= std::min(L.size(), R.size()))
    return false;
  const int64_t prevRight = R[k - 1];
  if (L[k] - prevRight > 101) {
    left = static_cast<int32_t>(prevRight + 2);
    right = static_cast<int32_t>(prevRight + 100);
    return true;
  }
  // The gap is narrow on the grid; the band's text may leave more room:
  // from the last number ending at the previous column's right to the
  // first word starting at the column's left.
  int64_t a = std::numeric_limits<int32_t>::min(), b = std::numeric_limits<int64_t>::max();
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || !InBand(t, top, bottom))
      continue;
    const int64_t x1 = GridX(t->left), x2 = GridX(t->right);
    if (x2 <= prevRight && IsNumber(t->AsText().GetText(), true, 0, EuropNumbers))
      a = std::max(a, x2);
    if (x1 >= L[k])
      b = std::min(b, x1);
  }
  if (b == std::numeric_limits<int64_t>::max() || b - a < 102 || b - prevRight < 102)
    return false;
  left = static_cast<int32_t>(b - 100);
  right = static_cast<int32_t>(b - 2);
  return true;
}

int32_t ForecastStructCalc::InsertedLeftEdge(const std::vector<int32_t>& AL, const std::vector<int32_t>& AR,
                                             const std::vector<int32_t>& BL, const std::vector<int32_t>& BR, size_t j,
                                             size_t i, int mode, int upperTop, int upperBottom, int lowerTop,
                                             int lowerBottom, bool& giveUp) const {
  giveUp = false;
  const int32_t nominal = BL[i];
  int64_t edge = nominal;
  struct Word {
    const Token* t;
    int64_t x1, x2;
    bool number, upper;
  };
  std::vector<Word> words;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t))
      continue;
    const bool upper = InBand(t, upperTop, upperBottom);
    if (upper || InBand(t, lowerTop, lowerBottom))
      words.push_back(
          {t, GridX(t->left), GridX(t->right), IsNumber(t->AsText().GetText(), true, 0, EuropNumbers), upper});
  }
  auto crossed = [&](int64_t x, bool upperOnly, bool numbersOnly) {
    for (const Word& w : words)
      if ((!upperOnly || w.upper) && (!numbersOnly || w.number) && w.x1 < x && x < w.x2)
        return true;
    return false;
  };
  if (mode == 1) {
    // The start of an upper word of A's column j left of B's edge (not left
    // of the middle of A's column before): taken when no other word of
    // either band is cut differently there than at B's edge and no number
    // lies across it.
    const int64_t from = j > 0 ? Mid(AL[j - 1], AR[j - 1]) : 0;
    for (const Word& c : words) {
      if (!c.upper || !(from <= c.x1 && c.x1 < nominal) || c.x1 < AL[j] || c.x2 > AR[j] + 1 || c.x1 >= edge)
        continue;
      bool alike = !crossed(c.x1, false, true);
      for (const Word& w : words) {
        if (!alike)
          break;
        if (w.t == c.t)
          continue;
        const int x1 = static_cast<int>(w.x1), x2 = static_cast<int>(w.x2);
        alike = SourceTokenizer->ExceedsCharSpacing(w.t, x1, x2, static_cast<int>(c.x1), false) ==
                SourceTokenizer->ExceedsCharSpacing(w.t, x1, x2, nominal, false);
      }
      if (alike)
        edge = c.x1;
    }
  } else {
    // The leftmost start of an upper word within 50 units left of B's edge
    // that no upper word lies across.
    for (const Word& w : words)
      if (w.upper && nominal - 50 <= w.x1 && w.x1 < edge && !crossed(w.x1, true, false))
        edge = w.x1;
  }
  if ((i > 0 && edge < static_cast<int64_t>(BL[i - 1]) + 100) || (j > 0 && edge < AL[j - 1]))
    edge = nominal;
  if (j > 0 && edge < AR[j - 1] && static_cast<int64_t>(AL[j - 1]) + 49 >= edge)
    giveUp = true;
  if (mode != 1)
    for (const Word& w : words)
      if (w.upper && w.number && InRange(edge, w.x1, TokenStart(w.t)))
        giveUp = true;
  return static_cast<int32_t>(edge);
}

bool ForecastStructCalc::WordStartsIn(int left, int right, int top, int bottom, bool numbersOnly) const {
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || !InBand(t, top, bottom))
      continue;
    if (numbersOnly) {
      if (IsNumber(t->AsText().GetText(), true, 0, EuropNumbers) && InRange(TokenStart(t), left, right))
        return true;
    } else if (InRange(GridX(t->left), left, right)) {
      return true;
    }
  }
  return false;
}

bool ForecastStructCalc::PageTablesHoldColumn(int left, int right, int top, int bottom, int fontSize) const {
  const int page = PageNumber();
  const int64_t halfFont = static_cast<int64_t>(fontSize) * GridUnitsPerPoint / 2;
  bool first = false;
  int64_t firstRight = 0, rows = 0;
  // From the nearest table up: the tables are listed top to bottom.
  for (size_t k = Segments.size(); k-- > 0;) {
    const TableSegment& g = Segments[k];
    if (g.PageNo != page || g.Top >= bottom || g.Bottom <= top || g.ColSet < 0 ||
        static_cast<size_t>(g.ColSet) >= ColSets.size())
      continue;
    const ColumnData& set = ColSets[static_cast<size_t>(g.ColSet)];
    for (size_t c = 0; c < std::min(set.Lefts.size(), set.Rights.size()); ++c) {
      if (!(GetOverlapRatio(left, right, set.Lefts[c], set.Rights[c]) > 0.99))
        continue;
      if (first && std::llabs(static_cast<long long>(set.Rights[c] - firstRight)) > halfFont)
        continue;
      if (!first) {
        first = true;
        firstRight = set.Rights[c];
      }
      rows += g.LineCount;
      break;
    }
  }
  return rows > 4;
}

bool ForecastStructCalc::EdgeBeforeColumn(int left, int right, int top, int bottom, int32_t& edge) const {
  edge = left - 2;
  std::vector<std::pair<int64_t, int64_t>> spans;
  bool across = false;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!IsWord(t) || !InBand(t, top, bottom))
      continue;
    const int64_t x1 = GridX(t->left), x2 = GridX(t->right);
    if (x2 <= edge || x1 >= right)
      continue;
    across = across || (x1 < edge && edge < x2);
    spans.push_back({x1, x2});
  }
  if (!across)
    return true;
  // The lines' words from the edge on, left to right: the first place free
  // on every line, wide enough to be a column gap.
  std::sort(spans.begin(), spans.end());
  int64_t reach = edge;
  for (const auto& s : spans) {
    if (s.first > reach + GridUnitsPerPoint) {
      if (s.first >= static_cast<int64_t>(right) - 5 * GridUnitsPerPoint)
        return false;
      edge = static_cast<int32_t>((reach + s.first) / 2);
      return true;
    }
    reach = std::max(reach, s.second);
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
