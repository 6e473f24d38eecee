// Lining up two column sets column for column: both are walked left to
// right in parallel; at each step a column only one set has is taken into
// the other, edges are cut or widened until the pair agrees, the pair is
// unified, or the two sets are found irreconcilable. The walk works on
// copies; the caller's sets change only on a match.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace ForecastAlignmentDetail {

// Walks two column sets in step and makes them agree pair by pair. Run takes the pair at j in A
// and i in B through Walk, whose steps hand over to one another until an Outcome comes back, lets
// Unify or Step10 settle what is left open, and moves both indices by the same amount. Status
// starts from the caller's value, drops from full (1) to partial (2) on a compromise and does not
// rise again; 0 ends the walk. Mirrored rules run between two calls of Swap. AlignColSets checks
// the input and writes the copies back.
typedef int64_t I;

// How a rule ends: a step of the walk, or a hand-over that the walk's own
// orientation settles (the mirrored rules run with the two sets exchanged).
enum Outcome { Advance, Advance2, Fail, ToUnify, ToStep10, ToWideRule, NotApplicable };

// Edges are stored in 32 bits but computed in 64, so the sum of two edges cannot overflow; a
// result outside the range sticks at its end.
int32_t Clamp(I v) {
  return static_cast<int32_t>(
      std::max<I>(std::numeric_limits<int32_t>::min(), std::min<I>(std::numeric_limits<int32_t>::max(), v)));
}

bool InRange(I x, I p, I q) { return std::min(p, q) <= x && x <= std::max(p, q); }
bool IsRight(int a) { return a == 3 || a == 13; }

// Share of column x of X that column y of Y covers.
double Covered(const ColumnData& X, size_t x, const ColumnData& Y, size_t y) {
  // The share is of x's own width and changes with the order of arguments: 100 to 200 against 150
  // to 400 gives 50 of 100, 0.5, the other way round 50 of 250, 0.2. A column without width yields
  // 0 before the division.
  const I w = static_cast<I>(X.Rights[x]) - X.Lefts[x];
  if (w <= 0)
    return 0.0;
  const I overlap = std::min<I>(X.Rights[x], Y.Rights[y]) - std::max<I>(X.Lefts[x], Y.Lefts[y]);
  return overlap <= 0 ? 0.0 : static_cast<double>(overlap) / static_cast<double>(w);
}

// The six arrays are parallel and must grow together, since the rules index them alike. A position
// past the end appends.
void InsertRaw(ColumnData& X, size_t p, I l, I r, I lo, I hi, I flag, I align) {
  p = std::min(p, X.Count());
  const auto at = static_cast<std::ptrdiff_t>(p);
  X.Lefts.insert(X.Lefts.begin() + at, Clamp(l));
  X.Rights.insert(X.Rights.begin() + at, Clamp(r));
  X.Lows.insert(X.Lows.begin() + at, Clamp(lo));
  X.Highs.insert(X.Highs.begin() + at, Clamp(hi));
  X.Flags.insert(X.Flags.begin() + at, Clamp(flag));
  X.Aligns.insert(X.Aligns.begin() + at, Clamp(align));
}

// Y's column q into X at p.
void InsertFrom(ColumnData& X, size_t p, const ColumnData& Y, size_t q) {
  InsertRaw(X, p, Y.Lefts[q], Y.Rights[q], Y.Lows[q], Y.Highs[q], Y.Flags[q], Y.Aligns[q]);
}

// A column [l, r] with the marks of Y's column q.
void InsertEdges(ColumnData& X, size_t p, I l, I r, const ColumnData& Y, size_t q) {
  InsertRaw(X, p, l, r, Y.Lows[q], Y.Highs[q], Y.Flags[q], Y.Aligns[q]);
}

// A column that only keeps a gap open: no content, no alignment.
void InsertFiller(ColumnData& X, size_t p, I l, I r) { InsertRaw(X, p, l, r, (l + r) / 2, (l + r) / 2, 0, -1); }

class Aligner {
  const ForecastStructCalc& calc;

public:
  Aligner(const ForecastStructCalc& calc, const ColumnData& first, const ColumnData& second,
          const ColumnData& reference, int status, bool growFirst, bool growSecond, bool updateReference, int pageNo,
          int segBottom, int lineGap, int containMode, int fillMode, int trimMode)
      : calc(calc), A(first), B(second), C(reference), status(status), growFirst(growFirst), growSecond(growSecond),
        updateRef(updateReference), pageNo(pageNo), segBottom(segBottom), lineGap(lineGap), containMode(containMode),
        fillMode(fillMode), trimMode(trimMode) {
    // u and Bu stay with the sets as passed in; Swap does not exchange them. EndsFirst, which
    // needs the line height of the set currently in A, reads A.LineHeight instead.
    u = A.LineHeight;
    Bu = B.LineHeight;
    G = calc.GridUnitsPerPoint;
    // A negative tolerance: adding it to an edge asks for half a line height of clearance. With u
    // 120 and G 10, h is -60, k is 12 and, at the fallback of 3, mw is 30.
    h = -(u / 2);
    k = G != 0 ? u / G : 0;
    mw = (calc.SourceTokenizer ? calc.SourceTokenizer->MinColumnGap : 3) * G;
    // Both sets need a column here, which AlignColSets checks beforehand. The walk may cut the
    // last columns, and Finish widens them again from these two edges.
    firstLastRight = first.Rights.back();
    secondLastRight = second.Rights.back();
    hitRate = calc.SourceOptions ? static_cast<double>(calc.SourceOptions->GetCustVLineHitTokenRate()) : 20.0;
  }

  // The walk; the status it ends with (0 fail, 1 full, 2 partial).
  int Run() {
    // Insertions lengthen the sets while they are walked, so the cap is taken from the counts at
    // the start: 5 and 4 columns give 136.
    const size_t cap = 8 * (A.Count() + B.Count()) + 64;
    for (size_t steps = 0;; ++steps) {
      if (i >= B.Count() || j >= A.Count())
        return Finish();
      if (steps > cap) {
        std::ostringstream data;
        data << A.Count() << " and " << B.Count() << " columns at " << j << ", " << i;
        WRT_THROW(inconsistency, "AlignColSets", data.str());
      }
      Outcome o = Walk();
      // Unify may pass on to Step10, which ends in an advance or a failure, so this loop takes two
      // rounds at most.
      while (o == ToUnify || o == ToStep10)
        o = o == ToUnify ? Unify() : Step10();
      if (o == Fail)
        return status = 0;
      // i and j start at 0 and move alike, so they are equal at every pair. A column without a
      // partner must get one by insertion; no rule may move one index alone.
      const size_t by = o == Advance2 ? 2 : 1;
      i += by;
      j += by;
    }
  }

  ColumnData A, B, C;
  bool cChanged = false;

private:
  int status;
  bool growFirst, growSecond, updateRef;
  int pageNo, segBottom, lineGap, containMode, fillMode, trimMode;
  I u = 0, Bu = 0, G = 10, h = 0, k = 0, mw = 30;
  I firstLastRight = 0, secondLastRight = 0;
  double hitRate = 20.0;
  size_t i = 0, j = 0;
  // s is Step6's verdict that B's column is one of its own; Step74 and Step75 read it. The blocked
  // flags keep SplitPair from adding a second column; they change places in Swap, so each
  // orientation reads its own.
  bool s = false, firstSplitBlocked = false, secondSplitBlocked = false;

