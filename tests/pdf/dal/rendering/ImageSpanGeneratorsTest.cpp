// The image span generators on their own: the stencil mask at the nearest
// sample and filtered (the ones-paint flag, edge samples repeating outwards,
// the fill colour's alpha never reaching the output), the filtered colour
// spans of every layout (a uniform area keeps its value at any reduction,
// the same positions for one, three and four channels), the masked span
// (alpha from the mask, channels kept) and the band-cache source (every
// sample held at the image's edges).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/ImageAccessorCache.h"
#include "pdf/dal/rendering/ImageCache.h"
#include "pdf/dal/rendering/ImagePreparation.h"
#include "pdf/dal/rendering/PixelLayouts.h"
#include "pdf/dal/rendering/SpanImageFilterCmykNn.h"
#include "pdf/dal/rendering/SpanImageFilterCmykaNn.h"
#include "pdf/dal/rendering/SpanImageFilterGrayaNn.h"
#include "pdf/dal/rendering/SpanImageMaskNn.h"
#include "pdf/dal/rendering/SpanImageMaskResample.h"
#include "pdf/dal/rendering/SpanImageMasked.h"
#include "pdf/dal/rendering/SpanImageResampleCmykAffine.h"
#include "pdf/dal/rendering/SpanImageResampleGrayAffine.h"
#include "pdf/dal/rendering/SpanImageResampleRgbAffine.h"
#include "pdf/dal/rendering/StencilBits.h"

#include <agg_image_accessors.h>
#include <agg_image_filters.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_gray.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
typedef agg::span_interpolator_linear<> Interpolator;

// Pixels of n bytes in memory, read with the accessor protocol and held at
// the edges, as the band cache's source is.
template <class ColorT> struct RawPixels {
  typedef ColorT color_type;
  typedef typename ColorT::value_type value_type;
  std::vector<uint8_t> bytes;
  int width, height, n;
  int x = 0, x0 = 0, y = 0;
  const agg::int8u* Fetch() const {
    const int cx = x < 0 ? 0 : (x >= width ? width - 1 : x), cy = y < 0 ? 0 : (y >= height ? height - 1 : y);
    return bytes.data() + (static_cast<size_t>(cy) * width + cx) * n;
  }
  const agg::int8u* span(int sx, int sy, unsigned) {
    x = x0 = sx;
    y = sy;
    return Fetch();
  }
  const agg::int8u* next_x() {
    ++x;
    return Fetch();
  }
  const agg::int8u* next_y() {
    ++y;
    x = x0;
    return Fetch();
  }
};

// A stencil's samples as its image pixel format holds them.
DAL::Rendering::ImagePixelFormat Stencil(const std::string& bits, uint32_t width, uint32_t height) {
  DAL::Rendering::ImagePixelFormat samples;
  samples.width = width;
  samples.height = height;
  samples.bitsPerComponent = 1;
  samples.mask = true;
  samples.data = &bits;
  return samples;
}

// Device pixels to samples: scale samples per device pixel along both axes.
agg::trans_affine Reduction(double scale) { return agg::trans_affine_scaling(scale); }

