// Shading colour tables evaluate their function at every entry in one call;
// the batch must agree with evaluation point by point, and must be taken.
#include "pdf/adp/Function.h"
#include "pdf/dal/rendering/ColorConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;

namespace {

ADP::FunctionPtr Exponential(std::vector<double> c0, std::vector<double> c1, double n,
                             std::vector<double> domain = {0, 1}) {
  ADP::FunctionPtr f;
  f.Reset(new ADP::Function(2));
  f->C0 = c0;
  f->C1 = c1;
  f->N = n;
  f->Domain = domain;
  return f;
}

} // namespace

TEST(ShadingFunctionBatch, AgreesWithPointByPoint) {
  struct Case {
    const char* name;
    ADP::FunctionPtr function;
  };
  const std::vector<Case> cases = {
      {"linear, three outputs", Exponential({0.1, 0.2, 0.8}, {0.9, 0.6, 0.1}, 1)},
      {"squared, one output", Exponential({0}, {1}, 2)},
      {"fractional power, inputs below the domain clamped", Exponential({1, 0}, {0, 1}, 0.45, {0, 3})},
  };
  std::vector<double> ts;
  for (int i = 0; i <= 64; ++i)
    ts.push_back(-0.5 + 2.0 * i / 64);
  for (const Case& c : cases) {
    std::vector<double> batch;
    size_t perPoint = 0;
    ASSERT_TRUE(DAL::Rendering::ColorConversion::EvaluateMany(c.function, ts, batch, perPoint)) << c.name;
    ASSERT_EQ(batch.size(), ts.size() * perPoint) << c.name;
    for (size_t i = 0; i < ts.size(); ++i) {
      std::vector<double> one;
      ASSERT_TRUE(DAL::Rendering::ColorConversion::Evaluate(c.function, {ts[i]}, one)) << c.name;
      ASSERT_EQ(one.size(), perPoint) << c.name;
      for (size_t j = 0; j < perPoint; ++j)
        EXPECT_EQ(batch[i * perPoint + j], one[j]) << c.name << " at " << ts[i];
    }
  }
  // A function that fails at some point gives zeros there and its values
  // elsewhere, in the one batch (as the peers paint such entries).
  std::vector<double> batch;
  size_t perPoint = 0;
  EXPECT_TRUE(
      DAL::Rendering::ColorConversion::EvaluateMany(Exponential({0}, {1}, 0.5, {-1, 1}), {-0.5, 0.5}, batch, perPoint));
  EXPECT_EQ(perPoint, 1u);
  EXPECT_EQ(batch, (std::vector<double>{0, std::sqrt(0.5)}));
  EXPECT_FALSE(DAL::Rendering::ColorConversion::EvaluateMany(ADP::FunctionPtr(), ts, batch, perPoint));
}

// The linear power is taken without calling pow: the values must be those of
// pow(x, 1) itself, at the domain's ends, beyond them, at signed zeros and at
// the extremes of the doubles.
TEST(ShadingFunctionBatch, TheLinearPowerIsThePowersOwnValue) {
  struct Case {
    std::vector<double> domain;
    double t;
  };
  const std::vector<Case> cases = {
      {{0, 1}, 0},      {{0, 1}, 1},      {{0, 1}, -0.0},    {{0, 1}, 1e-310},  {{0, 1}, 0.1},
      {{0, 1}, 1.5},    {{0, 1}, -2},     {{-3, -1}, -2.25}, {{-3, -1}, 0},     {{-1e300, 1e300}, -7e299},
      {{-1, 1}, -0.0},  {{0, 1}, 1 - 1e-16},
  };
  const std::vector<double> c0 = {0.1, -2, 5}, c1 = {0.9, 3, -1e10};
  volatile double one = 1.0; // the library's pow, not the compiler's folding of it
  for (const Case& c : cases) {
    std::vector<double> got;
    ASSERT_TRUE(DAL::Rendering::ColorConversion::Evaluate(Exponential(c0, c1, 1, c.domain), {c.t}, got)) << c.t;
    ASSERT_EQ(3u, got.size());
    const double x = std::min(std::max(c.t, c.domain[0]), c.domain[1]);
    for (size_t j = 0; j < 3; ++j) {
      const double expected = c0[j] + std::pow(x, static_cast<double>(one)) * (c1[j] - c0[j]);
      EXPECT_EQ(expected, got[j]) << "t " << c.t << " output " << j;
    }
  }
}
