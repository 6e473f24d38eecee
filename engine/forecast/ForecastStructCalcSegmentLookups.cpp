// Positional questions about segment lists (ordered by page, then top to
// bottom): the segment above or below a line, where a new one goes, the
// neighbours of a band, whether the next segment continues a set, totals
// rows and the table search's range; and the renumbering of set references
// after sets merge.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace SegmentLookupsDetail {

typedef std::vector<TableSegment> List;

bool Valid(int i, const List& l) { return i >= 0 && static_cast<size_t>(i) < l.size(); }

bool ValidSet(int i, const std::vector<ColumnData>& s) { return i >= 0 && static_cast<size_t>(i) < s.size(); }

// A set index out of range yields zone 0, so a segment with no usable set compares as if it were
// in zone 0.
int ZoneOf(int set, const std::vector<ColumnData>& S) {
  return ValidSet(set, S) ? S[static_cast<size_t>(set)].Zone : 0;
}

} // namespace SegmentLookupsDetail

// Leaves in index the last segment on the page whose Top is less than y. With tops 10, 50 and 90,
// a y of 60 gives the segment at 50, and a y of 50 gives the one at 10, since an equal Top does
// not count as above. If even the page's first segment starts at or below y, index becomes -1. If
// the page has no segments, index keeps the caller's value, so callers must seed it.
void ForecastStructCalc::FindSegmentAboveLine(int y, int& index, int page, const std::vector<TableSegment>& list) {
  bool first = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const TableSegment& g = list[i];
    if (g.PageNo < page)
      continue;
    if (g.PageNo > page)
      break;
    if (g.Top >= y) {
      if (first)
        index = -1;
      return;
    }
    index = static_cast<int>(i);
    first = false;
  }
}

// Gives the place of the first segment on the page that ends below y, or the place after the
// page's last segment. A Bottom equal to y counts as above, so passing a segment's own Bottom
// yields a place behind it. A page without segments leaves position as the caller set it.
void ForecastStructCalc::FindSegmentInsertPos(int y, int& position, int page, const std::vector<TableSegment>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const TableSegment& g = list[i];
    if (g.PageNo < page)
      continue;
    if (g.PageNo > page)
      break;
    if (g.Bottom > y) {
      position = static_cast<int>(i);
      return;
    }
    position = static_cast<int>(i) + 1;
  }
}

// Looks in L for the first segment on the page that starts below y. A valid r names a segment of R
// that can get in the way, and a negative r asks about L alone. The result is an index into L, or
// -1.
int ForecastStructCalc::FindNextSegment(int r, int y, int page, int s, const std::vector<TableSegment>& R,
                                        const std::vector<TableSegment>& L, const std::vector<ColumnData>& S) {
  namespace D = SegmentLookupsDetail;
  if (L.empty())
    return -1;
  int answer = -1;
  if (r < 0) {
    for (size_t j = 0; j < L.size(); ++j) {
      if (L[j].PageNo < page)
        continue;
      if (L[j].PageNo > page)
        break;
      if (y < L[j].Top) {
        answer = static_cast<int>(j);
        break;
      }
    }
  } else {
    const bool ref = D::Valid(r, R);
    for (size_t j = 0; j < L.size(); ++j) {
      if (L[j].PageNo < page)
        continue;
      // The reference segment ends between y and this candidate, so it comes first and L has no
      // direct successor to offer.
      if (ref && y < R[static_cast<size_t>(r)].Bottom && R[static_cast<size_t>(r)].Bottom < L[j].Top)
        return -1;
      if (L[j].PageNo > page)
        return -1;
      if (y < L[j].Top) {
        const bool skip = ref && R[static_cast<size_t>(r)].PageNo <= page && R[static_cast<size_t>(r)].Bottom == y &&
                          R[static_cast<size_t>(r)].Bottom < L[j].Top;
        if (!skip) {
          answer = static_cast<int>(j);
          break;
        }
      }
    }
  }
  // A negative s switches the zone test off. A zone of -1 for s accepts a segment of any zone.
  // Otherwise a mismatch gives -1 at once, and no segment further down is tried.
  if (answer >= 0 && s >= 0) {
    const int zone = D::ZoneOf(s, S);
    if (zone != -1 && zone != D::ZoneOf(L[static_cast<size_t>(answer)].ColSet, S))
      return -1;
  }
  return answer;
}

