#pragma once
// The colour values of form fields: components as a dictionary stores them
// (1 gray, 3 RGB, 4 CMYK; none for no colour) and a widget colour in RGB.
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

typedef std::vector<double> RawColor;
// A widget's border or background colour as stored ("MK" "BC" or "BG").
typedef RawColor RawColorT;

// A widget colour in the output RGB space, each 0 to 1, or none (then the
// three numbers are 0 and mean nothing).
struct ColorRGBT {
  double red = 0;
  double green = 0;
  double blue = 0;
  bool none = true;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
