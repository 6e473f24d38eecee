// The fonts a document offers the user: its own (all of one name kept), the
// installed ones, the 14 standard ones, and adding a standard or installed
// font (new once, the same font after that).
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfStdFont.h"
#include "app/Wrappers/PdfSysFont.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace MUZ = Brevanteclor::MUZ;

namespace {

// Checks how a document reports its fonts and takes in new ones, using a two-page PDF built from
// text. The listing test fills a map that can hold several fonts under one name. The tests for
// standard and installed fonts add the same font twice and compare the library's font objects,
// since each call may return a new wrapper around one font. The last test needs no document and
// looks only at the table of standard fonts.
class DocumentFonts : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  // Two pages, each with its own font dictionary named Helvetica, and a
  // third font on page 2; the cross-reference table is made by qpdf.
  std::unique_ptr<Vyk::PdfDocument> Open() {
    // Both pages use the resource name F1, but for different objects, 5 and 6, which share a base
    // font and differ in their encoding. Merging fonts by name would lose one of them. The 33
    // bytes of the content stream include the newline before endstream.
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                     "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
                     "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 9 0 R "
                     "/Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
                     "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 9 0 R "
                     "/Resources << /Font << /F1 6 0 R /F2 7 0 R >> >> >> endobj\n"
                     "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                     "6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
                     "endobj\n"
                     "7 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold >> endobj\n"
                     "9 0 obj << /Length 33 >> stream\nBT /F1 12 Tf 10 10 Td (Hi) Tj ET\nendstream endobj\n"
                     "trailer << /Root 1 0 R >>\n%%EOF\n";
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, "fonts.pdf");
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    return std::unique_ptr<Vyk::PdfDocument>(new Vyk::PdfDocument(fixed, QString(), nullptr));
  }

  QTemporaryDir m_dir;
};