  size_t nA() const { return A.Count(); }
  size_t nB() const { return B.Count(); }
  size_t nC() const { return C.Count(); }
  int32_t& AL(size_t x) { return A.Lefts[x]; }
  int32_t& AR(size_t x) { return A.Rights[x]; }
  int32_t& ALo(size_t x) { return A.Lows[x]; }
  int32_t& AHi(size_t x) { return A.Highs[x]; }
  int32_t& AAl(size_t x) { return A.Aligns[x]; }
  int32_t& AF(size_t x) { return A.Flags[x]; }
  int32_t& BL(size_t x) { return B.Lefts[x]; }
  int32_t& BR(size_t x) { return B.Rights[x]; }
  int32_t& BLo(size_t x) { return B.Lows[x]; }
  int32_t& BHi(size_t x) { return B.Highs[x]; }
  int32_t& BAl(size_t x) { return B.Aligns[x]; }
  int32_t& BF(size_t x) { return B.Flags[x]; }
  I CL(size_t x) const { return C.Lefts[x]; }
  I CR(size_t x) const { return C.Rights[x]; }
  I CHi(size_t x) const { return C.Highs[x]; }

  // The page's text width (grid units).
  I W() const { return calc.PageTextWidth(); }

  // The mirrored rules read the two sets exchanged.
  void Swap() {
    // Line heights, status, s and C stay where they are. The caller must swap back before a rule
    // of the normal orientation runs; columns put into A in between end up in the second set.
    std::swap(A, B);
    std::swap(i, j);
    std::swap(growFirst, growSecond);
    std::swap(firstSplitBlocked, secondSplitBlocked);
  }

  // Both columns of the pair take the joined marks.
  void Join(I L, I LO) {
    // The right edges are left alone, because the callers have made them equal beforehand.
    const int32_t f = AF(j) != 0 && BF(i) != 0 ? 1 : 0;
    AF(j) = BF(i) = f;
    AHi(j) = BHi(i) = std::max(AHi(j), BHi(i));
    AL(j) = BL(i) = Clamp(L);
    ALo(j) = BLo(i) = Clamp(LO);
  }

  static void MergeFlags(int32_t& a, int32_t& b) {
    if (a != b)
      a = b = (a == 0 || b == 0) ? 0 : 1;
  }

  Outcome Walk() {
    // A line height of 1 or less gives the distance rules no measure, so such sets skip Step3 and
    // Step4.
    if (u > 1 && growFirst)
      return Step3();
    if (u > 1 && !growFirst)
      return growSecond ? Step4() : Step23();
    return Step23();
  }

  Outcome Step23() { return status != 1 ? Step6() : Step5(); }

  // --- B's column left of A's column. ---
  Outcome Step3() {
    const size_t na = nA(), nb = nB();
    if (I(AL(j)) - BR(i) > 2 * u && (j == 0 || I(AL(j)) - AR(j - 1) > 2 * u)) {
      if (status != 1)
        return Step6();
      // If B's next column starts half a line height or more past the end of A's, inserting here
      // would leave A's column facing nothing in B. With u 120 and A's column ending at 500, that
      // is a start at 560 or later.
      if (i + 1 < nb && AR(j) <= I(BL(i + 1)) + h)
        return Step5();
      if (j == 0 || I(AR(j - 1)) + 1 < BL(i)) {
        InsertFrom(A, j, B, i);
        return Advance;
      }
      return Step5();
    }
    if (I(ALo(j)) - BR(i) > G && !(AF(j) == 0 || I(AR(j)) - AL(j) <= u)) {
      if (status != 1)
        return Step6();
      if (i + 1 < nb && AR(j) <= I(BL(i + 1)) + h)
        return Step5();
      return Rule32b();
    }
    if (I(ALo(j)) - BR(i) > 0 && I(AR(j)) - BR(i) > 10 * Bu && BF(i) != 0) {
      if (status != 1)
        return Step6();
      if (i + 1 < nb && BL(i + 1) <= I(AR(j)) + 1)
        return Step5();
      return Rule32b();
    }
    if ((I(AR(j)) + AL(j)) / 2 - BR(i) > 0 && AF(j) != 0 && BF(i) != 0) {
      if (status != 1)
        return Step6();
      if (i + 1 < nb && AR(j) <= I(BL(i + 1)) + h)
        return Step5();
      if (j > 0 && BL(i) <= I(AR(j - 1)) + 1)
        return Step5();
      if ((I(BR(i)) + BL(i)) / 2 < AL(j)) {
        // B's column goes in cut short, two units before A's left edge, text end included: 100 to
        // 230 against a column starting at 180 becomes 100 to 178. B keeps its full width, hence
        // the partial status.
        InsertRaw(A, j, BL(i), I(AL(j)) - 2, BLo(i), I(AL(j)) - 2, BF(i), BAl(i));
        status = 2;
        return Advance;
      }
      return Step5();
    }
    if (!(growFirst && growSecond))
      return growSecond ? Step4() : Step23();
    if (I(BL(i)) - AR(j) <= 3 * u)
      return Step4();
    if (i == 0 || I(BR(i - 1)) + 1 < AL(j)) {
      if (j + 1 < na && I(AL(j + 1)) - 1 <= BR(i))
        return Step4();
      // Each set takes the other's column; the next step compares the two
      // copies of B's column.
      InsertFrom(B, i, A, j);
      // The first insertion has moved B's own column to i + 1, so that is the one to copy. The
      // pair at hand now holds A's column twice and is done.
      InsertFrom(A, j + 1, B, i + 1);
      return Advance;
    }
    if (I(BL(i)) - AR(j) > 2 * u && I(BL(i)) - BR(i - 1) > 2 * u)
      return Rule41();
    return Step4From42();
  }

  Outcome Rule32b() {
    if (j > 0 && BL(i) <= I(AR(j - 1)) + 1)
      return Step5();
    // A's left edge gives way halfway to its text, or further if B's column still reaches there:
    // left 100, text from 160 and B ending at 130 give max(130, 132), so 132. Two units is the
    // step the rules leave between one column's end and the next one's start.
    if (AL(j) <= I(BR(i)) + 1)
      AL(j) = Clamp(std::max((I(AL(j)) + ALo(j)) / 2, I(BR(i)) + 2));
    InsertFrom(A, j, B, i);
    return Advance;
  }

  // --- A's column left of B's column. ---
  Outcome Step4() {
    if (I(BL(i)) - AR(j) > 2 * u && (i == 0 || I(BL(i)) - BR(i - 1) > 2 * u))
      return Rule41();
    return Step4From42();
  }

  Outcome Rule41() {
    if (status != 1)
      return Step6();
    // The check of Step3 with the sets exchanged: if A's next column starts well past the end of
    // B's, B's column would be left without a partner.
    if (j + 1 < nA() && BR(i) <= I(AL(j + 1)) + h)
      return Step5();
    if (i > 0 && AL(j) <= I(BR(i - 1)) + 1)
      return Step5();
    InsertFrom(B, i, A, j);
    return Advance;
  }

