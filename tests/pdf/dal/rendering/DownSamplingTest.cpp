// The integer box filter: scaling of small depths onto 0..255, kept values,
// partial blocks at the edges, rows that start on their own bytes, and
// arguments refused before anything is written.
#include "pdf/dal/rendering/DownSampling.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using DAL::Rendering::DownSampling;

struct BoxCase {
  const char* name;
  std::vector<uint8_t> src;
  int width, height, components, bits, factorX, factorY;
  bool keepValues;
  std::vector<uint8_t> expected;
};

TEST(DownSamplingTest, AveragesBlocks) {
  const std::vector<BoxCase> cases = {
      // Samples 1 0 1 1: (255 + 0) / 2 truncated, then (255 + 255) / 2.
      {"one bit gray", {0xB0}, 4, 1, 1, 1, 2, 1, false, {127, 255}},
      // The fifth sample has no partner and stays as it is.
      {"partial block at the right edge", {10, 20, 30, 41, 200}, 5, 1, 1, 8, 2, 1, false, {15, 35, 200}},
      // Palette indices are averaged as numbers, never scaled.
      {"kept indices", {0x34}, 2, 1, 1, 4, 2, 1, true, {3}},
      // 2-bit RGB of width 1: six bits used, two padding bits, one row a
      // byte; values 3,0,1 and 1,2,3 scaled by 85.
      {"rows on their own bytes", {0xC4, 0x6C}, 1, 2, 3, 2, 1, 2, false, {170, 85, 170}},
      // 3 x 3 blocks over 4 x 4: full, right, bottom and corner blocks.
      {"blocks at the right and bottom edges",
       {0, 3, 6, 100, 9, 12, 15, 100, 18, 21, 24, 100, 50, 50, 50, 7},
       4,
       4,
       1,
       8,
       3,
       3,
       false,
       {12, 100, 50, 7}},
      // Components stay apart within a block.
      {"interleaved components", {10, 200, 20, 100}, 2, 1, 2, 8, 2, 1, false, {15, 150}},
      // 16-bit samples go onto the 8-bit scale by their high byte.
      {"sixteen bits", {0xFF, 0x01, 0x00, 0xFF}, 2, 1, 1, 16, 2, 1, false, {127}},
      // 4-bit values scaled by 17 before averaging: (17 * 15 + 17 * 1) / 2.
      {"four bits scaled", {0xF1}, 2, 1, 1, 4, 2, 1, false, {136}},
  };
  for (const BoxCase& c : cases) {
    std::vector<uint8_t> dst(c.expected.size() + 1, 0xEE);
    DownSampling(c.src.data(), dst.data(), c.width, c.height, c.components, c.bits, c.factorX, c.factorY,
                 c.keepValues);
    EXPECT_EQ(std::vector<uint8_t>(dst.begin(), dst.end() - 1), c.expected) << c.name;
    EXPECT_EQ(dst.back(), 0xEE) << c.name << ": wrote past its output";
  }
}

TEST(DownSamplingTest, EmptyImageWritesNothing) {
  const uint8_t src[1] = {0};
  uint8_t dst[1] = {0xEE};
  DownSampling(src, dst, 0, 5, 1, 8, 2, 2, false);
  DownSampling(src, dst, 5, 0, 1, 8, 2, 2, false);
  EXPECT_EQ(dst[0], 0xEE);
}

struct BadCase {
  const char* name;
  bool nullSrc, nullDst;
  int width, height, components, bits, factorX, factorY;
  bool keepValues;
  const wchar_t* data; // the offending value, "" for the null pointers
};

TEST(DownSamplingTest, RefusesBadArgumentsBeforeWriting) {
  const std::vector<BadCase> cases = {
      {"null source", true, false, 2, 2, 1, 8, 2, 2, false, L""},
      {"null target", false, true, 2, 2, 1, 8, 2, 2, false, L""},
      {"negative width", false, false, -1, 2, 1, 8, 2, 2, false, L"-1"},
      {"negative height", false, false, 2, -3, 1, 8, 2, 2, false, L"-3"},
      {"no components", false, false, 2, 2, 0, 8, 2, 2, false, L"0"},
      {"no bits", false, false, 2, 2, 1, 0, 2, 2, false, L"0"},
      {"twelve bits", false, false, 2, 2, 1, 12, 2, 2, false, L"12"},
      {"kept sixteen-bit values do not fit a byte", false, false, 2, 2, 1, 16, 2, 2, true, L"16"},
      {"factorX 0", false, false, 2, 2, 1, 8, 0, 2, false, L"0"},
      {"factorY 0", false, false, 2, 2, 1, 8, 2, 0, false, L"0"},
      // A negative factor would give a negative output size.
      {"negative factorX", false, false, 2, 2, 1, 8, -2, 2, false, L"-2"},
      {"negative factorY", false, false, 2, 2, 1, 8, 2, -1, false, L"-1"},
  };
  const uint8_t src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const BadCase& c : cases) {
    uint8_t dst[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    std::string code;
    std::wstring data = L"<none>";
    try {
      DownSampling(c.nullSrc ? nullptr : src, c.nullDst ? nullptr : dst, c.width, c.height, c.components, c.bits,
                   c.factorX, c.factorY, c.keepValues);
    } catch (const KOB::Errors& errors) {
      code = errors.back().GetCode();
      data = errors.back().GetData1();
    }
    EXPECT_EQ(code, "MUZ::ERR_WRONG_PARAM") << c.name;
    EXPECT_EQ(data, c.data) << c.name;
    EXPECT_EQ(dst[0], 0xEE) << c.name;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
