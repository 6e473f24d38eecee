/*
 * Checks geometry templates at two levels: static_asserts settle at compile time which coordinate
 * spaces may be combined, and gtest cases then check results, rounding and refusals at run time.
 * Four tag structs play the coordinate spaces, and their Unit decides whether values stay double
 * or are rounded to int. Refusals go through RaisedBy, which runs a callable and turns a thrown
 * KOB::Errors into plain strings, with an empty code read as "not refused". The tests share no
 * mutable state, so their order does not matter.
 */
#include "common/Geometry.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace GeometryTestDetail {

using namespace Brevanteclor;

// The double-based tags must stay separate structs. Were one a typedef of another, the spaces
// would be the same template argument and the negated static_asserts below would stop the build.
struct PageSpace {
  typedef double Unit;
};
struct ViewSpace {
  typedef double Unit;
};
struct ScreenSpace {
  typedef double Unit;
};
// The int Unit is what brings rounding and clamping into the tests; the other tags keep fractions.
struct PixelSpace {
  typedef int Unit;
};

typedef KOB::RectAlt<PageSpace> RectAltP;
typedef KOB::Rect<PageSpace> RectP;
typedef KOB::SimpleMatrix<PageSpace, ViewSpace> SimpleP2V;
typedef KOB::Matrix<PageSpace, ViewSpace> MatrixP2V;

// The compiler refuses to mix spaces up.
template <class M, class N, class = void> struct CanMultiply : std::false_type {};
// Chosen only when the product is a valid expression; otherwise substitution fails quietly and the
// false primary template remains. The cast to void makes the third argument match the primary's
// default. Only declarations are tested this way: an error inside an operator's body would break
// the build instead of giving false.
template <class M, class N>
struct CanMultiply<M, N, decltype(void(std::declval<M>() * std::declval<N>()))> : std::true_type {};
template <class M, class R, class = void> struct CanTransform : std::false_type {};
template <class M, class R>
struct CanTransform<M, R, decltype(void(std::declval<M>().Transform(std::declval<R>())))> : std::true_type {};

static_assert(CanMultiply<MatrixP2V, KOB::Matrix<ViewSpace, ScreenSpace>>::value, "spaces chain");
// The left operand's target space must be the right operand's source space. Here the left one ends
// in ScreenSpace while the right one starts in PageSpace.
static_assert(!CanMultiply<KOB::Matrix<ViewSpace, ScreenSpace>, MatrixP2V>::value, "spaces do not chain");
static_assert(!CanMultiply<MatrixP2V, MatrixP2V>::value, "spaces do not chain");
static_assert(CanTransform<SimpleP2V, RectAltP>::value, "rectangle of the source space");
static_assert(!CanTransform<SimpleP2V, KOB::RectAlt<ViewSpace>>::value, "rectangle of another space");
static_assert(!CanTransform<MatrixP2V, KOB::Point<ViewSpace>>::value, "point of another space");
static_assert(std::is_same<decltype(SimpleP2V().GetInverted()), KOB::SimpleMatrix<ViewSpace, PageSpace>>::value,
              "the inverse maps back");
static_assert(std::is_same<KOB::RightAnglesDegs, KOB::RightAngles<KOB::RightAnglesDegsCS>>::value, "one instance");

struct Raised {
  std::string code;
  std::wstring data[4];
};

// Reads only the last entry of the error list and copies its strings, because the exception is
// gone once the handler ends. An Errors object with no entries looks the same as no throw. Other
// exception types pass through and fail the test.
Raised RaisedBy(const std::function<void()> &f) {
  Raised r;
  try {
    f();
  } catch (const KOB::Errors &e) {
    if (!e.empty()) {
      r.code = e.back().GetCode();
      for (int i = 0; i < 4; ++i)
        r.data[i] = e.back().GetData(i);
    }
  }
  return r;
}

// EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place, and a NaN coordinate
// never matches.
void ExpectRect(const RectAltP &r, double x1, double y1, double x2, double y2, const std::string &label = "") {
  EXPECT_DOUBLE_EQ(r.x1, x1) << label;
  EXPECT_DOUBLE_EQ(r.y1, y1) << label;
  EXPECT_DOUBLE_EQ(r.x2, x2) << label;
  EXPECT_DOUBLE_EQ(r.y2, y2) << label;
}

