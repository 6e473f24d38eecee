/*
 * Checks the matrix that carries one rectangle onto another, and the errors raised when none can
 * be built. Tables supply a source, a target and the expected outcome, and a loop puts each row
 * through the same call. One test compares the six matrix numbers, one compares error codes, and
 * the last looks inside the error for the function that raised it.
 */
#include "tests/pdf/dal/DocumentTestSupport.h"
#include "pdf/dal/CreateFitMtx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;

namespace {

// Keeps the corners in the order given; the mirrored row relies on x1 staying greater than x2.
RectAltUS Rect(double x1, double y1, double x2, double y2) {
  RectAltUS r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

} // namespace

TEST(CreateFitMtx, MapsTheSourceCornersOntoTheTargetCorners) {
  // Scale is target span over source span, and shift is target start minus scale times source
  // start. In the stretched row a = 40 / 10 = 4 and e = 100 - 4 * 10 = 60, while d = 10 / 20 = 0.5
  // and f = 200 - 0.5 * 10 = 195.
  const struct {
    const char* name;
    RectAltUS source, target;
    double m[6];
  } cases[] = {
      {"same box", Rect(0, 0, 10, 20), Rect(0, 0, 10, 20), {1, 0, 0, 1, 0, 0}},
      {"moved", Rect(0, 0, 10, 20), Rect(5, 7, 15, 27), {1, 0, 0, 1, 5, 7}},
      // Stretched without keeping the aspect ratio.
      {"stretched", Rect(10, 10, 20, 30), Rect(100, 200, 140, 210), {4, 0, 0, 0.5, 60, 195}},
      // Corners in reverse order mirror the picture: nothing is normalised.
      {"mirrored", Rect(10, 0, 0, 10), Rect(0, 0, 10, 10), {-1, 0, 0, 1, 10, 0}},
      // A flat target is allowed: everything lands on its line.
      {"flat target", Rect(0, 0, 10, 10), Rect(0, 5, 10, 5), {1, 0, 0, 0, 0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DAL::MatrixC2C m = DAL::CreateFitMtx(c.source, c.target);
    EXPECT_DOUBLE_EQ(m.a, c.m[0]);
    EXPECT_DOUBLE_EQ(m.b, c.m[1]);
    EXPECT_DOUBLE_EQ(m.c, c.m[2]);
    EXPECT_DOUBLE_EQ(m.d, c.m[3]);
    EXPECT_DOUBLE_EQ(m.e, c.m[4]);
    EXPECT_DOUBLE_EQ(m.f, c.m[5]);
    // The source's lower-left and upper-right corners land on the target's.
    EXPECT_DOUBLE_EQ(m.a * c.source.x1 + m.e, c.target.x1);
    // b and c are zero in every row, so y depends on d and f alone, as x does on a and e.
    EXPECT_DOUBLE_EQ(m.d * c.source.y2 + m.f, c.target.y2);
  }
}

TEST(CreateFitMtx, RefusesASourceOfNoAreaAndNonNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A zero source span has no inverse, so it gets a different code from NaN or infinite input.
  const struct {
    const char* name;
    RectAltUS source, target;
    const char* code;
  } cases[] = {
      {"no width", Rect(3, 0, 3, 10), Rect(0, 0, 10, 10), "KOB::operationNotAvailable"},
      {"no height", Rect(0, 4, 10, 4), Rect(0, 0, 10, 10), "KOB::operationNotAvailable"},
      {"a point", Rect(1, 1, 1, 1), Rect(0, 0, 10, 10), "KOB::operationNotAvailable"},
      {"NaN source", Rect(nan, 0, 10, 10), Rect(0, 0, 10, 10), "KOB::wrongParam"},
      {"NaN target", Rect(0, 0, 10, 10), Rect(0, nan, 10, 10), "KOB::wrongParam"},
      {"infinite target", Rect(0, 0, 10, 10), Rect(0, 0, HUGE_VAL, 10), "KOB::wrongParam"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodeOf([&] { DAL::CreateFitMtx(c.source, c.target); }), c.code) << c.name;
}

TEST(CreateFitMtx, ASourceOfNoAreaFailsInTheInversionOfItsOwnMatrix) {
  try {
    DAL::CreateFitMtx(Rect(0, 4, 10, 4), Rect(0, 0, 10, 10));
    FAIL() << "a flat source was fitted";
  } catch (const KOB::Errors& errors) {
    // back() on an empty list is undefined, so the test has to stop here.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().GetCode(), "KOB::operationNotAvailable");
    const std::string function = errors.back().GetFunction();
    EXPECT_NE(function.find("SimpleMatrix"), std::string::npos) << function;
    EXPECT_NE(function.find("GetInverted"), std::string::npos) << function;
  }
}
