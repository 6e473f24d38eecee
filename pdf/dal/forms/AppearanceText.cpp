/*
 * Writes numbers and colours as PDF content text; the colour function clamps and shades each
 * component, then formats it through the number function.
 */
#include "pdf/dal/forms/AppearanceText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

std::string AppearanceNumber(double value) {
  // Smaller values would print as all zeros, perhaps with a minus sign.
  if (!std::isfinite(value) || std::fabs(value) < 5e-11)
    value = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.10f", value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
      s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

std::string AppearanceColorOp(const std::vector<double>& components, bool stroking, double factor) {
  const size_t n = components.size();
  if (n != 1 && n != 3 && n != 4)
    return std::string();
  std::string out;
  for (double c : components) {
    c = std::isfinite(c) ? std::min(1.0, std::max(0.0, c)) : 0.0;
    // In CMYK more ink is darker: lighten and darken the other way round.
    const bool ink = n == 4;
    // At factor 2 a grey of 0.5 becomes 1 - 0.5 / 2 = 0.75, and an ink of 0.5 becomes 0.25.
    double v = ink ? 1 - c : c;
    if (factor < 1)
      v *= std::max(0.0, factor);
    else if (factor > 1)
      v = 1 - (1 - v) / factor;
    out += AppearanceNumber(ink ? 1 - v : v) + " ";
  }
  // Indexed by component count; the return above keeps out 0 and 2.
  static const char* ops[2][5] = {{"", "g", "", "rg", "k"}, {"", "G", "", "RG", "K"}};
  return out + ops[stroking ? 1 : 0][n];
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
