// Axial and radial shadings on the page: what lies beyond ends that are not
// extended stays as it was, upright axes draw as turned ones, short
// gradients change colour in few steps, and the pixels no circle of a
// radial shading reaches keep their colour.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {
namespace AxialRadialShadingRender {

using namespace RenderTestSupport;

constexpr int kSide = 100;

// The RGB pixels, rows from the top, of a kSide-point page at 72 dpi on
// which the shading is painted by sh over the whole page.
std::string Pixels(const std::string& shading) {
  std::string file;
  OpenDocument(OnePage("/S sh", "<< /Shading << /S 10 0 R >> >>", {shading}, kSide, kSide), file, 0);
  const std::string image = RenderFile(file, 1, 72).ToNetpbm();
  return image.substr(image.size() - static_cast<size_t>(kSide) * kSide * 3);
}

// The pixel at column x, row y (from the top).
std::string At(const std::string& pixels, int x, int y) {
  return pixels.substr((static_cast<size_t>(y) * kSide + x) * 3, 3);
}

const std::string kWhite = "\xff\xff\xff";
const std::string kRed("\xff\x00\x00", 3), kBlue("\x00\x00\xff", 3);

std::string Axial(const std::string& coords, const std::string& extend) {
  return "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [" + coords + "] /Extend [" + extend +
         "] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";
}

std::string Radial(const std::string& coords, const std::string& extend) {
  return "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [" + coords + "] /Extend [" + extend +
         "] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";
}

TEST(AxialRadialShading, EndsThatAreNotExtendedLeaveThePageAsItWas) {
  // Axis from x 20 to x 80 across the page.
  const std::string open = Pixels(Axial("20 0 80 0", "false false"));
  const std::string extended = Pixels(Axial("20 0 80 0", "true true"));
  for (int y : {5, 50, 95}) {
    EXPECT_EQ(At(open, 10, y), kWhite);
    EXPECT_EQ(At(open, 90, y), kWhite);
    EXPECT_NE(At(open, 50, y), kWhite);
    EXPECT_EQ(At(extended, 10, y), kRed);
    EXPECT_EQ(At(extended, 90, y), kBlue);
    EXPECT_EQ(At(extended, 50, y), At(open, 50, y));
  }
}

TEST(AxialRadialShading, AnUprightAxisDrawsAsATurnedOne) {
  // The same axis along x and along y (page y runs upwards, rows
  // downwards), and one leaning off upright by a rounding's worth.
  const std::string across = Pixels(Axial("10 0 90 0", "true true"));
  for (const std::string& coords : {"0 90 0 10", "0 90 0.001 10"}) {
    SCOPED_TRACE(coords);
    const std::string upright = Pixels(Axial(coords, "true true"));
    size_t differing = 0, far = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const std::string a = At(across, x, y), b = At(upright, y, x);
        for (int c = 0; c < 3; ++c) {
          const int d = std::abs(static_cast<uint8_t>(a[c]) - static_cast<uint8_t>(b[c]));
          differing += d > 0;
          far += d > 2;
        }
      }
    EXPECT_EQ(far, 0u);
    if (coords == std::string("0 90 0 10")) {
      EXPECT_EQ(differing, 0u);
    }
  }
}

TEST(AxialRadialShading, AShortGradientChangesColourInFewSteps) {
  // An axis 0.01 units long, the page scaled by 8000 along it (80
  // pixels): the gradient values run over 16 sixteenths, entries 0, 64,
  // ... and 1023.
  std::string file;
  OpenDocument(OnePage("q 8000 0 0 1 0 0 cm /S sh Q", "<< /Shading << /S 10 0 R >> >>",
                       {Axial("0.001 0 0.011 0", "true true")}, kSide, kSide),
               file, 0);
  const std::string image = RenderFile(file, 1, 72).ToNetpbm();
  const std::string pixels = image.substr(image.size() - static_cast<size_t>(kSide) * kSide * 3);
  std::set<std::string> colours;
  for (int x = 0; x < kSide; ++x)
    colours.insert(At(pixels, x, 50));
  EXPECT_GT(colours.size(), 8u);
  EXPECT_LE(colours.size(), 17u);
}

