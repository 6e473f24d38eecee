#pragma once
// A pixel format seen through the renderer's alpha mask: every coverage
// span on its way to the pixels is multiplied by the mask bytes under it,
// (c m + 255) >> 8, so that a soft mask or a pattern's area weighs every
// paint. AGG's own adaptor, with one change: a span of colours without
// per-pixel covers takes its constant cover times the mask (AGG's drops the
// cover), and the float compositing of a group has a masked counterpart.
#include "pdf/dal/rendering/ColorChannels.h"

#include <agg_basics.h>
#include <agg_rendering_buffer.h>

#include <cstring>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class PixFmt, class AlphaMask> class pixfmt_amask_adaptor {
public:
  typedef PixFmt pixfmt_type;
  typedef typename pixfmt_type::color_type color_type;
  typedef typename pixfmt_type::row_data row_data;
  typedef AlphaMask amask_type;
  typedef typename amask_type::cover_type cover_type;

  pixfmt_amask_adaptor(pixfmt_type& pixf, amask_type& mask) : m_pixf(&pixf), m_mask(&mask) {}

  void attach_pixfmt(pixfmt_type& pixf) { m_pixf = &pixf; }
  void attach_alpha_mask(amask_type& mask) { m_mask = &mask; }

  unsigned width() const { return m_pixf->width(); }
  unsigned height() const { return m_pixf->height(); }
  // The bytes the coverage span holds now (it grows, never shrinks).
  unsigned span_size() const { return m_spanSize; }

  color_type pixel(int x, int y) const { return m_pixf->pixel(x, y); }

  void copy_pixel(int x, int y, const color_type& c) { m_pixf->blend_pixel(x, y, c, m_mask->pixel(x, y)); }

  void blend_pixel(int x, int y, const color_type& c, cover_type cover) {
    m_pixf->blend_pixel(x, y, c, m_mask->combine_pixel(x, y, cover));
  }

  void copy_hline(int x, int y, unsigned len, const color_type& c) {
    realloc_span(len);
    m_mask->fill_hspan(x, y, m_span.get(), static_cast<int>(len));
    m_pixf->blend_solid_hspan(x, y, len, c, m_span.get());
  }

  // A run of one coverage (packed scanlines only): the mask alone weighs
  // it, as in AGG.
  void blend_hline(int x, int y, unsigned len, const color_type& c, cover_type) {
    init_span(len);
    m_mask->combine_hspan(x, y, m_span.get(), static_cast<int>(len));
    m_pixf->blend_solid_hspan(x, y, len, c, m_span.get());
  }

  void copy_vline(int x, int y, unsigned len, const color_type& c) {
    realloc_span(len);
    m_mask->fill_vspan(x, y, m_span.get(), static_cast<int>(len));
    m_pixf->blend_solid_vspan(x, y, len, c, m_span.get());
  }

  void blend_vline(int x, int y, unsigned len, const color_type& c, cover_type) {
    init_span(len);
    m_mask->combine_vspan(x, y, m_span.get(), static_cast<int>(len));
    m_pixf->blend_solid_vspan(x, y, len, c, m_span.get());
  }

  void blend_solid_hspan(int x, int y, unsigned len, const color_type& c, const cover_type* covers) {
    init_span(len, covers);
    m_mask->combine_hspan(x, y, m_span.get(), static_cast<int>(len));
    m_pixf->blend_solid_hspan(x, y, len, c, m_span.get());
  }

  void blend_solid_vspan(int x, int y, unsigned len, const color_type& c, const cover_type* covers) {
    init_span(len, covers);
    m_mask->combine_vspan(x, y, m_span.get(), static_cast<int>(len));
    m_pixf->blend_solid_vspan(x, y, len, c, m_span.get());
  }

  void copy_color_hspan(int x, int y, unsigned len, const color_type* colors) {
    realloc_span(len);
    m_mask->fill_hspan(x, y, m_span.get(), static_cast<int>(len));
    m_pixf->blend_color_hspan(x, y, len, colors, m_span.get(), amask_type::cover_full);
  }

  // One colour a pixel: the covers (or the constant cover) times the mask
  // become the per-pixel coverage; a constant cover of 0 leaves the mask
  // alone as the coverage.
  void blend_color_hspan(int x, int y, unsigned len, const color_type* colors, const cover_type* covers,
                         cover_type cover = amask_type::cover_full) {
    coverage_span(x, y, len, covers, cover);
    m_pixf->blend_color_hspan(x, y, len, colors, m_span.get(), cover);
  }

  // The float compositing of a group through the mask (see the pixel
  // formats): no clipping, the caller gives whole rows.
  void blend_color_hspan_mode(int x, int y, unsigned len, const color_type* colors, cover_type cover) {
    coverage_span(x, y, len, nullptr, cover);
    m_pixf->blend_color_hspan_mode(x, y, len, colors, m_span.get(), cover);
  }

private:
  enum { span_extra_tail = 256 };

  // Room for len bytes: a new array of len + 256 when it is shorter (what
  // it held is not kept).
  void realloc_span(unsigned len) {
    if (len > m_spanSize) {
      m_spanSize = len + span_extra_tail;
      m_span.reset(new cover_type[m_spanSize]);
    }
  }
  void init_span(unsigned len) {
    realloc_span(len);
    std::memset(m_span.get(), amask_type::cover_full, len * sizeof(cover_type));
  }
  void init_span(unsigned len, const cover_type* covers) {
    realloc_span(len);
    std::memcpy(m_span.get(), covers, len * sizeof(cover_type));
  }
  void coverage_span(int x, int y, unsigned len, const cover_type* covers, cover_type cover) {
    if (covers) {
      init_span(len, covers);
      m_mask->combine_hspan(x, y, m_span.get(), static_cast<int>(len));
    } else if (cover != 0) {
      realloc_span(len);
      std::memset(m_span.get(), cover, len * sizeof(cover_type));
      m_mask->combine_hspan(x, y, m_span.get(), static_cast<int>(len));
    } else {
      realloc_span(len);
      m_mask->fill_hspan(x, y, m_span.get(), static_cast<int>(len));
    }
  }

  pixfmt_type* m_pixf;
  const amask_type* m_mask;
  std::unique_ptr<cover_type[]> m_span;
  unsigned m_spanSize = 0;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
