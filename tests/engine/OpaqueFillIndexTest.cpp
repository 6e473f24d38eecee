// The fill index answers as a walk over every later fill, newest first, does:
// the same glyphs covered, the same tests counted, the same cut-off once the
// budget of tests is spent.
#include "engine/Geometry.h"
#include "engine/input/OpaqueFillIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

struct Fill {
  double minX, minY, maxX, maxY;
  int32_t zOrder;
  OpaqueFillIndex::Polygon polygon;
};

// The plain walk: newest first, ends at the first fill not painted after the
// glyph, counts every fill it passes.
bool WalkCovers(const std::vector<Fill>& fills, const PointD& centre, int32_t order, uint64_t& tests,
                uint64_t maxTests) {
  for (const Fill& f : fills) {
    if (f.zOrder <= order || ++tests > maxTests)
      return false;
    if (centre.x < f.minX || centre.x > f.maxX || centre.y < f.minY || centre.y > f.maxY || f.polygon.empty())
      continue;
    std::vector<PointD> points;
    for (const auto& q : f.polygon)
      points.push_back({q.first, q.second});
    if (IsPointInPolygon(2.0, centre, points.data(), static_cast<int>(points.size()), true) != 0)
      return true;
  }
  return false;
}

OpaqueFillIndex Indexed(const std::vector<Fill>& fills, uint64_t maxTests) {
  OpaqueFillIndex index(maxTests);
  for (const Fill& f : fills)
    index.Add(f.minX, f.minY, f.maxX, f.maxY, f.zOrder, &f.polygon);
  index.Build();
  return index;
}

Fill Box(double x1, double y1, double x2, double y2, int32_t z) {
  return {x1, y1, x2, y2, z, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}};
}

// Compares every answer and the running count of tests.
void ExpectSameAnswers(const std::vector<Fill>& fills, const std::vector<std::pair<PointD, int32_t>>& glyphs,
                       uint64_t maxTests) {
  const OpaqueFillIndex index = Indexed(fills, maxTests);
  uint64_t walked = 0, indexed = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const bool expected = WalkCovers(fills, glyphs[i].first, glyphs[i].second, walked, maxTests);
    EXPECT_EQ(index.Covers(glyphs[i].first, glyphs[i].second, indexed), expected) << "glyph " << i;
    EXPECT_EQ(indexed > maxTests, walked > maxTests) << "glyph " << i;
    if (walked <= maxTests) {
      EXPECT_EQ(indexed, walked) << "glyph " << i;
    }
  }
}

TEST(EngineOpaqueFillIndex, AnswersAsTheWalkOverRandomPages) {
  std::mt19937 random(89);
  std::uniform_real_distribution<double> at(0, 600), side(6, 120);
  for (int page = 0; page < 20; ++page) {
    // Fills in drawing order, stored newest first; paint orders mostly rising
    // with some repeated and some out of step.
    std::vector<Fill> fills;
    const int count = 1 + page * 30;
    int32_t z = 1;
    for (int k = 0; k < count; ++k) {
      z += static_cast<int32_t>(random() % 3);
      const double x = std::floor(at(random)), y = std::floor(at(random));
      Fill f = Box(x, y, x + std::floor(side(random)), y + std::floor(side(random)), random() % 17 == 0 ? z / 2 : z);
      if (k % 7 == 3) // a triangle: box corners outside the outline
        f.polygon = {{f.minX, f.minY}, {f.maxX, f.minY}, {f.minX, f.maxY}};
      if (k % 29 == 5)
        f.polygon.clear();
      fills.insert(fills.begin(), f);
    }
    std::vector<std::pair<PointD, int32_t>> glyphs;
    for (int g = 0; g < 400; ++g)
      glyphs.push_back({{at(random), at(random)}, static_cast<int32_t>(random() % (z + 2))});
    // Centres on the boxes' edges and corners.
    for (size_t k = 0; k < fills.size(); k += 3) {
      glyphs.push_back({{fills[k].maxX, fills[k].maxY}, 0});
      glyphs.push_back({{fills[k].minX, (fills[k].minY + fills[k].maxY) / 2}, 0});
    }
    ExpectSameAnswers(fills, glyphs, std::numeric_limits<uint64_t>::max() / 2);
  }
}

TEST(EngineOpaqueFillIndex, BudgetEndsTheAnswersWhereTheWalkEnds) {
  std::vector<Fill> fills;
  for (int k = 0; k < 50; ++k)
    fills.insert(fills.begin(), Box(k * 10.0, 0, k * 10.0 + 8, 8, k + 1));
  std::vector<std::pair<PointD, int32_t>> glyphs;
  for (int g = 0; g < 40; ++g)
    glyphs.push_back({{(g % 50) * 10.0 + 4, 4}, 0});
  for (uint64_t budget : {0u, 1u, 7u, 49u, 50u, 51u, 300u, 5000u})
    ExpectSameAnswers(fills, glyphs, budget);
}

TEST(EngineOpaqueFillIndex, BoxesAndCentresThatAreNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  std::vector<Fill> fills = {Box(0, 0, 50, 50, 9), Box(100, 100, 150, 150, 8)};
  // A box of not-a-number edges passes every box test: its outline decides.
  fills.push_back({nan, nan, nan, nan, 7, {{200, 0}, {260, 0}, {260, 60}, {200, 60}}});
  fills.push_back({-inf, 0, inf, 10, 6, {{-1e6, 0}, {1e6, 0}, {1e6, 10}, {-1e6, 10}}});
  fills.push_back(Box(0, 0, 1e7, 1e7, 5));
  const std::vector<std::pair<PointD, int32_t>> glyphs = {
      {{25, 25}, 1}, {{125, 125}, 1}, {{230, 30}, 1}, {{5000, 5}, 1}, {{9e6, 9e6}, 1}, {{nan, 5}, 1},
      {{5, inf}, 1}, {{230, 30}, 7},  {{-5, -5}, 1},  {{25, 25}, 9},  {{75, 75}, 4}};
  ExpectSameAnswers(fills, glyphs, 1000);
}

TEST(EngineOpaqueFillIndex, NoFillsCoverNothing) {
  OpaqueFillIndex index(10);
  index.Build();
  uint64_t tests = 0;
  EXPECT_FALSE(index.Covers({1, 1}, 0, tests));
  EXPECT_EQ(tests, 0u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
