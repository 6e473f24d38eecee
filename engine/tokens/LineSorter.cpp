/*
 * Keeps lines in a list ordered by an integer coordinate and folds together whatever falls on the
 * same coordinate or close to it. AddLine places or merges single contributions and Cluster then
 * joins neighbours; the merging rules sit in static helpers that work on plain lines, without a
 * list. The line count and the stored extremes have to follow each change of the list. Position
 * lookups read a flat snapshot that does not follow later changes, so additions and clustering
 * come first and BuildIndex after them.
 */
#include "engine/tokens/LineSorter.h"

#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/tokens/BlockCacheAllocator.h"
#include "engine/tokens/Token.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace LineSorterDetail {

// Saturates a 64-bit sum at the int32_t limits, so a count or length that grows too large stays at
// the limit instead of wrapping to the other sign.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                                std::min<int64_t>(std::numeric_limits<int32_t>::max(), v)));
}

// The share of the extent the contributions cover; a line without extent
// (one point wide) counts as full rather than as a division by zero, whose
// NaN or infinity would fail or pass every fill threshold of the row passes.
double FillOf(int32_t length, int32_t min, int32_t max) {
  // Widened before subtracting, since the extent of two int32_t values can need 33 bits.
  const double extent = static_cast<double>(max) - static_cast<double>(min);
  if (extent == 0)
    return 1.0;
  // Lengths of overlapping contributions add up, so the share can exceed 1: a length of 180 over
  // 100 to 300 gives 0.9, a length of 250 gives 1.25.
  return static_cast<double>(length) / extent;
}

int64_t Distance(int32_t a, int32_t b) { return std::llabs(static_cast<int64_t>(a) - static_cast<int64_t>(b)); }

// The first local minimum of the distance to value along entries whose
// values rise strictly: the nearer of the two entries around value, the
// lower one on a tie.
template <class ValueAt>
int32_t NearestRising(size_t n, int32_t value, ValueAt at) {
  // Binary search for the first entry not below value; lo ends as its position, or as n when every
  // entry is smaller.
  size_t lo = 0, hi = n;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (at(mid) < value)
      lo = mid + 1;
    else
      hi = mid;
  }
  // An empty sequence ends here as well and yields 0, so a caller has to rule out emptiness before
  // using the position.
  if (lo == 0)
    return 0;
  if (lo == n)
    return static_cast<int32_t>(n - 1);
  // The strict comparison keeps the lower entry on a tie: between 10 and 20, the value 15 picks 10
  // and 16 picks 20.
  return Distance(at(lo), value) < Distance(at(lo - 1), value) ? static_cast<int32_t>(lo)
                                                                : static_cast<int32_t>(lo - 1);
}

} // namespace LineSorterDetail

LineSorter::LineSorter(bool ascending, bool tableMode)
    // The list and its count in one block of the thread's block cache.
    : Lines(std::allocate_shared<LineList>(BlockCacheAllocator<LineList>())), TableMode(tableMode),
      Ascending(ascending) {}

// The fields not set here keep their defaults, so a new row starts as a table row in section 0
// with no section end.
Line LineSorter::MakeLine(int32_t value, int32_t count, int32_t length, int32_t min, int32_t max, double size,
                          bool marked, int32_t fontID) {
  Line line;
  line.Value = value;
  line.Count = count;
  line.Length = length;
  line.Min = min;
  line.Max = max;
  line.Size = size;
  line.Marked = marked;
  line.FontID = fontID;
  line.Fill = LineSorterDetail::FillOf(length, min, max);
  return line;
}

void LineSorter::AddInto(Line& l, int32_t count, int32_t length, int32_t min, int32_t max, double size, bool marked,
                         int32_t fontID) {
  namespace D = LineSorterDetail;
  l.Count = D::Clamp32(static_cast<int64_t>(l.Count) + count);
  l.Length = D::Clamp32(static_cast<int64_t>(l.Length) + length);
  l.Min = std::min(l.Min, min);
  l.Max = std::max(l.Max, max);
  l.Marked = l.Marked || marked;
  // Not a true mean but a running one that favours the latest addition: sizes 10, 12 and 8 give 11
  // and then 9.5.
  l.Size = (size + l.Size) * 0.5;
  // Once 0, the font stays 0, because a later nonzero font differs from it too.
  if (l.FontID != fontID)
    l.FontID = 0;
  // Comes last because it needs the updated length and extent.
  l.Fill = D::FillOf(l.Length, l.Min, l.Max);
}

// Starts from the caller's tolerance and replaces it by a fixed step for small fonts, judged by
// the smaller of the two sizes. Sizes of 0.5 or less count as unknown and leave the tolerance
// alone.
int32_t LineSorter::NeighbourTolerance(double sizeA, double sizeB, int32_t tolerance, bool sizeDependent,
                                       bool tableMode) {
  int32_t e = tolerance;
  if (sizeA > 0.5 && sizeB > 0.5) {
    const double s = std::min(sizeA, sizeB);
    // The limits are tested from large to small, so the last one that holds wins: sizes 12 and 6
    // give s = 6, which sets 4 and then 3.
    if (sizeDependent) {
      if (s < 9)
        e = 4;
      if (s < 7.2)
        e = 3;
      if (s < 5)
        e = 2;
      if (s < 2)
        e = 1;
    }
    if (tableMode) {
      if (s < 5)
        e = 2;
      if (s < 2)
        e = 1;
    }
  }
  return e;
}

