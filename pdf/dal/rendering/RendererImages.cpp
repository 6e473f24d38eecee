// Images, stencil masks, form XObjects, transparency groups and soft masks.
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_GroupAttributes.h"
#include "pdf/adp/Dictionary_SoftMask.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/rendering/ClipRegion.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/ConvClipper.h"
#include "pdf/dal/rendering/DistinctColours.h"
#include "pdf/dal/rendering/DownSampling.h"
#include "pdf/dal/rendering/ImageCache.h"
#include "pdf/dal/rendering/ImageCacheAccessor.h"
#include "pdf/dal/rendering/ImagePreparation.h"
#include "pdf/dal/rendering/ImageAccessorCache.h"
#include "pdf/dal/rendering/PixfmtAmaskAdaptor.h"
#include "pdf/dal/rendering/RendererInternals.h"
#include "pdf/dal/rendering/RendererSpanRoad.h"
#include "pdf/dal/rendering/SolidRenderers.h"
#include "pdf/dal/rendering/SpanImageFilterCmykNn.h"
#include "pdf/dal/rendering/SpanImageMaskNn.h"
#include "pdf/dal/rendering/SpanImageMaskResample.h"
#include "pdf/dal/rendering/SpanImageMasked.h"
#include "pdf/dal/rendering/SpanImageResampleCmykAffine.h"
#include "pdf/dal/rendering/SpanImageResampleGrayAffine.h"
#include "pdf/dal/rendering/SpanImageResampleRgbAffine.h"
#include "pdf/dal/rendering/StencilBits.h"

#include <agg_conv_transform.h>
#include <agg_image_filters.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_boolean_algebra.h>
#include <agg_scanline_storage_aa.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_gray.h>
#include <agg_span_image_filter_rgb.h>
#include <agg_span_interpolator_linear.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace RendererImagesDetail {

// Puts one axis of an upright image (its device origin and extent, the
// extent of either sign) on whole pixels: each edge goes to the nearest
// pixel boundary, and an image that this would make vanish (narrower than
// a pixel) takes the whole pixels it touches instead, so that a rule drawn
// as a thin image keeps its full colour wherever it falls between pixels.
inline void CoverWholePixels(double& origin, double& extent) {
  const double a = origin, b = origin + extent;
  if (extent == 0 || !std::isfinite(a) || !std::isfinite(b))
    return;
  double low = std::floor(std::min(a, b) + 0.5), high = std::floor(std::max(a, b) + 0.5);
  if (high <= low) {
    // Within a hundredth of a pixel of a boundary an edge stays on it, so
    // that a sum of reals landing just past one takes no extra column.
    constexpr double kSlack = 0.01;
    low = std::floor(std::min(a, b) + kSlack);
    high = std::max(low + 1, std::ceil(std::max(a, b) - kSlack));
  }
  origin = extent < 0 ? high : low;
  extent = extent < 0 ? low - high : high - low;
}

// The image matrix of an image drawn under ctm: an upright image (or one
// turned by a quarter) covers whole pixels.
inline agg::trans_affine ImageMatrixOnPixels(agg::trans_affine ctm) {
  if (std::fabs(ctm.shx) < 1e-9 && std::fabs(ctm.shy) < 1e-9) {
    CoverWholePixels(ctm.tx, ctm.sx);
    CoverWholePixels(ctm.ty, ctm.sy);
  } else if (std::fabs(ctm.sx) < 1e-9 && std::fabs(ctm.sy) < 1e-9) {
    // A quarter turn: the same, with the image's axes swapped on the page.
    CoverWholePixels(ctm.tx, ctm.shx);
    CoverWholePixels(ctm.ty, ctm.shy);
  }
  return ctm;
}

// Colours of a prepared image by nearest sample: device pixel centres are
// mapped back into the unit square of the image, whose pixels the band
// caches prepare as they are asked for.
class ImageSource : public SpanSource {
public:
  ImageSource(ImageCache* colors, ImageCache* alpha, const uint8_t* fill, int outColors,
              const agg::trans_affine& deviceToUnit)
      : m_colors(colors), m_alpha(alpha), m_fill(fill), m_outColors(outColors), m_inverse(deviceToUnit) {
    if (m_colors)
      m_colorAt.Set(deviceToUnit, *m_colors);
    if (m_alpha)
      m_alphaAt.Set(deviceToUnit, *m_alpha);
  }

  // Images shown larger than their samples are interpolated between sample
  // centres, as viewers do; smaller ones come reduced already.
  void SetSmooth(bool smooth) { m_smooth = smooth; }

  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override {
    if (!m_smooth && NearestSpan(x, y, len, colors, alpha))
      return;
    // The image's unit square moves by a fixed step from pixel to pixel.
    double u0 = x + 0.5, v0 = y + 0.5;
    m_inverse.transform(&u0, &v0);
    // An upright image keeps its row along the span: the two sample rows
    // and their weight are found once, the pixels read straight from them.
    if (m_inverse.shy == 0 && m_colors && m_colors->RowBands() && (!m_alpha || m_alpha->RowBands())) {
      const double v = 1 - v0;
      const Rows colorRows(*m_colors, v, m_smooth);
      const Rows alphaRows = m_alpha ? Rows(*m_alpha, v, m_smooth) : Rows();
      if (!m_smooth && m_outColors == 3) {
        // Sampled without smoothing into RGB, the common case: three bytes
        // a pixel straight from the row, at the sample columns the span
        // found once for every device row it is drawn at.
        const uint32_t* columns = SampleColumns(m_colorColumns, colorRows, x, len, u0);
        const uint8_t* row = colorRows.top;
        const uint32_t lastColumn = m_colors->Width() - 1;
        for (uint32_t i = 0; i < len; ++i) {
          const uint8_t* s = row + static_cast<size_t>(columns[i]) * 3;
          uint8_t* out = colors + i * 3;
          if (i + 1 < len && columns[i] < lastColumn) {
            // Four bytes at once: the fourth is the next sample's first,
            // written over by the next pixel.
            uint32_t four;
            std::memcpy(&four, s, 4);
            std::memcpy(out, &four, 4);
            continue;
          }
          out[0] = s[0];
          out[1] = s[1];
          out[2] = s[2];
        }
        if (m_alpha) {
          const uint32_t* maskColumns = SampleColumns(m_alphaColumns, alphaRows, x, len, u0);
          const uint8_t* mask = alphaRows.top;
          for (uint32_t i = 0; i < len; ++i)
            alpha[i] = mask[maskColumns[i]];
        } else {
          std::memset(alpha, 255, len);
        }
        return;
      }
      if (m_smooth) {
        // Each sample row blended along the span once, for every device
        // row that reads it (an enlarged image reads each about as often as
        // it is enlarged); then the two rows blended down at each pixel.
        BlendDown(m_colorLines, colorRows, x, len, u0, colors);
        if (m_alpha)
          BlendDown(m_alphaLines, alphaRows, x, len, u0, alpha);
        else
          std::memset(alpha, 255, len);
        return;
      }
      for (uint32_t i = 0; i < len; ++i) {
        const double u = u0 + i * m_inverse.sx;
        std::memcpy(colors + i * m_outColors, colorRows.Nearest(u), static_cast<size_t>(m_outColors));
        if (!m_alpha)
          alpha[i] = 255;
        else
          alpha[i] = *alphaRows.Nearest(u);
      }
      return;
    }
    // A quarter turn keeps a column along the span instead (u stands still):
    // the two sample columns and their weight are found once.
    if (m_inverse.sx == 0 && m_colors && !m_colors->RowBands() && (!m_alpha || !m_alpha->RowBands())) {
      const Columns colorColumns(*m_colors, u0, m_smooth);
      const Columns alphaColumns = m_alpha ? Columns(*m_alpha, u0, m_smooth) : Columns();
      Sweep(colorColumns, alphaColumns, len, colors, alpha, [&](uint32_t i) { return 1 - (v0 + i * m_inverse.shy); });
      return;
    }
    for (uint32_t i = 0; i < len; ++i) {
      const double u = u0 + i * m_inverse.sx, v = 1 - (v0 + i * m_inverse.shy);
      uint8_t* out = colors + i * m_outColors;
      if (m_colors) {
        if (m_smooth)
          Bilinear(*m_colors, u, v, out);
        else
          std::memcpy(out, Nearest(*m_colors, u, v), static_cast<size_t>(m_outColors));
      } else {
        std::memcpy(out, m_fill, static_cast<size_t>(m_outColors));
      }
      if (!m_alpha)
        alpha[i] = 255;
      else if (m_smooth)
        Bilinear(*m_alpha, u, v, alpha + i);
      else
        alpha[i] = *Nearest(*m_alpha, u, v);
    }
  }

  // Whether painting sweeps the image along its rows (else its columns).
  static bool SweepsRows(const agg::trans_affine& deviceToUnit) {
    return ImageCache::RowBandsFor(deviceToUnit.sx, deviceToUnit.shy);
  }

private:
  // The samples under the centres of a span's pixels, as AGG's linear
  // interpolator finds them: the span's end points mapped into the image's
  // sample space (columns to the right, rows down from its first row) in
  // 1/256 of a sample, rounded, the pixels stepped between them, each
  // position taken down to its sample (an arithmetic shift: one left of
  // the image is column -1). When read, positions off the image take its
  // edge sample, as the accessor holds them.
  struct SampleSteps {
    bool usable = false;
    agg::trans_affine toSample;
    std::vector<int32_t> x, y;
    void Set(const agg::trans_affine& deviceToUnit, const ImageCache& image) {
      // Positions in 1/256 of a sample must fit 32 bits.
      usable = image.Width() <= (1u << 22) && image.Height() <= (1u << 22);
      toSample = deviceToUnit;
      toSample.multiply(agg::trans_affine(image.Width(), 0, 0, -static_cast<double>(image.Height()), 0,
                                          image.Height()));
    }
    // False when the span's ends lie too far off the image for 1/256 units.
    bool Find(int32_t px, int32_t py, uint32_t len) {
      if (!usable)
        return false;
      double x1 = px + 0.5, y1 = py + 0.5, x2 = px + 0.5 + len, y2 = y1;
      toSample.transform(&x1, &y1);
      toSample.transform(&x2, &y2);
      constexpr double kFar = 1 << 22;
      if (!(std::fabs(x1) < kFar && std::fabs(y1) < kFar && std::fabs(x2) < kFar && std::fabs(y2) < kFar))
        return false;
      // The ends as the interpolator takes them: a span with the column
      // ends of the one before and a row that stays the same along it steps
      // through the same columns (the spans of an upright image).
      constexpr double kScale = agg::span_interpolator_linear<>::subpixel_scale;
      const int ends[4] = {agg::iround(x1 * kScale), agg::iround(y1 * kScale), agg::iround(x2 * kScale),
                           agg::iround(y2 * kScale)};
      if (known && len == knownLength && ends[0] == knownEnds[0] && ends[2] == knownEnds[2] &&
          ends[1] == ends[3] && knownEnds[1] == knownEnds[3]) {
        // The same columns; a row that stays along the span is its one row.
        if (ends[1] != knownEnds[1]) {
          std::fill(y.begin(), y.end(), ends[1] >> agg::span_interpolator_linear<>::subpixel_shift);
          knownEnds[1] = knownEnds[3] = ends[1];
        }
        return true;
      }
      agg::span_interpolator_linear<> interpolator(toSample);
      interpolator.begin(px + 0.5, py + 0.5, len);
      x.resize(len);
      y.resize(len);
      for (uint32_t i = 0; i < len; ++i, ++interpolator) {
        int sx = 0, sy = 0;
        interpolator.coordinates(&sx, &sy);
        x[i] = sx >> agg::span_interpolator_linear<>::subpixel_shift;
        y[i] = sy >> agg::span_interpolator_linear<>::subpixel_shift;
      }
      known = true;
      knownLength = len;
      std::copy(ends, ends + 4, knownEnds);
      return true;
    }
    bool known = false;
    uint32_t knownLength = 0;
    int knownEnds[4] = {0, 0, 0, 0};
  };
  static uint32_t Held(int32_t at, uint32_t count) {
    return at < 0 ? 0u : (static_cast<uint32_t>(at) >= count ? count - 1 : static_cast<uint32_t>(at));
  }

