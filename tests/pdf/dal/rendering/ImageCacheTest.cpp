// The image band cache: every pixel it answers equals the pixel of the image
// prepared whole, whatever the band size, the order of the requests, the
// reduction or the sample depth; bands of 3000 rows or columns walked from
// the edge nearest the first request, as few as the image needs, each
// prepared once while they fit the budget, and past the budget jumping
// requests end in one band instead of endless reloads.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/Initialization.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/ImageCache.h"
#include "pdf/dal/rendering/ImageCacheAccessor.h"
#include "pdf/dal/rendering/ImagePreparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::ImageCache;
using DAL::Rendering::ImageCacheAccessor;
using DAL::Rendering::ImagePreparation;

struct BandCacheFixture {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Core::AutoLock lock{document->GetCore()};
  DAL::Rendering::ColorConversion rgb{DAL::ColorSpaceSRGB};
  BandCacheFixture() { rgb.Attach(&document->GetCore()->GetColors()); }
};

// A width x height image of the given depth whose samples vary by position.
ImagePreparation::Source MakeSource(uint32_t width, uint32_t height, uint32_t bits, bool mask, std::string& data) {
  ImagePreparation::Source source;
  source.width = width;
  source.height = height;
  source.bitsPerComponent = bits;
  source.mask = mask;
  const uint32_t components = mask ? 1 : 3;
  if (!mask)
    source.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * components * bits + 7) / 8;
  data.assign(static_cast<size_t>(rowBytes * height), '\0');
  std::mt19937 random(width * 31 + height + bits);
  for (char& c : data)
    c = static_cast<char>(random() & 0xFF);
  source.data = &data;
  return source;
}

// An 8-bit RGB image of width x height, its pixels prepared whole and a
// band cache over it.
struct CachedImage {
  BandCacheFixture f;
  std::string data;
  ImagePreparation::Source source;
  ImagePreparation::Result whole;
  ImageCache cache;
  CachedImage(uint32_t width, uint32_t height, bool rows, uint32_t bandLines, uint32_t bits = 8)
      : source(MakeSource(width, height, bits, false, data)),
        cache(source, f.rgb, width, height, rows, bandLines) {
    ImagePreparation::Prepare(source, f.rgb, width, height, whole);
  }
};

