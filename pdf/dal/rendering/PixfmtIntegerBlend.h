#pragma once
// What the six pixel formats share: AGG's pixel-format interface over a row
// accessor, every paint blended pixel by pixel with the integer rule of
// IntegerBlend.h through the layout's blender. A colour of alpha 0 changes
// nothing; a weight of 255 copies the colour (and makes the pixel opaque);
// any other weight blends. Rows are reached through the accessor's row 0 and
// stride; nothing tests a coordinate against the buffer (the renderer's clip
// box keeps them inside).
#include "pdf/dal/rendering/IntegerBlend.h"
#include "pdf/dal/rendering/SeparableBlend.h"

#include <agg_basics.h>
#include <agg_rendering_buffer.h>

#include <algorithm>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Blender, class RenBuf> class pixfmt_integer_blend {
public:
  typedef RenBuf rbuf_type;
  typedef typename rbuf_type::row_data row_data;
  typedef Blender blender_type;
  typedef typename blender_type::color_type color_type;
  typedef typename blender_type::value_type value_type;
  typedef typename blender_type::order_type order_type;
  typedef agg::int8u cover_type;
  enum { pix_width = blender_type::pix_width, cover_full = 255 };

  pixfmt_integer_blend() {}
  explicit pixfmt_integer_blend(rbuf_type& rb) : m_rbuf(&rb) {}
  void attach(rbuf_type& rb) { m_rbuf = &rb; }

  // The code of the compositing formula of the float compositing; the
  // integer blending never reads it.
  int32_t blend_code() const { return m_blendCode; }
  void blend_code(int32_t code) { m_blendCode = code; }

  unsigned width() const { return m_rbuf->width(); }
  unsigned height() const { return m_rbuf->height(); }
  int stride() const { return m_rbuf->stride(); }
  agg::int8u* row_ptr(int y) { return m_rbuf->row_ptr(y); }
  const agg::int8u* row_ptr(int y) const { return m_rbuf->row_ptr(y); }
  row_data row(int y) const { return m_rbuf->row(y); }
  value_type* pix_ptr(int x, int y) { return m_rbuf->row_ptr(y) + x * pix_width; }
  const value_type* pix_ptr(int x, int y) const { return m_rbuf->row_ptr(y) + x * pix_width; }

  color_type pixel(int x, int y) const { return blender_type::get_pix(pix_ptr(x, y)); }
  // A pixel's bytes written from a colour (an image accessor's background).
  static void make_pix(value_type* p, const color_type& c) { blender_type::put_pix(p, c); }

  void copy_pixel(int x, int y, const color_type& c) { blender_type::put_pix(pix_ptr(x, y), c); }

  void blend_pixel(int x, int y, const color_type& c, cover_type cover) { copy_or_blend_pix(pix_ptr(x, y), c, cover); }

  void copy_hline(int x, int y, unsigned len, const color_type& c) {
    value_type* p = pix_ptr(x, y);
    for (; len; --len, p += pix_width)
      blender_type::put_pix(p, c);
  }

  void copy_vline(int x, int y, unsigned len, const color_type& c) {
    for (; len; --len, ++y)
      blender_type::put_pix(pix_ptr(x, y), c);
  }

  void blend_hline(int x, int y, unsigned len, const color_type& c, cover_type cover) {
    if (c.a == 0)
      return;
    value_type* p = pix_ptr(x, y);
    const unsigned alpha = EffectiveAlpha(c.a, cover);
    if (alpha == 255) {
      for (; len; --len, p += pix_width)
        blender_type::copy_pix(p, c);
      return;
    }
    for (; len; --len, p += pix_width)
      blender_type::blend_pix(p, c, alpha);
  }

  void blend_vline(int x, int y, unsigned len, const color_type& c, cover_type cover) {
    if (c.a == 0)
      return;
    const unsigned alpha = EffectiveAlpha(c.a, cover);
    for (; len; --len, ++y) {
      if (alpha == 255)
        blender_type::copy_pix(pix_ptr(x, y), c);
      else
        blender_type::blend_pix(pix_ptr(x, y), c, alpha);
    }
  }

  // One colour over len pixels, a coverage byte each; the colour's alpha is
  // tested once for the span.
  void blend_solid_hspan(int x, int y, unsigned len, const color_type& c, const cover_type* covers) {
    if (c.a == 0)
      return;
    value_type* p = pix_ptr(x, y);
    for (; len; --len, p += pix_width, ++covers) {
      const unsigned alpha = EffectiveAlpha(c.a, *covers);
      if (alpha == 255)
        blender_type::copy_pix(p, c);
      else
        blender_type::blend_pix(p, c, alpha);
    }
  }

  void blend_solid_vspan(int x, int y, unsigned len, const color_type& c, const cover_type* covers) {
    if (c.a == 0)
      return;
    for (; len; --len, ++y, ++covers) {
      const unsigned alpha = EffectiveAlpha(c.a, *covers);
      if (alpha == 255)
        blender_type::copy_pix(pix_ptr(x, y), c);
      else
        blender_type::blend_pix(pix_ptr(x, y), c, alpha);
    }
  }

  void copy_color_hspan(int x, int y, unsigned len, const color_type* colors) {
    value_type* p = pix_ptr(x, y);
    for (; len; --len, p += pix_width, ++colors)
      blender_type::put_pix(p, *colors);
  }

  void copy_color_vspan(int x, int y, unsigned len, const color_type* colors) {
    for (; len; --len, ++y, ++colors)
      blender_type::put_pix(pix_ptr(x, y), *colors);
  }

  // One colour a pixel, each tested for its alpha; the coverage per pixel
  // from covers, or the one cover byte when covers is null.
  void blend_color_hspan(int x, int y, unsigned len, const color_type* colors, const cover_type* covers,
                         cover_type cover) {
    value_type* p = pix_ptr(x, y);
    if (covers) {
      for (; len; --len, p += pix_width, ++colors, ++covers)
        copy_or_blend_pix(p, *colors, *covers);
      return;
    }
    for (; len; --len, p += pix_width, ++colors)
      copy_or_blend_pix(p, *colors, cover);
  }

  void blend_color_vspan(int x, int y, unsigned len, const color_type* colors, const cover_type* covers,
                         cover_type cover) {
    for (; len; --len, ++y, ++colors)
      copy_or_blend_pix(pix_ptr(x, y), *colors, covers ? *covers++ : cover);
  }

  // The float compositing of a group's row: each source colour over the
  // pixel in single precision with the blend code's formula (code 3 plain
  // source-over, every other code the blend function B), the coverage
  // from covers or the one cover byte. No clipping: the caller gives whole
  // rows.
  void blend_color_hspan_mode(int x, int y, unsigned len, const color_type* colors, const cover_type* covers,
                              cover_type cover) {
    // The code picks the row's formula once; any code without a blend
    // function of its own composites as Normal (B = s).
    switch (m_blendCode) {
    case BlendCodeSourceOver: composite_row<BlendCodeSourceOver>(x, y, len, colors, covers, cover); return;
    case BlendCodeMultiply: composite_row<BlendCodeMultiply>(x, y, len, colors, covers, cover); return;
    case BlendCodeScreen: composite_row<BlendCodeScreen>(x, y, len, colors, covers, cover); return;
    case BlendCodeOverlay: composite_row<BlendCodeOverlay>(x, y, len, colors, covers, cover); return;
    case BlendCodeDarken: composite_row<BlendCodeDarken>(x, y, len, colors, covers, cover); return;
    case BlendCodeLighten: composite_row<BlendCodeLighten>(x, y, len, colors, covers, cover); return;
    case BlendCodeColorDodge: composite_row<BlendCodeColorDodge>(x, y, len, colors, covers, cover); return;
    case BlendCodeColorBurn: composite_row<BlendCodeColorBurn>(x, y, len, colors, covers, cover); return;
    case BlendCodeHardLight: composite_row<BlendCodeHardLight>(x, y, len, colors, covers, cover); return;
    case BlendCodeSoftLight: composite_row<BlendCodeSoftLight>(x, y, len, colors, covers, cover); return;
    case BlendCodeDifference: composite_row<BlendCodeDifference>(x, y, len, colors, covers, cover); return;
    case BlendCodeExclusion: composite_row<BlendCodeExclusion>(x, y, len, colors, covers, cover); return;
    default: composite_row<BlendCodeNormal>(x, y, len, colors, covers, cover); return;
    }
  }

