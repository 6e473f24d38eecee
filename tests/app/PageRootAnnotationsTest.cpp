// A page's root annotations as models: replies and attached pop-ups are not
// roots, a group reply is, a pop-up without a parent is listed for the
// comments tree only, watermarks are listed but not made one by one, and a
// position past the end is a reported failure.
#include "app/Annotations/Annotation.h"
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Annotations/Link/LinkAnnotation.h"
#include "app/Annotations/Highlight/HighlightAnnotation.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/Squiggly/SquigglyAnnotation.h"
#include "app/Annotations/StrikeOut/StrikeOutAnnotation.h"
#include "app/Annotations/Underline/UnderlineAnnotation.h"
#include "app/Annotations/WatermarkAnnotation.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfImage.h"
#include "app/Wrappers/PdfSysFont.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/Watermark.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// Each test writes a small PDF as text, has it repaired into a loadable file, opens it and calls
// the page's annotation methods, then checks the models and, for added annotations, the library
// objects behind them. The open document is kept in m_document, which every test fills through
// Page() except the one on UserUnit, which builds its own files. Opening another document replaces
// the one before, so a page taken from the fixture belongs with the latest document. Refusals are
// checked twice over: the exception thrown and the last error left in the caller's KOB::Errors.
class PageRootAnnotations : public ::testing::Test {
protected:
  // The libraries are started before the file system, which is initialised only if it is not
  // already up. A directory that could not be made fails fatally here, so the test body is not
  // run, but TearDown still is.
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  // The document goes first, while the file system it was opened under still stands. The temporary
  // directory is a member and is removed later, with the fixture, when no document holds a file in
  // it.
  void TearDown() override {
    m_document.reset();
    Vyk::UnInitFileSystem();
  }
  // Page 1 with the annotation objects 10 onwards given; page 2 without any.
  Vyk::PdfPagePtr Page(const QByteArray& annots, const QByteArray& objects, quint32 pageNo = 1) {
    // The text has no cross-reference table, so no offsets need counting when objects change; the
    // repair supplies what a reader needs. Numbers 1 to 4 are taken by the catalog, the page tree
    // and the two pages, which is why callers number from 10. The order of the references in
    // annots is the order that GetAnnotation's positions count in.
    const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" +
                           annots + "] >> endobj\n4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >> "
                                    "endobj\n" +
                           objects + "trailer << /Root 1 0 R >>\n%%EOF\n";
    // The counter gives every file a new name. A second call within one test therefore does not
    // write over the file of the document still open, which is let go only once the new one has
    // been constructed.
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("annots%1.pdf").arg(++m_count));
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
    // function that returns a page. After a failed repair the code goes on with an empty path.
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    m_document.reset(new Vyk::PdfDocument(fixed, QString(), nullptr));
    return m_document->GetPdfPage(pageNo);
  }
  // Reduces models to their kinds so that a whole list, order included, is compared at once. A
  // null model becomes -1 and shows up as a difference in the list, where calling GetType on it
  // would crash.
  static QVector<int> Kinds(const QVector<std::shared_ptr<Vyk::Annotation>>& models) {
    QVector<int> kinds;
    for (const auto& model : models)
      kinds << (model ? int(model->GetType()) : -1);
    return kinds;
  }

  QTemporaryDir m_dir;
  // Counts the files written by one test; the UserUnit test draws on it too, for its own names.
  int m_count = 0;
  std::unique_ptr<Vyk::PdfDocument> m_document;
};

// The note and its pop-up point at each other (/Popup and /Parent). Object 12 has /IRT without
// /RT, which PDF reads as a reply, the same as the /RT /R spelled out in object 13; the two forms
// must be treated alike.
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
  ASSERT_TRUE(page->GetRootAnnotations(roots));
  EXPECT_EQ(Kinds(roots), QVector<int>{Vyk::ANNOTATION_STICKY_NOTE});
  EXPECT_EQ(roots[0]->GetContents(), "note");
  // Position 0 is the note itself. The error list passed here stays empty through this call, which
  // is checked below.
  const std::shared_ptr<Vyk::Annotation> one = page->GetAnnotation(0, &errors);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->GetContents(), "note");
  EXPECT_NE(one, roots[0]) << "every call makes new models";
  EXPECT_EQ(page->GetAnnotations(nullptr)->size(), 1);
  EXPECT_TRUE(errors.empty());
  // The same vector again: appended, not cleared.
  ASSERT_TRUE(page->GetRootAnnotations(roots));
  EXPECT_EQ(roots.size(), 2);
}