// Bands of 3000 rows or columns, walked from the edge nearest the first
// request and counted from it: downwards from row 0 the last band, at the
// bottom, is the shorter one; upwards from the bottom row the last band, at
// row 0; across likewise. Each band holds exactly its lines, found at their
// place in it, and is prepared once on the way.
TEST(ImageCache, BandsOf3000LinesWalkFromTheNearestEdge) {
  struct Case {
    const char* name;
    uint32_t width, height;
    bool rows;
    int32_t firstX, firstY; // the first request
    ImageCache::Direction direction;
    std::vector<std::pair<uint32_t, uint32_t>> bands; // first and last line of each band, in walking order
    uint32_t bits = 8;
  };
  const Case cases[] = {
      {"5000 rows downwards", 2, 5000, true, 0, 0, ImageCache::RowsDownwards, {{0, 2999}, {3000, 4999}}},
      {"5000 rows upwards", 2, 5000, true, 0, 4999, ImageCache::RowsUpwards, {{2000, 4999}, {0, 1999}}},
      {"2999 rows downwards: one band", 2, 2999, true, 0, 0, ImageCache::RowsDownwards, {{0, 2998}}},
      {"3001 rows downwards", 2, 3001, true, 0, 0, ImageCache::RowsDownwards, {{0, 2999}, {3000, 3000}}},
      {"3001 rows upwards from row 3000", 2, 3001, true, 0, 3000, ImageCache::RowsUpwards, {{1, 3000}, {0, 0}}},
      {"half-way down walks upwards", 2, 6000, true, 0, 3000, ImageCache::RowsUpwards, {{3000, 5999}, {0, 2999}}},
      {"off the image above", 2, 3500, true, 0, -40, ImageCache::RowsDownwards, {{0, 2999}, {3000, 3499}}},
      {"3700 columns rightwards", 3700, 2, false, 0, 0, ImageCache::ColumnsRightwards, {{0, 2999}, {3000, 3699}}},
      {"3700 columns leftwards", 3700, 2, false, 3699, 0, ImageCache::ColumnsLeftwards, {{700, 3699}, {0, 699}}},
      {"half-way across walks leftwards", 4000, 2, false, 2000, 0, ImageCache::ColumnsLeftwards,
       {{1000, 3999}, {0, 999}}},
      {"1-bit 3001 columns leftwards: a band starting inside a byte", 3001, 2, false, 3000, 1,
       ImageCache::ColumnsLeftwards, {{1, 3000}, {0, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CachedImage image(c.width, c.height, c.rows, ImageCache::kBandSize, c.bits);
    ImageCache& cache = image.cache;
    EXPECT_EQ(cache.BandLines(), std::min(ImageCache::kBandSize, c.rows ? c.height : c.width));
    ImageCacheAccessor(cache).span(c.firstX, c.firstY, 1);
    ASSERT_TRUE(cache.Started());
    EXPECT_EQ(cache.GetDirection(), c.direction);
    int mismatches = 0;
    for (size_t k = 0; k < c.bands.size(); ++k) {
      const auto [first, last] = c.bands[k];
      // Walking on, line by line through the band.
      for (uint32_t i = 0; i <= last - first; ++i) {
        const bool backward =
            c.direction == ImageCache::RowsUpwards || c.direction == ImageCache::ColumnsLeftwards;
        const uint32_t line = backward ? last - i : first + i;
        const uint32_t x = c.rows ? 1 : line, y = c.rows ? line : 1;
        const uint8_t* p = cache.At(x, y);
        mismatches += !std::equal(p, p + 3, image.whole.colors.data() + (static_cast<size_t>(y) * c.width + x) * 3);
      }
      uint32_t newestFirst = 0, newestLast = 0;
      ASSERT_TRUE(cache.NewestBand(newestFirst, newestLast));
      EXPECT_EQ(newestFirst, first) << "band " << k;
      EXPECT_EQ(newestLast, last) << "band " << k;
      EXPECT_EQ(cache.Loads(), k + 1) << "band " << k;
    }
    EXPECT_EQ(mismatches, 0);
    // The band walked before stays readable, and nothing is prepared again.
    if (c.bands.size() > 1) {
      const uint32_t line = c.bands[0].first + 1;
      const uint32_t x = c.rows ? 0 : line, y = c.rows ? line : 0;
      const uint8_t* p = cache.At(x, y);
      EXPECT_TRUE(std::equal(p, p + 3, image.whole.colors.data() + (static_cast<size_t>(y) * c.width + x) * 3));
      EXPECT_EQ(cache.Loads(), c.bands.size());
    }
  }
}

// A request two bands past the newest one prepares the band between on the
// way; one behind the walk is answered from the band held.
TEST(ImageCache, BandsOnTheWayArePrepared) {
  CachedImage image(3, 40, true, 10);
  ImageCache& cache = image.cache;
  cache.At(0, 0);
  EXPECT_EQ(cache.Loads(), 1u);
  const uint8_t* p = cache.At(2, 35);
  EXPECT_TRUE(std::equal(p, p + 3, image.whole.colors.data() + (35 * 3 + 2) * 3));
  EXPECT_EQ(cache.Loads(), 4u) << "bands 10-19 and 20-29 on the way to 30-39";
  for (uint32_t y = 0; y < 40; ++y)
    cache.At(1, y);
  EXPECT_EQ(cache.Loads(), 4u);
}

// A small image drawn over a whole page: every device row reads the one
// band that holds the image, prepared once for all of them, whether the
// image is upright, turned upside down or slanted.
TEST(ImageCache, ASmallImageDrawnLargeIsPreparedOnce) {
  BandCacheFixture f;
  for (const uint32_t size : {16u, 200u}) {
    std::string data;
    const ImagePreparation::Source source = MakeSource(size, size * 3 / 4, 8, false, data);
    struct Sweep {
      const char* name;
      double slant; // image columns per device row
      bool upsideDown;
    };
    for (const Sweep& sweep : {Sweep{"upright", 0, false}, Sweep{"upside down", 0, true}, Sweep{"slanted", 0.3, false}}) {
      SCOPED_TRACE(std::string(sweep.name) + " " + std::to_string(size));
      const uint32_t height = size * 3 / 4;
      ImageCache cache(source, f.rgb, size, height, true);
      ImageCacheAccessor pixels(cache);
      // 1100 device rows of 800 pixels over the image.
      for (int dy = 0; dy < 1100; ++dy) {
        const int32_t row = static_cast<int32_t>(dy * static_cast<double>(height) / 1100);
        const int32_t y = sweep.upsideDown ? static_cast<int32_t>(height) - 1 - row : row;
        const int32_t x0 = static_cast<int32_t>(dy * sweep.slant * size / 1100);
        pixels.span(x0, y, 1);
        for (int dx = 1; dx < 800; dx += 37)
          ImageCacheAccessor(cache).span(x0 + static_cast<int32_t>(dx * static_cast<double>(size) / 800), y, 1);
      }
      EXPECT_EQ(cache.Loads(), 1u);
      EXPECT_TRUE(cache.WholeImage());
    }
  }
}

TEST(ImageCache, AnswersEveryPixelAsTheWholeImage) {
  BandCacheFixture f;
  struct Case {
    uint32_t width, height, bits;
    bool mask;
    uint32_t targetWidth, targetHeight; // the prepared size
    bool rows;
    uint32_t bandLines;
  };
  const Case cases[] = {
      {40, 30, 8, false, 40, 30, true, 7},   // 7-row bands, the last one shorter
      {40, 30, 8, false, 40, 30, false, 4},  // 4-column bands
      {90, 70, 8, false, 31, 23, true, 5},   // reduced: windows join without seams
      {90, 70, 8, false, 31, 23, false, 6},  // reduced, column bands
      {33, 17, 1, false, 33, 17, false, 5},  // 1-bit samples, columns inside a byte
      {33, 17, 4, false, 20, 9, true, 2},    // 4-bit, reduced
      {35, 21, 16, false, 35, 21, true, 4},  // 16-bit samples, packed by their high byte
      {70, 50, 1, true, 70, 50, true, 8},        // stencil mask
      {70, 50, 1, true, 20, 13, false, 3},       // stencil mask reduced, columns
      {2000, 900, 8, false, 300, 90, true, 8}, // reduced by more than the read budget spans
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " bits " + std::to_string(c.bits));
    std::string data;
    const ImagePreparation::Source source = MakeSource(c.width, c.height, c.bits, c.mask, data);
    ImagePreparation::Result whole;
    ImagePreparation::Prepare(source, f.rgb, c.targetWidth, c.targetHeight, whole);
    const std::vector<uint8_t>& expected = c.mask ? whole.alpha : whole.colors;
    const int n = c.mask ? 1 : 3;
    ASSERT_EQ(expected.size(), static_cast<size_t>(c.targetWidth) * c.targetHeight * n);
    ImageCache cache(source, f.rgb, c.targetWidth, c.targetHeight, c.rows, c.bandLines);
    ASSERT_EQ(cache.Channels(), n);
    const uint32_t lines = c.rows ? c.targetHeight : c.targetWidth;
    EXPECT_LT(cache.BandLines(), lines);
    const uint32_t bands = (lines + cache.BandLines() - 1) / cache.BandLines();
    // Walked forwards, then backwards: each band is prepared once a walk.
    for (int pass = 0; pass < 2; ++pass) {
      int mismatches = 0;
      for (uint32_t i = 0; i < c.targetHeight; ++i) {
        const uint32_t y = pass == 0 ? i : c.targetHeight - 1 - i;
        for (uint32_t j = 0; j < c.targetWidth; ++j) {
          const uint32_t x = pass == 0 ? j : c.targetWidth - 1 - j;
          const uint8_t* p = cache.At(x, y);
          const uint8_t* e = expected.data() + (static_cast<size_t>(y) * c.targetWidth + x) * n;
          mismatches += !std::equal(p, p + n, e);
        }
        if (c.rows && pass == 0) {
          EXPECT_EQ(cache.Loads(), y / cache.BandLines() + 1);
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
    if (c.rows) {
      EXPECT_LE(cache.Loads(), 2 * bands);
    }
  }
}

// The accessor the image spans read through: a pixel asked for off the
// image, and a step across its edge, give the nearest edge pixel on each
// axis alone, in row bands and in column bands alike.
TEST(ImageCache, AccessorRepeatsTheEdgePixelsOutwards) {
  struct Step {
    int32_t x, y;     // where a span starts
    int32_t wantX, wantY; // the pixels its first, next_x and next_y calls read
    int32_t nextX, nextY;
  };
  const Step steps[] = {
      {3, 2, 3, 2, 4, 3},          // inside
      {-5, 2, 0, 2, 0, 3},         // left of the image: the next pixel is still the edge one
      {6, 4, 6, 4, 6, 4},          // the last pixel: both steps stay on it
      {2, -3, 2, 0, 3, 0},         // above the image
      {9, 7, 6, 4, 6, 4},          // beyond both far edges
      {5, 1, 5, 1, 6, 2},          // a step onto the right edge column
      {-1, -1, 0, 0, 0, 0},        // a sample off the top left corner
  };
  for (bool rows : {true, false}) {
    CachedImage image(7, 5, rows, 2);
    const uint8_t* whole = image.whole.colors.data();
    auto pixel = [&](int32_t x, int32_t y) { return whole + (static_cast<size_t>(y) * 7 + x) * 3; };
    ImageCacheAccessor accessor(image.cache);
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(rows ? "rows " : "columns ") + std::to_string(s.x) + "," + std::to_string(s.y));
      const uint8_t* first = accessor.span(s.x, s.y, 2);
      EXPECT_TRUE(std::equal(first, first + 3, pixel(s.wantX, s.wantY)));
      const uint8_t* right = accessor.next_x();
      EXPECT_TRUE(std::equal(right, right + 3, pixel(s.nextX, s.wantY)));
      const uint8_t* below = accessor.next_y();
      EXPECT_TRUE(std::equal(below, below + 3, pixel(s.wantX, s.nextY)));
    }
  }
}

TEST(ImageCache, SmoothedNeighboursAcrossABandEdgeNeedNoReload) {
  BandCacheFixture f;
  std::string data;
  const ImagePreparation::Source source = MakeSource(20, 20, 8, false, data);
  ImageCache cache(source, f.rgb, 20, 20, true, 5);
  // Rows 4 and 5 lie in neighbouring bands: read in turn, both stay held.
  for (int k = 0; k < 50; ++k) {
    cache.At(3, 4);
    cache.At(3, 5);
  }
  EXPECT_EQ(cache.Loads(), 2u);
}

// Painting an upright image reads a pair of rows per span: the first row's
// address must hold while the second is fetched, even when that loads the
// other band (walking down the image, each pair a row apart or in one band).
TEST(ImageCache, RowAddressHoldsWhileItsNeighbourLoads) {
  const uint32_t width = 23, height = 40;
  CachedImage image(width, height, true, 3);
  const ImagePreparation::Result& whole = image.whole;
  ImageCache& cache = image.cache;
  for (uint32_t y = 0; y + 1 < height; ++y) {
    const uint8_t* top = cache.At(0, y);
    const uint8_t* bottom = cache.At(0, y + 1);
    const size_t rowBytes = size_t(width) * 3;
    EXPECT_TRUE(std::equal(top, top + rowBytes, whole.colors.data() + y * rowBytes)) << "row " << y;
    EXPECT_TRUE(std::equal(bottom, bottom + rowBytes, whole.colors.data() + (y + 1) * rowBytes)) << "row " << y + 1;
  }
  // 14 bands of 3 rows, each prepared once on the way down.
  EXPECT_EQ(cache.Loads(), 14u);
}

// Requests jumping between the 16 bands of 4 rows of an image (as a rotated
// image is swept): within the budget each band is prepared once and kept;
// with a budget of a few bands, the bands used longest ago give way, and
// after a few passes' worth of reloads one band holds the whole image.
TEST(ImageCache, JumpingRequestsPrepareEachBandOnceWithinTheBudget) {
  BandCacheFixture f;
  std::string data;
  const ImagePreparation::Source source = MakeSource(64, 64, 8, false, data);
  ImagePreparation::Result whole;
  ImagePreparation::Prepare(source, f.rgb, 64, 64, whole);
  const uint64_t bandBytes = 64 * 3 * 4;
  struct Case {
    const char* name;
    uint64_t keepBytes;
    uint32_t bandLines; // at the end
    uint32_t minLoads, maxLoads;
    size_t maxHeld;
  };
  const Case cases[] = {
      {"the default budget", ImageCache::kKeepBytes, 4, 16, 16, 16},
      {"a budget of every band", 16 * bandBytes, 4, 16, 16, 16},
      {"a budget of three bands", 3 * bandBytes, 64, 17, 3 * 16 + 3, 3},
      {"a budget below two bands", 1, 64, 17, 3 * 16 + 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageCache cache(source, f.rgb, 64, 64, true, 4, c.keepBytes);
    std::mt19937 random(7);
    int mismatches = 0;
    size_t held = 0;
    for (int k = 0; k < 20000; ++k) {
      const uint32_t x = random() % 64, y = random() % 64;
      const uint8_t* p = cache.At(x, y);
      mismatches += !std::equal(p, p + 3, whole.colors.data() + (static_cast<size_t>(y) * 64 + x) * 3);
      held = std::max(held, cache.BandsHeld());
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(cache.BandLines(), c.bandLines);
    EXPECT_EQ(cache.WholeImage(), c.bandLines == 64) << "one band takes the whole image only past the budget";
    EXPECT_GE(cache.Loads(), c.minLoads);
    EXPECT_LE(cache.Loads(), c.maxLoads);
    EXPECT_LE(held, c.maxHeld);
  }
}

// A large image painted turned by 30 degrees: its 1280 x 720 prepared pixels
// in three bands of 240 rows are each prepared once, the pixels answered the
// whole image's, although every device row crosses the bands.
TEST(ImageCache, ARotatedLargeImageIsPreparedOnce) {
  BandCacheFixture f;
  std::string data;
  const ImagePreparation::Source source = MakeSource(4000, 3000, 8, false, data);
  const uint32_t width = 1280, height = 720;
  ImagePreparation::Result whole;
  ImagePreparation::Prepare(source, f.rgb, width, height, whole);
  ImageCache cache(source, f.rgb, width, height, true, 240);
  const uint32_t bands = (height + cache.BandLines() - 1) / cache.BandLines();
  ASSERT_EQ(bands, 3u);
  const double turn = 30 * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
  int mismatches = 0;
  // The device rows of the turned image, pixel by pixel, every fourth row.
  for (int dy = -800; dy < 1400; dy += 4)
    for (int dx = -400; dx < 1600; ++dx) {
      const double u = c * dx + s * dy, v = -s * dx + c * dy;
      if (u < 0 || v < 0 || u >= width || v >= height)
        continue;
      const uint32_t x = static_cast<uint32_t>(u), y = static_cast<uint32_t>(v);
      const uint8_t* p = cache.At(x, y);
      mismatches += !std::equal(p, p + 3, whole.colors.data() + (static_cast<size_t>(y) * width + x) * 3);
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(cache.Loads(), bands);
}

// Painting a quarter-turned image reads a pair of columns per span, each as
// an address and a step from row to row: both must hold the whole column
// while the second loads the other band (walking across the image, each
// pair a column apart or in one band).
TEST(ImageCache, ColumnAddressesHoldWhileTheNeighbourLoads) {
  const uint32_t width = 29, height = 17;
  CachedImage image(width, height, false, 4);
  const ImagePreparation::Result& whole = image.whole;
  ImageCache& cache = image.cache;
  int mismatches = 0;
  for (uint32_t x = 0; x + 1 < width; ++x) {
    size_t leftStride = 0, rightStride = 0;
    const uint8_t* left = cache.Column(x, leftStride);
    const uint8_t* right = cache.Column(x + 1, rightStride);
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* e = whole.colors.data() + (static_cast<size_t>(y) * width + x) * 3;
      mismatches += !std::equal(left + y * leftStride, left + y * leftStride + 3, e);
      mismatches += !std::equal(right + y * rightStride, right + y * rightStride + 3, e + 3);
    }
  }
  EXPECT_EQ(mismatches, 0);
  // 8 bands of 4 columns (the last one shorter), each prepared once.
  EXPECT_EQ(cache.Loads(), 8u);
}

// At its own size every prepared pixel is its own sample (DeviceRGB into
// sRGB keeps its values), whole and band by band, in rows and in columns;
// 4-bit samples are their values scaled to bytes.
TEST(ImageCache, AtItsOwnSizeEveryPixelIsItsSample) {
  BandCacheFixture f;
  for (uint32_t bits : {8u, 4u})
    for (bool rows : {true, false}) {
      SCOPED_TRACE(std::to_string(bits) + " bits, " + (rows ? "rows" : "columns"));
      const uint32_t width = 37, height = 23;
      std::string data;
      const ImagePreparation::Source source = MakeSource(width, height, bits, false, data);
      const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 * bits + 7) / 8;
      auto sample = [&](uint32_t x, uint32_t y, uint32_t c) -> int {
        const uint8_t* row = reinterpret_cast<const uint8_t*>(data.data()) + y * rowBytes;
        if (bits == 8)
          return row[x * 3 + c];
        const uint32_t nibble = x * 3 + c;
        return ((row[nibble / 2] >> (nibble % 2 ? 0 : 4)) & 0xF) * 17;
      };
      ImagePreparation::Result whole;
      ImagePreparation::Prepare(source, f.rgb, width, height, whole);
      ASSERT_EQ(whole.colors.size(), static_cast<size_t>(width) * height * 3);
      ImageCache cache(source, f.rgb, width, height, rows, 5);
      int wrong = 0;
      for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
          const uint8_t* p = cache.At(x, y);
          for (uint32_t c = 0; c < 3; ++c) {
            wrong += whole.colors[(static_cast<size_t>(y) * width + x) * 3 + c] != sample(x, y, c);
            wrong += p[c] != sample(x, y, c);
          }
        }
      EXPECT_EQ(0, wrong);
      EXPECT_GT(cache.Loads(), 1u);
    }
}

// A reduced image: each pixel is the rounded mean of the box of samples it
// covers (every sample while the image is small), for widths that give boxes
// of one to many samples, a row narrower than sixteen samples among them.
// The rounded mean of sample(x, y) over the box of samples that output
// pixel (tx, ty) covers when width x height samples are reduced to
// targetWidth x targetHeight.
template <class Sample>
uint32_t BoxMean(uint32_t tx, uint32_t ty, uint32_t width, uint32_t height, uint32_t targetWidth,
                 uint32_t targetHeight, Sample&& sample) {
  auto box = [](uint32_t t, uint32_t size, uint32_t target, uint32_t& first, uint32_t& end) {
    const double f = static_cast<double>(size) / target;
    first = std::min(size - 1, static_cast<uint32_t>(t * f));
    end = std::min<uint32_t>(size, std::max(first + 1, static_cast<uint32_t>(std::ceil((t + 1) * f))));
  };
  uint32_t x0, x1, y0, y1;
  box(tx, width, targetWidth, x0, x1);
  box(ty, height, targetHeight, y0, y1);
  uint32_t sum = 0;
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x)
      sum += sample(x, y);
  const uint32_t n = (x1 - x0) * (y1 - y0);
  return (sum + n / 2) / n;
}

TEST(ImageCache, AReducedPixelIsTheMeanOfItsBox) {
  BandCacheFixture f;
  struct Case {
    uint32_t width, height, targetWidth, targetHeight;
  };
  const std::vector<Case> cases = {{37, 23, 5, 4}, {100, 61, 33, 7}, {4, 40, 3, 9}, {250, 3, 17, 2}, {9, 9, 2, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.targetWidth) +
                 "x" + std::to_string(c.targetHeight));
    std::string data;
    const ImagePreparation::Source source = MakeSource(c.width, c.height, 8, false, data);
    ImagePreparation::Result whole;
    ImagePreparation::Prepare(source, f.rgb, c.targetWidth, c.targetHeight, whole);
    ASSERT_EQ(whole.colors.size(), static_cast<size_t>(c.targetWidth) * c.targetHeight * 3);
    int wrong = 0;
    for (uint32_t ty = 0; ty < c.targetHeight; ++ty)
      for (uint32_t tx = 0; tx < c.targetWidth; ++tx) {
        for (uint32_t ch = 0; ch < 3; ++ch) {
          const uint32_t mean =
              BoxMean(tx, ty, c.width, c.height, c.targetWidth, c.targetHeight, [&](uint32_t x, uint32_t y) {
                return static_cast<uint8_t>(data[(static_cast<size_t>(y) * c.width + x) * 3 + ch]);
              });
          wrong += whole.colors[(static_cast<size_t>(ty) * c.targetWidth + tx) * 3 + ch] != mean;
        }
      }
    EXPECT_EQ(0, wrong);
  }
}

TEST(ImageCache, AReducedStencilPixelIsTheMeanOfItsBoxOfBits) {
  // One-bit stencils, reduced, at their size and enlarged, with either
  // decode sense, and one whose data stops short (missing samples read as
  // 0): each pixel is the rounded mean of the painted samples of its box.
  BandCacheFixture f;
  struct Case {
    uint32_t width, height, targetWidth, targetHeight;
    bool inverted;
    size_t keep; // bytes of data kept (0: all)
  };
  const std::vector<Case> cases = {{40, 63, 7, 11, false, 0}, {48, 64, 9, 13, true, 0}, {37, 23, 5, 4, false, 0},
                                   {13, 9, 13, 9, false, 0},  {11, 7, 30, 20, true, 0},  {53, 41, 10, 8, false, 100},
                                   {7, 50, 3, 9, false, 0},   {130, 61, 33, 7, false, 0}, {3, 3, 1, 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.targetWidth) +
                 "x" + std::to_string(c.targetHeight));
    std::string data;
    ImagePreparation::Source source = MakeSource(c.width, c.height, 1, true, data);
    if (c.inverted)
      source.decode = {1, 0};
    if (c.keep)
      data.resize(c.keep);
    ImagePreparation::Result whole;
    ImagePreparation::Prepare(source, f.rgb, c.targetWidth, c.targetHeight, whole);
    ASSERT_EQ(whole.alpha.size(), static_cast<size_t>(c.targetWidth) * c.targetHeight);
    const uint32_t rowBytes = (c.width + 7) / 8;
    auto painted = [&](uint32_t x, uint32_t y) -> uint32_t {
      const size_t at = static_cast<size_t>(y) * rowBytes + x / 8;
      const unsigned bit = at < data.size() ? (static_cast<uint8_t>(data[at]) >> (7 - x % 8)) & 1u : 0u;
      return (bit == 0) != c.inverted ? 255u : 0u; // sample 0 paints, unless decoded the other way
    };
    int wrong = 0;
    for (uint32_t ty = 0; ty < c.targetHeight; ++ty)
      for (uint32_t tx = 0; tx < c.targetWidth; ++tx)
        wrong += whole.alpha[static_cast<size_t>(ty) * c.targetWidth + tx] !=
                 BoxMean(tx, ty, c.width, c.height, c.targetWidth, c.targetHeight, painted);
    EXPECT_EQ(0, wrong);
  }
}