  // The span sampled at the nearest sample under each pixel centre; false
  // (nothing written) when the positions do not fit the interpolator.
  bool NearestSpan(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) {
    if (len == 0)
      return true;
    if ((m_colors && !m_colorAt.Find(x, y, len)) || (m_alpha && !m_alphaAt.Find(x, y, len)))
      return false;
    const size_t n = static_cast<size_t>(m_outColors);
    // An upright image keeps its row along the span, a quarter-turned one
    // its column: the row (or column) is fetched once, its pixels read
    // straight from it.
    if (m_inverse.shy == 0 && (!m_colors || m_colors->RowBands()) && (!m_alpha || m_alpha->RowBands())) {
      if (!m_colors) {
        for (uint32_t i = 0; i < len; ++i)
          std::memcpy(colors + i * n, m_fill, n);
      } else if (n == 3) {
        const uint32_t width = m_colors->Width();
        const uint8_t* row = m_colors->At(0, static_cast<int32_t>(Held(m_colorAt.y[0], m_colors->Height())));
        const uint32_t last = width - 1;
        for (uint32_t i = 0; i < len; ++i) {
          const uint32_t column = Held(m_colorAt.x[i], width);
          const uint8_t* p = row + static_cast<size_t>(column) * 3;
          uint8_t* out = colors + i * 3;
          if (i + 1 < len && column < last) {
            // Four bytes at once: the fourth is the next sample's first,
            // written over by the next pixel.
            uint32_t four;
            std::memcpy(&four, p, 4);
            std::memcpy(out, &four, 4);
            continue;
          }
          out[0] = p[0];
          out[1] = p[1];
          out[2] = p[2];
        }
      } else {
        const uint32_t width = m_colors->Width();
        const uint8_t* row = m_colors->At(0, static_cast<int32_t>(Held(m_colorAt.y[0], m_colors->Height())));
        for (uint32_t i = 0; i < len; ++i)
          std::memcpy(colors + i * n, row + static_cast<size_t>(Held(m_colorAt.x[i], width)) * n, n);
      }
      if (m_alpha) {
        const uint8_t* mask = m_alpha->At(0, static_cast<int32_t>(Held(m_alphaAt.y[0], m_alpha->Height())));
        const uint32_t maskWidth = m_alpha->Width();
        for (uint32_t i = 0; i < len; ++i)
          alpha[i] = mask[Held(m_alphaAt.x[i], maskWidth)];
      } else {
        std::memset(alpha, 255, len);
      }
      return true;
    }
    if (m_inverse.sx == 0 && (!m_colors || !m_colors->RowBands()) && (!m_alpha || !m_alpha->RowBands())) {
      size_t stride = 0, maskStride = 0;
      if (!m_colors) {
        for (uint32_t i = 0; i < len; ++i)
          std::memcpy(colors + i * n, m_fill, n);
      } else {
        const uint8_t* column = m_colors->Column(Held(m_colorAt.x[0], m_colors->Width()), stride);
        const uint32_t height = m_colors->Height();
        for (uint32_t i = 0; i < len; ++i)
          std::memcpy(colors + i * n, column + Held(m_colorAt.y[i], height) * stride, n);
      }
      if (m_alpha) {
        const uint8_t* mask = m_alpha->Column(Held(m_alphaAt.x[0], m_alpha->Width()), maskStride);
        const uint32_t maskHeight = m_alpha->Height();
        for (uint32_t i = 0; i < len; ++i)
          alpha[i] = mask[Held(m_alphaAt.y[i], maskHeight) * maskStride];
      } else {
        std::memset(alpha, 255, len);
      }
      return true;
    }
    // Any other turn: each pixel's sample on its own, held at the image's
    // edges as the accessor holds a span that leaves the image.
    const auto copy = [n](uint8_t* out, const uint8_t* in) {
      switch (n) {
      case 1: out[0] = in[0]; return;
      case 3: out[0] = in[0], out[1] = in[1], out[2] = in[2]; return;
      case 4: std::memcpy(out, in, 4); return;
      default: std::memcpy(out, in, n); return;
      }
    };
    for (uint32_t i = 0; i < len; ++i) {
      if (m_colors)
        copy(colors + i * n, m_colors->At(static_cast<int32_t>(Held(m_colorAt.x[i], m_colors->Width())),
                                          static_cast<int32_t>(Held(m_colorAt.y[i], m_colors->Height()))));
      else
        copy(colors + i * n, m_fill);
      alpha[i] = m_alpha ? *m_alpha->At(static_cast<int32_t>(Held(m_alphaAt.x[i], m_alpha->Width())),
                                        static_cast<int32_t>(Held(m_alphaAt.y[i], m_alpha->Height())))
                         : 255;
    }
    return true;
  }

  // The two sample rows about v of an image prepared in row bands, blended
  // as Bilinear blends them; or the one row Nearest reads.
  struct Rows {
    Rows() = default;
    Rows(ImageCache& image, double v, bool smooth) : n(image.Channels()), width(image.Width()) {
      if (!smooth) {
        const double fy = std::floor(v * image.Height());
        top = bottom = image.At(0, static_cast<int32_t>(std::clamp(fy, 0.0, image.Height() - 1.0)));
        return;
      }
      const double fy = v * image.Height() - 0.5;
      const double y0 = std::floor(fy);
      wy = fy - y0;
      const uint32_t cy0 = static_cast<uint32_t>(std::clamp(y0, 0.0, image.Height() - 1.0));
      const uint32_t cy1 = static_cast<uint32_t>(std::clamp(y0 + 1, 0.0, image.Height() - 1.0));
      // The band of the first row was used last, so fetching the second
      // never replaces it: both addresses hold for the span.
      top = image.At(0, static_cast<int32_t>(cy0));
      bottom = image.At(0, static_cast<int32_t>(cy1));
      if (cy1 == cy0)
        bottom = top;
      topRow = cy0;
      bottomRow = cy1;
    }
    // Where each pixel of a span falls between two sample columns, as Blend
    // finds it: the columns (as byte offsets) and the weight of the second.
    void Weights(double u0, double step, uint32_t len, uint32_t* first, uint32_t* second, double* weight) const {
      for (uint32_t i = 0; i < len; ++i) {
        const double u = u0 + i * step;
        const double fx = u * width - 0.5;
        const double x0 = Floor(fx);
        weight[i] = fx - x0;
        first[i] = static_cast<uint32_t>(std::clamp(x0, 0.0, width - 1.0)) * static_cast<uint32_t>(n);
        second[i] = static_cast<uint32_t>(std::clamp(x0 + 1, 0.0, width - 1.0)) * static_cast<uint32_t>(n);
      }
    }
    // The colours of one sample row at the span's pixels, blended across
    // as Blend blends the row: n values a pixel, not yet rounded.
    template <int N>
    static void Across(const uint8_t* row, const uint32_t* first, const uint32_t* second, const double* weight,
                       uint32_t len, double* out) {
      for (uint32_t i = 0; i < len; ++i) {
        const uint8_t* a = row + first[i];
        const uint8_t* b = row + second[i];
        const double wx = weight[i];
        for (int k = 0; k < N; ++k)
          out[static_cast<size_t>(i) * N + k] = a[k] + (b[k] - a[k]) * wx;
      }
    }
    void Across(const uint8_t* row, const uint32_t* first, const uint32_t* second, const double* weight, uint32_t len,
                double* out) const {
      switch (n) {
      case 1: Across<1>(row, first, second, weight, len, out); return;
      case 3: Across<3>(row, first, second, weight, len, out); return;
      case 4: Across<4>(row, first, second, weight, len, out); return;
      default:
        for (uint32_t i = 0; i < len; ++i)
          for (int k = 0; k < n; ++k)
            out[static_cast<size_t>(i) * n + k] =
                row[first[i] + k] + (row[second[i] + k] - row[first[i] + k]) * weight[i];
      }
    }
    void Blend(double u, uint8_t* out) const {
      const double fx = u * width - 0.5;
      const double x0 = std::floor(fx);
      const double wx = fx - x0;
      const size_t cx0 = static_cast<uint32_t>(std::clamp(x0, 0.0, width - 1.0));
      const size_t cx1 = static_cast<uint32_t>(std::clamp(x0 + 1, 0.0, width - 1.0));
      const uint8_t* a = top + cx0 * n;
      const uint8_t* b = top + cx1 * n;
      const uint8_t* c = bottom + cx0 * n;
      const uint8_t* d = bottom + cx1 * n;
      for (int k = 0; k < n; ++k) {
        const double t = a[k] + (b[k] - a[k]) * wx;
        const double l = c[k] + (d[k] - c[k]) * wx;
        out[k] = static_cast<uint8_t>(std::clamp(t + (l - t) * wy + 0.5, 0.0, 255.0));
      }
    }
    const uint8_t* Nearest(double u) const { return top + static_cast<size_t>(SampleIndex(u * width, width)) * n; }
    int n = 0;
    double width = 0;
    double wy = 0;
    const uint8_t* top = nullptr;
    const uint8_t* bottom = nullptr;
    uint32_t topRow = 0;
    uint32_t bottomRow = 0;
  };

  // Sample rows blended across a span, kept while the spans that read them
  // start at the same pixel at the same place in the image: the last two.
  struct Line {
    bool set = false;
    uint32_t row = 0;
    int32_t x = 0;
    uint32_t len = 0;
    double u0 = 0;
    uint64_t used = 0;
    std::vector<double> values;
  };
  struct Lines {
    Line line[2];
    uint64_t clock = 0;
    // The columns and weights of the span the lines were blended for.
    bool weighed = false;
    int32_t x = 0;
    uint32_t len = 0;
    double u0 = 0;
    std::vector<uint32_t> first, second;
    std::vector<double> weight;
  };

  // The blended row of row; a row missing replaces the kept one other than
  // keep (the other row the span reads), else the older one.
  const double* Across(Lines& lines, const Rows& rows, uint32_t row, uint32_t keep, const uint8_t* samples, int32_t x,
                       uint32_t len, double u0) {
    auto holds = [&](const Line& line, uint32_t which) {
      return line.set && line.row == which && line.x == x && line.len == len && line.u0 == u0;
    };
    for (Line& line : lines.line)
      if (holds(line, row)) {
        line.used = ++lines.clock;
        return line.values.data();
      }
    Line& line = holds(lines.line[0], keep)                 ? lines.line[1]
                 : holds(lines.line[1], keep)               ? lines.line[0]
                 : lines.line[0].used <= lines.line[1].used ? lines.line[0]
                                                            : lines.line[1];
    line.set = true;
    line.row = row;
    line.x = x;
    line.len = len;
    line.u0 = u0;
    line.used = ++lines.clock;
    line.values.resize(static_cast<size_t>(len) * rows.n);
    if (!lines.weighed || lines.x != x || lines.len != len || !(lines.u0 == u0)) {
      lines.weighed = true;
      lines.x = x;
      lines.len = len;
      lines.u0 = u0;
      lines.first.resize(len);
      lines.second.resize(len);
      lines.weight.resize(len);
      rows.Weights(u0, m_inverse.sx, len, lines.first.data(), lines.second.data(), lines.weight.data());
    }
    rows.Across(samples, lines.first.data(), lines.second.data(), lines.weight.data(), len, line.values.data());
    return line.values.data();
  }

  // The sample column under each pixel of a span (as Rows::Nearest finds
  // it), kept while the spans start at the same pixel at the same place in
  // the image.
  struct SpanColumns {
    bool set = false;
    int32_t x = 0;
    uint32_t len = 0;
    double u0 = 0;
    std::vector<uint32_t> index;
  };

  const uint32_t* SampleColumns(SpanColumns& columns, const Rows& rows, int32_t x, uint32_t len, double u0) {
    if (columns.set && columns.x == x && columns.len == len && columns.u0 == u0)
      return columns.index.data();
    columns.set = true;
    columns.x = x;
    columns.len = len;
    columns.u0 = u0;
    columns.index.resize(len);
    for (uint32_t i = 0; i < len; ++i)
      columns.index[i] = SampleIndex((u0 + i * m_inverse.sx) * rows.width, rows.width);
    return columns.index.data();
  }

  // The span's pixels of the two sample rows about it, blended down by the
  // rows' weight and rounded as Blend rounds them.
  void BlendDown(Lines& lines, const Rows& rows, int32_t x, uint32_t len, double u0, uint8_t* out) {
    const double* upper = Across(lines, rows, rows.topRow, rows.bottomRow, rows.top, x, len, u0);
    const double* lower = Across(lines, rows, rows.bottomRow, rows.topRow, rows.bottom, x, len, u0);
    const double wy = rows.wy;
    const size_t count = static_cast<size_t>(len) * rows.n;
    size_t i = 0;
#if defined(__SSE2__)
    // Two at a time, the same sums; the values are finite, so the vector
    // minimum and maximum hold them as the clamp does.
    const __m128d weight = _mm_set1_pd(wy), half = _mm_set1_pd(0.5), low = _mm_setzero_pd(), high = _mm_set1_pd(255.0);
    for (; i + 2 <= count; i += 2) {
      const __m128d t = _mm_loadu_pd(upper + i), l = _mm_loadu_pd(lower + i);
      const __m128d v = _mm_add_pd(_mm_add_pd(t, _mm_mul_pd(_mm_sub_pd(l, t), weight)), half);
      const __m128i whole = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(v, low), high));
      out[i] = static_cast<uint8_t>(_mm_cvtsi128_si32(whole));
      out[i + 1] = static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_srli_si128(whole, 4)));
    }
