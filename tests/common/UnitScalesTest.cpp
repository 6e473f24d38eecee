/*
 * Pins down the arithmetic of three density types, SPI, SPP and SPT, and of the rounding helpers.
 * Conversions are mostly compared exactly, so a changed factor shows up. Further cases cover the
 * limits: halves, values beyond the integer types, NaN and non-positive input.
 */
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/Rounding.h"
#include "common/SPI.h"
#include "common/SPP.h"
#include "common/SPT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace UnitScalesTests {

using namespace Brevanteclor;
using KOB::SPI;
using KOB::SPP;
using KOB::SPT;

TEST(UnitScales, ConversionsUseTheFixedFactors) {
  // the factors are the fifteen-digit constants, not exact reciprocals
  EXPECT_EQ(SPI(72).ToSPP().GetValue(), 72 * 0.0138888888888889);
  EXPECT_EQ(SPI(72).ToSPP().GetValue(), 1.0000000000000009);
  EXPECT_EQ(SPI(1440).ToSPT().GetValue(), 0.9999999999999994);
  EXPECT_NEAR(SPI(300).ToSPP().GetValue(), 4.16666666666667, 1e-14);
  // 300 becomes about 4.16666666666667 and back about 300.0000000000002; rounding to a whole count
  // removes the error.
  EXPECT_EQ(SPI(300).ToSPP().ToSPI().GetValue(), 300u);
  EXPECT_EQ(SPI(SPP(SPI(300))).GetValue(), 300u);

  EXPECT_EQ(SPP(1).ToSPI().GetValue(), 72u);
  EXPECT_EQ(SPP(1).ToSPT().GetValue(), 0.05);
  EXPECT_EQ(SPT(0.05).ToSPP().GetValue(), 1.0);
  EXPECT_EQ(SPT(0.05).ToSPI().GetValue(), 72u);
  EXPECT_EQ(SPT(2).ToSPP().GetValue(), 40.0);
  EXPECT_EQ(SPT(1).ToSPI().GetValue(), 1440u);
  EXPECT_EQ(SPT(SPI(1440)).GetValue(), 1440 * 0.000694444444444444);
  EXPECT_EQ(SPP(SPT(0.5)).GetValue(), 10.0);

  // a density below 1/144 per point rounds to 0 per inch without an error
  EXPECT_EQ(SPP(0.005).ToSPI().GetValue(), 0u);
  // too large for 32 bits: the largest count, not a wrapped one
  EXPECT_EQ(SPP(1e9).ToSPI().GetValue(), UINT32_MAX);
  EXPECT_EQ(SPP(std::nan("")).ToSPI().GetValue(), 0u);

  // the per-point factor of a density is the plain quotient by 72
  EXPECT_EQ(KOB::SPIToPerPoint(SPI(72)), 1.0);
  EXPECT_EQ(KOB::SPIToPerPoint(SPI(150)), 150 / 72.0);
}

TEST(UnitScales, ScalingRoundsHalvesAwayFromZero) {
  SPP letter(4.16666666666667);
  EXPECT_EQ(letter.ScaleRound(612), 2550);
  EXPECT_EQ(SPP(1).ScaleRound(0.5), 1);
  EXPECT_EQ(SPP(1).ScaleRound(-0.5), -1);
  EXPECT_EQ(SPP(1).ScaleRound(1.49), 1);
  EXPECT_EQ(SPI(300).ScaleRound(8.5), 2550);
  // 3 times -0.5 is -1.5, which goes to -2, away from zero. UnscaleRound below divides instead, so
  // 3 by 2 gives 1.5 and then 2.
  EXPECT_EQ(SPI(3).ScaleRound(-0.5), -2);
  EXPECT_EQ(SPT(0.5).ScaleRound(3), 2);
  EXPECT_EQ(SPT(0.5).ScaleRound(-3), -2);
  EXPECT_EQ(SPT(2).UnscaleRound(3), 2);
  EXPECT_EQ(SPT(4).UnscaleRound(2), 1);
  EXPECT_EQ(SPI(300).Unscale(150), 0.5);
  EXPECT_EQ(SPP(2).Unscale(3), 1.5);
  // results beyond the integer types saturate
  EXPECT_EQ(SPP(1e300).ScaleRound(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(SPP(1e300).ScaleRound(-1e300), std::numeric_limits<int64_t>::min());
  // The quotient is far beyond 32 bits, and unlike ScaleRound of SPP this result is capped at the
  // int32 maximum.
  EXPECT_EQ(SPT(1e-300).UnscaleRound(UINT32_MAX), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SPP(std::nan("")).ScaleRound(10), 0);
}

TEST(UnitScales, BareValuesMustBePositive) {
  struct Case {
    std::function<void()> make;
    const wchar_t* data;
  } cases[] = {
      {[] { SPI(0u); }, L"0"},      {[] { SPP(0.0); }, L"0"}, {[] { SPP(-1.0); }, L"-1"},
      {[] { SPT(-2.5); }, L"-2.5"}, {[] { SPT(0.0); }, L"0"},
  };
  for (const Case& c : cases) {
    try {
      c.make();
      // Raising nothing is reported without stopping, so the remaining cases still run.
      ADD_FAILURE() << "accepted a density " << ::testing::PrintToString(std::wstring(c.data));
    } catch (const KOB::Errors& e) {
      ASSERT_EQ(e.size(), 1u);
      EXPECT_TRUE(e.IsLastError(KOB::wrongParam));
      EXPECT_EQ(e.back().GetData1(), c.data);
    }
  }
  // NaN is not caught by the check for positive values; rounding it later gives 0.
  EXPECT_NO_THROW(SPP(std::nan("")));
  EXPECT_NO_THROW(SPT(1e-300));
  EXPECT_EQ(SPI(1).GetValue(), 1u);
}

TEST(Rounding, SaturatesInsteadOfWrapping) {
  EXPECT_EQ(KOB::RoundToInt64(2.5), 3);
  EXPECT_EQ(KOB::RoundToInt64(-2.5), -3);
  EXPECT_EQ(KOB::RoundToInt64(9.3e18), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(KOB::RoundToInt64(-9.3e18), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(KOB::RoundToInt64(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(KOB::RoundToInt32(2147483647.4), 2147483647);
  // The half rounds up to 2147483648, one past the maximum, so this one is capped, while the .4
  // above simply rounds down into range.
  EXPECT_EQ(KOB::RoundToInt32(2147483647.5), 2147483647);
  // Written as a difference because 2147483648 does not fit an int.
  EXPECT_EQ(KOB::RoundToInt32(-2147483648.4), -2147483647 - 1);
  EXPECT_EQ(KOB::RoundToInt32(-3e9), -2147483647 - 1);
  EXPECT_EQ(KOB::RoundToUInt32(4294967295.4), 4294967295u);
  EXPECT_EQ(KOB::RoundToUInt32(4294967295.5), 4294967295u);
  EXPECT_EQ(KOB::RoundToUInt32(-0.4), 0u);
  EXPECT_EQ(KOB::RoundToUInt32(-7), 0u);
  EXPECT_EQ(KOB::RoundToUInt32(std::numeric_limits<double>::infinity()), 4294967295u);
  EXPECT_EQ(KOB::RoundToInt32(std::nan("")), 0);
}

} // namespace UnitScalesTests