TEST(ImageCache, AdoptedWholeImageAnswersWithoutPreparing) {
  // A stencil mask prepared whole in one cache, kept, and adopted by a new
  // cache of the same image: every pixel the same, nothing prepared again;
  // in row bands and column bands, at its size and reduced.
  BandCacheFixture f;
  struct Case {
    uint32_t width, height, targetWidth, targetHeight;
    bool rows;
  };
  for (const Case& c : {Case{40, 63, 7, 11, true}, Case{40, 63, 7, 11, false}, Case{24, 30, 24, 30, true}}) {
    SCOPED_TRACE(std::to_string(c.targetWidth) + "x" + std::to_string(c.targetHeight) + (c.rows ? " rows" : " columns"));
    std::string data;
    const ImagePreparation::Source source = MakeSource(c.width, c.height, 1, true, data);
    ImageCache first(source, f.rgb, c.targetWidth, c.targetHeight, c.rows);
    EXPECT_EQ(first.Whole(), nullptr) << "nothing prepared yet";
    for (uint32_t y = 0; y < c.targetHeight; ++y)
      for (uint32_t x = 0; x < c.targetWidth; ++x)
        first.At(x, y);
    ASSERT_NE(first.Whole(), nullptr);
    const std::vector<uint8_t> kept = *first.Whole();
    ImageCache second(source, f.rgb, c.targetWidth, c.targetHeight, c.rows);
    second.Adopt(kept);
    EXPECT_TRUE(second.WholeImage());
    ImagePreparation::Result whole;
    ImagePreparation::Prepare(source, f.rgb, c.targetWidth, c.targetHeight, whole);
    int mismatches = 0;
    for (uint32_t y = 0; y < c.targetHeight; ++y)
      for (uint32_t x = 0; x < c.targetWidth; ++x)
        mismatches += *second.At(x, y) != whole.alpha[static_cast<size_t>(y) * c.targetWidth + x];
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(second.Loads(), 0u);
    // Pixels of another size are not taken: the cache prepares its own.
    ImageCache third(source, f.rgb, c.targetWidth + 1, c.targetHeight, c.rows);
    third.Adopt(kept);
    third.At(0, 0);
    EXPECT_EQ(third.Loads(), 1u);
  }
  // An image held in several bands is never given out as whole.
  CachedImage banded(40, 30, true, 7);
  for (uint32_t y = 0; y < 30; ++y)
    banded.cache.At(0, y);
  EXPECT_EQ(banded.cache.Whole(), nullptr);
  EXPECT_FALSE(banded.cache.WholeImage());
}