  Outcome Step4From42() {
    const size_t na = nA();
    if (I(BLo(i)) - AR(j) <= G)
      return Rule44();
    // An unflagged column of B must also reach more than ten line heights beyond the end of A's,
    // which must be flagged itself; otherwise Rule44 tries the midpoint.
    if (BF(i) == 0) {
      if (I(BR(i)) - AR(j) <= 10 * u || AF(j) == 0)
        return Rule44();
      if (status != 1)
        return Step6();
      if (j + 1 < na && AL(j + 1) <= I(BR(i)) + 1)
        return Step5();
    } else {
      if (status != 1)
        return Step6();
      if (j + 1 < na && BR(i) <= I(AL(j + 1)) + h)
        return Step5();
    }
    if (i > 0 && I(BR(i - 1)) + 1 >= AL(j))
      return Step5();
    if (BL(i) <= I(AR(j)) + 1)
      BL(i) = Clamp(std::max((I(BL(i)) + BLo(i)) / 2, I(AR(j)) + 2));
    InsertFrom(B, i, A, j);
    return Advance;
  }

  Outcome Rule44() {
    if ((I(BL(i)) + BR(i)) / 2 - AR(j) < 1 || AF(j) == 0 || BF(i) == 0)
      return Step23();
    if (status != 1)
      return Step6();
    if (j + 1 < nA() && BR(i) <= I(AL(j + 1)) + h)
      return Step5();
    // B's column must start right of the middle of A's, or too little of A's would be left in the
    // cut copy. For A at 100 to 200, a start at 170 gives a copy of 100 to 168, while a start at
    // 150 goes to Step5.
    if ((i > 0 && AL(j) <= I(BR(i - 1)) + 1) || BL(i) <= (I(AR(j)) + AL(j)) / 2)
      return Step5();
    InsertRaw(B, i, AL(j), I(BL(i)) - 2, ALo(j), I(BL(i)) - 2, AF(j), AAl(j));
    status = 2;
    return Advance;
  }

  // --- One column over two of the other set. ---
  Outcome Step5() {
    const size_t na = nA(), nb = nB();
    if (InRange(AL(j), BL(i), BR(i)) && i + 1 < nb && InRange(AR(j), BL(i + 1), BR(i + 1)) &&
        (j == 0 || (i > 0 && BR(i - 1) >= AR(j - 1))) && (j + 1 == na || (i + 2 < nb && AL(j + 1) >= BL(i + 2)))) {
      // One flagged column anywhere from j to the end of A gives the rule up, not just the one at
      // hand.
      for (size_t x = j; x < na; ++x)
        if (AF(x) != 0)
          return Step6();
      const I m = (I(BR(i)) + BL(i + 1)) / 2;
      // A's text lies wholly right of the gap, so the part before it becomes a column of its own.
      // B at 100 to 200 and 210 to 300 puts m at 205; A at 150 to 290 with text from 220 turns
      // into 100 to 200 and 202 to 290. AR(j) below is read after the insertion and belongs to the
      // new column.
      if (m < ALo(j)) {
        if (growFirst) {
          InsertFrom(A, j, B, i);
          AL(j + 1) = Clamp(I(AR(j)) + 2);
          return Advance;
        }
        if (u > 1)
          return Step62();
        s = false;
        return Step7();
      }
      // A's column may be cut at the gap where no text crosses it: m must lie right of B's text,
      // and A's text must end before B's next column.
      if (m <= BHi(i) || I(BL(i + 1)) - 1 <= AHi(j))
        return Step6();
      AL(j) = BL(i);
      AR(j) = BR(i) = Clamp(I(BL(i + 1)) - 2);
      AHi(j) = BHi(i) = std::max(AHi(j), BHi(i));
      ALo(j) = BLo(i) = std::min(ALo(j), BLo(i));
      MergeFlags(AF(j), BF(i));
      return Advance;
    }
    if (InRange(BL(i), AL(j), AR(j)) && j + 1 < na && InRange(BR(i), AL(j + 1), AR(j + 1)) &&
        (i == 0 || (j > 0 && BR(i - 1) <= AR(j - 1))) && (i + 1 == nb || (j + 2 < na && AL(j + 2) <= BL(i + 1)))) {
      for (size_t x = i; x < nb; ++x)
        if (BF(x) != 0)
          return Step6();
      const I m = (I(AR(j)) + AL(j + 1)) / 2;
      if (m < BLo(i)) {
        if (growSecond) {
          InsertFrom(B, i, A, j);
          BL(i + 1) = Clamp(I(BR(i)) + 2);
          return Advance;
        }
        return Step6();
      }
      if (AHi(j) < m && BHi(i) < I(AL(j + 1)) - 1) {
        BL(i) = AL(j);
        BR(i) = AR(j) = Clamp(I(AL(j + 1)) - 2);
        AHi(j) = BHi(i) = std::max(AHi(j), BHi(i));
        ALo(j) = BLo(i) = std::min(ALo(j), BLo(i));
        MergeFlags(AF(j), BF(i));
        return Advance;
      }
      return Step6();
    }
    return Step6();
  }

  // --- Is B's column one of its own left of A's? (verdict s) ---
  Outcome Step6() {
    if (u <= 1) {
      s = false;
      firstSplitBlocked = secondSplitBlocked = false;
      return ToUnify;
    }
    if (!growFirst)
      return Step62();
    const size_t na = nA(), nb = nB();
    if (I(AL(j)) - BR(i) < 2) {
      I x = BR(i);
      if (j + 1 < na && AR(j + 1) <= BR(i))
        x = AR(j + 1);
      if (IsRight(AAl(j)) && (IsRight(BAl(i)) || BAl(i) == -1) && std::abs(I(BR(i)) - AR(j)) < u)
        s = calc.IsClearOfWideGap(AL(j), BL(i), Clamp(x), Clamp(k));
      else
        s = calc.IsClearOfGap(AL(j), BL(i), Clamp(x), Clamp(k));
      if (!s && i + 1 < nb) {
        // Widths count up to 15 line heights, so a very wide column is measured near its left
        // edge: with u 120, one from 0 to 3000 has its centre at 900, not 1500.
        auto capped = [&](I w) { return std::min(w, 15 * u); };
        const I cA = AL(j) + capped(I(AR(j)) - AL(j)) / 2;
        const I cB = BL(i) + capped(I(BR(i)) - BL(i)) / 2;
        const I cB2 = BL(i + 1) + capped(I(BR(i + 1)) - BL(i + 1)) / 2;
        const I tA = (I(ALo(j)) + AHi(j)) / 2;
        // B's column stands alone when A's is nearer to B's next one, by box and by text. Centres
        // of 100 and 400 in B around 300 in A give 100 against 200.
        if (cB2 - cA < cA - cB && (I(BLo(i + 1)) + BHi(i + 1)) / 2 - tA < tA - (I(BHi(i)) + BLo(i)) / 2 &&
            (cB < AL(j) || AAl(j) == 3 || (AAl(j) != 1 && BHi(i) + u / 2 < AL(j))))
          s = true;
        if (!s && updateRef && calc.IsClearOfHalfGap(AL(j), BL(i), Clamp(x), Clamp(k))) {
          I lim = I(AR(j)) + u;
          if (j + 1 < na)
            lim = std::min<I>(lim, AL(j + 1));
          // Two neighbouring reference columns decide as well: the first must fit between A's
          // previous column and this one, the second must end before lim.
          for (size_t c = 0; c + 1 < nC() && !s; ++c)
            s = CR(c) + 1 < AL(j) && (j == 0 || I(AR(j - 1)) + 1 < CL(c)) && CR(c + 1) + 1 < lim;
        }
      }
      return Step7();
    }
    // A single line beside a column of many: it may be that column's text.
    if (status == 1 && AF(j) != 0 && I(AL(j)) - BR(i) < u && A.LineCount > 4 && BF(i) == 0 &&
        I(BR(i)) - BL(i) < 10 * u && B.LineCount == 1 && lineGap < 0 &&
        static_cast<double>(-G * lineGap) < 2.5 * static_cast<double>(u)) {
      // Absorbing would stretch A's column left to the start of B's. If A's previous column
      // reaches that far the two would overlap, so B's is kept apart.
      if (i + 1 < nb && j > 0 && BL(i) <= I(AR(j - 1)) + 1) {
        s = true;
      } else if (i + 1 < nb && j == 0 && BL(i + 1) <= I(AR(0)) + 1) {
        // The column before A's that would decide does not exist: nothing
        // is absorbed.
        s = true;
      } else {
        // Each column takes the half it lacks: A the left edge and text start of B, B the right
        // edge and text end of A. The left side must come first, while BR(i) is still B's own.
        AL(j) = BL(i);
        ALo(j) = BLo(i);
        AF(j) = 0;
        AAl(j) = BAl(i) = 0;
        BR(i) = AR(j);
        BHi(i) = AHi(j);
        return Advance;
      }
    } else {
      s = true;
    }
    return Step7();
  }

