// A group's row is composited in single precision with the blend code's
// formula: source alpha (cover / 255)(a / 255), result alpha
// min(1, (ab + as) - as ab), each channel truncated to its byte after the
// float arithmetic (so a result can be one below the exact value), 255 in
// every colour channel where both alphas are 0.
#include "pdf/dal/rendering/PixelLayouts.h"
#include "pdf/dal/rendering/SeparableBlend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using Channels = std::vector<int>;

// The unnamed pointer only selects the overload for a pixel format's colour type and is never
// read. The last number is the alpha, so a colour has one number more than a pixel of a layout
// without alpha: four for rgb, five for cmyk.
agg::gray8 ColorOf(agg::gray8*, const Channels& c) { return agg::gray8(c[0], c[1]); }
agg::rgba8 ColorOf(agg::rgba8*, const Channels& c) { return agg::rgba8(c[0], c[1], c[2], c[3]); }
AGG::cmyka8 ColorOf(AGG::cmyka8*, const Channels& c) { return AGG::cmyka8(c[0], c[1], c[2], c[3], c[4]); }

// Blends one colour onto a one-pixel row and returns the row's bytes. before needs one number for
// each byte of the layout (2 for graya, 5 for cmyka), since its length also serves as the stride.
template <class PixFmt> Channels Composite(int code, const Channels& before, const Channels& colour, int cover) {
  typedef typename PixFmt::color_type Color;
  std::vector<agg::int8u> pixels(before.begin(), before.end());
  // The accessor works on the vector's own memory, so the result can be read back from pixels,
  // which must not be resized meanwhile.
  AGG::RowAccessor rows(pixels.data(), 1, 1, static_cast<int>(pixels.size()));
  PixFmt format(rows);
  format.blend_code(code);
  const Color c = ColorOf(static_cast<Color*>(nullptr), colour);
  format.blend_color_hspan_mode(0, 0, 1, &c, nullptr, static_cast<agg::int8u>(cover));
  return Channels(pixels.begin(), pixels.end());
}

TEST(FloatCompositing, EachCodeCompositesByItsFormula) {
  // The exact colour over alpha 65 is 200 and the exact alpha over 128 is 255; float rounding
  // leaves each just below its whole number, hence 199 and 254. A reordered sum could change these
  // rows.
  const struct {
    const char* name;
    const char* layout;
    int code;
    Channels before, colour;
    int cover;
    Channels after;
  } cases[] = {
      {"over a clear backdrop", "graya", 1, {0, 0}, {200, 255}, 255, {200, 255}},
      {"over an opaque backdrop", "graya", 1, {0, 255}, {200, 255}, 255, {200, 255}},
      {"over alpha 65: truncated to 199", "graya", 1, {0, 65}, {200, 255}, 255, {199, 255}},
      {"over alpha 128: alpha truncated to 254", "graya", 1, {0, 128}, {200, 255}, 255, {200, 254}},
      {"nothing over nothing: colour 255, alpha 0", "graya", 1, {0, 0}, {200, 0}, 255, {255, 0}},
      {"plain source-over over nothing", "graya", 3, {9, 0}, {200, 0}, 255, {255, 0}},
      {"multiply 128 over white", "gray", 14, {255}, {128, 255}, 255, {128}},
      {"overlay over white is white", "gray", 16, {255}, {37, 255}, 255, {255}},
      {"difference of white over black", "gray", 23, {0}, {255, 255}, 255, {255}},
      {"difference of equal values", "gray", 23, {100}, {100, 255}, 255, {0}},
      {"color dodge of a white source", "gray", 19, {10}, {255, 255}, 255, {255}},
      {"color burn of a black source", "gray", 20, {200}, {0, 255}, 255, {0}},
      {"lighten on inks takes the larger amount",
       "cmyka",
       18,
       {51, 204, 0, 255, 255},
       {102, 153, 51, 204, 255},
       255,
       {102, 204, 51, 255, 255}},
      {"darken on inks takes the smaller amount",
       "cmyk",
       17,
       {51, 204, 0, 255},
       {102, 153, 51, 204, 255},
       255,
       {51, 153, 0, 204}},
      {"plain source-over without alpha", "rgb", 3, {0, 0, 0}, {255, 255, 255, 255}, 255, {255, 255, 255}},
  };
  for (const auto& c : cases) {
    const std::string layout = c.layout;
    // A layout name without a branch leaves this empty, so a misspelt row fails its comparison.
    Channels after;
    if (layout == "gray")
      after = Composite<AGG::PixFmtGray>(c.code, c.before, c.colour, c.cover);
    else if (layout == "graya")
      after = Composite<AGG::PixFmtGrayA>(c.code, c.before, c.colour, c.cover);
    else if (layout == "rgb")
      after = Composite<AGG::PixFmtRgb>(c.code, c.before, c.colour, c.cover);
    else if (layout == "cmyk")
      after = Composite<AGG::PixFmtCmyk>(c.code, c.before, c.colour, c.cover);
    else if (layout == "cmyka")
      after = Composite<AGG::PixFmtCmykA>(c.code, c.before, c.colour, c.cover);
    EXPECT_EQ(c.after, after) << c.name;
  }
}

TEST(FloatCompositing, CoverZeroLeavesATargetWithoutAlpha) {
  // Cover 0 makes the source alpha 0, so each backdrop byte must survive the trip to float and
  // back unchanged.
  for (int code : {1, 3, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})
    for (int d = 0; d < 256; ++d)
      ASSERT_EQ((Channels{d, 255 - d, d / 2}), Composite<AGG::PixFmtRgb>(code, {d, 255 - d, d / 2}, {7, 250, 99, 255}, 0))
          << "code " << code << ", backdrop " << d;
}

TEST(FloatCompositing, SoftLightIsContinuousAtAQuarter) {
  // Sources above one half use the curve that changes form at backdrop 0.25, where ((16b - 12)b +
  // 4)b and the square root both give 0.5. For s = 0.8 the result is 0.25 + 0.6 * 0.25 = 0.4.
  for (float s : {0.6f, 0.8f, 1.0f}) {
    const float below = AGG::SeparableBlend(AGG::BlendCodeSoftLight, 0.25f, s);
    const float above = AGG::SeparableBlend(AGG::BlendCodeSoftLight, 0.2500001f, s);
    EXPECT_NEAR(below, above, 1e-5f) << s;
    // Branches that agreed on a wrong value would pass the check above.
    EXPECT_FLOAT_EQ(0.25f + (2 * s - 1) * 0.25f, below) << s;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