#endif
    for (; i < count; ++i) {
      const double t = upper[i], l = lower[i];
      out[i] = static_cast<uint8_t>(std::clamp(t + (l - t) * wy + 0.5, 0.0, 255.0));
    }
  }

  // The two sample columns about u of an image prepared in column bands,
  // blended as Bilinear blends them; or the one column Nearest reads.
  struct Columns {
    Columns() = default;
    Columns(ImageCache& image, double u, bool smooth) : n(image.Channels()), height(image.Height()) {
      const double width = image.Width();
      if (!smooth) {
        left = right = image.Column(SampleIndex(u * width, width), leftStride);
        rightStride = leftStride;
        return;
      }
      uint32_t cx0 = 0, cx1 = 0;
      Between(u, width, cx0, cx1, wx);
      left = image.Column(cx0, leftStride);
      right = left;
      rightStride = leftStride;
      if (cx1 != cx0)
        right = image.Column(cx1, rightStride);
    }
    void Blend(double v, uint8_t* out) const {
      uint32_t cy0 = 0, cy1 = 0;
      double wy = 0;
      Between(v, height, cy0, cy1, wy);
      Mix(left + cy0 * leftStride, right + cy0 * rightStride, left + cy1 * leftStride, right + cy1 * rightStride, n, wx,
          wy, out);
    }
    const uint8_t* Nearest(double v) const {
      return left + static_cast<size_t>(SampleIndex(v * height, height)) * leftStride;
    }
    int n = 0;
    double height = 0;
    double wx = 0;
    const uint8_t* left = nullptr;
    const uint8_t* right = nullptr;
    size_t leftStride = 0;
    size_t rightStride = 0;
  };

  // A span whose pixels lie along one pair of sample rows or columns (Rows
  // or Columns), at position(i) along them.
  template <class Along, class Position>
  void Sweep(const Along& colorLines, const Along& alphaLines, uint32_t len, uint8_t* colors, uint8_t* alpha,
             Position position) const {
    for (uint32_t i = 0; i < len; ++i) {
      const double at = position(i);
      if (m_smooth)
        colorLines.Blend(at, colors + i * m_outColors);
      else
        std::memcpy(colors + i * m_outColors, colorLines.Nearest(at), static_cast<size_t>(m_outColors));
      if (!m_alpha)
        alpha[i] = 255;
      else if (m_smooth)
        alphaLines.Blend(at, alpha + i);
      else
        alpha[i] = *alphaLines.Nearest(at);
    }
  }

  // The two samples about position (0 to 1) along count samples, and the
  // weight of the second: sample centres lie half a sample in.
  static void Between(double position, double count, uint32_t& first, uint32_t& second, double& weight) {
    const double f = position * count - 0.5;
    const double before = std::floor(f);
    weight = f - before;
    first = static_cast<uint32_t>(std::clamp(before, 0.0, count - 1.0));
    second = static_cast<uint32_t>(std::clamp(before + 1, 0.0, count - 1.0));
  }

  // n channels of four samples (a, b along x above c, d) blended by the
  // weights along x and y.
  static void Mix(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d, int n, double wx, double wy,
                  uint8_t* out) {
    for (int k = 0; k < n; ++k) {
      const double top = a[k] + (b[k] - a[k]) * wx;
      const double bottom = c[k] + (d[k] - c[k]) * wx;
      out[k] = static_cast<uint8_t>(std::clamp(top + (bottom - top) * wy + 0.5, 0.0, 255.0));
    }
  }

  static void Bilinear(ImageCache& image, double u, double v, uint8_t* out) {
    const int n = image.Channels();
    const double fx = u * image.Width() - 0.5, fy = v * image.Height() - 0.5;
    const double x0 = std::floor(fx), y0 = std::floor(fy);
    const double wx = fx - x0, wy = fy - y0;
    // The four samples about the position, edge samples standing in for
    // those outside: the position is held a sample off the image at most
    // (which clamps alike) so that it fits the accessor's coordinates.
    auto held = [](double at, double count) { return static_cast<int32_t>(!(at >= -1) ? -1.0 : std::min(at, count)); };
    ImageCacheAccessor pixels(image);
    uint8_t corner[4][4];
    const size_t bytes = static_cast<size_t>(n);
    std::memcpy(corner[0], pixels.span(held(x0, image.Width()), held(y0, image.Height()), 2), bytes);
    std::memcpy(corner[1], pixels.next_x(), bytes);
    std::memcpy(corner[2], pixels.next_y(), bytes);
    std::memcpy(corner[3], pixels.next_x(), bytes);
    for (int k = 0; k < n; ++k) {
      const double top = corner[0][k] + (corner[1][k] - corner[0][k]) * wx;
      const double bottom = corner[2][k] + (corner[3][k] - corner[2][k]) * wx;
      out[k] = static_cast<uint8_t>(std::clamp(top + (bottom - top) * wy + 0.5, 0.0, 255.0));
    }
  }

  // std::floor without a call for the positions of a span (whole numbers
  // of doubles are exact in 64 bits up to 2^63).
  static double Floor(double x) {
    if (!(std::fabs(x) < 4.0e18))
      return std::floor(x);
    const double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1 : t;
  }

  // The sample under position x of a row or column of count samples: the
  // floor of x held within the samples (a position that is no number takes
  // the first). The floor of a non-negative number is its truncation, so no
  // floor is called for each pixel.
  static uint32_t SampleIndex(double x, double count) {
    if (!(x >= 0))
      return 0;
    if (x >= count - 1)
      return count >= 1 ? static_cast<uint32_t>(count - 1) : 0;
    return static_cast<uint32_t>(x);
  }

  static const uint8_t* Nearest(ImageCache& image, double u, double v) {
    const double width = image.Width(), height = image.Height();
    return ImageCacheAccessor(image).span(static_cast<int32_t>(SampleIndex(u * width, width)),
                                          static_cast<int32_t>(SampleIndex(v * height, height)), 1);
  }

  ImageCache* m_colors;
  ImageCache* m_alpha;
  const uint8_t* m_fill;
  int m_outColors;
  agg::trans_affine m_inverse;
  bool m_smooth = false;
  Lines m_colorLines, m_alphaLines;
  SpanColumns m_colorColumns, m_alphaColumns;
  SampleSteps m_colorAt, m_alphaAt;
};

// Channels of the output colour types.
template <class ColorT> constexpr int kChannelsOf = 0;
template <> constexpr int kChannelsOf<agg::gray8> = 1;
template <> constexpr int kChannelsOf<agg::rgba8> = 3;
template <> constexpr int kChannelsOf<AGG::cmyka8> = 4;

// The sources below paint what the image span generators' road does not
// take (see Renderer::ImageSpanRoad: knockout groups, blend modes, fill opacity, outputs with alpha, a pattern
// through a stencil, images smoothed where enlarged, reduced images of one
// bit a sample) through PaintCoverage.
// A colour image's spans for an output of colour type ColorT: its prepared
// pixels, under the prepared alpha image when it has one, read at the
// nearest prepared sample, or filtered (interpolated between the prepared
// samples' centres) for images shown larger than their samples. Images
// shown smaller come reduced by area already.
template <class ColorT, bool Filtered> class ImageSpanOf : public ImageSource {
public:
  typedef ColorT color_type;
  ImageSpanOf(ImageCache& image, ImageCache* alpha, const agg::trans_affine& deviceToUnit)
      : ImageSource(&image, alpha, nullptr, kChannelsOf<ColorT>, deviceToUnit) {
    SetSmooth(Filtered);
  }
};
typedef ImageSpanOf<agg::gray8, false> GrayNearestSource;
typedef ImageSpanOf<agg::rgba8, false> RgbNearestSource;
typedef ImageSpanOf<AGG::cmyka8, false> CmykNearestSource;
typedef ImageSpanOf<agg::gray8, true> GraySmoothSource;
typedef ImageSpanOf<agg::rgba8, true> RgbSmoothSource;
typedef ImageSpanOf<AGG::cmyka8, true> CmykSmoothSource;

// An image span joined with the span of its alpha image: the image span
// gives the colours, the mask span (a gray span over the alpha image)
// its values, which become the colours' alpha; the colours' own channels
// stay as they are.
template <class ImageSpan, class MaskSpan> class MaskedImageSource : public SpanSource {
public:
  MaskedImageSource(ImageSpan& image, MaskSpan& mask) : m_image(image), m_mask(mask) {}
  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override {
    m_image.Generate(x, y, len, colors, alpha);
    if (m_values.size() < len) {
      m_values.resize(len);
      m_opaque.resize(len);
    }
    m_mask.Generate(x, y, len, m_values.data(), m_opaque.data());
    std::memcpy(alpha, m_values.data(), len);
  }

private:
  ImageSpan& m_image;
  MaskSpan& m_mask;
  std::vector<uint8_t> m_values, m_opaque;
};

// Calls paint with the image span of the output's colour count, filtered
// or nearest, joined with the gray span of its alpha image when it has one:
// one instance per output colour type and sampling.
template <class Paint>
void PaintImageSpan(int colors, bool smooth, ImageCache& image, ImageCache* alpha,
                    const agg::trans_affine& deviceToUnit, Paint paint) {
  auto run = [&](auto span) {
    if (!alpha) {
      paint(span);
      return;
    }
    auto masked = [&](auto mask) {
      MaskedImageSource<decltype(span), decltype(mask)> joined(span, mask);
      paint(joined);
    };
    if (smooth)
      masked(GraySmoothSource(*alpha, nullptr, deviceToUnit));
    else
      masked(GrayNearestSource(*alpha, nullptr, deviceToUnit));
  };
  switch (colors) {
  case 1:
    if (smooth)
      run(GraySmoothSource(image, nullptr, deviceToUnit));
    else
      run(GrayNearestSource(image, nullptr, deviceToUnit));
    return;
  case 4:
    if (smooth)
      run(CmykSmoothSource(image, nullptr, deviceToUnit));
    else
      run(CmykNearestSource(image, nullptr, deviceToUnit));
    return;
  default:
    if (smooth)
      run(RgbSmoothSource(image, nullptr, deviceToUnit));
    else
      run(RgbNearestSource(image, nullptr, deviceToUnit));
    return;
  }
}

// The fill colour of a stencil span, made before the span's source reads it.
template <class ColorT> struct StencilFill {
  explicit StencilFill(const ColorT& color) : fillColor(color) {}
  ColorT fillColor;
};

// A stencil mask's spans for an output of colour type ColorT: the fill
// colour's channels wherever the mask is drawn, the mask's prepared
// coverage as alpha (the fill colour's own alpha never counts), read at the
// nearest prepared sample. A mask shown smaller than its samples comes
// reduced by area already, so nearest sampling of the prepared mask loses
// no coverage.
template <class ColorT> class StencilNearestSource : private StencilFill<ColorT>, public ImageSource {
public:
  typedef ColorT color_type;
  StencilNearestSource(ImageCache& mask, const color_type& fill, const agg::trans_affine& deviceToUnit)
      : StencilFill<ColorT>(fill),
        ImageSource(nullptr, &mask, AGG::ChannelBytes(this->fillColor), kChannelsOf<ColorT>, deviceToUnit) {}
};

// The same, filtered: the coverage is interpolated between the prepared
// samples' centres, for masks shown larger than their samples.
template <class ColorT> class StencilSmoothSource : private StencilFill<ColorT>, public ImageSource {
public:
  typedef ColorT color_type;
  StencilSmoothSource(ImageCache& mask, const color_type& fill, const agg::trans_affine& deviceToUnit)
      : StencilFill<ColorT>(fill),
        ImageSource(nullptr, &mask, AGG::ChannelBytes(this->fillColor), kChannelsOf<ColorT>, deviceToUnit) {
    SetSmooth(true);
  }
};

// Calls paint with the stencil span of colour type ColorT, filtered or
// nearest.
template <class ColorT, class Paint>
void PaintStencilSpan(bool smooth, ImageCache& mask, const uint8_t* fill, const agg::trans_affine& deviceToUnit,
                      Paint paint) {
  ColorT color;
  AGG::LoadColor(color, fill, 255);
  if (smooth) {
    StencilSmoothSource<ColorT> span(mask, color, deviceToUnit);
    paint(span);
  } else {
    StencilNearestSource<ColorT> span(mask, color, deviceToUnit);
    paint(span);
  }
}
// The same for the output's colour count: one instance per output colour
// type, so the span's pixels have the output's channels.
template <class Paint>
void PaintStencilSpan(int colors, bool smooth, ImageCache& mask, const uint8_t* fill,
                      const agg::trans_affine& deviceToUnit, Paint paint) {
  switch (colors) {
  case 1: PaintStencilSpan<agg::gray8>(smooth, mask, fill, deviceToUnit, paint); return;
  case 4: PaintStencilSpan<AGG::cmyka8>(smooth, mask, fill, deviceToUnit, paint); return;
  default: PaintStencilSpan<agg::rgba8>(smooth, mask, fill, deviceToUnit, paint); return;
  }
}

// The colour-key mask of an image (/Mask [min max ...], kept as read by the
// typed image), as 8-bit gray samples: 0 where every sample of a pixel lies
// in its range, 255 elsewhere. False when the image has none that applies.
bool ColorKeyMask(DAL::Core& core, const ADP::Stream_XObject_Image& image, const ImagePixelFormat& source,
                  std::string& out) {
  COS::ConstObjectPtr kept = image.Unmodelled.GetEntries().Get("Mask");
  if (!kept)
    return false;
  COS::ObjectPtr resolved;
  if (kept->type == COS::Object::Type::Reference) {
    if (!core.GetDocument().GetCOSObject(*kept, resolved).empty() || !resolved)
      return false;
    kept = resolved;
  }
  if (kept->type != COS::Object::Type::Array)
    return false;
  const int components = ColorConversion::ComponentCount(source.colorSpace);
  const uint32_t bits = source.bitsPerComponent;
  if (components < 1 || components > 32 || kept->array.Size() < static_cast<uint64_t>(2 * components) ||
      !(bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16))
    return false;
  std::vector<int64_t> ranges;
  for (int i = 0; i < 2 * components; ++i) {
    COS::ConstObjectPtr value = kept->array.Get(static_cast<uint64_t>(i));
    if (!value || value->type != COS::Object::Type::Number)
      return false;
    try {
      // A sample lies in 0..65535: a bound beyond that is the same as one
      // just past it, and a hostile 1e30 must not reach the cast.
      const double bound = value->ToDouble();
      if (std::isnan(bound))
        return false;
      ranges.push_back(static_cast<int64_t>(std::floor(std::clamp(bound, -1.0, 65536.0) + 0.5)));
    } catch (const KOB::Errors&) {
      return false;
    }
  }
  const uint64_t width = source.width, height = source.height;
  // One byte a pixel: no more than the image may hold samples for.
  if (width == 0 || height == 0 || width * height > (1ull << 26) || !source.data ||
      image.GetImageCodec() == "JPXDecode")
    return false;
  const std::string& data = *source.data;
  const uint64_t rowBits = width * static_cast<uint64_t>(components) * bits;
  const uint64_t rowBytes = (rowBits + 7) / 8;
  out.assign(static_cast<size_t>(width * height), static_cast<char>(255));
  for (uint64_t y = 0; y < height; ++y) {
    const uint64_t rowStart = y * rowBytes;
    for (uint64_t x = 0; x < width; ++x) {
      bool inside = true;
      for (int c = 0; c < components && inside; ++c) {
        const uint64_t bit = (x * static_cast<uint64_t>(components) + static_cast<uint64_t>(c)) * bits;
        const uint64_t at = rowStart + bit / 8;
        int64_t sample = 0;
        if (bits == 16) {
          if (at + 1 < data.size())
            sample = (static_cast<uint8_t>(data[at]) << 8) | static_cast<uint8_t>(data[at + 1]);
        } else if (at < data.size()) {
          const unsigned byte = static_cast<uint8_t>(data[at]);
          sample = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        }
        inside = sample >= ranges[2 * c] && sample <= ranges[2 * c + 1];
      }
      if (inside)
        out[static_cast<size_t>(y * width + x)] = 0;
    }
  }
  return true;
}

