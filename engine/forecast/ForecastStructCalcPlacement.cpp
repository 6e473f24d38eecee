// Placing the columns of one column set into another, left to right, under
// a mode: each column is inserted, merged by a common edge or centre,
// merged loosely, trimmed against its neighbours, or refused; the counts
// of how the columns fared decide whether the two sets are one table.
#include "engine/forecast/ForecastStructCalc.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace PlacementDetail {

// Modes 1 to 5 share the tighter refusals: flags that differ, left edges too far apart, and
// crowding next to a column flagged 2.
bool Strict(int m) { return m >= 1 && m <= 5; }

bool Between(int64_t x, int64_t a, int64_t b) { return ForecastStructCalc::InRange(x, a, b); }

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// Flags of a merge: no flag when either has none; a target's 2 meeting a
// source's 1 becomes 1.
void CombineFlags(ColumnData& T, size_t P, int32_t sourceFlag) {
  int32_t& tf = T.Flags[P];
  if (tf == 0 || sourceFlag == 0)
    tf = 0;
  else if (tf == 2 && sourceFlag == 1)
    tf = 1;
}

} // namespace PlacementDetail

// Takes column s of S into T, searching from cursor p, which moves on as columns are passed. The
// result is -1 for a refusal, 0 when the source was inserted, left out or merged too loosely to
// count, 1 for a merge by an edge, 2 by centre, 4 for a loose merge near the target's bounds, and
// 5 when the source had to be cut into. Edges in both sets may already have moved when -1 comes
// back, so a caller that needs the old layout must keep a copy.
int ForecastStructCalc::PlaceColumn(int m, ColumnData& S, ColumnData& T, size_t s, int& p, int g, int t,
                                    int& adjusted) const {
  namespace D = PlacementDetail;
  // SL and SR below refer into S while inserts grow T, so the two sets must be distinct objects.
  if (&S == &T || !S.IsConsistent() || !T.IsConsistent() || s >= S.Count() || p < 0 ||
      static_cast<size_t>(p) > T.Count())
    return -1;
  const int64_t G = GridUnitsPerPoint;
  const size_t n = T.Count();
  int32_t& SL = S.Lefts[s];
  int32_t& SR = S.Rights[s];
  // TL and TR read T afresh at each call, so the tests after a trim see the moved edge.
  auto TL = [&T](size_t k) -> int64_t { return T.Lefts[k]; };
  auto TR = [&T](size_t k) -> int64_t { return T.Rights[k]; };
  auto insertAt = [&](size_t k) {
    AddOrWidenColumn(T, k, SL, SR, S.Lows[s], S.Highs[s], S.Aligns[s], S.Flags[s], true);
  };
  // The merge rules set the target's alignment and flag before they call this, hence the zeros.
  auto widen = [&](size_t k) { AddOrWidenColumn(T, k, SL, SR, S.Lows[s], S.Highs[s], 0, 0, false); };

  // 1. Past the target's last column.
  if (static_cast<size_t>(p) == n) {
    if (n == 0 || SL <= g + TR(n - 1))
      return -1;
    insertAt(n);
    ++p;
    return 0;
  }
  // 2. The first target column that does not end left of the source.
  while (TR(static_cast<size_t>(p)) + g < SL && static_cast<size_t>(p) + 1 < n)
    ++p;
  // The search stops at the last column at the latest, so P is a real column even when the source
  // lies right of them all; step 5 then appends it.
  const size_t P = static_cast<size_t>(p);
  int64_t E = static_cast<int64_t>(SR) + g;
  // 3. A source reaching just into a column whose text starts further right
  // is cut back in front of it.
  if (m == 12 && TL(P) < E && E < T.Lows[P] &&
      std::max<int64_t>(Half(static_cast<int64_t>(SL) + SR), T.LineHeight / 3 + static_cast<int64_t>(S.Highs[s])) <
          TL(P)) {
    SR = static_cast<int32_t>(TL(P) - g);
    E = TL(P);
  }
  // 4. In front of column P.
  if (E <= TL(P) && (P == 0 || TR(P - 1) + g <= SL)) {
    // A gap that is wide enough for g can still be too small here: with a line height of 20, a
    // source ending 15 before a target column flagged 2 is refused.
    if ((D::Strict(m) || m == 8) && T.Flags[P] == 2 && TL(P) - SR < S.LineHeight)
      return -1;
    insertAt(P);
    ++p;
    return 0;
  }
  // 5. Behind column P.
  if (TR(P) + g <= SL && (P + 1 == n || E <= TL(P + 1))) {
    if ((D::Strict(m) || m == 8) && S.Flags[s] == 2 && SL - TR(P) < S.LineHeight)
      return -1;
    // The cursor rests on the inserted column, not behind it as in step 4. The next source column
    // passes it in step 2 or is appended behind it in step 5.
    p = static_cast<int>(P) + 1;
    insertAt(P + 1);
    return 0;
  }
  // 6. The source reaches into a neighbour of column P.
  int code = 1;
  const int64_t h = S.LineHeight;
  const bool reachNext = P + 1 < n && TL(P + 1) < E;
  const bool reachPrev = P > 0 && SL < TR(P - 1) + g;
  if (reachNext || reachPrev) {
    if (m == 8)
      return 0;
    if (m == 9) {
      if (reachNext) {
        // The neighbour may give way up to, but not including, the midpoint of its Left and Low.
        // With Left 300 and Low 340 the midpoint is 320, so E may be 318 at most and the edge
        // moves to 319.
        if (Half(TL(P + 1) + T.Lows[P + 1]) <= E + 1)
          return -1;
        T.Lefts[P + 1] = static_cast<int32_t>(E + 1);
      }
      if (reachPrev) {
        const int64_t v = TR(P - 1) + g + 1;
        if (Half(static_cast<int64_t>(SL) + S.Lows[s]) <= v)
          return -1;
        SL = static_cast<int32_t>(v);
      }
    } else if (m != 10 && m != 12) {
      return -1;
    } else {
      bool trimmed = false, handled = false;
      if (m == 10 && P > 0 && SL < TR(P - 1) + g && T.Highs[P - 1] + 3 * G < SL &&
          (TR(P - 1) - h < SL || static_cast<int64_t>(SR) + 1 < TL(P))) {
        T.Rights[P - 1] = static_cast<int32_t>(static_cast<int64_t>(SL) - g - 1);
        // With the previous column cut back the source may now stand free in front of P, and then
        // it becomes a column of its own.
        if (E <= TL(P) && TR(P - 1) + g <= SL) {
          insertAt(P);
          ++p;
          return 0;
        }
        trimmed = true;
      }
      if (P + 1 < n && TL(P + 1) < E) {
        const int64_t v = TL(P + 1);
        if (m == 12 || static_cast<double>(v) <= static_cast<double>(SR) - 1.5 * static_cast<double>(h)) {
          // 3 and 13 are the codes given below where right edges agree; a source carrying one is
          // not cut on its right.
          if (S.Aligns[s] == 3 || S.Aligns[s] == 13)
            return -1;
          // With h = 20 and Highs at 300, a neighbour starting at 341 passes outright. One at 335
          // passes only if it is also more than 2 * G beyond Highs and the source is narrower than
          // 120.
          if (v <= S.Highs[s] + 2 * h && (v <= S.Highs[s] + 2 * G || static_cast<int64_t>(SR) - SL >= 6 * h))
            return -1;
          if (P + 3 < n && TL(P + 2) <= SR + h && TL(P + 3) <= SR + G)
            return -1;
          SR = static_cast<int32_t>(v - G);
          ++adjusted;
        } else if (S.Highs[s] + h < v) {
          SR = static_cast<int32_t>(v - g - 1);
        } else if (SR + 2 * G < T.Lows[P + 1]) {
          T.Lefts[P + 1] = static_cast<int32_t>(SR + G);
        } else {
          // The last resort cuts into the source itself, so Highs comes down with the right edge
          // and code 5 replaces the merge's usual result.
          if (!D::Between(static_cast<int64_t>(SR) - 2 * h, Half(static_cast<int64_t>(S.Lows[s]) + SR), v))
            return -1;
          const int64_t x = TL(P + 1) - g - 1;
          SR = static_cast<int32_t>(x);
          S.Highs[s] = static_cast<int32_t>(std::min<int64_t>(S.Highs[s], x));
          ++adjusted;
          code = 5;
        }
        handled = true;
      }
      if (!handled && !trimmed)
        return -1;
    }
  }
  // 7. The next source column reaches back into column P.
  if (s + 1 < S.Count()) {
    const int64_t v = S.Lefts[s + 1];
    if (m == 12 && v < g + TR(P)) {
      if (T.Aligns[P] == 3 || S.Aligns[s] == 13)
        return -1;
      const int64_t H = T.LineHeight;
      // Column P is kept for the next source column: its left edge moves up to that column's
      // start, the cursor stays, and the present source column is not merged.
      if (v <= T.Highs[P] + 2 * H && (v <= T.Highs[P] + H || TR(P) - TL(P) >= 6 * H)) {
        if (T.Lows[P] <= G + v)
          return -1;
        T.Lefts[P] = static_cast<int32_t>(v);
        ++adjusted;
        return 0;
      }
      T.Rights[P] = static_cast<int32_t>(v - G);
      ++adjusted;
    } else if (m == 10 && v < TR(P) + g && static_cast<double>(TR(P) + g - v) < 0.2 * S.LineHeight &&
               v >= T.Highs[P] + g) {
      T.Rights[P] = static_cast<int32_t>(v - g);
    }
  }
  // 8. Alignment rules.
  const int ta = T.Aligns[P], sa = S.Aligns[s];
  const int32_t sf = S.Flags[s], tf = T.Flags[P];
  // These are taken after all trimming, so the rules below compare the edges as they now stand.
  const int64_t TLp = TL(P), TRp = TR(P);
  const int64_t dl = D::Abs(SL - TLp), dr = D::Abs(SR - TRp);
  const bool bothFlags = sf != 0 && tf != 0;
  enum Rule { LeftRule, RightRule, CentreRule } rule = RightRule;
  const bool leftPair = (ta == -1 || ta == 1) && (sa == -1 || sa == 1);
  if (leftPair && dl < t) {
    rule = LeftRule;
    // Right edges win only when they agree at least three times better on both counts: with t =
    // 20, dr = 5 and dl = 10 give 15 < 20 and 20 < 30.
    if (ta == -1 && sa == -1 && bothFlags && dr * 3.0 < t && t < dl * 3.0 && m != 3)
      rule = RightRule;
  } else if (sa == 1 && (ta == -1 || ta == 0 || ta == 1) && S.LineCount >= 2 &&
             static_cast<int64_t>(SR) - SL > 10LL * t) {
    rule = dl < 2LL * t ? LeftRule : RightRule;
  } else if (ta == 1 && T.LineCount >= 2 && TRp - TLp > 10LL * t) {
    rule = dl < 2LL * t ? LeftRule : RightRule;
  } else if (ta == 1) {
    // A target aligned 1 fails the centre test too, so this choice leads straight to the loose
    // merge.
    rule = CentreRule;
  }
  if (rule == LeftRule) {
    D::CombineFlags(T, P, sf);
    // An undecided target becomes 1 once the right edges differ or the source is 1; otherwise it
    // stays open for a later right or centre match.
    if (ta == -1 && (dr >= t || sa == 1))
      T.Aligns[P] = 1;
    if (m == 7 &&
        ((P + 1 < n && TL(P + 1) <= static_cast<int64_t>(SR) + 1) || (s + 1 < S.Count() && S.Lefts[s + 1] <= TRp + 1)))
      return -1;
    widen(P);
    ++p;
    return code;
  }
  if (rule == RightRule) {
    auto rightOk = [m](int a) { return a == -1 || a == 3 || (m == 17 && a == 13); };
    if (rightOk(ta) && rightOk(sa) && dr < t && !(m == 3 && ta == -1 && sa == -1)) {
      if ((D::Strict(m) || m == 7) && (sf == 0) != (tf == 0))
        return -1;
      if (m == 5 && bothFlags && static_cast<int64_t>(SR) - SL > 10LL * t)
        return -1;
      if (ta == -1 && sa == -1) {
        if ((m == 2 || m == 5) && S.LineCount >= 2 && T.LineCount >= 2 && dl > 7LL * t)
          return -1;
        if (D::Strict(m) || m == 13) {
          if (dl > 5LL * t)
            return -1;
          const int64_t wider = std::max<int64_t>(static_cast<int64_t>(SR) - SL, TRp - TLp);
          if (static_cast<double>(dl) > t * NearFactor && wider < 12LL * t)
            return -1;
        }
      }
      D::CombineFlags(T, P, sf);
      T.Aligns[P] = 3;
      widen(P);
      ++p;
      return code;
    }
  }
  // Centre.
  if ((ta == -1 || ta == 2) && sa != 1 && sa != 3 && sa != 13 &&
      D::Abs(Half(static_cast<int64_t>(SL) + SR) - Half(TLp + TRp)) < t) {
    D::CombineFlags(T, P, sf);
    T.Aligns[P] = 2;
    widen(P);
    ++p;
    if (code == 5)
      return 5;
    return ta == 2 && sa == 2 ? code : 2;
  }
  // Loose merge.
  if (D::Strict(m)) {
    const int64_t wider = std::max<int64_t>(static_cast<int64_t>(SR) - SL, TRp - TLp);
    if (dl > 4LL * t && !bothFlags)
      return -1;
    if (static_cast<double>(dl) > t * NearFactor && wider < 12LL * t)
      return -1;
    if (sf == 1 && tf == 1 && (S.Highs[s] < T.Lows[P] || T.Highs[P] < S.Lows[s]))
      return -1;
    if (m == 3 && !(sf == 0 && tf == 0) && ((ta == 3 && (sa == 3 || sa == -1)) || (sa == 3 && ta == -1)))
      return -1;
    if ((m == 1 || m == 2) && sf != 0 && tf == 0)
      return -1;
  }
  D::CombineFlags(T, P, sf);
  auto rightish = [](int a) { return a == -1 || a == 3 || a == 13; };
  T.Aligns[P] = rightish(ta) && rightish(sa) && dr < t ? 13 : 0;
  int result = 0;
  if (code == 5) {
    result = 5;
  } else {
    // With t = 20 and a target from 100 to 300, a source within 41 to 359 still counts as
    // contained.
    const bool inside = TLp - 3LL * t < SL && SR < TRp + 3LL * t;
    const bool centreInside = m == 10 && D::Between(Half(TLp + TRp), SL, SR);
    const bool spans =
        m == 17 && sf == 0 && D::Between(TLp, SL, SR) && D::Between(TRp, SL, static_cast<int64_t>(SR) + g);
    result = inside || centreInside || spans ? 4 : 0;
  }
  widen(P);
  ++p;
  return result;
}