// Mirror of FindNextSegment: walks L from the end, so the first hit is the nearest segment
// starting above y. A valid reference on the same page bounds the search. With its Top at 40 and y
// at 100, a candidate at 60 is the answer, while one at 30 gives -1 because the reference lies
// nearer to y.
int ForecastStructCalc::FindPrevSegment(int r, int y, int page, int s, const std::vector<TableSegment>& R,
                                        const std::vector<TableSegment>& L, const std::vector<ColumnData>& S) {
  namespace D = SegmentLookupsDetail;
  const bool ref = D::Valid(r, R);
  int answer = -1;
  for (size_t n = L.size(); n-- > 0;) {
    const TableSegment& g = L[n];
    if (g.PageNo > page)
      continue;
    if (g.PageNo < page)
      break;
    if (!ref) {
      if (g.Top < y) {
        answer = static_cast<int>(n);
        break;
      }
      continue;
    }
    const TableSegment& q = R[static_cast<size_t>(r)];
    if (g.PageNo == q.PageNo && g.Top < q.Top)
      return -1;
    if (g.Top < y && (g.Top >= q.Top || q.PageNo < page)) {
      answer = static_cast<int>(n);
      break;
    }
  }
  // The zones must be equal here; a zone of -1 is not treated as matching everything, as it is in
  // FindNextSegment.
  if (answer >= 0 && s >= 0 && D::ZoneOf(s, S) != D::ZoneOf(L[static_cast<size_t>(answer)].ColSet, S))
    return -1;
  return answer;
}

// Returns the lower of two edges: the bottom of R's segment r, if it is on the page, and the
// bottom of the previous segment in L. The index is set only when L wins; on a tie, or when R
// wins, it is -1. The result is -1 when neither list has a segment to offer. A null index is
// allowed.
int ForecastStructCalc::GetPrevBottom(int y, int r, int page, int s, int* index, const std::vector<TableSegment>& R,
                                      const std::vector<TableSegment>& L, const std::vector<ColumnData>& S) {
  namespace D = SegmentLookupsDetail;
  const int base = D::Valid(r, R) && R[static_cast<size_t>(r)].PageNo == page ? R[static_cast<size_t>(r)].Bottom : -1;
  const int k = FindPrevSegment(r, y, page, s, R, L, S);
  if (k >= 0 && L[static_cast<size_t>(k)].Bottom > base) {
    if (index)
      *index = k;
    return L[static_cast<size_t>(k)].Bottom;
  }
  if (index)
    *index = -1;
  return base;
}

// Counterpart of GetPrevBottom for the upper edge of what follows: the smaller first line wins,
// and a tie goes to R with index -1. With r at 120 and L's next segment at 90, it returns 90 and
// reports that segment. A negative first line in R counts as unset, so any segment found in L
// replaces it.
int ForecastStructCalc::GetNextFirstLine(int y, int r, int page, int s, int* index, const std::vector<TableSegment>& R,
                                         const std::vector<TableSegment>& L, const std::vector<ColumnData>& S) {
  namespace D = SegmentLookupsDetail;
  const int k = FindNextSegment(r, y, page, s, R, L, S);
  if (D::Valid(r, R) && R[static_cast<size_t>(r)].PageNo == page) {
    const int base = R[static_cast<size_t>(r)].FirstLineY;
    if (k >= 0 && (base < 0 || L[static_cast<size_t>(k)].FirstLineY < base)) {
      if (index)
        *index = k;
      return L[static_cast<size_t>(k)].FirstLineY;
    }
    if (index)
      *index = -1;
    return base;
  }
  if (index)
    *index = k;
  return k >= 0 ? L[static_cast<size_t>(k)].FirstLineY : -1;
}

