#pragma once
// Colours of a gradient, one per pixel: the pixel centre mapped into
// gradient space by the interpolator, the gradient function's value there
// (in 1/16 units) placed between d1 and d2, and the colour table's entry at
// that place. This is AGG's span_gradient, with the one change that the
// entry index is worked out in 64 bits: in 32 bits, (value - d1) x 1024
// overflows once a gradient is longer than 2^21 sixteenths (an axis of
// 1311 units or more in a space of 100 units to the unit), and the far end
// of such a gradient would take the colour of its start.
#include <agg_basics.h>
#include <agg_span_gradient.h>

#include <cmath>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

// A double as a gradient value in 1/16 units, rounded half away from zero
// as AGG rounds; values beyond what an int holds are held at its limits
// (a hostile shading must not make the conversion undefined).
inline int GradientRound(double v) {
  constexpr double kLimit = 2147483647.0;
  if (!(v > -kLimit))
    return v != v ? 0 : -2147483647;
  if (v >= kLimit)
    return 2147483647;
  return agg::iround(v);
}

template <class ColorT, class Interpolator, class GradientF, class ColorF> class span_gradient {
public:
  typedef Interpolator interpolator_type;
  typedef ColorT color_type;

  enum downscale_shift_e { downscale_shift = interpolator_type::subpixel_shift - agg::gradient_subpixel_shift };

  span_gradient(interpolator_type& inter, GradientF& gradient_function, const ColorF& color_function, double d1,
                double d2)
      : m_interpolator(&inter),
        m_gradient_function(&gradient_function),
        m_color_function(&color_function),
        m_d1(GradientRound(d1 * agg::gradient_subpixel_scale)),
        m_d2(GradientRound(d2 * agg::gradient_subpixel_scale)) {}

  int d1() const { return m_d1; }
  int d2() const { return m_d2; }

  void prepare() {}

  void generate(color_type* span, int x, int y, unsigned len) {
    int64_t dd = static_cast<int64_t>(m_d2) - m_d1;
    if (dd < 1)
      dd = 1;
    const int64_t size = static_cast<int64_t>(m_color_function->size());
    // Values before d1 give a negative quotient and values from d2 on one
    // of size or more: both are clamped, so only the values between need
    // the division, which fits 32 bits for all but the longest gradients.
    const bool narrow = dd * size <= INT32_MAX;
    m_interpolator->begin(x + 0.5, y + 0.5, len);
    // Stepped as a copy of its own, which the stores into the span cannot
    // touch.
    interpolator_type step = *m_interpolator;
    do {
      step.coordinates(&x, &y);
      const int d = m_gradient_function->calculate(x >> downscale_shift, y >> downscale_shift, m_d2);
      const int64_t from = static_cast<int64_t>(d) - m_d1;
      int64_t index;
      if (from < 0)
        index = 0;
      else if (from >= dd)
        index = size - 1;
      else if (narrow)
        index = static_cast<uint32_t>(from * size) / static_cast<uint32_t>(dd);
      else
        index = (from * size) / dd;
      if (index >= size)
        index = size - 1;
      *span++ = (*m_color_function)[static_cast<unsigned>(index)];
      ++step;
    } while (--len);
  }

private:
  interpolator_type* m_interpolator;
  GradientF* m_gradient_function;
  const ColorF* m_color_function;
  int m_d1;
  int m_d2;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
