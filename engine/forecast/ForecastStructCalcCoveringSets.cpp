// Bringing the column sets of a page's segments into line with the long
// segments of a covering list (the tables the forecast found over several
// pages): a narrow column there is one column here too; and rejoining a
// paragraph line that the row build cut into columns.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace CoveringSetsDetail {

bool Holds(const TableSegment& r, const TableSegment& a) {
  return ForecastStructCalc::InRange(a.FirstLineY, r.Top, r.Bottom) && ForecastStructCalc::InRange(a.Bottom, r.Top, r.Bottom);
}

bool Narrow(const ColumnData& s, size_t j) {
  // At a line height of 100 a column up to 1500 units wide is narrow. The widening to 64 bits
  // comes before the arithmetic, so neither side can overflow.
  return static_cast<int64_t>(s.Rights[j]) - s.Lefts[j] <= 15 * static_cast<int64_t>(s.LineHeight);
}

bool ValidSet(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

} // namespace CoveringSetsDetail

// Only T is changed; S and B are read as the model. Pairs of columns are joined first, so the
// widening that follows measures the joined columns. Segments that share a column set share its
// changes too.
void ForecastStructCalc::AlignSetsToCoveringSegments(const std::vector<ColumnData>& S,
                                                     const std::vector<TableSegment>& B, std::vector<ColumnData>& T,
                                                     const std::vector<TableSegment>& A) const {
  using namespace CoveringSetsDetail;
  if (A.empty())
    return;
  const int P = PageNumber();
  // The first segment is never visited; the walk back ends at an earlier
  // page.
  std::vector<size_t> visited;
  // Stopping at 1 also keeps the unsigned index from wrapping below zero.
  for (size_t k = A.size() - 1; k >= 1; --k) {
    if (A[k].PageNo < P)
      break;
    // The index and consistency tests are made here once; the passes below index T through the
    // visited segments without repeating them.
    if (A[k].PageNo == P && ValidSet(A[k].ColSet, T.size()) && T[static_cast<size_t>(A[k].ColSet)].IsConsistent())
      visited.push_back(k);
  }
  if (visited.empty())
    return;

  // 1. Two text columns under one narrow column of a covering set join.
  for (size_t v : visited) {
    const TableSegment& a = A[v];
    for (const TableSegment& r : B) {
      if (r.PageNo < P || !Holds(r, a) || !ValidSet(r.ColSet, S.size()))
        continue;
      const ColumnData& R = S[static_cast<size_t>(r.ColSet)];
      ColumnData& X = T[static_cast<size_t>(a.ColSet)];
      if (!R.IsConsistent())
        continue;
      for (size_t j = 0; j < R.Count(); ++j) {
        if (!Narrow(R, j))
          continue;
        for (size_t k = 1; k < X.Count(); ++k) {
          // The pair must touch the narrow column: its left member starts before the column's
          // right edge and its right member ends after the column's left edge.
          if (!(X.Lefts[k - 1] < R.Rights[j] && R.Lefts[j] < X.Rights[k]))
            continue;
          // The neighbours of the narrow column must stay clear of the pair by more than 2 units
          // on either side. Otherwise the pair also lies under a second column of the covering
          // set, and joining it would blur a real boundary.
          if (j > 0 && !(static_cast<int64_t>(R.Rights[j - 1]) + 2 < X.Lefts[k - 1]))
            continue;
          if (j + 1 < R.Count() && !(static_cast<int64_t>(X.Rights[k]) + 2 < R.Lefts[j + 1]))
            continue;
          // Number columns are left apart; only two columns with flag 0 join.
          if (X.Flags[k - 1] == 0 && X.Flags[k] == 0)
            X.MergeWithNextColumn(static_cast<int>(k) - 1);
        }
      }
    }
  }

  // 2. Widening towards the long segments: the run of records of the set
  // of the first covering record of ten lines or more.
  size_t first = B.size();
  // B.size() stands for "none found", which also ends the loop at the first hit.
  for (size_t i = 0; i < B.size() && first == B.size(); ++i)
    if (B[i].PageNo >= P && B[i].LineCount >= 10)
      first = i;
  if (first == B.size() || !ValidSet(B[first].ColSet, S.size()))
    return;
  const int g = B[first].ColSet;
  const ColumnData& G = S[static_cast<size_t>(g)];
  if (!G.IsConsistent())
    return;
  const size_t n = G.Count();
  // A value of -1 means nothing gathered yet; low and high replace any negative value instead of
  // comparing with it.
  std::vector<int64_t> minLeft(n, -1), maxLeft(n, -1), minRight(n, -1), maxRight(n, -1);
  auto overlaps = [&](const ColumnData& X, size_t l, size_t j) {
    return X.Lefts[l] < G.Rights[j] && G.Lefts[j] < X.Rights[l];
  };
  // The extremes gather over every record of ten lines or more; each such
  // record that ends a run of one set widens the first run's segments with
  // what has gathered so far.
  size_t end = first;
  // The run takes in records shorter than ten lines as well. They do not add to the extremes, but
  // the page segments inside them are widened.
  while (end < B.size() && B[end].ColSet == g)
    ++end;
  // Measures against G's columns whichever set r itself carries, so records of other sets add to
  // the same extremes.
  auto collect = [&](const TableSegment& r) {
    for (size_t j = 0; j < n; ++j) {
      if (!Narrow(G, j))
        continue;
      for (size_t v : visited) {
        if (!Holds(r, A[v]))
          continue;
        const ColumnData& X = T[static_cast<size_t>(A[v].ColSet)];
        for (size_t l = 0; l < X.Count(); ++l) {
          if (!overlaps(X, l, j))
            continue;
          auto low = [](int64_t& m, int64_t x) { m = m < 0 ? x : std::min(m, x); };
          auto high = [](int64_t& m, int64_t x) { m = m < 0 ? x : std::max(m, x); };
          low(minLeft[j], X.Lefts[l]);
          high(maxLeft[j], X.Lefts[l]);
          low(minRight[j], X.Rights[l]);
          high(maxRight[j], X.Rights[l]);
        }
      }
    }
  };
  const double margin = 1.2 * G.LineHeight;
  auto widen = [&]() {
    for (size_t i = first; i < end; ++i) {
      const TableSegment& r = B[i];
      for (size_t k = 0; k < n; ++k) {
        const int64_t w = static_cast<int64_t>(G.Rights[k]) - G.Lefts[k];
        if (!Narrow(G, k) || minLeft[k] < 0 || maxRight[k] < 0)
          continue;
        // A narrow core (its text starts and its amounts end close together)
        // well inside what the page's columns under it cover.
        const int64_t lo = G.Lows[k], hi = G.Highs[k];
        // With a width of 900, a line height of 100 and hi at 1000, lo must lie from 700 to 1199.
        // A negative hi rules the column out.
        if (!(lo >= hi - w / 3 && hi >= 0 && lo - hi < 2 * static_cast<int64_t>(G.LineHeight)))
          continue;
        // At a line height of 100 the page's columns must reach more than 120 units beyond the
        // core on both sides; a column that sticks out on one side only is left as it is.
        if (!(static_cast<double>(lo - minLeft[k]) > margin && static_cast<double>(maxRight[k] - hi) > margin))
          continue;
        for (size_t v : visited) {
          if (!Holds(r, A[v]))
            continue;
          ColumnData& X = T[static_cast<size_t>(A[v].ColSet)];
          for (size_t l = 0; l < X.Count(); ++l) {
            if (!overlaps(X, l, k))
              continue;
            // The right edge moves only for a column that ends less than a third of the width past
            // the furthest left edge seen. With w at 900 and maxLeft at 500, a column ending at
            // 790 is widened and one ending at 800 is not.
            if (X.Rights[l] < maxLeft[k] + w / 3)
              X.Rights[l] = std::max(X.Rights[l], G.Rights[k]);
            X.Lefts[l] = std::min(G.Lefts[k], X.Lefts[l]);
            // Both edges are clamped after the widening, so that the column does not run into its
            // neighbours. If the column before ends at 1000, this one starts at 1002 or later.
            if (l > 0)
              X.Lefts[l] =
                  static_cast<int32_t>(std::max<int64_t>(X.Lefts[l], static_cast<int64_t>(X.Rights[l - 1]) + 2));
            if (l + 1 < X.Count())
              X.Rights[l] =
                  static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(X.Lefts[l + 1]) - 2, X.Rights[l]));
          }
        }
      }
    }
  };
  for (size_t ri = first; ri < B.size(); ++ri) {
    const TableSegment& r = B[ri];
    if (r.PageNo < P || r.LineCount < 10)
      continue;
    // Gathering comes before widening, so the record that closes a run counts in its own widening.
    // The extremes are not reset, and a later run can widen the same segments further.
    collect(r);
    if (ri + 1 == B.size() || B[ri + 1].ColSet != r.ColSet)
      widen();
  }
}