// A group member leads to its group's primary annotation; a reply and the
// primary itself belong to no group.
TEST_F(PageRootAnnotations, AGroupMemberFindsItsPrimary) {
  // Objects 11 and 12 both name object 10 in /IRT. Only /RT tells them apart: /Group makes the
  // circle a member of the square's group, while the text note, having no /RT, is a reply.
  const QByteArray objects =
      "10 0 obj << /Type /Annot /Subtype /Square /Rect [10 10 50 50] /Contents (primary) >> endobj\n"
      "11 0 obj << /Type /Annot /Subtype /Circle /Rect [60 10 90 50] /IRT 10 0 R /RT /Group >> endobj\n"
      "12 0 obj << /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (reply) /IRT 10 0 R >> endobj\n";
  const Vyk::PdfPagePtr page = Page("10 0 R 11 0 R 12 0 R", objects);
  QVector<std::shared_ptr<Vyk::Annotation>> roots;
  ASSERT_TRUE(page->GetRootAnnotations(roots));
  ASSERT_EQ(Kinds(roots), (QVector<int>{Vyk::ANNOTATION_SQUARE, Vyk::ANNOTATION_CIRCLE}));
  // Groups and replies are asked for through MarkupAnnotation, so the plain models are cast first;
  // a failed cast gives null and stops the test at the assertion before anything is called on it.
  auto square = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(roots[0]);
  auto circle = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(roots[1]);
  ASSERT_TRUE(square && circle);
  const Vyk::AnnotationPtr primary = circle->GetGroupPrimary();
  ASSERT_TRUE(primary);
  EXPECT_EQ(primary->GetType(), Vyk::ANNOTATION_SQUARE);
  EXPECT_EQ(primary->GetContents(), "primary");
  EXPECT_FALSE(square->GetGroupPrimary());
  const Vyk::MarkupAnnotationsPtr replies = square->GetMarkupReplies();
  ASSERT_TRUE(replies);
  // One, not two: the circle also refers to the square, but as a group member it must not be
  // counted among the replies.
  ASSERT_EQ(replies->size(), 1);
  EXPECT_EQ(replies->at(0)->GetContents(), "reply");
  EXPECT_FALSE(replies->at(0)->GetGroupPrimary());
  ASSERT_TRUE(replies->at(0)->GetRepliedTo());
  EXPECT_EQ(replies->at(0)->GetRepliedTo()->GetContents(), "primary");
}

