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

ClipRegion::Ptr ClipRegion::Intersect(const ClipRegion* previous, const ClipperLib::Paths& subject, bool evenOdd,
                                      uint32_t deviceWidth, uint32_t deviceHeight) {
  auto region = std::make_shared<ClipRegion>();
  ClipperLib::Paths clip;
  if (previous) {
    clip = previous->m_polygons;
  } else {
    const ClipperLib::cInt w = static_cast<ClipperLib::cInt>(deviceWidth * kScale);
    const ClipperLib::cInt h = static_cast<ClipperLib::cInt>(deviceHeight * kScale);
    clip.push_back({ClipperLib::IntPoint(0, 0), ClipperLib::IntPoint(w, 0), ClipperLib::IntPoint(w, h),
                    ClipperLib::IntPoint(0, h)});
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
  return region;
}

void ClipRegion::BuildMask() const {
  const int64_t w = m_x1 - m_x0, h = m_y1 - m_y0;
  m_mask.assign(static_cast<size_t>(w * h), 0);
  agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
  rasterizer.clip_box(m_x0, m_y0, m_x1, m_y1);
  rasterizer.filling_rule(agg::fill_non_zero);
  AGG::polygons_source source(m_polygons, kScale);
  rasterizer.add_path(source);
  agg::scanline_u8 scanline;
  if (!rasterizer.rewind_scanlines())
    return;
  scanline.reset(rasterizer.min_x(), rasterizer.max_x());
  while (rasterizer.sweep_scanline(scanline)) {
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

void ClipRegion::ApplyCoverage(int32_t x, int32_t y, uint32_t len, uint8_t* covers) const {
  if (y < m_y0 || y >= m_y1) {
    std::memset(covers, 0, len);
    return;
  }
  std::call_once(m_maskOnce, [this]() { BuildMask(); });
  const int64_t w = m_x1 - m_x0;
  const uint8_t* row = m_mask.data() + static_cast<size_t>(y - m_y0) * static_cast<size_t>(w);
  for (uint32_t i = 0; i < len; ++i) {
    const int32_t px = x + static_cast<int32_t>(i);
    if (px < m_x0 || px >= m_x1) {
      covers[i] = 0;
      continue;
    }
    const uint8_t m = row[px - m_x0];
    covers[i] = m == 255 ? covers[i] : static_cast<uint8_t>((covers[i] * m + 127) / 255);
  }
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