  // The reference rule: B's column goes into A when the reference set has
  // room for it too.
  Outcome Step62() {
    // growFirst is off on this path, yet a column may enter A where the reference leaves room: it
    // must end at least three units before the reference column at j and start at least G after
    // the text of the one before.
    if (I(AL(j)) - BR(i) >= 3 && status == 1 && j < nC() && CL(j) - BR(i) >= 3 && (j == 0 || BL(i) >= CHi(j - 1) + G)) {
      InsertFrom(A, j, B, i);
      if (updateRef) {
        // The reference takes the same column, which keeps its index in step with A for later
        // pairs; its previous column is cut first so that the two do not overlap.
        if (j > 0 && BL(i) <= CR(j - 1) + 1)
          C.Rights[j - 1] = Clamp(I(BL(i)) - 2);
        InsertFrom(C, j, B, i);
        cChanged = true;
      }
      return Advance;
    }
    s = false;
    return Step7();
  }

  // --- Is A's column one of its own left of B's? ---
  Outcome Step7() {
    if (!(growSecond && u > 1))
      return Step75();
    const size_t na = nA(), nb = nB();
    if (I(BL(i)) - AR(j) < 2) {
      I y = AR(j);
      if (i + 1 < nb && BR(i + 1) < AR(j))
        y = BR(i + 1);
      if (calc.IsClearOfGap(BL(i), AL(j), Clamp(y), Clamp(k)))
        return Step72();
      if (j + 1 >= na)
        return Step75();
      auto capped = [&](I w) { return std::min(w, 15 * u); };
      const I cB = BL(i) + capped(I(BR(i)) - BL(i)) / 2;
      const I cA = AL(j) + capped(I(AR(j)) - AL(j)) / 2;
      const I cA2 = AL(j + 1) + capped(I(AR(j + 1)) - AL(j + 1)) / 2;
      const I tB = (I(BLo(i)) + BHi(i)) / 2;
      if (cA2 - cB < cB - cA && (cA < BL(i) || IsRight(BAl(i)) || (BAl(i) != 1 && AHi(j) + u / 2 < BL(i)))) {
        if ((I(ALo(j + 1)) + AHi(j + 1)) / 2 - tB < tB - (I(ALo(j)) + AHi(j)) / 2)
          return Step72();
        if (IsRight(BAl(i)) && std::abs(I(BR(i)) - AR(j + 1)) < u && I(BLo(i)) - AHi(j) > u)
          return Step72();
      }
      if (updateRef && calc.IsClearOfHalfGap(BL(i), AL(j), Clamp(y), Clamp(k))) {
        I lim = I(BR(i)) + u;
        if (i + 1 < nb)
          lim = std::min<I>(lim, BL(i + 1));
        for (size_t c = 0; c + 1 < nC(); ++c)
          if (CR(c) + 1 < BL(i) && (i == 0 || I(BR(i - 1)) + 1 < CL(c)) &&
              (CR(c + 1) + 1 < lim || (c + 2 < nC() && lim + 1 < CL(c + 2))))
            return Step72();
      }
      return Step75();
    }
    // The mirror of the single-line absorption.
    if (status == 1 && BF(i) != 0 && I(BL(i)) - AR(j) < Bu && B.LineCount > 4 && AF(j) == 0 &&
        I(AR(j)) - AL(j) < 10 * Bu && A.LineCount == 1 && lineGap > 0 &&
        static_cast<double>(I(lineGap) * G) < 2.5 * static_cast<double>(Bu) &&
        (j + 1 == na || (i == 0 && I(BR(0)) + 1 < AL(j + 1)) || (i > 0 && I(BR(i - 1)) + 1 < AL(j)))) {
      // The sign of lineGap picks the set: negative lets B's single line be absorbed in Step6,
      // positive A's here. With Bu 120 and G 10 a lineGap of 20 passes, 200 being under 300.
      BL(i) = AL(j);
      BLo(i) = ALo(j);
      BF(i) = 0;
      AAl(j) = BAl(i) = 0;
      AR(j) = BR(i);
      AHi(j) = BHi(i);
      return Advance;
    }
    return Step74();
  }

  // Two right-aligned columns ending together are one column.
  Outcome Step72() {
    // o is the other column's alignment once one of them is 3. Ends of 500 and 560 with u 120
    // count as together and stop the split, unless o is 1.
    int o;
    if (AAl(j) == 3)
      o = BAl(i);
    else if (BAl(i) == 3)
      o = AAl(j);
    else
      return Step74();
    if (o == 1 || std::abs(I(AR(j)) - BR(i)) >= u)
      return Step74();
    return Step75();
  }

  Outcome Step74() {
    firstSplitBlocked = secondSplitBlocked = false;
    // Containment outweighs A's own split: if B's column lies inside A's, s alone decides. Mode 2
    // compares the boxes, mode 1 the text as well.
    if (containMode > 0 && AL(j) <= BL(i) && BR(i) <= AR(j) &&
        (containMode == 2 || (containMode == 1 && ALo(j) <= BLo(i) && BHi(i) <= AHi(j)))) {
      if (s)
        return Step8(false);
      return ToUnify;
    }
    // Both verdicts hold at once, each column being judged left of the other. B's goes first; the
    // flag matters if the pair is unified after all.
    if (s) {
      secondSplitBlocked = true;
      return Step8(false);
    }
    if (calc.RaiseTableTops && nA() == 1 && nB() == 1 && static_cast<double>(I(AR(0)) - AL(0)) > 0.8 * W() &&
        Covered(B, 0, A, 0) > 0.7)
      return Fail;
    return Step9();
  }

  Outcome Step75() {
    firstSplitBlocked = secondSplitBlocked = false;
    return s ? Step8(false) : ToUnify;
  }