// Finds the neighbours of the band a to b in R first, then lets L offer nearer ones. position,
// prev and next are indexes into R; prevOut and nextOut are indexes into L, or -1 when L has
// nothing nearer. The return value is the first line of whatever follows the band.
int ForecastStructCalc::GetBandNeighbours(int a, int b, int s, int& position, int& prev, int& prevOut, int& next,
                                          int& nextOut, int page, const std::vector<TableSegment>& R,
                                          const std::vector<ColumnData>& S, const std::vector<TableSegment>& L) {
  position = 0;
  // Stops at the first segment on the page that reaches a or lies below it, or at the last one not
  // past the page. With bottoms 50, 100 and 150, an a of 90 gives position 1, prev 0 and next 1.
  // An a of 200 gives position 2, prev 2 and next -1, which is the case the lastOfPage test
  // covers.
  if (R.size() >= 2)
    for (size_t i = 0; i + 1 < R.size() && R[i + 1].PageNo <= page; ++i) {
      if (R[i].PageNo >= page && R[i].Bottom >= a)
        break;
      position = static_cast<int>(i) + 1;
    }
  prev = -1;
  next = -1;
  if (!R.empty()) {
    const size_t p = static_cast<size_t>(position);
    const bool lastOfPage = p + 1 >= R.size() || R[p + 1].PageNo > page;
    if (lastOfPage && R[p].PageNo == page && R[p].Bottom < a)
      prev = position;
    else if (p > 0 && R[p - 1].PageNo == page)
      prev = position - 1;
    if (R[p].PageNo == page && R[p].Bottom >= a)
      next = position;
  }
  prevOut = -1;
  // Called for the index it leaves in prevOut; the bottom it returns is not needed.
  GetPrevBottom(a, prev, page, s, &prevOut, R, L, S);
  nextOut = -1;
  return GetNextFirstLine(b, next, page, s, &nextOut, R, L, S);
}

// True when the segment of R behind k has set s, starts close enough, and L2 has no segment that
// comes before it.
bool ForecastStructCalc::NextSegmentContinues(int page, int s, int k, const std::vector<ColumnData>& S,
                                              const std::vector<TableSegment>& R, const std::vector<ColumnData>& S2,
                                              const std::vector<TableSegment>& L2) const {
  namespace D = SegmentLookupsDetail;
  if (!D::Valid(k, R) || !D::ValidSet(s, S))
    return false;
  const int y = R[static_cast<size_t>(k)].Bottom;
  // Zero doubles as the mark for a page without segments: the range test on v below then fails.
  int v = 0;
  FindSegmentInsertPos(y, v, page, R);
  if (FindNextSegment(v, y, page, -1, R, L2, S2) >= 0)
    return false;
  if (!(0 < v && static_cast<size_t>(v) < R.size()))
    return false;
  const TableSegment& n = R[static_cast<size_t>(v)];
  // The gap must be under five line heights. With GridUnitsPerPoint 20 and LineHeight 240, a gap
  // of 59 passes (1180 < 1200) and one of 60 does not. The subtraction is done in 64 bits so that
  // extreme coordinates cannot overflow.
  return (static_cast<int64_t>(n.FirstLineY) - y) * GridUnitsPerPoint < 5LL * S[static_cast<size_t>(s)].LineHeight &&
         n.ColSet == s;
}

