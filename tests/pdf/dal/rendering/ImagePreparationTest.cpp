// Image preparation: 8-bit samples that convert to themselves are read
// where they lie instead of from a converted copy, and the pixels must be
// those of the copying road (the oracle: the same image at 16 bits a sample,
// its high bytes the 8-bit samples, its low bytes noise, which preparation
// packs by the high byte and converts); reduced pixels are the rounded
// means of their boxes.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/Initialization.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/ImagePreparation.h"

#include <gtest/gtest.h>

#include <random>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::ImagePreparation;

struct PreparedPair {
  std::string eight, sixteen;
  ImagePreparation::Source bytes, words;
};

// An RGB image of width x height at 8 bits and the same at 16; the 8-bit
// data cut to keepRows rows (fewer than height: a short stream), the 16-bit
// data likewise.
void MakePair(uint32_t width, uint32_t height, uint32_t keepRows, const std::vector<double>& decode,
              PreparedPair& pair) {
  std::mt19937 random(width * 7 + height * 3 + keepRows);
  const size_t samples = static_cast<size_t>(width) * keepRows * 3;
  pair.eight.resize(samples);
  pair.sixteen.resize(samples * 2);
  for (size_t i = 0; i < samples; ++i) {
    pair.eight[i] = static_cast<char>(random() & 0xFF);
    pair.sixteen[2 * i] = pair.eight[i];
    pair.sixteen[2 * i + 1] = static_cast<char>(random() & 0xFF);
  }
  for (ImagePreparation::Source* s : {&pair.bytes, &pair.words}) {
    s->width = width;
    s->height = height;
    s->colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
    s->decode = decode;
  }
  pair.bytes.bitsPerComponent = 8;
  pair.bytes.data = &pair.eight;
  pair.words.bitsPerComponent = 16;
  pair.words.data = &pair.sixteen;
}

TEST(ImagePreparation, SamplesReadInPlaceGiveTheConvertedCopysPixels) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Core::AutoLock lock{document->GetCore()};
  DAL::Rendering::ColorConversion rgb{DAL::ColorSpaceSRGB};
  rgb.Attach(&document->GetCore()->GetColors());
  struct Case {
    const char* name;
    uint32_t width, height, keepRows, targetWidth, targetHeight;
    std::vector<double> decode;
  };
  const Case cases[] = {
      {"own size", 37, 23, 23, 37, 23, {}},
      {"reduced, every sample read", 90, 70, 70, 31, 23, {}},
      // Past the read budget only some rows and columns are read.
      {"reduced past the budget", 4000, 300, 300, 1280, 72, {}},
      {"rows thinned, columns whole", 1300, 3000, 3000, 1280, 720, {}},
      {"the plain Decode written out", 90, 70, 70, 31, 23, {0, 1, 0, 1, 0, 1}},
      {"an inverted Decode", 90, 70, 70, 31, 23, {1, 0, 1, 0, 1, 0}},
      {"a short stream", 90, 70, 40, 31, 23, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPair pair;
    MakePair(c.width, c.height, c.keepRows, c.decode, pair);
    ImagePreparation::Result fromBytes, fromWords;
    ImagePreparation::Prepare(pair.bytes, rgb, c.targetWidth, c.targetHeight, fromBytes);
    ImagePreparation::Prepare(pair.words, rgb, c.targetWidth, c.targetHeight, fromWords);
    ASSERT_EQ(fromBytes.colors.size(), static_cast<size_t>(c.targetWidth) * c.targetHeight * 3);
    ASSERT_EQ(fromWords.colors.size(), fromBytes.colors.size());
    size_t mismatches = 0;
    for (size_t i = 0; i < fromBytes.colors.size(); ++i)
      mismatches += fromBytes.colors[i] != fromWords.colors[i];
    EXPECT_EQ(mismatches, 0u);
    // A window of the image is the same part of the whole.
    const uint32_t wx = c.targetWidth / 3, ww = c.targetWidth / 2, wy = c.targetHeight / 4, wh = c.targetHeight / 2;
    std::vector<uint8_t> window;
    DAL::ColorTableHolder table;
    ImagePreparation::PrepareWindow(pair.bytes, rgb, c.targetWidth, c.targetHeight, wx, ww, wy, wh, window, table);
    ASSERT_EQ(window.size(), static_cast<size_t>(ww) * wh * 3);
    mismatches = 0;
    for (uint32_t y = 0; y < wh; ++y)
      for (uint32_t x = 0; x < ww * 3; ++x)
        mismatches += window[static_cast<size_t>(y) * ww * 3 + x] !=
                      fromWords.colors[(static_cast<size_t>(wy + y) * c.targetWidth + wx) * 3 + x];
    EXPECT_EQ(mismatches, 0u);
  }
}

// An image reduced by whole factors: each pixel is the rounded mean of its
// box of samples, every sample read while the boxes fit the read budget (a
// whole 2048 x 2048 image into one pixel: a sum of four million samples).
TEST(ImagePreparation, ReducedPixelsAreTheRoundedMeansOfTheirBoxes) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Core::AutoLock lock{document->GetCore()};
  DAL::Rendering::ColorConversion rgb{DAL::ColorSpaceSRGB};
  rgb.Attach(&document->GetCore()->GetColors());
  struct Case {
    uint32_t width, height, fx, fy;
  };
  const Case cases[] = {{60, 35, 2, 1}, {60, 35, 3, 5}, {63, 35, 7, 7}, {60, 36, 4, 3}, {2048, 2048, 2048, 2048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " + std::to_string(c.fx) + "x" +
                 std::to_string(c.fy));
    std::string data(static_cast<size_t>(c.width) * c.height * 3, '\0');
    std::mt19937 random(c.width + c.fx * 13 + c.fy);
    // Runs of 255 as well, so that sums reach their largest.
    for (size_t i = 0; i < data.size(); ++i)
      data[i] = static_cast<char>(i % 5 == 0 ? 255 : random() & 0xFF);
    ImagePreparation::Source source;
    source.width = c.width;
    source.height = c.height;
    source.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
    source.data = &data;
    const uint32_t tw = c.width / c.fx, th = c.height / c.fy;
    ImagePreparation::Result result;
    ImagePreparation::Prepare(source, rgb, tw, th, result);
    ASSERT_EQ(result.colors.size(), static_cast<size_t>(tw) * th * 3);
    size_t mismatches = 0;
    for (uint32_t ty = 0; ty < th; ++ty)
      for (uint32_t tx = 0; tx < tw; ++tx)
        for (uint32_t k = 0; k < 3; ++k) {
          uint64_t sum = 0;
          for (uint32_t y = ty * c.fy; y < (ty + 1) * c.fy; ++y)
            for (uint32_t x = tx * c.fx; x < (tx + 1) * c.fx; ++x)
              sum += static_cast<uint8_t>(data[(static_cast<size_t>(y) * c.width + x) * 3 + k]);
          const uint64_t n = static_cast<uint64_t>(c.fx) * c.fy;
          const double mean = static_cast<double>(sum) / n;
          const uint64_t expected = static_cast<uint64_t>(mean + 0.5);
          mismatches += result.colors[(static_cast<size_t>(ty) * tw + tx) * 3 + k] != expected;
        }
    EXPECT_EQ(mismatches, 0u);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