  // --- B's column becomes a column of A (run exchanged: A's of B). ---
  Outcome Step8(bool mirror) {
    if (!mirror && calc.RaiseTableTops && nA() == 1 && nB() == 1 && static_cast<double>(I(BR(0)) - BL(0)) > 0.8 * W() &&
        Covered(A, 0, B, 0) > 0.5)
      return Fail;
    // Boxes that touch or overlap (g under 3) are parted by their text: Rule82 where B's text
    // comes within k of A's left edge or passes it, Rule85 where trimming the box to that edge is
    // enough. Boxes already apart go to Rule86, as do partial walks.
    const I g = I(AL(j)) - BR(i);
    if (g < 3 && I(AL(j)) - BHi(i) <= k)
      return Rule82(mirror);
    if (g < 3)
      return status != 1 ? Rule86(mirror, g) : Rule85(mirror, false);
    return Rule86(mirror, g);
  }

  I PreviousEnd() {
    if (i > 0 && j > 0)
      return std::max<I>(BR(i - 1), AR(j - 1)) + 2;
    if (j > 0)
      return I(AR(j - 1)) + 2;
    if (i > 0)
      return I(BR(i - 1)) + 2;
    return 0;
  }

  Outcome Rule82(bool mirror) {
    // At most k between the two texts leaves no place for a boundary.
    if (I(ALo(j)) - BHi(i) <= k) {
      if (mirror)
        return ToWideRule;
      firstSplitBlocked = true;
      return ToUnify;
    }
    if (status != 1) {
      if (i > 0 && j > 0 && I(AL(j)) - std::max(BR(i - 1), AR(j - 1)) > 2 * u)
        return Rule83();
      return ToStep10;
    }
    return Rule83();
  }

  // Split at the content gap.
  Outcome Rule83() {
    if (i + 1 < nB() && BL(i + 1) >= AHi(j) && j > 0 && BL(i) <= AR(j - 1)) {
      firstSplitBlocked = true;
      return ToUnify;
    }
    I l = BL(i);
    if (status != 1 && i > 0 && j > 0)
      l = std::max<I>(BR(i - 1), AR(j - 1)) + 2;
    // The boundary goes midway between the texts, but not past both boxes: B's text ending at 180
    // and A's starting at 220 give 200, and A's column then starts at 202.
    const I r = std::min<I>((I(ALo(j)) + BHi(i)) / 2, std::max(BR(i), AR(j)));
    // A column narrower than mw is widened to the left if the previous columns leave room. With mw
    // 30, 190 to 200 becomes 170 to 200 when PreviousEnd is below 170, and fails otherwise.
    if (0 <= r - l && r - l < mw) {
      if (r <= PreviousEnd() + mw)
        return Fail;
      l = r - mw;
    }
    if (i + 1 < nB() && I(BL(i + 1)) - 1 <= r) {
      // B's next column is pushed right of the boundary, but not into its text: if that starts
      // within G of r, the split is given up.
      if (BLo(i + 1) <= r + G) {
        firstSplitBlocked = true;
        return ToUnify;
      }
      BL(i + 1) = Clamp(r + 2);
    }
    BR(i) = Clamp(std::min<I>(BR(i), r));
    InsertEdges(A, j, l, r, B, i);
    AL(j + 1) = Clamp(r + 2);
    return Advance;
  }

  // The new column's marks where the exchanged run anchors it in the text.
  void AnchorNewColumn(size_t at) {
    // Both text marks fall on one point, hitRate percent of the width before the right edge: at
    // the fallback of 20, a column from 100 to 200 gets 180.
    const double p = hitRate / 100.0;
    const int32_t x = Clamp(static_cast<I>(A.Lefts[at] * p + (1.0 - p) * A.Rights[at]));
    A.Lows[at] = A.Highs[at] = x;
    A.Aligns[at] = -1;
  }

  // Trim to A's column.
  Outcome Rule85(bool mirror, bool firstCase) {
    I l = BL(i);
    if (!firstCase && !(i + 1 == nB() || BL(i + 1) < AHi(j)) && j > 0 && l <= AR(j - 1)) {
      firstSplitBlocked = true;
      return ToUnify;
    }
    I r;
    if (status == 1) {
      r = I(AL(j)) - 2;
      // Trimming asks for G more than Rule83, 40 units with mw 30. B starting at 180 before a
      // column at 202 leaves 180 to 200, so the start moves to 160, in B as well.
      const I mw1 = mw + G;
      if (0 <= r - l && r - l < mw1) {
        const I d = r - std::max(BR(i), AR(j));
        if (0 <= d && d < mw1)
          return Fail;
        l = r - mw1;
        BL(i) = Clamp(l);
      }
    } else {
      if (i > 0 && j > 0) {
        if (trimMode == 1 && status == 2 && i + 1 < nB() && I(AR(j - 1)) + 1 < BL(i + 1) && I(AL(j)) - BR(i) > 2 * u &&
            AHi(j - 1) < BR(i)) {
          // The new column takes the strip between B's column and A's; A's previous column is cut
          // back to B's end if it reaches in.
          l = I(BR(i)) + 2;
          if (l <= I(AR(j - 1)) + 1)
            AR(j - 1) = BR(i);
        } else {
          l = std::max<I>(AR(j - 1), BR(i - 1)) + 2;
        }
      }
      r = I(AL(j)) - 2;
    }
    // Must be read before the insertion, which puts the new column at j.
    const bool anchor = mirror && status == 2 && BLo(i) <= AL(j);
    BR(i) = Clamp(r);
    InsertEdges(A, j, l, r, B, i);
    if (anchor)
      AnchorNewColumn(j);
    return Advance;
  }

  // B's column apart from A's (g >= 3), or the partial state's way in.
  Outcome Rule86(bool mirror, I g) {
    const I gapBefore = i > 0 && j > 0 ? I(AL(j)) - std::max(BR(i - 1), AR(j - 1)) : 0;
    auto insert = [&]() {
      const bool anchor = mirror && status == 2 && ALo(j) <= BL(i);
      InsertFrom(A, j, B, i);
      if (anchor)
        AnchorNewColumn(j);
      // B's column is taken at full width, so A's previous column gives way where the two would
      // meet.
      if (j > 0 && BL(i) <= I(AR(j - 1)) + 1)
        AR(j - 1) = Clamp(I(BL(i)) - 2);
      return Advance;
    };
    if (g >= 3 && status == 1)
      return insert();
    if (g >= 3 && i > 0 && j > 0 && gapBefore > 2 * u) {
      if (BL(i) <= std::max(BR(i - 1), AR(j - 1)) + 2 && BL(i) < AHi(j - 1) + 0.5 * u)
        return Fail;
      return insert();
    }
    if (g >= 3 && I(AL(j)) - BHi(i) <= k)
      return Rule82(mirror);
    if (i > 0 && j > 0 && gapBefore > 2 * u)
      return Rule85(mirror, false);
    if (trimMode == 1 && status == 2 && i + 1 < nB() && j > 0 && I(AR(j - 1)) + 1 < BL(i + 1) && g > 2 * u &&
        AHi(j - 1) < BR(i))
      return Rule85(mirror, true);
    if (I(ALo(j)) - BHi(i) <= k) {
      firstSplitBlocked = true;
      return ToUnify;
    }
    return mirror ? ToWideRule : ToStep10;
  }