// Looks for a one-line segment of several columns between two segments whose wide columns show it
// to be a line of running text, and joins its tokens again. The segments and sets are left as they
// are; the result is the number of token joins made, 0 when nothing changed.
int ForecastStructCalc::RejoinSplitParagraphLine(const std::vector<TableSegment>& A,
                                                  const std::vector<ColumnData>& T) {
  using CoveringSetsDetail::ValidSet;
  const int P = PageNumber();
  const std::shared_ptr<Page>& page = SourceTokenizer->GetPage();
  const double W = page ? page->GetWidth() : 0.0;
  // The limit is in grid units, like the column edges: a page 600 points wide asks for more than
  // 360 points times GridUnitsPerPoint.
  const double wide = 0.6 * W * GridUnitsPerPoint;
  int joins = 0;
  // Null answers false, so the token loops can pass a next pointer without testing it first.
  auto isText = [](const Token* t) {
    return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
  };
  // A column of set Y that starts within h of x, reaches past beyond and is
  // wider than 0.6 of the page; -1 when none.
  auto spanning = [&](const ColumnData& Y, int64_t x, int64_t beyond, int64_t h) {
    for (size_t c = 0; c < Y.Count(); ++c)
      if (std::llabs(static_cast<long long>(Y.Lefts[c] - x)) < h && Y.Rights[c] > beyond &&
          static_cast<double>(static_cast<int64_t>(Y.Rights[c]) - Y.Lefts[c]) > wide)
        return static_cast<int>(c);
    return -1;
  };
  // The bounds leave out the first and last segment, so A[i - 1] and A[i + 1] exist.
  for (size_t i = 1; i + 1 < A.size(); ++i) {
    const TableSegment& M = A[i];
    if (M.PageNo < P)
      continue;
    if (M.PageNo > P)
      break;
    if (M.LineCount != 1 || !ValidSet(M.ColSet, T.size()))
      continue;
    const ColumnData& X = T[static_cast<size_t>(M.ColSet)];
    const TableSegment &U = A[i - 1], &V = A[i + 1];
    if (X.Count() < 2 || !X.IsConsistent() || U.PageNo != P || V.PageNo != P || !ValidSet(U.ColSet, T.size()) ||
        !ValidSet(V.ColSet, T.size()))
      continue;
    const ColumnData &US = T[static_cast<size_t>(U.ColSet)], &VS = T[static_cast<size_t>(V.ColSet)];
    const int64_t h = X.LineHeight;
    // Line distances in points against the set's line height in grid units,
    // as the row build compares them.
    if (!(static_cast<double>(M.FirstLineY) - U.Bottom < 1.5 * h && static_cast<double>(V.FirstLineY) - M.Bottom < 1.5 * h))
      continue;
    bool joined = false;
    for (size_t k = 0; k + 1 < X.Count() && !joined; ++k) {
      // Only a gap narrower than a line height can be a cut inside a sentence; wider gaps are
      // taken as real column gaps.
      if (!(static_cast<int64_t>(X.Lefts[k + 1]) - X.Rights[k] < h))
        continue;
      const int u = spanning(US, X.Lefts[k], X.Lefts[k + 1], h);
      if (u < 0)
        continue;
      const int64_t uRight = US.Rights[static_cast<size_t>(u)];
      int e = 1;
      int64_t d = std::llabs(static_cast<long long>(uRight - X.Rights[k + 1]));
      // Decides whether two pieces or three make up the line. With h at 100, pieces at 0-300,
      // 350-600 and 650-900 and an upper column ending at 880, the column runs well past 350 and
      // the third piece is close. So two joins are planned, and the end is compared with 900 (20
      // away) instead of 600 (280 away).
      if (uRight > static_cast<int64_t>(X.Lefts[k + 1]) + h && k + 2 < X.Count() &&
          static_cast<int64_t>(X.Lefts[k + 2]) - X.Rights[k + 1] < h) {
        e = 2;
        d = std::llabs(static_cast<long long>(uRight - X.Rights[k + 2]));
      }
      // The joined line must end within a line height of the column above, and no band may be
      // found at this line.
      if (!(d < h) || FindBandAtLine(P, M.FirstLineY) >= 0)
        continue;
      // Below, the column need only start at the same place and reach past the cut. Its right end
      // is not compared, so a shorter last line can pass.
      const int v = spanning(VS, X.Lefts[k], X.Lefts[k + 1], h);
      if (v < 0)
        continue;
      // The paragraph lines above and below are single tokens over those
      // columns.
      auto fits = [](const Token* t, const ColumnData& Y, int c) {
        const int64_t l = GridX(t->left), r = GridX(t->right);
        return std::llabs(static_cast<long long>(l - Y.Lefts[static_cast<size_t>(c)])) <= Y.LineHeight &&
               std::llabs(static_cast<long long>(r - Y.Rights[static_cast<size_t>(c)])) <= Y.LineHeight;
      };
      Token* t = FirstToken();
      for (; t; t = t->next) {
        if (!isText(t))
          continue;
        // The walk relies on tokens coming in line order: one past the line sought means there is
        // no match.
        if (t->lineY > U.Bottom) {
          t = nullptr;
          break;
        }
        if (t->lineY == U.Bottom && fits(t, US, u))
          break;
      }
      // The token lines end the look at M, whatever its other column pairs.
      if (!t)
        break;
      // Continues from the token found above, so the one below is sought only after it.
      for (t = t->next; t; t = t->next) {
        if (!isText(t))
          continue;
        if (t->lineY > V.Bottom) {
          t = nullptr;
          break;
        }
        if (t->lineY == V.FirstLineY && fits(t, VS, v))
          break;
      }
      if (!t)
        break;
      // Back to the cut line: its token that starts at the column.
      Token* start = nullptr;
      bool above = false;
      // Walks back from the token below, so the cut line is met before the line above it. Meeting
      // the line above first means no token starts at the column.
      for (Token* b = t->prev; b; b = b->prev) {
        if (!isText(b))
          continue;
        if (b->lineY < M.Bottom) {
          above = true;
          break;
        }
        // A tenth of the line height is allowed here, far tighter than the edge tests above,
        // because this picks the very token the join starts from.
        if (b->lineY == M.Bottom &&
            std::llabs(static_cast<long long>(GridX(b->left) - X.Lefts[k])) <= 0.1 * static_cast<double>(h)) {
          start = b;
          break;
        }
      }
      if (above)
        break;
      if (!start)
        continue;
      for (int n = 0; n < e; ++n) {
        Token* next = start->next;
        // The next token must be on the same line and start less than one font size after this one
        // ends. The test is repeated for the second join, and a failed first join ends the loop.
        if (!isText(next) || next->lineY != start->lineY ||
            !(next->left < start->right + static_cast<float>(start->AsText().fontSize)))
          break;
        if (!SourceTokenizer->MergeWithNext(start))
          break;
        ++joins;
        joined = true;
      }
    }
  }
  return joins;
}

