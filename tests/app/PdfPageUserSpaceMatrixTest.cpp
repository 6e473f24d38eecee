// The page wrapper keeps its user-space matrix between calls: repeated calls
// read no object of the page tree, and after each change of a box, the
// rotation or the user unit (undo and redo included) the kept matrix is the
// one a new wrapper works out.
#include "app/Common/ApplicationFolders.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "tests/app/DocumentTestSupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace MUZ = Brevanteclor::MUZ;
namespace KOB = Brevanteclor::KOB;

namespace {

// Page 1 takes its media box and rotation from the page tree node.
QByteArray InheritedBoxesFixture() {
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792] /Rotate 0 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R >> endobj\n"
         "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >> endobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF\n";
}

class PdfPageUserSpaceMatrix : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
    m_path = AppTest::RepairedPdf(m_dir.path(), InheritedBoxesFixture(), "inherited.pdf");
    ASSERT_FALSE(m_path.isEmpty());
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  static void ExpectSame(const Vyk::PdfPage::UserSpaceMatrix& a, const Vyk::PdfPage::UserSpaceMatrix& b,
                         const char* step) {
    EXPECT_DOUBLE_EQ(a.a, b.a) << step;
    EXPECT_DOUBLE_EQ(a.b, b.b) << step;
    EXPECT_DOUBLE_EQ(a.c, b.c) << step;
    EXPECT_DOUBLE_EQ(a.d, b.d) << step;
    EXPECT_DOUBLE_EQ(a.e, b.e) << step;
    EXPECT_DOUBLE_EQ(a.f, b.f) << step;
  }
  static bool Same(const Vyk::PdfPage::UserSpaceMatrix& a, const Vyk::PdfPage::UserSpaceMatrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
  }

  QTemporaryDir m_dir;
  QString m_path;
};

TEST_F(PdfPageUserSpaceMatrix, RepeatedCallsReadThePageTreeOnce) {
  Vyk::PdfDocument document(m_path, QString(), nullptr);
  const std::shared_ptr<Vyk::PdfPage> page = document.GetPdfPage(1);
  ASSERT_TRUE(page);
  const MUZ::ADP::Document& objects = document.GetDALDocument()->GetCore()->GetDocument();
  const uint64_t before = objects.GetUseClock();
  const Vyk::PdfPage::UserSpaceMatrix first = page->GetUserSpaceMatrix();
  const uint64_t afterFirst = objects.GetUseClock();
  EXPECT_GT(afterFirst, before) << "the first call reads the inherited boxes";
  for (int i = 0; i < 5; ++i)
    ExpectSame(page->GetUserSpaceMatrix(), first, "repeated");
  EXPECT_EQ(objects.GetUseClock(), afterFirst) << "later calls read nothing";
  // Upright 612 x 792: PDF (0, 0) is the bottom left corner of the page as shown.
  EXPECT_DOUBLE_EQ(first.e, 0);
  EXPECT_DOUBLE_EQ(first.f, 792);
  // A change anywhere in the document makes the next call read again.
  document.GetDALDocument()->GetPage(2)->SetRotation(KOB::RightAnglesDegs(90, true));
  const uint64_t afterChange = objects.GetUseClock();
  ExpectSame(page->GetUserSpaceMatrix(), first, "other page turned");
  EXPECT_GT(objects.GetUseClock(), afterChange);
}

TEST_F(PdfPageUserSpaceMatrix, KeptMatrixFollowsEveryChange) {
  Vyk::PdfDocument document(m_path, QString(), nullptr);
  const std::shared_ptr<Vyk::PdfPage> kept = document.GetPdfPage(1);
  ASSERT_TRUE(kept);
  const MUZ::DAL::Page::Ptr native = kept->GetNativePage();
  struct Case {
    const char* step;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"rotation", [&] { native->SetRotation(KOB::RightAnglesDegs(90, true)); }},
      {"media box", [&] { native->SetMediaBox(MUZ::RectAltUS(20, 30, 500, 700)); }},
      {"crop box", [&] { native->SetCropBox(MUZ::RectAltUS(50, 60, 400, 650)); }},
      {"user unit", [&] { native->SetUserUnit(2); }},
      {"rotation again", [&] { native->SetRotation(KOB::RightAnglesDegs(270, true)); }},
      {"undo", [&] { document.Undo(true); }},
      {"redo", [&] { document.Redo(); }},
      {"undo twice", [&] {
         document.Undo(true);
         document.Undo(true);
       }},
  };
  for (const Case& c : cases) {
    const Vyk::PdfPage::UserSpaceMatrix before = kept->GetUserSpaceMatrix();
    if (std::string(c.step).find("undo") == std::string::npos && std::string(c.step) != "redo")
      document.TakeSnapshot();
    c.change();
    const Vyk::PdfPage::UserSpaceMatrix fresh = document.GetPdfPage(1)->GetUserSpaceMatrix();
    EXPECT_FALSE(Same(before, fresh)) << c.step << " changes the matrix";
    ExpectSame(kept->GetUserSpaceMatrix(), fresh, c.step);
  }
}

} // namespace

// A crop box reaching past the media box shows only what the two share, as
// pdftoppm draws it: the page is not shown larger than its paper.
TEST_F(PdfPageUserSpaceMatrix, ACropBoxBeyondTheMediaBoxShowsTheirCommonPart) {
  const QString path =
      AppTest::RepairedPdf(m_dir.path(),
                           "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /CropBox [-50 -50 200 600] >> "
                           "endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n",
                           "crop.pdf");
  ASSERT_FALSE(path.isEmpty());
  ASSERT_EQ(AppTest::Run("pdftoppm", {"-r", "72", "-cropbox", "-png", "-singlefile", path, m_dir.filePath("peer")}), 0);
  const QImage peer(m_dir.filePath("peer.png"));
  ASSERT_FALSE(peer.isNull());
  Vyk::PdfDocument document(path, QString(), nullptr);
  const std::shared_ptr<Vyk::PdfPage> page = document.GetPdfPage(1);
  const Vyk::SizeAUS size = page->GetSize();
  EXPECT_EQ(QSize(qRound(size.width), qRound(size.height)), peer.size());
  // The shared part's top left corner is the page's origin.
  const auto corner = page->GetUserSpaceMatrix().Transform(KOB::Point<MUZ::UserSpace>(0, 400));
  EXPECT_DOUBLE_EQ(corner.x, 0);
  EXPECT_DOUBLE_EQ(corner.y, 0);
}
