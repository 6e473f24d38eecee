// A page's root annotations as models: replies and attached pop-ups are not
// roots, a group reply is, a pop-up without a parent is listed for the
// comments tree only, watermarks are listed but not made one by one, and a
// position past the end is a reported failure.
#include "app/Annotations/Annotation.h"
#include "app/Annotations/AnnotationTypes.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/annotations/Watermark.h"
#include "tests/app/DocumentTestSupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

class PageRootAnnotations : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override {
    m_document.reset();
    Vyk::UnInitFileSystem();
  }
  // Page 1 with the annotation objects 10 onwards given; page 2 without any.
  Vyk::PdfPagePtr Page(const QByteArray& annots, const QByteArray& objects, quint32 pageNo = 1) {
    const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" +
                           annots + "] >> endobj\n4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >> "
                                    "endobj\n" +
                           objects + "trailer << /Root 1 0 R >>\n%%EOF\n";
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("annots%1.pdf").arg(++m_count));
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    m_document.reset(new Vyk::PdfDocument(fixed, QString(), nullptr));
    return m_document->GetPdfPage(pageNo);
  }
  static QVector<int> Kinds(const QVector<std::shared_ptr<Vyk::Annotation>>& models) {
    QVector<int> kinds;
    for (const auto& model : models)
      kinds << (model ? int(model->GetType()) : -1);
    return kinds;
  }

  QTemporaryDir m_dir;
  int m_count = 0;
  std::unique_ptr<Vyk::PdfDocument> m_document;
};

const QByteArray kNoteWithRepliesAndPopup =
    "10 0 obj << /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (note) /Popup 11 0 R >> endobj\n"
    "11 0 obj << /Type /Annot /Subtype /Popup /Rect [40 10 140 60] /Parent 10 0 R >> endobj\n"
    "12 0 obj << /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (reply 1) /IRT 10 0 R >> endobj\n"
    "13 0 obj << /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (reply 2) /IRT 10 0 R /RT /R >> "
    "endobj\n";

TEST_F(PageRootAnnotations, RepliesAndAttachedPopupsAreReachedThroughTheirNote) {
  const Vyk::PdfPagePtr page = Page("10 0 R 11 0 R 12 0 R 13 0 R", kNoteWithRepliesAndPopup);
  QVector<std::shared_ptr<Vyk::Annotation>> roots;
  KOB::Errors errors;
  ASSERT_TRUE(page->GetRootAnnotations(roots, &errors));
  EXPECT_EQ(Kinds(roots), QVector<int>{Vyk::ANNOTATION_STICKY_NOTE});
  EXPECT_EQ(roots[0]->GetContents(), "note");
  const std::shared_ptr<Vyk::Annotation> one = page->GetAnnotation(0, &errors);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->GetContents(), "note");
  EXPECT_NE(one, roots[0]) << "every call makes new models";
  EXPECT_EQ(page->GetAnnotations().size(), 1u);
  EXPECT_TRUE(errors.empty());
  // The same vector again: appended, not cleared.
  ASSERT_TRUE(page->GetRootAnnotations(roots));
  EXPECT_EQ(roots.size(), 2);
}