  // --- A's column becomes a column of B: the move above with the sets exchanged. ---
  Outcome Step9() {
    firstSplitBlocked = secondSplitBlocked = false;
    // In the exchanged run Step8 inserts into the second set, and a refusal noted in
    // firstSplitBlocked comes back as secondSplitBlocked. WideColumnRule reads the normal
    // orientation and must wait for the second Swap.
    Swap();
    const Outcome o = Step8(true);
    Swap();
    if (o != ToWideRule)
      return o;
    const Outcome wide = WideColumnRule();
    if (wide != NotApplicable)
      return wide;
    secondSplitBlocked = true;
    return ToUnify;
  }

  // B's column starts well right of A's and its text reaches beyond A's.
  Outcome WideColumnRule() {
    const size_t na = nA(), nb = nB();
    if (!(I(AL(j)) + 5 * G < BL(i) && (i == 0 || I(BR(i - 1)) + 1 < AL(j)) &&
          (j + 2 >= na || BR(i) < I(AL(j + 2)) - 1) && j + 1 < na && std::min<I>(I(AHi(j)) + u, AL(j + 1)) < BHi(i) &&
          (i + 1 >= nb || I(AR(j + 1)) + 1 < BL(i + 1))))
      return NotApplicable;
    if (status == 1 && pageNo > 0 && segBottom >= 0 && BHi(i) < AR(j) && (i + 1 >= nb || I(AR(j)) + 1 < BL(i + 1))) {
      const std::vector<TableSegment>& segs = calc.Segments;
      const std::vector<ColumnData>& sets = calc.ColSets;
      for (size_t t = 0; t + 1 < segs.size(); ++t) {
        const TableSegment& S = segs[t];
        const TableSegment& T = segs[t + 1];
        // The break relies on segments sorted by page and then by Top. A caller without a page
        // passes -1, as MergeAdjacentSegmentSets does, and skips the search.
        if (S.PageNo > pageNo || (S.PageNo == pageNo && S.Top > segBottom))
          break;
        if (S.PageNo != pageNo || S.Bottom != segBottom || T.Top != segBottom + 1 || S.ColSet < 0 || T.ColSet < 0 ||
            static_cast<size_t>(S.ColSet) >= sets.size() || static_cast<size_t>(T.ColSet) >= sets.size())
          continue;
        const ColumnData& P = sets[static_cast<size_t>(S.ColSet)];
        const ColumnData& Q = sets[static_cast<size_t>(T.ColSet)];
        if (!P.IsConsistent() || !Q.IsConsistent())
          continue;
        for (size_t p = 0; p < P.Count(); ++p)
          for (size_t q = 0; q < Q.Count(); ++q) {
            const I wp = I(P.Rights[p]) - P.Lefts[p], wq = I(Q.Rights[q]) - Q.Lefts[q];
            // The columns above and below the cut must nearly coincide: more than 0.8 of p
            // covered, and widths alike to the same degree, so 100 and 85 pass while 100 and 75 do
            // not. The pair then becomes one column with A's box.
            if (Covered(P, p, Q, q) > 0.8 &&
                static_cast<double>(std::min(wp, wq)) > 0.8 * static_cast<double>(std::max(wp, wq)) &&
                Q.Highs[q] <= AR(j) && (q + 1 == Q.Count() || I(AR(j)) + 1 < Q.Lefts[q + 1])) {
              BR(i) = AR(j);
              AHi(j) = BHi(i) = std::max(AHi(j), BHi(i));
              BL(i) = AL(j);
              ALo(j) = BLo(i) = std::min(ALo(j), BLo(i));
              AF(j) = BF(i) = AF(j) != 0 && BF(i) != 0 ? 1 : 0;
              AAl(j) = BAl(i) = 0;
              return Advance;
            }
          }
      }
    }
    // The filler faces A's column and moves B's to i + 1, opposite A's next. A at 0 to 80 and 90
    // to 200 against B at 60 to 220 gives a filler of 0 to 58 and a second pair ending at 220. Two
    // pairs are settled, hence Advance2.
    InsertFiller(B, i, AL(j), I(BL(i)) - 2);
    if (j + 1 < nA()) {
      AR(j + 1) = BR(i + 1) = std::max(AR(j + 1), BR(i + 1));
      AHi(j + 1) = BHi(i + 1) = std::max(AHi(j + 1), BHi(i + 1));
    }
    status = 2;
    return Advance2;
  }

  // --- The step without unification: fill a gap, move on, or fail. ---
  Outcome Filler102() {
    // Equal left edges and text starts show that the previous pair was matched. A's column then
    // faces a filler, and B's waits for the next pair.
    if (i > 0 && j > 0 && AL(j - 1) == BL(i - 1) && ALo(j - 1) == BLo(i - 1) && growSecond &&
        (j + 1 == nA() || BL(i) <= AL(j + 1)) && I(AR(j)) + 1 < BL(i) && I(BR(i - 1)) + 2 + Bu <= BL(i)) {
      const I l = I(BR(i - 1)) + 2;
      InsertFiller(B, i, l, l + u);
      return Advance;
    }
    return NotApplicable;
  }

  Outcome Step10() {
    const size_t na = nA(), nb = nB();
    // A partial walk lets columns stay unequal, but while B has a further column, one that ends
    // more than G before A's needs a filler, or the walk fails.
    if (i + 1 < nb && AL(j) > I(BR(i)) + G) {
      if (j > 0 && i > 0 && AL(j - 1) == BL(i - 1) && ALo(j - 1) == BLo(i - 1) && growFirst &&
          (i + 1 == nb || AL(j) <= BL(i + 1)) && I(BR(i)) + 1 < AL(j) && I(AR(j - 1)) + 2 + u <= AL(j)) {
        const I l = I(AR(j - 1)) + 2;
        InsertFiller(A, j, l, l + u);
        return Advance;
      }
      if (j + 1 >= na)
        return Fail;
      const Outcome o = Filler102();
      return o == NotApplicable ? Fail : o;
    }
    if (j + 1 < na && I(AR(j)) + G < BL(i)) {
      const Outcome o = Filler102();
      return o == NotApplicable ? Fail : o;
    }
    if (fillMode == 1 && i + 1 < nb && InRange(AR(j), BLo(i + 1), BR(i + 1)) &&
        (j + 1 == na || I(BR(i + 1)) + 2 < AL(j + 1)) && I(BL(i)) + u < AL(j) && j > 0 &&
        I(AR(j - 1)) + u + 2 < AL(j)) {
      InsertFiller(A, j, I(AR(j - 1)) + 2, I(AL(j)) - 2);
      status = 2;
      return Advance;
    }
    return Advance;
  }

  // --- Unification of the pair. ---
  Outcome Unify() {
    if (status != 1)
      return ToStep10;
    auto keepsCode = [](int a) { return a == 2 || IsRight(a); };
    if (std::abs(I(AL(j)) - BL(i)) > u && !keepsCode(AAl(j)) && !keepsCode(BAl(i)))
      AAl(j) = BAl(i) = 0;
    // The joined left marks are the same in both orientations, so they are taken once, before
    // Swap.
    const I L = std::min(AL(j), BL(i));
    const I LO = std::min(ALo(j), BLo(i));
    if (AR(j) == BR(i)) {
      if (AAl(j) == -1 && IsRight(BAl(i)))
        AAl(j) = BAl(i) = 3;
      else if (IsRight(AAl(j)) && (BAl(i) == -1 || IsRight(BAl(i))))
        AAl(j) = BAl(i) = 3;
      else if (AAl(j) != BAl(i) && AAl(j) >= 0 && BAl(i) >= 0)
        AAl(j) = BAl(i) = 0;
      Join(L, LO);
      return Advance;
    }
    if (BR(i) < AR(j))
      return EndsFirst(false, L, LO);
    // EndsFirst is written for B's column ending first; exchanging the sets makes it serve for
    // A's.
    Swap();
    const Outcome o = EndsFirst(true, L, LO);
    Swap();
    return o;
  }

