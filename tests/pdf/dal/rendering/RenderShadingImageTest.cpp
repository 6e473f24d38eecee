// Pages of smooth shadings (all seven types, with and without Domain,
// Extend, Background and function arrays) and of transformed, masked and
// decoded images, drawn by us and by the peers and compared with the
// pixel-distance rule; corpus pages with images the same way; and damaged
// shading and image data that must fail cleanly or draw nothing.
#include "common/Errors.h"
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace {
namespace RenderShadingImageDetail {

using namespace RenderTestSupport;

struct ShadingPage {
  std::string name;
  std::string content;
  std::string resources;
  std::vector<std::string> extra; // objects 10, 11, ...
};

std::string Hex(const std::vector<int>& bytes) {
  std::string out;
  char buf[4];
  for (int b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b & 0xFF);
    out += buf;
  }
  return out + ">";
}

const std::string kRgbRamp = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>";
const std::string kRgbArray = "[<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> "
                              "<< /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [0.9] /N 1 >> "
                              "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>]";

// A shading drawn by sh over the whole page.
ShadingPage Sh(const std::string& name, const std::string& shading, const std::string& before = "",
               const std::vector<std::string>& more = {}) {
  std::vector<std::string> extra = {shading};
  extra.insert(extra.end(), more.begin(), more.end());
  return {name, before + "/Sh1 sh", "<< /Shading << /Sh1 10 0 R >> /ExtGState << /G1 << /ca 0.5 >> >> >>", extra};
}

// A shading drawn as the pattern of a filled path (Background counts here).
ShadingPage AsPattern(const std::string& name, const std::string& shading) {
  return {name,
          "/Pattern cs /P1 scn 30 30 m 170 30 l 170 170 l 30 170 l h f",
          "<< /Pattern << /P1 10 0 R >> >>",
          {"<< /PatternType 2 /Shading 11 0 R >>", shading}};
}

std::string Stream(const std::string& entries, const std::string& hex) {
  return PdfBuilder::Stream(entries + " /Filter /ASCIIHexDecode", hex);
}

// Free-form triangles in page units: flag, x, y, r, g, b per vertex.
std::string Type4(const std::string& more = "") {
  return Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]" +
                    more,
                Hex({0, 10, 10, 255, 0, 0, 0, 190, 10, 0, 255, 0, 0, 100, 190, 0, 0, 255, 1, 190, 190, 255, 255, 0}));
}

std::string Type4WithFunction() {
  return Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1] /Function " +
                    kRgbRamp,
                Hex({0, 10, 10, 0, 0, 190, 10, 128, 0, 100, 190, 255}));
}

std::string Type5() {
  return Stream("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /VerticesPerRow 3 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex({10, 10, 255, 0, 0, 100, 30, 0, 255, 0, 190, 10, 0, 0, 255,  //
                     10, 190, 255, 255, 0, 100, 160, 0, 255, 255, 190, 190, 255, 0, 255}));
}

// One patch with curved sides: flag, 12 (or 16) points, 4 colours.
// One patch, and with flag 0 to 3 a second one continuing it (or, with
// another flag, a faulty one); BitsPerFlag 2 packs the flag into the first
// byte's top bits (each patch still starts on a byte).
std::vector<int> PatchBytes(int type, int flag, int flagBits) {
  auto put = [&](std::vector<int>& bytes, int f) { bytes.push_back(flagBits == 2 ? f << 6 : f); };
  std::vector<int> bytes;
  if (flagBits == 2) {
    // Flag, then the points' bits after its two: shift the whole patch.
    std::vector<int> plain = PatchBytes(type, flag, 8);
    std::vector<int> packed;
    const size_t first = type == 7 ? 16 * 2 + 12 + 1 : 12 * 2 + 12 + 1;
    auto pack = [&](size_t from, size_t count) {
      // 2 flag bits and count bytes make count + 1 bytes, the last one
      // holding only the final 2 bits.
      const int f = plain[from];
      uint32_t acc = static_cast<uint32_t>(f & 3);
      int bits = 2;
      for (size_t i = from + 1; i < from + count; ++i) {
        acc = (acc << 8) | static_cast<uint32_t>(plain[i]);
        bits += 8;
        while (bits >= 8) {
          packed.push_back(static_cast<int>((acc >> (bits - 8)) & 0xFF));
          bits -= 8;
        }
      }
      if (bits > 0)
        packed.push_back(static_cast<int>((acc << (8 - bits)) & 0xFF));
    };
    pack(0, first);
    if (plain.size() > first)
      pack(first, plain.size() - first);
    return packed;
  }
  put(bytes, 0);
  for (int v : {10, 10, 40, 70, 10, 130, 10, 190, 70, 160, 130, 190, 190, 190, 190, 130, 160, 70, 190, 10, 130, 40, 70,
                10})
    bytes.push_back(v);
  if (type == 7)
    for (int v : {70, 70, 70, 130, 130, 130, 130, 70})
      bytes.push_back(v);
  for (int v : {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0})
    bytes.push_back(v);
  if (flag >= 0) {
    put(bytes, flag);
    // The far edge of the continued side, as a Coons boundary of 8 points.
    const int edges[4][16] = {{0},
                              {120, 200, 160, 205, 200, 200, 230, 150, 230, 100, 200, 40, 160, 35, 120, 30},
                              {200, 120, 205, 160, 200, 200, 150, 230, 100, 230, 40, 200, 35, 160, 30, 120},
                              {-1}};
    if (flag == 1 || flag == 2) {
      for (int v : edges[flag])
        bytes.push_back(v);
    } else {
      for (int v : {150, 150, 120, 150, 100, 150, 80, 120, 80, 100, 60, 80, 80, 60, 120, 40})
        bytes.push_back(v);
    }
    if (type == 7)
      for (int v : {100, 100, 110, 110, 120, 120, 130, 130})
        bytes.push_back(v);
    for (int v : {0, 0, 0, 60, 200, 255})
      bytes.push_back(v);
  }
  return bytes;
}

