#include "engine/input/OpaqueFillIndex.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace OpaqueFillIndexDetail {
// Cells a side at most, and the share of the cells one fill may take before
// it is asked for every centre instead.
constexpr int kMaxSide = 64;
constexpr int kMaxCellsOfOne = 256;

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}
} // namespace OpaqueFillIndexDetail

OpaqueFillIndex::OpaqueFillIndex(uint64_t maxTests) : m_maxTests(maxTests) {}

void OpaqueFillIndex::Add(double minX, double minY, double maxX, double maxY, int32_t zOrder, const Polygon* polygon) {
  Fill fill;
  fill.minX = minX;
  fill.minY = minY;
  fill.maxX = maxX;
  fill.maxY = maxY;
  fill.zOrder = zOrder;
  if (polygon && !polygon->empty()) {
    fill.polygon = static_cast<int32_t>(m_polygons.size());
    std::vector<PointD> points;
    points.reserve(polygon->size());
    for (const auto& q : *polygon)
      points.push_back({q.first, q.second});
    m_polygons.push_back(std::move(points));
  }
  m_fills.push_back(fill);
}

int OpaqueFillIndex::CellX(double x) const {
  // The same monotone mapping for boxes and centres: a centre inside a box
  // falls in one of the box's cells.
  const double c = std::floor((x - m_x0) / m_cellW);
  return c < 0 ? 0 : c >= m_nx - 1 ? m_nx - 1 : static_cast<int>(c);
}

int OpaqueFillIndex::CellY(double y) const {
  const double c = std::floor((y - m_y0) / m_cellH);
  return c < 0 ? 0 : c >= m_ny - 1 ? m_ny - 1 : static_cast<int>(c);
}

void OpaqueFillIndex::Build() {
  namespace D = OpaqueFillIndexDetail;
  const size_t n = m_fills.size();
  m_lowestSoFar.resize(n);
  for (size_t i = 0; i < n; ++i)
    m_lowestSoFar[i] = i == 0 ? m_fills[i].zOrder : std::min(m_lowestSoFar[i - 1], m_fills[i].zOrder);
  bool any = false;
  double x1 = 0, y1 = 0;
  for (const Fill& f : m_fills) {
    if (!D::Finite(f.minX, f.minY, f.maxX, f.maxY) || f.minX > f.maxX || f.minY > f.maxY)
      continue;
    if (!any) {
      m_x0 = f.minX, m_y0 = f.minY, x1 = f.maxX, y1 = f.maxY;
      any = true;
    }
    m_x0 = std::min(m_x0, f.minX), m_y0 = std::min(m_y0, f.minY);
    x1 = std::max(x1, f.maxX), y1 = std::max(y1, f.maxY);
  }
  const int side = std::max(1, std::min(D::kMaxSide, static_cast<int>(std::sqrt(static_cast<double>(n)))));
  m_nx = m_ny = side;
  m_cellW = any && x1 > m_x0 ? (x1 - m_x0) / side : 1;
  m_cellH = any && y1 > m_y0 ? (y1 - m_y0) / side : 1;
  if (!(m_cellW > 0) || !std::isfinite(m_cellW))
    m_cellW = 1;
  if (!(m_cellH > 0) || !std::isfinite(m_cellH))
    m_cellH = 1;
  // Two counting passes make the cells' lists in one block, each in walk order.
  std::vector<uint32_t> counts(static_cast<size_t>(m_nx) * m_ny + 1, 0);
  std::vector<char> bucketed(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const Fill& f = m_fills[i];
    if (!D::Finite(f.minX, f.minY, f.maxX, f.maxY) || f.minX > f.maxX || f.minY > f.maxY) {
      m_everywhere.push_back(static_cast<uint32_t>(i));
      continue;
    }
    const int ax = CellX(f.minX), bx = CellX(f.maxX), ay = CellY(f.minY), by = CellY(f.maxY);
    if ((bx - ax + 1) * (by - ay + 1) > D::kMaxCellsOfOne) {
      m_everywhere.push_back(static_cast<uint32_t>(i));
      continue;
    }
    bucketed[i] = 1;
    for (int y = ay; y <= by; ++y)
      for (int x = ax; x <= bx; ++x)
        ++counts[static_cast<size_t>(y) * m_nx + x + 1];
  }
  for (size_t c = 1; c < counts.size(); ++c)
    counts[c] += counts[c - 1];
  m_cellStart = counts;
  m_cellFills.resize(counts.back());
  for (size_t i = 0; i < n; ++i) {
    if (!bucketed[i])
      continue;
    const Fill& f = m_fills[i];
    const int ax = CellX(f.minX), bx = CellX(f.maxX), ay = CellY(f.minY), by = CellY(f.maxY);
    for (int y = ay; y <= by; ++y)
      for (int x = ax; x <= bx; ++x)
        m_cellFills[counts[static_cast<size_t>(y) * m_nx + x]++] = static_cast<uint32_t>(i);
  }
}

bool OpaqueFillIndex::Holds(const Fill& fill, const PointD& centre) const {
  if (centre.x < fill.minX || centre.x > fill.maxX || centre.y < fill.minY || centre.y > fill.maxY ||
      fill.polygon < 0)
    return false;
  const std::vector<PointD>& points = m_polygons[static_cast<size_t>(fill.polygon)];
  return IsPointInPolygon(2.0, centre, points.data(), static_cast<int>(points.size()), true) != 0;
}

bool OpaqueFillIndex::Covers(const PointD& centre, int32_t paintOrder, uint64_t& tests) const {
  // The walk passes the fills before the first one not painted after the glyph.
  // The lowest orders so far never grow: the end is found by halving.
  const auto stop = std::partition_point(m_lowestSoFar.begin(), m_lowestSoFar.end(),
                                         [paintOrder](int32_t z) { return z > paintOrder; });
  const size_t later = static_cast<size_t>(stop - m_lowestSoFar.begin());
  size_t hit = later;
  if (later > 0) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
      // A centre no cell holds is weighed against every fill.
      for (size_t i = 0; i < later && hit == later; ++i)
        if (Holds(m_fills[i], centre))
          hit = i;
    } else {
      const size_t cell = static_cast<size_t>(CellY(centre.y)) * m_nx + CellX(centre.x);
      const uint32_t* a = m_cellFills.data() + m_cellStart[cell];
      const uint32_t* const aEnd = m_cellFills.data() + m_cellStart[cell + 1];
      const uint32_t* b = m_everywhere.data();
      const uint32_t* const bEnd = b + m_everywhere.size();
      // Both lists in walk order: merged, the first fill that holds the centre.
      while (a != aEnd || b != bEnd) {
        const uint32_t i = b == bEnd || (a != aEnd && *a < *b) ? *a++ : *b++;
        if (i >= later)
          break;
        if (Holds(m_fills[i], centre)) {
          hit = i;
          break;
        }
      }
    }
  }
  const uint64_t passed = hit < later ? hit + 1 : later;
  if (passed > 0 && tests + passed > m_maxTests) {
    tests = std::max(tests + 1, m_maxTests + 1);
    return false;
  }
  tests += passed;
  return hit < later;
}

} // namespace WRT
} // namespace Brevanteclor