TEST(ImageSpanGenerators, StencilMaskAtTheNearestSample) {
  // A 10 x 2 mask: column 0 set in both rows, the rest clear.
  std::string bits = {'\x80', '\x00', '\x80', '\x00'};
  AGG::StencilBits stencil(Stencil(bits, 10, 2));
  struct Case {
    const char* name;
    uint16_t onesPaint;
    int x; // first device pixel (one device pixel a sample)
    unsigned len;
    std::vector<int> alpha;
  };
  const Case cases[] = {
      {"set samples paint", 1, 0, 3, {255, 0, 0}},
      {"clear samples paint", 0, 0, 3, {0, 255, 255}},
      {"left of the mask takes the edge column", 1, -3, 3, {255, 255, 255}},
      {"right of the mask takes the last column", 1, 12, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agg::trans_affine toSample;
    Interpolator interpolator(toSample);
    // The fill colour's own alpha (7) never reaches the output.
    AGG::span_image_mask_nn<agg::rgba8, Interpolator> span(stencil, interpolator, agg::rgba8(10, 20, 30, 7),
                                                           c.onesPaint);
    std::vector<agg::rgba8> out(c.len);
    span.generate(out.data(), c.x, 0, c.len);
    for (unsigned i = 0; i < c.len; ++i) {
      EXPECT_EQ(out[i].a, c.alpha[i]) << i;
      EXPECT_EQ(out[i].r, 10);
      EXPECT_EQ(out[i].b, 30);
    }
  }
  // Bytes the data lacks read as clear samples.
  std::string cut = {'\xFF'};
  AGG::StencilBits shortData(Stencil(cut, 8, 4));
  EXPECT_EQ(shortData.Sample(3, 0), 1u);
  EXPECT_EQ(shortData.Sample(3, 3), 0u);
}

TEST(ImageSpanGenerators, FilteredStencilMaskOverOneKindOfSample) {
  agg::image_filter_lut filter(agg::image_filter_bilinear(), true);
  struct Case {
    const char* name;
    char byte;
    uint16_t onesPaint;
    int alpha;
  };
  const Case cases[] = {
      {"all set, ones paint", '\xFF', 1, 255},
      {"all set, zeros paint", '\xFF', 0, 0},
      {"all clear, ones paint", '\x00', 1, 0},
      {"all clear, zeros paint", '\x00', 0, 255},
  };
  for (const Case& c : cases)
    for (double scale : {1.5, 3.0, 7.25}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
      std::string bits(8 * 64, c.byte);
      AGG::StencilBits stencil(Stencil(bits, 64, 64));
      agg::trans_affine toSample = Reduction(scale);
      Interpolator interpolator(toSample);
      AGG::span_image_mask_resample<agg::gray8> span(stencil, interpolator, filter, agg::gray8(90, 3), c.onesPaint);
      span.prepare();
      std::vector<agg::gray8> out(6);
      span.generate(out.data(), 0, 2, 6);
      for (const agg::gray8& g : out) {
        EXPECT_EQ(g.a, c.alpha);
        EXPECT_EQ(g.v, 90);
      }
    }
}

TEST(ImageSpanGenerators, AUniformAreaResampledKeepsItsValueInEveryLayout) {
  agg::image_filter_lut filter(agg::image_filter_bilinear(), true);
  for (double scale : {1.2, 2.0, 3.7, 250.0}) {
    SCOPED_TRACE(scale);
    agg::trans_affine toSample = Reduction(scale);
    RawPixels<agg::gray8> gray{std::vector<uint8_t>(40 * 40, 77), 40, 40, 1};
    RawPixels<agg::rgba8> rgb{std::vector<uint8_t>(40 * 40 * 3, 0), 40, 40, 3};
    RawPixels<AGG::cmyka8> cmyk{std::vector<uint8_t>(40 * 40 * 4, 0), 40, 40, 4};
    for (size_t i = 0; i < rgb.bytes.size(); i += 3)
      rgb.bytes[i] = 1, rgb.bytes[i + 1] = 128, rgb.bytes[i + 2] = 254;
    for (size_t i = 0; i < cmyk.bytes.size(); i += 4)
      cmyk.bytes[i] = 0, cmyk.bytes[i + 1] = 9, cmyk.bytes[i + 2] = 200, cmyk.bytes[i + 3] = 255;
    Interpolator i1(toSample), i3(toSample), i4(toSample);
    AGG::span_image_resample_gray_affine<RawPixels<agg::gray8>> g(gray, i1, filter);
    AGG::span_image_resample_rgb_affine<RawPixels<agg::rgba8>> r(rgb, i3, filter);
    AGG::span_image_resample_cmyk_affine<RawPixels<AGG::cmyka8>> k(cmyk, i4, filter);
    g.prepare(), r.prepare(), k.prepare();
    std::vector<agg::gray8> go(5);
    std::vector<agg::rgba8> ro(5);
    std::vector<AGG::cmyka8> ko(5);
    g.generate(go.data(), -2, 3, 5);
    r.generate(ro.data(), -2, 3, 5);
    k.generate(ko.data(), -2, 3, 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(go[i].v, 77);
      EXPECT_EQ(go[i].a, 255);
      EXPECT_EQ(ro[i].r, 1);
      EXPECT_EQ(ro[i].g, 128);
      EXPECT_EQ(ro[i].b, 254);
      EXPECT_EQ(ko[i].m, 9);
      EXPECT_EQ(ko[i].y, 200);
      EXPECT_EQ(ko[i].k, 255);
      EXPECT_EQ(ko[i].a, 255);
    }
  }
}

TEST(ImageSpanGenerators, OneImageSampledAlikeForOneThreeAndFourChannels) {
  // A gray ramp given as gray, as RGB of three equal channels and as CMYK
  // with the value in K: every channel count finds the same samples and
  // weights, nearest and filtered, upright and turned.
  agg::image_filter_lut filter(agg::image_filter_bilinear(), true);
  const int w = 23, h = 17;
  RawPixels<agg::gray8> gray{{}, w, h, 1};
  RawPixels<agg::rgba8> rgb{{}, w, h, 3};
  RawPixels<AGG::cmyka8> cmyk{{}, w, h, 4};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t v = static_cast<uint8_t>((x * 11 + y * 7) & 0xFF);
      gray.bytes.push_back(v);
      rgb.bytes.insert(rgb.bytes.end(), {v, v, v});
      cmyk.bytes.insert(cmyk.bytes.end(), {0, 0, 0, v});
    }
  agg::trans_affine toSample = agg::trans_affine_rotation(0.3) * agg::trans_affine_scaling(1.9, 2.6);
  toSample *= agg::trans_affine_translation(3, -2);
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "nearest");
    std::vector<agg::gray8> go(30);
    std::vector<agg::rgba8> ro(30);
    std::vector<AGG::cmyka8> ko(30);
    Interpolator i1(toSample), i3(toSample), i4(toSample);
    if (filtered) {
      AGG::span_image_resample_gray_affine<RawPixels<agg::gray8>> g(gray, i1, filter);
      AGG::span_image_resample_rgb_affine<RawPixels<agg::rgba8>> r(rgb, i3, filter);
      AGG::span_image_resample_cmyk_affine<RawPixels<AGG::cmyka8>> k(cmyk, i4, filter);
      g.prepare(), r.prepare(), k.prepare();
      g.generate(go.data(), -4, 5, 30), r.generate(ro.data(), -4, 5, 30), k.generate(ko.data(), -4, 5, 30);
    } else {
      agg::span_image_filter_gray_nn<RawPixels<agg::gray8>, Interpolator> g(gray, i1);
      AGG::span_image_filter_cmyk_nn<RawPixels<AGG::cmyka8>, Interpolator> k(cmyk, i4);
      g.generate(go.data(), -4, 5, 30), k.generate(ko.data(), -4, 5, 30);
      for (int i = 0; i < 30; ++i)
        ro[i] = agg::rgba8(go[i].v, go[i].v, go[i].v);
    }
    int distinct = 0;
    for (int i = 0; i < 30; ++i) {
      EXPECT_EQ(ro[i].r, go[i].v) << i;
      EXPECT_EQ(ro[i].b, go[i].v) << i;
      EXPECT_EQ(ko[i].k, go[i].v) << i;
      EXPECT_EQ(ko[i].c, 0);
      distinct += i > 0 && go[i].v != go[i - 1].v;
    }
    EXPECT_GT(distinct, 5); // the span crosses the ramp
  }
}