std::string Patch(int type, int flag = -1, int flagBits = 8) {
  return Stream("/ShadingType " + std::to_string(type) +
                    " /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag " +
                    std::to_string(flagBits) + " /Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex(PatchBytes(type, flag, flagBits)));
}

// A gray image of width x height samples, a smooth ramp with a diagonal
// step so that reduction and rotation both show.
std::string GrayImage(int width, int height, const std::string& more = "") {
  std::vector<int> bytes;
  bytes.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bytes.push_back((x * 255 / std::max(1, width - 1) + (x > y ? 60 : 0)) % 256);
  return Stream("/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                    std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent 8" + more,
                Hex(bytes));
}

std::string RgbImage(const std::string& more = "") {
  return Stream("/Type /XObject /Subtype /Image /Width 4 /Height 3 /ColorSpace /DeviceRGB /BitsPerComponent 8" + more,
                Hex({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255, 0, 0, 0, 255, 255, 255,
                     128, 128, 128, 255, 128, 0, 0, 128, 255, 128, 255, 0}));
}

ShadingPage Image(const std::string& name, const std::string& matrix, const std::string& image,
                  const std::vector<std::string>& more = {}, const std::string& before = "") {
  std::vector<std::string> extra = {image};
  extra.insert(extra.end(), more.begin(), more.end());
  return {name, before + "q " + matrix + " cm /Im1 Do Q", "<< /XObject << /Im1 10 0 R >> /ExtGState << /G1 << /ca 0.5 >> >> >>",
          extra};
}

std::vector<ShadingPage> Pages() {
  return {
      Sh("type1-matrix", "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [0 150 -150 0 175 25] /Function 11 0 R >>",
         "",
         {Stream("/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2] /BitsPerSample 8",
                 Hex({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}))}),
      Sh("type1-domain",
         "<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 2 0 1] /Matrix [50 0 0 100 20 50] /Function "
         "<< /FunctionType 2 /Domain [0 2] /C0 [0] /C1 [1] /N 1 >> >>"),
      Sh("type1-function-array", "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [160 0 0 160 20 "
                                 "20] /Function " +
                                     kRgbArray + " >>"),
      Sh("type2-plain", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [40 0 160 0] /Function " + kRgbRamp + " >>"),
      Sh("type2-extend", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [40 40 160 160] /Extend [true true] "
                         "/Function " +
                             kRgbRamp + " >>"),
      Sh("type2-domain", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 0 200] /Domain [0.25 0.75] "
                         "/Extend [true false] /Function " +
                             kRgbRamp + " >>"),
      Sh("type2-function-array", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 30] /Function " +
                                     kRgbArray + " >>"),
      Sh("type2-long-diagonal", "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 200 200 0] /Function << "
                                "/FunctionType 2 /Domain [0 1] /C0 [0.4] /C1 [0.6] /N 1 >> >>"),
      Sh("type2-cmyk", "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 200 0] /Function << /FunctionType 2 "
                       "/Domain [0 1] /C0 [1 0 0 0] /C1 [0 0.5 1 0] /N 1 >> >>"),
      Sh("type3-plain", "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 10 100 100 90] /Function " +
                            kRgbRamp + " >>"),
      Sh("type3-extend", "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [70 80 5 110 120 60] /Extend [true true] "
                         "/Function " +
                             kRgbRamp + " >>"),
      Sh("type3-domain", "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 0 100 100 80] /Domain [0.5 1] "
                         "/Function " +
                             kRgbRamp + " >>"),
      Sh("type3-moved-on-page", "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 0 0 0 40] /Extend [false true] "
                                "/Function " +
                                    kRgbRamp + " >>",
         "1 0 0 1 150 150 cm "),
      Sh("type2-colours-out-of-range", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 200] /Function << "
                                       "/FunctionType 2 /Domain [0 1] /C0 [2 -1 0.5] /C1 [-0.5 1.5 3] /N 1 >> >>"),
      Sh("type4-colours-out-of-range",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 -1 2 -1 2 -1 2]",
                Hex({0, 10, 10, 255, 0, 0, 0, 190, 10, 0, 255, 0, 0, 100, 190, 0, 0, 255}))),
      Sh("type2-background-ignored-by-sh", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [80 0 120 0] "
                                           "/Background [0 1 0] /Function " +
                                               kRgbRamp + " >>"),
      Sh("shading-bbox", "<< /ShadingType 2 /ColorSpace /DeviceRGB /BBox [50 50 150 120] /Coords [0 0 200 0] "
                         "/Function " +
                             kRgbRamp + " >>"),
      Sh("shading-constant-alpha",
         "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 10 100 100 90] /Function " + kRgbRamp + " >>",
         "0 0.6 0 rg 20 20 100 100 re f /G1 gs "),
      Sh("type4-free-form", Type4()),
      Sh("type4-function", Type4WithFunction()),
      Sh("type5-lattice", Type5()),
      // Flags 0, 0, 0, 1, 2, 1: (P1, P2, P3), (P2, P3, P4), (P2, P4, P5), (P4, P5, P6).
      Sh("type4-continued-sides",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex({0, 10, 10, 255, 0, 0, 0, 90, 10, 0, 255, 0, 0, 10, 90, 0, 0, 255, 1, 90, 90, 255, 255, 0,
                     2, 190, 50, 0, 255, 255, 1, 190, 190, 255, 0, 255}))),
      // The second and third vertex of a new triangle complete it whatever
      // their flags: 0, 1, 2 and 0, 3, 7 are one triangle each.
      Sh("type4-flags-of-completing-vertices-unread",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex({0, 10, 10, 255, 0, 0, 1, 90, 10, 0, 255, 0, 2, 10, 90, 0, 0, 255, 0, 110, 110, 255, 255, 0,
                     3, 190, 110, 0, 255, 255, 7, 150, 190, 255, 0, 255}))),
      // A later triangle paints over an earlier one where they overlap.
      Sh("type4-later-over-earlier",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex({0, 10, 10, 255, 0, 0, 0, 150, 20, 255, 0, 0, 0, 40, 160, 255, 0, 0, 0, 60, 40, 0, 0, 255,
                     0, 190, 90, 0, 255, 0, 0, 70, 190, 0, 0, 255}))),
      // Three corners of one shared side within a pixel row: a flat edge.
      Sh("type4-flat-and-thin",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 200 0 200 0 1 0 1 0 1]",
                Hex({0, 0x0C, 0x00, 0x0C, 0x00, 255, 0, 0, 0, 0xF3, 0x00, 0x0C, 0x00, 0, 255, 0, 0, 0x80, 0x00,
                     0xF3, 0x00, 0, 0, 255, 0, 0x0C, 0x00, 0x80, 0x00, 0, 0, 0, 0, 0xF3, 0x00, 0x80, 0x20, 255,
                     255, 255, 0, 0x80, 0x00, 0x80, 0x10, 0, 128, 0}))),
      Sh("type4-cmyk",
         Stream("/ShadingType 4 /ColorSpace /DeviceCMYK /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1 0 1]",
                Hex({0, 10, 10, 255, 0, 0, 0, 0, 190, 10, 0, 255, 0, 0, 0, 100, 190, 0, 0, 255, 0}))),
      // An array of one-output functions reads one t per vertex (linear
      // ones: the corner colours are blended, the functions are not
      // evaluated again inside the triangle).
      Sh("type4-function-array",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1] /Function [<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> "
                "<< /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [0.9] /N 1 >> "
                "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]",
                Hex({0, 10, 10, 0, 0, 190, 10, 128, 0, 100, 190, 255}))),
      Sh("type6-coons", Patch(6)),
      Sh("type7-tensor", Patch(7)),
      Sh("type6-continued-on-side-1", Patch(6, 1)),
      Sh("type6-continued-on-side-2", Patch(6, 2)),
      Sh("type6-continued-on-side-3", Patch(6, 3)),
      Sh("type7-continued-on-side-1", Patch(7, 1)),
      Sh("type6-two-bit-flags", Patch(6, 3, 2)),
      AsPattern("pattern-type2-background", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [80 0 120 0] "
                                            "/Background [0 1 0] /Function " +
                                                kRgbRamp + " >>"),
      AsPattern("pattern-type3-background", "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 0 100 100 50] "
                                            "/Background [1 1 0] /Function " +
                                                kRgbRamp + " >>"),
      AsPattern("pattern-type4", Type4()),
      AsPattern("pattern-type6", Patch(6)),
      Image("image-rotated", "100 60 -60 100 110 10", RgbImage()),
      Image("image-skewed", "150 0 50 120 10 40", RgbImage()),
      Image("image-down-50x", "8 0 0 8 96 96", GrayImage(400, 400)),
      Image("image-down-50x-rotated", "0 8 -8 0 104 96", GrayImage(400, 400)),
      Image("image-down-wide", "180 0 0 20 10 90", GrayImage(1800, 40)),
      Image("image-up-20x", "160 0 0 160 20 20", GrayImage(8, 8)),
      Image("image-up-20x-rotated", "113 113 -113 113 100 -10", GrayImage(8, 8)),
      Image("image-decode-rgb", "160 0 0 120 20 40", RgbImage(" /Decode [1 0 1 0 1 0]")),
      Image("image-decode-gray", "160 0 0 160 20 20", GrayImage(16, 16, " /Decode [1 0]")),
      Image("image-constant-alpha", "160 0 0 120 20 40", RgbImage(), {}, "0 0 1 rg 0 0 100 100 re f /G1 gs "),
      Image("stencil-decode", "150 0 0 150 25 25",
            Stream("/Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true /Decode [1 0]", "A55A>"), {},
            "0.8 0.1 0.1 rg "),
      Image("stencil-rotated-alpha", "100 100 -100 100 100 0",
            Stream("/Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true", "A55A>"), {},
            "0 0 1 rg 0 0 100 100 re f /G1 gs 0.8 0.1 0.1 rg "),
      Image("image-soft-mask", "160 0 0 120 20 40", RgbImage(" /SMask 11 0 R"),
            {GrayImage(16, 16, "")}, "0 0 1 rg 0 0 200 100 re f "),
      Image("image-color-key-mask", "160 0 0 120 20 40", RgbImage(" /Mask 11 0 R"),
            {Stream("/Type /XObject /Subtype /Image /Width 4 /Height 3 /ImageMask true", "50A050>")},
            "0 0 1 rg 0 0 200 100 re f "),
  };
}