// Off-screen buffers of groups and masks count against this many bytes;
// beyond it groups are painted straight into their backdrop.
constexpr uint64_t kMaxOffscreenBytes = 1ull << 29;

// An image drawn far below its resolution is averaged over whole blocks of
// samples before anything else reads it, so that the conversion and the
// spans work on about the device's share of it: blocks of floor(0.75 h) by
// floor(0.75 v) samples, h and v the samples one device pixel spans, once
// both reach 1.5 and both blocks are wider than one sample. The result is
// 8-bit samples in `out`, which source then points at.
void ReduceByBlocks(const agg::trans_affine& ctm, ImagePixelFormat& source, std::string& out) {
  const uint32_t w = source.width, h = source.height;
  // Sample column x, row y (from the top) at (x / w, 1 - y / h) of the
  // image's square, then on the device; inverted: device to samples.
  agg::trans_affine toSamples(1, 0, 0, -1, 0, h);
  toSamples *= agg::trans_affine_scaling(1.0 / w, 1.0 / h);
  toSamples *= ctm;
  if (std::fabs(toSamples.determinant()) < 1e-300)
    return;
  toSamples.invert();
  const double across = std::sqrt(toSamples.sx * toSamples.sx + toSamples.shx * toSamples.shx);
  const double down = std::sqrt(toSamples.shy * toSamples.shy + toSamples.sy * toSamples.sy);
  if (!(across >= 1.5 && down >= 1.5))
    return;
  const double fx = std::floor(0.75 * across), fy = std::floor(0.75 * down);
  if (!(fx > 1 && fy > 1))
    return;
  const int n = ColorConversion::ComponentCount(source.colorSpace);
  if (n < 1)
    return;
  const uint32_t bits = source.bitsPerComponent;
  const uint64_t rowBytes = (static_cast<uint64_t>(w) * n * bits + 7) / 8;
  // Samples short of their rows are left to the conversion, which reads
  // what is missing as zeros; a reduction would read past them.
  if (source.data->size() / rowBytes < h)
    return;
  const uint32_t factorX = static_cast<uint32_t>(std::min<double>(fx, w)),
                 factorY = static_cast<uint32_t>(std::min<double>(fy, h));
  const uint32_t reducedWidth = (w + factorX - 1) / factorX, reducedHeight = (h + factorY - 1) / factorY;
  const bool indexed = source.colorSpace->type == ADP::ColorSpace::Indexed;
  out.resize(static_cast<size_t>(reducedWidth) * reducedHeight * n);
  DownSampling(reinterpret_cast<const uint8_t*>(source.data->data()), reinterpret_cast<uint8_t*>(&out[0]),
               static_cast<int>(w), static_cast<int>(h), n, static_cast<int>(bits), static_cast<int>(factorX),
               static_cast<int>(factorY), indexed);
  // Indexed samples keep their index values at 8 bits: a Decode of their
  // own depth would scale them down by (2^bits - 1) / 255, so it is
  // widened to give each kept value the index it gave before.
  if (indexed && source.decode.size() >= 2 && bits < 8) {
    const double span = (source.decode[1] - source.decode[0]) * 255.0 / ((1u << bits) - 1u);
    source.decode[1] = source.decode[0] + span;
  }
  source.data = &out;
  source.width = reducedWidth;
  source.height = reducedHeight;
  source.bitsPerComponent = 8;
}

// The cover with which a group is composited: 255 x its fill alpha,
// truncated, the alpha limited to 0..1 first.
inline uint32_t GroupCover(double fillAlpha) {
  return static_cast<uint32_t>(std::floor(255 * std::min(1.0, std::max(0.0, fillAlpha))));
}

} // namespace RendererImagesDetail

namespace RendererImagesDetail {

// Device pixels to the sample space of width x height samples (columns to
// the right, rows down from the first row) from device pixels to the
// image's unit square.
inline agg::trans_affine SampleSpace(const agg::trans_affine& deviceToUnit, uint32_t width, uint32_t height) {
  agg::trans_affine toSample = deviceToUnit;
  toSample.multiply(agg::trans_affine(width, 0, 0, -static_cast<double>(height), 0, height));
  return toSample;
}

// Whether every position the interpolator can be asked for within the box
// (device pixels x0 y0 x1 y1, the render area) fits its 1/256
// units on 32 bits: the box's corners, one pixel wider, are the extremes.
inline bool FitsInterpolator(const agg::trans_affine& toSample, const int32_t box[4]) {
  constexpr double kFar = 1 << 22;
  const double xs[2] = {static_cast<double>(box[0]), static_cast<double>(box[2]) + 2};
  const double ys[2] = {static_cast<double>(box[1]), static_cast<double>(box[3]) + 2};
  for (double x : xs)
    for (double y : ys) {
      double px = x, py = y;
      toSample.transform(&px, &py);
      if (!(std::fabs(px) < kFar && std::fabs(py) < kFar))
        return false;
    }
  return true;
}

// The image generator of the layout (nearest or resampled), alone or joined
// with the mask's gray generator, handed to render.
template <class PixFmt, class Nearest, class Resampled, class Render>
void ImageSpans(ImageCache& image, ImageCache* mask, agg::trans_affine& toImage, agg::trans_affine& toMask,
                bool imageReduced, bool maskReduced, Render render) {
  typedef agg::span_interpolator_linear<> Interpolator;
  typedef AGG::image_accessor_cache<AGG::PixFmtGray> MaskSource;
  agg::image_filter_lut filter(agg::image_filter_bilinear(), true);
  agg::span_allocator<typename PixFmt::color_type> allocator;
  AGG::image_accessor_cache<PixFmt> source(image);
  Interpolator interpolator(toImage);
  auto masked = [&](auto& imageSpan) {
    if (!mask) {
      render(allocator, imageSpan);
      return;
    }
    MaskSource maskSource(*mask);
    Interpolator maskInterpolator(toMask);
    agg::span_allocator<agg::gray8> maskAllocator;
    if (maskReduced) {
      AGG::span_image_resample_gray_affine<MaskSource> maskSpan(maskSource, maskInterpolator, filter);
      AGG::span_image_masked<std::remove_reference_t<decltype(imageSpan)>, decltype(maskSpan)> joined(
          imageSpan, maskSpan, maskAllocator);
      render(allocator, joined);
    } else {
      agg::span_image_filter_gray_nn<MaskSource, Interpolator> maskSpan(maskSource, maskInterpolator);
      AGG::span_image_masked<std::remove_reference_t<decltype(imageSpan)>, decltype(maskSpan)> joined(
          imageSpan, maskSpan, maskAllocator);
      render(allocator, joined);
    }
  };
  if (imageReduced) {
    Resampled span(source, interpolator, filter);
    masked(span);
  } else {
    Nearest span(source, interpolator);
    masked(span);
  }
}

} // namespace RendererImagesDetail

bool Renderer::ImageSpanRoad(bool opacityInColours, bool alphaLayouts) const {
  const Internals& in = *m_in;
  if (in.knockout || m_state.blendMode != BlendNormal || !in.solid || in.coverageMask ||
      (!opacityInColours && ToByte(m_state.fillAlpha) != 255))
    return false;
  const PixelFormat& target = in.target;
  if (target.OriginX() < 0 || target.OriginY() < 0 || (target.HasAlpha() && !alphaLayouts))
    return false;
  if (const std::vector<uint8_t>* mask = m_state.softMask.get())
    if (m_state.softMaskWidth != m_width || m_state.softMaskHeight != m_height ||
        mask->size() < static_cast<size_t>(m_width) * m_height)
      return false;
  return true;
}

void Renderer::RenderAreaBox(int32_t box[4]) const {
  const PixelFormat& target = m_in->target;
  int32_t pixels[4];
  DeviceClipPixels(pixels);
  box[0] = std::max(pixels[0], target.OriginX());
  box[1] = std::max(pixels[1], target.OriginY());
  box[2] = static_cast<int32_t>(std::min<int64_t>(pixels[2], static_cast<int64_t>(target.OriginX()) + target.Width()));
  box[3] = static_cast<int32_t>(std::min<int64_t>(pixels[3], static_cast<int64_t>(target.OriginY()) + target.Height()));
  if (box[2] <= box[0] || box[3] <= box[1])
    box[0] = box[1] = box[2] = box[3] = 0;
}

namespace RendererImagesDetail {

// The image's parallelogram, its unit square through imageMatrix, in a
// rasteriser of its own clipped to the render area.
inline void ImageShape(Rasterizer& ras, const agg::trans_affine& imageMatrix, const int32_t box[4]) {
  ras.clip_box(box[0], box[1], box[2], box[3]);
  ras.filling_rule(agg::fill_non_zero);
  agg::path_storage square;
  square.move_to(0, 0);
  square.line_to(1, 0);
  square.line_to(1, 1);
  square.line_to(0, 1);
  square.close_polygon();
  agg::trans_affine matrix = imageMatrix;
  agg::conv_transform<agg::path_storage> transformed(square, matrix);
  AGG::conv_finite<decltype(transformed)> finite(transformed);
  ras.add_path(finite);
}

} // namespace RendererImagesDetail

void Renderer::DrawImageSpans(ImageCache& image, ImageCache* mask, const agg::trans_affine& imageMatrix,
                              const agg::trans_affine& inverse, bool imageReduced, bool maskReduced) {
  using namespace RendererImagesDetail;
  int32_t box[4];
  RenderAreaBox(box);
  Rasterizer ras;
  ImageShape(ras, imageMatrix, box);
  typedef agg::span_interpolator_linear<> Interpolator;
  agg::trans_affine toImage = SampleSpace(inverse, image.Width(), image.Height());
  agg::trans_affine toMask = mask ? SampleSpace(inverse, mask->Width(), mask->Height()) : toImage;
  auto render = [&](auto* layout) {
    typedef std::remove_pointer_t<decltype(layout)> PixFmt;
    return [this, &ras](auto& alloc, auto& gen) { RenderSpans<PixFmt>(ras, alloc, gen); };
  };
  switch (m_in->target.Colors()) {
  case 1: {
    typedef AGG::image_accessor_cache<AGG::PixFmtGray> Source;
    ImageSpans<AGG::PixFmtGray, agg::span_image_filter_gray_nn<Source, Interpolator>,
               AGG::span_image_resample_gray_affine<Source>>(image, mask, toImage, toMask, imageReduced, maskReduced,
                                                             render(static_cast<AGG::PixFmtGray*>(nullptr)));
    return;
  }
  case 3: {
    typedef AGG::image_accessor_cache<AGG::PixFmtRgb> Source;
    ImageSpans<AGG::PixFmtRgb, agg::span_image_filter_rgb_nn<Source, Interpolator>,
               AGG::span_image_resample_rgb_affine<Source>>(image, mask, toImage, toMask, imageReduced, maskReduced,
                                                            render(static_cast<AGG::PixFmtRgb*>(nullptr)));
    return;
  }
  case 4: {
    typedef AGG::image_accessor_cache<AGG::PixFmtCmyk> Source;
    ImageSpans<AGG::PixFmtCmyk, AGG::span_image_filter_cmyk_nn<Source, Interpolator>,
               AGG::span_image_resample_cmyk_affine<Source>>(image, mask, toImage, toMask, imageReduced, maskReduced,
                                                             render(static_cast<AGG::PixFmtCmyk*>(nullptr)));
    return;
  }
  default: MUZ_THROW(ERR_INCONSISTENCY, m_in->target.Colors());
  }
}

uint16_t Renderer::CheckStencilDecode(const std::vector<double>& decode) {
  // Only the first two entries count: 0 1 (or no Decode) paints the zero
  // samples, 1 0 the ones; anything else is malformed.
  if (decode.empty() || (decode.size() >= 2 && decode[0] == 0 && decode[1] == 1))
    return 0;
  if (decode.size() >= 2 && decode[0] == 1 && decode[1] == 0)
    return 255;
  MUZ_THROW(ERR_PDF_SYNTAX, decode.size());
}

void Renderer::DrawImageMask(const Options& options, uint32_t width, uint32_t height, const std::string& samples,
                             const std::vector<double>& decode) {
  const uint16_t onesPaint = CheckStencilDecode(decode);
  // A colour model without a stencil layout is refused before anything is
  // built, the output colour space named.
  const int colors = m_in->target.Colors();
  if (colors != 1 && colors != 3 && colors != 4)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(m_in->colors.Output())));
  // A mask of no samples has no square to fill: nothing is painted.
  if (width == 0 || height == 0)
    return;
  const agg::trans_affine ctm = RendererImagesDetail::ImageMatrixOnPixels(m_state.ctm);
  // The image matrix takes the unit square to the device; sample space is
  // the square scaled by the mask's size, its first row at the top.
  agg::trans_affine inverse = ctm;
  inverse.invert();
  // Samples per device pixel along each axis: a mask shrunk to more than
  // 1.125 samples a pixel either way is resampled when smoothing is asked
  // for, every other one sampled at the nearest sample.
  double scaleX = 0, scaleY = 0;
  RendererImagesDetail::SampleSpace(inverse, width, height).scaling_abs(&scaleX, &scaleY);
  const bool resample = (scaleX > 1.125 || scaleY > 1.125) && options.smoothImages;
  DrawStencilSpans(samples, width, height, onesPaint, ctm, inverse, resample);
}