TEST(ImageSpanGenerators, AGlyphImageGivesItsOwnPixelsAndTheBackgroundOutsideIt) {
  // A 3 x 2 glyph image whose pixels carry their own alpha, read at the
  // nearest pixel through a clipping accessor, in the three layouts: every
  // channel of the pixel under a device pixel's centre is copied, alpha
  // included; a centre outside the image, even by one pixel, takes the
  // background pixel, not the edge pixel.
  const uint32_t w = 3, h = 2;
  const uint8_t alpha[6] = {0, 60, 255, 128, 1, 200};
  std::vector<uint8_t> gray, rgba, cmyka;
  for (int i = 0; i < 6; ++i) {
    const uint8_t v = static_cast<uint8_t>(10 + i);
    gray.insert(gray.end(), {v, alpha[i]});
    rgba.insert(rgba.end(), {v, static_cast<uint8_t>(v + 100), static_cast<uint8_t>(v + 200), alpha[i]});
    cmyka.insert(cmyka.end(), {v, static_cast<uint8_t>(v + 50), static_cast<uint8_t>(v + 100),
                               static_cast<uint8_t>(v + 150), alpha[i]});
  }
  AGG::RowAccessor grayRows(gray.data(), w, h, w * 2), rgbaRows(rgba.data(), w, h, w * 4),
      cmykaRows(cmyka.data(), w, h, w * 5);
  AGG::PixFmtGrayA grayFormat(grayRows);
  AGG::PixFmtRgba rgbaFormat(rgbaRows);
  AGG::PixFmtCmykA cmykaFormat(cmykaRows);
  agg::image_accessor_clip<AGG::PixFmtGrayA> graySource(grayFormat, agg::gray8(255, 0));
  agg::image_accessor_clip<AGG::PixFmtRgba> rgbaSource(rgbaFormat, agg::rgba8(255, 255, 255, 0));
  agg::image_accessor_clip<AGG::PixFmtCmykA> cmykaSource(cmykaFormat, AGG::cmyka8(0, 0, 0, 0, 0));
  struct Case {
    const char* what;
    agg::trans_affine toImage;
    int x, y;
    unsigned len;
    std::vector<int> pixels; // image pixel index per device pixel, -1 outside
  };
  const Case cases[] = {
      {"upright, one pixel each side of the first row", agg::trans_affine_translation(-5, -7), 4, 7, 5, {-1, 0, 1, 2, -1}},
      {"second row", agg::trans_affine_translation(-5, -7), 5, 8, 3, {3, 4, 5}},
      {"the row above the image", agg::trans_affine_translation(-5, -7), 5, 6, 3, {-1, -1, -1}},
      {"the row below the image", agg::trans_affine_translation(-5, -7), 5, 9, 3, {-1, -1, -1}},
      {"mirrored", agg::trans_affine(-1, 0, 0, 1, 3, 0), 0, 1, 4, {5, 4, 3, -1}},
      {"twice as large", agg::trans_affine_scaling(0.5), 0, 0, 7, {0, 0, 1, 1, 2, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agg::trans_affine toImage = c.toImage;
    Interpolator i1(toImage), i3(toImage), i4(toImage);
    AGG::span_image_filter_graya_nn<decltype(graySource), Interpolator> g(graySource, i1);
    agg::span_image_filter_rgba_nn<decltype(rgbaSource), Interpolator> r(rgbaSource, i3);
    AGG::span_image_filter_cmyka_nn<decltype(cmykaSource), Interpolator> k(cmykaSource, i4);
    std::vector<agg::gray8> go(c.len);
    std::vector<agg::rgba8> ro(c.len);
    std::vector<AGG::cmyka8> ko(c.len);
    g.generate(go.data(), c.x, c.y, c.len);
    r.generate(ro.data(), c.x, c.y, c.len);
    k.generate(ko.data(), c.x, c.y, c.len);
    for (unsigned i = 0; i < c.len; ++i) {
      SCOPED_TRACE(i);
      const int p = c.pixels[i];
      if (p < 0) {
        EXPECT_EQ(go[i].v, 255);
        EXPECT_EQ(go[i].a, 0);
        EXPECT_EQ(ro[i].r, 255);
        EXPECT_EQ(ro[i].b, 255);
        EXPECT_EQ(ro[i].a, 0);
        EXPECT_EQ(ko[i].c + ko[i].m + ko[i].y + ko[i].k + ko[i].a, 0);
        continue;
      }
      EXPECT_EQ(go[i].v, gray[p * 2]);
      EXPECT_EQ(go[i].a, alpha[p]);
      EXPECT_EQ(ro[i].r, rgba[p * 4]);
      EXPECT_EQ(ro[i].g, rgba[p * 4 + 1]);
      EXPECT_EQ(ro[i].b, rgba[p * 4 + 2]);
      EXPECT_EQ(ro[i].a, alpha[p]);
      EXPECT_EQ(ko[i].c, cmyka[p * 5]);
      EXPECT_EQ(ko[i].m, cmyka[p * 5 + 1]);
      EXPECT_EQ(ko[i].y, cmyka[p * 5 + 2]);
      EXPECT_EQ(ko[i].k, cmyka[p * 5 + 3]);
      EXPECT_EQ(ko[i].a, alpha[p]);
    }
  }
}

TEST(ImageSpanGenerators, AMaskedSpanTakesOnlyItsAlphaFromTheMask) {
  RawPixels<agg::gray8> image{{10, 20, 30, 40}, 4, 1, 1};
  agg::trans_affine toSample;
  for (uint8_t maskValue : {255, 0, 100}) {
    SCOPED_TRACE(int(maskValue));
    RawPixels<agg::gray8> mask{std::vector<uint8_t>(8, maskValue), 8, 1, 1};
    Interpolator imageAt(toSample), maskAt(toSample);
    agg::span_image_filter_gray_nn<RawPixels<agg::gray8>, Interpolator> imageSpan(image, imageAt);
    agg::span_image_filter_gray_nn<RawPixels<agg::gray8>, Interpolator> maskSpan(mask, maskAt);
    agg::span_allocator<agg::gray8> maskAllocator;
    AGG::span_image_masked<decltype(imageSpan), decltype(maskSpan)> joined(imageSpan, maskSpan, maskAllocator);
    joined.prepare();
    std::vector<agg::gray8> out(4);
    joined.generate(out.data(), 0, 0, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(out[i].v, 10 * (i + 1));
      EXPECT_EQ(out[i].a, maskValue);
    }
  }
}

TEST(ImageSpanGenerators, TheBandCacheSourceHoldsEverySampleAtTheImagesEdges) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Core::AutoLock lock{document->GetCore()};
  DAL::Rendering::ColorConversion rgb{DAL::ColorSpaceSRGB};
  rgb.Attach(&document->GetCore()->GetColors());
  // A 3 x 2 DeviceRGB image whose red channel numbers its pixels.
  std::string data;
  for (int p = 0; p < 6; ++p)
    data += std::string{static_cast<char>(40 * p), 0, 0};
  DAL::Rendering::ImagePreparation::Source source;
  source.width = 3;
  source.height = 2;
  source.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  source.data = &data;
  for (bool rows : {true, false}) {
    SCOPED_TRACE(rows ? "row bands" : "column bands");
    DAL::Rendering::ImageCache cache(source, rgb, 3, 2, rows);
    AGG::image_accessor_cache<AGG::PixFmtRgb> accessor(cache);
    auto red = [](const agg::int8u* p) { return int(p[0]); };
    EXPECT_EQ(red(accessor.span(-5, -3, 4)), 0); // above left: pixel (0, 0)
    EXPECT_TRUE(cache.Started());
    EXPECT_EQ(red(accessor.next_x()), 0); // x -4
    accessor.span(1, 0, 3);
    EXPECT_EQ(red(accessor.next_x()), 80);       // (2, 0)
    EXPECT_EQ(red(accessor.next_x()), 80);       // (3, 0) held at column 2
    EXPECT_EQ(red(accessor.next_y()), 160);      // back to column 1, row 1
    EXPECT_EQ(red(accessor.next_y()), 160);      // row 2 held at row 1
    EXPECT_EQ(red(accessor.span(7, 9, 1)), 200); // below right: pixel (2, 1)
  }
}

// The band-cache source read by the filtered span, which steps along the
// rows of windows inside the image by itself, gives the colours the same
// pixels give read one by one: at several reductions, turned or not.
TEST(ImageSpanGenerators, AFilteredSpanOverTheBandCacheReadsThePixelsOneByOneWouldGive) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Core::AutoLock lock{document->GetCore()};
  DAL::Rendering::ColorConversion rgb{DAL::ColorSpaceSRGB};
  rgb.Attach(&document->GetCore()->GetColors());
  const uint32_t w = 61, h = 47;
  std::string data;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      data += std::string{static_cast<char>(x * 7 + y * 3), static_cast<char>(x * y), static_cast<char>(255 - x)};
  DAL::Rendering::ImagePreparation::Source source;
  source.width = w;
  source.height = h;
  source.colorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  source.data = &data;
  DAL::Rendering::ImagePreparation::Result whole;
  DAL::Rendering::ImagePreparation::Prepare(source, rgb, w, h, whole);
  agg::image_filter_lut filter(agg::image_filter_bilinear(), true);
  for (double turn : {0.0, 0.4})
    for (double scale : {1.3, 2.5, 4.0}) {
      SCOPED_TRACE(std::to_string(turn) + " at " + std::to_string(scale));
      agg::trans_affine toSample = agg::trans_affine_rotation(turn) * agg::trans_affine_scaling(scale);
      DAL::Rendering::ImageCache cache(source, rgb, w, h, true);
      AGG::image_accessor_cache<AGG::PixFmtRgb> cached(cache);
      RawPixels<agg::rgba8> raw{whole.colors, static_cast<int>(w), static_cast<int>(h), 3};
      Interpolator a(toSample), b(toSample);
      AGG::span_image_resample_rgb_affine<AGG::image_accessor_cache<AGG::PixFmtRgb>> fromCache(cached, a, filter);
      AGG::span_image_resample_rgb_affine<RawPixels<agg::rgba8>> fromRaw(raw, b, filter);
      fromCache.prepare(), fromRaw.prepare();
      int differing = 0;
      for (int y = -3; y < 20; y += 2) {
        std::vector<agg::rgba8> one(24), two(24);
        fromCache.generate(one.data(), -4, y, 24);
        fromRaw.generate(two.data(), -4, y, 24);
        for (int i = 0; i < 24; ++i)
          differing += one[i].r != two[i].r || one[i].g != two[i].g || one[i].b != two[i].b;
      }
      EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