TEST(RenderShadingImage, EachPageIsDrawnRightAgainstThePeers) {
  for (const ShadingPage& page : Pages()) {
    SCOPED_TRACE(page.name);
    std::string path;
    OpenDocument(OnePage(page.content, page.resources, page.extra), path, 0);
    for (int dpi : {72, 150}) {
      const PeerFigures figures = CompareWithPeers(path, 1, dpi);
      ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.oursPoppler.sameSize && figures.oursMupdf.sameSize);
      EXPECT_TRUE(figures.Right()) << page.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

// Every output format draws every page; gray and CMYK pages carry ink where
// the RGB page does.
TEST(RenderShadingImage, EveryOutputFormatDrawsThePages) {
  for (const ShadingPage& page : Pages()) {
    SCOPED_TRACE(page.name);
    std::string path;
    OpenDocument(OnePage(page.content, page.resources, page.extra), path, 0);
    // A page that draws nothing in RGB (a function refused for its input
    // count, as the peers refuse it) carries no ink in any format.
    const DAL::Rendering::PageImage rgb = RenderFile(path, 1, 36, DAL::Rendering::PageImage::RGB);
    if (std::all_of(rgb.GetPixels().begin(), rgb.GetPixels().end(), [](uint8_t v) { return v == 255; }))
      continue;
    for (auto format : {DAL::Rendering::PageImage::Gray, DAL::Rendering::PageImage::CMYK,
                        DAL::Rendering::PageImage::RGBA}) {
      const DAL::Rendering::PageImage image = RenderFile(path, 1, 36, format);
      const auto& pixels = image.GetPixels();
      ASSERT_FALSE(pixels.empty());
      const uint8_t paper = format == DAL::Rendering::PageImage::CMYK ? 0 : 255;
      size_t marked = 0;
      for (size_t i = 0; i < pixels.size(); ++i)
        if (format == DAL::Rendering::PageImage::RGBA ? (i % 4 == 3 && pixels[i] != 0) : pixels[i] != paper)
          ++marked;
      EXPECT_GT(marked, 0u) << "format " << static_cast<int>(format);
    }
  }
}

// The colours of one RGB page, row by row.
struct Pixels {
  DAL::Rendering::PageImage image;
  const uint8_t* At(uint32_t x, uint32_t y) const { return image.GetPixels().data() + (y * image.GetWidth() + x) * 3; }
};

Pixels Draw(const ShadingPage& page, double dpi) {
  std::string path;
  OpenDocument(OnePage(page.content, page.resources, page.extra), path, 0);
  return Pixels{RenderFile(path, 1, dpi)};
}

// A zero-length axis puts every point at the start: painted in the start
// colour when the start is extended, else left alone.
TEST(RenderShadingImage, ZeroLengthAxisPaintsTheStartOnlyWhenExtended) {
  for (bool extend : {true, false}) {
    SCOPED_TRACE(extend);
    const Pixels pixels = Draw(Sh("zero-axis", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [100 100 100 100] "
                                               "/Extend [" +
                                                   std::string(extend ? "true" : "false") + " false] /Function " +
                                                   kRgbRamp + " >>"),
                               72);
    for (uint32_t at : {5u, 100u, 190u}) {
      const uint8_t* p = pixels.At(at, at);
      EXPECT_EQ(p[0], 255);
      EXPECT_EQ(p[1], extend ? 0 : 255);
      EXPECT_EQ(p[2], extend ? 0 : 255);
    }
  }
}

// A shading's functions must give the colour space its components: a
// function array of fewer (or one function of fewer outputs) gives no
// colour and paints nothing, and functions beyond the space's count are
// left out, the others keeping their places.
TEST(RenderShadingImage, FunctionsShortOfTheSpacePaintNothingAndExtraOnesAreLeftOut) {
  const std::string gray = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";
  auto axial = [](const std::string& function) {
    return Sh("axial", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Extend [true true] "
                       "/Function " +
                           function + " >>");
  };
  for (const std::string& shortOf : {"[" + gray + " " + gray + "]", gray}) {
    SCOPED_TRACE(shortOf);
    const Pixels pixels = Draw(axial(shortOf), 72);
    for (uint32_t at : {5u, 100u, 190u}) {
      const uint8_t* p = pixels.At(at, at);
      EXPECT_EQ(p[0], 255);
      EXPECT_EQ(p[1], 255);
      EXPECT_EQ(p[2], 255);
    }
  }
  const Pixels three = Draw(axial(kRgbArray), 72);
  const Pixels four = Draw(axial(kRgbArray.substr(0, kRgbArray.size() - 1) + " " + gray + "]"), 72);
  ASSERT_EQ(three.image.GetPixels().size(), four.image.GetPixels().size());
  EXPECT_TRUE(three.image.GetPixels() == four.image.GetPixels());
  // The three functions paint: red falls and blue rises along the axis.
  EXPECT_GT(three.At(10, 100)[0], three.At(190, 100)[0]);
  EXPECT_LT(three.At(10, 100)[2], three.At(190, 100)[2]);
}

// A lattice of one colour with uneven inner vertices covers its square
// without a seam at any resolution: every pixel inside is painted.
TEST(RenderShadingImage, MeshTrianglesMeetWithoutSeams) {
  std::vector<int> bytes;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      const bool inner = row > 0 && row < 4 && col > 0 && col < 4;
      bytes.push_back(20 + col * 40 + (inner ? (row * 7 + col * 3) % 13 - 6 : 0));
      bytes.push_back(20 + row * 40 + (inner ? (row * 5 + col * 11) % 17 - 8 : 0));
      for (int c : {0, 128, 255})
        bytes.push_back(c);
    }
  const ShadingPage page =
      Sh("lattice", Stream("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                           "/VerticesPerRow 5 /Decode [0 255 0 255 0 1 0 1 0 1]",
                           Hex(bytes)));
  for (double dpi : {72.0, 97.0, 150.0, 211.0}) {
    SCOPED_TRACE(dpi);
    const Pixels pixels = Draw(page, dpi);
    const double scale = dpi / 72;
    const uint32_t first = static_cast<uint32_t>(std::ceil(21 * scale)), last = static_cast<uint32_t>(179 * scale);
    size_t holes = 0;
    for (uint32_t y = first; y < last; ++y)
      for (uint32_t x = first; x < last; ++x) {
        const uint8_t* p = pixels.At(x, y);
        if (p[0] != 0 || p[2] != 255)
          ++holes;
      }
    EXPECT_EQ(holes, 0u);
  }
}

// Each triangle of a mesh reaches a pixel beyond its sides, so where two
// meet the later one covers the pixels on their shared side whole: those
// pixels take its colour, not a mix of the two, at every resolution.
TEST(RenderShadingImage, TheLaterOfTwoMeshTrianglesCoversTheirSharedSide) {
  const ShadingPage page =
      Sh("two", Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                       "/BitsPerFlag 8 /Decode [0 255 0 255 0 1 0 1 0 1]",
                       Hex({0, 10, 10, 255, 0, 0, 0, 190, 10, 255, 0, 0, 0, 10, 190, 255, 0, 0,
                            0, 190, 10, 0, 0, 255, 0, 190, 190, 0, 0, 255, 0, 10, 190, 0, 0, 255})));
  for (double dpi : {72.0, 150.0}) {
    SCOPED_TRACE(dpi);
    const Pixels pixels = Draw(page, dpi);
    const uint32_t first = static_cast<uint32_t>(30 * dpi / 72), last = static_cast<uint32_t>(170 * dpi / 72);
    size_t mixed = 0;
    // The shared side runs from device (10, 10) to (190, 190) points: the
    // pixels (i, i) have their centres on it.
    for (uint32_t i = first; i < last; ++i) {
      const uint8_t* p = pixels.At(i, i);
      if (p[0] != 0 || p[1] != 0 || p[2] != 255)
        ++mixed;
    }
    EXPECT_EQ(mixed, 0u);
  }
}