TEST(AxialRadialShading, RadialPixelsNoCircleReachesKeepTheirColour) {
  // Concentric, radius 0 to 40 at the centre of pixel (50, 50): that pixel
  // lies closer to the centre than 40 / 1024 and takes the first entry, the
  // marker; outside the end circle the colour of t = 1023/1024.
  const std::string concentric = Pixels(Radial("50.5 49.5 0 50.5 49.5 40", "false true"));
  EXPECT_EQ(At(concentric, 50, 50), kWhite);
  EXPECT_NE(At(concentric, 51, 50), kWhite);
  EXPECT_EQ(At(concentric, 98, 50), kBlue);
  EXPECT_EQ(At(concentric, 2, 2), kBlue);

  // Circles apart, the smaller (radius 5 at x 20) extended: pixels outside
  // the cone stay white, and the extension (circles of radii from 0 to 5,
  // reaching to x 3.3) takes the start colour.
  const std::string cone = Pixels(Radial("20 50 5 70 50 20", "true false"));
  EXPECT_EQ(At(cone, 20, 10), kWhite);
  EXPECT_EQ(At(cone, 5, 50), kRed);
  EXPECT_EQ(At(cone, 12, 50), kRed);
  EXPECT_EQ(At(cone, 95, 50), kWhite);
  EXPECT_NE(At(cone, 60, 50), kWhite);

  // The same circles with the smaller radius 0: entry 0 keeps the start
  // colour, and the pixels outside the cone take it too.
  const std::string point = Pixels(Radial("20 50 0 70 50 20", "true false"));
  EXPECT_EQ(At(point, 20, 10), kRed);

  // Equal radii are spread apart: the shading still runs through its
  // colours between the circles.
  const std::string tube = Pixels(Radial("20 50 10 80 50 10", "false false"));
  EXPECT_NE(At(tube, 30, 50), At(tube, 70, 50));
  EXPECT_NE(At(tube, 50, 50), kWhite);
}

TEST(AxialRadialShading, ColoursThePageCannotShowAndComponentsBeyondTheirRange) {
  // A shading in a Separation space of the colorant None marks nothing; one
  // whose function gives a component beyond 1 shows it at full strength
  // (as the space's nearest colour), not wrapped round to half.
  const std::string none = Pixels(
      "<< /ShadingType 2 /ColorSpace [/Separation /None /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] "
      "/C1 [0] /N 1 >>] /Coords [0 0 100 0] /Extend [true true] /Function << /FunctionType 2 /Domain [0 1] "
      "/C0 [0] /C1 [1] /N 1 >> >>");
  const std::string beyond = Pixels(Axial("0 0 100 0", "true true").replace(
      Axial("0 0 100 0", "true true").find("/C0 [1 0 0] /C1 [0 0 1]"), 23, "/C0 [1.5 0 0] /C1 [1.5 0 0]"));
  for (int x : {5, 50, 95}) {
    EXPECT_EQ(At(none, x, 50), kWhite) << x;
    EXPECT_EQ(At(beyond, x, 50), kRed) << x;
  }
}

TEST(AxialRadialShading, FunctionShadingsTakeTheFunctionAtEachPixelCentre) {
  // (x^2, x^2, x^2) over a domain of the unit square laid over the page:
  // every pixel takes the function at its own centre, also between points
  // where a blend of neighbours would be within a level of it; at 144 dpi
  // neighbouring centres lie half a unit apart.
  const std::string function = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                                  "{ pop dup mul dup dup }");
  std::string file;
  OpenDocument(OnePage("/S sh", "<< /Shading << /S 10 0 R >> >>",
                       {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [100 0 0 100 0 0] "
                        "/Function 11 0 R >>",
                        function},
                       kSide, kSide),
               file, 0);
  for (int dpi : {72, 144}) {
    SCOPED_TRACE(dpi);
    const int side = kSide * dpi / 72;
    const std::string image = RenderFile(file, 1, dpi).ToNetpbm();
    const std::string pixels = image.substr(image.size() - static_cast<size_t>(side) * side * 3);
    for (int x = 0; x < side; ++x) {
      const double u = (x + 0.5) * 72 / dpi / kSide;
      const int expected = static_cast<int>(255 * u * u + 0.5);
      ASSERT_EQ(static_cast<uint8_t>(pixels[(static_cast<size_t>(side / 2) * side + x) * 3]), expected) << x;
    }
  }
}