// A conversion the colour service refuses (an Indexed space without a base)
// ends the drawing: its error comes out of the request that needed the
// band, whole or banded, and the band is not answered from afterwards.
TEST(ImageCache, AConversionErrorPassesOutOfTheRequest) {
  BandCacheFixture f;
  for (const uint32_t bandLines : {ImageCache::kBandSize, 4u}) {
    SCOPED_TRACE(bandLines);
    std::string data(12 * 10, '\x01');
    ImagePreparation::Source source;
    source.width = 12;
    source.height = 10;
    source.bitsPerComponent = 8;
    source.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::Indexed));
    source.data = &data;
    ImageCache cache(source, f.rgb, 12, 10, true, bandLines);
    EXPECT_THROW(cache.At(3, 2), KOB::Errors);
    EXPECT_THROW(cache.At(3, 2), KOB::Errors) << "the failed band is not held";
    EXPECT_EQ(cache.BandsHeld(), 0u);
  }
}

// Bands follow the image's turn on the page: rows while the x axis of the
// device-to-image matrix lies strictly within 45 degrees of either way
// along the rows, columns from 45 degrees on (both ends of each quarter
// count as columns), whatever the image's shape.
TEST(ImageCache, BandsFollowTheImagesTurn) {
  struct Case {
    double degrees;
    bool rows;
  };
  const Case cases[] = {
      {0, true},     {30, true},    {44.9, true},   {45, false},  {60, false},   {90, false},  {-90, false},
      {135, false},  {-135, false}, {135.1, true},  {180, true},  {-45, false},  {-44.9, true}, {-135.1, true},
  };
  for (const Case& c : cases) {
    // The rotation's sine and cosine as the exact turn gives them at the
    // quarter marks (45 degrees: equal).
    const double r = c.degrees * M_PI / 180;
    double cs = std::cos(r), sn = std::sin(r);
    if (std::fabs(std::fabs(cs) - std::fabs(sn)) < 1e-12)
      sn = std::copysign(std::fabs(cs), sn);
    // The matrix's x axis at the angle, at any scale.
    for (const double scale : {0.01, 1.0, 250.0})
      EXPECT_EQ(ImageCache::RowBandsFor(cs * scale, sn * scale), c.rows) << c.degrees << " degrees";
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
