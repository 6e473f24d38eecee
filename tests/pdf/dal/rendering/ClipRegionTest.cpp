// Clips that are one upright rectangle are met without the polygon clipper
// and, on whole pixels, painted without a coverage mask. Both roads must give
// exactly what the clipper and the rasterised mask give: the same pixels,
// coverage byte for coverage byte, for every pixel of the device and beyond.
#include "pdf/dal/rendering/ClipRegion.h"
#include "pdf/dal/rendering/ConvClipper.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {
namespace {

typedef ClipperLib::IntPoint P;
const uint32_t kWidth = 40, kHeight = 30;

// The rectangle x0 y0 x1 y1 (Clipper units) with its corners starting at
// corner first and going round in either sense.
ClipperLib::Path Rect(ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt x1, ClipperLib::cInt y1, int first,
                      bool reversed) {
  const P corners[4] = {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
  ClipperLib::Path path;
  for (int i = 0; i < 4; ++i)
    path.push_back(corners[(first + (reversed ? 4 - i : i)) % 4]);
  return path;
}

// The same region as path with one point put in the middle of its first
// side: no longer four corners, so it takes the polygon clipper's road.
ClipperLib::Path WithMidpoint(const ClipperLib::Path& path) {
  ClipperLib::Path out = path;
  out.insert(out.begin() + 1, P((path[0].X + path[1].X) / 2, (path[0].Y + path[1].Y) / 2));
  return out;
}

// Every coverage the region gives to a row of full covers, over the device
// and two pixels round it, by the road the region takes and by its mask.
void ExpectSameCoverage(const ClipRegion& region, const ClipRegion& reference, const std::string& what) {
  int wrong = 0;
  for (int32_t y = -2; y < static_cast<int32_t>(kHeight) + 2; ++y) {
    std::vector<uint8_t> got(kWidth + 4, 255), expected(kWidth + 4, 255), mask(kWidth + 4, 255);
    region.ApplyCoverage(-2, y, kWidth + 4, got.data());
    reference.ApplyMaskCoverage(-2, y, kWidth + 4, expected.data());
    region.ApplyMaskCoverage(-2, y, kWidth + 4, mask.data());
    if ((got != expected || mask != expected) && ++wrong <= 3)
      ADD_FAILURE() << what << ": row " << y << " differs";
  }
  EXPECT_EQ(0, wrong) << what;
  EXPECT_EQ(region.X0(), reference.X0()) << what;
  EXPECT_EQ(region.Y0(), reference.Y0()) << what;
  EXPECT_EQ(region.X1(), reference.X1()) << what;
  EXPECT_EQ(region.Y1(), reference.Y1()) << what;
  EXPECT_EQ(region.IsEmpty(), reference.IsEmpty()) << what;
}

struct RectCase {
  const char* name;
  ClipperLib::cInt x0, y0, x1, y1;
  bool wholePixels; // the region is on whole pixels and inside the device
};

const RectCase kRects[] = {
    {"the whole device", 0, 0, kWidth * 100, kHeight * 100, true},
    {"far beyond the device", -100000000, -100000000, 100000000, 100000000, true},
    {"whole pixels inside", 300, 500, 2100, 2600, true},
    {"whole pixels over the left edge", -700, 200, 900, 1000, true},
    {"fractions of pixels", 350, 525, 2149, 2601, false},
    {"one fractional side", 300, 500, 2150, 2600, false},
    {"thinner than a pixel", 1010, 200, 1060, 2800, false},
    {"one pixel", 1200, 1300, 1300, 1400, true},
    {"outside the device", 5000, 5000, 6000, 6000, false},
    {"no width", 1000, 200, 1000, 2000, false},
};

TEST(ClipRegion, AnUprightRectangleGivesTheClippersRegionAndTheMasksCoverage) {
  for (const RectCase& c : kRects)
    for (int first = 0; first < 4; ++first)
      for (bool reversed : {false, true})
        for (bool evenOdd : {false, true}) {
          const std::string what = std::string(c.name) + ", corner " + std::to_string(first) +
                                   (reversed ? " reversed" : "") + (evenOdd ? " even-odd" : "");
          const ClipperLib::Path path = Rect(c.x0, c.y0, c.x1, c.y1, first, reversed);
          const ClipRegion::Ptr region = ClipRegion::Intersect(nullptr, {path}, evenOdd, kWidth, kHeight);
          const ClipRegion::Ptr reference =
              ClipRegion::Intersect(nullptr, {WithMidpoint(path)}, evenOdd, kWidth, kHeight);
          ExpectSameCoverage(*region, *reference, what);
          EXPECT_EQ(c.wholePixels, region->IsWholePixelBox()) << what;
        }
}

// A rectangle met with an earlier clip: an upright one (met without the
// clipper too), a triangle and two rectangles (met by the clipper).
TEST(ClipRegion, AClipWithinAClipIsTheClippersWhateverTheEarlierShape) {
  const ClipperLib::Paths earlier[] = {
      {Rect(250, 350, 3050, 2250, 0, false)},
      {Rect(400, 400, 3600, 2600, 2, true)},
      {{P(0, 0), P(4000, 0), P(0, 3000)}},
      {Rect(100, 100, 1500, 1500, 0, false), Rect(2000, 1000, 3900, 2900, 0, false)},
  };
  for (size_t e = 0; e < sizeof(earlier) / sizeof(earlier[0]); ++e) {
    const ClipRegion::Ptr before = ClipRegion::Intersect(nullptr, earlier[e], false, kWidth, kHeight);
    for (const RectCase& c : kRects) {
      const std::string what = "earlier " + std::to_string(e) + ", " + c.name;
      const ClipperLib::Path path = Rect(c.x0, c.y0, c.x1, c.y1, 1, false);
      const ClipRegion::Ptr region = ClipRegion::Intersect(before.get(), {path}, false, kWidth, kHeight);
      const ClipRegion::Ptr reference =
          ClipRegion::Intersect(before.get(), {WithMidpoint(path)}, false, kWidth, kHeight);
      ExpectSameCoverage(*region, *reference, what);
    }
  }
}

TEST(ClipRegion, OnlyFourCornersInOrderAreAnUprightRectangle) {
  struct Case {
    const char* name;
    ClipperLib::Paths paths;
    bool upright;
  };
  const Case cases[] = {
      {"corners in order", {{P(0, 0), P(10, 0), P(10, 5), P(0, 5)}}, true},
      {"up first", {{P(0, 0), P(0, 5), P(10, 5), P(10, 0)}}, true},
      {"closed again", {{P(0, 0), P(10, 0), P(10, 5), P(0, 5), P(0, 0)}}, true},
      {"a repeated corner", {{P(0, 0), P(10, 0), P(10, 0), P(10, 5), P(0, 5)}}, true},
      {"corners crossed", {{P(0, 0), P(10, 5), P(10, 0), P(0, 5)}}, false},
      {"a bow tie of sides", {{P(0, 0), P(10, 0), P(0, 5), P(10, 5)}}, false},
      {"a slanted side", {{P(0, 0), P(10, 0), P(11, 5), P(0, 5)}}, false},
      {"a triangle", {{P(0, 0), P(10, 0), P(0, 5)}}, false},
      {"a midpoint", {{P(0, 0), P(5, 0), P(10, 0), P(10, 5), P(0, 5)}}, false},
      {"a sixth point", {{P(0, 0), P(10, 0), P(10, 5), P(0, 5), P(0, 0), P(10, 0)}}, false},
      {"no width", {{P(0, 0), P(0, 0), P(0, 5), P(0, 5)}}, false},
      {"two rectangles", {{P(0, 0), P(1, 0), P(1, 1), P(0, 1)}, {P(2, 2), P(3, 2), P(3, 3), P(2, 3)}}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    P low, high;
    EXPECT_EQ(c.upright, ClipRegion::UprightBox(c.paths, low, high)) << c.name;
    if (c.upright) {
      EXPECT_EQ(P(0, 0), low) << c.name;
      EXPECT_EQ(P(10, 5), high) << c.name;
    }
  }
}

// An upright rectangle that is not on whole pixels keeps no mask of its box:
// its coverage must still be, byte for byte, the rasteriser's drawing of the
// region's polygon, for full and partial covers, in every corner order and
// sense of the polygon.
TEST(ClipRegion, AnUprightRectanglesCoverageIsTheRasterisedPolygons) {
  for (const RectCase& c : kRects)
    for (int first = 0; first < 4; ++first)
      for (bool reversed : {false, true}) {
        const std::string what =
            std::string(c.name) + ", corner " + std::to_string(first) + (reversed ? " reversed" : "");
        const ClipRegion::Ptr region =
            ClipRegion::Intersect(nullptr, {Rect(c.x0, c.y0, c.x1, c.y1, first, reversed)}, false, kWidth, kHeight);
        if (region->IsEmpty())
          continue;
        std::vector<uint8_t> mask(static_cast<size_t>(kWidth) * kHeight, 0);
        agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
        rasterizer.clip_box(region->X0(), region->Y0(), region->X1(), region->Y1());
        AGG::polygons_source source(region->Polygons(), ClipRegion::kScale);
        rasterizer.add_path(source);
        agg::scanline_u8 scanline;
        if (rasterizer.rewind_scanlines()) {
          scanline.reset(rasterizer.min_x(), rasterizer.max_x());
          while (rasterizer.sweep_scanline(scanline)) {
            unsigned spans = scanline.num_spans();
            for (auto span = scanline.begin(); spans; --spans, ++span)
              for (int i = 0; i < span->len; ++i)
                mask[static_cast<size_t>(scanline.y()) * kWidth + span->x + i] = span->covers[i];
          }
        }
        int wrong = 0;
        // Whole rows, and spans starting and ending inside the rectangle's
        // edges and its interior.
        const std::pair<uint32_t, uint32_t> spans[] = {{0, kWidth}, {5, 11}, {2, 1}, {17, kWidth - 17}, {0, 3}};
        for (uint8_t cover : {255, 128})
          for (const auto& span : spans)
            for (int32_t y = 0; y < static_cast<int32_t>(kHeight); ++y) {
              std::vector<uint8_t> got(span.second, cover);
              region->ApplyMaskCoverage(static_cast<int32_t>(span.first), y, span.second, got.data());
              for (uint32_t i = 0; i < span.second; ++i) {
                const uint32_t m = mask[static_cast<size_t>(y) * kWidth + span.first + i];
                const uint32_t expected = m == 255 ? cover : (cover * m + 127) / 255;
                wrong += got[i] != expected;
              }
            }
        EXPECT_EQ(0, wrong) << what;
      }
}

// A polygon set with each polygon started at its least point and the
// polygons in order: two sets are the same region given the same way when
// they are equal so.
ClipperLib::Paths Normalised(ClipperLib::Paths paths) {
  for (ClipperLib::Path& path : paths)
    if (!path.empty())
      std::rotate(path.begin(),
                  std::min_element(path.begin(), path.end(),
                                   [](const P& a, const P& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; }),
                  path.end());
  std::sort(paths.begin(), paths.end(), [](const ClipperLib::Path& a, const ClipperLib::Path& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const P& p, const P& q) { return p.Y != q.Y ? p.Y < q.Y : p.X < q.X; });
  });
  return paths;
}

ClipperLib::Paths Intersection(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                               ClipperLib::PolyFillType rule) {
  ClipperLib::Paths result;
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  clipper.Execute(ClipperLib::ctIntersection, result, rule, ClipperLib::pftNonZero);
  return result;
}

// A star of the given points round (cx, cy) whose corners wobble, in
// Clipper units.
ClipperLib::Path Star(double cx, double cy, double outer, double inner, int points, double turn) {
  ClipperLib::Path path;
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn + 3.14159265358979 * i / points;
    const double r = (i % 2 ? inner : outer) * (1 + 0.05 * std::sin(7.0 * i));
    path.push_back(P(static_cast<ClipperLib::cInt>(std::lround(cx + r * std::cos(a))),
                     static_cast<ClipperLib::cInt>(std::lround(cy + r * std::sin(a)))));
  }
  return path;
}