TEST_F(PageRootAnnotations, GroupRepliesLonePopupsWatermarksAndScreensByKind) {
  const QByteArray objects =
      "10 0 obj << /Type /Annot /Subtype /Square /Rect [10 10 50 50] >> endobj\n"
      "11 0 obj << /Type /Annot /Subtype /Circle /Rect [60 10 90 50] /IRT 10 0 R /RT /Group >> endobj\n"
      "12 0 obj << /Type /Annot /Subtype /Popup /Rect [100 100 200 150] >> endobj\n"
      "13 0 obj << /Type /Annot /Subtype /Watermark /Rect [0 200 300 300] >> endobj\n"
      "14 0 obj << /Type /Annot /Subtype /Screen /Rect [10 60 110 160] >> endobj\n"
      "15 0 obj << /Type /Annot /Subtype /PrinterMark /Rect [0 0 5 5] >> endobj\n";
  const Vyk::PdfPagePtr page = Page("10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R", objects);
  QVector<std::shared_ptr<Vyk::Annotation>> roots;
  ASSERT_TRUE(page->GetRootAnnotations(roots));
  EXPECT_EQ(Kinds(roots), (QVector<int>{Vyk::ANNOTATION_SQUARE, Vyk::ANNOTATION_CIRCLE, Vyk::ANNOTATION_POPUP,
                                        Vyk::ANNOTATION_WATERMARK, Vyk::ANNOTATION_SCREEN}))
      << "a group reply is a root; the printer's mark has no model";
  EXPECT_EQ(int(Vyk::ANNOTATION_SCREEN), 20);
  EXPECT_EQ(int(Vyk::ANNOTATION_WATERMARK), 23);
  struct Case {
    quint32 index;
    int kind; // -1: no model
  } cases[] = {{0, Vyk::ANNOTATION_SQUARE}, {1, Vyk::ANNOTATION_CIRCLE}, {2, -1},
               {3, -1},                     {4, Vyk::ANNOTATION_SCREEN}, {5, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    KOB::Errors errors;
    const std::shared_ptr<Vyk::Annotation> model = page->GetAnnotation(c.index, &errors);
    EXPECT_EQ(model ? int(model->GetType()) : -1, c.kind);
    EXPECT_TRUE(errors.empty()) << "a kind without a model of its own is no failure";
  }
}

TEST_F(PageRootAnnotations, APageWithoutAnnotationsAndAPositionPastTheEnd) {
  const Vyk::PdfPagePtr page = Page("10 0 R", "10 0 obj << /Type /Annot /Subtype /Text /Rect [1 1 2 2] >> endobj\n", 2);
  QVector<std::shared_ptr<Vyk::Annotation>> roots;
  KOB::Errors errors;
  EXPECT_TRUE(page->GetRootAnnotations(roots, &errors));
  EXPECT_TRUE(roots.isEmpty());
  EXPECT_TRUE(page->GetAnnotations().empty());
  EXPECT_FALSE(page->GetAnnotation(0, &errors));
  EXPECT_TRUE(errors.IsLastErrorText("Vyk::ERR_UNKNOWN")) << Vyk::ErrorsToQString(errors).toStdString();
  // Page 1 has one; position 1 is past its end too.
  const Vyk::PdfPagePtr first = m_document->GetPdfPage(1);
  KOB::Errors past;
  EXPECT_TRUE(first->GetAnnotation(0, &past));
  EXPECT_FALSE(first->GetAnnotation(1, &past));
  EXPECT_TRUE(past.IsLastErrorText("Vyk::ERR_UNKNOWN"));
}

} // namespace

namespace {

TEST(PageAdding, WatermarkAnglesTurnTheOtherWayIntoOneTurn) {
  struct Case {
    double angle, degs;
  } cases[] = {{0, 0}, {30, 330}, {-30, 30}, {90, 270}, {360, 0}, {400, 320}, {-720, 0}, {720.5, 359.5}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Vyk::PdfPage::WatermarkAngleDegs(c.angle), c.degs) << c.angle;
  EXPECT_THROW(Vyk::PdfPage::WatermarkAngleDegs(std::nan("")), KOB::Errors);
}

TEST_F(PageRootAnnotations, MarkupsAndPictureWatermarksAreAddedByKind) {
  // Page 2 of the fixture: no annotations, UserUnit 1.
  const Vyk::PdfPagePtr page = Page("", "", 2);
  KOB::Errors errors;
  const Vyk::RectAUS box(20, 20, 100, 30);
  EXPECT_EQ(page->AddHighlightAnnotation(box, &errors)->GetType(), Vyk::ANNOTATION_HIGHLIGHT);
  EXPECT_EQ(page->AddUnderlineAnnotation(box, &errors)->GetType(), Vyk::ANNOTATION_UNDERLINE);
  EXPECT_EQ(page->AddSquigglyAnnotation(box, &errors)->GetType(), Vyk::ANNOTATION_SQUIGGLY);
  EXPECT_EQ(page->AddStrikeOutAnnotation(box, &errors)->GetType(), Vyk::ANNOTATION_STRIKEOUT);
  EXPECT_TRUE(errors.empty());
  // An empty rectangle: the library's refusal, logged, copied and raised.
  EXPECT_THROW(page->AddHighlightAnnotation(Vyk::RectAUS(20, 20, 0, 30), &errors), KOB::Errors);
  EXPECT_TRUE(errors.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(errors).toStdString();

  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const std::shared_ptr<Vyk::PdfImage> image = m_document->AddImage(picture, &errors);
  ASSERT_TRUE(image);
  const std::shared_ptr<Vyk::Annotation> mark =
      page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), image, Vyk::SizeAUS(80, 40), 90, L"mark-1");
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->GetType(), Vyk::ANNOTATION_WATERMARK);
  {
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(mark->GetDALAnnotation());
    ASSERT_TRUE(dal);
    EXPECT_NEAR(dal->GetRotation(), 270, 1e-6) << "90 degrees counter-clockwise";
  }
  QVector<std::shared_ptr<Vyk::Annotation>> roots;
  ASSERT_TRUE(page->GetRootAnnotations(roots));
  EXPECT_EQ(roots.size(), 5);
  // The same name again on the page, and a null picture.
  KOB::Errors twice;
  EXPECT_THROW(
      page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), image, Vyk::SizeAUS(80, 40), 0, L"mark-1", &twice),
      KOB::Errors);
  EXPECT_TRUE(twice.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(twice).toStdString();
  EXPECT_THROW(page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), nullptr, Vyk::SizeAUS(80, 40), 0, L"b"),
               KOB::Errors);
}

} // namespace
