#pragma once
// The opaque fills of a page, newest first, indexed by where they lie: which
// fill drawn after a glyph covers its centre is answered from the fills whose
// boxes share the centre's cell instead of a walk over every later fill.
// The answer, and the count of fills the newest-first walk would have passed
// (the budget of cover tests), are the walk's own.
#include "engine/Geometry.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class OpaqueFillIndex {
public:
  typedef std::vector<std::pair<double, double>> Polygon;

  // `maxTests` fills passed in all (over every question asked) at most; past
  // that every answer is "not covered".
  explicit OpaqueFillIndex(uint64_t maxTests);

  // One fill, newest first: its box (whole units) and its outline (page
  // units; none when its record went astray). The outline is copied.
  void Add(double minX, double minY, double maxX, double maxY, int32_t zOrder, const Polygon* polygon);
  // After the last Add, before the first Covers.
  void Build();

  // Whether a fill painted after `paintOrder` holds `centre`; `tests` grows by
  // the fills the walk from the newest one passes before it answers.
  bool Covers(const PointD& centre, int32_t paintOrder, uint64_t& tests) const;

private:
  struct Fill {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int32_t zOrder = 0;
    int32_t polygon = -1;
  };
  bool Holds(const Fill& fill, const PointD& centre) const;
  int CellX(double x) const;
  int CellY(double y) const;

  uint64_t m_maxTests;
  std::vector<Fill> m_fills;
  std::vector<std::vector<PointD>> m_polygons;
  // The lowest paint order among the fills up to each one: the walk for a
  // glyph ends at the first fill not painted after it.
  std::vector<int32_t> m_lowestSoFar;
  // Cells over the fills' boxes: each cell's fills in walk order; the fills
  // no cell holds (boxes not finite, or over much of the page) are asked for
  // every centre.
  double m_x0 = 0, m_y0 = 0, m_cellW = 1, m_cellH = 1;
  int m_nx = 0, m_ny = 0;
  std::vector<uint32_t> m_cellStart;
  std::vector<uint32_t> m_cellFills;
  std::vector<uint32_t> m_everywhere;
};

} // namespace WRT
} // namespace Brevanteclor
