// The normal blend of a partly covered pixel works its sum without a
// division; every backdrop, source and coverage must give the byte the
// division gives, and a span blended through the page format must match it.
#include "pdf/dal/rendering/PixelFormat.h"

#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rendering_buffer.h>
#include <gtest/gtest.h>

#include <utility>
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
// colour per pixel, over a backdrop of varied bytes; every coverage, and
// runs of full coverage at the start, inside and at the end of a span
// (copied a run at a time) between partly covered and uncovered pixels.
TEST(CoverageMix, SpansBlendEachChannelByTheDividedSum) {
  const uint32_t len = 256;
  const std::vector<uint8_t (*)(uint32_t)> patterns = {
      [](uint32_t i) { return static_cast<uint8_t>(i); },
      [](uint32_t i) {
        return static_cast<uint8_t>(i < 40 || (i >= 100 && i < 180) || i >= 250 ? 255 : i % 3 ? 0 : 90);
      },
      [](uint32_t i) { return static_cast<uint8_t>(i % 7 == 3 ? 128 : 255); },
      [](uint32_t) { return static_cast<uint8_t>(255); },
  };
  for (size_t pattern = 0; pattern < patterns.size(); ++pattern)
    for (int colors : {1, 3, 4}) {
      for (int step : {0, colors}) {
        SCOPED_TRACE(testing::Message() << colors << " colours, step " << step << ", coverage " << pattern);
        std::vector<uint8_t> pixels(len * colors), covers(len), source(len * colors);
        for (uint32_t i = 0; i < len * colors; ++i) {
          pixels[i] = static_cast<uint8_t>(i * 37 + 11);
          source[i] = static_cast<uint8_t>(i * 91 + 200);
        }
        for (uint32_t i = 0; i < len; ++i)
          covers[i] = patterns[pattern](i);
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

namespace {

// The normal blend over a backdrop with alpha, worked with the division.
void DividedAlphaMix(uint8_t* p, int n, const uint8_t* s, uint32_t c) {
  if (c == 0)
    return;
  const uint32_t ab = p[n];
  const uint32_t ar = c + ab - (c * ab + 127) / 255;
  for (int k = 0; k < n; ++k) {
    const int d = p[k];
    p[k] = static_cast<uint8_t>(
        d + ((s[k] - d) * static_cast<int>(c) + (s[k] >= d ? static_cast<int>(ar / 2) : -static_cast<int>(ar / 2))) /
                static_cast<int>(ar));
  }
  p[n] = static_cast<uint8_t>(ar);
}

} // namespace

// Targets with alpha (an annotation's own picture starts clear): every
// coverage over every backdrop byte and backdrop alpha, the sources spread
// over the channels, gives the byte of the division.
TEST(CoverageMix, SpansOverAlphaGiveTheDividedSumEverywhere) {
  const uint8_t sources[][4] = {{0, 255, 1, 254}, {127, 128, 37, 200}, {90, 3, 252, 64}};
  for (int colors : {1, 3, 4}) {
    SCOPED_TRACE(testing::Message() << colors << " colours");
    const int pb = colors + 1;
    const uint32_t len = 256;
    std::vector<uint8_t> covers(len);
    for (uint32_t i = 0; i < len; ++i)
      covers[i] = static_cast<uint8_t>(i);
    int wrong = 0;
    for (const auto& source : sources)
      for (int ab = 0; ab <= 255; ++ab)
        for (int d = 0; d <= 255; ++d) {
          std::vector<uint8_t> pixels(len * pb);
          for (uint32_t i = 0; i < len; ++i) {
            for (int k = 0; k < colors; ++k)
              pixels[i * pb + k] = static_cast<uint8_t>(d + 71 * k);
            pixels[i * pb + colors] = static_cast<uint8_t>(ab);
          }
          std::vector<uint8_t> expected = pixels;
          for (uint32_t i = 0; i < len; ++i)
            DividedAlphaMix(expected.data() + i * pb, colors, source, covers[i]);
          PixelFormat format(pixels.data(), static_cast<int32_t>(len * pb), len, 1, colors, true);
          format.BlendSpan(0, 0, len, source, 0, covers.data(), BlendNormal);
          if (pixels != expected && ++wrong <= 5)
            ADD_FAILURE() << "backdrop " << d << " alpha " << ab << " source " << int(source[0]);
        }
    EXPECT_EQ(0, wrong);
  }
}

// Rows of colours under partial coverage (an image under a soft mask) are
// mixed many bytes at a time: every backdrop and source byte under every
// coverage, one colour a pixel, and pixels of three and four colours whose
// coverage changes at every pixel, each with runs of long and short length
// (the last bytes of a run left over from the vectors), give the byte of
// the division.
TEST(CoverageMix, RowsUnderPartialCoverageGiveTheDividedSumEverywhere) {
  int wrong = 0;
  const uint32_t all = 256 * 256;
  std::vector<uint8_t> backdrop(all), source(all);
  for (uint32_t i = 0; i < all; ++i) {
    backdrop[i] = static_cast<uint8_t>(i >> 8);
    source[i] = static_cast<uint8_t>(i);
  }
  for (int c = 1; c <= 254; ++c) {
    std::vector<uint8_t> pixels = backdrop, covers(all, static_cast<uint8_t>(c));
    PixelFormat format(pixels.data(), static_cast<int32_t>(all), all, 1, 1, false);
    format.BlendSpan(0, 0, all, source.data(), 1, covers.data(), BlendNormal);
    for (uint32_t i = 0; i < all; ++i)
      if (pixels[i] != DividedMix(backdrop[i], source[i], c) && ++wrong <= 5)
        ADD_FAILURE() << "d " << int(backdrop[i]) << " s " << int(source[i]) << " c " << c << ": "
                      << int(pixels[i]);
  }
  for (int colors : {3, 4})
    for (uint32_t len : {all / 4u, 1u, 5u, 6u, 17u, 63u, 64u, 65u, 130u}) {
      SCOPED_TRACE(testing::Message() << colors << " colours, " << len << " pixels");
      std::vector<uint8_t> pixels(len * colors), colours(len * colors), covers(len);
      for (uint32_t i = 0; i < len * colors; ++i) {
        pixels[i] = static_cast<uint8_t>(i * 37 + (i >> 8) * 5 + 11);
        colours[i] = static_cast<uint8_t>(i * 91 + (i >> 8) + 200);
      }
      for (uint32_t i = 0; i < len; ++i)
        covers[i] = static_cast<uint8_t>(1 + (i * 7 + i / 254) % 254);
      std::vector<uint8_t> expected = pixels;
      for (uint32_t i = 0; i < len * colors; ++i)
        expected[i] = DividedMix(pixels[i], colours[i], covers[i / colors]);
      PixelFormat format(pixels.data(), static_cast<int32_t>(len * colors), len, 1, colors, false);
      format.BlendSpan(0, 0, len, colours.data(), colors, covers.data(), BlendNormal);
      for (uint32_t i = 0; i < len * colors; ++i)
        wrong += pixels[i] != expected[i];
    }
  EXPECT_EQ(0, wrong);
}

// Coverage times a mask, an alpha or a paint's own alpha, many bytes at a
// time: every pair of bytes gives a * b / 255 rounded, in runs of every
// length up to a few vectors (the bytes past the vectors taken one by one).
TEST(CoverageMix, CoverageTimesMaskIsTheRoundedProductEverywhere) {
  std::vector<uint8_t> covers(256 * 256), by(256 * 256);
  for (uint32_t i = 0; i < covers.size(); ++i) {
    covers[i] = static_cast<uint8_t>(i >> 8);
    by[i] = static_cast<uint8_t>(i);
  }
  std::vector<uint8_t> product = covers;
  MultiplyCovers(product.data(), by.data(), static_cast<uint32_t>(product.size()));
  int wrong = 0;
  for (uint32_t i = 0; i < covers.size(); ++i)
    wrong += product[i] != static_cast<uint8_t>((covers[i] * by[i] + 127) / 255);
  for (uint32_t len = 0; len <= 50; ++len) {
    std::vector<uint8_t> part(covers.begin() + 1000, covers.begin() + 1000 + 64);
    MultiplyCovers(part.data(), by.data() + 1000, len);
    for (uint32_t i = 0; i < 64; ++i)
      wrong += part[i] != (i < len ? static_cast<uint8_t>((covers[1000 + i] * by[1000 + i] + 127) / 255)
                                   : covers[1000 + i]);
  }
  EXPECT_EQ(0, wrong);
}

namespace {

// The same span blended by AGG's published pixel format of the layout.
template <class PixFmt>
void AggSpan(std::vector<uint8_t>& pixels, uint32_t len, const uint8_t* source, int step, const uint8_t* covers) {
  const int n = static_cast<int>(pixels.size() / len);
  agg::rendering_buffer rows(pixels.data(), len, 1, static_cast<int>(len) * n);
  PixFmt format(rows);
  std::vector<typename PixFmt::color_type> colors(len);
  for (uint32_t i = 0; i < len; ++i) {
    const uint8_t* c = source + (step ? i * n : 0);
    colors[i] = n == 1 ? typename PixFmt::color_type(agg::gray8(c[0], 255))
                       : typename PixFmt::color_type(agg::rgba8(c[0], c[n > 1 ? 1 : 0], c[n > 2 ? 2 : 0], 255));
  }
  if (step)
    format.blend_color_hspan(0, 0, len, colors.data(), covers, 255);
  else
    format.blend_solid_hspan(0, 0, len, colors[0], covers);
}

} // namespace

// Gray and RGB pages blend a paint as AGG's published gray and RGB pixel
// formats do: the same rounded interpolation, for every coverage, a solid
// colour and a colour per pixel.
TEST(CoverageMix, GrayAndRgbSpansBlendAsAggsPixelFormats) {
  const uint32_t len = 256;
  for (int colors : {1, 3}) {
    for (int step : {0, colors}) {
      SCOPED_TRACE(testing::Message() << colors << " colours, step " << step);
      std::vector<uint8_t> pixels(len * colors), covers(len), source(len * colors);
      for (uint32_t i = 0; i < len * colors; ++i) {
        pixels[i] = static_cast<uint8_t>(i * 37 + 11);
        source[i] = static_cast<uint8_t>(i * 91 + 200);
      }
      for (uint32_t i = 0; i < len; ++i)
        covers[i] = static_cast<uint8_t>(i * 7);
      std::vector<uint8_t> agg = pixels;
      if (colors == 1)
        AggSpan<agg::pixfmt_gray8>(agg, len, source.data(), step, covers.data());
      else
        AggSpan<agg::pixfmt_rgb24>(agg, len, source.data(), step, covers.data());
      PixelFormat format(pixels.data(), static_cast<int32_t>(len * colors), len, 1, colors, false);
      format.BlendSpan(0, 0, len, source.data(), step, covers.data(), BlendNormal);
      EXPECT_EQ(agg, pixels);
    }
  }
}

// Runs of no and of full coverage are found many bytes at a time and passed
// over or copied whole: a span must blend as its pixels blended one by one,
// with runs shorter and longer than the bytes looked at together, ending on
// and off their edges and at the span's end, with and without alpha, one
// colour or a colour per pixel.
TEST(CoverageMix, RunsOfNoAndFullCoverageBlendAsPixelsOneByOne) {
  const std::vector<std::vector<std::pair<uint32_t, uint8_t>>> layouts = {
      {{17, 0}, {33, 255}, {1, 7}, {32, 0}, {16, 255}, {15, 0}, {1, 200}, {48, 255}, {31, 0}},
      {{1, 0}, {16, 0}, {15, 255}, {2, 128}, {64, 0}, {3, 255}, {40, 0}},
      {{100, 255}, {1, 0}, {99, 255}},
      {{200, 0}},
      {{5, 255}, {16, 0}, {16, 255}, {16, 0}, {16, 255}, {1, 1}, {47, 0}, {47, 255}},
  };
  for (size_t layout = 0; layout < layouts.size(); ++layout) {
    std::vector<uint8_t> covers;
    for (const auto& run : layouts[layout])
      covers.insert(covers.end(), run.first, run.second);
    const uint32_t len = static_cast<uint32_t>(covers.size());
    for (int colors : {1, 3, 4})
      for (bool alpha : {false, true})
        for (int step : {0, colors}) {
          SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << colors << " colours, alpha " << alpha
                                          << ", step " << step);
          const int pb = colors + (alpha ? 1 : 0);
          std::vector<uint8_t> pixels(len * pb), source(len * colors);
          for (uint32_t i = 0; i < len * pb; ++i)
            pixels[i] = static_cast<uint8_t>(i * 53 + 19);
          for (uint32_t i = 0; i < len * colors; ++i)
            source[i] = static_cast<uint8_t>(i * 29 + 140);
          std::vector<uint8_t> expected = pixels;
          PixelFormat one(expected.data(), static_cast<int32_t>(len * pb), len, 1, colors, alpha);
          for (uint32_t i = 0; i < len; ++i)
            one.BlendSpan(static_cast<int32_t>(i), 0, 1, source.data() + (step ? i * colors : 0), step,
                          covers.data() + i, BlendNormal);
          PixelFormat whole(pixels.data(), static_cast<int32_t>(len * pb), len, 1, colors, alpha);
          whole.BlendSpan(0, 0, len, source.data(), step, covers.data(), BlendNormal);
          EXPECT_EQ(expected, pixels);
        }
  }
}
