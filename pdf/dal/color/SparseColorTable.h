#pragma once
// The precalculated 16-bit table that Little CMS builds for a CMYK source,
// filled only at the nodes that the pixels converted through it read. Little
// CMS evaluates its whole pipeline at every node of the table (17 or 23
// points a side, 83,521 or 279,841 nodes) before the first pixel, where an
// image seldom reaches more than a slab of the four-dimensional grid: a page
// of one CMYK image spent most of its time there.
//
// Each node is what Little CMS would put there: the unoptimised pipeline
// (Little CMS's own, made with cmsFLAGS_NOOPTIMIZE) evaluated at the node's
// codes, with Little CMS's correction of the white node, and the pixels are
// interpolated in the same fixed-point steps as Little CMS interpolates a
// table of four inputs (two slabs of tetrahedra), a fraction of the cost of
// its general routine, which re-cuts the cell for every output.
// Where any of that cannot be vouched for (a node's codes read otherwise by
// the two evaluations) no table is made and the caller keeps the transform.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class SparseColorTable {
public:
  // The table from the CMYK profile from into to (gray, RGB or CMYK), of
  // gridPoints a side (what Little CMS's precalculation takes for the
  // transform's flags: 17 by default, 23 with cmsFLAGS_HIGHRESPRECALC),
  // under the thread's current intent, made once and kept among the last
  // few; null when the road does not hold.
  static std::shared_ptr<SparseColorTable> For(void* from, void* to, uint32_t gridPoints);
  // Drops the tables kept for profile (before the profile is closed).
  static void Forget(void* profile);

  ~SparseColorTable();
  SparseColorTable(const SparseColorTable&) = delete;
  SparseColorTable& operator=(const SparseColorTable&) = delete;

  // count pixels of four 16-bit codes each into Outputs() codes each, as a
  // 16-bit transform TYPE_CMYK_16 into to's 16-bit format would write them.
  // Threads may convert through one table at once.
  void Convert(const uint16_t* in, size_t count, uint16_t* out);
  uint32_t Outputs() const { return m_outputs; }
  // Nodes evaluated so far.
  size_t FilledNodes() const;

private:
  SparseColorTable() = default;
  bool Make(void* from, void* to, uint32_t gridPoints, uint32_t intent);
  void FillNodes(const std::vector<uint32_t>& nodes);
  // N outputs a node.
  template <int N> void Interpolate(const uint16_t* in, size_t count, uint16_t* out) const;

  uint32_t m_grid = 0;
  uint32_t m_outputs = 0;
  void* m_stage = nullptr;       // cmsStage*, the CLUT itself
  uint16_t* m_table = nullptr;   // its nodes
  std::shared_ptr<void> m_exact; // the unoptimised transform
  std::vector<uint16_t> m_codes; // the code of each grid coordinate
  // By code: the grid coordinate of the node below it along an input, as
  // Little CMS's interpolation finds it (high 16 bits), and the rest
  // towards the next (low 16 bits).
  std::vector<uint32_t> m_position;
  mutable std::mutex m_lock;
  std::vector<uint8_t> m_filled;    // by node
  std::vector<uint8_t> m_cellReady; // by the node of a cell's lowest corner
  size_t m_filledCount = 0;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
