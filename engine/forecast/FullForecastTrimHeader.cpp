// A header band found on a run of pages may reach down onto a line that is
// the first line of the table below on other pages: the band's depth is
// then cut back above that line.
#include "engine/FullForecast.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace TrimHeaderDetail {

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

bool LiesIn(const TableSegment& band, const TableSegment& s) { return s.Top <= band.Bottom && band.Bottom <= s.Bottom; }

} // namespace TrimHeaderDetail

// Looks for a band that meets a header table at the depth of its own page, and for a band of the
// same set and bottom on a page outside that run whose depth is clearly smaller. If both exist,
// the depths of the whole chunk are cut to just above the table that begins on that line. sets,
// runs and depths all change then, and the result is true.
bool FullForecast::TrimHeaderBands(const PageList&, const TokenizerList&, const std::vector<TableSegment>& segments,
                                   std::vector<ColumnData>& sets, const std::vector<TableSegment>& bands,
                                   const std::vector<int>& groups, std::vector<BandRun>& runs, int chunkStart,
                                   std::vector<int>& depths) {
  namespace D = TrimHeaderDetail;
  if (groups.empty() || segments.empty() || runs.size() < 2)
    return false;
  bool trimmed = false;
  const int none = 10000;
  for (size_t bi = 0; bi < bands.size(); ++bi) {
    const TableSegment& b = bands[bi];
    for (const TableSegment& s : segments) {
      if (s.PageNo != b.PageNo || !D::LiesIn(b, s) || !D::Valid(s.ColSet, sets.size()) ||
          sets[static_cast<size_t>(s.ColSet)].Zone != -1)
        continue;
      // Segments count pages from 1, runs from 0 and depths from the chunk's start: page 8 in a
      // chunk that starts at 5 has pos 7 and rel 2.
      const int pos = s.PageNo - 1, rel = pos - chunkStart;
      bool done = false;
      for (size_t ri = 0; ri < runs.size() && !done; ++ri) {
        // A copy, because runs is shortened and merged further down.
        const BandRun r = runs[ri];
        if (pos < r.first || pos > r.last || !D::Valid(rel, depths.size()))
          continue;
        const int u = depths[static_cast<size_t>(rel)];
        for (size_t bj = 0; bj < bands.size() && !done; ++bj) {
          const TableSegment& b2 = bands[bj];
          if (bj == bi || b2.ColSet != b.ColSet)
            continue;
          const int pos2 = b2.PageNo - 1, i2 = pos2 - chunkStart;
          // The depth there must be smaller by more than 2: with u at 95, 92 qualifies and 93 does
          // not.
          if ((pos2 >= r.first && pos2 <= r.last) || !D::Valid(i2, depths.size()) ||
              !(depths[static_cast<size_t>(i2)] + 2 < u) || b.Bottom != u || b2.Bottom != u)
            continue;
          // Each set's first line and top over the chunk.
          std::vector<int> firstLine(sets.size(), none), top(sets.size(), none);
          for (const TableSegment& t : segments)
            if (D::Valid(t.ColSet, sets.size())) {
              firstLine[static_cast<size_t>(t.ColSet)] = std::min(firstLine[static_cast<size_t>(t.ColSet)], t.FirstLineY);
              top[static_cast<size_t>(t.ColSet)] = std::min(top[static_cast<size_t>(t.ColSet)], t.Top);
            }
          // Among the header tables whose first line stands at u, the largest top sets the cut,
          // which takes the least off the band.
          int w = 0;
          for (size_t k = 0; k < sets.size(); ++k)
            if (sets[k].Zone == -1 && firstLine[k] == u)
              w = std::max(w, top[k]);
          // A header table that starts higher and reaches the line keeps
          // the band as it is.
          bool keeps = false;
          for (const TableSegment& t : segments)
            if (D::Valid(t.ColSet, sets.size()) && sets[static_cast<size_t>(t.ColSet)].Zone == -1 && t.Bottom >= u &&
                firstLine[static_cast<size_t>(t.ColSet)] < u)
              keeps = true;
          if (keeps)
            continue;
          // Tables whose first line is below the cut no longer belong to the header and move to
          // zone 0.
          for (size_t k = 0; k < sets.size(); ++k)
            if (sets[k].Zone == -1 && firstLine[k] > w)
              sets[k].Zone = 0;
          // With w at 80, depths of 60, 95 and 80 become 60, 79 and 79.
          for (int& d : depths)
            if (d >= w)
              d = w - 1;
          for (BandRun& run : runs)
            if (run.depth >= w)
              run.depth = w - 1;
          // The cut can make neighbouring runs equally deep, and these become one run. Going from
          // the back keeps the indexes still to be visited right after an erase.
          for (size_t k = runs.size(); k-- > 1;)
            if (runs[k - 1].depth == runs[k].depth) {
              runs[k - 1].last = runs[k].last;
              runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k));
            }
          trimmed = true;
          done = true;
        }
      }
    }
  }
  return trimmed;
}

} // namespace WRT
} // namespace Brevanteclor
