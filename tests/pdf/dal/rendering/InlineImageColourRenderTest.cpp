// Inline images written with the short names an inline image may use: the
// device colour spaces /G, /RGB and /CMYK, /I for an indexed space (its base
// abbreviated too), a colour space named from the page's resources, and the
// short /D for a decode array. Each is drawn in the colours both peers draw.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

struct InlineCase {
  const char* what;
  const char* entries; // the image's entries but /W, /H and /BPC
  // CMYK: the peers convert it to RGB each its own way (here mutool without
  // colour management), so the image is held to our own drawing of the same
  // samples as an image object instead.
  bool cmyk;
  int bpc;
  std::string samples; // two by two samples, rows top down
};

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values)
    out += char(v);
  return out;
}

// Sample bytes stay clear of white space and of "EI", so that the end of
// each image's data is found the same way by every reader.
const InlineCase kInlineCases[] = {
    {"gray", "/CS /G", false, 8, Bytes({0x20 + 1, 0x60, 0xa0, 0xd0})},
    {"gray decoded", "/CS /G /D [1 0]", false, 8, Bytes({0x21, 0x60, 0xa0, 0xd0})},
    {"rgb", "/CS /RGB", false, 8, Bytes({0xf0, 0x10, 0x10, 0x10, 0xf0, 0x10, 0x10, 0x10, 0xf0, 0xf0, 0xf0, 0x10})},
    {"rgb decoded", "/CS /RGB /D [1 0 0 1 1 0]", false, 8,
     Bytes({0xf0, 0x10, 0x10, 0x10, 0xf0, 0x10, 0x10, 0x10, 0xf0, 0xf0, 0xf0, 0x10})},
    {"cmyk", "/CS /CMYK", true, 8,
     Bytes({0xf0, 0x11, 0x11, 0x11, 0x11, 0xf0, 0x11, 0x11, 0x11, 0x11, 0xf0, 0x11, 0x11, 0x11, 0x11, 0xa0})},
    {"indexed", "/CS [/I /RGB 3 <ff2020 20c020 2020ff ffc020>]", false, 8, Bytes({0, 1, 2, 3})},
    {"indexed decoded", "/CS [/I /RGB 3 <ff2020 20c020 2020ff ffc020>] /D [3 0]", false, 8, Bytes({0, 1, 2, 3})},
    {"one bit gray decoded", "/CS /G /D [1 0]", false, 1, Bytes({0x80, 0x40})},
    {"named indexed", "/CS /CS0", false, 8, Bytes({0, 1, 2, 3})},
    {"named cmyk", "/CS /CS1", true, 8,
     Bytes({0xf0, 0x11, 0x11, 0x11, 0x11, 0xf0, 0x11, 0x11, 0x11, 0x11, 0xf0, 0x11, 0x11, 0x11, 0x11, 0xa0})},
    {"named gray decoded", "/CS /CS2 /D [1 0]", false, 8, Bytes({0x21, 0x60, 0xa0, 0xd0})},
    {"indexed over gray, four bits", "/CS [/I /G 15 <00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff>]", false, 4,
     Bytes({0x2c, 0x7f})},
    {"indexed two bits decoded", "/CS [/I /RGB 3 (\377\040\040\040\300\040\040\040\377\377\300\040)] /D [3 0]",
     false, 2, Bytes({0x1b, 0xe4})},
    {"mask decoded", "/IM true /D [1 0]", false, 1, Bytes({0x80, 0x40})},
    {"gray four bits decoded", "/CS /G /D [1 0]", false, 4, Bytes({0x3c, 0xa5})},
    {"hex gray", "/CS /G /F /AHx", false, 8, "2160a0d0>"},
    {"full names", "/ColorSpace /DeviceRGB /Decode [0 1 1 0 0 1]", false, 8,
     Bytes({0xf0, 0x10, 0x10, 0x10, 0xf0, 0x10, 0x10, 0x10, 0xf0, 0xf0, 0xf0, 0x10})},
    {"gray decoded into part of the range", "/CS /G /D [0.2 0.8]", false, 8, Bytes({0x21, 0x60, 0xa0, 0xd0})},
    {"indexed with a whole-range decode", "/CS [/I /RGB 3 <ff2020 20c020 2020ff ffc020>] /D [0 255]", false, 8,
     Bytes({0, 1, 2, 3})},
    {"indexed spelt out, one bit, decoded", "/CS [/Indexed /DeviceGray 1 <30 c0>] /D [1 0]", false, 1,
     Bytes({0x80, 0x40})},
    {"interpolated rgb", "/CS /RGB /I true", false, 8,
     Bytes({0xf0, 0x10, 0x10, 0x10, 0xf0, 0x10, 0x10, 0x10, 0xf0, 0xf0, 0xf0, 0x10})},
};