TEST_F(PageRootAnnotations, GroupRepliesLonePopupsWatermarksAndScreensByKind) {
  // One object of each kind, listed on the page in this order, so object 10 is position 0 and
  // object 15 is position 5 in the table further down.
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
  QVector<std::shared_ptr<Vyk::Annotation>> listed;
  // The vector is copied on purpose. The loop keeps the copy alive until it ends, whereas the
  // shared pointer returned by the call is a temporary that may be gone before the first pass, and
  // the list with it.
  for (const auto& model : QVector<Vyk::AnnotationPtr>(*page->GetAnnotations(nullptr)))
    listed << model;
  EXPECT_EQ(Kinds(listed), (QVector<int>{Vyk::ANNOTATION_SQUARE, Vyk::ANNOTATION_CIRCLE, Vyk::ANNOTATION_WATERMARK,
                                         Vyk::ANNOTATION_SCREEN}))
      << "the page's own list leaves the lone pop-up to the comments tree";
  // The numbers themselves are pinned, not just the names, so a kind inserted ahead of these in
  // the enumeration is noticed here.
  EXPECT_EQ(int(Vyk::ANNOTATION_SCREEN), 20);
  EXPECT_EQ(int(Vyk::ANNOTATION_WATERMARK), 23);
  // Positions count every entry of the page's /Annots, not the entries of the filtered list: the
  // screen is at 4 here, though it is fourth, at index 3, in the list above. The lone pop-up (2),
  // the watermark (3) and the printer's mark (5) yield no model, and the error list must stay
  // empty for them.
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
  // The text annotation is put on page 1, but page 2 is the one asked for, so this page has no
  // /Annots at all. Page 1 serves below as the page with exactly one.
  const Vyk::PdfPagePtr page = Page("10 0 R", "10 0 obj << /Type /Annot /Subtype /Text /Rect [1 1 2 2] >> endobj\n", 2);
  QVector<std::shared_ptr<Vyk::Annotation>> roots;
  KOB::Errors errors;
  // Nothing to list counts as success: the result is true and the vector is left empty.
  EXPECT_TRUE(page->GetRootAnnotations(roots));
  EXPECT_TRUE(roots.isEmpty());
  // A list of its own, empty, never a missing one.
  const std::shared_ptr<QVector<Vyk::AnnotationPtr>> none = page->GetAnnotations(&errors);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  // The first list is still held by none, so the second cannot turn up at the same address merely
  // because memory was used again.
  EXPECT_NE(none, page->GetAnnotations(&errors));
  EXPECT_TRUE(errors.empty());
  // Here failure is a null result plus an error in the list, without an exception, unlike the
  // adding methods tested below.
  EXPECT_FALSE(page->GetAnnotation(0, &errors));
  EXPECT_TRUE(errors.IsLastErrorText("Vyk::ERR_UNKNOWN")) << Vyk::ErrorsToQString(errors).toStdString();
  // Page 1 has one; position 1 is past its end too.
  const Vyk::PdfPagePtr first = m_document->GetPdfPage(1);
  // A fresh list is needed: the earlier one already ends in the same error, so the check on
  // position 1 would pass with it whether or not a new error was added.
  KOB::Errors past;
  EXPECT_TRUE(first->GetAnnotation(0, &past));
  EXPECT_FALSE(first->GetAnnotation(1, &past));
  EXPECT_TRUE(past.IsLastErrorText("Vyk::ERR_UNKNOWN"));
}

} // namespace

namespace {

// The stored rotation is the negated angle brought into the range from 0 up to but not including
// 360. So 30 becomes 330, 400 becomes -400 + 720 = 320, and 720.5 becomes -720.5 + 1080 = 359.5.
// Whole turns in either direction, such as 360 and -720, come out as 0 and not 360.
TEST_F(PageRootAnnotations, WatermarkAnglesTurnTheOtherWayIntoOneTurn) {
  const Vyk::PdfPagePtr page = Page("", "", 2);
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  KOB::Errors errors;
  const std::shared_ptr<Vyk::PdfImage> image = m_document->AddImage(picture, &errors);
  ASSERT_TRUE(image);
  struct Case {
    double angle, degs;
  } cases[] = {{0, 0}, {30, 330}, {-30, 30}, {90, 270}, {360, 0}, {400, 320}, {-720, 0}, {720.5, 359.5}};
  // Each watermark needs a name of its own, because a page refuses a name it already has; without
  // the counter the second pass would throw.
  int named = 0;
  for (const Case& c : cases) {
    const Vyk::WatermarkAnnotationPtr mark =
        page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), image, Vyk::SizeAUS(80, 40), c.angle,
                                          L"turn-" + std::to_wstring(++named), &errors);
    ASSERT_TRUE(mark) << c.angle;
    // Native access is taken before the library's object is fetched and ends with the pass, so it
    // is not held while the next watermark is added through the page.
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(mark->GetDALAnnotation());
    ASSERT_TRUE(dal);
    EXPECT_NEAR(dal->GetRotation(), c.degs, 1e-9) << c.angle;
  }
  // An endless angle never comes into one turn: refused, not counted down.
  for (double endless : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    // The error has to arrive by both routes: thrown to the caller and copied into the list passed
    // in.
    KOB::Errors refused;
    EXPECT_THROW(page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), image, Vyk::SizeAUS(80, 40), endless,
                                                   L"endless", &refused),
                 KOB::Errors);
    EXPECT_TRUE(refused.IsLastErrorText("Vyk::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(refused).toStdString();
  }
}