TEST(AxialRadialShading, AFunctionShadingTakesAnArrayOfFunctions) {
  // The PDF standard allows a type 1 shading an array of n functions of one
  // output each: the same picture as the one function of n outputs.
  const std::string square = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", "{ pop dup mul }");
  const std::string zero = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", "{ pop pop 0 }");
  const std::string three = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                               "{ pop dup mul dup 0 exch }");
  const std::string shading = "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [100 0 0 100 0 0] ";
  std::string one, list;
  OpenDocument(OnePage("/S sh", "<< /Shading << /S 10 0 R >> >>", {shading + "/Function 11 0 R >>", three}, kSide,
                       kSide),
               one, 0);
  OpenDocument(OnePage("/S sh", "<< /Shading << /S 10 0 R >> >>",
                       {shading + "/Function [11 0 R 12 0 R 11 0 R] >>", square, zero}, kSide, kSide),
               list, 0);
  const std::string a = RenderFile(one, 1, 72).ToNetpbm(), b = RenderFile(list, 1, 72).ToNetpbm();
  EXPECT_TRUE(a == b);
  EXPECT_NE(At(a.substr(a.size() - kSide * kSide * 3), 90, 50), kWhite);
}

// A shading by sh and a shading pattern (filled and stroked) paint in each
// of the six output layouts, with and without an alpha byte, exactly what a
// fill or stroke of the shading's one colour paints there.
TEST(AxialRadialShading, EveryOutputLayoutPaintsShadingsAsItsSolidColour) {
  const std::string resources = "<< /Shading << /S 10 0 R /M 12 0 R >> /Pattern << /P 11 0 R >> >>";
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 10 0] /Extend [true true] "
                              "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0] /N 1 >> >>";
  const std::string pattern = "<< /PatternType 2 /Shading 10 0 R >>";
  // One black triangle over the whole page.
  const std::string mesh = PdfBuilder::Stream("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 "
                                              "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [-20 235 -20 235 0 1]",
                                              std::string("\x00\x00\x00\x00\x00\xff\x00\x00\x00\x00\xff\x00", 12));
  const struct {
    const char* shaded;
    const char* solid;
  } cases[] = {{"0 0 10 5 re W n /S sh", "0 g 0 0 10 5 re f"},
               {"0 0 10 5 re W n /M sh", "0 g 0 0 10 5 re f"},
               {"/Pattern cs /P scn 2 1 6 7 re f", "0 g 2 1 6 7 re f"},
               {"/Pattern CS /P SCN 3 w 0 5 m 10 5 l S", "0 G 3 w 0 5 m 10 5 l S"}};
  const struct {
    DAL::ColorSpace space;
    bool alpha;
    size_t bytes;
  } outputs[] = {{DAL::ColorSpaceGray22, false, 1}, {DAL::ColorSpaceGray22, true, 2},
                 {DAL::ColorSpaceSRGB, false, 3},   {DAL::ColorSpaceSRGB, true, 4},
                 {DAL::ColorSpaceCMYK, false, 4},   {DAL::ColorSpaceCMYK, true, 5}};
  auto draw = [&](const std::string& content, DAL::ColorSpace space, bool alpha, size_t bytes) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(content, resources, {shading, pattern, mesh}, 10, 10), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(10 * 10 * bytes);
    using DAL::Rendering::Renderer;
    Renderer renderer(buffer.data(), 10, 10, space, {}, alpha, 0, DAL::Rendering::RectAltUS(0, 0, 10, 10));
    renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs(),
                    Renderer::NoAdjustment, page->GetContent()->GetOperators(), page->GetDictionary()->Resources,
                    Renderer::Options(), nullptr, nullptr);
    return buffer;
  };
  for (const auto& output : outputs)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.shaded) + " on output " + std::to_string(output.space) +
                   (output.alpha ? " with alpha" : ""));
      const std::vector<uint8_t> shaded = draw(c.shaded, output.space, output.alpha, output.bytes);
      const std::vector<uint8_t> solid = draw(c.solid, output.space, output.alpha, output.bytes);
      EXPECT_EQ(shaded, solid);
      EXPECT_NE(solid, draw("", output.space, output.alpha, output.bytes));
    }
}