// A one-line set on the next page that has one column fewer than the table before it may hold a
// token covering two of the table's columns. The first token that fits decides: the result is the
// tokenizer's answer for it, or false when its text has no suitable blanks.
bool ForecastStructCalc::SplitContinuationToken(const std::vector<ColumnData>& S, const std::vector<TableSegment>& B,
                                                const std::vector<ColumnData>& T,
                                                const std::vector<TableSegment>& A) {
  using CoveringSetsDetail::ValidSet;
  if (B.empty() || A.empty() || S.empty())
    return false;
  const int d = A.back().PageNo;
  if (B.front().PageNo != static_cast<int64_t>(d) + 1)
    return false;
  // An alignment of -1 passes both tests, so such a column has both its edges compared.
  auto isRight = [](int a) { return a == 3 || a == 13 || a == -1; };
  auto isLeft = [](int a) { return a == 1 || a == -1; };
  for (size_t i = 0; i < S.size(); ++i) {
    const ColumnData& Y = S[i];
    if (!Y.IsConsistent() || Y.LineCount != 1)
      continue;
    // The index is tested before it is decremented, so the walk starts at the last segment and
    // ends safely at 0 or at an earlier page.
    for (size_t a = A.size(); a-- > 0 && A[a].PageNo == d;) {
      if (!ValidSet(A[a].ColSet, T.size()))
        continue;
      const ColumnData& X = T[static_cast<size_t>(A[a].ColSet)];
      if (!X.IsConsistent() || X.LineCount < 2 || X.Count() < 4 || Y.Count() + 1 != X.Count())
        continue;
      const int64_t h = X.LineHeight;
      int split = -1;
      bool match = true;
      // c walks Y and k walks X. They run level until the covering column is found; from there k
      // is one ahead.
      for (size_t c = 0, k = 0; c < Y.Count() && match; ++c, ++k) {
        if (k >= X.Count()) {
          match = false;
          break;
        }
        if (Y.Aligns[c] != -1 && Y.Aligns[c] != X.Aligns[k])
          match = false;
        else if (isLeft(X.Aligns[k]) && std::llabs(static_cast<long long>(Y.Lefts[c] - X.Lefts[k])) >= h)
          match = false;
        if (!match)
          break;
        // With X at 0-100, 120-200, 220-300 and 320-400, and Y at 0-200, 220-300 and 320-400, Y's
        // first column starts before 120 and its second after 201. So split is 0, and Y's second
        // column is compared with X's third.
        if (split < 0 && c == k && k + 1 < X.Count() && Y.Lefts[c] < X.Lefts[k + 1] &&
            (c + 1 == Y.Count() || static_cast<int64_t>(X.Rights[k + 1]) + 1 < Y.Lefts[c + 1])) {
          // Y's column covers the table's columns k and k + 1.
          split = static_cast<int>(k);
          ++k;
          continue;
        }
        // The covering column does not get here, since its right edge belongs to the table's next
        // column.
        if (isRight(X.Aligns[k]) && std::llabs(static_cast<long long>(Y.Rights[c] - X.Rights[k])) >= h)
          match = false;
        else if (X.Flags[k] > 0 && Y.Flags[c] == 0)
          match = false;
      }
      if (!match || split < 0)
        continue;
      const size_t s = static_cast<size_t>(split);
      int count = 0, L = 0;
      for (const TableSegment& r : B) {
        if (!ValidSet(r.ColSet, S.size()))
          continue;
        // Counts per record, so a set used by several records counts each time. At least ten
        // columns starting at the table's second split column are needed as proof that the next
        // page keeps that column.
        for (int32_t left : S[static_cast<size_t>(r.ColSet)].Lefts)
          if (std::llabs(static_cast<long long>(left - X.Lefts[s + 1])) < h)
            ++count;
        // L stays 0 when no one-line record carries this set, and the candidate is then dropped.
        if (r.ColSet == static_cast<int>(i) && r.LineCount == 1)
          L = r.FirstLineY;
      }
      if (count <= 9 || L <= 0)
        continue;
      for (Token* t = FirstToken(); t && t->lineY <= L; t = t->next) {
        if (!t->selected || t->GetKind() != Token::Text || t->lineY != L || t->AsText().GetText().empty() ||
            std::llabs(static_cast<long long>(GridX(t->left) - Y.Lefts[s])) >= h)
          continue;
        // The split in points, on the gap between the table's columns.
        const int x = ((X.Rights[s] + X.Lefts[s + 1]) / 2) / GridUnitsPerPoint;
        const std::u16string& text = t->AsText().GetText();
        const XPoses& xs = t->AsText().GetXPoses();
        // The shorter of the two lengths bounds the scan, so neither the text nor its positions
        // are read past their end.
        const size_t n = std::min(text.size(), xs.size());
        for (size_t b = 0; b < n; ++b) {
          if (text[b] != u' ')
            continue;
          size_t e = b;
          while (e < n && text[e] == u' ')
            ++e;
          // The split must fall between the start of a run of blanks and the character after it.
          // Blanks at the end of the text have no such character and cannot match.
          if (e < n && xs[b] <= static_cast<float>(x) && static_cast<float>(x) <= xs[e]) {
            // A single blank is an ordinary word space; two or more are needed to take the place
            // as a column gap.
            if (e - b >= 2)
              return SourceTokenizer->IsXInsideToken(t, false, static_cast<float>(x));
            return false;
          }
          // Resuming at e skips no blank, because the character there is the one that ended the
          // run.
          b = e;
        }
        return false;
      }
    }
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