TEST(Geometry, RectangleFormsAndChecks) {
  // Corners may come in either order and are stored sorted: x 10 and 0 become 0 and 10, y 20 and 5
  // become 5 and 20.
  ExpectRect(RectAltP(10, 20, 0, 5), 0, 5, 10, 20);
  RectP r(1, 2, 3, 4);
  // RectP holds an origin and a size, RectAltP two corners, so (1, 2, 3, 4) becomes x2 = 1 + 3 = 4
  // and y2 = 2 + 4 = 6.
  RectAltP alt(r);
  ExpectRect(alt, 1, 2, 4, 6);
  EXPECT_EQ(alt.ToRect(), r);

  EXPECT_EQ(RaisedBy([] { RectP(0, 0, -1, 5); }).code, "KOB::wrongParam");
  EXPECT_EQ(RaisedBy([] { RectP(0, 0, 5, -1); }).code, "KOB::wrongParam");
  EXPECT_EQ(RaisedBy([] { KOB::Size<PageSpace>(-1, 0); }).code, "KOB::wrongParam");
  EXPECT_EQ(RaisedBy([] { RectP(0, 0, 0, 0); }).code, "");
  EXPECT_EQ(RaisedBy([] { KOB::Size<PixelSpace>(0, 7); }).code, "");
  // Negative zero and NaN both compare false with "less than zero", so neither counts as a
  // negative size. Scale is stricter and refuses a NaN factor.
  EXPECT_EQ(RaisedBy([] { RectP(0, 0, -0.0, std::numeric_limits<double>::quiet_NaN()); }).code, "");
}

TEST(Geometry, ScaleRefusesNegativeAndNonFiniteFactors) {
  RectAltP r(1, 2, 3, 4);
  r.Scale(2, 2);
  ExpectRect(r, 2, 4, 6, 8);
  // Zero is a permitted factor: it collapses x to 0..0 and leaves an empty rectangle, with y
  // untouched.
  r.Scale(0, 1);
  ExpectRect(r, 0, 4, 0, 8);
  // A factor of -1 would turn x 1..3 into -1..-3 and break the sorted corners. The error data
  // carries both factors in argument order, including the acceptable one.
  Raised e = RaisedBy([] { RectAltP(1, 2, 3, 4).Scale(-1, 1); });
  EXPECT_EQ(e.code, "KOB::wrongParam");
  EXPECT_EQ(e.data[0], L"-1");
  EXPECT_EQ(e.data[1], L"1");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RaisedBy([&] { RectAltP(1, 2, 3, 4).Scale(nan, 1); }).code, "KOB::wrongParam");
  EXPECT_EQ(RaisedBy([&] { KOB::Offset<PageSpace>(1, 1).Scale(1, inf); }).code, "KOB::wrongParam");

  KOB::Offset<PageSpace> o(3, -4);
  o.Scale(0.5, 2);
  EXPECT_EQ(o, KOB::Offset<PageSpace>(1.5, -8));
  // Integer spaces round halves away from zero and clamp instead of wrapping.
  KOB::Offset<PixelSpace> p(3, -3);
  // 3 * 0.5 = 1.5 becomes 2 and -1.5 becomes -2, where plain truncation would give 1 and -1.
  p.Scale(0.5, 0.5);
  EXPECT_EQ(p, KOB::Offset<PixelSpace>(2, -2));
  KOB::Offset<PixelSpace> big(1000, -1000);
  big.Scale(1e300, 1e300);
  EXPECT_EQ(big, KOB::Offset<PixelSpace>(INT_MAX, INT_MIN));
}