// Fill and stroke at once when a side paints a pattern: in every output
// layout, B and B* paint what the fill and then the stroke of the same path
// paint one after the other, whichever side takes the pattern, its kind,
// and the side's constant alpha.
TEST(AxialRadialShading, FillAndStrokeWithPatternsPaintTheFillThenTheStrokeInEveryLayout) {
  const std::string resources = "<< /Pattern << /S 10 0 R /T 11 0 R >> /ExtGState << /A << /CA 0.5 /ca 0.8 >> /M << /BM /Multiply >> >> "
                                "/ColorSpace << /N [/Separation /None /DeviceGray << /FunctionType 2 /Domain [0 1] "
                                "/C0 [1] /C1 [0] /N 1 >>] >> >>";
  const std::string shading = "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 20 0] "
                              "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>";
  const std::string tiling = PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 "
                                                "/YStep 4 /Resources << >>",
                                                "0 1 0 rg 0 0 2 2 re f");
  const std::string path = "3 3 14 14 re 7 7 6 6 re ";
  const struct {
    const char* colours;
    const char* both;
    const char* fill;
    const char* stroke;
  } cases[] = {{"/Pattern cs /T scn 1 0 0 RG 2 w ", "B", "f", "S"},
               {"/Pattern cs /T scn 1 0 0 RG 2 w ", "B*", "f*", "S"},
               {"/Pattern cs /S scn /Pattern CS /T SCN 3 w ", "B", "f", "S"},
               {"0 0 1 rg /Pattern CS /T SCN 3 w ", "b", "h f", "h S"},
               {"0 0 1 rg /Pattern CS /S SCN 3 w /A gs ", "B*", "f*", "S"},
               {"/Pattern cs /S scn 0 1 0 RG 3 w /A gs ", "B", "f", "S"},
               {"/Pattern cs 0 0 1 RG 2 w ", "B", "f", "S"}};
  const struct {
    DAL::ColorSpace space;
    bool alpha;
    size_t bytes;
  } outputs[] = {{DAL::ColorSpaceGray22, false, 1}, {DAL::ColorSpaceGray22, true, 2}, {DAL::ColorSpaceSRGB, false, 3},
                 {DAL::ColorSpaceSRGB, true, 4},    {DAL::ColorSpaceCMYK, false, 4},  {DAL::ColorSpaceCMYK, true, 5}};
  auto draw = [&](const std::string& content, DAL::ColorSpace space, bool alpha, size_t bytes) {
    std::string file;
    DAL::Document::Ptr document = OpenDocument(OnePage(content, resources, {shading, tiling}, 20, 20), file, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(20 * 20 * bytes);
    using DAL::Rendering::Renderer;
    Renderer renderer(buffer.data(), 20, 20, space, {}, alpha, 0, DAL::Rendering::RectAltUS(0, 0, 20, 20));
    renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 20, 20), KOB::RightAnglesDegs(),
                    Renderer::NoAdjustment, page->GetContent()->GetOperators(), page->GetDictionary()->Resources,
                    Renderer::Options(), nullptr, nullptr);
    return buffer;
  };
  for (const auto& output : outputs)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.colours) + c.both + " on output " + std::to_string(output.space) +
                   (output.alpha ? " with alpha" : ""));
      const std::vector<uint8_t> both = draw(c.colours + path + c.both, output.space, output.alpha, output.bytes);
      const std::vector<uint8_t> apart = draw(c.colours + path + c.fill + " " + path + c.stroke, output.space,
                                              output.alpha, output.bytes);
      EXPECT_EQ(both, apart);
      EXPECT_NE(both, draw("", output.space, output.alpha, output.bytes));
    }
  // The solid stroke takes its constant alpha on a target without an alpha
  // byte too: device pixel (2, 10), outside the fill, is half green over
  // the white page.
  const std::vector<uint8_t> rgb =
      draw(std::string("/Pattern cs /S scn 0 1 0 RG 3 w /A gs ") + path + "B", DAL::ColorSpaceSRGB, false, 3);
  const uint8_t* pixel = rgb.data() + ((19 - 10) * 20 + 2) * 3;
  EXPECT_NEAR(pixel[0], 128, 1);
  EXPECT_EQ(pixel[1], 255);
  EXPECT_NEAR(pixel[2], 128, 1);
  // And its blend mode: a yellow stroke multiplied over a cyan page is green.
  const std::vector<uint8_t> multiplied =
      draw(std::string("0 1 1 rg 0 0 20 20 re f /M gs /Pattern cs /S scn 1 1 0 RG 3 w ") + path + "B",
           DAL::ColorSpaceSRGB, false, 3);
  const uint8_t* green = multiplied.data() + ((19 - 10) * 20 + 2) * 3;
  EXPECT_EQ(std::vector<int>(green, green + 3), (std::vector<int>{0, 255, 0}));
  // A colour side in the colorant None paints nothing.
  EXPECT_EQ(draw(std::string("/N cs 1 sc /Pattern CS /T SCN 3 w ") + path + "B", DAL::ColorSpaceSRGB, false, 3),
            draw(std::string("/Pattern CS /T SCN 3 w ") + path + "S", DAL::ColorSpaceSRGB, false, 3));
}

