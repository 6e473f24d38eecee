// The six pixel formats blend every ordinary paint by one integer rule:
// weight (alpha x (cover + 1)) >> 8, a weight of 255 copies the colour, any
// other moves each channel by ((c - d) weight + 256 d) >> 8 and lays the
// weight over an alpha byte; a colour of alpha 0 changes nothing. Each case
// is checked through every blending member of the interface.
#include "pdf/dal/rendering/MakeColor.h"
#include "pdf/dal/rendering/PixelLayouts.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using PixelBytes = std::vector<int>;

// Overloads of ColorOf are told apart by the type of the first argument, a pointer that is never
// read. The bytes come in the order of the colour's constructor, alpha last: two for gray, four
// for RGB, five for CMYK. A shorter list would be read past its end.
agg::gray8 ColorOf(agg::gray8*, const PixelBytes& c) { return agg::gray8(c[0], c[1]); }
agg::rgba8 ColorOf(agg::rgba8*, const PixelBytes& c) { return agg::rgba8(c[0], c[1], c[2], c[3]); }
AGG::cmyka8 ColorOf(AGG::cmyka8*, const PixelBytes& c) { return AGG::cmyka8(c[0], c[1], c[2], c[3], c[4]); }

// The pixel after one paint of the colour under the cover, by the member
// named: each must give the same.
template <class PixFmt> PixelBytes Blend(const std::string& member, const PixelBytes& before, const PixelBytes& colour, int cover) {
  // The format's own colour type decides which ColorOf runs, so one template serves gray, RGB and
  // CMYK.
  typedef typename PixFmt::color_type Color;
  // A copy takes the paint, so the case's bytes start unchanged for each member.
  std::vector<agg::int8u> pixels(before.begin(), before.end());
  // The expected pixel must have exactly the layout's bytes, since the same count is the stride of
  // the one-pixel buffer below.
  EXPECT_EQ(static_cast<size_t>(PixFmt::pix_width), pixels.size());
  AGG::RowAccessor rows(pixels.data(), 1, 1, static_cast<int>(pixels.size()));
  PixFmt format(rows);
  const Color c = ColorOf(static_cast<Color*>(nullptr), colour);
  // One byte in an array serves both kinds of member: those taking a single cover read covers[0],
  // those taking a span get the array.
  const agg::int8u covers[1] = {static_cast<agg::int8u>(cover)};
  // Where a colour span gets both the array and a constant cover, the constant is 255. In a case
  // with another cover, a format that used the constant in place of the array would give a
  // different pixel. With a null array the constant carries the case's cover.
  if (member == "blend_pixel")
    format.blend_pixel(0, 0, c, covers[0]);
  else if (member == "blend_hline")
    format.blend_hline(0, 0, 1, c, covers[0]);
  else if (member == "blend_vline")
    format.blend_vline(0, 0, 1, c, covers[0]);
  else if (member == "blend_solid_hspan")
    format.blend_solid_hspan(0, 0, 1, c, covers);
  else if (member == "blend_solid_vspan")
    format.blend_solid_vspan(0, 0, 1, c, covers);
  else if (member == "blend_color_hspan covers")
    format.blend_color_hspan(0, 0, 1, &c, covers, 255);
  else if (member == "blend_color_hspan cover")
    format.blend_color_hspan(0, 0, 1, &c, nullptr, covers[0]);
  else if (member == "blend_color_vspan")
    format.blend_color_vspan(0, 0, 1, &c, covers, 255);
  else
    ADD_FAILURE() << member;
  // Widened to int again, so the result compares directly with the case's bytes.
  return PixelBytes(pixels.begin(), pixels.end());
}

// One paint of one pixel. The vectors before and after hold one value for each byte of the layout,
// while colour ends in an alpha even for a layout that stores none.
struct Case {
  const char* name;
  const char* layout;
  PixelBytes before, colour;
  int cover;
  PixelBytes after;
};

// The member's name goes into the failure message, so a member that departs from the others can be
// told at once.
template <class PixFmt> void Check(const Case& c) {
  for (const char* member : {"blend_pixel", "blend_hline", "blend_vline", "blend_solid_hspan", "blend_solid_vspan",
                             "blend_color_hspan covers", "blend_color_hspan cover", "blend_color_vspan"})
    EXPECT_EQ(c.after, Blend<PixFmt>(member, c.before, c.colour, c.cover)) << c.name << ", " << member;
}