  // B's column ends first (in the exchanged run: A's).
  Outcome EndsFirst(bool mirror, I L, I LO) {
    const size_t na = nA(), nb = nB();
    if (i + 1 == nb || I(AR(j)) < I(BL(i + 1)) - 1) {
      if (std::abs(I(BR(i)) - AR(j)) < u) {
        if (!mirror && IsRight(AAl(j)) && BAl(i) == -1)
          BAl(i) = 3;
        if (mirror && BAl(i) == 3 && AAl(j) == -1)
          AAl(j) = 3;
      } else if (AAl(j) != 1 && AAl(j) != 2 && BAl(i) != 1 && BAl(i) != 2) {
        // The ends differ by a line height or more: two columns without alignment get 1 if both
        // start within a line height of L, other pairs get 0.
        const bool left = AAl(j) == -1 && BAl(i) == -1 && std::abs(L - AL(j)) < u && std::abs(L - BL(i)) < u;
        AAl(j) = BAl(i) = left ? 1 : 0;
      }
      BR(i) = AR(j);
      Join(L, LO);
      return Advance;
    }
    // A's column reaches into B's next column: where does the boundary go?
    const I cu = A.LineHeight;
    I n = BL(i + 1);
    // cut is how far A's column should reach: a third or half of a line height past its text, but
    // no more than two units past its box. With cu 120, a box of 100 to 400 and text of 120 to 340
    // give min(380, 402), so 380.
    I cut = (I(AR(j)) - AL(j) < 3 * cu || I(AHi(j)) - ALo(j) > 2 * cu) ? std::min<I>(I(AHi(j)) + cu / 3, I(AR(j)) + 2)
                                                                       : std::min<I>(I(AHi(j)) + cu / 2, I(AR(j)) + 2);
    const I t = I(AHi(j)) + 4;
    I q = 0, d = 0;
    const bool nextStartsFirst = j + 1 < na && ALo(j + 1) < BLo(i + 1);
    enum Label { L423, L424, L425, L426, Trim, Split };
    Label at;
    if (!mirror) {
      if (nextStartsFirst) {
        q = std::max<I>((I(ALo(j + 1)) + n) / 2, AL(j + 1));
        if (cut <= n) {
          d = n - cut;
          at = L424;
        } else {
          at = L423;
        }
      } else if (cut <= n) {
        d = n - cut;
        at = L424;
      } else {
        q = (n + BLo(i + 1)) / 2;
        if (q <= t) {
          if (q <= I(AR(j)) + 1 && j + 1 < na && I(AL(j + 1)) + G < BLo(i + 1))
            q = AL(j + 1);
          at = L423;
        } else {
          at = L425;
        }
      }
    } else {
      if (nextStartsFirst) {
        q = std::max<I>((I(AL(j + 1)) + BLo(i + 1)) / 2, AL(j + 1));
        at = n < cut ? L423 : Trim;
      } else if (cut <= n) {
        at = Trim;
      } else {
        q = (n + BLo(i + 1)) / 2;
        if (q <= t) {
          if (q <= I(AR(j)) + 1 && j + 1 < na && I(AL(j + 1)) + G < BLo(i + 1))
            q = AL(j + 1);
          at = L423;
        } else {
          at = L425;
        }
      }
    }
    // The labels lead one way, in the order L423, L425, L424, L426, so four rounds are enough; the
    // guard catches a change that adds a way back.
    for (int guard = 0; at != Trim && at != Split; ++guard) {
      if (guard > 8)
        WRT_THROW(inconsistency, "AlignColSets", "boundary placement does not settle");
      switch (at) {
      case L423: {
        if (t < q || I(AR(j)) + 1 < q) {
          at = L425;
          break;
        }
        // The boundary may use up to three quarters of the space before B's next text: a column at
        // 400 with text from 440 gives 430. If even that does not clear A's text, n stays where it
        // is.
        const I w = (3 * I(BLo(i + 1)) + n) / 4;
        if (!mirror) {
          if (w <= t) {
            d = n - cut;
            at = L424;
          } else if (j + 1 == na || BLo(i + 1) <= ALo(j + 1)) {
            n = (t + w) / 2;
            BL(i + 1) = Clamp(n);
            cut = n;
            d = 0;
            at = L424;
          } else {
            at = L426;
          }
        } else if (w <= t || nextStartsFirst) {
          at = L426;
        } else {
          n = (t + w) / 2;
          BL(i + 1) = Clamp(n);
          cut = n;
          at = Trim;
        }
        break;
      }
      case L424:
        // With a third of a line height or more to spare n stands as it is; a tighter fit is tried
        // again two points before B's next text.
        if (d >= u / 3 || nextStartsFirst) {
          at = L426;
          break;
        }
        n = I(BLo(i + 1)) - 2 * G;
        at = (cut <= n || std::min<I>(I(AHi(j)) + G, I(AR(j)) + 2) <= n) ? Trim : Split;
        break;
      case L425: {
        // In the normal run with u 120 and G 10, let A's box end at 425 and its text at 402, with
        // B's text ending earlier, and B's next column start at 400 with text from 440, before A's
        // next text. Then cut is 427, t 406 and q 420; n becomes 411 here, L424 moves it to 420,
        // and the pair ends at 418 if A has a further column.
        const I m = std::max(AHi(j), BHi(i));
        n = (q + m) / 2;
        BL(i + 1) = Clamp(n);
        cut = m;
        if (!mirror) {
          d = n - m;
          at = L424;
        } else {
          at = m <= n ? Trim : L426;
        }
        break;
      }
      case L426:
        if (!mirror || n <= I(AHi(j)) + cu / 5)
          at = cut <= n ? Trim : Split;
        else
          at = std::min<I>(I(AHi(j)) + cu / 4, I(AR(j)) + 2) <= n ? Trim : Split;
        break;
      default: at = Trim; break;
      }
    }
    if (at == Trim) {
      if (AAl(j) != BAl(i) && AAl(j) >= 0 && BAl(i) >= 0)
        AAl(j) = BAl(i) = 0;
      AF(j) = BF(i) = AF(j) != 0 && BF(i) != 0 ? 1 : 0;
      const int32_t m = std::max(AHi(j), BHi(i));
      AHi(j) = BHi(i) = m;
      // Both columns end two units before n and the next ones start at n or later. A last column
      // of A keeps its end: A is then the shorter set, and Finish replaces it by the longer one.
      if (j + 1 < na) {
        AR(j) = BR(i) = Clamp(n - 2);
        AL(j + 1) = Clamp(std::max<I>(AL(j + 1), n));
      } else {
        BR(i) = std::max(BR(i), m);
      }
      AL(j) = BL(i) = Clamp(L);
      ALo(j) = BLo(i) = Clamp(LO);
      if (i + 1 < nb)
        BL(i + 1) = Clamp(std::max<I>(BL(i + 1), n));
      return Advance;
    }
    return SplitPair(mirror, L, LO);
  }

