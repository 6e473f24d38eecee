// Pictures whose coded data the peers read one way and we once read another:
// a JPEG 2000 picture under /Indexed that carries a palette of its own (the
// document's table colours the raw indices, at the codestream's depth), a
// JBIG2 picture cut short (the page as far as the decoder got is drawn,
// with a warning, never a failed page), and JBIG2 pictures streamed in
// stripes whose regions state more rows than they hold (each holds the rows
// its row count gives; they were once refused as larger than the page and
// drawn blank). Each against both peers at 72 and 150 dpi.
#include "tests/pdf/cos/filter/PaletteJp2.h"
#include "tests/pdf/cos/filter/StreamedJbig2.h"
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/filter/JBIG2.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// The document's own table: other colours than the codestream's palette,
// so that a drawing through the wrong one shows.
const char kDocumentPalette[] = "\x00\x00\x00\xff\xff\x00\x00\xff\xff\xff\x00\xff";

std::string IndexedJpxPage(uint32_t codestreamBits, int declaredBits) {
  const std::string jp2 = PaletteJp2Support::PaletteJp2(codestreamBits);
  if (jp2.empty())
    return std::string();
  return OnePage("q 180 0 0 75 10 60 cm /Im1 Do Q", "<< /XObject << /Im1 10 0 R >> >>",
                 {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width " +
                                         std::to_string(PaletteJp2Support::kWidth) + " /Height " +
                                         std::to_string(PaletteJp2Support::kHeight) +
                                         " /ColorSpace [/Indexed /DeviceRGB 3 11 0 R] /BitsPerComponent " +
                                         std::to_string(declaredBits) + " /Filter /JPXDecode",
                                     jp2),
                  PdfBuilder::Stream("", std::string(kDocumentPalette, 12))});
}

const uint32_t kDiscSize = 200;

// The rows of a 200 x 200 disc over a chequer (PDF samples, 0 = black).
std::string DiscRows() {
  const size_t stride = (kDiscSize + 7) / 8;
  std::string rows(stride * kDiscSize, '\xff');
  for (uint32_t y = 0; y < kDiscSize; ++y)
    for (uint32_t x = 0; x < kDiscSize; ++x) {
      const int64_t dx = int64_t(x) - 100, dy = int64_t(y) - 100;
      if (dx * dx + dy * dy < 80 * 80 || (x / 10 + y / 10) % 2 == 0)
        rows[y * stride + x / 8] &= static_cast<char>(~(0x80 >> (x % 8)));
    }
  return rows;
}

std::string Jbig2DiscPage(const std::string& coded) {
  return OnePage("0 0 1 rg 0 0 200 20 re f q 160 0 0 160 20 30 cm /Im1 Do Q", "<< /XObject << /Im1 10 0 R >> >>",
                 {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 200 /Height 200 /ColorSpace /DeviceGray "
                                     "/BitsPerComponent 1 /Filter /JBIG2Decode",
                                     coded)});
}

// The disc coded by our JBIG2 encoder, cut after share of its data.
std::string CutJbig2Page(double share) {
  std::string rows = DiscRows();
  COS::ObjectPtr parms;
  COS::Filter::JBIG2Encode(rows, parms, kDiscSize, kDiscSize, 1);
  return Jbig2DiscPage(rows.substr(0, static_cast<size_t>(rows.size() * share)));
}

// The disc streamed in stripes of stripe rows, each region stating
// statedRows (0: the rows it holds) and combined as combination says.
std::string StreamedJbig2Page(bool heightKnown, uint32_t stripe, uint32_t statedRows, uint8_t combination) {
  StreamedJbig2Support::Layout layout;
  layout.heightKnown = heightKnown;
  layout.stripe = stripe;
  layout.statedRows = statedRows;
  layout.combination = combination;
  return Jbig2DiscPage(StreamedJbig2Support::StreamedJbig2(DiscRows(), kDiscSize, kDiscSize, layout));
}

TEST(CodedImageRender, EachPictureIsDrawnAsBothPeersDraw) {
  const struct {
    const char* name;
    std::string document;
  } cases[] = {
      {"jpx-indexed-own-palette", IndexedJpxPage(8, 8)},
      {"jpx-indexed-depth-from-codestream", IndexedJpxPage(4, 8)},
      {"jbig2-cut-in-the-middle", CutJbig2Page(0.5)},
      {"jbig2-cut-near-the-end", CutJbig2Page(0.9)},
      {"jbig2-stripes-end-by-their-row-count", StreamedJbig2Page(false, 64, 64, 0)},
      {"jbig2-stripes-state-more-rows-than-they-hold", StreamedJbig2Page(false, 64, 0xFFFF, 4)},
      {"jbig2-region-states-more-rows-than-the-page", StreamedJbig2Page(true, 200, 0xFFFF, 0)},
      {"jbig2-regions-state-more-rows-than-the-page", StreamedJbig2Page(true, 64, 0xFFFF, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.document.empty());
    std::string path;
    OpenDocument(c.document, path, 0);
    for (int dpi : {72, 150}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

// The colours come from the document's table: index 0 black, 1 yellow, 2
// cyan, 3 magenta; never the codestream's palette (a red, a green, a blue
// and a near white).
TEST(CodedImageRender, IndexedJpxTakesTheDocumentsColours) {
  for (uint32_t bits : {8u, 4u}) {
    SCOPED_TRACE(bits);
    std::string path;
    OpenDocument(IndexedJpxPage(bits, 8), path, 0);
    const DAL::Rendering::PageImage image = Drawn(path, false);
    // Row 0 of the picture (the top, at y 65..72.5 from the top of the
    // page) holds indices 0 0 0 1 1 1 2 2 2 3 3 3 ...: 7.5 points a pixel.
    const uint32_t expected[] = {0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    for (int index = 0; index < 4; ++index)
      EXPECT_EQ(expected[index], PixelOf(image, 10 + static_cast<int>((index * 3 + 1.5) * 7.5), 68)) << index;
  }
}

TEST(CodedImageRender, ACutJbig2PictureDrawsWhatDecodedWithAWarning) {
  std::string path;
  OpenDocument(CutJbig2Page(0.5), path, 0);
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  std::vector<std::string> warnings;
  const ADP::WarningSink previous = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  const std::string code = CodeOf([&] { image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB); });
  ADP::SetWarningSink(previous);
  ASSERT_EQ(code, "");
  // The page is drawn, the blue band under the picture too. The region cut
  // short never reaches the decoder's page (jbig2dec and mutool show it
  // white; pdftoppm decodes past the end of the data into noise).
  EXPECT_EQ(0x0000FFu, PixelOf(image, 100, 190));
  const std::vector<std::string>& kept = document->GetCore()->GetDocument().GetCOSDocument().GetWarnings();
  warnings.insert(warnings.end(), kept.begin(), kept.end());
  EXPECT_FALSE(warnings.empty()) << "a cut picture is drawn with a warning";
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