TEST(PixelFormats, EveryLayoutBlendsByTheIntegerRule) {
  // The truncated case in full: (-50 x 78 + 256 x 150) >> 8 = 34500 >> 8 = 134 for the second
  // channel. The +1 on the cover lets 255 act as 256, so alpha 255 at full cover keeps weight 255
  // and copies; at cover 254 the weight is 254 and white under black ends at 510 >> 8 = 1.
  const Case cases[] = {
      {"black at cover 128 over white: weight 128, 127", "gray", {255}, {0, 255}, 128, {127}},
      {"white over black at alpha 128: 127", "gray", {0}, {255, 128}, 255, {127}},
      {"weight 128 over a clear pixel: alpha byte 128", "graya", {100, 0}, {0, 128}, 255, {50, 128}},
      {"weight 128 over an opaque pixel: alpha byte stays 255", "graya", {100, 255}, {0, 128}, 255, {50, 255}},
      {"opaque at full cover replaces the pixel",
       "rgba",
       {10, 20, 30, 40},
       {200, 100, 50, 255},
       255,
       {200, 100, 50, 255}},
      {"opaque at full cover replaces a clear gray pixel", "graya", {7, 0}, {90, 255}, 255, {90, 255}},
      {"cover 0 leaves the pixel", "rgba", {10, 20, 30, 40}, {200, 100, 50, 255}, 0, {10, 20, 30, 40}},
      {"cover 0 leaves the pixel without alpha", "rgb", {10, 20, 30}, {200, 100, 50, 255}, 0, {10, 20, 30}},
      {"alpha 0 leaves the pixel at any cover",
       "cmyka",
       {1, 2, 3, 4, 5},
       {200, 200, 200, 200, 0},
       255,
       {1, 2, 3, 4, 5}},
      {"alpha 0 leaves a gray pixel", "gray", {33}, {200, 0}, 128, {33}},
      {"cyan at cover 128 over black ink: C and K 127",
       "cmyk",
       {0, 0, 0, 255},
       {255, 0, 0, 0, 255},
       128,
       {127, 0, 0, 127}},
      {"each channel truncated: weight (200 x 101) >> 8 = 78",
       "rgb",
       {50, 150, 250},
       {200, 100, 0, 200},
       100,
       {95, 134, 173}},
      {"inks over a clear pixel: opacity accumulates as RGBA's",
       "cmyka",
       {0, 0, 0, 0, 0},
       {10, 20, 30, 40, 255},
       128,
       {5, 10, 15, 20, 128}},
      {"opaque inks at full cover: the alpha byte 255",
       "cmyka",
       {9, 9, 9, 9, 0},
       {10, 20, 30, 40, 255},
       255,
       {10, 20, 30, 40, 255}},
      {"cover 254 at alpha 255 blends (weight 254)", "gray", {255}, {0, 255}, 254, {1}},
  };
  // The layout is a run-time string but the format a template argument, so this chain joins them.
  // A new case must spell its layout as one of these six names.
  for (const Case& c : cases) {
    const std::string layout = c.layout;
    if (layout == "gray")
      Check<AGG::PixFmtGray>(c);
    else if (layout == "graya")
      Check<AGG::PixFmtGrayA>(c);
    else if (layout == "rgb")
      Check<AGG::PixFmtRgb>(c);
    else if (layout == "rgba")
      Check<AGG::PixFmtRgba>(c);
    else if (layout == "cmyk")
      Check<AGG::PixFmtCmyk>(c);
    else if (layout == "cmyka")
      Check<AGG::PixFmtCmykA>(c);
  }
}

// Copying stores the colour as it is (its alpha too, where the layout has
// an alpha byte), and a span of colours weighs each by its own alpha.
TEST(PixelFormats, CopiesStoreTheColourAndSpansWeighEachColour) {
  // Three CMYK pixels with alpha in one row: 5 bytes each, hence the stride of 15.
  std::vector<agg::int8u> pixels(3 * 5, 0);
  AGG::RowAccessor rows(pixels.data(), 3, 1, 15);
  AGG::PixFmtCmykA format(rows);
  format.copy_pixel(0, 0, AGG::cmyka8(1, 2, 3, 4, 5));
  // The third argument is a length: from x = 1, two pixels are written, 1 and 2.
  format.copy_hline(1, 0, 2, AGG::cmyka8(6, 7, 8, 9, 10));
  EXPECT_EQ((std::vector<agg::int8u>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 6, 7, 8, 9, 10}), pixels);
  const AGG::cmyka8 read = format.pixel(1, 0);
  EXPECT_EQ((PixelBytes{6, 7, 8, 9, 10}), (PixelBytes{read.c, read.m, read.y, read.k, read.a}));
  // The three colours differ only in alpha, and the constant cover is full, so the weights are
  // 255, 0 and 128: copied, left alone, blended.
  const AGG::cmyka8 colours[3] = {AGG::cmyka8(255, 0, 0, 0, 255), AGG::cmyka8(255, 0, 0, 0, 0),
                                  AGG::cmyka8(255, 0, 0, 0, 128)};
  format.blend_color_hspan(0, 0, 3, colours, nullptr, 255);
  EXPECT_EQ((PixelBytes{255, 0, 0, 0, 255}), (PixelBytes(pixels.begin(), pixels.begin() + 5)));
  EXPECT_EQ((PixelBytes{6, 7, 8, 9, 10}), (PixelBytes(pixels.begin() + 5, pixels.begin() + 10)));
  // 6 + ((255 - 6) x 128) >> 8 = 130; alpha 128 + 10 - ((1280 + 255) >> 8) = 133.
  EXPECT_EQ((PixelBytes{130, 3, 4, 4, 133}), (PixelBytes(pixels.begin() + 10, pixels.end())));
}

