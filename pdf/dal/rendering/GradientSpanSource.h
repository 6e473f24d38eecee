#pragma once
// The colours of an axial or radial shading for the painting of a span:
// span_gradient over a linear interpolator from device pixels into gradient
// space and the shading's table of 1024 colours of the output's colour
// type, each span's colours then laid out as the output's bytes and alpha.
#include "pdf/dal/rendering/Cmyka8.h"
#include "pdf/dal/rendering/RendererInternals.h"
#include "pdf/dal/rendering/SpanGradient.h"

#include <agg_array.h>
#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_span_allocator.h>
#include <agg_span_interpolator_linear.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

// The transformation from device pixels into gradient space, with
// positions beyond kFar gradient units held there: the interpolator keeps
// positions in 1/256 units in 32 bits, which a hostile shading's matrix
// must not make overflow. Positions within kFar are the matrix's own.
struct HeldGradientTransform {
  static constexpr double kFar = 4194304.0; // 2^22
  agg::trans_affine matrix;
  void transform(double* x, double* y) const {
    matrix.transform(x, y);
    *x = Hold(*x);
    *y = Hold(*y);
  }
  static double Hold(double v) { return v > kFar ? kFar : (v < -kFar ? -kFar : (v == v ? v : 0.0)); }
  static bool Near(double v) { return v >= -kFar && v <= kFar; }
};

template <class ColorT, class GradientF> class GradientSpanSource : public SpanSource {
public:
  typedef ColorT color_type;
  typedef agg::pod_auto_array<ColorT, 1024> ColorArray;
  typedef agg::span_interpolator_linear<HeldGradientTransform, 8> Interpolator;

  // deviceToGradient maps device pixels into gradient space; d1 and d2 are
  // the gradient values (in gradient units) of the table's first and end.
  GradientSpanSource(const agg::trans_affine& deviceToGradient, GradientF& gradient, const ColorArray& table,
                     double d1, double d2)
      : m_transform{deviceToGradient},
        m_interpolator(m_transform),
        m_span(m_interpolator, gradient, table, d1, d2) {}
  GradientSpanSource(const GradientSpanSource&) = delete;
  GradientSpanSource& operator=(const GradientSpanSource&) = delete;

  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override {
    if (len == 0)
      return;
    ColorT* span = m_allocator.allocate(len);
    generate(span, x, y, len);
    for (uint32_t i = 0; i < len; ++i)
      alpha[i] = Unpack(span[i], colors + static_cast<size_t>(i) * kChannels);
  }

  // As an AGG span generator: the span's colours in the colour type.
  void prepare() {}
  void generate(ColorT* span, int x, int y, unsigned len) {
    // A span whose ends lie beyond the held range is stepped pixel by
    // pixel, so that held ends do not move the pixels between them.
    double x0 = x + 0.5, y0 = y + 0.5, x1 = x + len + 0.5, y1 = y0;
    m_transform.matrix.transform(&x0, &y0);
    m_transform.matrix.transform(&x1, &y1);
    using Held = HeldGradientTransform;
    if (Held::Near(x0) && Held::Near(y0) && Held::Near(x1) && Held::Near(y1))
      m_span.generate(span, x, y, len);
    else
      for (unsigned i = 0; i < len; ++i)
        m_span.generate(span + i, x + static_cast<int>(i), y, 1);
  }

private:
  static constexpr size_t kChannels =
      std::is_same<ColorT, agg::gray8>::value ? 1 : (std::is_same<ColorT, AGG::cmyka8>::value ? 4 : 3);

  static uint8_t Unpack(const agg::gray8& c, uint8_t* out) {
    out[0] = c.v;
    return c.a;
  }
  static uint8_t Unpack(const agg::rgba8& c, uint8_t* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    return c.a;
  }
  static uint8_t Unpack(const AGG::cmyka8& c, uint8_t* out) {
    out[0] = c.c;
    out[1] = c.m;
    out[2] = c.y;
    out[3] = c.k;
    return c.a;
  }

  HeldGradientTransform m_transform;
  Interpolator m_interpolator;
  AGG::span_gradient<ColorT, Interpolator, GradientF, ColorArray> m_span;
  agg::span_allocator<ColorT> m_allocator;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
