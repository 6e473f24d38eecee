// The colour tables of axial and radial shadings: 1024 colours of the
// output's colour type sampled at i / 1024, a ramp that may start some way
// into the table or run backwards, and transparent markers at ends that are
// not extended.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Shading.h"
#include "pdf/dal/rendering/Cmyka8.h"

#include <agg_array.h>
#include <agg_color_gray.h>
#include <agg_color_rgba.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {
namespace ShadingColourTableTests {

using namespace RenderTestSupport;
using DAL::Rendering::RectAltUS;
using DAL::Rendering::Renderer;

typedef agg::pod_auto_array<agg::rgba8, 1024> RgbTable;
typedef agg::pod_auto_array<agg::gray8, 1024> GrayTable;
typedef agg::pod_auto_array<AGG::cmyka8, 1024> CmykTable;

// A document whose page resources hold the shading /S.
struct ShadingDocument {
  std::string path;
  DAL::Document::Ptr document;
  explicit ShadingDocument(const std::string& shading) {
    document = OpenDocument(OnePage("", "<< /Shading << /S 10 0 R >> >>", {shading}, 100, 100), path, 0);
  }
  ADP::ShadingPtr Shading() {
    return document->GetPage(1)->GetDictionary()->Resources->Shading.items.at("S");
  }
};

const char* const kRedToBlue = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
                               "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";

std::vector<int> Entry(const agg::rgba8& c) { return {c.r, c.g, c.b, c.a}; }

template <class Table>
void Fill(ShadingDocument& doc, DAL::ColorSpace output, int channels, Table& table, bool start, bool end, double offset,
          bool reversed, std::pair<double, double> domain = {0.0, 1.0}) {
  DAL::Core::AutoLock lock(doc.document->GetCore());
  DAL::Core& core = *doc.document->GetCore();
  std::vector<uint8_t> buffer(static_cast<size_t>(channels) * 4 * 4);
  Renderer renderer(buffer.data(), 4, 4, output, {}, false, 0, RectAltUS(0, 0, 4, 4));
  const ADP::ShadingPtr shading = doc.Shading();
  renderer.FillColorArray<Table, typename Table::value_type>(core, shading->ColorSpace, table, shading->Function, start,
                                                             end, offset, reversed, domain);
}

TEST(ShadingColourTable, RampOffsetReversalAndMarkers) {
  ShadingDocument doc(kRedToBlue);
  const std::vector<int> red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, marker = {255, 255, 255, 0};
  struct Case {
    const char* name;
    bool start, end;
    double offset;
    bool reversed;
    // Entries and the colours they hold.
    std::vector<std::pair<int, std::vector<int>>> entries;
  };
  const std::vector<Case> cases = {
      // Entry 1023 holds t = 1023/1024: blue 255.25, red 0.75, truncated.
      {"both ends extended", true, true, 0, false, {{0, red}, {1023, blue}, {512, {128, 0, 128, 255}}}},
      {"neither end extended", false, false, 0, false, {{0, marker}, {1023, marker}, {1, {255, 0, 0, 255}}}},
      {"reversed", true, true, 0, true, {{0, blue}, {1023, red}}},
      // The ramp starts a quarter in: t = i / 768 from entry 256, the
      // start colour before it, and entry 0 the marker.
      {"offset a quarter",
       true,
       true,
       0.25,
       false,
       {{0, marker}, {1, red}, {255, red}, {256, red}, {256 + 384, {128, 0, 128, 255}}, {1023, blue}}},
      {"offset a quarter, reversed",
       true,
       false,
       0.25,
       true,
       {{0, marker}, {1, blue}, {255, blue}, {256, blue}, {1022, red}, {1023, marker}}},
      // An offset past the table's end leaves no room for the ramp: every
      // entry the start colour, none written beyond the table.
      {"offset past the end", true, true, 1.5, false, {{0, marker}, {1, red}, {512, red}, {1023, red}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RgbTable table;
    Fill(doc, DAL::ColorSpaceSRGB, 3, table, c.start, c.end, c.offset, c.reversed);
    for (const auto& e : c.entries)
      EXPECT_EQ(Entry(table[e.first]), e.second) << "entry " << e.first;
  }
}

TEST(ShadingColourTable, AFunctionPerComponentGivesTheTableOfOneFunction) {
  ShadingDocument one(kRedToBlue);
  ShadingDocument three("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function ["
                        "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> "
                        "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0] /N 1 >> "
                        "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>] >>");
  RgbTable a, b;
  Fill(one, DAL::ColorSpaceSRGB, 3, a, true, true, 0, false);
  Fill(three, DAL::ColorSpaceSRGB, 3, b, true, true, 0, false);
  for (int i = 0; i < 1024; ++i)
    ASSERT_EQ(Entry(a[i]), Entry(b[i])) << "entry " << i;
}

// The functions are sampled over the shading's Domain, as the PDF standard
// defines the parameter: over 0..1 a Domain of 0..2 would show only the
// first half of the shading's colours, stretched over the whole axis.
TEST(ShadingColourTable, TheFunctionsAreSampledOverTheDomain) {
  ShadingDocument doc("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Domain [0 2] "
                      "/Function << /FunctionType 2 /Domain [0 2] /C0 [1 0 0] /C1 [0 0 0.5] /N 1 >> >>");
  RgbTable table;
  Fill(doc, DAL::ColorSpaceSRGB, 3, table, true, true, 0, false, {0.0, 2.0});
  // Entry 512 is t = 1, entry 1023 t = 2 x 1023/1024 (red below 0 clamps).
  EXPECT_EQ(Entry(table[0]), std::vector<int>({255, 0, 0, 255}));
  EXPECT_EQ(Entry(table[512]), std::vector<int>({0, 0, 128, 255}));
  EXPECT_EQ(Entry(table[1023]), std::vector<int>({0, 0, 255, 255}));
}

// A shading whose functions do not give every component of its space (too
// few functions, or one function of too few outputs) is unusable on its
// own: it paints nothing, every entry transparent, rather than raising an
// error that ends the drawing of the whole page or reading samples that
// are not there.
TEST(ShadingColourTable, FunctionsShortOfTheSpaceGiveATransparentTable) {
  const std::vector<std::string> shadings = {
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function ["
      "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> "
      "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>] >>",
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0] /C1 [0 1] /N 1 >> >>",
  };
  for (const std::string& text : shadings) {
    SCOPED_TRACE(text);
    ShadingDocument doc(text);
    RgbTable table;
    ASSERT_NO_THROW(Fill(doc, DAL::ColorSpaceSRGB, 3, table, true, true, 0, false));
    for (int i = 0; i < 1024; ++i)
      ASSERT_EQ(table[i].a, 0) << "entry " << i;
  }
}

// Colours of the colorant None never mark the page: the conversion gives
// none, and a table of entries made from it anyway would paint opaque.
TEST(ShadingColourTable, AColorantThatMarksNothingGivesATransparentTable) {
  ShadingDocument doc("<< /ShadingType 2 /ColorSpace [/Separation /None /DeviceRGB "
                      "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>] /Coords [0 0 100 0] "
                      "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>");
  RgbTable table;
  ASSERT_NO_THROW(Fill(doc, DAL::ColorSpaceSRGB, 3, table, true, true, 0, false));
  for (int i = 0; i < 1024; ++i)
    ASSERT_EQ(table[i].a, 0) << "entry " << i;
}

TEST(ShadingColourTable, GrayAndCmykEntriesAndMarkers) {
  ShadingDocument gray("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] "
                       "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.5] /N 1 >> >>");
  ShadingDocument white("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] "
                        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [1] /N 1 >> >>");
  GrayTable half, full;
  Fill(gray, DAL::ColorSpaceGray22, 1, half, false, false, 0, false);
  Fill(white, DAL::ColorSpaceGray22, 1, full, true, true, 0, false);
  // 1.0 x 255 + 0.5 truncated = 255; entries are opaque and gray markers
  // transparent, as those of the other colour types.
  EXPECT_EQ(half[1].a, 255);
  EXPECT_EQ(half[1].v, half[1022].v);
  EXPECT_EQ(full[1023].v, 255);
  EXPECT_EQ(half[0].a, 0);
  EXPECT_EQ(half[1023].a, 0);

  ShadingDocument cmyk("<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0] "
                       "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0 0] /C1 [0 0 0 1] /N 1 >> >>");
  CmykTable inks;
  Fill(cmyk, DAL::ColorSpaceCMYK, 4, inks, true, false, 0, false);
  EXPECT_EQ(std::vector<int>({inks[0].c, inks[0].m, inks[0].y, inks[0].k, inks[0].a}),
            std::vector<int>({255, 0, 0, 0, 255}));
  EXPECT_EQ(std::vector<int>({inks[1023].c, inks[1023].m, inks[1023].y, inks[1023].k, inks[1023].a}),
            std::vector<int>({255, 255, 255, 255, 0}));
}

// Each table holds colours of one model: a table of another colour type
// than the output's is refused, not filled with colours of the wrong model.
TEST(ShadingColourTable, ATableOfAnotherColourTypeIsRefused) {
  ShadingDocument doc(kRedToBlue);
  GrayTable gray;
  CmykTable cmyk;
  RgbTable rgb;
  EXPECT_THROW(Fill(doc, DAL::ColorSpaceSRGB, 3, gray, true, true, 0, false), std::bad_cast);
  EXPECT_THROW(Fill(doc, DAL::ColorSpaceGray22, 1, rgb, true, true, 0, false), std::bad_cast);
  EXPECT_THROW(Fill(doc, DAL::ColorSpaceSRGB, 3, cmyk, true, true, 0, false), std::bad_cast);
  EXPECT_NO_THROW(Fill(doc, DAL::ColorSpaceCMYK, 4, cmyk, true, true, 0, false));
}

} // namespace ShadingColourTableTests
} // namespace
} // namespace MUZ
} // namespace Brevanteclor
