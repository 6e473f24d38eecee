// The normal blend of a partly covered pixel works its sum without a
// division; every backdrop, source and coverage must give the byte the
// division gives, and a span blended through the page format must match it.
#include "pdf/dal/rendering/PixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Brevanteclor::MUZ::DAL::Rendering;

namespace {

uint8_t DividedMix(int d, int s, int c) {
  return static_cast<uint8_t>(d + ((s - d) * c + (s >= d ? 127 : -127)) / 255);
}

} // namespace

TEST(CoverageMix, EveryBackdropSourceAndCoverageGivesTheDividedSum) {
  int wrong = 0;
  for (int c = 0; c <= 255; ++c)
    for (int d = 0; d <= 255; ++d)
      for (int s = 0; s <= 255; ++s)
        if (MixCover(d, s, c) != DividedMix(d, s, c) && ++wrong <= 5)
          ADD_FAILURE() << "d " << d << " s " << s << " c " << c << ": " << int(MixCover(d, s, c)) << " not "
                        << int(DividedMix(d, s, c));
  EXPECT_EQ(0, wrong);
}

// Spans of one, three and four colours without alpha, a solid colour and a
// colour per pixel, over a backdrop of varied bytes.
TEST(CoverageMix, SpansBlendEachChannelByTheDividedSum) {
  for (int colors : {1, 3, 4}) {
    for (int step : {0, colors}) {
      SCOPED_TRACE(testing::Message() << colors << " colours, step " << step);
      const uint32_t len = 256;
      std::vector<uint8_t> pixels(len * colors), covers(len), source(len * colors);
      for (uint32_t i = 0; i < len * colors; ++i) {
        pixels[i] = static_cast<uint8_t>(i * 37 + 11);
        source[i] = static_cast<uint8_t>(i * 91 + 200);
      }
      for (uint32_t i = 0; i < len; ++i)
        covers[i] = static_cast<uint8_t>(i);
      std::vector<uint8_t> expected = pixels;
      for (uint32_t i = 0; i < len; ++i)
        for (int k = 0; k < colors; ++k) {
          uint8_t& e = expected[i * colors + k];
          const uint8_t s = source[(step ? i * colors : 0) + k];
          e = covers[i] == 0 ? e : covers[i] == 255 ? s : DividedMix(e, s, covers[i]);
        }
      PixelFormat format(pixels.data(), static_cast<int32_t>(len * colors), len, 1, colors, false);
      format.BlendSpan(0, 0, len, source.data(), step, covers.data(), BlendNormal);
      EXPECT_EQ(expected, pixels);
    }
  }
}