// A stroke painted with a shading pattern takes the stroke's constant
// alpha, alone or with a fill: on a white page, a red shading stroked at
// /CA 0.5 leaves device pixel (2, 10), outside the fill, half red.
TEST(AxialRadialShading, AStrokesShadingPatternIsPaintedAtTheStrokesConstantAlpha) {
  const std::string resources =
      "<< /Pattern << /S 10 0 R >> /ExtGState << /H << /CA 0.5 /ca 1 >> /F << /CA 1 /ca 0.5 >> >> >>";
  const std::string red = "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 20 0] "
                          "/Extend [true true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] "
                          "/N 1 >> >> >>";
  const struct {
    const char* content;
    int greenAndBlue;
  } cases[] = {{"/Pattern CS /S SCN 3 w /H gs 3 3 14 14 re S", 128},
               {"0 0 1 rg /Pattern CS /S SCN 3 w /H gs 3 3 14 14 re B", 128},
               {"0 0 1 rg /Pattern CS /S SCN 3 w /H gs 3 3 14 14 re B*", 128},
               {"/Pattern CS /S SCN 3 w /F gs 3 3 14 14 re S", 0},
               {"0 0 1 rg /Pattern CS /S SCN 3 w /F gs 3 3 14 14 re B", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    std::string file;
    DAL::Document::Ptr document = OpenDocument(OnePage(c.content, resources, {red}, 20, 20), file, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> buffer(20 * 20 * 3);
    using DAL::Rendering::Renderer;
    Renderer renderer(buffer.data(), 20, 20, DAL::ColorSpaceSRGB, {}, false, 0, DAL::Rendering::RectAltUS(0, 0, 20, 20));
    renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 20, 20), KOB::RightAnglesDegs(),
                    Renderer::NoAdjustment, page->GetContent()->GetOperators(), page->GetDictionary()->Resources,
                    Renderer::Options(), nullptr, nullptr);
    const uint8_t* pixel = buffer.data() + ((19 - 10) * 20 + 2) * 3;
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], c.greenAndBlue, 1);
    EXPECT_NEAR(pixel[2], c.greenAndBlue, 1);
  }
}

} // namespace AxialRadialShadingRender
} // namespace
} // namespace MUZ
} // namespace Brevanteclor