TEST_F(DocumentFonts, FontsOfOneNameAreAllKeptAndTheMapIsAddedTo) {
  auto document = Open();
  QMap<QString, Vyk::PdfDocFont::ConstPtr> fonts;
  // A wrapper around no library font. It serves first as an entry the listing must leave alone and
  // later as the case that has no box to give.
  const auto kept = std::make_shared<const Vyk::PdfDocFont>(nullptr);
  fonts.insert("Kept", kept);
  KOB::Errors errors;
  document->GetDocumentFonts(fonts, &errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(fonts.count("Helvetica"), 2);
  EXPECT_EQ(fonts.count("Courier-Bold"), 1);
  EXPECT_EQ(fonts.value("Kept"), kept) << "the caller's entries stay";
  // Four entries: the one put in beforehand, two Helvetica and one Courier-Bold. QMap counts every
  // entry, not the distinct names.
  EXPECT_EQ(fonts.size(), 4);
  for (const Vyk::PdfDocFont::ConstPtr& font : fonts.values("Helvetica")) {
    EXPECT_EQ(font->GetKind(), Vyk::PdfFont::DocumentFont);
    ASSERT_TRUE(font->GetFont());
    // Helvetica's box, from its metrics, in text space (1 unit = 1000 glyph units).
    const MUZ::RectAltTS box = font->GetBoundingRectF(document.get());
    // The bounds are loose on purpose: the box must start left of the origin and reach at least
    // 900 glyph units to the right and 700 up, which is 0.9 and 0.7 in text space.
    EXPECT_LT(box.x1, 0);
    EXPECT_GT(box.x2, 0.9);
    EXPECT_GT(box.y2, 0.7);
  }
  // The library's font objects are compared because two different wrappers could still stand for
  // one font.
  EXPECT_NE(fonts.values("Helvetica")[0]->GetFont()->GetFontADP(),
            fonts.values("Helvetica")[1]->GetFont()->GetFontADP());
  // A font without a library font, or no document: the zero box.
  const MUZ::RectAltTS none = kept->GetBoundingRectF(document.get());
  EXPECT_EQ(none.x1, 0);
  EXPECT_EQ(none.x2, 0);
  // This font does have a library font, so the zero box comes from the absent document alone.
  EXPECT_EQ(fonts.values("Courier-Bold")[0]->GetBoundingRectF(nullptr).x2, 0);
}

TEST_F(DocumentFonts, AStandardFontIsNewOnceAndTheSameFontAfterwards) {
  auto document = Open();
  struct Case {
    MUZ::DAL::StandardFont font;
    const char* name;
  } cases[] = {{MUZ::DAL::StandardFontHelvetica, "Helvetica"},
               {MUZ::DAL::StandardFontTimesBold, "Times-Bold"},
               {MUZ::DAL::StandardFontZapfDingbats, "ZapfDingbats"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with a wrong value to prove that the call overwrites the name.
    QString name = "stale";
    Vyk::PdfDocFont::ConstPtr first, second;
    bool isNew = false;
    KOB::Errors errors;
    document->AddStandardFont(c.font, name, first, isNew, &errors);
    // Helvetica counts as new even though the fixture already holds two fonts of that name: a font
    // found in the file is not taken for the standard one.
    EXPECT_TRUE(isNew);
    EXPECT_EQ(name, c.name);
    ASSERT_TRUE(first && first->GetFont());
    document->AddStandardFont(c.font, name, second, isNew, &errors);
    // The flag was true before this call, so false shows that it was written again.
    EXPECT_FALSE(isNew) << "the document has it now";
    ASSERT_TRUE(second && second->GetFont());
    EXPECT_EQ(first->GetFont()->GetFontADP(), second->GetFont()->GetFontADP());
    EXPECT_TRUE(errors.empty());
  }
  // Listed with the document's fonts from now on.
  QMap<QString, Vyk::PdfDocFont::ConstPtr> fonts;
  document->GetDocumentFonts(fonts, nullptr);
  EXPECT_EQ(fonts.count("Times-Bold"), 1);
  EXPECT_EQ(fonts.count("ZapfDingbats"), 1);

  // A number outside the table: the library refuses it, raised, and the list
  // says why.
  KOB::Errors errors;
  QString name = "stale";
  Vyk::PdfDocFont::ConstPtr font;
  bool isNew = false;
  // The failure arrives twice, as an exception and as an entry in the list, so passing a list does
  // not spare a caller the catch.
  EXPECT_THROW(document->AddStandardFont(MUZ::DAL::StandardFont(14), name, font, isNew, &errors), KOB::Errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_WRONG_PARAM");
  // The name is emptied even when the call throws, so a caller that catches the error does not go
  // on with the old one.
  EXPECT_TRUE(name.isEmpty());
}

TEST_F(DocumentFonts, AnInstalledFontIsListedAndAddedByItsFile) {
  auto document = Open();
  QMap<QString, Vyk::PdfSysFont::ConstPtr> installed;
  document->GetSystemFonts(installed, nullptr);
  const QString sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The result depends on the machine, so the test is skipped unless the file exists and the
  // listing knows the font. The listing's key is spelled with spaces, unlike the file name.
  if (!QFile::exists(sans) || !installed.contains("Deja Vu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  const Vyk::PdfSysFont::ConstPtr entry = installed.value("Deja Vu Sans");
  EXPECT_EQ(entry->GetKind(), Vyk::PdfFont::SystemFont);
  // The installed file or the shipped copy of it: the collector lists both
  // under the one name.
  EXPECT_TRUE(QString::fromStdWString(entry->GetWideName()).endsWith("/DejaVuSans.ttf"))
      << entry->GetUtf8Name();
  // An installed font is only a name and a path until it is added, so there is no library font
  // yet.
  EXPECT_FALSE(entry->GetFont());

  QString name;
  Vyk::PdfDocFont::ConstPtr first, second;
  bool isNew = false;
  document->AddSystemFont(entry->GetUtf8Name(), entry->GetWideName(), name, first, isNew, nullptr);
  EXPECT_TRUE(isNew);
  // The name given back differs from the listing's key, "Deja Vu Sans", so the key cannot be used
  // to find the added font.
  EXPECT_EQ(name, "DejaVuSans");
  EXPECT_FALSE(first->GetFont()->IsEmbedded()) << "referred to by name; readers take it from their system";
  // The first argument is changed while the path stays the same, and the same font comes back: the
  // path decides which font is meant.
  document->AddSystemFont("ignored", entry->GetWideName(), name, second, isNew, nullptr);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(first->GetFont()->GetFontADP(), second->GetFont()->GetFontADP());

  // A file that is no installed font: raised with the library's reason.
  KOB::Errors errors;
  EXPECT_THROW(document->AddSystemFont("x", L"/no/such/font.ttf", name, first, isNew, &errors), KOB::Errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_OBJECT_NOT_FOUND");
  // The name held "DejaVuSans" from the calls above and is cleared by the failed one.
  EXPECT_TRUE(name.isEmpty());
}

// Uses no fixture, as the map is made without a document. QMap sorts by key, so the first and last
// keys are the alphabetical ends of the fourteen names.
TEST(StandardFontsMap, HoldsTheFourteenUnderTheirNames) {
  const QMap<QString, Vyk::PdfStdFont::ConstPtr> fonts = Vyk::GetStandardFontsMap();
  ASSERT_EQ(fonts.size(), 14);
  EXPECT_EQ(fonts.firstKey(), "Courier");
  EXPECT_EQ(fonts.lastKey(), "ZapfDingbats");
  for (auto it = fonts.begin(); it != fonts.end(); ++it) {
    // Each entry repeats its key as its own name, so a font taken out of the map can still be
    // identified.
    EXPECT_EQ(it.value()->GetName(), it.key());
    EXPECT_EQ(it.value()->GetKind(), Vyk::PdfFont::StandardFont);
    EXPECT_FALSE(it.value()->GetFont());
  }
  EXPECT_EQ(Vyk::PdfStdFont(MUZ::DAL::StandardFontSymbol).GetName(), "Symbol");
  EXPECT_EQ(fonts.value("Helvetica-BoldOblique")->GetStandardFont(), MUZ::DAL::StandardFontHelveticaBoldOblique);
  // A number outside the table gives an empty name here and does not throw, unlike adding such a
  // font to a document.
  EXPECT_TRUE(Vyk::PdfStdFont(static_cast<MUZ::DAL::StandardFont>(14)).GetName().isEmpty());
}

} // namespace
