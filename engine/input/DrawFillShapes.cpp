// Shape records of filled paths: each outer boundary with the holes inside it
// becomes one closed figure, the holes joined to it by bridge edges (or, for
// rings nested one in the other, each ring to the one around it).
#include "engine/Geometry.h"
#include "engine/options/Options.h"
#include "engine/input/Draw.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Brevanteclor {
namespace WRT {

namespace DrawFillShapesDetail {

typedef WRT::Draw::PathPointType PT;

struct Sub {
  std::vector<PointD> points;
  bool closed = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  size_t origin = 0;
};

double F(double v) { return static_cast<double>(static_cast<float>(v)); }

// The sub-paths: each ends at a closing point or at the last point.
std::vector<Sub> Subpaths(const std::vector<PointD>& points, const std::vector<PT>& types) {
  std::vector<Sub> subs;
  Sub current;
  auto flush = [&]() {
    if (current.points.empty())
      return;
    current.minX = current.maxX = current.points[0].x;
    current.minY = current.maxY = current.points[0].y;
    for (const PointD& p : current.points) {
      current.minX = std::min(current.minX, p.x);
      current.maxX = std::max(current.maxX, p.x);
      current.minY = std::min(current.minY, p.y);
      current.maxY = std::max(current.maxY, p.y);
    }
    current.minX = F(current.minX);
    current.maxX = F(current.maxX);
    current.minY = F(current.minY);
    current.maxY = F(current.maxY);
    current.origin = subs.size();
    subs.push_back(current);
    current = Sub();
  };
  for (size_t i = 0; i < points.size() && i < types.size(); ++i) {
    if (types[i] == WRT::Draw::MoveTo)
      flush();
    current.points.push_back(points[i]);
    if (types[i] == WRT::Draw::ClosePoint) {
      current.closed = true;
      flush();
    }
  }
  flush();
  return subs;
}

int Test(double accuracy, const PointD& p, const std::vector<PointD>& polygon) {
  return IsPointInPolygon(accuracy, p, polygon.data(), static_cast<int>(polygon.size()), true);
}

// Sorts the sub-paths by their left edges and moves the ones that lie inside
// an earlier one directly behind it. True when the order changed so that a
// sub-path inside another did not follow it before.
bool Regroup(std::vector<Sub>& subs, double accuracy) {
  const size_t n = subs.size();
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && subs[order[j]].minX < subs[order[j - 1]].minX; --j)
      std::swap(order[j], order[j - 1]);
  bool sorted = false;
  for (size_t i = 0; i < n; ++i)
    sorted = sorted || order[i] != i;
  if (!sorted)
    return false;
  std::vector<bool> movedBehind(n, false);
  bool rebuild = false;
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t c = order[k];
    if (movedBehind[c])
      continue;
    const Sub& box = subs[c];
    size_t moved = 0;
    for (size_t j = k + 1; j < order.size(); ++j) {
      const size_t s = order[j];
      const Sub& sub = subs[s];
      if (sub.minX >= box.maxX)
        break;
      const double cx = (sub.minX + sub.maxX) / 2, cy = (sub.minY + sub.maxY) / 2;
      if (!IsInRange(cx, box.minX, box.maxX) || !IsInRange(cy, box.minY, box.maxY) ||
          Test(accuracy, sub.points[0], box.points) != 1)
        continue;
      if (s != c + 1)
        rebuild = true;
      const size_t target = k + 1 + moved;
      if (j == target)
        continue;
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(j));
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(target), s);
      movedBehind[s] = true;
      ++moved;
    }
  }
  if (!rebuild)
    return false;
  std::vector<Sub> regrouped;
  regrouped.reserve(n);
  for (size_t i : order) {
    regrouped.push_back(subs[i]);
    regrouped.back().closed = true;
  }
  subs.swap(regrouped);
  return true;
}

struct Bridge {
  size_t exit = 0;  // vertex of the sub-path bridged to
  size_t entry = 0; // vertex of the hole
};

// The nearest pair (vertex of to, vertex of hole), the first found on ties,
// leaving out the vertices of to that excluded holds. False without any.
bool NearestPair(const std::vector<PointD>& to, const std::vector<PointD>& hole, const std::vector<bool>& excluded,
                 Bridge& bridge) {
  double best = -1;
  for (size_t i = 0; i < to.size(); ++i) {
    if (i < excluded.size() && excluded[i])
      continue;
    for (size_t j = 0; j < hole.size(); ++j) {
      const double d = GetDistance(to[i], hole[j]);
      if (best < 0 || d < best) {
        best = d;
        bridge.exit = i;
        bridge.entry = j;
      }
    }
  }
  return best >= 0;
}

