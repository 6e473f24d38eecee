// Every paint reaches the pixels through the alpha mask: the adaptor
// multiplies the coverage by the mask byte under each pixel, (c m + 255) >>
// 8, and hands the product to the pixel format; AGG's renderer base clips
// the spans to its box first. A recording pixel format shows what reaches
// it; a gray one shows the pixels that result.
#include "pdf/dal/rendering/LayoutRenderers.h"
#include "pdf/dal/rendering/PixelLayouts.h"
#include "pdf/dal/rendering/SolidRenderers.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>
#include <gtest/gtest.h>

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using DAL::Rendering::AlphaMask;
using CoverBytes = std::vector<int>;

// Keeps the position and the covers of every span it is given.
struct RecordingFormat {
  typedef agg::gray8 color_type;
  typedef agg::row_info<agg::int8u> row_data;
  struct Span {
    int x, y;
    CoverBytes covers;
    std::vector<int> values;
  };
  std::vector<Span> spans;
  unsigned width() const { return 40; }
  unsigned height() const { return 4; }
  void blend_solid_hspan(int x, int y, unsigned len, const color_type&, const agg::int8u* covers) {
    spans.push_back({x, y, CoverBytes(covers, covers + len), {}});
  }
  void blend_color_hspan(int x, int y, unsigned len, const color_type* colors, const agg::int8u* covers, agg::int8u) {
    Span span{x, y, CoverBytes(covers, covers + len), {}};
    for (unsigned i = 0; i < len; ++i)
      span.values.push_back(colors[i].v);
    spans.push_back(span);
  }
};

struct MaskOf {
  explicit MaskOf(const std::vector<agg::int8u>& bytes) : bytes(bytes), rows(this->bytes.data(), 40, 4, 40) {}
  std::vector<agg::int8u> bytes;
  AGG::RowAccessor rows;
  AlphaMask mask{rows};
};

TEST(PixfmtAmaskAdaptor, TheCoverageIsTheCoverTimesTheMask) {
  const struct {
    const char* name;
    int mask;
    bool perPixel;
    int cover;
    int expected;
  } cases[] = {
      {"cover 255 through mask 255", 255, true, 255, 255},
      {"cover 128 through mask 200", 200, true, 128, 100},
      {"mask 0 lets nothing through", 0, true, 255, 0},
      {"a per-pixel cover of 0 whatever the mask", 255, true, 0, 0},
      {"a constant cover 128 through mask 200", 200, false, 128, 100},
      {"a constant cover 255 through mask 77", 77, false, 255, 77},
      {"a constant cover of 0: the mask alone", 77, false, 0, 77},
  };
  for (const auto& c : cases) {
    MaskOf mask(std::vector<agg::int8u>(40 * 4, static_cast<agg::int8u>(c.mask)));
    RecordingFormat format;
    AGG::pixfmt_amask_adaptor<RecordingFormat, AlphaMask> adaptor(format, mask.mask);
    const agg::gray8 colours[3] = {agg::gray8(1), agg::gray8(2), agg::gray8(3)};
    const agg::int8u covers[3] = {static_cast<agg::int8u>(c.cover), static_cast<agg::int8u>(c.cover),
                                  static_cast<agg::int8u>(c.cover)};
    adaptor.blend_color_hspan(4, 1, 3, colours, c.perPixel ? covers : nullptr, static_cast<agg::int8u>(c.cover));
    ASSERT_EQ(1u, format.spans.size()) << c.name;
    EXPECT_EQ(CoverBytes(3, c.expected), format.spans[0].covers) << c.name;
    EXPECT_EQ((std::vector<int>{1, 2, 3}), format.spans[0].values) << c.name;
    if (c.perPixel) {
      adaptor.blend_solid_hspan(4, 1, 3, colours[0], covers);
      ASSERT_EQ(2u, format.spans.size()) << c.name;
      EXPECT_EQ(CoverBytes(3, c.expected), format.spans[1].covers) << c.name << ", solid";
    }
  }
}