// The page of one case (or, when which is negative, of every case the peers
// are held to), each image a 40-point square in a row of a 240 x 256 page;
// with asObject, the case's samples drawn as an image object instead.
std::string InlinePage(int which, bool asObject = false) {
  std::string content;
  int slot = 0;
  for (int k = 0; k < int(sizeof kInlineCases / sizeof kInlineCases[0]); ++k) {
    const InlineCase& c = kInlineCases[k];
    if (which >= 0 ? k != which : c.cmyk)
      continue;
    const int x = 10 + (slot % 5) * 46, y = 206 - (slot / 5) * 46;
    ++slot;
    content += "q 40 0 0 40 " + std::to_string(x) + " " + std::to_string(y) + " cm 0 0 1 rg ";
    if (asObject)
      content += "/Im0 Do Q\n";
    else
      content += "BI /W 2 /H 2 /BPC " + std::to_string(c.bpc) + " " + c.entries + " ID " + c.samples + "\nEI Q\n";
  }
  const std::string resources = "<< /ColorSpace << /CS0 [/Indexed /DeviceRGB 3 <ff2020 20c020 2020ff ffc020>]"
                                " /CS1 /DeviceCMYK /CS2 [/Indexed /DeviceGray 255 10 0 R] >>"
                                " /XObject << /Im0 11 0 R >> >>";
  std::string ramp;
  for (int v = 0; v < 256; ++v)
    ramp += char(v);
  const InlineCase& first = kInlineCases[which >= 0 ? which : 0];
  const std::string object = PdfBuilder::Stream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent " + std::to_string(first.bpc) +
          " /ColorSpace /DeviceCMYK",
      first.samples);
  return OnePage(content, resources, {PdfBuilder::Stream("", ramp), object}, 240, 256);
}

TEST(InlineImageColourRender, ShortNamesAndDecodeArraysDrawAsBothPeersDraw) {
  for (int k = -1; k < int(sizeof kInlineCases / sizeof kInlineCases[0]); ++k) {
    if (k >= 0 && kInlineCases[k].cmyk)
      continue;
    SCOPED_TRACE(k < 0 ? std::string("all on one page") : std::string(kInlineCases[k].what));
    std::string path;
    OpenDocument(InlinePage(k), path, 0);
    ExpectRightAgainstEachPeer(path, {72});
  }
}

TEST(InlineImageColourRender, ShortCmykNamesDrawAsTheSameImageObject) {
  for (int k = 0; k < int(sizeof kInlineCases / sizeof kInlineCases[0]); ++k) {
    if (!kInlineCases[k].cmyk)
      continue;
    SCOPED_TRACE(kInlineCases[k].what);
    std::string inlinePath, objectPath;
    OpenDocument(InlinePage(k), inlinePath, 0);
    OpenDocument(InlinePage(k, true), objectPath, 0);
    const DAL::Rendering::PageImage inlined = Drawn(inlinePath, false), object = Drawn(objectPath, false);
    ASSERT_EQ(inlined.GetWidth(), object.GetWidth());
    // The square is drawn (not left white) and in the object's colours.
    EXPECT_NE(PixelOf(inlined, 20, 30), 0xFFFFFFu);
    EXPECT_TRUE(inlined.GetPixels() == object.GetPixels());
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