void Renderer::DrawStencilSpans(const std::string& bits, uint32_t width, uint32_t height, uint16_t onesPaint,
                                const agg::trans_affine& imageMatrix, const agg::trans_affine& inverse, bool reduced) {
  using namespace RendererImagesDetail;
  int32_t box[4];
  RenderAreaBox(box);
  Rasterizer ras;
  ImageShape(ras, imageMatrix, box);
  typedef agg::span_interpolator_linear<> Interpolator;
  ImagePixelFormat samples;
  samples.width = width;
  samples.height = height;
  samples.bitsPerComponent = 1;
  samples.mask = true;
  samples.data = &bits;
  AGG::StencilBits source(samples);
  agg::trans_affine toSample = SampleSpace(inverse, width, height);
  Interpolator interpolator(toSample);
  auto draw = [&](auto* layout) {
    typedef std::remove_pointer_t<decltype(layout)> PixFmt;
    typedef typename PixFmt::color_type Color;
    Color fill;
    AGG::LoadColor(fill, m_state.fillColor, 255);
    agg::span_allocator<Color> allocator;
    if (reduced) {
      agg::image_filter_lut filter(agg::image_filter_bilinear(), true);
      AGG::span_image_mask_resample<Color> span(source, interpolator, filter, fill, onesPaint);
      RenderSpans<PixFmt>(ras, allocator, span);
    } else {
      AGG::span_image_mask_nn<Color, Interpolator> span(source, interpolator, fill, onesPaint);
      RenderSpans<PixFmt>(ras, allocator, span);
    }
  };
  switch (m_in->target.Colors()) {
  case 1:
    m_in->target.HasAlpha() ? draw(static_cast<AGG::PixFmtGrayA*>(nullptr))
                            : draw(static_cast<AGG::PixFmtGray*>(nullptr));
    return;
  case 3:
    m_in->target.HasAlpha() ? draw(static_cast<AGG::PixFmtRgba*>(nullptr))
                            : draw(static_cast<AGG::PixFmtRgb*>(nullptr));
    return;
  case 4:
    m_in->target.HasAlpha() ? draw(static_cast<AGG::PixFmtCmykA*>(nullptr))
                            : draw(static_cast<AGG::PixFmtCmyk*>(nullptr));
    return;
  default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(m_in->colors.Output())));
  }
}

void Renderer::PrepareAndRenderImage(const Options& options, DAL::Core& core, Resources resources,
                                     const ADP::Stream_XObject_Image& image) {
  ImagePixelFormat source;
  source.width = image.Width;
  source.height = image.Height;
  source.bitsPerComponent = image.BitsPerComponent;
  source.mask = image.ImageMask;
  source.decode = image.Decode;
  source.colorSpace = image.ColorSpace;
  if (!source.mask && !source.colorSpace) {
    // JPEG 2000 images may carry their colour space inside; the samples come
    // decoded with one component per channel.
    const uint64_t samples = static_cast<uint64_t>(image.Width) * image.Height;
    const std::string& data = image.GetData();
    const int n = samples && data.size() >= samples * 4 ? 4 : (samples && data.size() >= samples * 3 ? 3 : 1);
    source.colorSpace.Reset(new ADP::ColorSpace(n == 4   ? ADP::ColorSpace::DeviceCMYK
                                                : n == 3 ? ADP::ColorSpace::DeviceRGB
                                                         : ADP::ColorSpace::DeviceGray));
    source.bitsPerComponent = 8;
  }
  source.data = &image.GetData();
  // A JPEG 2000 codestream gives its depth once decoded.
  if (image.ColorSpace && !source.mask && image.GetImageCodec() == "JPXDecode")
    source.bitsPerComponent = image.GetSampleBits();
  // Device samples of a page with Default spaces are samples of those,
  // whether the image is prepared or painted as stored.
  if (source.colorSpace) {
    const auto type = source.colorSpace->type;
    const int family = type == ADP::ColorSpace::DeviceGray   ? 0
                       : type == ADP::ColorSpace::DeviceRGB  ? 1
                       : type == ADP::ColorSpace::DeviceCMYK ? 2
                                                             : -1;
    if (family >= 0)
      if (ADP::ColorSpacePtr standsFor = DefaultSpace(core, resources, family))
        source.colorSpace = standsFor;
  }
  ImagePixelFormat mask;
  const ADP::Stream_XObject_Image* maskImage = nullptr;
  // A colour-key mask made into samples of a gray mask, when the image has one.
  std::string keyMask;
  bool hasMask = false;
  if (!source.mask && image.SMask) {
    maskImage = &*image.SMask;
    mask.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
    mask.bitsPerComponent = maskImage->BitsPerComponent;
    mask.decode = maskImage->Decode;
  } else if (!source.mask && image.Mask) {
    maskImage = &*image.Mask;
    if (maskImage->ImageMask) {
      mask.mask = true;
      mask.bitsPerComponent = 1;
    } else {
      // A mask image that does not say it is a stencil: its samples are
      // read as a gray mask (1 shows the image), as other readers read it.
      mask.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
      mask.bitsPerComponent = maskImage->BitsPerComponent;
    }
    mask.decode = maskImage->Decode;
  } else if (!source.mask && source.colorSpace && RendererImagesDetail::ColorKeyMask(core, image, source, keyMask)) {
    mask.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
    mask.bitsPerComponent = 8;
    mask.width = source.width;
    mask.height = source.height;
    mask.data = &keyMask;
    hasMask = true;
  }
  if (maskImage) {
    hasMask = true;
    // A mask's Decode says only which way its samples read: 0 1 (or none)
    // as they are, 1 0 inverted; anything else is malformed, and the image
    // is not drawn.
    const std::vector<double>& decode = maskImage->Decode;
    if (!decode.empty() && !(decode.size() == 2 && ((decode[0] == 0 && decode[1] == 1) ||
                                                    (decode[0] == 1 && decode[1] == 0))))
      MUZ_THROW(ERR_PDF_SYNTAX);
  }
  // An image with a soft mask of its own is masked by it alone: the soft
  // mask of the graphics state does not apply to it.
  struct KeepSoftMask {
    std::shared_ptr<const std::vector<uint8_t>>& slot;
    std::shared_ptr<const std::vector<uint8_t>> kept;
    ~KeepSoftMask() {
      if (kept)
        slot = kept;
    }
  } keepSoftMask{m_state.softMask, nullptr};
  if (hasMask && !mask.mask && m_state.softMask) {
    keepSoftMask.kept = m_state.softMask;
    m_state.softMask.reset();
  }
  if (maskImage) {
    mask.width = maskImage->Width;
    mask.height = maskImage->Height;
    mask.data = &maskImage->GetData();
    if (!mask.mask && maskImage->GetImageCodec() == "JPXDecode")
      mask.bitsPerComponent = maskImage->GetSampleBits();
  }
  agg::trans_affine ctm = RendererImagesDetail::ImageMatrixOnPixels(m_state.ctm);
  const double deviceWidth = std::hypot(ctm.sx, ctm.shy);
  const double deviceHeight = std::hypot(ctm.shx, ctm.sy);
  ImagePreparation::Check(source);
  // Kept until the caches below that read it are gone.
  std::string reducedSamples;
  if (options.prepareImages && !source.mask)
    RendererImagesDetail::ReduceByBlocks(m_state.ctm, source, reducedSamples);
  agg::trans_affine inverse = ctm;
  const bool invertible = std::fabs(inverse.determinant()) >= 1e-12;
  if (invertible)
    inverse.invert();
  // Samples per device pixel along each axis of the inverse image matrix
  // (device pixels to samples, the scaling of its rows): an image of more
  // than 1.125 along either is minified, and only a minified image is
  // resampled (reduced by area to about its size on the device); the rest
  // are sampled at the nearest sample. Without preparation the samples are
  // painted as they are.
  auto minified = [&](uint32_t w, uint32_t h) {
    return options.prepareImages && invertible &&
           (w * std::hypot(inverse.sx, inverse.shx) > 1.125 || h * std::hypot(inverse.shy, inverse.sy) > 1.125);
  };
  ColorConversion gray(DAL::GetDeviceGrayCS());
  gray.Attach(m_in->colors.Service());
  uint32_t mw = 0, mh = 0;
  bool haveMask = false;
  bool maskReduced = false;
  if (hasMask) {
    try {
      ImagePreparation::Check(mask);
      const bool reduced = minified(mask.width, mask.height);
      maskReduced = reduced;
      ImagePreparation::TargetSize(mask.width, mask.height, reduced ? deviceWidth : mask.width,
                                   reduced ? deviceHeight : mask.height, MaxImagePixels, mw, mh);
      haveMask = true;
    } catch (const KOB::Errors&) {
      haveMask = false; // a damaged mask shows the image unmasked
    }
  }
  // With an alpha image the image's own minification alone decides; without
  // one (and for stencils) only when the caller allows smoothing.
  const bool resampled = minified(source.width, source.height) && (haveMask || options.smoothImages);
  uint32_t tw, th;
  ImagePreparation::TargetSize(source.width, source.height, resampled ? deviceWidth : source.width,
                               resampled ? deviceHeight : source.height, MaxImagePixels, tw, th);
  if (!invertible)
    return;
  m_in->ResetRasterizer(*this, m_in->fillRasterizer);
  m_in->rasterizer->filling_rule(agg::fill_non_zero);
  agg::path_storage square;
  square.move_to(0, 0);
  square.line_to(1, 0);
  square.line_to(1, 1);
  square.line_to(0, 1);
  square.close_polygon();
  agg::conv_transform<agg::path_storage> transformed(square, ctm);
  AGG::conv_finite<decltype(transformed)> finite(transformed);
  m_in->rasterizer->add_path(finite);
  // Images enlarged a little are smoothed when the caller allows it; much
  // enlarged ones keep their sample edges unless they ask for interpolation,
  // as viewers show them.
  const double enlargeX = deviceWidth / source.width, enlargeY = deviceHeight / source.height;
  const bool smooth = options.smoothImages && (enlargeX > 1.0001 || enlargeY > 1.0001) &&
                      (image.Interpolate || (enlargeX < 2 && enlargeY < 2));
  DAL::Colors::IntentScope intentScope(m_state.renderingIntent);
  // The pixels are prepared band by band as the spans reach them.
  const bool rows = RendererImagesDetail::ImageSource::SweepsRows(inverse);
  // The image span generators sample the image at its own size where the
  // paint needs nothing but the renderer base.
  const bool patternStencil =
      source.mask && m_state.fillSpace && m_state.fillSpace->type == ADP::ColorSpace::Pattern && !m_uncoloredPattern;
  // A reduced image of one bit a sample keeps the reduction by area: the
  // weight table's window draws such pictures farther from one peer than
  // the peers lie apart (a JBIG2 disc of 200 samples over 160 pixels: 3.6 %
  // of the page from pdftoppm, the peers 2.5 % apart).
  const bool bilevelReduced = !source.mask && resampled && source.bitsPerComponent == 1;
  // Stencils are sampled at the nearest sample however they are enlarged.
  if ((source.mask || !smooth) && !patternStencil && !bilevelReduced && ImageSpanRoad(false, source.mask)) {
    uint32_t iw = source.width, ih = source.height, kw = 0, kh = 0;
    if (!source.mask)
      ImagePreparation::TargetSize(source.width, source.height, source.width, source.height, MaxImagePixels, iw, ih);
    if (haveMask)
      ImagePreparation::TargetSize(mask.width, mask.height, mask.width, mask.height, MaxImagePixels, kw, kh);
    using RendererImagesDetail::FitsInterpolator;
    using RendererImagesDetail::SampleSpace;
    int32_t area[4];
    RenderAreaBox(area);
    if (FitsInterpolator(SampleSpace(inverse, iw, ih), area) &&
        (!haveMask || FitsInterpolator(SampleSpace(inverse, kw, kh), area))) {
      if (source.mask) {
        if (m_state.fillNone) {
          CheckStencilDecode(image.Decode);
          return;
        }
        DrawImageMask(options, source.width, source.height, *source.data, image.Decode);
        return;
      }
      ImageCache whole(source, m_in->colors, iw, ih, rows);
      ImageCache wholeMask(mask, gray, std::max(1u, kw), std::max(1u, kh), rows);
      DrawImageSpans(whole, haveMask ? &wholeMask : nullptr, ctm, inverse, resampled, maskReduced);
      return;
    }
  }
  ImageCache prepared(source, source.mask ? gray : m_in->colors, tw, th, rows);
  if (source.mask) {
    // A stencil is sampled at the nearest prepared sample: a minified one
    // comes reduced by area already, an enlarged one keeps its edges.
    DrawPreparedImageMask(options, core, resources, image, prepared, inverse, false);
    return;
  }
  // A soft mask is gray samples read as alpha.
  ImageCache preparedMask(mask, gray, std::max(1u, mw), std::max(1u, mh), rows);
  DrawImage(prepared, haveMask ? &preparedMask : nullptr, inverse, smooth);
}

void Renderer::DrawImage(ImageCache& prepared, ImageCache* preparedAlpha, const agg::trans_affine& inverse,
                         bool smooth) {
  RendererImagesDetail::PaintImageSpan(m_colors, smooth, prepared, preparedAlpha, inverse,
                                       [&](SpanSource& span) { PaintCoverage(span, m_state.fillAlpha); });
}