TEST(PixfmtAmaskAdaptor, EachPixelTakesTheMaskByteUnderIt) {
  std::vector<agg::int8u> bytes(40 * 4, 255);
  bytes[2 * 40 + 10] = 0;
  bytes[2 * 40 + 11] = 128;
  MaskOf mask(bytes);
  RecordingFormat format;
  AGG::pixfmt_amask_adaptor<RecordingFormat, AlphaMask> adaptor(format, mask.mask);
  const agg::int8u covers[3] = {255, 255, 200};
  adaptor.blend_solid_hspan(10, 2, 3, agg::gray8(0), covers);
  // A run of one cover (packed scanlines) is weighed by the mask alone.
  adaptor.blend_hline(10, 2, 3, agg::gray8(0), 9);
  ASSERT_EQ(2u, format.spans.size());
  EXPECT_EQ((CoverBytes{0, 128, 200}), format.spans[0].covers);
  EXPECT_EQ((CoverBytes{0, 128, 255}), format.spans[1].covers);
}

TEST(PixfmtAmaskAdaptor, TheSpanGrowsByAQuarterKilobyteAndIsReused) {
  MaskOf mask(std::vector<agg::int8u>(40 * 4, 255));
  RecordingFormat format;
  AGG::pixfmt_amask_adaptor<RecordingFormat, AlphaMask> adaptor(format, mask.mask);
  EXPECT_EQ(0u, adaptor.span_size());
  // The mask does not clip: spans stay inside its 40 x 4 bytes.
  const std::vector<agg::int8u> covers(30, 255);
  adaptor.blend_solid_hspan(0, 0, 30, agg::gray8(0), covers.data());
  EXPECT_EQ(30u + 256, adaptor.span_size());
  adaptor.blend_solid_hspan(0, 1, 10, agg::gray8(0), covers.data());
  EXPECT_EQ(30u + 256, adaptor.span_size());
}

TEST(PixfmtAmaskAdaptor, TheBaseClipsSpansToItsBox) {
  MaskOf mask(std::vector<agg::int8u>(40 * 4, 255));
  RecordingFormat format;
  typedef AGG::pixfmt_amask_adaptor<RecordingFormat, AlphaMask> Adaptor;
  Adaptor adaptor(format, mask.mask);
  agg::renderer_base<Adaptor> base(adaptor);
  base.clip_box(5, 0, 39, 2);
  std::vector<agg::gray8> colours;
  agg::int8u covers[10];
  for (int i = 0; i < 10; ++i) {
    colours.push_back(agg::gray8(i + 1));
    covers[i] = static_cast<agg::int8u>(i + 1);
  }
  base.blend_color_hspan(0, 1, 10, colours.data(), covers, 255);
  base.blend_color_hspan(0, 3, 10, colours.data(), covers, 255); // a row outside the box
  base.blend_solid_hspan(35, 0, 10, agg::gray8(0), covers);      // runs past the last column
  ASSERT_EQ(2u, format.spans.size());
  EXPECT_EQ(5, format.spans[0].x);
  EXPECT_EQ((std::vector<int>{6, 7, 8, 9, 10}), format.spans[0].values);
  EXPECT_EQ((CoverBytes{6, 7, 8, 9, 10}), format.spans[0].covers);
  EXPECT_EQ(35, format.spans[1].x);
  EXPECT_EQ((CoverBytes{1, 2, 3, 4, 5}), format.spans[1].covers);
}