TEST_F(PageRootAnnotations, AddedKindsStampsAndLinksFollowTheirArguments) {
  const Vyk::PdfPagePtr page = Page("", "", 2);
  const Vyk::RectAUS box(20, 20, 100, 30);
  // The tools with adding methods of their own add nothing here, and say
  // nothing.
  for (Vyk::ANNOTATION_TYPE_FOR_ADDING kind : {Vyk::ANNOTATION_TYPE_FOR_ADDING::Link,
                                               Vyk::ANNOTATION_TYPE_FOR_ADDING::Stamp,
                                               Vyk::ANNOTATION_TYPE_FOR_ADDING::Watermark}) {
    KOB::Errors none;
    EXPECT_FALSE(page->AddAnnotation(box, kind, &none)) << int(kind);
    EXPECT_TRUE(none.empty()) << Vyk::ErrorsToQString(none).toStdString();
  }
  // A rectangle of width 0 is refused even for a sticky note. The code begins with MUZ, so this is
  // the library's refusal, where an angle that is not finite gets a Vyk one.
  KOB::Errors flat;
  EXPECT_THROW(page->AddAnnotation(Vyk::RectAUS(20, 20, 0, 30), Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote, &flat),
               KOB::Errors);
  EXPECT_TRUE(flat.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(flat).toStdString();

  const struct {
    Vyk::STAMP_TYPE type;
    const char* name;
  } stamps[] = {{Vyk::STAMP_APPROVED, "Approved"}, {Vyk::STAMP_SB_APPROVED, "SBApproved"}};
  for (const auto& c : stamps) {
    const Vyk::StampAnnotationPtr stamp = page->AddStampAnnotation(box, c.type, nullptr);
    ASSERT_TRUE(stamp);
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Stamp>(stamp->GetDALAnnotation());
    ASSERT_TRUE(dal);
    EXPECT_EQ(dal->GetIcon(), c.name);
  }

  // A link to an address carries a URI action, not a destination.
  KOB::Errors errors;
  // The address holds one letter outside ASCII, and true asks for the map flag. Both are read back
  // below: U+00E4 must be stored as the two UTF-8 bytes C3 A4.
  const Vyk::LinkAnnotationPtr web = page->AddGoToUriLinkAnnotation(box, "https://example.org/t\u00e4st", true, &errors);
  ASSERT_TRUE(web);
  EXPECT_TRUE(errors.empty());
  {
    // The braces end native access before the page is used to add the next link.
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Link>(web->GetDALAnnotation());
    ASSERT_TRUE(dal);
    // The target is carried by the action alone; the link's own destination must stay unset, for
    // the page link below as well.
    EXPECT_FALSE(dal->GetDestination());
    const auto uri = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::URIAction>(dal->GetAction());
    ASSERT_TRUE(uri);
    EXPECT_EQ(uri->GetURI(), "https://example.org/t\xc3\xa4st");
    EXPECT_TRUE(uri->IsMap());
  }
  KOB::Errors empty;
  EXPECT_THROW(page->AddGoToUriLinkAnnotation(box, QString(), false, &empty), KOB::Errors);
  EXPECT_TRUE(empty.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(empty).toStdString();

  // A link to a page goes there through a go-to action.
  const Vyk::LinkAnnotationPtr inside =
      page->AddGoToPageLinkAnnotation(box, 1, Vyk::DestinationFit, Vyk::RectAUS(), 1, &errors);
  ASSERT_TRUE(inside);
  EXPECT_TRUE(errors.empty());
  {
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Link>(inside->GetDALAnnotation());
    ASSERT_TRUE(dal);
    EXPECT_FALSE(dal->GetDestination());
    const auto go = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::GoToAction>(dal->GetAction());
    ASSERT_TRUE(go);
    ASSERT_TRUE(go->GetDestination());
    EXPECT_EQ(go->GetDestination()->GetPageNo(), 1u);
  }
  // No destination (an unknown fit kind, a page past the end): the library
  // refuses the action, and that is what errors holds.
  const struct {
    // The first case has a page that exists and a fit kind that does not; the second has a valid
    // fit kind but asks for page 3 of a document of two. The fit is kept as an int so that 99 can
    // be cast into the enumeration.
    quint32 page;
    int fit;
  } refused[] = {{1, 99}, {3, Vyk::DestinationXYZ}};
  for (const auto& c : refused) {
    KOB::Errors bad;
    EXPECT_THROW(page->AddGoToPageLinkAnnotation(box, c.page, static_cast<Vyk::DestinationFitType>(c.fit),
                                                 Vyk::RectAUS(), 1, &bad),
                 KOB::Errors)
        << c.page << " " << c.fit;
    EXPECT_TRUE(bad.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(bad).toStdString();
    // Exactly one error: the destination that could not be made must not add a second entry beside
    // the refused action.
    EXPECT_EQ(bad.size(), 1u) << Vyk::ErrorsToQString(bad).toStdString();
  }
}

// Every annotation added in the window is printable (Print, 4): the
// library makes it with no flags, and a page printed here or in any reader
// would leave the user's marks off the paper. A sticky note also keeps its
// icon size and stays upright (NoZoom and NoRotate: 28).
TEST_F(PageRootAnnotations, AddedAnnotationsArePrintable) {
  const Vyk::PdfPagePtr page = Page("", "", 2);
  const QString attached = m_dir.filePath("attached.txt");
  {
    // The inner scope closes the file, which writes out what QFile has buffered, before the
    // attachment case reads it by path.
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("attached"), 8);
  }
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const std::shared_ptr<Vyk::PdfImage> image = m_document->AddImage(picture, nullptr);
  ASSERT_TRUE(image);
  const Vyk::RectAUS box(20, 20, 100, 30);
  // The table holds calls, not results, so each annotation is made inside the loop and a null one
  // is reported under its name. The lambdas capture page, box, image and attached by reference, so
  // those must outlive the table. The sticky note's 28 is Print 4 + NoZoom 8 + NoRotate 16.
  const struct {
    const char* what;
    std::function<Vyk::AnnotationPtr()> add;
    int flags;
  } cases[] = {
      {"sticky note", [&] { return page->AddAnnotation(box, Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote, nullptr); }, 28},
      {"free text", [&] { return page->AddAnnotation(box, Vyk::ANNOTATION_TYPE_FOR_ADDING::FreeText, nullptr); }, 4},
      {"caret", [&] { return page->AddAnnotation(box, Vyk::ANNOTATION_TYPE_FOR_ADDING::Caret, nullptr); }, 4},
      {"stamp", [&] { return page->AddStampAnnotation(box, Vyk::STAMP_DRAFT, nullptr); }, 4},
      {"highlight", [&] { return page->AddHighlightAnnotation(box, nullptr); }, 4},
      {"underline", [&] { return page->AddUnderlineAnnotation(box, nullptr); }, 4},
      {"squiggly", [&] { return page->AddSquigglyAnnotation(box, nullptr); }, 4},
      {"strike-out", [&] { return page->AddStrikeOutAnnotation(box, nullptr); }, 4},
      {"link", [&] { return page->AddGoToUriLinkAnnotation(box, "https://example.org/", false, nullptr); }, 4},
      {"attachment", [&] { return page->AddFileAttachmentAnnotation(box, attached, "notes", "PushPin", nullptr); }, 4},
      {"watermark",
       [&] { return page->AddImageWatermarkAnnotation(box, image, Vyk::SizeAUS(100, 30), 0, L"flags-1", nullptr); },
       4},
  };
  for (const auto& c : cases) {
    const Vyk::AnnotationPtr added = c.add();
    ASSERT_TRUE(added) << c.what;
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    // The stored value, not the sticky note's reading of it.
    EXPECT_EQ(int(added->GetDALAnnotation()->Brevanteclor::MUZ::DAL::Annotation::GetFlags()), c.flags) << c.what;
  }
}

// A picture watermark's size is given in the page's units: on a page of
// UserUnit 2 the library draws 100 by 50 as 200 by 100, while its
// rectangle is half as wide and high. A UserUnit that is no size (0 or
// below) is dropped as a bad entry, and the page is read in plain points.
TEST_F(PageRootAnnotations, PictureWatermarksAreSizedInThePagesUnits) {
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::green);
  // The unit is the text put into the file, the scale is what the page must work with. For "2" the
  // matrix holds 200 by 100 and the rectangle measures 50 by 25; for "-2" and "0" both stay at 100
  // by 50.
  const struct {
    const char* unit;
    double scale;
  } cases[] = {{"2", 2}, {"-2", 1}, {"0", 1}};
  for (const auto& c : cases) {
    // Page() has no place for a /UserUnit, so the file is written here. The first piece has to be
    // a QByteArray, since two plain C strings cannot be joined with +.
    const QByteArray pdf = QByteArray("%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                                      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /UserUnit ") +
                           c.unit + " >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("unit%1.pdf").arg(++m_count));
    ASSERT_FALSE(fixed.isEmpty()) << c.unit;
    m_document.reset(new Vyk::PdfDocument(fixed, QString(), nullptr));
    const Vyk::PdfPagePtr page = m_document->GetPdfPage(1);
    ASSERT_TRUE(page) << c.unit;
    // Every pass opens a new document, so the picture is added to it again and not carried over
    // from the pass before.
    const std::shared_ptr<Vyk::PdfImage> image = m_document->AddImage(picture, nullptr);
    ASSERT_TRUE(image);
    const Vyk::WatermarkAnnotationPtr mark = page->AddImageWatermarkAnnotation(
        Vyk::RectAUS(40, 40, 100, 50), image, Vyk::SizeAUS(100, 50), 0, L"unit", nullptr);
    ASSERT_TRUE(mark) << c.unit;
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(mark->GetDALAnnotation());
    ASSERT_TRUE(dal);
    const auto& form = dal->GetDictionary()->AP->N_Form;
    ASSERT_TRUE(form);
    // With no turn, entries 0 and 3 of the matrix are simply the width and the height; at another
    // angle sines and cosines would be mixed in and these checks would not hold.
    EXPECT_NEAR(form->Matrix[0], 100 * c.scale, 1e-9) << c.unit;
    EXPECT_NEAR(form->Matrix[3], 50 * c.scale, 1e-9) << c.unit;
    const Brevanteclor::MUZ::RectAltUS rect = dal->GetRect();
    // The rectangle goes the other way from the matrix: divided by the unit, not multiplied. The
    // differences of the corners are checked, so the position plays no part.
    EXPECT_NEAR(rect.x2 - rect.x1, 100 / c.scale, 1e-9) << c.unit;
    EXPECT_NEAR(rect.y2 - rect.y1, 50 / c.scale, 1e-9) << c.unit;
  }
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
  // Checked before the refusal below, which leaves its error in the same list; from there on the
  // list is no longer empty.
  EXPECT_TRUE(errors.empty());
  // An empty rectangle: the library's refusal, logged, copied and raised.
  EXPECT_THROW(page->AddHighlightAnnotation(Vyk::RectAUS(20, 20, 0, 30), &errors), KOB::Errors);
  EXPECT_TRUE(errors.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(errors).toStdString();

  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const std::shared_ptr<Vyk::PdfImage> image = m_document->AddImage(picture, &errors);
  ASSERT_TRUE(image);
  const std::shared_ptr<Vyk::Annotation> mark =
      page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), image, Vyk::SizeAUS(80, 40), 90, L"mark-1", nullptr);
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
  // Four markups and one watermark. The highlight with the empty rectangle was refused, and this
  // count also shows that it left nothing on the page.
  EXPECT_EQ(roots.size(), 5);
  // The same name again on the page, and a null picture.
  KOB::Errors twice;
  EXPECT_THROW(
      page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), image, Vyk::SizeAUS(80, 40), 0, L"mark-1", &twice),
      KOB::Errors);
  EXPECT_TRUE(twice.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << Vyk::ErrorsToQString(twice).toStdString();
  // No error list is passed here: the exception must be thrown all the same, so a caller that
  // gives null still learns of the failure.
  EXPECT_THROW(page->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), nullptr, Vyk::SizeAUS(80, 40), 0, L"b", nullptr),
               KOB::Errors);
}

} // namespace

