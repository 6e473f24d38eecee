#include "pdf/dal/rendering/ConvClipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

// The inline rounding gives lround's integer for every value: halves and the
// doubles just beside them, both signs, the last values where doubles still
// hold fractions and past them, and what the clamp leaves of huge, infinite
// and undefined coordinates.
TEST(EngineClipperUnits, RoundingAsTheLibrary) {
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                                -0.49999999999999994, 1e7, -1e7, 123456.5, -123456.5, 4503599627370495.5,
                                -4503599627370495.5, 4503599627370496.0, 4503599627370497.0, 9007199254740993.0,
                                -9007199254740993.0, 1e18, -1e18};
  for (double half = 0.5; half < 5e6; half = half * 3 + 1) {
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
    values.push_back(-std::nextafter(half, 0.0));
    values.push_back(-std::nextafter(half, 1e300));
  }
  for (double v : values)
    EXPECT_EQ(MUZ::AGG::RoundHalfAway(v), std::lround(v)) << v;
  const double scale = 1024;
  const double coordinates[] = {0.1, -0.1, 612.00048828125, -0.00048828125, 0.000244140625, 1e9,
                                -1e9, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan("")};
  for (double c : coordinates)
    EXPECT_EQ(MUZ::AGG::ToClipperUnit(c, scale), std::lround(MUZ::AGG::ClampCoordinate(c) * scale)) << c;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