// The intersection of a shape with a clip, by the roads painting takes:
// nothing where the clip's edges keep off the shape's box and it lies
// outside, the shape's own region where they keep off and it lies inside,
// and else the intersection with the polygons meeting the box, shortened
// to the box's rows. Each must give exactly the clipper's points with the
// whole clip.
TEST(ClipRegion, AShapeCutByEveryRoadGivesTheClippersPointsWithTheWholeClip) {
  const uint32_t width = 800, height = 1100;
  struct ClipCase {
    const char* name;
    ClipperLib::Paths polygons;
    bool evenOdd;
  } clips[] = {
      {"a star of many corners", {Star(40000, 55000, 38000, 26000, 64, 0.1)}, false},
      {"two stars over each other",
       {Star(30000, 40000, 25000, 12000, 20, 0.0), Star(45000, 60000, 30000, 20000, 24, 0.3)},
       false},
      {"a star with its middle left out",
       {Star(40000, 55000, 38000, 26000, 40, 0.2), Star(40000, 55000, 15000, 9000, 30, 0.0)},
       true},
  };
  uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
  };
  for (const ClipCase& c : clips) {
    const ClipRegion::Ptr region = ClipRegion::Intersect(nullptr, c.polygons, c.evenOdd, width, height);
    ASSERT_FALSE(region->IsEmpty()) << c.name;
    int places[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
      const double x = next() * 80000, y = next() * 110000, size = 200 + next() * (i % 10 == 0 ? 20000 : 2500);
      ClipperLib::Paths subject;
      ClipperLib::Path shape;
      if (i % 3 == 2) {
        shape = Star(x, y, size, size * 0.4, 5, next()); // crosses itself
      } else {
        shape = {P(std::lround(x), std::lround(y)), P(std::lround(x + size), std::lround(y + next() * size)),
                 P(std::lround(x + next() * size), std::lround(y + size))};
        if (i % 3 == 1)
          shape.push_back(P(std::lround(x - 0.3 * size), std::lround(y + 0.6 * size)));
      }
      subject.push_back(shape);
      ClipperLib::IntRect box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
      for (const P& p : shape) {
        box.left = std::min(box.left, p.X), box.right = std::max(box.right, p.X);
        box.top = std::min(box.top, p.Y), box.bottom = std::max(box.bottom, p.Y);
      }
      for (ClipperLib::PolyFillType rule : {ClipperLib::pftNonZero, ClipperLib::pftEvenOdd}) {
        const ClipperLib::Paths expected = Normalised(Intersection(subject, region->Polygons(), rule));
        ClipperLib::Paths got;
        const ClipRegion::Place place = region->Locate(box);
        ++places[static_cast<int>(place)];
        if (place == ClipRegion::Place::Inside) {
          ClipperLib::Clipper clipper;
          clipper.AddPaths(subject, ClipperLib::ptSubject, true);
          clipper.Execute(ClipperLib::ctUnion, got, rule, rule);
        } else if (place == ClipRegion::Place::Crossed) {
          ClipperLib::Paths near;
          region->PolygonsMeeting(box, near);
          got = Intersection(subject, near, rule);
        }
        EXPECT_EQ(expected, Normalised(got)) << c.name << ", shape " << i << ", place " << static_cast<int>(place);
      }
    }
    // Every road was taken.
    EXPECT_GT(places[0], 0) << c.name;
    EXPECT_GT(places[1], 0) << c.name;
    EXPECT_GT(places[2], 0) << c.name;
  }
}