// Must run before ClusterInto, which adds the counts together and so destroys the weights used
// here.
int32_t LineSorter::ClusteredValue(const Line& l, const Line& other) {
  if (other.Count == 0)
    return l.Value;
  // Values times counts outgrow 32 bits long before either does.
  const int64_t counts = static_cast<int64_t>(l.Count) + other.Count;
  // Counts that cancel out have no average: dividing by them is undefined.
  if (counts == 0)
    return l.Value;
  // Weighted by the counts: value 100 with count 3 and value 104 with count 1 give 404 / 4 = 101.
  const int64_t average =
      (static_cast<int64_t>(l.Value) * l.Count + static_cast<int64_t>(other.Value) * other.Count) / counts;
  return LineSorterDetail::Clamp32(average);
}

void LineSorter::ClusterInto(Line& l, const Line& other) {
  namespace D = LineSorterDetail;
  l.Count = D::Clamp32(static_cast<int64_t>(l.Count) + other.Count);
  l.Min = std::min(l.Min, other.Min);
  l.Max = std::max(l.Max, other.Max);
  l.Marked = l.Marked || other.Marked;
  l.Length = D::Clamp32(static_cast<int64_t>(l.Length) + other.Length);
  l.Size = (l.Size + other.Size) * 0.5;
  l.Fill = D::FillOf(l.Length, l.Min, l.Max);
  if (l.FontID != other.FontID)
    l.FontID = 0;
}

int32_t LineSorter::NearestOfRising(const std::vector<int32_t>& values, int32_t value) {
  return LineSorterDetail::NearestRising(values.size(), value, [&values](size_t i) { return values[i]; });
}

// Keeps only the line count in step; the extremes are left to AddLine, which knows at which end
// the line went in.
LineSorter::LineList::iterator LineSorter::InsertNew(LineList::iterator before, int32_t value, int32_t count,
                                                  int32_t length, int32_t min, int32_t max, double size, bool marked,
                                                  int32_t fontID) {
  const LineList::iterator at = Lines->insert(before, MakeLine(value, count, length, min, max, size, marked, fontID));
  ++LineCount;
  return at;
}

void LineSorter::AddLine(int32_t value, int32_t count, int32_t length, int32_t min, int32_t max, double size,
                         bool marked, int32_t fontID) {
  if (Lines->empty()) {
    InsertNew(Lines->end(), value, count, length, min, max, size, marked, fontID);
    // Both pairs of extremes start equal, but Erase updates only MaxValue and MinValue; MaxAdded
    // and MinAdded keep the range as it was added, whatever clustering does later.
    MaxValue = MinValue = MaxAdded = MinAdded = value;
    return;
  }
  // In list order "before" means smaller when ascending, larger otherwise.
  auto before = [this](int32_t a, int32_t b) { return Ascending ? a < b : a > b; };
  // Each round either settles the value at this line or proves that it belongs after it. With 10
  // and 30 in an ascending list, 20 passes 10 and goes in before 30.
  for (LineList::iterator it = Lines->begin(); it != Lines->end(); ++it) {
    if (it->Value == value) {
      AddInto(*it, count, length, min, max, size, marked, fontID);
      return;
    }
    // Only the first line needs this test; further on, the round before has already compared the
    // value with this line.
    if (it == Lines->begin() && before(value, it->Value)) {
      InsertNew(it, value, count, length, min, max, size, marked, fontID);
      (Ascending ? MinValue : MaxValue) = value;
      (Ascending ? MinAdded : MaxAdded) = value;
      return;
    }
    const LineList::iterator next = std::next(it);
    if (next == Lines->end()) {
      InsertNew(next, value, count, length, min, max, size, marked, fontID);
      (Ascending ? MaxValue : MinValue) = value;
      (Ascending ? MaxAdded : MinAdded) = value;
      return;
    }
    if (before(value, next->Value)) {
      InsertNew(next, value, count, length, min, max, size, marked, fontID);
      return;
    }
  }
}

void LineSorter::Erase(LineList::iterator position) {
  const bool hasBefore = position != Lines->begin();
  // Fetched before the erase, which invalidates the position itself but no other iterator of the
  // list.
  const LineList::iterator before = hasBefore ? std::prev(position) : Lines->end();
  Lines->erase(position);
  --LineCount;
  if (!hasBefore)
    return;
  if (before == Lines->begin())
    (Ascending ? MinValue : MaxValue) = before->Value;
  // When a single line remains, this test and the one above both hold, and both extremes take its
  // value.
  if (std::next(before) == Lines->end())
    (Ascending ? MaxValue : MinValue) = before->Value;
}