TEST(PixelFormats, ANegativeStrideMakesRowZeroTheLastRowInMemory) {
  // Three rows of two RGB pixels, 6 bytes a row. The accessor gets the lowest address even for a
  // negative stride and finds row 0 itself, at byte 12. Pixel (1, 0) thus lands at byte 15 and
  // pixel (0, 2) at byte 0.
  std::vector<agg::int8u> pixels(2 * 3 * 3, 0);
  AGG::RowAccessor rows(pixels.data(), 2, 3, -6);
  AGG::PixFmtRgb format(rows);
  format.copy_pixel(1, 0, agg::rgba8(1, 2, 3));
  format.copy_pixel(0, 2, agg::rgba8(4, 5, 6));
  EXPECT_EQ((std::vector<agg::int8u>{4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}), pixels);
}

TEST(PixelFormats, TheBlendCodeIsAMemberOfItsOwn) {
  std::vector<agg::int8u> pixels(2, 0);
  AGG::RowAccessor rows(pixels.data(), 1, 1, 2);
  AGG::PixFmtGrayA format(rows);
  // Setting the code leaves an ordinary paint as it was: the opaque gray still replaces both bytes
  // of the clear pixel.
  format.blend_code(14);
  EXPECT_EQ(14, format.blend_code());
  format.blend_pixel(0, 0, agg::gray8(200, 255), 255);
  EXPECT_EQ((std::vector<agg::int8u>{200, 255}), pixels);
}

TEST(PixelFormats, MakeColorRoundsEachComponentToAByte) {
  // Four components make an RGB colour and five a CMYK one, alpha last in both. 0.5 x 255 = 127.5
  // rounds up to 128.
  const agg::rgba8 rgb = AGG::MakeColor(0.5, 1.0 / 3, 0.0, 1.0);
  EXPECT_EQ((PixelBytes{128, 85, 0, 255}), (PixelBytes{rgb.r, rgb.g, rgb.b, rgb.a}));
  const AGG::cmyka8 cmyk = AGG::MakeColor(0.5, 1.0 / 3, 1.0, 0.0, 0.5);
  EXPECT_EQ((PixelBytes{128, 85, 255, 0, 128}), (PixelBytes{cmyk.c, cmyk.m, cmyk.y, cmyk.k, cmyk.a}));
  // Outside 0..1 the component is limited first, never wrapped.
  const agg::rgba8 outside = AGG::MakeColor(-0.25, 1.75, 2.0, -1.0);
  // Wrapped to a byte, 1.75 x 255 = 446 would come out as 190 instead of 255.
  EXPECT_EQ((PixelBytes{0, 255, 255, 0}), (PixelBytes{outside.r, outside.g, outside.b, outside.a}));
}

TEST(PixelFormats, TheLayoutFollowsTheColourModelAndTheAlphaFlag) {
  EXPECT_EQ(AGG::PixelLayout::Gray, AGG::PixelLayoutOf(DAL::CM_Gray, false));
  EXPECT_EQ(AGG::PixelLayout::GrayA, AGG::PixelLayoutOf(DAL::CM_Gray, true));
  EXPECT_EQ(AGG::PixelLayout::Rgb, AGG::PixelLayoutOf(DAL::CM_RGB, false));
  EXPECT_EQ(AGG::PixelLayout::Rgba, AGG::PixelLayoutOf(DAL::CM_RGB, true));
  EXPECT_EQ(AGG::PixelLayout::Cmyk, AGG::PixelLayoutOf(DAL::CM_CMYK, false));
  EXPECT_EQ(AGG::PixelLayout::CmykA, AGG::PixelLayoutOf(DAL::CM_CMYK, true));
  // A value that is none of the three models throws instead of falling back to some layout.
  EXPECT_THROW(AGG::PixelLayoutOf(static_cast<DAL::ColorModel>(0), false), KOB::Errors);
  // The width is the bytes of one pixel. RGBA and CMYK share 4, so a width alone does not identify
  // a layout.
  EXPECT_EQ(1, AGG::PixFmtGray::pix_width);
  EXPECT_EQ(2, AGG::PixFmtGrayA::pix_width);
  EXPECT_EQ(3, AGG::PixFmtRgb::pix_width);
  EXPECT_EQ(4, AGG::PixFmtRgba::pix_width);
  EXPECT_EQ(4, AGG::PixFmtCmyk::pix_width);
  EXPECT_EQ(5, AGG::PixFmtCmykA::pix_width);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