// A clip of many long edges (a comb of 800 teeth down a page 100,000 pixels
// tall) would list its edges in millions of bands: no index is made, every
// shape counts as crossed (here one wholly inside, right of the teeth), and
// the intersection is still the clipper's.
TEST(ClipRegion, AClipOfManyLongEdgesIsNotIndexedAndStillCuts) {
  const uint32_t width = 1000, height = 100000;
  ClipperLib::Path comb;
  for (int i = 0; i < 800; ++i) {
    comb.push_back(P(i * 100 + 10, 100));
    comb.push_back(P(i * 100 + 60, height * 100 - 100));
  }
  comb.push_back(P(90000, height * 100 - 100));
  comb.push_back(P(90000, 0));
  const ClipRegion::Ptr region = ClipRegion::Intersect(nullptr, {comb}, false, width, height);
  ASSERT_FALSE(region->IsEmpty());
  const ClipperLib::Paths shape = {{P(85000, 5000000), P(86000, 5000000), P(85500, 5000900)}};
  const ClipperLib::IntRect box{85000, 5000000, 86000, 5000900};
  EXPECT_EQ(ClipRegion::Place::Crossed, region->Locate(box));
  ClipperLib::Paths near;
  region->PolygonsMeeting(box, near);
  const ClipperLib::Paths expected = Normalised(Intersection(shape, region->Polygons(), ClipperLib::pftNonZero));
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(expected, Normalised(Intersection(shape, near, ClipperLib::pftNonZero)));
}

} // namespace
} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