void Renderer::DrawPreparedImageMask(const Options& options, DAL::Core& core, Resources resources,
                                     const ADP::Stream_XObject_Image& image, ImageCache& prepared,
                                     const agg::trans_affine& inverse, bool smooth) {
  // A stencil's Decode says which samples paint: 0 1 (or none) the zeros,
  // 1 0 the ones; anything else is malformed, and nothing is drawn.
  const std::vector<double>& decode = image.Decode;
  if (!decode.empty() &&
      !(decode.size() >= 2 && ((decode[0] == 0 && decode[1] == 1) || (decode[0] == 1 && decode[1] == 0))))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (m_state.fillSpace && m_state.fillSpace->type == ADP::ColorSpace::Pattern && !m_uncoloredPattern) {
    // A stencil mask painted with a pattern shows the pattern through the
    // mask: the pattern fills the image's square with the mask's alpha.
    RendererImagesDetail::PaintStencilSpan(
        m_colors, smooth, prepared, m_state.fillColor, inverse, [&](RendererImagesDetail::ImageSource& coverage) {
          std::unique_ptr<agg::path_storage> path = std::make_unique<agg::path_storage>();
          path->move_to(0, 0);
          path->line_to(1, 0);
          path->line_to(1, 1);
          path->line_to(0, 1);
          path->close_polygon();
          std::swap(path, m_in->path);
          struct Restore {
            Internals& in;
            std::unique_ptr<agg::path_storage>& path;
            ~Restore() {
              std::swap(path, in.path);
              in.coverageMask = nullptr;
            }
          } restore{*m_in, path};
          m_in->coverageMask = &coverage;
          if (m_state.fillTiling) {
            AddPatternCoverage(options, false, true);
            DrawPatternType1(options, core, resources, m_state.fillTiling, m_state.fillSpace);
          } else if (m_state.fillShading)
            PaintShadingPattern(options, core, m_state.fillShading, false, true);
        });
    return;
  }
  if (m_state.fillNone)
    return;
  // A bitmap glyph of a Type 3 font: prepared once per size.
  const void* const glyphImage = m_in->glyphImageObject == &image ? m_in->glyphImage : nullptr;
  const GlyphCache::ImageKey glyphKey{glyphImage, prepared.Width(), prepared.Height(), prepared.RowBands()};
  const std::vector<uint8_t>* kept = glyphImage ? m_in->glyphCache->FindImage(glyphKey) : nullptr;
  if (kept)
    prepared.Adopt(*kept);
  RendererImagesDetail::PaintStencilSpan(
      m_colors, smooth, prepared, m_state.fillColor, inverse,
      [&](RendererImagesDetail::ImageSource& span) { PaintCoverage(span, m_state.fillAlpha); });
  if (glyphImage && !kept)
    if (const std::vector<uint8_t>* whole = prepared.Whole())
      m_in->glyphCache->KeepImage(glyphKey, *whole);
}

void Renderer::ProcessOperator_BI_ID_EI(const Options& options, DAL::Core& core, Resources resources,
                                        const ADP::Content::Operator_BI_ID_EI& op) {
  ADP::Stream_XObject_Image image;
  image.Width = op.width;
  image.Height = op.height;
  image.BitsPerComponent = op.bitsPerComponent;
  image.ImageMask = op.imageMask;
  image.Decode = op.decode;
  if (!op.colorSpaceName.empty() && resources) {
    auto it = resources->ColorSpace.items.find(op.colorSpaceName);
    if (it != resources->ColorSpace.items.end())
      image.ColorSpace = it->second;
  }
  if (!image.ColorSpace && op.colorSpace)
    image.ColorSpace = op.colorSpace;
  if (!image.ImageMask && !image.ColorSpace) {
    if (op.colorSpaceName == "G" || op.colorSpaceName == "DeviceGray" || op.colorSpaceName.empty())
      image.ColorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
    else if (op.colorSpaceName == "RGB" || op.colorSpaceName == "DeviceRGB")
      image.ColorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
    else if (op.colorSpaceName == "CMYK" || op.colorSpaceName == "DeviceCMYK")
      image.ColorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
    else
      MUZ_THROW(ERR_PDF_STRUCTURE, op.colorSpaceName);
  }
  if (!op.intent.empty())
    image.Intent.Reset(new ADP::Name(op.intent));
  // Smoothed as an image object asking for it would be.
  image.Interpolate = op.interpolate;
  image.SetData(op.data);
  // An image of the Type 3 glyph procedure being run (not of a form it
  // draws) is named by its operator, which the procedure keeps.
  struct GlyphImage {
    Internals& in;
    const void* image;
    const void* object;
    ~GlyphImage() {
      in.glyphImage = image;
      in.glyphImageObject = object;
    }
  } glyphImage{*m_in, m_in->glyphImage, m_in->glyphImageObject};
  m_in->glyphImage = m_in->glyphImageObject = nullptr;
  if (const ADP::Content::Operators* procedure = m_in->glyphProcedure) {
    size_t looked = 0;
    for (auto it = procedure->begin(); it != procedure->end() && looked < 64; ++it, ++looked)
      if (*it == &op) {
        m_in->glyphImage = &op;
        m_in->glyphImageObject = &image;
        break;
      }
  }
  DrawImageOrSkip(options, core, resources, image, "inline image");
}

void Renderer::DrawImageOrSkip(const Options& options, DAL::Core& core, Resources resources,
                               const ADP::Stream_XObject_Image& image, const std::string& name) {
  // One picture that cannot be decoded (damaged data, a codec refusing it)
  // leaves its place empty; the rest of the page is drawn, as other readers
  // draw it. Only a stop asked for by the caller ends the page.
  try {
    PrepareAndRenderImage(options, core, resources, image);
  } catch (const KOB::Errors& errors) {
    const std::string code = errors.empty() ? std::string() : errors.back().GetCode();
    if (code == "KOB::aborted")
      throw;
    ADP::Warn("image " + name + " not drawn: " + (code.empty() ? std::string("error") : code));
  }
}

void Renderer::ProcessOperator_Do(const Options& options, DAL::Core& core, Resources resources,
                                  const ADP::Content::Operator_Do& op, bool declined, Monitor* monitor) {
  const std::string& name = op.xObjectName;
  // Drawn inside a path and inside a text object too, as both peers draw
  // it.
  // An object the resources do not hold is left out and the rest of the
  // page draws, as both peers draw it.
  if (!resources) {
    WarnPage(core, "XObject " + name + " not drawn: no resources");
    return;
  }
  if (declined)
    return;
  const auto& xobjects = resources->XObject;
  auto image = xobjects.items1.find(name);
  if (image != xobjects.items1.end()) {
    const ADP::Stream_XObject_Image& object = *image->second;
    // Held in memory while it is drawn: decoding other streams may swap
    // objects out.
    const ADP::Memory::AutoLockPtr pin(image->second);
    // An image of no samples draws nothing; a glyph that gives only its
    // shape draws stencil masks alone.
    if (object.Width == 0 || object.Height == 0 || (uncolouredGlyph && !object.ImageMask))
      return;
    if (m_in->Optional(core).IsVisible(image->second->OC_Group, image->second->OC_Membership))
      DrawImageOrSkip(options, core, resources, *image->second, name);
    return;
  }
  // A PostScript XObject draws nothing.
  if (xobjects.items2.count(name))
    return;
  auto form = xobjects.items3.find(name);
  if (form == xobjects.items3.end()) {
    WarnPage(core, "XObject " + name + " not drawn: not in the resources");
    return;
  }
  if (!form->second.IsEmpty()) {
    // A form that cannot be read (a dictionary without a stream) is left
    // out; the rest of the page draws.
    try {
      (void)*form->second;
    } catch (const KOB::Errors& errors) {
      const std::string code = errors.empty() ? std::string() : errors.back().GetCode();
      if (code == "KOB::aborted")
        throw;
      WarnPage(core, "form " + name + " not drawn: " + (code.empty() ? std::string("error") : code));
      return;
    }
  }
  if (!form->second.IsEmpty() && !m_in->Optional(core).IsVisible(form->second->OC_Group, form->second->OC_Membership))
    return;
  DrawForm(options, core, resources, form->second, name, monitor);
}

void Renderer::DrawForm(const Options& options, DAL::Core& core, Resources resources,
                        const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form, const std::string& name,
                        Monitor* monitor, bool asGroup) {
  using namespace RendererImagesDetail;
  const void* key = form.GetRef();
  if (m_in->activeForms.count(key))
    return; // a form that draws itself would never end
  if (m_nesting >= MaxNesting)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint32_t>(m_nesting));
  std::shared_ptr<Content> content = core.GetContent(form);
  const ADP::Stream_XObject_Form& object = *form;
  // Held in memory until its content has run: the streams that content
  // reads may swap objects out.
  const ADP::Memory::AutoLockPtr pin(form);
  m_in->activeForms.insert(key);
  struct Leave {
    Renderer& r;
    const void* key;
    ~Leave() { r.m_in->activeForms.erase(key); }
  } leave{*this, key};

  const GraphicsState outer = m_state;
  // The form's own space, clipped to its box; its patterns start from it.
  // The matrix applies as cm does, also to a form drawn while a path is
  // open, where the cm handler would leave it out.
  {
    const double* m = object.Matrix;
    agg::trans_affine matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    matrix.multiply(m_state.ctm);
    m_state.ctm = matrix;
  }
  const agg::trans_affine outerPatternBase = m_patternBase;
  m_patternBase = m_state.ctm;
  struct RestoreBase {
    agg::trans_affine& base;
    agg::trans_affine value;
    ~RestoreBase() { base = value; }
  } restoreBase{m_patternBase, outerPatternBase};
  // The box clips as re, W and n would: not at all when clipping is
  // switched off. It is a path of its own, so that a path the caller left
  // open goes on after the form.
  if (options.applyClipping) {
    const double* b = object.BBox;
    agg::path_storage box;
    box.move_to(b[0], b[1]);
    box.line_to(b[2], b[1]);
    box.line_to(b[2], b[3]);
    box.line_to(b[0], b[3]);
    box.close_polygon();
    IntersectClip(box, false);
  }
  const Resources formResources = object.Resources ? object.Resources : resources;

  const bool group = asGroup && !object.Group.IsEmpty();
  // A knockout group's paints replace each other instead of piling up, and
  // a group inside one knocks out as a whole: both need a buffer of their
  // own.
  bool knockout = false, isolated = false;
  if (group && object.Group->K)
    knockout = object.Group->K->value;
  if (group && object.Group->I)
    isolated = object.Group->I->value;
  // An isolated group's blend modes must not see the backdrop, so it is
  // painted apart too; other groups at full alpha, Normal and unmasked
  // paint straight onto the backdrop, which is what they would show.
  // A group whose colour space is of another model than the output's
  // takes its colours through that model.
  int groupColors = m_colors;
  if (group && object.Group->CS) {
    try {
      DAL::ColorSpace best;
      GetBestCSMatch(object.Group->CS, best);
      groupColors = DAL::Colors::GetCompNum(best);
    } catch (const KOB::Errors& errors) {
      // A space without a model (Pattern) is dropped: the group takes the
      // output's, and the rest of the page draws.
      groupColors = m_colors;
      const std::string code = errors.empty() ? std::string() : errors.back().GetCode();
      WarnPage(core,
               "group colour space of form " + name + " not used: " + (code.empty() ? std::string("error") : code));
    }
  }
  const bool needsBuffer = group && (m_state.fillAlpha < 1 || m_state.softMask || m_state.blendMode != BlendNormal ||
                                     knockout || m_in->knockout || isolated);
  // Only a group composited apart is taken through its model (a group
  // painted straight onto the backdrop is no group to the eye, as the
  // peers show it).
  const bool otherModel = needsBuffer && groupColors != m_colors && m_in->colors.Service();
  // A non-isolated group starts from the backdrop, so that its blend modes
  // mix with what lies below; under Normal it then shows through the
  // group's alpha and mask as a mix of backdrop and result. Under other
  // blend modes, and in or as a knockout group, it is composited as an
  // isolated one.
  const bool fromBackdrop =
      group && !isolated && !knockout && !m_in->knockout && m_state.blendMode == BlendNormal && !otherModel;
  const ClipRegion* clip = ClipInForce();
  int32_t clipPixels[4];
  DeviceClipPixels(clipPixels);
  const int32_t x0 = std::max(clipPixels[0], clip ? clip->X0() : 0);
  const int32_t y0 = std::max(clipPixels[1], clip ? clip->Y0() : 0);
  const int32_t x1 = std::min(clipPixels[2], clip ? clip->X1() : static_cast<int32_t>(m_width));
  const int32_t y1 = std::min(clipPixels[3], clip ? clip->Y1() : static_cast<int32_t>(m_height));
  const uint64_t bytes = x1 > x0 && y1 > y0 ? static_cast<uint64_t>(x1 - x0) * (y1 - y0) * (m_colors + 1) : 0;
  // A group starts from alphas of one and opacity alphas, whether it is
  // painted apart or straight: only the fill alpha at the Do composites it,
  // and a stroke alpha there does not reach the strokes inside.
  if (group && !needsBuffer)
    m_state.fillAlpha = m_state.strokeAlpha = 1;
  if (group)
    m_state.alphaIsShape = false;
  // The observer hears of the form around its operators alone: after the
  // form's space and box are set up, before they are undone.
  if (!needsBuffer || bytes == 0 || bytes > kMaxOffscreenBytes) {
    if (monitor)
      monitor->EnteringXObjectForm(name);
    if (!(clip && clip->IsEmpty()))
      RunNested(options, core, formResources, content->GetOperators(), monitor);
    if (monitor)
      monitor->ExitingXObjectForm(name);
    m_state = outer;
    return;
  }
  // A transparency group: painted alone into a clear buffer, then composited
  // with the alpha, blend mode and soft mask in force at the Do.
  std::vector<uint8_t> pixels(static_cast<size_t>(bytes), 0);
  PixelFormat buffer(pixels.data(), (x1 - x0) * (m_colors + 1), static_cast<uint32_t>(x1 - x0),
                     static_cast<uint32_t>(y1 - y0), m_colors, true, x0, y0);
  const PixelFormat previous = m_in->target;
  if (fromBackdrop)
    CopyBackdrop(previous, buffer);
  const bool outerKnockout = m_in->knockout;
  const PixelFormat* outerBackdrop = m_in->knockoutBackdrop;
  struct RestoreBackdrop {
    const PixelFormat*& slot;
    const PixelFormat* kept;
    ~RestoreBackdrop() { slot = kept; }
  } restoreBackdrop{m_in->knockoutBackdrop, outerBackdrop};
  m_in->PointTarget(buffer);
  m_in->knockout = knockout;
  m_in->knockoutBackdrop = knockout && !isolated ? &previous : nullptr;
  m_state.fillAlpha = m_state.strokeAlpha = 1;
  m_state.blendMode = BlendNormal;
  m_state.softMask.reset();
  int32_t outerTouched[4], touched[4];
  std::copy(m_in->touched, m_in->touched + 4, outerTouched);
  m_in->touched[0] = m_in->touched[1] = INT32_MAX;
  m_in->touched[2] = m_in->touched[3] = INT32_MIN;
  try {
    if (monitor)
      monitor->EnteringXObjectForm(name);
    RunNested(options, core, formResources, content->GetOperators(), monitor);
    if (monitor)
      monitor->ExitingXObjectForm(name);
  } catch (...) {
    std::copy(outerTouched, outerTouched + 4, m_in->touched);
    m_in->PointTarget(previous);
    m_in->knockout = outerKnockout;
    throw;
  }
  std::copy(m_in->touched, m_in->touched + 4, touched);
  std::copy(outerTouched, outerTouched + 4, m_in->touched);
  m_in->PointTarget(previous);
  m_in->knockout = outerKnockout;
  m_state = outer;
  if (otherModel)
    ThroughGroupModel(pixels, static_cast<uint32_t>(x1 - x0), static_cast<uint32_t>(y1 - y0), groupColors,
                      std::max(touched[0], x0) - x0, std::max(touched[1], y0) - y0,
                      std::max(std::min(touched[2], x1), x0) - x0, std::max(std::min(touched[3], y1), y0) - y0);
  if (fromBackdrop) {
    MixFromBackdrop(buffer, touched[0], touched[1], touched[2], touched[3]);
    return;
  }
  // Pixels the content left clear composite to nothing (their alpha is 0,
  // and a knockout takes its shape from it): only the box it painted is
  // composited.
  DrawTransparentForm(buffer, std::max(x0, touched[0]), std::max(y0, touched[1]), std::min(x1, touched[2]),
                      std::min(y1, touched[3]));
}