// The whole chain of a gray output: rasterised coverage, the solid
// renderer, the base, the adaptor with its mask and the pixel format.
TEST(PixfmtAmaskAdaptor, SolidColoursPaintThroughTheWholeChain) {
  const struct {
    const char* name;
    int alpha, mask;
    double x0, x1; // a band of rows 0..4 between these device x
    CoverBytes row;     // pixels 0..5 of row 1 afterwards (white before)
  } cases[] = {
      {"opaque black, a pixel half covered", 255, 255, 0, 2.5, {0, 0, 127, 255, 255, 255}},
      {"alpha 0 leaves the buffer", 0, 255, 0, 6, {255, 255, 255, 255, 255, 255}},
      {"mask 0 paints nothing", 255, 0, 0, 6, {255, 255, 255, 255, 255, 255}},
      {"mask 128 halves the weight", 255, 128, 0, 6, {127, 127, 127, 127, 127, 127}},
      {"a band from x = -5 keeps its pixels from 0", 255, 255, -5, 3, {0, 0, 0, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    std::vector<agg::int8u> pixels(40 * 4, 255);
    std::vector<agg::int8u> maskBytes(40 * 4, static_cast<agg::int8u>(c.mask));
    DAL::Rendering::SolidRenderers solid(DAL::Rendering::PixelFormat(pixels.data(), 40, 40, 4, 1, false), 40, 4);
    // A mask other than the renderer's own takes its rows, as a soft mask does.
    solid.alphaMaskRows.attach(maskBytes.data(), 40, 4, 40);
    DAL::Rendering::LayoutRenderers<AGG::PixFmtGray> chain = solid.Of<AGG::PixFmtGray>();
    agg::rasterizer_scanline_aa<> rasterizer;
    rasterizer.move_to_d(c.x0, 0);
    rasterizer.line_to_d(c.x1, 0);
    rasterizer.line_to_d(c.x1, 4);
    rasterizer.line_to_d(c.x0, 4);
    agg::scanline_u8 scanline;
    chain.fill.color(agg::gray8(0, c.alpha));
    agg::render_scanlines(rasterizer, scanline, chain.fill);
    EXPECT_EQ(c.row, (CoverBytes(pixels.begin() + 40, pixels.begin() + 46))) << c.name;
  }
}

// The target rows are pointed at the output before the drawing objects are
// made: every layout's renderer base starts with the whole output as its
// clip box, and paints reach the output's memory row by row under the
// stride's sign.
TEST(PixfmtAmaskAdaptor, DrawingObjectsStartOverTheWholeOutput) {
  const struct {
    const char* name;
    int32_t stride;
  } cases[] = {{"rows bottom-up in memory", 40}, {"rows top-down in memory", -40}};
  for (const auto& c : cases) {
    std::vector<agg::int8u> pixels(40 * 4 * 5, 255);
    DAL::Rendering::PixelFormat output(c.stride > 0 ? pixels.data() : pixels.data() + 3 * 40 * 5, c.stride * 5, 40, 4,
                                       4, true);
    DAL::Rendering::SolidRenderers solid(output, 40, 4);
    const auto check = [&](const auto& layout, const char* which) {
      EXPECT_EQ(0, layout.base.xmin()) << c.name << " " << which;
      EXPECT_EQ(0, layout.base.ymin()) << c.name << " " << which;
      EXPECT_EQ(39, layout.base.xmax()) << c.name << " " << which;
      EXPECT_EQ(3, layout.base.ymax()) << c.name << " " << which;
    };
    check(solid.Of<AGG::PixFmtGray>(), "gray");
    check(solid.Of<AGG::PixFmtGrayA>(), "gray with alpha");
    check(solid.Of<AGG::PixFmtRgb>(), "RGB");
    check(solid.Of<AGG::PixFmtRgba>(), "RGB with alpha");
    check(solid.Of<AGG::PixFmtCmyk>(), "CMYK");
    check(solid.Of<AGG::PixFmtCmykA>(), "CMYK with alpha");
    // Device pixel (0, 0) of the CMYK-with-alpha layout is the first pixel
    // of row 0 by the addressing rule.
    DAL::Rendering::LayoutRenderers<AGG::PixFmtCmykA> cmyka = solid.Of<AGG::PixFmtCmykA>();
    cmyka.base.copy_pixel(0, 0, AGG::cmyka8(1, 2, 3, 4, 255));
    EXPECT_EQ(1, output.At(0, 0)[0]) << c.name;
    EXPECT_EQ(4, output.At(0, 0)[3]) << c.name;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