void LineSorter::Delete(LineIterator& it) {
  // IsEnd goes first because GetContainer throws a different error for an iterator that was never
  // set.
  if (it.IsEnd() || it.GetContainer() != Lines)
    WRT_THROW(wrongParam);
  Erase(it.GetPosition());
  // The erased position must not be used again, so the caller's iterator is emptied.
  it.Clear();
}

void LineSorter::Cluster(int32_t tolerance) {
  namespace D = LineSorterDetail;
  if (Lines->empty())
    return;
  LineList::iterator l = Lines->begin();
  while (true) {
    const LineList::iterator n = std::next(l);
    if (n == Lines->end())
      break;
    const int32_t e = NeighbourTolerance(l->Size, n->Size, tolerance, SizeDependentTolerance, TableMode);
    // The distance must be strictly below the tolerance, so a tolerance of 0 merges nothing. After
    // a merge l stays put and meets its next neighbour with the new value: 100, 103 and 106 with
    // count 1 and tolerance 5 become 101 and 106, as 106 is then exactly 5 away.
    if (D::Distance(l->Value, n->Value) >= static_cast<int64_t>(e)) {
      l = n;
      continue;
    }
    // L takes its merged value before N goes, so an extreme that the
    // removal hands to L is the merged one.
    l->Value = ClusteredValue(*l, *n);
    ClusterInto(*l, *n);
    Erase(n);
  }
}

LineSorter::LineIterator LineSorter::GetLineWithValue(int32_t value) const {
  namespace D = LineSorterDetail;
  if (Lines->empty())
    WRT_THROW(inconsistency);
  LineList::iterator previous = Lines->end();
  for (LineList::iterator it = Lines->begin(); it != Lines->end(); ++it) {
    if (it->Value == value)
      return LineIterator(Lines, it);
    // Stopping at the first larger value relies on values that rise along the list.
    if (it->Value > value) {
      if (previous != Lines->end() && D::Distance(previous->Value, value) <= D::Distance(it->Value, value))
        return LineIterator(Lines, previous);
      return LineIterator(Lines, it);
    }
    previous = it;
  }
  return LineIterator(Lines, std::prev(Lines->end()));
}

// Entries keep the list order, so a snapshot position also fits GetValueAt as long as the list has
// not changed since.
void LineSorter::BuildIndex() {
  IndexBuilt = true;
  Index.clear();
  Index.reserve(static_cast<size_t>(std::max<int32_t>(0, LineCount)));
  for (const Line& l : *Lines)
    Index.push_back(IndexEntry{l.Value, l.Count, l.Marked});
}

int32_t LineSorter::GetClosestLineIndex(int32_t value, bool markedOnly) {
  namespace D = LineSorterDetail;
  // Only an empty snapshot is refreshed here; a filled one is used as it is, even after the list
  // has changed.
  if (Index.empty())
    BuildIndex();
  if (Index.empty())
    return -1;
  const size_t n = Index.size();
  size_t best = 0;
  if (markedOnly) {
    while (best < n && !Index[best].Marked)
      ++best;
    if (best == n)
      WRT_THROW(unknown);
  }
  int64_t distance = D::Distance(Index[best].Value, value);
  // Forward while the distance falls strictly: the first local minimum.
  for (size_t next = best + 1; next < n; ++next) {
    if (markedOnly && !Index[next].Marked)
      continue;
    const int64_t d = D::Distance(Index[next].Value, value);
    // An equal distance stops the walk too, so the earlier line wins a tie. For 19 among 10, 20
    // and 30 the distances are 9, 1 and 11, and the result is position 1.
    if (d >= distance)
      break;
    distance = d;
    best = next;
  }
  return static_cast<int32_t>(best);
}

int32_t LineSorter::GetValueAt(int32_t position) const {
  if (position < 0 || position >= LineCount)
    return -1;
  LineList::const_iterator it = Lines->begin();
  std::advance(it, position);
  return it->Value;
}

void LineSorter::Merge(const LineSorter* other) {
  if (!other)
    WRT_THROW(wrongParam);
  if (other == this) {
    // Adding to the list being read: read a copy.
    const LineList copy = *Lines;
    for (const Line& l : copy)
      AddLine(l.Value, l.Count, l.Length, l.Min, l.Max, l.Size, l.Marked, l.FontID);
    return;
  }
  // Goes through AddLine, so equal values merge; text flags, section ends and section numbers of
  // the other sorter are not carried over.
  for (const Line& l : *other->Lines)
    AddLine(l.Value, l.Count, l.Length, l.Min, l.Max, l.Size, l.Marked, l.FontID);
}

// Text and table rows are numbered by separate counters, so one section number can cover rows of
// both kinds.
int32_t LineSorter::GetMaxCountInSection(int32_t section) const {
  int32_t best = 0;
  for (const Line& l : *Lines)
    if (l.SectionNo == section)
      best = std::max(best, l.Count);
  return best;
}

LineSorter::LineIterator LineSorter::Begin() const { return LineIterator(Lines, Lines->begin()); }

LineSorter::LineIterator LineSorter::End() const { return LineIterator(Lines, Lines->end()); }

} // namespace WRT
} // namespace Brevanteclor
