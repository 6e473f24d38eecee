// Pictures placed into a document: each accepted Qt format reaches the
// library with the right samples (alpha as a soft mask), refused formats
// fail with the format number, and the handle answers for the image.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// Gives each test its own document, opened from a writable copy in a temporary folder, so that the
// corpus file is never the one worked on.
class DocumentImages : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.path() + "/plain.pdf";
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), m_path));
    // QFile::copy carries the permissions over, so a read-only corpus file would give a read-only
    // copy, and the document would then work on a private copy instead of m_path.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_document.reset(new Vyk::PdfDocument(m_path, QString(), nullptr));
  }
  void TearDown() override {
    // The document goes first, while the file system it was opened under is still up; m_dir is
    // removed last, with the fixture.
    m_document.reset();
    Vyk::UnInitFileSystem();
  }

  std::string Samples(const Vyk::PdfImagePtr& image) const { return image->GetImage()->GetImageADP()->GetData(); }
  std::string Mask(const Vyk::PdfImagePtr& image) const {
    const auto& adp = image->GetImage()->GetImageADP();
    return adp->SMask ? adp->SMask->GetData() : std::string("none");
  }

  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<Vyk::PdfDocument> m_document;
};

TEST_F(DocumentImages, AlphaBecomesASoftMaskBesideTheColours) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 0, 255, 0x80));
  // The list starts with an old entry, so the check below fails unless AddImage empties it even
  // when it succeeds.
  KOB::Errors errors(Vyk::GetErrorName(Vyk::ERR_UNKNOWN), "earlier", 1);
  const Vyk::PdfImagePtr added = m_document->AddImage(image, &errors);
  EXPECT_TRUE(errors.empty()) << "cleared first";
  ASSERT_TRUE(added);
  // The lengths are given because the samples hold zero bytes, at which a plain literal would end.
  // The half-transparent blue pixel stays 00 00 FF: its alpha 0x80 goes to the mask alone and does
  // not darken the colour.
  EXPECT_EQ(Samples(added), std::string("\xFF\x00\x00\x00\x00\xFF", 6));
  EXPECT_EQ(Mask(added), std::string("\xFF\x80", 2));
  EXPECT_EQ(added->GetWidth(), 2u);
  EXPECT_EQ(added->GetHeight(), 1u);
  EXPECT_EQ(added->GetBitsPerComponent(), DAL::BPC_8);
}

TEST_F(DocumentImages, EachAcceptedFormatGivesItsSamples) {
  // Two rows of three pixels: the stride of the formats kept as they are is
  // padded to four bytes, and must be honoured.
  QImage rgb(3, 2, QImage::Format_RGB888);
  QImage rgb32(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      rgb.setPixel(x, y, qRgb(10 * x, 100 + y, 200));
      rgb32.setPixel(x, y, qRgb(10 * x, 100 + y, 200));
    }
  // In an indexed image setPixel takes an index, not a colour. Entry i is grey i here, so pixel
  // (2, 1) with index 81 has the colour 81, 81, 81.
  QImage gray(3, 2, QImage::Format_Indexed8);
  QVector<QRgb> palette;
  for (int i = 0; i < 256; ++i)
    palette << qRgb(i, i, i);
  gray.setColorTable(palette);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      gray.setPixel(x, y, 40 * x + y);
  // Index 1 is white and the leftmost pixel is the highest bit: row 0 (0 1 0) packs into 0x40, row
  // 1 (0 0 1) into 0x20.
  QImage mono(3, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.fill(0);
  mono.setPixel(1, 0, 1);
  mono.setPixel(2, 1, 1);

  std::string rgbRows;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      rgbRows += std::string{char(10 * x), char(100 + y), char(200)};
  std::string grayRows;
  // Grey is stored as RGB, so each index appears three times: 18 bytes for six pixels.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      grayRows += std::string(3, char(40 * x + y));
  struct Case {
    const char* name;
    QImage image;
    int bits;
    std::string stored; // the image XObject's samples, rows packed
  } cases[] = {
      {"RGB888", rgb, 8, rgbRows},
      {"RGB32", rgb32, 8, rgbRows},
      {"Indexed8 grey", gray, 8, grayRows},
      // One bit a pixel, rows of three packed into a byte each.
      {"Mono", mono, 1, std::string("\x40\x20", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KOB::Errors errors;
    const Vyk::PdfImagePtr added = m_document->AddImage(c.image, &errors);
    ASSERT_TRUE(added);
    EXPECT_EQ(Mask(added), "none");
    EXPECT_EQ(added->GetBitsPerComponent(), c.bits);
    EXPECT_EQ(added->GetWidth(), 3u);
    EXPECT_EQ(added->GetHeight(), 2u);
    // No scan line padding may get in: an RGB888 row takes 12 bytes in the QImage but 9 here, so
    // 18 for both rows.
    EXPECT_EQ(Samples(added), c.stored);
    // Read back as 8-bit RGB: three bytes a pixel, whatever was stored.
    std::string pixels;
    added->GetPixels(Brevanteclor::MUZ::DAL::ColorSpaceSRGB, 8, pixels);
    EXPECT_EQ(pixels.size(), 3u * 3 * 2);
  }
}

TEST_F(DocumentImages, OtherFormatsAndNullImagesAreRefusedWithTheirNumber) {
  QImage premultiplied(2, 2, QImage::Format_ARGB32_Premultiplied);
  premultiplied.fill(Qt::red);
  QImage lsb(8, 1, QImage::Format_MonoLSB);
  lsb.fill(0);
  QImage rgba(2, 2, QImage::Format_RGBA8888);
  rgba.fill(Qt::blue);
  struct Case {
    QImage image;
    // The QImage::Format value expected in the error; a null image has Format_Invalid, which is 0.
    int format;
  } cases[] = {{premultiplied, 6}, {lsb, 2}, {rgba, 17}, {QImage(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    KOB::Errors errors;
    // A refusal is reported twice, by throwing and by one entry in the caller's list.
    EXPECT_THROW(m_document->AddImage(c.image, &errors), KOB::Errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.back().GetCode(), "Vyk::ERR_UNKNOWN");
    EXPECT_EQ(errors.back().GetData1(), std::to_wstring(c.format));
  }
  EXPECT_TRUE(m_document->IsClean()) << "nothing was added";
}

} // namespace