TEST(Geometry, UnionTable) {
  struct Case {
    RectAltP a, b, expected;
  };
  // An empty operand must not stretch the result. In the second row a plain minimum and maximum
  // would give (0, 0, 3, 4), but the empty left side is replaced outright.
  const Case cases[] = {
      {RectAltP(0, 0, 10, 10), RectAltP(5, 5, 5, 20), RectAltP(0, 0, 10, 10)}, // zero width adds nothing
      {RectAltP(0, 0, 0, 0), RectAltP(1, 2, 3, 4), RectAltP(1, 2, 3, 4)},
      {RectAltP(0, 0, 1, 1), RectAltP(2, -1, 3, 0.5), RectAltP(0, -1, 3, 1)},
      {RectAltP(0, 0, 10, 10), RectAltP(2, 2, 3, 3), RectAltP(0, 0, 10, 10)},
      {RectAltP(5, 5, 5, 9), RectAltP(0, 0, 0, 0), RectAltP(5, 5, 5, 9)}, // both empty: unchanged
  };
  for (const Case &c : cases) {
    RectAltP a = c.a;
    a.Union(c.b);
    EXPECT_EQ(a, c.expected);
  }
  RectAltP self(1, 1, 2, 2);
  // Argument and target are the same object here, so Union must not be upset by its own writes.
  self.Union(self);
  EXPECT_EQ(self, RectAltP(1, 1, 2, 2));
}