constexpr size_t kMaxMergedPoints = 5000;
constexpr size_t kMaxMergedSubpaths = 1000;

bool Same(const PointD& a, const PointD& b) { return a.x == b.x && a.y == b.y; }

// Whether a bridge crosses an edge of the outline or of a hole.
bool BridgeCrosses(const PointD& a, const PointD& b, const std::vector<const std::vector<PointD>*>& rings) {
  const double bridge[4] = {a.x, a.y, b.x, b.y};
  for (const std::vector<PointD>* ring : rings) {
    const size_t m = ring->size();
    if (m < 2)
      continue;
    const bool lastRepeatsFirst = GetDistance((*ring)[m - 1], (*ring)[0]) < 0.1;
    for (size_t i = 0; i < m; ++i) {
      const PointD& p = (*ring)[i];
      const PointD& q = (*ring)[(i + 1) % m];
      const bool closing = i + 1 == m;
      if (closing && GetDistance(p, q) < 0.1)
        continue;
      if (i + 1 == m - 1 && lastRepeatsFirst)
        continue;
      if (Same(p, a) || Same(p, b) || Same(q, a) || Same(q, b))
        continue;
      const double edge[4] = {p.x, p.y, q.x, q.y};
      if (IntersectSegments(nullptr, bridge, edge, 0.005))
        return true;
    }
  }
  return false;
}

} // namespace DrawFillShapesDetail