// A triangle whose corners lie on one line has no area: reaching beyond
// its sides must not turn it into a drawn line, so the page stays white.
TEST(RenderShadingImage, TriangleWithCornersOnALinePaintsNothing) {
  const std::vector<std::vector<int>> corners = {{10, 10, 100, 100, 190, 190},
                                                 {10, 100, 100, 100, 190, 100},
                                                 {100, 10, 100, 190, 100, 60},
                                                 {50, 50, 50, 50, 150, 150}};
  for (const std::vector<int>& c : corners) {
    std::vector<int> bytes;
    for (int v = 0; v < 3; ++v)
      bytes.insert(bytes.end(), {0, c[2 * v], c[2 * v + 1], 255 * (v == 0), 255 * (v == 1), 255 * (v == 2)});
    const ShadingPage page =
        Sh("collinear", Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                               "/BitsPerFlag 8 /Decode [0 255 0 255 0 1 0 1 0 1]",
                               Hex(bytes)));
    for (double dpi : {72.0, 150.0}) {
      SCOPED_TRACE(testing::Message() << "corners " << c[0] << "," << c[1] << " " << c[2] << "," << c[3] << " "
                                      << c[4] << "," << c[5] << " at " << dpi << " dpi");
      const Pixels pixels = Draw(page, dpi);
      size_t painted = 0;
      const std::vector<uint8_t>& all = pixels.image.GetPixels();
      ASSERT_FALSE(all.empty());
      for (uint8_t value : all)
        if (value != 255)
          ++painted;
      EXPECT_EQ(painted, 0u);
    }
  }
}