void Renderer::DrawTransparentForm(const PixelFormat& group, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 >= x1 || y0 >= y1)
    return;
  const uint32_t cover = RendererImagesDetail::GroupCover(m_state.fillAlpha);
  // The float compositing takes Normal and the separable blend modes on
  // gray and RGB targets, Normal on CMYK ones. A group inside a knockout
  // group knocks out its siblings' paints, the non-separable modes and the
  // separable ones on inks (which blend complemented) have no code there:
  // those go through the span painting, as do targets AGG's row accessor
  // cannot address from device (0, 0).
  const PixelFormat& target = m_in->target;
  const BlendMode mode = m_state.blendMode;
  const bool separable = mode == BlendNormal || (mode >= BlendMultiply && mode <= BlendExclusion);
  const std::vector<uint8_t>* mask = m_state.softMask.get();
  if (m_in->solid && !m_in->knockout && separable && (target.Colors() != 4 || mode == BlendNormal) &&
      target.OriginX() >= 0 && target.OriginY() >= 0 && target.Colors() == group.Colors() &&
      (!mask || (m_state.softMaskWidth == m_width && m_state.softMaskHeight == m_height &&
                 mask->size() >= static_cast<size_t>(m_width) * m_height))) {
    static_assert(int32_t(BlendNormal) == int32_t(AGG::BlendCodeNormal) &&
                      int32_t(BlendMultiply) == int32_t(AGG::BlendCodeMultiply) &&
                      int32_t(BlendExclusion) == int32_t(AGG::BlendCodeExclusion),
                  "the state's blend code is the compositing's");
    const int32_t code = mode;
    switch (target.Colors()) {
    case 1:
      target.HasAlpha() ? CompositeGroupRows<AGG::PixFmtGrayA>(group, x0, y0, x1, y1, code, cover)
                        : CompositeGroupRows<AGG::PixFmtGray>(group, x0, y0, x1, y1, code, cover);
      return;
    case 3:
      target.HasAlpha() ? CompositeGroupRows<AGG::PixFmtRgba>(group, x0, y0, x1, y1, code, cover)
                        : CompositeGroupRows<AGG::PixFmtRgb>(group, x0, y0, x1, y1, code, cover);
      return;
    case 4:
      target.HasAlpha() ? CompositeGroupRows<AGG::PixFmtCmykA>(group, x0, y0, x1, y1, code, cover)
                        : CompositeGroupRows<AGG::PixFmtCmyk>(group, x0, y0, x1, y1, code, cover);
      return;
    default: break;
    }
  }
  m_in->ResetRasterizer(*this, m_in->fillRasterizer);
  m_in->rasterizer->filling_rule(agg::fill_non_zero);
  m_in->rasterizer->move_to_d(x0, y0);
  m_in->rasterizer->line_to_d(x1, y0);
  m_in->rasterizer->line_to_d(x1, y1);
  m_in->rasterizer->line_to_d(x0, y1);
  m_in->rasterizer->close_polygon();
  RendererImagesBufferSource source(group);
  source.shapeFromAlpha = true;
  // The group's content was cut to the clip as it was painted: the buffer
  // is composited with its one cover, not clipped a second time.
  PathClippedScope unclipped(*m_in, true);
  // The cover as a byte, which the painting takes as it stands.
  PaintCoverage(source, RendererImagesDetail::GroupCover(m_state.fillAlpha) / 255.0);
}

namespace RendererImagesDetail {

// What the float compositing makes of a target pixel under a clear source
// (alpha 0, so no blend code matters): each colour byte b over the pixel's
// alpha byte a becomes colour[a * 256 + b], the alpha byte alpha[a]. Taken
// once from the compositing itself, over every pair.
struct ClearComposite {
  uint8_t colour[65536];
  uint8_t alpha[256];
  ClearComposite() {
    std::vector<uint8_t> pixels(65536 * 2);
    for (uint32_t a = 0; a < 256; ++a)
      for (uint32_t b = 0; b < 256; ++b) {
        pixels[(a * 256 + b) * 2] = static_cast<uint8_t>(b);
        pixels[(a * 256 + b) * 2 + 1] = static_cast<uint8_t>(a);
      }
    AGG::RowAccessor rows(pixels.data(), 256, 256, 512);
    AGG::PixFmtGrayA format(rows);
    const std::vector<agg::gray8> clear(256, agg::gray8(0, 0));
    for (int a = 0; a < 256; ++a)
      format.blend_color_hspan_mode(0, a, 256, clear.data(), nullptr, 255);
    for (size_t k = 0; k < 65536; ++k)
      colour[k] = pixels[k * 2];
    for (size_t a = 0; a < 256; ++a)
      alpha[a] = pixels[a * 512 + 1];
  }
  static const ClearComposite& Get() {
    static const ClearComposite table;
    return table;
  }
};

} // namespace RendererImagesDetail

template <class PixFmt>
void Renderer::CompositeGroupRows(const PixelFormat& group, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                  int32_t code, uint32_t cover) {
  typedef typename PixFmt::color_type Color;
  const PixelFormat& target = m_in->target;
  LayoutRenderers<PixFmt> layout = PrepareLayout<PixFmt>();
  layout.pixfmt.blend_code(code);
  const int32_t tx0 = target.OriginX(), ty0 = target.OriginY();
  const int32_t tx1 = tx0 + static_cast<int32_t>(target.Width()), ty1 = ty0 + static_cast<int32_t>(target.Height());
  x0 = std::max(x0, tx0), y0 = std::max(y0, ty0), x1 = std::min(x1, tx1), y1 = std::min(y1, ty1);
  const bool masked = m_state.softMask && cover != 0;
  if (masked) {
    // The mask covers the device alone.
    x1 = std::min(x1, static_cast<int32_t>(m_width)), y1 = std::min(y1, static_cast<int32_t>(m_height));
  }
  const int n = group.Colors();
  if (target.HasAlpha()) {
    // Every pixel of a target with alpha bytes goes through the blender,
    // the ones the content left clear too: those outside the box it
    // painted take what the blender makes of a clear source.
    const RendererImagesDetail::ClearComposite& clearComposite = RendererImagesDetail::ClearComposite::Get();
    for (int32_t y = ty0; y < ty1; ++y) {
      const bool inBox = y >= y0 && y < y1 && x0 < x1;
      uint8_t* p = target.At(tx0, y);
      for (int32_t x = tx0; x < tx1; ++x, p += n + 1) {
        if (inBox && x == x0) {
          p += static_cast<ptrdiff_t>(x1 - x0 - 1) * (n + 1);
          x = x1 - 1;
          continue;
        }
        const uint32_t a = p[n];
        for (int k = 0; k < n; ++k)
          p[k] = clearComposite.colour[a * 256 + p[k]];
        p[n] = clearComposite.alpha[a];
      }
    }
    m_in->Touch(tx0, ty0, tx1, ty1);
  }
  // On a target without alpha bytes a pixel under a clear source comes out
  // of the blender as it went in: only the box the content painted is
  // walked there.
  if (x0 >= x1 || y0 >= y1)
    return;
  const int32_t gx0 = group.OriginX(), gy0 = group.OriginY();
  const int32_t gx1 = gx0 + static_cast<int32_t>(group.Width()), gy1 = gy0 + static_cast<int32_t>(group.Height());
  const uint8_t clear[5] = {0, 0, 0, 0, 0};
  const uint32_t len = static_cast<uint32_t>(x1 - x0);
  std::vector<Color> colours(len);
  m_in->Touch(x0, y0, x1, y1);
  // The columns of the walk the buffer holds: [cx0, cx1).
  const int32_t cx0 = std::min(std::max(x0, gx0), x1), cx1 = std::max(std::min(x1, gx1), cx0);
  for (int32_t y = y0; y < y1; ++y) {
    const bool inRows = y >= gy0 && y < gy1 && cx0 < cx1;
    Color* c = colours.data();
    for (int32_t x = x0; x < (inRows ? cx0 : x1); ++x)
      AGG::LoadColor(*c++, clear, 0);
    if (inRows) {
      const uint8_t* p = group.At(cx0, y);
      for (int32_t x = cx0; x < cx1; ++x, p += n + 1)
        AGG::LoadColor(*c++, p, p[n]);
      for (int32_t x = cx1; x < x1; ++x)
        AGG::LoadColor(*c++, clear, 0);
    }
    // The mask weighs the row's cover (the adaptor's rule); a cover of 0
    // weighs nothing, masked or not.
    if (masked)
      layout.adaptor.blend_color_hspan_mode(x0, y, len, colours.data(), static_cast<agg::int8u>(cover));
    else
      layout.pixfmt.blend_color_hspan_mode(x0, y, len, colours.data(), nullptr, static_cast<agg::int8u>(cover));
  }
}

void Renderer::ThroughGroupModel(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, int groupColors,
                                 int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  DAL::Colors* service = m_in->colors.Service();
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, static_cast<int32_t>(width)), y1 = std::min(y1, static_cast<int32_t>(height));
  if (!service || x0 >= x1 || y0 >= y1)
    return;
  auto device = [](int colors) {
    ADP::ColorSpacePtr space;
    space.Reset(new ADP::ColorSpace(colors == 1   ? ADP::ColorSpace::DeviceGray
                                    : colors == 3 ? ADP::ColorSpace::DeviceRGB
                                                  : ADP::ColorSpace::DeviceCMYK));
    return space;
  };
  const DAL::ColorSpace middle = groupColors == 1   ? DAL::GetDeviceGrayCS()
                                 : groupColors == 3 ? DAL::ColorSpaceSRGB
                                                    : DAL::ColorSpaceCMYK;
  // A group's pixels share few colours (its fills, the edges between them):
  // each distinct colour is taken through once, and the pixels take their
  // colours from that list. A group of more colours than kMaxListColours
  // (an image) is taken through pixel by pixel. The list carries alpha
  // bytes, which keep it on the service's road of exact colours (building
  // a table would cost more than so few colours take); the pixels go
  // without, on the tabled road of pictures. The pixels' alpha bytes stay
  // as painted.
  constexpr uint32_t kMaxListColours = 65536;
  const int n = m_colors;
  const size_t pixelBytes = static_cast<size_t>(n) + 1;
  const size_t boxWidth = static_cast<size_t>(x1 - x0), boxHeight = static_cast<size_t>(y1 - y0);
  const size_t stride = static_cast<size_t>(width) * pixelBytes;
  auto pixelAt = [&](size_t r, size_t c) {
    return pixels.data() + (static_cast<size_t>(y0) + r) * stride + (static_cast<size_t>(x0) + c) * pixelBytes;
  };
  // The slots and the colours on their way count against the off-screen
  // bytes as the buffers do; beyond them the colours stay the output's.
  const uint64_t boxPixels = static_cast<uint64_t>(boxWidth) * boxHeight;
  if (boxPixels * (sizeof(uint32_t) + pixelBytes + static_cast<uint64_t>(groupColors) + 1) >
      RendererImagesDetail::kMaxOffscreenBytes)
    return;
  DistinctColours distinct;
  std::vector<uint32_t> slots(boxWidth * boxHeight);
  bool listed = true;
  for (size_t r = 0; r < boxHeight && listed; ++r) {
    const uint8_t* p = pixelAt(r, 0);
    uint32_t* slot = slots.data() + r * boxWidth;
    for (size_t c = 0; c < boxWidth; ++c, p += pixelBytes)
      slot[c] = distinct.SlotOf(p, n);
    listed = distinct.Count() <= kMaxListColours;
  }
  // The colours to convert, packed: the list in rows of at most kListRow,
  // or the box's pixels row by row.
  constexpr uint32_t kListRow = 4096;
  uint32_t colourWidth = 0, colourHeight = 0;
  if (listed) {
    const uint32_t count = distinct.Count();
    colourWidth = std::min(count, kListRow);
    colourHeight = (count + colourWidth - 1) / colourWidth;
  } else {
    std::vector<uint32_t>().swap(slots);
    colourWidth = static_cast<uint32_t>(boxWidth);
    colourHeight = static_cast<uint32_t>(boxHeight);
  }
  const bool withAlpha = listed;
  const int colourBytes = n + (withAlpha ? 1 : 0), middleBytes = groupColors + (withAlpha ? 1 : 0);
  std::vector<uint8_t> colours(static_cast<size_t>(colourWidth) * colourHeight * colourBytes, 0);
  if (listed) {
    for (uint32_t i = 0; i < distinct.Count(); ++i)
      distinct.Unpack(i, n, colours.data() + static_cast<size_t>(i) * colourBytes);
  } else {
    for (size_t r = 0; r < boxHeight; ++r) {
      const uint8_t* p = pixelAt(r, 0);
      uint8_t* to = colours.data() + r * boxWidth * n;
      for (size_t c = 0; c < boxWidth; ++c, p += pixelBytes, to += n)
        std::memcpy(to, p, static_cast<size_t>(n));
    }
  }
  // Out to the group's model and back.
  const int32_t colourStride = static_cast<int32_t>(colourWidth) * colourBytes;
  const int32_t middleStride = static_cast<int32_t>(colourWidth) * middleBytes;
  std::vector<uint8_t> converted(static_cast<size_t>(middleStride) * colourHeight);
  const bool srcHasAlpha = withAlpha, dstHasAlpha = withAlpha;
  try {
    DAL::ColorTableHolder there, back;
    service->ConvertWholeImage(colourWidth, colourHeight, device(n), srcHasAlpha, {}, 8, colourStride, colours.data(),
                               colours.size(), middle, dstHasAlpha, DAL::BPC_8, middleStride,
                               converted.data(), converted.size(), ADP::FunctionPtr(), ADP::FunctionPtr(), there);
    service->ConvertWholeImage(colourWidth, colourHeight, device(groupColors), srcHasAlpha, {}, 8, middleStride,
                               converted.data(), converted.size(), m_in->colors.Output(), dstHasAlpha,
                               DAL::BPC_8, colourStride, colours.data(), colours.size(),
                               ADP::FunctionPtr(), ADP::FunctionPtr(), back);
  } catch (const KOB::Errors&) {
    return; // colours the service cannot take through stay the output's
  }
  for (size_t r = 0; r < boxHeight; ++r) {
    uint8_t* p = pixelAt(r, 0);
    if (listed) {
      const uint32_t* slot = slots.data() + r * boxWidth;
      for (size_t c = 0; c < boxWidth; ++c, p += pixelBytes)
        std::memcpy(p, colours.data() + static_cast<size_t>(slot[c]) * colourBytes, static_cast<size_t>(n));
    } else {
      const uint8_t* from = colours.data() + r * boxWidth * n;
      for (size_t c = 0; c < boxWidth; ++c, p += pixelBytes, from += n)
        std::memcpy(p, from, static_cast<size_t>(n));
    }
  }
}

