#pragma once
// The renderer's painting presented as an AGG pixel format, so that AGG's
// renderer_base and its solid scanline renderer drive it: every span of
// coverage passes the renderer's masks (the clip's coverage, the soft mask,
// the colour's alpha, a knockout group's shape, the transfer functions and
// overprinting) on its way into the target's pixels, exactly as the spans of
// generated colours do. The colour type is that of the output layout
// (agg::gray8, agg::rgba8 or cmyka8): its channel bytes are the bytes the
// target stores and its alpha weighs the paint.
#include "pdf/dal/rendering/Cmyka8.h"
#include "pdf/dal/rendering/RendererInternals.h"

#include <agg_basics.h>
#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_rendering_buffer.h>

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

// The channel bytes of a colour, in the order a pixel stores them.
inline const agg::int8u* ChannelBytes(const agg::gray8& color) { return &color.v; }
inline const agg::int8u* ChannelBytes(const agg::rgba8& color) { return &color.r; }
inline const agg::int8u* ChannelBytes(const cmyka8& color) { return &color.c; }

// A colour of the layout from the bytes a pixel stores and an alpha byte.
inline void LoadColor(agg::gray8& color, const agg::int8u* bytes, agg::int8u alpha) {
  color.v = bytes[0];
  color.a = alpha;
}
inline void LoadColor(agg::rgba8& color, const agg::int8u* bytes, agg::int8u alpha) {
  color.r = bytes[0];
  color.g = bytes[1];
  color.b = bytes[2];
  color.a = alpha;
}
inline void LoadColor(cmyka8& color, const agg::int8u* bytes, agg::int8u alpha) {
  color.c = bytes[0];
  color.m = bytes[1];
  color.y = bytes[2];
  color.k = bytes[3];
  color.a = alpha;
}

template <class ColorT> class pixfmt_amask_adaptor {
public:
  typedef ColorT color_type;
  typedef agg::row_info<agg::int8u> row_data;

  // The device window (0, 0) .. (width - 1, height - 1) holds the target's
  // pixels; paint lends the flags (inks, transfer, shape) of the paint.
  pixfmt_amask_adaptor(DAL::Rendering::Renderer& renderer, const DAL::Rendering::SpanSource& paint, unsigned width,
                       unsigned height)
      : m_renderer(renderer), m_paint(nullptr), m_width(width), m_height(height) {
    m_paint.channels = paint.channels;
    m_paint.transferred = paint.transferred;
    m_paint.shapeFromAlpha = paint.shapeFromAlpha;
  }

  unsigned width() const { return m_width; }
  unsigned height() const { return m_height; }

  void blend_solid_hspan(int x, int y, unsigned len, const color_type& c, const agg::int8u* covers) {
    m_paint.solid = ChannelBytes(c);
    m_renderer.BlendCovers(x, y, len, covers, m_paint, c.a);
  }

  // A run of one coverage: the run's own cover, spread over its pixels.
  void blend_hline(int x, int y, unsigned len, const color_type& c, agg::int8u cover) {
    if (m_span.size() < len)
      m_span.resize(len + 256);
    for (unsigned i = 0; i < len; ++i)
      m_span[i] = cover;
    blend_solid_hspan(x, y, len, c, m_span.data());
  }

private:
  DAL::Rendering::Renderer& m_renderer;
  DAL::Rendering::SolidSource m_paint;
  unsigned m_width;
  unsigned m_height;
  std::vector<agg::int8u> m_span;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