namespace {

TEST_F(PageRootAnnotations, TextWatermarksTakeTheChosenFontAlignmentAndTurn) {
  const Vyk::PdfPagePtr page = Page("", "", 2);
  QMap<QString, Vyk::PdfSysFont::ConstPtr> installed;
  m_document->GetSystemFonts(installed, nullptr);
  // The test depends on a font of the machine. Without it the test is skipped, not failed, and the
  // skip returns before any watermark is made.
  if (!installed.contains("Deja Vu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  const Vyk::PdfSysFont::ConstPtr sans = installed.value("Deja Vu Sans");
  QString name;
  Vyk::PdfDocFont::ConstPtr font;
  bool isNew = false;
  // Fills name, font and isNew; only the font matters here, since it is what the watermark calls
  // take.
  m_document->AddSystemFont(sans->GetUtf8Name(), sans->GetWideName(), name, font, isNew, nullptr);
  ASSERT_TRUE(font);
  const Vyk::RectAUS box(40, 40, 200, 80);
  KOB::Errors errors;
  // Two lines of unequal length, so that right alignment has something to move; then size 24, an
  // almost transparent colour, line spacing 1.5 and a quarter turn.
  const std::shared_ptr<Vyk::Annotation> mark = page->AddTextWatermarkAnnotation(
      box, "Copy\nnot for sale", font, 24, QColor(0, 128, 255, 10), Qt::AlignRight, 1.5, 90, L"text-1", &errors);
  ASSERT_TRUE(mark);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(mark->GetType(), Vyk::ANNOTATION_WATERMARK);
  {
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(mark->GetDALAnnotation());
    ASSERT_TRUE(dal);
    EXPECT_NEAR(dal->GetRotation(), 270, 1e-6) << "90 degrees counter-clockwise";
    const auto& form = dal->GetDictionary()->AP->N_Form;
    const std::string content = form->GetData();
    EXPECT_NE(content.find("/F0 24 Tf"), std::string::npos) << content;
    // Colour parts are written as fractions of 255: 0, 128 / 255 = 0.5019607843 and 255 / 255 = 1.
    // The alpha of 10 leaves no trace in them.
    EXPECT_NE(content.find("0 0.5019607843 1 rg"), std::string::npos) << "the alpha is dropped: " << content;
    // Right aligned: the short first line is moved right (a negative TJ
    // number) to end where the long second one does; the baselines stand
    // 1.5 font box heights apart (DejaVu Sans' box: -948 to 2524 of 2048).
    const QRegularExpression shown("\\[ (-?[0-9.]+ )?\\((Copy|not for sale)\\) \\] TJ");
    QVector<double> adjustments;
    for (auto it = shown.globalMatch(QString::fromStdString(content)); it.hasNext();)
      adjustments << it.next().captured(1).trimmed().toDouble();
    ASSERT_EQ(adjustments.size(), 2) << content;
    // TJ numbers are thousandths of the font size and are subtracted from the position. At size
    // 24, 20 units are 20 * 1000 / 24 = 833.3, so a shift of more than 20 to the right is a number
    // below -833.3.
    EXPECT_LT(adjustments[0], -20 * 1000 / 24.0) << "more than 20 units to the right";
    EXPECT_EQ(adjustments[1], 0);
    const QRegularExpression moved("0 (-?[0-9.]+) Td");
    QVector<double> moves;
    for (auto it = moved.globalMatch(QString::fromStdString(content)); it.hasNext();)
      moves << it.next().captured(1).toDouble();
    ASSERT_EQ(moves.size(), 2) << content;
    // Only the second move is the step between lines; the first places the text. The box is 2524 +
    // 948 = 3472 of 2048 high, so the step is 24 * 1.5 * 3472 / 2048 = 61.03125 downwards.
    EXPECT_NEAR(moves[1], -24 * 1.5 * (2524.0 + 948.0) / 2048, 1e-6);
    EXPECT_EQ(form->Resources->Font.items.at("F0"), font->GetFont()->GetFontADP()) << "the chosen font draws it";
  }
  // Saved, the font is referred to by name for the reader to find.
  const QString saved = m_dir.filePath("text-watermark.pdf");
  // Saving comes after the block above has ended, so native access is no longer held.
  ASSERT_TRUE(m_document->SaveTo(saved, nullptr));
  QProcess pdffonts;
  pdffonts.start("pdffonts", {saved});
  // The pdffonts tool has to be installed: if it cannot be started, or takes over 30 seconds, the
  // test fails here and is not skipped.
  ASSERT_TRUE(pdffonts.waitForFinished(30000));
  const QString listing = QString::fromUtf8(pdffonts.readAllStandardOutput());
  // The "no" right after the encoding is the listing's column for embedding: the font program is
  // not in the saved file.
  EXPECT_TRUE(QRegularExpression("DejaVuSans\\s+TrueType\\s+WinAnsi\\s+no").match(listing).hasMatch())
      << listing.toStdString();

  // Alignments other than left, centre and right are refused with their value.
  struct Case {
    Qt::AlignmentFlag alignment;
    const char* data;
  } refused[] = {{Qt::AlignJustify, "8"}, {Qt::AlignTop, "32"}};
  for (const Case& c : refused) {
    KOB::Errors bad;
    EXPECT_THROW(page->AddTextWatermarkAnnotation(box, "x", font, 24, Qt::red, c.alignment, 1, 0, L"", &bad),
                 KOB::Errors);
    ASSERT_FALSE(bad.empty());
    EXPECT_EQ(bad.back().GetCode(), "Vyk::ERR_WRONG_PARAM");
    EXPECT_EQ(bad.back().GetData1(), QString(c.data).toStdWString());
  }
  // A missing font is refused with a Vyk code, while the size of 0 and the repeated name below
  // come back with the library's MUZ code; the prefixes must not be mixed up.
  KOB::Errors noFont;
  EXPECT_THROW(page->AddTextWatermarkAnnotation(box, "x", nullptr, 24, Qt::red, Qt::AlignLeft, 1, 0, L"", &noFont),
               KOB::Errors);
  EXPECT_TRUE(noFont.IsLastErrorText("Vyk::ERR_WRONG_PARAM"));
  KOB::Errors small;
  EXPECT_THROW(page->AddTextWatermarkAnnotation(box, "x", font, 0, Qt::red, Qt::AlignLeft, 1, 0, L"", &small),
               KOB::Errors);
  EXPECT_TRUE(small.IsLastErrorText("MUZ::ERR_WRONG_PARAM"));
  KOB::Errors twice;
  EXPECT_THROW(page->AddTextWatermarkAnnotation(box, "x", font, 24, Qt::red, Qt::AlignLeft, 1, 0, L"text-1", &twice),
               KOB::Errors);
  EXPECT_TRUE(twice.IsLastErrorText("MUZ::ERR_WRONG_PARAM")) << "the name is the page's already";
}

TEST_F(PageRootAnnotations, AFontOfAnotherDocumentIsRefused) {
  const Vyk::PdfPagePtr page = Page("", "", 2);
  // Declared before the second document, so it is destroyed after it, and the directory is removed
  // only when that document is closed.
  QTemporaryDir otherDir;
  const QString other = AppTest::RepairedPdf(
      otherDir.path(),
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> "
      "endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >> endobj\ntrailer << /Root 1 0 R >>\n"
      "%%EOF\n",
      "other.pdf");
  ASSERT_FALSE(other.isEmpty());
  Vyk::PdfDocument second(other, QString(), nullptr);
  QString name;
  Vyk::PdfDocFont::ConstPtr foreign;
  bool isNew = false;
  // The font is valid and belongs to a document that is still open; the one thing wrong with it is
  // whose it is, so the refusal can have no other cause.
  second.AddStandardFont(Brevanteclor::MUZ::DAL::StandardFontHelvetica, name, foreign, isNew, nullptr);
  ASSERT_TRUE(foreign);
  KOB::Errors errors;
  EXPECT_THROW(page->AddTextWatermarkAnnotation(Vyk::RectAUS(10, 10, 100, 40), "x", foreign, 24, Qt::red,
                                                Qt::AlignLeft, 1, 0, L"", &errors),
               KOB::Errors);
  EXPECT_TRUE(errors.IsLastErrorText("MUZ::ERR_WRONG_PARAM"));
  // The page started without annotations, so an empty list proves that the refused watermark was
  // not left on it half made.
  QVector<std::shared_ptr<Vyk::Annotation>> roots;
  ASSERT_TRUE(page->GetRootAnnotations(roots));
  EXPECT_TRUE(roots.isEmpty()) << "nothing is left behind";
}

} // namespace