void Renderer::CopyBackdrop(const PixelFormat& from, const PixelFormat& to) const {
  const int n = to.Colors();
  const int32_t fx0 = from.OriginX(), fy0 = from.OriginY();
  const int32_t fx1 = fx0 + static_cast<int32_t>(from.Width()), fy1 = fy0 + static_cast<int32_t>(from.Height());
  const uint8_t* background = from.Background();
  // Pixels with alpha bytes on both sides copy as whole runs.
  const int32_t cx0 = std::max(fx0, to.OriginX()), cx1 = std::min(fx1, to.OriginX() + static_cast<int32_t>(to.Width()));
  if (from.HasAlpha() && from.Colors() == n && to.HasAlpha() && cx0 < cx1) {
    for (uint32_t r = 0; r < to.Height(); ++r) {
      const int32_t y = to.OriginY() + static_cast<int32_t>(r);
      if (y >= fy0 && y < fy1)
        std::memcpy(to.At(cx0, y), from.At(cx0, y), static_cast<size_t>(cx1 - cx0) * (n + 1));
    }
    return;
  }
  for (uint32_t r = 0; r < to.Height(); ++r) {
    const int32_t y = to.OriginY() + static_cast<int32_t>(r);
    if (y < fy0 || y >= fy1)
      continue;
    for (uint32_t c = 0; c < to.Width(); ++c) {
      const int32_t x = to.OriginX() + static_cast<int32_t>(c);
      if (x < fx0 || x >= fx1)
        continue;
      const uint8_t* s = from.At(x, y);
      uint8_t* d = to.At(x, y);
      std::memcpy(d, s, static_cast<size_t>(n));
      // The page's untouched background is a transparent backdrop.
      if (from.HasAlpha())
        d[n] = s[n];
      else
        d[n] = background && std::memcmp(s, background, static_cast<size_t>(n)) == 0 ? 0 : 255;
    }
  }
}

void Renderer::MixFromBackdrop(const PixelFormat& buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Each pixel becomes backdrop and group result mixed by the group's alpha
  // and mask within the clip: a knockout of the backdrop by the result.
  // Beyond the box the content painted the result is the backdrop itself,
  // which the mix leaves as it is.
  const uint32_t alpha = RendererImagesDetail::GroupCover(m_state.fillAlpha);
  x0 = std::max(x0, buffer.OriginX()), y0 = std::max(y0, buffer.OriginY());
  x1 = std::min(x1, buffer.OriginX() + static_cast<int32_t>(buffer.Width()));
  y1 = std::min(y1, buffer.OriginY() + static_cast<int32_t>(buffer.Height()));
  if (alpha == 0 || (m_state.clipActive && m_state.clipPath->IsEmpty()) || x0 >= x1 || y0 >= y1)
    return;
  const int n = buffer.Colors();
  const uint32_t len = static_cast<uint32_t>(x1 - x0);
  std::vector<uint8_t> shape(len), opacity(len);
  m_in->Touch(x0, y0, x1, y1);
  for (int32_t y = y0; y < y1; ++y) {
    std::fill(shape.begin(), shape.end(), static_cast<uint8_t>(alpha));
    if (const ClipRegion* clip = ClipInForce())
      clip->ApplyCoverage(x0, y, len, shape.data());
    if (const std::vector<uint8_t>* mask = m_state.softMask.get()) {
      const uint8_t* m = mask->data() + static_cast<size_t>(y) * m_state.softMaskWidth + static_cast<size_t>(x0);
      for (uint32_t i = 0; i < len; ++i)
        shape[i] = static_cast<uint8_t>(MulDiv255(shape[i], m[i]));
    }
    const uint8_t* p = buffer.At(x0, y);
    for (uint32_t i = 0; i < len; ++i)
      opacity[i] = p[i * (n + 1) + n];
    m_in->target.KnockoutSpan(x0, y, len, p, n + 1, shape.data(), opacity.data());
  }
}

void Renderer::LoadSoftMask(const Options& options, DAL::Core& core, Resources resources) {
  m_state.softMask.reset();
  m_state.softMaskWidth = m_state.softMaskHeight = 0;
  if (!m_state.softMaskDictionary)
    return;
  const ADP::Dictionary_SoftMask& mask = *m_state.softMaskDictionary;
  if (!mask.G)
    return;
  if (m_nesting >= MaxNesting)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint32_t>(m_nesting));
  const bool luminosity = mask.S == ADP::Dictionary_SoftMask::S::Luminosity;
  const ADP::Stream_XObject_Form& form = *mask.G;
  // A luminosity mask is drawn in the best output space of its group's
  // colour space, an alpha mask in the output's; the pixels carry alpha
  // bytes when the form is a transparency group.
  const bool alpha = !form.Group.IsEmpty();
  DAL::ColorSpace space = m_in->colors.Output();
  if (luminosity && alpha && form.Group->CS)
    GetBestCSMatch(form.Group->CS, space);
  ColorModel model;
  try {
    model = GetColorModel(space);
  } catch (const KOB::Errors&) {
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int64_t>(space));
  }
  const int n = model == CM_Gray ? 1 : model == CM_RGB ? 3 : 4;
  // The backdrop: black unless BC gives a colour of the drawing model.
  uint8_t backdrop[5] = {0, 0, 0, static_cast<uint8_t>(n == 4 ? 255 : 0), 0};
  if (mask.BC) {
    if (mask.BC->size() < static_cast<size_t>(n))
      MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(mask.BC->size()));
    for (int k = 0; k < n; ++k) {
      const auto& value = (*mask.BC)[static_cast<size_t>(k)];
      backdrop[k] = static_cast<uint8_t>(std::floor(std::clamp(value ? value->GetDouble() : 0.0, 0.0, 1.0) * 255 + 0.5));
    }
  }
  // Where the group paints nothing a luminosity mask shows the backdrop
  // at full alpha; an alpha mask's alpha bytes record only what it paints.
  backdrop[n] = luminosity ? 255 : 0;
  const size_t pixelBytes = static_cast<size_t>(n) + (alpha ? 1 : 0);
  const uint64_t bytes = static_cast<uint64_t>(m_width) * m_height * pixelBytes;
  if (bytes > RendererImagesDetail::kMaxOffscreenBytes)
    return;
  auto result = std::make_shared<std::vector<uint8_t>>();
  // A gray mask without alpha bytes is drawn straight into the mask.
  const bool intoMask = n == 1 && !alpha;
  // Filled with the backdrop at once (no clearing first): the first row
  // pixel by pixel, the others copies of it.
  std::unique_ptr<uint8_t[]> groupPixels;
  if (intoMask)
    result->resize(static_cast<size_t>(bytes));
  else
    groupPixels.reset(new uint8_t[static_cast<size_t>(bytes)]);
  uint8_t* const pixels = intoMask ? result->data() : groupPixels.get();
  const size_t rowBytes = static_cast<size_t>(m_width) * pixelBytes, allBytes = static_cast<size_t>(bytes);
  for (size_t at = 0; at < rowBytes && at < allBytes; at += pixelBytes)
    std::memcpy(pixels + at, backdrop, pixelBytes);
  for (size_t at = rowBytes; at < allBytes; at += rowBytes)
    std::memcpy(pixels + at, pixels, rowBytes);
  PixelFormat buffer(pixels, static_cast<int32_t>(m_width * pixelBytes), m_width, m_height, n, alpha);
  const PixelFormat previous = m_in->target;
  const GraphicsState outer = m_state;
  const int colors = m_colors;
  const ColorConversion savedColors = m_in->colors;
  m_in->PointTarget(buffer);
  m_in->colors = ColorConversion(space);
  m_in->colors.Attach(savedColors.Service());
  m_colors = n;
  // The group paints with the alphas in force; its blend is Normal, as
  // both peers draw it.
  m_state.blendMode = BlendNormal;
  m_state.softMask.reset();
  const bool outerKnockout = m_in->knockout;
  m_in->knockout = false; // the mask's group is drawn alone
  auto restore = [&]() {
    m_in->knockout = outerKnockout;
    m_in->PointTarget(previous);
    m_in->colors = savedColors;
    m_colors = colors;
    m_state = outer;
  };
  try {
    // The colours in force, converted for the output, are converted again
    // for the drawing model (black where that fails).
    for (bool stroke : {false, true}) {
      const ADP::ColorSpacePtr& from = stroke ? m_state.strokeSpace : m_state.fillSpace;
      uint8_t* out = stroke ? m_state.strokeColor : m_state.fillColor;
      if (!from || from->type == ADP::ColorSpace::Pattern || (stroke ? m_state.strokeNone : m_state.fillNone))
        continue;
      if (!m_in->colors.Convert(from, stroke ? m_state.strokeComponents : m_state.fillComponents, out)) {
        std::fill(out, out + 4, 0);
        if (n == 4)
          out[3] = 255;
      }
    }
    // The form's sequence without its group: the mask's buffer is the
    // group's.
    DrawForm(options, core, resources, mask.G, std::string(), nullptr, false);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  if (!luminosity && !alpha)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE);
  // The transfer, evaluated at the 256 values of a byte in one call.
  uint8_t transfer[256];
  for (int i = 0; i < 256; ++i)
    transfer[i] = static_cast<uint8_t>(i);
  if (mask.TRFunction) {
    double table[256];
    for (int i = 0; i < 256; ++i)
      table[i] = i / 255.0;
    DAL::Functions functions;
    functions.Execute(mask.TRFunction, table, 256, table, 256);
    for (int i = 0; i < 256; ++i)
      transfer[i] = static_cast<uint8_t>(std::clamp(std::trunc(table[i] * 255), 0.0, 255.0));
  }
  // Each pixel's mask byte: its luminosity (the backdrop is in its
  // colours already) or its alpha.
  auto reduce = [&](const uint8_t* p) -> uint8_t {
    if (!luminosity)
      return p[n];
    switch (n) {
    case 1: return p[0];
    case 3: return static_cast<uint8_t>((77u * p[0] + 150u * p[1] + 29u * p[2]) >> 8);
    default:
      return static_cast<uint8_t>(((77u * (255u - p[0]) + 150u * (255u - p[1]) + 29u * (255u - p[2])) * (255u - p[3])) >>
                                  16);
    }
  };
  if (intoMask) {
    // The mask is the drawn buffer; the transfer applies in place.
    if (mask.TRFunction)
      for (uint8_t& b : *result)
        b = transfer[b];
    m_state.softMask = result;
    m_state.softMaskWidth = m_width;
    m_state.softMaskHeight = m_height;
    return;
  }
  // Every pixel is read: the group may paint beyond its box (when clipping
  // is switched off).
  result->resize(static_cast<size_t>(m_width) * m_height);
  for (uint32_t y = 0; y < m_height; ++y) {
    const uint8_t* p = buffer.At(0, static_cast<int32_t>(y));
    uint8_t* out = result->data() + static_cast<size_t>(y) * m_width;
    for (uint32_t x = 0; x < m_width; ++x, p += pixelBytes)
      out[x] = transfer[reduce(p)];
  }
  m_state.softMask = result;
  m_state.softMaskWidth = m_width;
  m_state.softMaskHeight = m_height;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
