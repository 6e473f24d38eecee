#pragma once
// The colour type of the CMYK outputs, beside AGG's gray8 and rgba8: four ink
// amounts (0 is no ink) and the alpha that weighs the paint, in the order of
// the pixel's bytes, so that the ink bytes of a colour are the bytes a CMYK
// pixel stores.
#include <agg_basics.h>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

struct cmyka8 {
  typedef agg::int8u value_type;

  value_type c = 0;
  value_type m = 0;
  value_type y = 0;
  value_type k = 0;
  value_type a = 0;

  cmyka8() {}
  cmyka8(unsigned c_, unsigned m_, unsigned y_, unsigned k_, unsigned a_ = 255)
      : c(value_type(c_)), m(value_type(m_)), y(value_type(y_)), k(value_type(k_)), a(value_type(a_)) {}
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
