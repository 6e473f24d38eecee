// How images are sampled: only one of more than 1.125 samples per device
// pixel along an axis is reduced by area; one of 1.125 or fewer keeps its
// own samples and each pixel shows the sample under its centre, found in
// 1/256 of a sample, so that a centre on a sample edge takes the sample
// after it. And pages of small images drawn large (made by
// tests/tools/make_costly_image_pages.py) drawn as both peers draw them.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A 100 x 100 image whose neighbouring samples all differ, in DeviceRGB
// (which the sRGB output takes as it stands), its three channels alike.
int Sample(int x, int y) { return (x * 37 + y * 101) % 256; }

std::string Image() {
  std::string samples;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      samples += std::string(3, static_cast<char>(Sample(x, y)));
  return PdfBuilder::Stream(
      "/Type /XObject /Subtype /Image /Width 100 /Height 100 /BitsPerComponent 8 /ColorSpace /DeviceRGB", samples);
}

TEST(ImageSamplingRender, OnlyImagesOfMoreThanOneAndAnEighthSamplesAPixelAreReduced) {
  struct Case {
    int size; // device pixels (points at 72 dpi) the image is drawn over
    bool reduced;
  };
  // 100 samples over 90 pixels: 1.11; over 89: 1.1236; over 88: 1.136.
  for (const Case& c : {Case{100, false}, Case{90, false}, Case{89, false}, Case{88, true}, Case{80, true}}) {
    SCOPED_TRACE(c.size);
    std::string path;
    const std::string s = std::to_string(c.size);
    OpenDocument(OnePage("q " + s + " 0 0 " + s + " 0 0 cm /A Do Q", "<< /XObject << /A 10 0 R >> >>", {Image()},
                         c.size, c.size),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    int nearest = 0;
    for (int py = 0; py < c.size; ++py)
      for (int px = 0; px < c.size; ++px) {
        // The samples under the pixel's centre (two where it falls on a
        // sample edge).
        const double fx = (px + 0.5) * 100.0 / c.size, fy = (py + 0.5) * 100.0 / c.size;
        std::set<int> under;
        for (double ex : {-1e-9, 1e-9})
          for (double ey : {-1e-9, 1e-9})
            under.insert(Sample(static_cast<int>(fx + ex), static_cast<int>(fy + ey)));
        nearest += under.count(static_cast<int>(PixelOf(page, px, py) & 0xFF)) > 0;
      }
    if (c.reduced)
      EXPECT_LT(nearest, c.size * c.size / 2) << "averaged, most pixels are no single sample";
    else
      EXPECT_EQ(nearest, c.size * c.size) << "every pixel is the sample under its centre";
  }
}

// An image inside a clip of another shape than whole pixels shows its own
// samples where the clip holds a pixel whole, nothing where the clip holds
// none of it and a mix of sample and page on the clip's edge; a clip apart
// from the image leaves the page as it was.
TEST(ImageSamplingRender, AClippedImageShowsOnlyWithinItsClip) {
  enum Expect { Sampled, Untouched, Either };
  struct Case {
    const char* name;
    const char* clip;
    // Which of the three a pixel must be.
    Expect (*expect)(int px, int py);
  };
  const Case cases[] = {
      {"a triangle", "0 0 m 100 0 l 0 100 l h W n",
       [](int px, int py) { return px < py - 1 ? Sampled : (px > py + 1 ? Untouched : Either); }},
      {"a box on half pixels", "0 0 50.5 100 re W n",
       [](int px, int) { return px < 50 ? Sampled : (px > 50 ? Untouched : Either); }},
      {"a box apart from the image", "200 200 10 10 re W n", [](int, int) { return Untouched; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(std::string("q ") + c.clip + " 100 0 0 100 0 0 cm /A Do Q",
                         "<< /XObject << /A 10 0 R >> >>", {Image()}, 100, 100),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    int wrong = 0, mixed = 0;
    for (int py = 0; py < 100; ++py)
      for (int px = 0; px < 100; ++px) {
        const uint32_t pixel = PixelOf(page, px, py);
        const uint32_t v = static_cast<uint32_t>(Sample(px, py));
        const bool sampled = pixel == (v << 16 | v << 8 | v), untouched = pixel == 0xFFFFFFu;
        switch (c.expect(px, py)) {
        case Sampled: wrong += !sampled; break;
        case Untouched: wrong += !untouched; break;
        case Either: mixed += !sampled && !untouched; break;
        }
      }
    EXPECT_EQ(wrong, 0);
    if (c.expect(50, 50) == Either) {
      EXPECT_GT(mixed, 0) << "the clip's edge mixes sample and page";
    }
  }
}

// Two samples (red, blue) across, or down, over 5 pixels: the middle
// pixel's centre lies on the edge between them and takes the second; the
// pixels either side their own sample; a quarter-turned and a slanted
// image alike.
TEST(ImageSamplingRender, APixelCentreOnASampleEdgeTakesTheSampleAfterIt) {
  const std::string redBlue = std::string("\xff\x00\x00\x00\x00\xff", 6);
  struct Case {
    const char* name;
    int width, height; // samples
    std::string matrix;
    std::vector<std::pair<int, int>> red, blue; // pixels (x, y) of a 5 x 5 page
  };
  const Case cases[] = {
      {"across", 2, 1, "5 0 0 5 0 0", {{0, 2}, {1, 2}}, {{2, 2}, {3, 2}, {4, 2}}},
      {"down", 1, 2, "5 0 0 5 0 0", {{2, 0}, {2, 1}}, {{2, 2}, {2, 3}, {2, 4}}},
      // A quarter turn: the image's first column runs down the page.
      {"turned", 2, 1, "0 -5 5 0 0 5", {{2, 0}, {2, 1}}, {{2, 2}, {2, 3}, {2, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage("q " + c.matrix + " cm /A Do Q", "<< /XObject << /A 10 0 R >> >>",
                         {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width " + std::to_string(c.width) +
                                                 " /Height " + std::to_string(c.height) +
                                                 " /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                                             redBlue)},
                         5, 5),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    for (const auto& [x, y] : c.red)
      EXPECT_EQ(PixelOf(page, x, y), 0xFF0000u) << x << ", " << y;
    for (const auto& [x, y] : c.blue)
      EXPECT_EQ(PixelOf(page, x, y), 0x0000FFu) << x << ", " << y;
  }
}

// A stencil's Decode: none or 0 1 paints its zero samples, 1 0 its ones;
// any other (one value, 0.5 1, 1 1) leaves the stencil undrawn.
TEST(ImageSamplingRender, AStencilsDecodeSaysWhichSamplesPaint) {
  struct Case {
    const char* decode;
    uint32_t left, right; // the pixels over the zero and the one sample
  };
  const Case cases[] = {{"", 0xFF0000u, 0xFFFFFFu},           {"/Decode [0 1]", 0xFF0000u, 0xFFFFFFu},
                        {"/Decode [1 0]", 0xFFFFFFu, 0xFF0000u}, {"/Decode [0.5 1]", 0xFFFFFFu, 0xFFFFFFu},
                        {"/Decode [1 1]", 0xFFFFFFu, 0xFFFFFFu}, {"/Decode [0]", 0xFFFFFFu, 0xFFFFFFu},
                        {"/Decode [0 1.0001]", 0xFFFFFFu, 0xFFFFFFu}, {"/Decode [1 0 5]", 0xFFFFFFu, 0xFF0000u},
                        {"/Decode [0 1 1 0]", 0xFF0000u, 0xFFFFFFu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decode);
    std::string path;
    // Two samples across: a 0 and a 1 (the byte 0x40).
    OpenDocument(OnePage("1 0 0 rg q 4 0 0 2 0 0 cm /S Do Q", "<< /XObject << /S 10 0 R >> >>",
                         {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ImageMask true " +
                                                 std::string(c.decode),
                                             std::string("\x40", 1))},
                         4, 2),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    EXPECT_EQ(PixelOf(page, 0, 1), c.left);
    EXPECT_EQ(PixelOf(page, 3, 1), c.right);
  }
}

// A checkerboard stencil of 100 x 100 samples shrunk to 50 x 50 pixels
// (2 samples a pixel) is resampled: its inner pixels are mixtures of the
// fill colour and the page. Shrunk to 90 x 90 (1.11 samples a pixel) it is
// sampled at the nearest sample: every pixel is the fill colour or blank.
TEST(ImageSamplingRender, AShrunkStencilIsResampledOnlyPastOneAndAnEighthSamplesAPixel) {
  std::string bits;
  for (int y = 0; y < 100; ++y)
    for (int byte = 0; byte < 13; ++byte)
      bits += static_cast<char>(y % 2 ? 0x55 : 0xAA);
  for (int side : {50, 90}) {
    SCOPED_TRACE(side);
    std::string path;
    OpenDocument(OnePage("0 0 0 rg q " + std::to_string(side) + " 0 0 " + std::to_string(side) + " 0 0 cm /S Do Q",
                         "<< /XObject << /S 10 0 R >> >>",
                         {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 100 /Height 100 /ImageMask true",
                                             bits)},
                         side, side),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    int mixed = 0, pixels = 0;
    for (int py = 2; py < side - 2; ++py)
      for (int px = 2; px < side - 2; ++px) {
        const uint32_t pixel = PixelOf(page, px, py);
        mixed += pixel != 0u && pixel != 0xFFFFFFu;
        ++pixels;
      }
    if (side == 50)
      EXPECT_EQ(mixed, pixels);
    else
      EXPECT_EQ(mixed, 0);
  }
}

// A stencil enlarged a little (8 x 4 samples over 12 x 6 pixels) is sampled
// at the nearest sample: each pixel is the fill colour or untouched, the one
// its centre falls on.
TEST(ImageSamplingRender, AnEnlargedStencilKeepsItsSampleEdges) {
  // A checkerboard: sample (x, y) paints (is 0) when x + y is even.
  std::string bits;
  for (int y = 0; y < 4; ++y) {
    uint8_t byte = 0;
    for (int x = 0; x < 8; ++x)
      byte = static_cast<uint8_t>(byte << 1 | ((x + y) % 2));
    bits += static_cast<char>(byte);
  }
  std::string path;
  OpenDocument(OnePage("0 0 1 rg q 12 0 0 6 0 0 cm /S Do Q", "<< /XObject << /S 10 0 R >> >>",
                       {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 4 /ImageMask true", bits)},
                       12, 6),
               path, 0);
  const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
  int wrong = 0;
  for (int py = 0; py < 6; ++py)
    for (int px = 0; px < 12; ++px) {
      const int sx = static_cast<int>((px + 0.5) * 8 / 12), sy = static_cast<int>((py + 0.5) * 4 / 6);
      const uint32_t want = (sx + sy) % 2 == 0 ? 0x0000FFu : 0xFFFFFFu;
      wrong += PixelOf(page, px, py) != want;
    }
  EXPECT_EQ(wrong, 0);
}

// A stencil turned a quarter (two samples, the first painting, down the
// page) and slanted: the pixels whose centres lie over the first sample are
// painted, those over the second are not.
TEST(ImageSamplingRender, ATurnedStencilPaintsItsSamplesWhereTheyLie) {
  struct Case {
    const char* name;
    std::string matrix;
    std::vector<std::pair<int, int>> painted, clear;
  };
  const Case cases[] = {
      {"a quarter turn", "0 -10 10 0 0 10", {{5, 0}, {5, 4}, {0, 2}}, {{5, 5}, {5, 9}, {9, 7}}},
      {"slanted", "0 -10 10 2 0 10", {{5, 1}, {8, 2}}, {{5, 7}, {9, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage("0 0.5 0 rg q " + c.matrix + " cm /S Do Q", "<< /XObject << /S 10 0 R >> >>",
                         {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ImageMask true",
                                             std::string("\x40", 1))},
                         10, 10),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    for (const auto& [x, y] : c.painted)
      EXPECT_EQ(PixelOf(page, x, y), 0x008000u) << x << ", " << y;
    for (const auto& [x, y] : c.clear)
      EXPECT_EQ(PixelOf(page, x, y), 0xFFFFFFu) << x << ", " << y;
  }
}

// A stencil of one painting sample over the page's left half, a blue box
// on its right half drawn after it: a stencil in a colour paints, one in
// the None colourant never marks (it has no colour of its own, only its
// alternate's), and one under a matrix that maps its square onto a line
// covers nothing and leaves the rest of the page to draw.
TEST(ImageSamplingRender, AStencilPaintsOnlyWhereItHasAColourAndAnArea) {
  struct Case {
    const char* name;
    const char* paint;
    uint32_t left; // the pixel over the stencil
  };
  const Case cases[] = {
      {"red", "1 0 0 rg 4 0 0 2 0 0", 0xFF0000u},
      {"a named colourant", "/Red cs 1 scn 4 0 0 2 0 0", 0xFF0000u},
      {"the None colourant", "/None cs 1 scn 4 0 0 2 0 0", 0xFFFFFFu},
      {"a flat matrix", "1 0 0 rg 4 0 0 0 0 0", 0xFFFFFFu},
      {"a matrix onto a point", "1 0 0 rg 0 0 0 0 1 1", 0xFFFFFFu},
  };
  const std::string alternate = " /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>]";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(std::string("q ") + c.paint + " cm /S Do Q 0 0 1 rg 2 0 2 2 re f",
                         "<< /XObject << /S 10 0 R >> /ColorSpace << /Red [/Separation /Red" + alternate +
                             " /None [/Separation /None" + alternate + " >> >>",
                         {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ImageMask true",
                                             std::string("\x3f", 1))},
                         4, 2),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    EXPECT_EQ(PixelOf(page, 0, 1), c.left);
    EXPECT_EQ(PixelOf(page, 1, 0), c.left);
    EXPECT_EQ(PixelOf(page, 3, 1), 0x0000FFu) << "the page draws on";
  }
}

// A stencil of 16,000,000 samples in one row (the left half painting)
// drawn over four pixels: its sample positions, in 1/256 sample, leave 32
// bits, so it is drawn from its prepared samples and each half lands where
// it lies.
TEST(ImageSamplingRender, AStencilOfMoreSamplesThanTheSamplerReachesDrawsEachHalfWhereItLies) {
  const size_t bytes = 16000000 / 8;
  std::string bits(bytes / 2, '\0');
  bits.append(bytes - bits.size(), '\xff');
  std::string path;
  OpenDocument(OnePage("1 0 0 rg q 4 0 0 2 0 0 cm /S Do Q", "<< /XObject << /S 10 0 R >> >>",
                       {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16000000 /Height 1 /ImageMask true",
                                           bits)},
                       4, 2),
               path, 0);
  const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
  EXPECT_EQ(PixelOf(page, 0, 1), 0xFF0000u);
  EXPECT_EQ(PixelOf(page, 3, 1), 0xFFFFFFu);
}

TEST(ImageSamplingRender, SmallImagesDrawnLargeAreDrawnAsBothPeersDraw) {
  const std::string dir = WorkDir("costly-image-pages");
  ASSERT_EQ(RenderTestSupport::Run("/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/make_costly_image_pages.py' '" + dir + "'"), 0);
  // Not small-images-large: the peers here disagree on its ICC-based and
  // CMYK images (mutool is built without colour management).
  for (const char* name : {"small-images-device", "small-image-turned"})
    for (int dpi : {72, 96}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(dpi) + " dpi");
      const EachPeer figures = CompareWithEachPeer(dir + "/" + name + ".pdf", dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << figures.Describe();
    }
}

// An image drawn at 3 samples a pixel or more along both axes reaches the
// spans averaged over blocks of floor(0.75 x 3) = 2 by 2 samples as 8-bit
// samples: the page is the page of that average drawn in its place. An
// Indexed image keeps its averaged index values, and its own Decode still
// names the same colours: drawn with Decode [0 15] it is the page drawn
// without one (read at 8 bits the Decode would take index v to v/17).
TEST(ImageSamplingRender, ImagesOfThreeSamplesAPixelAreFirstAveragedOverWholeBlocks) {
  // 300 x 300 samples, no two neighbours alike in a pattern of period 7.
  auto sample = [](int x, int y, int levels) { return (x * 5 + y * 3 + (x * y) % 7) % levels; };
  auto pack = [&](int size, int bits, int levels) {
    std::string data;
    for (int y = 0; y < size; ++y) {
      int acc = 0, used = 0;
      for (int x = 0; x < size; ++x) {
        acc = (acc << bits) | sample(x, y, levels);
        used += bits;
        if (used == 8) {
          data += static_cast<char>(acc);
          acc = used = 0;
        }
      }
      if (used)
        data += static_cast<char>(acc << (8 - used));
    }
    return data;
  };
  // The 2 x 2 block averages of those samples on the 0..255 scale (or as
  // index values), 150 x 150.
  auto averaged = [&](int levels, bool indices) {
    std::string data;
    const int scale = indices ? 1 : 255 / (levels - 1);
    for (int by = 0; by < 150; ++by)
      for (int bx = 0; bx < 150; ++bx) {
        int sum = 0;
        for (int y = 2 * by; y < 2 * by + 2; ++y)
          for (int x = 2 * bx; x < 2 * bx + 2; ++x)
            sum += scale * sample(x, y, levels);
        data += static_cast<char>(sum / 4);
      }
    return data;
  };
  std::string palette;
  for (int i = 0; i < 16; ++i)
    palette += std::string{static_cast<char>(i * 16), static_cast<char>(255 - i * 13), static_cast<char>(i * i)};
  std::string hex;
  for (unsigned char c : palette) {
    static const char digits[] = "0123456789ABCDEF";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  const std::string indexed = "/ColorSpace [/Indexed /DeviceRGB 15 <" + hex + ">]";
  struct Case {
    const char* name;
    std::string image;
    std::string expected; // the same page drawn from the expected samples
  };
  const std::vector<Case> cases = {
      {"gray, 1 bit", PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 300 /Height 300 /BitsPerComponent 1 "
                                         "/ColorSpace /DeviceGray",
                                         pack(300, 1, 2)),
       PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 150 /Height 150 /BitsPerComponent 8 "
                          "/ColorSpace /DeviceGray",
                          averaged(2, false))},
      {"indexed, 4 bits, Decode [0 15]",
       PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 300 /Height 300 /BitsPerComponent 4 " + indexed +
                              " /Decode [0 15]",
                          pack(300, 4, 16)),
       PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 150 /Height 150 /BitsPerComponent 8 " + indexed,
                          averaged(16, true))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string drawn, expected;
    OpenDocument(OnePage("q 100 0 0 100 0 0 cm /A Do Q", "<< /XObject << /A 10 0 R >> >>", {c.image}, 100, 100),
                 drawn, 0);
    OpenDocument(OnePage("q 100 0 0 100 0 0 cm /A Do Q", "<< /XObject << /A 10 0 R >> >>", {c.expected}, 100, 100),
                 expected, 0);
    const DAL::Rendering::PageImage page = RenderFile(drawn, 1, 72), reference = RenderFile(expected, 1, 72);
    ASSERT_EQ(page.GetWidth(), 100u);
    int differing = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        differing += PixelOf(page, x, y) != PixelOf(reference, x, y);
    EXPECT_EQ(differing, 0);
  }
}

// A mask's Decode reads its samples as they are (none, or 0 1) or inverted
// (1 0); any other Decode leaves the image undrawn. A red image over a white
// page, its mask of all ones: as soft mask (255) it shows the image, as a
// stencil (a 1 bit paints nothing) it hides it.
TEST(ImageSamplingRender, AMasksDecodeReadsItsSamplesOneWayOrTheOther) {
  struct Case {
    const char* mask; // how the image names its mask
    const char* decode;
    bool red;
  };
  const Case cases[] = {
      {"SMask", "", true},         {"SMask", "/Decode [1 0]", false}, {"SMask", "/Decode [0 0.5]", false},
      {"Mask", "", false},         {"Mask", "/Decode [1 0]", true},   {"Mask", "/Decode [0 0.5]", false},
      {"Mask", "/Decode [0 1]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + c.decode);
    const bool soft = std::string(c.mask) == "SMask";
    const std::string mask =
        soft ? PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                                              "/ColorSpace /DeviceGray ") +
                                      c.decode,
                                  std::string(4, '\xFF'))
             : PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ImageMask true ") +
                                      c.decode,
                                  std::string(2, '\xFF'));
    const std::string image =
        PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                                       "/ColorSpace /DeviceRGB /") +
                               c.mask + " 11 0 R",
                           std::string("\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00", 12));
    std::string path;
    OpenDocument(OnePage("q 40 0 0 40 0 0 cm /A Do Q", "<< /XObject << /A 10 0 R >> >>", {image, mask}, 40, 40),
                 path, 0);
    const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
    EXPECT_EQ(PixelOf(page, 20, 20), c.red ? 0xFF0000u : 0xFFFFFFu);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