bool ForecastStructCalc::PlaceColumns(int mode, ColumnData& S, ColumnData& T, int g, PlacementCounts& counts) const {
  const int64_t th = T.LineHeight, sh = S.LineHeight;
  // Line heights must lie within 35 percent of the target's: against 20, a source of 26 passes and
  // one of 27 does not.
  if (!(static_cast<double>(th) * 0.35 > static_cast<double>(th > sh ? th - sh : sh - th)) || S.Count() == 0)
    return false;
  int p = 0;
  for (size_t s = 0; s < S.Count(); ++s) {
    const int before = p;
    const size_t columnsBefore = T.Count();
    const int r = PlaceColumn(mode, S, T, s, p, g, T.LineHeight, counts.Adjusted);
    // After a merge, p - 1 is the column just merged, and its flag is read after the two flags
    // were combined.
    const bool bothFlags = S.Flags[s] != 0 && p >= 1 && static_cast<size_t>(p) <= T.Count() && T.Flags[p - 1] != 0;
    switch (r) {
    // T and the counts stay as far as they got; nothing is rolled back.
    case -1: return false;
    case 0:
      if (T.Count() > columnsBefore)
        ++counts.Unmatched;
      else if (bothFlags)
        ++counts.FlagLoose;
      break;
    case 1:
      ++counts.Matched;
      if (bothFlags)
        ++counts.FlagMatched;
      break;
    case 2: ++counts.Centred; break;
    case 4: ++counts.Contained; break;
    case 5: ++counts.Shrunk; break;
    default: break;
    }
    // Target columns jumped over before a match have no partner: a cursor going from 1 to 4 passed
    // three, one of them matched, so two are added.
    if (r != 0 && p - before > 1)
      counts.Unmatched += p - before - 1;
  }
  const size_t k = S.Count(), K = T.Count();
  if (1 < k && k < K) {
    // Target columns beyond the last source column were never reached by the cursor. They count as
    // unmatched if they start more than 2 right of its edge, looking back no further than index k.
    const int64_t edge = static_cast<int64_t>(S.Rights[k - 1]) + 2;
    if (edge < T.Lefts[K - 1])
      for (size_t i = K; i-- > k;)
        if (T.Lefts[i] > edge)
          ++counts.Unmatched;
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor
