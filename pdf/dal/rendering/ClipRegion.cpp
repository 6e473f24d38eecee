#include "pdf/dal/rendering/ClipRegion.h"

#include "pdf/dal/rendering/ConvClipper.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace ClipRegionDetail {

// The path's points with repeated ones left out, when they are four (a
// fifth may only close the path again).
bool FourCorners(const ClipperLib::Path& path, ClipperLib::IntPoint* corners) {
  ClipperLib::IntPoint kept[5];
  size_t count = 0;
  for (const ClipperLib::IntPoint& p : path) {
    if (count > 0 && p == kept[count - 1])
      continue;
    if (count == 5)
      return false;
    kept[count++] = p;
  }
  if (count == 5 && kept[4] == kept[0])
    count = 4;
  if (count != 4)
    return false;
  std::copy(kept, kept + 4, corners);
  return true;
}

} // namespace ClipRegionDetail

bool ClipRegion::UprightBox(const ClipperLib::Paths& paths, ClipperLib::IntPoint& low, ClipperLib::IntPoint& high) {
  if (paths.size() != 1)
    return false;
  // Four corners, a repeated point or a closing fifth one aside.
  ClipperLib::IntPoint corners[4];
  if (!ClipRegionDetail::FourCorners(paths[0], corners))
    return false;
  // Sides along the axes, turning at every corner: across, up, across, up
  // (or up first), so the four points are a rectangle's corners in order.
  const bool acrossFirst = corners[0].Y == corners[1].Y;
  for (size_t i = 0; i < 4; ++i) {
    const ClipperLib::IntPoint& a = corners[i];
    const ClipperLib::IntPoint& b = corners[(i + 1) % 4];
    const bool across = (i % 2 == 0) == acrossFirst;
    if (across ? (a.Y != b.Y || a.X == b.X) : (a.X != b.X || a.Y == b.Y))
      return false;
  }
  low = ClipperLib::IntPoint(std::min(corners[0].X, corners[2].X), std::min(corners[0].Y, corners[2].Y));
  high = ClipperLib::IntPoint(std::max(corners[0].X, corners[2].X), std::max(corners[0].Y, corners[2].Y));
  return true;
}

ClipRegion::Ptr ClipRegion::Intersect(const ClipRegion* previous, const ClipperLib::Paths& subject, bool evenOdd,
                                      uint32_t deviceWidth, uint32_t deviceHeight) {
  auto region = std::make_shared<ClipRegion>();
  ClipperLib::IntPoint low, high, clipLow(0, 0), clipHigh(0, 0);
  const bool uprightClip = previous ? previous->m_upright : true;
  if (previous && previous->m_upright) {
    clipLow = previous->m_low;
    clipHigh = previous->m_high;
  } else if (!previous) {
    clipHigh = ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(deviceWidth * kScale),
                                    static_cast<ClipperLib::cInt>(deviceHeight * kScale));
  }
  if (uprightClip && UprightBox(subject, low, high)) {
    // Two upright rectangles meet in an upright rectangle, exactly in these
    // whole units: the polygon clipper would find the same four corners.
    const ClipperLib::IntPoint a(std::max(low.X, clipLow.X), std::max(low.Y, clipLow.Y));
    const ClipperLib::IntPoint b(std::min(high.X, clipHigh.X), std::min(high.Y, clipHigh.Y));
    if (a.X < b.X && a.Y < b.Y)
      region->m_polygons.push_back(
          {a, ClipperLib::IntPoint(b.X, a.Y), b, ClipperLib::IntPoint(a.X, b.Y)});
  } else {
    ClipperLib::Paths clip;
    if (previous) {
      clip = previous->m_polygons;
    } else {
      clip.push_back({clipLow, ClipperLib::IntPoint(clipHigh.X, 0), clipHigh, ClipperLib::IntPoint(0, clipHigh.Y)});
    }
    if (!subject.empty() && !clip.empty()) {
      try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctIntersection, region->m_polygons,
                        evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      } catch (const ClipperLib::clipperException&) {
        region->m_polygons.clear();
      }
    }
  }
  if (region->m_polygons.empty())
    return region;
  ClipperLib::cInt minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
  for (const ClipperLib::Path& path : region->m_polygons) {
    for (const ClipperLib::IntPoint& p : path) {
      minX = std::min(minX, p.X);
      minY = std::min(minY, p.Y);
      maxX = std::max(maxX, p.X);
      maxY = std::max(maxY, p.Y);
    }
  }
  region->m_x0 = static_cast<int32_t>(std::max<double>(0, std::floor(minX / kScale)));
  region->m_y0 = static_cast<int32_t>(std::max<double>(0, std::floor(minY / kScale)));
  region->m_x1 = static_cast<int32_t>(std::min<double>(deviceWidth, std::ceil(maxX / kScale)));
  region->m_y1 = static_cast<int32_t>(std::min<double>(deviceHeight, std::ceil(maxY / kScale)));
  region->m_upright = UprightBox(region->m_polygons, region->m_low, region->m_high);
  // A clip to the page or to an annotation's rectangle at whole pixels is
  // the commonest: its mask would be all 255 within the box, so the box
  // alone says it (a full-page mask per annotation cost more than drawing).
  const ClipperLib::cInt unit = static_cast<ClipperLib::cInt>(kScale);
  region->m_wholePixelBox = region->m_upright && minX % unit == 0 && minY % unit == 0 && maxX % unit == 0 &&
                            maxY % unit == 0 && minX >= 0 && minY >= 0 &&
                            maxX <= static_cast<ClipperLib::cInt>(deviceWidth) * unit &&
                            maxY <= static_cast<ClipperLib::cInt>(deviceHeight) * unit;
  return region;
}

void ClipRegion::BuildMask() const {
  const int64_t w = m_x1 - m_x0, h = m_y1 - m_y0;
  if (m_upright && BuildShares())
    return;
  m_mask.assign(static_cast<size_t>(w * h), 0);
  agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> clipRasterizer;
  clipRasterizer.clip_box(m_x0, m_y0, m_x1, m_y1);
  clipRasterizer.filling_rule(agg::fill_non_zero);
  AGG::polygons_source source(m_polygons, kScale);
  clipRasterizer.add_path(source);
  agg::scanline_u8 scanline;
  if (!clipRasterizer.rewind_scanlines())
    return;
  scanline.reset(clipRasterizer.min_x(), clipRasterizer.max_x());
  while (clipRasterizer.sweep_scanline(scanline)) {
    const int y = scanline.y();
    if (y < m_y0 || y >= m_y1)
      continue;
    uint8_t* row = m_mask.data() + static_cast<size_t>(y - m_y0) * static_cast<size_t>(w);
    unsigned spans = scanline.num_spans();
    for (auto span = scanline.begin(); spans; --spans, ++span) {
      int x = span->x;
      int len = span->len;
      const uint8_t* covers = span->covers;
      if (x < m_x0) {
        covers += m_x0 - x;
        len -= m_x0 - x;
        x = m_x0;
      }
      if (x + len > m_x1)
        len = m_x1 - x;
      if (len > 0)
        std::memcpy(row + (x - m_x0), covers, static_cast<size_t>(len));
    }
  }
}

void ClipRegion::BuildEdges() const {
  m_polygonBoxes.clear();
  m_bands.clear();
  ClipperLib::cInt top = INT64_MAX, bottom = INT64_MIN;
  for (const ClipperLib::Path& path : m_polygons) {
    ClipperLib::IntRect box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const ClipperLib::IntPoint& p : path) {
      box.left = std::min(box.left, p.X), box.right = std::max(box.right, p.X);
      box.top = std::min(box.top, p.Y), box.bottom = std::max(box.bottom, p.Y);
    }
    m_polygonBoxes.push_back(box);
    if (!path.empty())
      top = std::min(top, box.top), bottom = std::max(bottom, box.bottom);
  }
  if (top > bottom)
    return;
  // Many long edges would be listed in many bands each: past a budget the
  // index is not made, and every shape is taken as crossed by the clip
  // (the intersection then gives its points with no help).
  constexpr uint64_t kMostListed = uint64_t(1) << 22;
  uint64_t listed = 0;
  for (const ClipperLib::Path& path : m_polygons)
    for (size_t i = 0; i < path.size(); ++i) {
      const ClipperLib::IntPoint &a = path[i], &b = path[(i + 1) % path.size()];
      listed += static_cast<uint64_t>((std::max(a.Y, b.Y) - top) / kBandUnits - (std::min(a.Y, b.Y) - top) / kBandUnits) + 1;
    }
  if (listed > kMostListed) {
    m_unindexed = true;
    return;
  }
  m_bandTop = top;
  m_bands.resize(static_cast<size_t>((bottom - top) / kBandUnits + 1));
  for (const ClipperLib::Path& path : m_polygons)
    for (size_t i = 0; i < path.size(); ++i) {
      const Edge edge{path[i], path[(i + 1) % path.size()]};
      const ClipperLib::cInt y0 = std::min(edge.a.Y, edge.b.Y), y1 = std::max(edge.a.Y, edge.b.Y);
      for (ClipperLib::cInt band = (y0 - top) / kBandUnits; band <= (y1 - top) / kBandUnits; ++band)
        m_bands[static_cast<size_t>(band)].push_back(edge);
    }
}

namespace ClipRegionDetail {

// Which side of the line through a and b the point p lies on: the sign of
// the cross product, exact on Clipper's coordinates.
int Side(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, ClipperLib::cInt px, ClipperLib::cInt py) {
  const __int128 cross = static_cast<__int128>(b.X - a.X) * (py - a.Y) - static_cast<__int128>(b.Y - a.Y) * (px - a.X);
  return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// Whether the segment from a to b meets the box, its edges included.
bool Meets(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntRect& box) {
  if (std::max(a.X, b.X) < box.left || std::min(a.X, b.X) > box.right || std::max(a.Y, b.Y) < box.top ||
      std::min(a.Y, b.Y) > box.bottom)
    return false;
  // The box's corners all on one side of the segment's line keep it off.
  const int s0 = Side(a, b, box.left, box.top), s1 = Side(a, b, box.right, box.top);
  const int s2 = Side(a, b, box.left, box.bottom), s3 = Side(a, b, box.right, box.bottom);
  return !((s0 > 0 && s1 > 0 && s2 > 0 && s3 > 0) || (s0 < 0 && s1 < 0 && s2 < 0 && s3 < 0));
}

} // namespace ClipRegionDetail

ClipRegion::Place ClipRegion::Locate(const ClipperLib::IntRect& box) const {
  std::call_once(m_edgesOnce, [this]() { BuildEdges(); });
  if (m_unindexed)
    return Place::Crossed;
  if (m_bands.empty() || box.left > box.right || box.top > box.bottom)
    return Place::Outside;
  const ClipperLib::cInt last = static_cast<ClipperLib::cInt>(m_bands.size()) - 1;
  const ClipperLib::cInt from = std::clamp<ClipperLib::cInt>((box.top - m_bandTop) / kBandUnits, 0, last);
  const ClipperLib::cInt to = std::clamp<ClipperLib::cInt>((box.bottom - m_bandTop) / kBandUnits, 0, last);
  if (box.bottom >= m_bandTop && box.top <= m_bandTop + (last + 1) * kBandUnits)
    for (ClipperLib::cInt band = from; band <= to; ++band)
      for (const Edge& edge : m_bands[static_cast<size_t>(band)])
        if (ClipRegionDetail::Meets(edge.a, edge.b, box))
          return Place::Crossed;
  // No edge meets the box: its corner is inside exactly when the whole box
  // is. The polygons wind around the corner (non-zero) when the edges
  // crossing the row to its right do not cancel out.
  const ClipperLib::cInt px = box.left, py = box.top;
  if (py < m_bandTop || py > m_bandTop + (last + 1) * kBandUnits)
    return Place::Outside;
  const ClipperLib::cInt band = std::min<ClipperLib::cInt>((py - m_bandTop) / kBandUnits, last);
  int winding = 0;
  for (const Edge& edge : m_bands[static_cast<size_t>(band)]) {
    if (edge.a.Y <= py && edge.b.Y > py && ClipRegionDetail::Side(edge.a, edge.b, px, py) > 0)
      ++winding;
    else if (edge.b.Y <= py && edge.a.Y > py && ClipRegionDetail::Side(edge.a, edge.b, px, py) < 0)
      --winding;
  }
  return winding != 0 ? Place::Inside : Place::Outside;
}

namespace ClipRegionDetail {

bool Straight(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c) {
  return a == b || b == c || Side(a, b, c.X, c.Y) == 0;
}

// The polygon with each run of edges that lie wholly above or wholly below
// the box's rows put as one edge from the run's start to its end: every
// edge that reaches into those rows stays as it is, with both its ends, so
// the clipper meets the same edges there, and the polygon winds round every
// point of those rows as before (a run and its one edge close a loop above
// or below them). False when the polygon reaches no row of the box (it then
// encloses nothing of it) or when a new corner would be one the clipper
// takes out as a straight or repeated point (the whole polygon is then
// used).
bool OnlyNear(const ClipperLib::Path& path, const ClipperLib::IntRect& box, ClipperLib::Path& out, bool& reaches) {
  const size_t n = path.size();
  // 0: reaches into the box's rows; 1, 2: wholly above, below them. (Runs
  // beside the box within its rows would take part in the clipper's sweep
  // at other places, and it would give other points.)
  std::vector<uint8_t> sides(n);
  {
    auto of = [&](const ClipperLib::IntPoint& p) { return p.Y < box.top ? 1 : p.Y > box.bottom ? 2 : 0; };
    const int first = of(path[0]);
    int from = first;
    for (size_t i = 0; i < n; ++i) {
      const int to = i + 1 < n ? of(path[i + 1]) : first;
      sides[i] = static_cast<uint8_t>(from == to ? from : 0);
      from = to;
    }
  }
  auto side = [&](size_t i) { return static_cast<int>(sides[i % n]); };
  // Start where a run begins or an edge in the rows follows a run.
  size_t start = n;
  bool near = false;
  for (size_t i = 0; i < n; ++i) {
    const int here = side(i);
    near = near || here == 0;
    if (start == n && here != side(i + n - 1))
      start = i;
  }
  reaches = near;
  if (!near || start == n)
    return false;
  out.clear();
  std::vector<std::pair<size_t, size_t>> joints; // (corner in out, in path)
  int previous = side(start + n - 1);
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (start + k) % n;
    const int here = side(i);
    if (here == 0 || here != previous) {
      if (here != 0 || previous != 0)
        joints.emplace_back(out.size(), i);
      out.push_back(path[i]);
    }
    previous = here;
  }
  const size_t m = out.size();
  if (m < 3)
    return false;
  for (const auto& [j, i] : joints) {
    // The corner as the whole polygon has it, and as the shortened one does.
    const ClipperLib::IntPoint& at = out[j];
    if (Straight(path[(i + n - 1) % n], at, path[(i + 1) % n]) || Straight(out[(j + m - 1) % m], at, out[(j + 1) % m]))
      return false;
  }
  return true;
}

} // namespace ClipRegionDetail

void ClipRegion::PolygonsMeeting(const ClipperLib::IntRect& box, ClipperLib::Paths& out) const {
  std::call_once(m_edgesOnce, [this]() { BuildEdges(); });
  for (size_t i = 0; i < m_polygons.size(); ++i) {
    const ClipperLib::IntRect& p = m_polygonBoxes[i];
    if (!(p.right >= box.left && p.left <= box.right && p.bottom >= box.top && p.top <= box.bottom))
      continue;
    const ClipperLib::Path& path = m_polygons[i];
    constexpr size_t kFewCorners = 16;
    if (path.size() <= kFewCorners || (p.top >= box.top && p.bottom <= box.bottom)) {
      out.push_back(path);
      continue;
    }
    out.emplace_back();
    bool reaches = true;
    if (!ClipRegionDetail::OnlyNear(path, box, out.back(), reaches)) {
      if (reaches)
        out.back() = path;
      else
        out.pop_back();
    }
  }
}

void ClipRegion::ApplyCoverage(int32_t x, int32_t y, uint32_t len, uint8_t* covers) const {
  if (!m_wholePixelBox) {
    ApplyMaskCoverage(x, y, len, covers);
    return;
  }
  if (y < m_y0 || y >= m_y1) {
    std::memset(covers, 0, len);
    return;
  }
  const int64_t end = static_cast<int64_t>(x) + len;
  const int64_t inFrom = std::clamp<int64_t>(m_x0, x, end), inTo = std::clamp<int64_t>(m_x1, inFrom, end);
  std::memset(covers, 0, static_cast<size_t>(inFrom - x));
  std::memset(covers + (inTo - x), 0, static_cast<size_t>(end - inTo));
}

