// Header band runs of a whole-range chunk grow onto the pages next to them
// that carry the same header tables in the same places.
#include "engine/FullForecast.h"

#include "engine/Geometry.h"
#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace BandNeighbourDetail {

// Without a tokenizer or page the one-based position stands in, so index 4 gives 5. The index
// itself is not checked here; the caller tests it with Valid first.
int NumberOf(const FullForecast::TokenizerList& tokenizers, int i) {
  const Tokenizer* tz = tokenizers[static_cast<size_t>(i)].get();
  return tz && tz->Page ? static_cast<int>(tz->Page->GetNo()) : i + 1;
}

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

} // namespace BandNeighbourDetail

// Compares the run's edge page with the page just outside it, before first for a negative
// direction and after last otherwise. Returns 1 when the walk meets no mismatch, 0 when nothing
// matched, and otherwise the bottom of the upper part that did match. Matched column sets of the
// neighbour get Zone -1, and sets can grow, so callers must not hold references into it.
int FullForecast::CheckBandOnNeighbour(int first, int last, int direction, int depth, const TokenizerList& tokenizers,
                                       std::vector<ColumnData>& sets, std::vector<TableSegment>& segs) const {
  namespace D = BandNeighbourDetail;
  const int r = direction < 0 ? first : last;
  const int nb = r + (direction < 0 ? -1 : 1);
  if (!D::Valid(r, tokenizers.size()) || !D::Valid(nb, tokenizers.size()) || !tokenizers[static_cast<size_t>(r)] ||
      !D::Valid(first, tokenizers.size()) || !D::Valid(last, tokenizers.size()))
    return 0;
  const int rNo = D::NumberOf(tokenizers, r), nNo = D::NumberOf(tokenizers, nb);
  const int n = static_cast<int>(segs.size());
  int R0 = -1, N0 = -1;
  for (int i = 0; i < n && (R0 < 0 || N0 < 0); ++i) {
    if (segs[static_cast<size_t>(i)].PageNo == rNo && R0 < 0)
      R0 = i;
    if (segs[static_cast<size_t>(i)].PageNo == nNo && N0 < 0)
      N0 = i;
  }
  if (R0 < 0 || N0 < 0)
    return 0;
  ForecastStructCalc calc(tokenizers[static_cast<size_t>(r)].get(), *Options);
  // Band segments on pages inside this window may go on sharing a column set; segments outside it
  // may not.
  const int windowLow = std::min(nNo, D::NumberOf(tokenizers, first));
  const int windowHigh = std::max(nNo, D::NumberOf(tokenizers, last));
  int i = R0, j = N0, lastMatched = -1;
  bool mismatch = false;
  // Each round advances i, j or both, so 2 * n rounds are enough to use up both indexes.
  for (int steps = 0; steps <= 2 * n; ++steps) {
    if (i >= n || j >= n || (direction > 0 && i >= N0) || (direction < 0 && j >= R0))
      break;
    const TableSegment& p = segs[static_cast<size_t>(i)];
    const TableSegment& s = segs[static_cast<size_t>(j)];
    // Leaving the band or the page on either side ends the walk without a mismatch, so what
    // matched so far counts as a full match.
    if (!(p.Top < depth && s.Top < depth && p.PageNo == rNo && s.PageNo == nNo))
      break;
    if (GetOverlapRatio(p.Top - 1, p.Bottom, s.Top - 1, s.Bottom) < 0.01) {
      mismatch = true;
      break;
    }
    if (!D::Valid(p.ColSet, sets.size()) || !D::Valid(s.ColSet, sets.size()) ||
        sets[static_cast<size_t>(p.ColSet)].Zone != -1)
      break;
    if (p.ColSet != s.ColSet) {
      const int shared = calc.CountSegmentSharedColumns(p.ColSet, j, -1, -1, 2, sets, segs, true, true);
      const int columns = static_cast<int>(sets[static_cast<size_t>(p.ColSet)].Count());
      // All columns of the reference set, or all but one, must be shared: of 4 columns, 4 or 3
      // pass and 2 do not. The lower bound of 1 matters for a one-column set, where columns - 1 is
      // 0.
      if (shared < 1 || (shared != columns && shared != columns - 1)) {
        mismatch = true;
        break;
      }
      // The set's segments outside the band keep what they were: marking
      // the neighbour's band below must not reach them.
      const int shared_set = s.ColSet;
      // One copy serves all segments that have to leave the shared set, and it is made when the
      // first of them turns up. The push may move the contents of sets, but p and s refer into
      // segs and stay valid.
      int copy = -1;
      for (int k = 0; k < n; ++k) {
        TableSegment& t = segs[static_cast<size_t>(k)];
        if (k == j || t.ColSet != shared_set)
          continue;
        if (t.Top >= depth || t.PageNo < windowLow || t.PageNo > windowHigh) {
          if (copy < 0) {
            sets.push_back(sets[static_cast<size_t>(shared_set)]);
            copy = static_cast<int>(sets.size()) - 1;
          }
          t.ColSet = copy;
        }
      }
    }
    lastMatched = j;
    const int pb = p.Bottom, sb = s.Bottom;
    // Bottoms less than 2 apart finish both segments; otherwise only the one ending higher moves
    // on, so a tall segment can be matched against several short ones. Bottoms 50 and 51 advance
    // both, 50 and 40 just the second.
    if (std::abs(pb - sb) < 2) {
      ++i;
      ++j;
    } else if (sb < pb) {
      ++j;
    } else {
      ++i;
    }
  }
  if (lastMatched < 0)
    return 0;
  auto onBand = [&](int k) {
    const TableSegment& t = segs[static_cast<size_t>(k)];
    return t.Top < depth && t.PageNo == nNo;
  };
  if (!mismatch) {
    for (int k = N0; k < n && onBand(k); ++k)
      if (D::Valid(segs[static_cast<size_t>(k)].ColSet, sets.size()))
        sets[static_cast<size_t>(segs[static_cast<size_t>(k)].ColSet)].Zone = -1;
    return 1;
  }
  int bottom = 0;
  for (int k = N0; k <= lastMatched && onBand(k); ++k) {
    if (D::Valid(segs[static_cast<size_t>(k)].ColSet, sets.size()))
      sets[static_cast<size_t>(segs[static_cast<size_t>(k)].ColSet)].Zone = -1;
    bottom = segs[static_cast<size_t>(k)].Bottom;
  }
  // A bottom of 1 or less becomes 0, because 1 already means a full match.
  return bottom > 1 ? bottom : 0;
}