std::string ImageCorpusFile(const std::string& relative) {
  return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + relative;
}

TEST(RenderShadingImage, CorpusImagePagesAreDrawnRightAgainstThePeers) {
  const char* const files[] = {"003-pdflatex-image/pdflatex-image.pdf", "007-imagemagick-images/imagemagick-images.pdf",
                               "018-base64-image/base64image.pdf", "019-grayscale-image/grayscale-image.pdf",
                               "023-cmyk-image/cmyk-image.pdf"};
  for (const char* file : files) {
    const std::string copy = WithoutAnnotations(ImageCorpusFile(file));
    ASSERT_FALSE(copy.empty()) << file;
    DAL::Document::Ptr document = OpenDocumentFile(copy, 0);
    uint32_t pages = 0;
    {
      DAL::Core::AutoLock lock(document->GetCore());
      pages = static_cast<uint32_t>(document->GetPages().size());
    }
    for (uint32_t page = 1; page <= pages; ++page) {
      for (int dpi : {72, 150}) {
        SCOPED_TRACE(std::string(file) + " page " + std::to_string(page) + " at " + std::to_string(dpi));
        const PeerFigures figures = CompareWithPeers(copy, page, dpi);
        ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
        EXPECT_TRUE(figures.Right()) << figures.Describe();
      }
    }
  }
}