bool ClipRegion::BuildShares() const {
  // The corners in the polygon's order, a repeated point left out; the
  // rasteriser's coverage of such a rectangle takes the sign of its left
  // side (rounded up where that side runs upwards).
  ClipperLib::IntPoint corners[4];
  if (!ClipRegionDetail::FourCorners(m_polygons[0], corners))
    return false;
  bool found = false, upwards = false;
  ClipperLib::cInt leftX = 0;
  for (size_t i = 0; i < 4; ++i) {
    const ClipperLib::IntPoint& a = corners[i];
    const ClipperLib::IntPoint& b = corners[(i + 1) % 4];
    if (a.X == b.X && a.Y != b.Y && (!found || a.X < leftX)) {
      found = true;
      leftX = a.X;
      upwards = b.Y < a.Y;
    }
  }
  if (!found)
    return false;
  // The rectangle as the rasteriser sees it: the polygon's points in pixels,
  // clipped to the box, in 1/256 pixel.
  auto sub = [](ClipperLib::cInt v) {
    return static_cast<double>(v) / kScale * agg::poly_subpixel_scale;
  };
  const double fx0 = std::max(sub(m_low.X), static_cast<double>(m_x0) * agg::poly_subpixel_scale);
  const double fx1 = std::min(sub(m_high.X), static_cast<double>(m_x1) * agg::poly_subpixel_scale);
  const double fy0 = std::max(sub(m_low.Y), static_cast<double>(m_y0) * agg::poly_subpixel_scale);
  const double fy1 = std::min(sub(m_high.Y), static_cast<double>(m_y1) * agg::poly_subpixel_scale);
  const int32_t x0 = agg::iround(fx0), x1 = agg::iround(fx1), y0 = agg::iround(fy0), y1 = agg::iround(fy1);
  m_columnShares.assign(static_cast<size_t>(m_x1 - m_x0), 0);
  m_rowShares.assign(static_cast<size_t>(m_y1 - m_y0), 0);
  for (int32_t px = m_x0; px < m_x1; ++px)
    m_columnShares[px - m_x0] = std::max(0, std::min(x1, (px + 1) * 256) - std::max(x0, px * 256));
  for (int32_t py = m_y0; py < m_y1; ++py)
    m_rowShares[py - m_y0] = std::max(0, std::min(y1, (py + 1) * 256) - std::max(y0, py * 256));
  m_shareRound = upwards ? 511 : 0;
  int32_t first = -1, last = -1;
  bool oneRun = true;
  for (int32_t i = 0; i < m_x1 - m_x0; ++i)
    if (m_columnShares[static_cast<size_t>(i)] == 256) {
      oneRun = oneRun && (first < 0 || last == i - 1);
      first = first < 0 ? i : first;
      last = i;
    }
  if (first >= 0 && oneRun) {
    m_wholeFrom = first;
    m_wholeTo = last + 1;
  }
  m_separable = true;
  return true;
}

void ClipRegion::ApplyMaskCoverage(int32_t x, int32_t y, uint32_t len, uint8_t* covers) const {
  if (y < m_y0 || y >= m_y1) {
    std::memset(covers, 0, len);
    return;
  }
  std::call_once(m_maskOnce, [this]() { BuildMask(); });
  const int64_t w = m_x1 - m_x0;
  // Outside the box nothing is covered; within it the mask's own bytes.
  const int64_t end = static_cast<int64_t>(x) + len;
  const int64_t inFrom = std::clamp<int64_t>(m_x0, x, end), inTo = std::clamp<int64_t>(m_x1, inFrom, end);
  std::memset(covers, 0, static_cast<size_t>(inFrom - x));
  std::memset(covers + (inTo - x), 0, static_cast<size_t>(end - inTo));
  if (m_separable) {
    const int32_t height = m_rowShares[static_cast<size_t>(y - m_y0)];
    // Columns from, to (from m_x0).
    const auto apply = [&](int64_t from, int64_t to) {
      const int32_t* share = m_columnShares.data() + from;
      for (uint8_t *c = covers + (m_x0 + from - x), *stop = covers + (m_x0 + to - x); c < stop; ++c, ++share) {
        const uint32_t m = static_cast<uint32_t>(std::min((2 * height * *share + m_shareRound) >> 9, 255));
        if (m != 255)
          *c = static_cast<uint8_t>((*c * m + 127) / 255);
      }
    };
    const int64_t from = inFrom - m_x0, to = inTo - m_x0;
    if (height == 256 && m_wholeTo > m_wholeFrom) {
      // A whole row over whole columns gives 255: those are passed over.
      apply(from, std::max(from, std::min<int64_t>(to, m_wholeFrom)));
      apply(std::min(to, std::max<int64_t>(from, m_wholeTo)), to);
      return;
    }
    apply(from, to);
    return;
  }
  const uint8_t* row = m_mask.data() + static_cast<size_t>(y - m_y0) * static_cast<size_t>(w);
  const uint8_t* m = row + (inFrom - m_x0);
  for (uint8_t *c = covers + (inFrom - x), *stop = covers + (inTo - x); c < stop; ++c, ++m)
    if (*m != 255)
      *c = static_cast<uint8_t>((*c * *m + 127) / 255);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