// Deep runs take over pages of shallower neighbours as far as check allows. An answer of 1 hands
// over the page at the run's own depth, a larger one gives the page that depth, and anything else
// stops the growth. Runs must be adjacent and in page order.
void FullForecast::GrowBandRuns(std::vector<BandRun>& runs, std::vector<int>& pageDepths, int chunkStart,
                                int chunkEnd, const std::function<int(int, int, int, int)>& check) {
  auto setDepth = [&](int page, int depth) {
    const int at = page - chunkStart;
    if (at >= 0 && at < static_cast<int>(pageDepths.size()))
      pageDepths[static_cast<size_t>(at)] = depth;
  };
  // Every step takes a page from a neighbouring run or ends a growth, so
  // the pages of the chunk bound the work.
  const int cap = 4 * (std::max(chunkEnd - chunkStart, 0) + static_cast<int>(runs.size())) + 8;
  int steps = 0;
  for (size_t ci = 0; ci < runs.size(); ++ci) {
    // Backward growth into the shallower runs just before.
    if (ci > 0 && runs[ci].depth > runs[ci - 1].depth) {
      size_t e = ci;
      while (e > 0 && runs[e - 1].depth < runs[ci].depth)
        --e;
      // Kept as a page number, since erasing and inserting runs shifts the indexes.
      const int bound = runs[e].first;
      size_t c = ci;
      while (c > 0 && runs[c].first > bound && runs[c].first > chunkStart && ++steps < cap) {
        const int answer = check(runs[c].first, runs[c].last, -1, runs[c].depth);
        BandRun& prev = runs[c - 1];
        if (answer == 1) {
          setDepth(runs[c].first - 1, runs[c].depth);
          --runs[c].first;
          if (prev.first >= prev.last) {
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(c - 1));
            // The erased run lay before both indexes, so both move down to stay on their runs.
            --c;
            --ci;
          } else {
            --prev.last;
          }
        } else if (answer > 1 && prev.depth < answer) {
          setDepth(runs[c].first - 1, answer);
          // Growth goes on from the one-page run of depth y just before.
          if (prev.first >= prev.last) {
            prev.depth = answer;
            --c;
          } else {
            // Runs 0-2 at depth 10 and 3-5 at depth 30 with an answer of 20 become 0-1 at 10, 2-2
            // at 20 and 3-5 at 30. The insertion comes last because it invalidates prev.
            // Afterwards c denotes the new run, while ci moves up with the deep one.
            BandRun one{prev.last, prev.last, answer};
            --prev.last;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(c), one);
            ++ci;
          }
        } else {
          break;
        }
      }
    }
    // Forward growth into the shallower runs just after.
    if (ci + 1 < runs.size() && runs[ci + 1].depth < runs[ci].depth) {
      size_t e = ci;
      while (e + 1 < runs.size() && runs[e + 1].depth < runs[ci].depth)
        ++e;
      const int bound = runs[e].last;
      size_t c = ci;
      while (c + 1 < runs.size() && runs[c].last < bound && ++steps < cap) {
        const int answer = check(runs[c].first, runs[c].last, 1, runs[c].depth);
        BandRun& next = runs[c + 1];
        if (answer == 1) {
          setDepth(runs[c].last + 1, runs[c].depth);
          if (runs[c].last + 1 < chunkEnd)
            ++runs[c].last;
          if (next.first >= next.last)
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(c + 1));
          else
            ++next.first;
        } else if (answer > 1 && next.depth < answer) {
          setDepth(runs[c].last + 1, answer);
          if (next.first >= next.last) {
            next.depth = answer;
          } else {
            // Changes here lie behind ci, so ci needs no correction, and the outer loop later
            // visits the inserted run as a starting point of its own.
            BandRun one{next.first, next.first, answer};
            ++next.first;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(c + 1), one);
          }
          ++c;
        } else {
          break;
        }
      }
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