void ExpectCode(const std::vector<ShadingPage>& pages, const std::string& code) {
  for (const ShadingPage& page : pages) {
    SCOPED_TRACE(page.name);
    std::string path;
    OpenDocument(OnePage(page.content, page.resources, page.extra), path, 0);
    for (auto format : {DAL::Rendering::PageImage::RGB, DAL::Rendering::PageImage::Gray,
                        DAL::Rendering::PageImage::CMYK, DAL::Rendering::PageImage::RGBA})
      EXPECT_EQ(CodeOf([&]() { RenderFile(path, 1, 72, format); }), code);
  }
}

// A patch whose edge flag is none of 0 to 3 is a syntax fault of the
// mesh, read with its points and colours first (flag 1 would continue the
// last patch, so it shows that such a patch is read as one).
TEST(RenderShadingImage, PatchWithAnUnknownEdgeFlagIsASyntaxFault) {
  auto mesh = [](int type, int flag) {
    std::vector<int> bytes = {0, 10, 10, 40, 70, 10, 130, 10, 190, 70, 160, 130, 190, 190, 190,
                              190, 130, 160, 70, 190, 10, 130, 40, 70, 10};
    if (type == 7)
      for (int v : {70, 70, 70, 130, 130, 130, 130, 70})
        bytes.push_back(v);
    for (int v : {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0})
      bytes.push_back(v);
    if (flag >= 0) {
      bytes.push_back(flag);
      for (int v : {150, 150, 120, 150, 100, 150, 80, 120, 80, 100, 60, 80, 80, 60, 120, 40})
        bytes.push_back(v);
      if (type == 7)
        for (int v : {100, 100, 110, 110, 120, 120, 130, 130})
          bytes.push_back(v);
      for (int v : {0, 0, 0, 0, 0, 0})
        bytes.push_back(v);
    }
    return Sh("mesh", Stream("/ShadingType " + std::to_string(type) +
                                 " /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                                 "/Decode [0 255 0 255 0 1 0 1 0 1]",
                             Hex(bytes)));
  };
  for (int type : {6, 7}) {
    SCOPED_TRACE(type);
    const Pixels alone = Draw(mesh(type, -1), 72);
    EXPECT_NE(Draw(mesh(type, 1), 72).image.GetPixels(), alone.image.GetPixels());
    std::vector<ShadingPage> faulty;
    for (int flag : {4, 5, 7, 255})
      faulty.push_back(mesh(type, flag));
    ExpectCode(faulty, "MUZ::ERR_PDF_SYNTAX");
  }
}