bool ForecastStructCalc::PrevSegmentContinues(int page, int s, int k, const std::vector<ColumnData>& S,
                                              const std::vector<TableSegment>& R, const std::vector<ColumnData>& S2,
                                              const std::vector<TableSegment>& L2) const {
  namespace D = SegmentLookupsDetail;
  if (!D::Valid(k, R) || !D::ValidSet(s, S))
    return false;
  const int t = R[static_cast<size_t>(k)].Top;
  // Seeded one past the end, so that a page without segments leaves v out of range and the test
  // below returns false.
  int v = static_cast<int>(R.size());
  FindSegmentAboveLine(t, v, page, R);
  if (FindPrevSegment(v, t, page, -1, R, L2, S2) >= 0)
    return false;
  if (!(v > 0 && static_cast<size_t>(v) < R.size()))
    return false;
  const TableSegment& q = R[static_cast<size_t>(v)];
  // Same limit of five line heights as in NextSegmentContinues, measured from the upper segment's
  // bottom to the first line of k.
  return (static_cast<int64_t>(R[static_cast<size_t>(k)].FirstLineY) - q.Bottom) * GridUnitsPerPoint <
             5LL * S[static_cast<size_t>(s)].LineHeight &&
         q.ColSet == s;
}

// Follows the merge of set a into set b: links to a turn to b, and links above a close the gap. b
// must already be the number valid after a is gone. With a = 2 and b = 1, links 1, 2, 3 become 1,
// 1, 2.
void ForecastStructCalc::RenumberLinkedSets(int a, int b, std::vector<ColumnData>& sets) {
  for (ColumnData& c : sets) {
    if (c.LinkedSet == a)
      c.LinkedSet = b;
    else if (c.LinkedSet > a)
      --c.LinkedSet;
  }
}

// The lower of the two numbers survives, whichever order they are passed in. With 4 and 2,
// references 2, 4, 5 become 2, 2, 4. The branches exclude each other, so a 5 lowered to 4 is not
// then turned into 2.
void ForecastStructCalc::RenumberTwinSets(int u, int v, std::vector<ColumnData>& sets) {
  const int m = std::max(u, v), low = std::min(u, v);
  for (ColumnData& c : sets) {
    if (c.TwinSet > m)
      --c.TwinSet;
    else if (c.TwinSet == m)
      c.TwinSet = low;
  }
}

// Coordinates must match exactly, with no tolerance. A totals segment counts if its bottom is at
// the bottom of segment k or at its first line. The loose totals are consulted only if both is set
// and the main list gave no match.
bool ForecastStructCalc::EndsAtTotalsRow(int k, const std::vector<TableSegment>& list, bool both) const {
  namespace D = SegmentLookupsDetail;
  if (!D::Valid(k, list))
    return false;
  const TableSegment& g = list[static_cast<size_t>(k)];
  auto scan = [&g](const std::vector<TableSegment>& totals) {
    for (const TableSegment& t : totals) {
      if (t.PageNo < g.PageNo)
        continue;
      if (t.PageNo > g.PageNo)
        break;
      if (t.Bottom == g.Bottom || t.Bottom == g.FirstLineY)
        return true;
    }
    return false;
  };
  return scan(TotalsSegments) || (both && scan(LooseTotalsSegments));
}

// Settles on a vertical range, then looks for a band of Bands2 whose first line falls in it, ends
// included. The range is that of segment i + 1 if it is on the page, else that of the next segment
// in L, else a to b.
bool ForecastStructCalc::Bands2InNextSegment(int a, int b, int i, int page, const std::vector<TableSegment>& R,
                                             const std::vector<ColumnData>& S,
                                             const std::vector<TableSegment>& L) const {
  namespace D = SegmentLookupsDetail;
  int low = a, high = b;
  if (i >= 0 && D::Valid(i + 1, L) && L[static_cast<size_t>(i) + 1].PageNo == page) {
    low = L[static_cast<size_t>(i) + 1].Top;
    high = L[static_cast<size_t>(i) + 1].Bottom;
  } else {
    // The search asks for a Top greater than the given line, so a - 1 lets a segment starting
    // exactly at a qualify.
    const int k = FindNextSegment(-1, a - 1, page, -1, R, L, S);
    if (k >= 0 && L[static_cast<size_t>(k)].PageNo == page) {
      low = L[static_cast<size_t>(k)].Top;
      high = L[static_cast<size_t>(k)].Bottom;
    }
  }
  for (const TableSegment& band : Bands2)
    if (band.PageNo == page && low <= band.FirstLineY && band.FirstLineY <= high)
      return true;
  return false;
}