void Draw::OutputFillShapes(const std::vector<PointD>& points, const std::vector<PathPointType>& types,
                            double lineWidth, const Color& color, int zOrder) {
  namespace D = DrawFillShapesDetail;
  const double accuracy = tokenizer->GetOptions().GetVectGrAccuracy();
  std::vector<D::Sub> subs = D::Subpaths(points, types);
  const size_t n = subs.size();
  // Larger fills are written as they come: grouping and bridging cost the
  // square of their points.
  const bool merging = points.size() <= D::kMaxMergedPoints && n <= D::kMaxMergedSubpaths;
  if (merging)
    D::Regroup(subs, accuracy);
  // One sub-path after the other: closed ones closed, the last as it ends.
  auto writeApart = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (subs[i].points.size() > 1)
        AddShape(subs[i].points.data(), static_cast<int>(subs[i].points.size()), zOrder, color, subs[i].closed,
                 lineWidth);
  };
  if (!merging) {
    writeApart(0, n);
    return;
  }
  size_t g = 0;
  while (g < n) {
    std::vector<PointD> outer = subs[g].points;
    std::vector<size_t> holes;
    if (outer.size() >= 3)
      for (size_t h = g + 1; h < n; ++h) {
        int inside = 0;
        for (const PointD& p : subs[h].points)
          if (D::Test(accuracy, p, outer) != 0 && ++inside >= 2)
            break;
        if (inside < 2)
          break;
        holes.push_back(h);
      }
    const size_t end = g + 1 + holes.size();
    if (holes.empty()) {
      writeApart(g, end);
      g = end;
      continue;
    }
    // Rings nested one in the other, or holes side by side?
    bool nested = false;
    if (holes.size() >= 2 && D::Test(accuracy, subs[holes[1]].points[0], outer) != 0) {
      bool last = D::Test(accuracy, subs[holes[1]].points[0], subs[holes[0]].points) != 0;
      for (size_t r = 1; r < holes.size() && last; ++r) {
        const std::vector<PointD>& ring = subs[holes[r]].points;
        for (size_t k = r == 1 ? 1 : 0; k < ring.size() && last; ++k)
          if (D::Test(accuracy, ring[k], outer) != 0)
            last = D::Test(accuracy, ring[k], subs[holes[r - 1]].points) != 0;
      }
      nested = last;
    }
    std::vector<PointD> figure;
    figure.reserve(outer.size() * 2 + points.size() + 2 * n + 2);
    bool merged = true;
    if (!nested) {
      // Many holes around few corners: each hole first adds a corner, the foot
      // of its nearest perpendicular onto the outline.
      if (g == 0 && end == n && holes.size() > outer.size()) {
        for (size_t h : holes) {
          double best = -1;
          size_t at = 0;
          PointD foot;
          for (const PointD& v : subs[h].points)
            for (size_t i = 0; i < outer.size(); ++i) {
              PointD f;
              if (!ProjectPointOnSegment(accuracy, v, outer[i], outer[(i + 1) % outer.size()], f))
                continue;
              const double d = GetDistance(v, f);
              if (best < 0 || d < best) {
                best = d;
                at = i;
                foot = f;
              }
            }
          if (best >= 0)
            outer.insert(outer.begin() + static_cast<std::ptrdiff_t>(at + 1), foot);
        }
      }
      std::vector<bool> taken(outer.size(), false);
      std::vector<D::Bridge> bridges(holes.size());
      for (size_t k = 0; k < holes.size() && merged; ++k) {
        merged = D::NearestPair(outer, subs[holes[k]].points, taken, bridges[k]);
        if (merged)
          taken[bridges[k].exit] = true;
      }
      std::vector<const std::vector<PointD>*> rings(1, &outer);
      for (size_t h : holes)
        rings.push_back(&subs[h].points);
      for (size_t k = 0; k < holes.size() && merged; ++k)
        merged = !D::BridgeCrosses(outer[bridges[k].exit], subs[holes[k]].points[bridges[k].entry], rings);
      if (merged)
        for (size_t i = 0; i < outer.size(); ++i) {
          figure.push_back(outer[i]);
          for (size_t k = 0; k < holes.size(); ++k) {
            if (bridges[k].exit != i)
              continue;
            const std::vector<PointD>& hole = subs[holes[k]].points;
            size_t m = hole.size();
            if (m > 1 && GetDistance(hole[m - 1], hole[0]) < 0.01)
              --m;
            const size_t entry = bridges[k].entry % m;
            for (size_t s = 0; s < m; ++s)
              figure.push_back(hole[(entry + s) % m]);
            figure.push_back(hole[entry]);
            figure.push_back(outer[i]);
          }
        }
    } else {
      // Ring r is bridged to ring r - 1 (ring 0 the outline), never at the
      // vertex where that ring was itself entered.
      const size_t m = holes.size();
      std::vector<const std::vector<PointD>*> ring(m + 1);
      ring[0] = &outer;
      for (size_t r = 1; r <= m; ++r)
        ring[r] = &subs[holes[r - 1]].points;
      std::vector<D::Bridge> bridges(m + 1);
      for (size_t r = 1; r <= m && merged; ++r) {
        std::vector<bool> excluded(ring[r - 1]->size(), false);
        if (r >= 2)
          excluded[bridges[r - 1].entry] = true;
        merged = D::NearestPair(*ring[r - 1], *ring[r], excluded, bridges[r]);
      }
      if (merged) {
        // From vertex a onwards (wrapping) up to and including b.
        auto walk = [&](const std::vector<PointD>& v, size_t a, size_t b) {
          for (size_t s = 0; s < v.size(); ++s) {
            figure.push_back(v[(a + s) % v.size()]);
            if ((a + s) % v.size() == b)
              break;
          }
        };
        walk(outer, 0, bridges[1].exit);
        for (size_t r = 1; r < m; ++r)
          walk(*ring[r], bridges[r].entry, bridges[r + 1].exit);
        for (size_t s = 0; s < ring[m]->size(); ++s)
          figure.push_back((*ring[m])[(bridges[m].entry + s) % ring[m]->size()]);
        figure.push_back((*ring[m])[bridges[m].entry]);
        for (size_t r = m - 1; r >= 1; --r)
          walk(*ring[r], bridges[r + 1].exit, bridges[r].entry);
        if (bridges[1].exit == 0) {
          figure.insert(figure.end(), outer.begin(), outer.end());
          figure.push_back(outer[0]);
        } else {
          walk(outer, bridges[1].exit, 0);
        }
      }
    }
    if (merged && !figure.empty()) {
      // One figure: a single sub-path from its first point round to its last.
      std::vector<PathPointType> figureTypes(figure.size(), LineTo);
      figureTypes.front() = MoveTo;
      figureTypes.back() = ClosePoint;
      AddShape(figure.data(), static_cast<int>(figure.size()), zOrder, color, false, lineWidth, figureTypes.data());
    }
    else
      writeApart(g, end);
    g = end;
  }
}

} // namespace WRT
} // namespace Brevanteclor