// Mesh data that ends before its first triangle, its first two rows or its
// first patch draws nothing and reports nothing; the page draws on, in every
// output format, without a read past the data.
TEST(RenderShadingImage, MeshDataShortOfItsFirstShapeDrawsNothing) {
  ExpectCode(
      {
      Sh("type4-cut-short",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex({0, 10, 10, 255, 0, 0, 0, 190, 10, 0, 255, 0, 0, 100}))),
      Sh("type5-one-row", Stream("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                                 "/VerticesPerRow 3 /Decode [0 255 0 255 0 1 0 1 0 1]",
                                 Hex({10, 10, 255, 0, 0, 100, 30, 0, 255, 0, 190, 10, 0, 0, 255, 10}))),
      Sh("type6-cut-short", Stream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                                   "/BitsPerFlag 8 /Decode [0 255 0 255 0 1 0 1 0 1]",
                                   Hex({0, 10, 10, 40, 70, 10, 130}))),
      },
      "");
}

// Mesh data whose edge flags continue nothing or take none of the known
// values, a lattice of rows of one vertex, or a mesh without a Decode array,
// is a syntax fault of the shading.
TEST(RenderShadingImage, DamagedMeshDataIsASyntaxFault) {
  ExpectCode(
      {
      Sh("type4-flag-without-triangle",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex({1, 10, 10, 255, 0, 0, 2, 190, 10, 0, 255, 0}))),
      // An edge flag none of 0, 1 and 2 where a triangle would start, after
      // two whole triangles.
      Sh("type4-unknown-flag-after-two-triangles",
         Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                "/Decode [0 255 0 255 0 1 0 1 0 1]",
                Hex({0, 10, 10, 255, 0, 0, 0, 190, 10, 0, 255, 0, 0, 100, 190, 0, 0, 255, 1, 190, 190, 255, 255, 0,
                     3, 10, 190, 0, 0, 0}))),
      Sh("type5-one-column", Stream("/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                                    "/VerticesPerRow 1 /Decode [0 255 0 255 0 1 0 1 0 1]",
                                    Hex({10, 10, 255, 0, 0, 100, 30, 0, 255, 0}))),
      Sh("type6-continues-nothing", Stream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 "
                                           "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 255 0 255 0 1 0 1 0 1]",
                                           Hex({2, 10, 10, 40, 70, 10, 130, 10, 190, 70, 160, 130, 190, 190, 190,
                                                190, 130, 255, 0, 0, 0, 255, 0}))),
      Sh("type6-no-decode", Stream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 "
                                   "/BitsPerComponent 8 /BitsPerFlag 8",
                                   Hex({0, 10, 10}))),
      },
      "MUZ::ERR_PDF_SYNTAX");
}

// An edge flag that no shape of the mesh can start with is a fault of
// drawing the shading: the record names the drawing and carries no data.
// The triangles and patches before it stay in the page, where the fault
// left them.
TEST(RenderShadingImage, UnknownEdgeFlagIsRaisedByTheShadingDrawing) {
  struct Case {
    ShadingPage page;
    uint32_t x, y; // a pixel inside the shapes before the bad flag
    bool painted;  // false: there are none, and the pixel stays blank
  };
  const Case cases[] = {
      {Sh("type4-unknown-flag",
          Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                 "/Decode [0 255 0 255 0 1 0 1 0 1]",
                 Hex({0, 10, 10, 255, 0, 0, 0, 190, 10, 0, 255, 0, 0, 100, 190, 0, 0, 255, 3, 10, 190, 0, 0, 0}))),
       100, 140, true},
      {Sh("type4-unknown-flag-after-two-triangles",
          Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                 "/Decode [0 255 0 255 0 1 0 1 0 1]",
                 Hex({0, 10, 10, 255, 0, 0, 0, 190, 10, 0, 255, 0, 0, 100, 190, 0, 0, 255, 1, 190, 190, 255, 255, 0,
                      3, 10, 190, 0, 0, 0}))),
       170, 40, true},
      {Sh("type6-flag-4-after-a-patch", Patch(6, 4)), 100, 100, true},
      {Sh("type7-flag-255-after-a-patch", Patch(7, 255)), 100, 100, true},
      {Sh("type6-continues-nothing", Stream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 "
                                            "/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 255 0 255 0 1 0 1 0 1]",
                                            Hex({2,   10,  10,  40,  70,  10,  130, 10, 190, 70,  160, 130,
                                                 190, 190, 190, 190, 130, 255, 0,   0,  0,   255, 0}))),
       100, 100, false},
  };
  for (const Case& one : cases) {
    const ShadingPage& page = one.page;
    SCOPED_TRACE(page.name);
    std::string path;
    OpenDocument(OnePage(page.content, page.resources, page.extra), path, 0);
    DAL::Document::Ptr document = OpenDocumentFile(path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    Pixels pixels;
    KOB::Errors errors;
    try {
      pixels.image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB);
    } catch (const KOB::Errors& thrown) {
      errors = thrown;
    }
    ASSERT_FALSE(errors.empty());
    const KOB::Error& first = errors.front();
    EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", first.GetCode());
    ASSERT_NE(nullptr, first.GetFunction());
    EXPECT_NE(std::string::npos, std::string(first.GetFunction()).find("Renderer::DrawShading("))
        << first.GetFunction();
    // The signature names the instance: the RGB layout's colour and its
    // triangle span.
    for (const char* argument : {"rBaseType = agg::renderer_base<", "colorType = agg::rgba8",
                                 "spanGouraud = agg::span_gouraud_rgba<agg::rgba8"})
      EXPECT_NE(std::string::npos, std::string(first.GetFunction()).find(argument)) << argument;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(L"", first.GetData(i)) << i;
    ASSERT_EQ(200u, pixels.image.GetWidth());
    ASSERT_EQ(200u, pixels.image.GetHeight());
    const uint8_t* p = pixels.At(one.x, one.y);
    const bool blank = p[0] == 255 && p[1] == 255 && p[2] == 255;
    EXPECT_EQ(one.painted, !blank) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  }
}