private:
  template <int32_t Code>
  void composite_row(int x, int y, unsigned len, const color_type* colors, const cover_type* covers, cover_type cover) {
    value_type* p = pix_ptr(x, y);
    for (unsigned i = 0; i < len; ++i, p += pix_width, ++colors) {
      const float cov = static_cast<float>(covers ? covers[i] : cover);
      const float as = (cov / 255.0f) * (static_cast<float>(colors->a) / 255.0f);
      if (!blender_type::has_alpha) {
        for (int k = 0; k < blender_type::num_colors; ++k) {
          value_type& d = p[blender_type::pos(k)];
          const float b = static_cast<float>(d) / 255.0f;
          const float src = static_cast<float>(blender_type::channel(*colors, k)) / 255.0f;
          const float r = Code == BlendCodeSourceOver
                              ? b * (1.0f - as) + src * as
                              : b * (1.0f - as) + as * SeparableBlend(Code, b, src);
          d = CompositedByte(r);
        }
        continue;
      }
      value_type& alphaByte = p[blender_type::alpha_pos];
      const float ab = static_cast<float>(alphaByte) / 255.0f;
      const float ar = std::min(1.0f, (ab + as) - as * ab);
      for (int k = 0; k < blender_type::num_colors; ++k) {
        value_type& d = p[blender_type::pos(k)];
        if (ar == 0.0f) {
          d = 255;
          continue;
        }
        const float b = static_cast<float>(d) / 255.0f;
        const float src = static_cast<float>(blender_type::channel(*colors, k)) / 255.0f;
        float r;
        if (Code == BlendCodeSourceOver)
          r = (b * ((1.0f - as) * ab) + src * as) / ar;
        else
          r = (b * ((1.0f - as) * ab) + src * ((1.0f - ab) * as) + (as * ab) * SeparableBlend(Code, b, src)) /
              ar;
        d = CompositedByte(r);
      }
      alphaByte = static_cast<value_type>(255.0f * ar);
    }
  }

  static void copy_or_blend_pix(value_type* p, const color_type& c, unsigned cover) {
    if (c.a == 0)
      return;
    const unsigned alpha = EffectiveAlpha(c.a, cover);
    if (alpha == 255)
      blender_type::copy_pix(p, c);
    else
      blender_type::blend_pix(p, c, alpha);
  }

  rbuf_type* m_rbuf = nullptr;
  int32_t m_blendCode = 1;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