  Outcome SplitPair(bool mirror, I L, I LO) {
    const size_t na = nA(), nb = nB();
    // A tenth of B's width plus one, at most a line height: with u 120, a column 500 units wide is
    // split off if more than 51 units lie between the texts.
    const I kk = std::min<I>((I(BR(i)) - BL(i)) / 10 + 1, u);
    if (I(BHi(i)) + kk < ALo(j) && growFirst && BL(i) < (I(AL(j)) + AR(j)) / 2) {
      bool toFiller = false;
      if (AF(j) == 0 && AAl(j) != 3) {
        const bool widths = mirror ? (i + 1 < nb && (static_cast<double>(AR(j)) <
                                                         static_cast<double>(BR(i + 1)) - 0.2 * (I(AR(j)) - AL(j)) ||
                                                     static_cast<double>(I(AR(j)) - AL(j)) <= 10.0 * u))
                                   : (i + 1 < nb && (AR(j) <= BR(i + 1) || I(AR(j)) - AL(j) <= 10 * u));
        toFiller = i + 1 == nb ||
                   (I(AR(j)) <= 5 * u + BR(i + 1) && widths && (j + 1 == na || I(AL(j + 1)) <= I(BR(i + 1)) + 2));
      }
      if (!toFiller) {
        // The split goes midway between the texts, 250 for texts ending at 200 and starting at
        // 300, held back by B's next column and by the end of B's own.
        I r = std::max<I>((I(BHi(i)) + ALo(j)) / 2, I(AL(j)) - 2);
        if (i + 1 < nb)
          r = std::min<I>(r, I(BL(i + 1)) - 2);
        r = std::min<I>(r, BR(i));
        const I l = BL(i);
        BR(i) = Clamp(std::min<I>(BR(i), r));
        InsertEdges(A, j, l, r, B, i);
        AL(j + 1) = Clamp(r + 2);
        return Advance;
      }
    }
    if (!mirror && fillMode == 1 && i + 1 < nb && InRange(AR(j), BLo(i + 1), BR(i + 1)) &&
        (j + 1 == na || AL(j + 1) > I(BR(i + 1)) + 2) && I(BL(i)) + u < AL(j) && j > 0 &&
        I(AR(j - 1)) + u + 2 < AL(j)) {
      InsertFiller(A, j, I(AR(j - 1)) + 2, I(AL(j)) - 2);
      status = 2;
      return Advance;
    }
    // The left marks are joined, but the right ends stay different, which is why the result is
    // partial from here on.
    AL(j) = BL(i) = Clamp(L);
    ALo(j) = BLo(i) = Clamp(LO);
    if (firstSplitBlocked || (i + 2 < nb && I(BL(i + 2)) - 1 <= 5 * G + AR(j)) ||
        (j + 1 < na && i + 1 < nb && AL(j + 1) <= I(BR(i + 1)) + 1) || !(growFirst && growSecond)) {
      status = 2;
      return Advance;
    }
    // A second column for A pairs with B's next column.
    if (i + 1 < nb) {
      I r2;
      bool add = true;
      if (i + 2 < nb) {
        r2 = I(BL(i + 2)) - 2;
        if (j + 2 >= na || AR(j + 1) <= I(BL(i + 2)) + 1)
          add = false;
      } else {
        r2 = std::max<I>(I(AR(j)) + 5 * G, BR(i + 1));
        if (j + 2 >= na)
          add = false;
      }
      if (add) {
        I l2 = I(AR(j)) + 2;
        // A's own next column limits the new one. A line height of width must remain; it may be
        // won on the left, as long as the start stays three line heights clear of the texts, or
        // the walk fails.
        if (AL(j + 1) <= r2 + 1) {
          if (AL(j + 1) <= I(BHi(i + 1)) + 3 * u)
            return Fail;
          r2 = I(AL(j + 1)) - 2;
          if (r2 - l2 < u) {
            l2 = r2 - u;
            if (l2 < std::max<I>(BHi(i + 1), AHi(j)) + 3 * u)
              return Fail;
          }
        }
        InsertFiller(A, j + 1, l2, r2);
        // AL(j + 1) now belongs to the new column. Where it starts inside A's column, that one is
        // cut, provided its text ends more than G before.
        if (AL(j + 1) < AR(j)) {
          if (AL(j + 1) <= I(AHi(j)) + G)
            return Fail;
          AR(j) = Clamp(I(AL(j + 1)) - 2);
        }
        BR(i + 1) = AR(j + 1);
        AHi(j + 1) = BHi(i + 1) = std::max(AHi(j + 1), BHi(i + 1));
      }
    }
    status = 2;
    return Advance2;
  }

  int Finish() {
    if (status == 1) {
      const size_t na = nA(), nb = nB();
      // The shorter set becomes a copy of the longer, all fields included, so a full match comes
      // out with equal counts. The further right end is kept: three columns ending at 500 and two
      // that ended at 560 give three ending at 560.
      if (nb < na) {
        if (nb > 0)
          AR(na - 1) = std::max(AR(na - 1), BR(nb - 1));
        AR(na - 1) = Clamp(std::max<I>(AR(na - 1), secondLastRight));
        B = A;
      } else if (na < nb) {
        if (na > 0)
          BR(nb - 1) = std::max(BR(nb - 1), AR(na - 1));
        BR(nb - 1) = Clamp(std::max<I>(BR(nb - 1), firstLastRight));
        A = B;
      }
    } else if (status == 2) {
      // A partial result leaves the sets separate; each gets back its own original right end if
      // the walk has cut it.
      if (nA() > 0)
        A.Rights.back() = Clamp(std::max<I>(A.Rights.back(), firstLastRight));
      if (nB() > 0)
        B.Rights.back() = Clamp(std::max<I>(B.Rights.back(), secondLastRight));
    }
    return status;
  }
};

} // namespace ForecastAlignmentDetail

void ForecastStructCalc::AlignColSets(ColumnData& first, ColumnData& second, int& status, bool growFirst,
                                      bool growSecond, ColumnData& reference, bool updateReference, int pageNo,
                                      int segBottom, int lineGap, int containMode, int fillMode, int trimMode) const {
  namespace D = ForecastAlignmentDetail;
  // The constructor reads the last column of both sets, so empty ones must stop here. The
  // reference may be empty: the rules that search it then find nothing.
  if (first.Count() == 0 || second.Count() == 0 || !first.IsConsistent() || !second.IsConsistent() ||
      !reference.IsConsistent()) {
    status = 0;
    return;
  }
  D::Aligner walk(*this, first, second, reference, status, growFirst, growSecond, updateReference, pageNo, segBottom,
                  lineGap, containMode, fillMode, trimMode);
  status = walk.Run();
  if (status == 0)
    return;
  // The reference is written back after a full match alone; a partial one changes first and second
  // but leaves it as it was.
  const bool writeReference = status == 1 && updateReference && walk.cChanged;
  first = std::move(walk.A);
  second = std::move(walk.B);
  if (writeReference)
    reference = std::move(walk.C);
}

} // namespace WRT
} // namespace Brevanteclor