// A mesh evaluates its functions once per vertex: an array of functions
// shorter than the colour space's count ends the drawing at the first
// vertex, where an axial shading paints nothing.
TEST(RenderShadingImage, MeshFunctionsShortOfTheSpaceEndTheDrawing) {
  const std::string shortArray = "[<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> "
                                 "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]";
  ExpectCode({Sh("type4-two-functions-for-rgb",
                 Stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                        "/BitsPerFlag 8 /Decode [0 255 0 255 0 1] /Function " +
                            shortArray,
                        Hex({0, 10, 10, 0, 0, 190, 10, 128, 0, 100, 190, 255})))},
             "MUZ::ERR_PDF_STRUCTURE");
}

// A shading painted by sh under a CTM that flattens the page onto a line
// has no shading space to map the pixels back into: nothing is painted and
// nothing fails, whatever the shading's type, in every output format.
TEST(RenderShadingImage, AShadingUnderAFlatteningMatrixPaintsNothing) {
  const std::vector<ShadingPage> pages = {
      Sh("type1-flat-ctm", "<< /ShadingType 1 /ColorSpace /DeviceRGB /Function " + kRgbRamp + " >>",
         "1 0 0 0 0 0 cm "),
      Sh("type2-flat-ctm",
         "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Extend [true true] /Function " + kRgbRamp +
             " >>",
         "1 0 0 0 0 0 cm "),
      Sh("type3-flat-ctm",
         "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 0 100 100 90] /Extend [true true] /Function " +
             kRgbRamp + " >>",
         "0 0 0 1 0 0 cm "),
  };
  ExpectCode(pages, "");
  for (const ShadingPage& page : pages) {
    SCOPED_TRACE(page.name);
    const Pixels pixels = Draw(page, 72);
    size_t painted = 0;
    for (uint32_t y = 0; y < 200; y += 7)
      for (uint32_t x = 0; x < 200; x += 7) {
        const uint8_t* p = pixels.At(x, y);
        if (p[0] != 255 || p[1] != 255 || p[2] != 255)
          ++painted;
      }
    EXPECT_EQ(painted, 0u);
  }
}

// Degenerate geometry and absurd patterns draw what they can, never hang
// and never fail the page.
TEST(RenderShadingImage, DegenerateShadingsAndPatternsDrawWithoutFailing) {
  ExpectCode(
      {Sh("type2-zero-axis", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [100 100 100 100] /Extend [true true] "
                            "/Function " +
                                kRgbRamp + " >>"),
      Sh("type3-zero-radii", "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 0 100 100 0] /Extend [true "
                             "true] /Function " +
                                 kRgbRamp + " >>"),
      Sh("type1-singular-matrix", "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [0 0 0 0 0 0] /Function " +
                                      kRgbRamp + " >>"),
      Sh("shading-huge-coords", "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [-100000000 0 100000000 0] /Function " +
                                    kRgbRamp + " >>",
         "100000 0 0 100000 0 0 cm 100000 0 0 100000 0 0 cm "),
      {"tiling-tiny-step",
       "/Pattern cs /P1 scn 0 0 200 200 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       {PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /Resources << >> /BBox [0 0 10 10] /XStep 0.0001 /YStep 0.0001",
                           "1 0 0 rg 0 0 5 5 re f")}},
      Image("image-huge-declared-size", "200 0 0 200 0 0",
            Stream("/Type /XObject /Subtype /Image /Width 100000 /Height 100000 /ColorSpace /DeviceRGB "
                   "/BitsPerComponent 8",
                   "FF0000>")),
      Image("image-down-to-nothing", "0.001 0 0 0.001 100 100", GrayImage(64, 64)),
      {"tiling-zero-step",
       "/Pattern cs /P1 scn 0 0 200 200 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       {PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /Resources << >> /BBox [0 0 10 10] /XStep 0 "
                           "/YStep 10",
                           "1 0 0 rg 0 0 5 5 re f")}},
      {"tiling-huge-coordinates",
       "100000 0 0 100000 0 0 cm 100000 0 0 100000 0 0 cm /Pattern cs /P1 scn 0 0 200 200 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       {PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /Resources << >> /BBox [0 0 10 10] /XStep 10 /YStep 10",
                           "1 0 0 rg 0 0 5 5 re f")}},
      },
      "");
}

} // namespace RenderShadingImageDetail
} // namespace
} // namespace MUZ
} // namespace Brevanteclor
