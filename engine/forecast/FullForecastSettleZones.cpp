// A repeated line that a header or footer band holds on some pages but
// that other pages print at the same place with a shallower band is the
// first line of the body: the band of those pages is cut back above it.
// Band groups the header and footer bands absorb are removed.
#include "engine/FullForecast.h"

#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace SettleZonesDetail {

bool Valid(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

bool LiesIn(const TableSegment& band, const TableSegment& s) {
  return band.PageNo == s.PageNo && band.Bottom >= s.Top && band.Bottom <= s.Bottom;
}

} // namespace SettleZonesDetail

void FullForecast::SettleBandZones(const PageList&, const TokenizerList&, std::vector<TableSegment>& segments,
                                   std::vector<ColumnData>& sets, std::vector<TableSegment>& bands,
                                   std::vector<int>& groups, const std::vector<TableSegment>& bands2,
                                   const std::vector<int>&, std::vector<BandRun>& runs, int chunkStart,
                                   std::vector<int>& depths) {
  namespace D = SettleZonesDetail;
  if (groups.empty() || segments.empty())
    return;
  std::vector<int> marks(groups.size(), 0);
  auto mark = [&](int g) {
    if (D::Valid(g, marks.size()))
      marks[static_cast<size_t>(g)] = 2;
  };
  auto marked = [&](int g) { return D::Valid(g, marks.size()) && marks[static_cast<size_t>(g)] == 2; };
  // 1. Header and footer sets that hold a repeated line printed lower down
  // the page than the band of other pages reaches.
  for (size_t bi = 0; bi < bands.size(); ++bi) {
    const TableSegment b = bands[bi];
    for (size_t si = 0; si < segments.size() && !marked(b.ColSet); ++si) {
      const TableSegment s = segments[si];
      if (!D::LiesIn(b, s) || !D::Valid(s.ColSet, sets.size()))
        continue;
      const int O = s.ColSet;
      if (sets[static_cast<size_t>(O)].Zone != -1 && sets[static_cast<size_t>(O)].Zone != 1)
        continue;
      const int pos = s.PageNo - 1, rel = pos - chunkStart;
      auto run = std::find_if(runs.begin(), runs.end(), [pos](const BandRun& r) { return pos >= r.first && pos <= r.last; });
      if (run == runs.end() || !D::Valid(rel, depths.size())) {
        mark(b.ColSet);
        break;
      }
      const TableSegment* b2 = nullptr;
      for (size_t bj = 0; bj < bands.size() && !b2; ++bj) {
        const TableSegment& other = bands[bj];
        const int pos2 = other.PageNo - 1, i2 = pos2 - chunkStart;
        if (bj != bi && other.ColSet == b.ColSet && (pos2 < run->first || pos2 > run->last) &&
            D::Valid(i2, depths.size()) && depths[static_cast<size_t>(i2)] + 2 < depths[static_cast<size_t>(rel)] &&
            other.Bottom == b.Bottom)
          b2 = &other;
      }
      if (!b2) {
        mark(b.ColSet);
        break;
      }
      // Every table of the set is that one line on a page of the run, the
      // page's last table or one ending above the body.
      bool all = true;
      int d = 0;
      for (size_t k = 0; k < segments.size() && all; ++k) {
        const TableSegment& t = segments[k];
        if (t.ColSet != O)
          continue;
        const int tPos = t.PageNo - 1;
        bool endsThere = k + 1 == segments.size() || segments[k + 1].PageNo != t.PageNo;
        if (!endsThere) {
          const int tRel = tPos - chunkStart;
          endsThere = D::Valid(tRel, depths.size()) && segments[k + 1].FirstLineY > depths[static_cast<size_t>(tRel)];
        }
        all = tPos >= run->first && tPos <= run->last && t.LineCount == 1 && t.Bottom == b.Bottom && endsThere;
        d = std::max(d, t.Top);
      }
      if (!all) {
        mark(b.ColSet);
        break;
      }
      sets[static_cast<size_t>(O)].Zone = 0;
      run->depth = d;
      for (int p = run->first; p <= run->last; ++p)
        if (D::Valid(p - chunkStart, depths.size()))
          depths[static_cast<size_t>(p - chunkStart)] = d;
      if (b2->PageNo > 0) {
        const ColumnData& own = sets[static_cast<size_t>(O)];
        for (const TableSegment& t : segments) {
          if (t.PageNo != b2->PageNo || t.Bottom != b.Bottom || t.ColSet == O || !D::Valid(t.ColSet, sets.size()))
            continue;
          const ColumnData& other = sets[static_cast<size_t>(t.ColSet)];
          if (other.Count() != own.Count() || other.Lefts != own.Lefts || other.Rights != own.Rights)
            continue;
          const int lower = std::min(O, t.ColSet), higher = std::max(O, t.ColSet);
          sets[static_cast<size_t>(lower)].Zone = 0;
          std::vector<ColumnData> noLinks;
          ForecastStructCalc::MergeColSets(lower, higher, noLinks, segments, sets);
          ForecastStructCalc::RenumberLinkedSets(higher, lower, sets);
          ForecastStructCalc::RenumberTwinSets(lower, higher, sets);
          break;
        }
      }
    }
  }
  // 2. A separator rule just above a page's footer table makes the footer
  // tables body tables; otherwise 3. repeated lines standing twice right
  // above the footer tables belong to the footer.
  bool footerDone = false;
  if (!bands2.empty()) {
    for (size_t k = 0; k < segments.size() && !footerDone; ++k) {
      const TableSegment& first = segments[k];
      if ((k > 0 && segments[k - 1].PageNo == first.PageNo) || !D::Valid(first.ColSet, sets.size()) ||
          sets[static_cast<size_t>(first.ColSet)].Zone != 1)
        continue;
      const int lineHeight = sets[static_cast<size_t>(first.ColSet)].LineHeight / std::max(GridFactor, 1);
      for (const TableSegment& rule : bands2)
        if (rule.PageNo == first.PageNo && rule.FirstLineY + lineHeight >= first.Top) {
          for (ColumnData& set : sets)
            if (set.Zone == 1)
              set.Zone = 0;
          footerDone = true;
          break;
        }
    }
  }
  if (!footerDone) {
    int footerTop = -1;
    for (int k = static_cast<int>(segments.size()) - 1; k >= 0; --k) {
      const TableSegment& seg = segments[static_cast<size_t>(k)];
      if (!D::Valid(seg.ColSet, sets.size()))
        continue;
      const ColumnData& set = sets[static_cast<size_t>(seg.ColSet)];
      if (set.Zone == 1) {
        footerTop = k;
        continue;
      }
      if (set.Zone != 0 || footerTop != k + 1 || segments[static_cast<size_t>(footerTop)].PageNo != seg.PageNo)
        continue;
      for (int bj = static_cast<int>(bands.size()) - 1; bj >= 0; --bj) {
        const TableSegment& band = bands[static_cast<size_t>(bj)];
        if (marked(band.ColSet) || !D::LiesIn(band, seg))
          continue;
        if (bj > 0 && bands[static_cast<size_t>(bj - 1)].ColSet == band.ColSet &&
            std::abs(bands[static_cast<size_t>(bj - 1)].Bottom - band.Bottom) <= 1) {
          mark(band.ColSet);
          footerTop = k;
          while (bj > 0 && bands[static_cast<size_t>(bj - 1)].ColSet == band.ColSet)
            --bj;
        }
        if (bj == 0 || !D::LiesIn(bands[static_cast<size_t>(bj - 1)], seg))
          break;
      }
      if (set.Count() == 1)
        footerTop = k;
    }
  }
  // 4. The marked groups go.
  for (int g = static_cast<int>(marks.size()) - 1; g >= 0 && !groups.empty(); --g)
    if (marks[static_cast<size_t>(g)] == 2) {
      int row = g;
      Tokenizer::ShiftRowIndices(row, bands, groups);
    }
}

} // namespace WRT
} // namespace Brevanteclor