TEST(Geometry, IntersectsTable) {
  struct Case {
    RectAltP other;
    bool intersects;
  };
  const RectAltP base(0, 0, 10, 10);
  // Touching is not intersecting: an overlap needs positive width and height. The empty rectangle
  // at (5, 5) lies inside the base and still does not intersect it.
  const Case cases[] = {
      {RectAltP(10, 0, 20, 10), false},                                 // shared edge only
      {RectAltP(10, 10, 20, 20), false},                                // shared corner only
      {RectAltP(9, 9, 20, 20), true},    {RectAltP(5, 5, 5, 5), false}, // empty
      {RectAltP(2, 2, 3, 3), true},                                     // inside
      {RectAltP(-5, -5, 20, 20), true},  {RectAltP(11, 0, 12, 10), false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(base.Intersects(c.other), c.intersects);
    EXPECT_EQ(c.other.Intersects(base), c.intersects);
  }
  // Takes the larger of the low corners and the smaller of the high ones: x from max(0, 5) to
  // min(10, 20), y from max(0, -5) to min(10, 5).
  EXPECT_EQ(base.GetIntersection(RectAltP(5, -5, 20, 5)), RectAltP(5, 0, 10, 5));
  EXPECT_TRUE(base.GetIntersection(RectAltP(10, 0, 20, 10)).IsEmpty());
}

TEST(Geometry, SimpleMatrixTransforms) {
  const RectAltP r(0, 5, 10, 20);
  KOB::RectAlt<ViewSpace> swapped = SimpleP2V(0, 1, 1, 0, 0, 0).Transform(r);
  EXPECT_EQ(swapped, KOB::RectAlt<ViewSpace>(5, 0, 20, 10));
  // x becomes 100 - x, so 0..10 maps to 100..90 and has to be sorted again to 90..100.
  EXPECT_EQ(SimpleP2V(-1, 0, 0, 1, 100, 0).Transform(r), KOB::RectAlt<ViewSpace>(90, 5, 100, 20));

  // The box now covers -10..0 by -5..0, so the origin moves to the new low corner and the size
  // stays positive.
  KOB::Rect<ViewSpace> mirrored = SimpleP2V(-1, 0, 0, -1, 0, 0).Transform(RectP(0, 0, 10, 5));
  EXPECT_EQ(mirrored, KOB::Rect<ViewSpace>::Make(-10, -5, 10, 5));

  // SimpleMatrix refuses a shear, here b = 1 beside a nonzero a and d. The error data lists a, b,
  // c, d in that order.
  Raised e = RaisedBy([] { SimpleP2V(1, 1, 0, 1, 0, 0); });
  EXPECT_EQ(e.code, "KOB::wrongParam");
  EXPECT_EQ(e.data[0], L"1");
  EXPECT_EQ(e.data[1], L"1");
  EXPECT_EQ(e.data[2], L"0");
  EXPECT_EQ(e.data[3], L"1");

  // The fields are public: a matrix bent afterwards is caught at use.
  SimpleP2V bent;
  // The constructor saw a valid identity and this write bypasses its check, so Transform tests the
  // fields again. It reports the object's state as inconsistent, not a wrong parameter.
  bent.b = 0.5;
  e = RaisedBy([&] { bent.Transform(r); });
  EXPECT_EQ(e.code, "KOB::inconsistency");
  EXPECT_EQ(e.data[1], L"0.5");
  EXPECT_EQ(RaisedBy([&] { bent.Transform(RectP(0, 0, 1, 1)); }).code, "KOB::inconsistency");
}

TEST(Geometry, InversionAndDeterminantZero) {
  KOB::SimpleMatrix<ViewSpace, PageSpace> inv = SimpleP2V(2, 0, 0, 4, 10, 20).GetInverted();
  // The inverse has a = 1/2, d = 1/4, e = -10/2 and f = -20/4, all exact in binary, so strict
  // equality holds. The extra parentheses keep the comma in the template arguments from splitting
  // the macro's arguments.
  EXPECT_EQ(inv, (KOB::SimpleMatrix<ViewSpace, PageSpace>(0.5, 0, 0, 0.25, -5, -5)));
  KOB::Matrix<ViewSpace, PageSpace> minv = MatrixP2V(1, 2, 3, 4, 5, 6).GetInverted();
  KOB::Matrix<PageSpace, PageSpace> roundTrip = MatrixP2V(1, 2, 3, 4, 5, 6) * minv;
  EXPECT_NEAR(roundTrip.a, 1, 1e-12);
  EXPECT_NEAR(roundTrip.b, 0, 1e-12);
  EXPECT_NEAR(roundTrip.e, 0, 1e-12);
  EXPECT_NEAR(roundTrip.f, 0, 1e-12);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A zero test on the determinant is not enough: NaN does not equal zero, and the last entry has
  // determinant 1 with a NaN only in its translation.
  const std::function<void()> refused[] = {
      [] { SimpleP2V(0, 0, 0, 0, 1, 1).GetInverted(); },
      [] { MatrixP2V(0, 0, 0, 0, 1, 1).GetInverted(); },
      [] { MatrixP2V(1, 2, 2, 4, 0, 0).GetInverted(); },               // rows dependent
      [] { MatrixP2V(1e-200, 0, 0, 1e-200, 0, 0).GetInverted(); },     // determinant underflows to 0
      [] { MatrixP2V(1e-170, 0, 0, 1e-170, 1e300, 0).GetInverted(); }, // inverse overflows
      [&] { MatrixP2V(nan, 0, 0, 1, 0, 0).GetInverted(); },
      [&] { SimpleP2V(1, 0, 0, 1, nan, 0).GetInverted(); },
  };
  for (size_t i = 0; i < sizeof refused / sizeof refused[0]; ++i) {
    EXPECT_EQ(RaisedBy(refused[i]).code, "KOB::operationNotAvailable") << "case " << i;
  }
  // An axis-aligned matrix whose inverse is not (a NaN spreads to b' and c'):
  // refused as the checking constructor refuses it, with the inverse's a-d.
  const auto raised = RaisedBy([&] { SimpleP2V(nan, 0, 0, 1, 0, 0).GetInverted(); });
  EXPECT_EQ(raised.code, "KOB::wrongParam");
  EXPECT_FALSE(raised.data[3].empty());
}

TEST(Geometry, ProductsChainSpaces) {
  KOB::Matrix<PageSpace, ViewSpace> translate(1, 0, 0, 1, 10, 0);
  KOB::Matrix<ViewSpace, ScreenSpace> scale(2, 0, 0, 2, 0, 0);
  // The left matrix is applied first: (1, 1) moves to (11, 1) and then doubles to (22, 2). The
  // other order would give (12, 2).
  KOB::Matrix<PageSpace, ScreenSpace> both = translate * scale;
  EXPECT_EQ(both.Transform(KOB::Point<PageSpace>(1, 1)), KOB::Point<ScreenSpace>(22, 2));
  EXPECT_EQ((scale * KOB::Matrix<ScreenSpace, PageSpace>()).Transform(KOB::Point<ViewSpace>(1, 1)),
            KOB::Point<PageSpace>(2, 2));
  // An offset is a difference between points, so the translation is left out and only the scale
  // applies.
  EXPECT_EQ(both.Transform(KOB::Offset<PageSpace>(1, 1)), KOB::Offset<ScreenSpace>(2, 2));

  EXPECT_TRUE(MatrixP2V().IsIdentity());
  EXPECT_FALSE(MatrixP2V(1, 0, 0, 1, 0, 0.5).IsIdentity());
  EXPECT_TRUE(SimpleP2V().IsIdentity());

  // Never a silent infinity.
  EXPECT_EQ(RaisedBy([] { MatrixP2V(1e300, 0, 0, 1, 0, 0).Transform(KOB::Point<PageSpace>(1e10, 0)); }).code,
            "KOB::operationNotAvailable");
  // 1e300 * 1e10 exceeds the largest double. Spaces with a double Unit have no limit to clamp to,
  // so the overflow is an error.
  EXPECT_EQ(RaisedBy([] { SimpleP2V(1e300, 0, 0, 1, 0, 0).Transform(RectAltP(0, 0, 1e10, 1)); }).code,
            "KOB::operationNotAvailable");
  EXPECT_EQ(RaisedBy([] {
              MatrixP2V(1e300, 0, 0, 1, 0, 0) * KOB::Matrix<ViewSpace, ScreenSpace>(1e300, 0, 0, 1, 0, 0);
            }).code,
            "KOB::operationNotAvailable");
}

TEST(Geometry, RightAnglesTable) {
  struct Case {
    uint16_t degrees;
    bool clockwise;
    int stored; // -1: refused
  };
  // The stored angle is clockwise and reduced below 360: 90 counterclockwise is 360 - 90 = 270,
  // 450 is 450 - 360 = 90, and 360 counterclockwise must give 0, not 360. 65446 is 727 * 90 + 16,
  // so it is refused.
  const Case cases[] = {
      {270, true, 270},  {90, false, 270}, {450, true, 90}, {0, false, 0},   {0, true, 0},      {360, false, 0},
      {180, false, 180}, {720, true, 0},   {45, true, -1},  {91, false, -1}, {65446, true, -1},
  };
  for (const Case &c : cases) {
    Raised e;
    uint16_t stored = 0;
    e = RaisedBy([&] { stored = KOB::RightAnglesDegs(c.degrees, c.clockwise).degrees; });
    if (c.stored < 0) {
      EXPECT_EQ(e.code, "KOB::wrongParam") << c.degrees;
      EXPECT_EQ(e.data[0], std::to_wstring(c.degrees));
    } else {
      EXPECT_EQ(e.code, "") << c.degrees;
      EXPECT_EQ(stored, c.stored) << c.degrees << (c.clockwise ? " cw" : " ccw");
    }
  }
  EXPECT_EQ(KOB::RightAnglesDegs(90, true).GetCounterClockwise(), 270);
  EXPECT_EQ((KOB::RightAnglesDegs(270, true) + KOB::RightAnglesDegs(180, true)).degrees, 90);
  EXPECT_TRUE(KOB::RightAnglesDegs(270, true).IsQuarterTurn());
  EXPECT_FALSE(KOB::RightAnglesDegs(180, true).IsQuarterTurn());
}

TEST(Geometry, PageRotationMapsBetweenSpaces) {
  // A 200 x 100 page turned clockwise; a mark near its lower-left corner.
  const double w = 200, h = 100;
  struct Case {
    uint16_t degrees;
    KOB::RectAlt<ViewSpace> box;
    KOB::Point<ViewSpace> mark;
  };
  // Rotation also shifts the page back so that its box starts at (0, 0). At 90 degrees (x, y) goes
  // to (y, 200 - x), so (10, 20) lands on (20, 190). The rows must stay in ascending order,
  // because the loop finds the next case by index.
  const Case cases[] = {
      {0, KOB::RectAlt<ViewSpace>(0, 0, 200, 100), KOB::Point<ViewSpace>(10, 20)},
      {90, KOB::RectAlt<ViewSpace>(0, 0, 100, 200), KOB::Point<ViewSpace>(20, 190)},  // lower-left goes top-left
      {180, KOB::RectAlt<ViewSpace>(0, 0, 200, 100), KOB::Point<ViewSpace>(190, 80)}, // to top-right
      {270, KOB::RectAlt<ViewSpace>(0, 0, 100, 200), KOB::Point<ViewSpace>(80, 10)},  // to bottom-right
  };
  const KOB::Point<PageSpace> mark(10, 20);
  for (const Case &c : cases) {
    KOB::RightAnglesDegs rotation(c.degrees, true);
    SimpleP2V m = SimpleP2V::Rotation(rotation, w, h);
    EXPECT_EQ(m.Transform(RectAltP(0, 0, w, h)), c.box) << c.degrees;
    EXPECT_EQ(m.Transform(mark), c.mark) << c.degrees;
    EXPECT_EQ(m.GetInverted().Transform(c.mark), mark) << c.degrees;
    // Turned further by a quarter (of the turned page's size) is the next case.
    const double tw = rotation.IsQuarterTurn() ? h : w, th = rotation.IsQuarterTurn() ? w : h;
    KOB::SimpleMatrix<ViewSpace, ScreenSpace> quarter =
        KOB::SimpleMatrix<ViewSpace, ScreenSpace>::Rotation(KOB::RightAnglesDegs(90, true), tw, th);
    KOB::SimpleMatrix<PageSpace, ScreenSpace> combined = m * quarter;
    const Case &next = cases[(c.degrees / 90 + 1) % 4];
    // Coordinates are compared one by one because the two points belong to different spaces and so
    // have different types.
    EXPECT_EQ(combined.Transform(mark).x, next.mark.x) << c.degrees;
    EXPECT_EQ(combined.Transform(mark).y, next.mark.y) << c.degrees;
  }
}

TEST(Geometry, PixelSpacesRoundAndClamp) {
  KOB::SimpleMatrix<PageSpace, PixelSpace> toPixels(2.5, 0, 0, 2.5, 0, 0);
  EXPECT_EQ(toPixels.Transform(RectAltP(0, 0, 1.1, 1.3)), KOB::RectAlt<PixelSpace>(0, 0, 3, 3));
  // The width is rounded from the exact 2 * 2.5 = 5. Taking it from the rounded edges -3 and 3
  // would give 6.
  EXPECT_EQ(toPixels.Transform(RectP(-1, 0, 2, 1)), KOB::Rect<PixelSpace>::Make(-3, 0, 5, 3));
  // A document's huge coordinates give the integer limits, not wrapped values.
  KOB::SimpleMatrix<PageSpace, PixelSpace> huge(1e300, 0, 0, 1e300, 0, 0);
  EXPECT_EQ(huge.Transform(RectAltP(-1, -1, 1, 1)), KOB::RectAlt<PixelSpace>(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  // Adding 0.5 and flooring would give -2 here; rounding away from zero gives -3.
  EXPECT_EQ(KOB::GeometryBase::RoundClamped<int>(-2.5), -3);
  EXPECT_EQ(KOB::GeometryBase::RoundClamped<int>(2.4999999999999996), 2);
  // NaN compares false with both limits, so clamping alone would not catch it, and converting it
  // to an integer is undefined behavior.
  EXPECT_EQ(KOB::GeometryBase::RoundClamped<int>(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(KOB::GeometryBase::RoundClamped<long long>(1e19), LLONG_MAX);
}

TEST(Geometry, SmallValueTypes) {
  KOB::Segment<PageSpace> s(KOB::Point<PageSpace>(1, 2), KOB::Point<PageSpace>(3, 4));
  EXPECT_EQ(s.end.x, 3);
  // EXPECT_NE compares with !=, while the EXPECT_EQ checks go through ==.
  EXPECT_NE(s, KOB::Segment<PageSpace>());
  EXPECT_EQ(KOB::Angle<PixelSpace>(90).value, 90);
  EXPECT_TRUE(KOB::Points(1) < KOB::Points(2));
}

} // namespace GeometryTestDetail