namespace SegmentLookupsDetail {

// A segment belongs to the target by its first line alone, ends included, so one that runs on
// below the target still counts. The whole list is visited, so its order does not matter here.
template <class F> void ForTargetSegments(const TableSearchTarget& target, const List& list, F f) {
  for (size_t i = 0; i < list.size(); ++i) {
    const TableSegment& g = list[i];
    if (g.PageNo == target.PageNo && target.Top <= g.FirstLineY && g.FirstLineY <= target.Bottom)
      f(i, g);
  }
}

} // namespace SegmentLookupsDetail

// Answers 1 if only u occurs in the target, 2 if only v does, and 0 if both, neither or no target
// exists.
int ForecastStructCalc::WhichSetInSearchTarget(int u, int v, const std::vector<TableSegment>& list) const {
  if (!SearchTarget || list.empty())
    return 0;
  bool hasU = false, hasV = false;
  SegmentLookupsDetail::ForTargetSegments(*SearchTarget, list, [&](size_t, const TableSegment& g) {
    hasU = hasU || g.ColSet == u;
    hasV = hasV || g.ColSet == v;
  });
  if (hasU && !hasV)
    return 1;
  if (hasV && !hasU)
    return 2;
  return 0;
}

// first is filled only while negative, so the caller must pass it negative to learn the start;
// last is overwritten at each match. Matches at 3, 4 and 5 give first 3 and last 5. Without a
// match both keep their values.
void ForecastStructCalc::SegmentsInSearchTarget(int& first, int& last, const std::vector<TableSegment>& list) const {
  if (!SearchTarget)
    return;
  SegmentLookupsDetail::ForTargetSegments(*SearchTarget, list, [&](size_t i, const TableSegment&) {
    if (first < 0)
      first = static_cast<int>(i);
    last = static_cast<int>(i);
  });
}

// Asks for an extent that contains y, starts below t and is taller than half the page. With a page
// height of 800, an extent from 100 to 510 qualifies (410 > 400), while one from 100 to 500 does
// not.
bool ForecastStructCalc::InLongTableExtent(int page, int y, int t) const {
  const double half = 0.5 * PageHeight();
  for (const TableExtent& e : TableExtents) {
    if (e.PageNo < page)
      continue;
    if (e.PageNo > page)
      break;
    if (e.Top <= y && y <= e.Bottom && t<e.Top&& static_cast<double>(static_cast<int64_t>(e.Bottom) - e.Top)> half)
      return true;
  }
  return false;
}

void ForecastStructCalc::RemoveSetSegments(int start, int page, int s, std::vector<TableSegment>& list) {
  if (start < 0)
    start = 0;
  size_t i = static_cast<size_t>(start);
  // An erase moves the next segment into place i, so the index advances only when a segment is
  // kept.
  while (i < list.size() && list[i].PageNo <= page) {
    if (list[i].ColSet == s)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  // The references from the start position on follow the set's removal;
  // those before it keep their values.
  for (size_t j = static_cast<size_t>(start); j < list.size(); ++j)
    if (list[j].ColSet > s)
      --list[j].ColSet;
}

// Finds the segment whose span from first line to bottom contains y. With spans 10 to 30 and 50 to
// 80, a y of 60 gives the second, while 40 falls in the gap and gives -1 as soon as the second is
// seen to start later. A negative i starts at the front.
int ForecastStructCalc::FindSegmentFromFirstLine(int i, int page, int y, const std::vector<TableSegment>& list) {
  for (size_t j = static_cast<size_t>(std::max(i, 0)); j < list.size(); ++j) {
    const TableSegment& g = list[j];
    if (g.PageNo < page)
      continue;
    if (g.PageNo > page || g.FirstLineY > y)
      return -1;
    if (y <= g.Bottom)
      return static_cast<int>(j);
  }
  return -1;
}

} // namespace WRT
} // namespace Brevanteclor
