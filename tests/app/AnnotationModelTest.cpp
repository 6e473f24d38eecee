// The annotation models over real files: values read and written through the
// library, replies and states in the user's name, dates in local time, files
// whose annotations are odd or many, each kind moving its own geometry, and
// appearances drawn for a part of the page given in its turned space.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKindHelpers.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/ChangeAnnotationBoundingRectSizeCommand.h"
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"
#include "app/Annotations/PopUp/PopUpAnnotation.h"
#include "app/Annotations/WatermarkAnnotation.h"
#include "app/Main/UndoCommand.h"
#include "common/Errors.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/Date.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/RotationKnobSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;
using AppTest::EditingSession;
using Brevanteclor::MUZ::RectAltUS;

namespace {

class ZoneScope {
public:
  explicit ZoneScope(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ZoneScope() {
    if (m_had)
      qputenv("TZ", m_old);
    else
      qunsetenv("TZ");
    tzset();
  }

private:
  QByteArray m_old;
  bool m_had;
};

class AnnotationModelFile : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    m_user = qgetenv("USER");
    m_userName = qgetenv("USERNAME");
  }
  void TearDown() override {
    qputenv("USER", m_user);
    qputenv("USERNAME", m_userName);
  }
  QByteArray m_user, m_userName;
};

// A stored date is a time in its own offset; the text shows that instant in
// the user's zone. A /M that is no date shows as it is stored.
TEST_F(AnnotationModelFile, ModificationDatesShowTheInstantInLocalTime) {
  namespace ADP = Brevanteclor::MUZ::ADP;
  EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  std::shared_ptr<DAL::Annotation> screen;
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    screen = s.document->GetDALDocument()->GetPage(1)->AddRootScreen(RectAltUS(150, 582, 170, 602), L"");
  }
  const QVector<Vyk::AnnotationPtr> roots = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(roots.size(), 1u);
  const auto storeDate = [&](const DAL::Date& date) {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto dictionary = screen->GetDictionary();
    dictionary->SetM(static_cast<ADP::Memory::SwapablePtr<ADP::Date>>(date));
  };
  struct Case {
    const char* zone;
    DAL::Date date;
    QDateTime expected;
  };
  DAL::Date westHalf(2021, 6, 30, 23, 45, 0, -5, 30);
  westHalf.SetOffsetNegative(true);
  DAL::Date eastTwo(2020, 1, 1, 12, 0, 0, 2, 0);
  DAL::Date utc(2020, 1, 1, 12, 0, 0, 0, 0);
  const std::vector<Case> cases = {
      {"UTC", eastTwo, QDateTime(QDate(2020, 1, 1), QTime(10, 0), Qt::UTC)},
      {"UTC", westHalf, QDateTime(QDate(2021, 7, 1), QTime(5, 15), Qt::UTC)},
      {"UTC", utc, QDateTime(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC)},
      {"Asia/Kolkata", utc, QDateTime(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC)},
  };
  for (const Case& c : cases) {
    ZoneScope zone(c.zone);
    SCOPED_TRACE(c.zone);
    storeDate(c.date);
    EXPECT_EQ(roots[0]->GetModificationDate(), c.expected.toLocalTime().toString(Qt::TextDate));
  }
  {
    ZoneScope zone("Asia/Kolkata");
    storeDate(utc);
    EXPECT_EQ(roots[0]->GetModificationDate(), "Wed Jan 1 17:30:00 2020");
  }
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    ADP::Memory::SwapablePtr<ADP::TextString> text;
    text.New();
    text->text = u"not a date";
    auto dictionary = screen->GetDictionary();
    dictionary->SetM(text);
  }
  EXPECT_EQ(roots[0]->GetModificationDate(), "not a date");
}

TEST_F(AnnotationModelFile, RepliesAndStatesNameTheUser) {
  EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    s.document->GetDALDocument()->GetPage(1)->AddRootStickyNote(RectAltUS(90, 582, 110, 602), L"");
  }
  const QVector<Vyk::AnnotationPtr> roots = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(roots.size(), 1u);
  const Vyk::AnnotationPtr note = roots[0];
  EXPECT_EQ(note->GetAnnotationIndex(), 0);
  EXPECT_EQ(note->GetPageNo(), 1u);
  EXPECT_EQ(note->GetReviewState(), Vyk::REVIEW_NONE);
  EXPECT_EQ(note->GetMarkedState(), Vyk::MARKED_UNMARKED);
  EXPECT_FALSE(note->GetPopUpAnnotation());

  qunsetenv("USER");
  qputenv("USERNAME", "Zoë");
  note->SetReviewState(Vyk::REVIEW_COMPLETED);
  EXPECT_EQ(note->GetReviewState(), Vyk::REVIEW_COMPLETED);
  qputenv("USER", "");
  qputenv("USERNAME", "");
  note->SetMarkedState(Vyk::MARKED_MARKED);
  EXPECT_EQ(note->GetMarkedState(), Vyk::MARKED_MARKED);
  const Vyk::StickyNoteAnnotationPtr reply = note->AddReply(Vyk::RectAUS(0, 0, 20, 20));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->GetTitle(), "");
  EXPECT_EQ(reply->GetAnnotationIndex(), -1);
  // A reply keeps the flags the library gives a reply note (its size and
  // uprightness) and gets no others: it is read in its comment's thread, not
  // printed apart from it.
  EXPECT_FALSE(reply->GetFlag(Vyk::ANNOTATION_FLAG_PRINT));
  EXPECT_TRUE(reply->GetFlag(Vyk::ANNOTATION_FLAG_NO_ZOOM));
  EXPECT_TRUE(reply->GetFlag(Vyk::ANNOTATION_FLAG_NO_ROTATE));
  // Out-of-range states write nothing.
  note->SetReviewState(Vyk::AnnotationReviewState(5));
  note->SetMarkedState(Vyk::AnnotationMarkedState(2));
  EXPECT_EQ(note->GetReviewState(), Vyk::REVIEW_COMPLETED);
  // A reply without area is refused and answers null.
  EXPECT_FALSE(note->AddReply(Vyk::RectAUS(0, 0, 0, 20)));

  // State replies are no replies of the comment; the one answer is.
  std::vector<Vyk::AnnotationPtr> replies;
  ASSERT_TRUE(note->GetReplies(replies));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]->GetTitle(), "");
  // Called again with the same list it appends again, and what the list held
  // before stays in front.
  ASSERT_TRUE(note->GetReplies(replies));
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_TRUE(*replies[0] == *replies[1]);
  std::vector<Vyk::AnnotationPtr> held{note};
  ASSERT_TRUE(note->GetReplies(held));
  ASSERT_EQ(held.size(), 2u);
  EXPECT_TRUE(*held[0] == *note);
  EXPECT_FALSE(*held[1] == *note);
  EXPECT_EQ(note->GetMarkupReplies()->size(), 1);
  QMap<QString, QString> authors;
  for (const QJsonObject& a : AppTest::QpdfAnnots(s.Save("states.pdf"), 1))
    if (a.contains("/StateModel"))
      authors.insert(a.value("/StateModel").toString(), a.value("/T").toString());
  // Written in PDFDocEncoding, which qpdf shows as bytes.
  EXPECT_TRUE(authors.value("u:Review") == QString::fromUtf8("u:Zoë") || authors.value("u:Review") == "b:5a6feb")
      << authors.value("u:Review").toStdString();
  EXPECT_EQ(authors.value("u:Marked"), "u:Unknown");
}

// Without /M a markup annotation shows its creation date; any other kind, or
// a markup annotation without a creation date either, shows nothing and the
// missing entry is logged.
TEST_F(AnnotationModelFile, AMissingModificationDateFallsBackOrIsLogged) {
  EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  const auto noDate = Brevanteclor::MUZ::ADP::Memory::SwapablePtr<Brevanteclor::MUZ::ADP::Date>();
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    auto created = page->AddRootStickyNote(RectAltUS(90, 582, 110, 602), L"");
    auto createdDictionary = created->GetDictionary();
    createdDictionary->SetM(noDate);
    auto bare = page->AddRootStickyNote(RectAltUS(120, 582, 140, 602), L"");
    auto bareDictionary = bare->GetDictionary();
    bareDictionary->markup.CreationDate = {};
    bareDictionary->SetM(noDate);
    auto screen = page->AddRootScreen(RectAltUS(150, 582, 170, 602), L"");
    auto screenDictionary = screen->GetDictionary();
    screenDictionary->SetM(noDate);
  }
  const QVector<Vyk::AnnotationPtr> roots = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(roots.size(), 3u);
  const auto logged = [] { return AppTest::ReadMainLog().count("MUZ::ERR_OBJECT_NOT_FOUND"); };
  int before = logged();
  EXPECT_FALSE(roots[0]->GetModificationDate().isEmpty()) << "the creation date";
  EXPECT_EQ(logged(), before);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    before = logged();
    EXPECT_EQ(roots[i]->GetModificationDate(), QString());
    EXPECT_EQ(logged(), before + 1);
  }
}

TEST_F(AnnotationModelFile, SettersWriteOnlyNewValuesAndColoursRoundTrip) {
  EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    s.document->GetDALDocument()->GetPage(1)->AddRootStickyNote(RectAltUS(90, 582, 110, 602), L"");
  }
  const QString untouched = s.Save("setters-base.pdf");
  EditingSession t(untouched);
  const Vyk::AnnotationPtr note = t.document->GetPdfPage(1)->GetAnnotations(nullptr)->at(0);
  bool noColor = false;
  note->GetColor(noColor);
  EXPECT_FALSE(noColor);
  EXPECT_EQ(note->GetBorderStyle(), Vyk::BORDER_SOLID);
  note->SetBorderStyle(Vyk::BorderStyle(7));
  note->SetBoundingRect(note->GetBoundingRect());
  note->SetFlag(Vyk::ANNOTATION_FLAG_NO_ZOOM, note->GetFlag(Vyk::ANNOTATION_FLAG_NO_ZOOM));
  EXPECT_FALSE(t.document->GetDALDocument()->IsModified());
  // Two bits at once are refused (logged) and read as false.
  EXPECT_FALSE(note->GetFlag(Vyk::ANNOTATION_FLAGS(3)));
  note->SetColor(QColor(10, 20, 30), false);
  EXPECT_EQ(note->GetColor(noColor), QColor(10, 20, 30));
  EXPECT_FALSE(noColor);
  note->SetColor(Qt::black, true);
  note->GetColor(noColor);
  EXPECT_TRUE(noColor);
  {
    // Colours compare whole: another colour is handed to the note even when
    // both are no colour, and the note, having no colour already, keeps its
    // looks and writes nothing; the alpha is never written.
    const QString uncoloured = t.Save("setters-uncoloured.pdf");
    EditingSession u(uncoloured);
    const Vyk::AnnotationPtr bare = u.document->GetPdfPage(1)->GetAnnotations(nullptr)->at(0);
    bare->SetColor(Qt::black, true);
    EXPECT_FALSE(u.document->GetDALDocument()->IsModified());
    bare->SetColor(QColor(200, 0, 0), true);
    EXPECT_FALSE(u.document->GetDALDocument()->IsModified());
    bare->GetColor(noColor);
    EXPECT_TRUE(noColor);
    bare->SetColor(QColor(10, 20, 30), false);
    const QString coloured = u.Save("setters-coloured.pdf");
    EditingSession v(coloured);
    const Vyk::AnnotationPtr tinted = v.document->GetPdfPage(1)->GetAnnotations(nullptr)->at(0);
    tinted->SetColor(QColor(10, 20, 30), false);
    EXPECT_FALSE(v.document->GetDALDocument()->IsModified());
    tinted->SetColor(QColor(10, 20, 30, 128), false);
    EXPECT_EQ(tinted->GetColor(noColor), QColor(10, 20, 30));
  }
  note->SetBoundingRect(Vyk::RectAUS(10, 20, 30, 40));
  EXPECT_EQ(note->GetBoundingRect(), Vyk::RectAUS(10, 20, 30, 40));
  EXPECT_EQ(note->GetPosition().x, 10);
  EXPECT_EQ(note->GetPosition().y, 20);
}

// The page's user space turned by /Rotate: a rectangle maps there and back.
TEST_F(AnnotationModelFile, RectanglesFollowThePageRotation) {
  EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  for (int degrees : {0, 90, 180, 270}) {
    SCOPED_TRACE(degrees);
    {
      Vyk::PdfDocument::NativeAccess lock(s.document.get());
      s.document->GetDALDocument()->GetPage(1)->SetRotation(
          Brevanteclor::KOB::RightAnglesDegs(static_cast<uint16_t>(degrees), true));
    }
    const Vyk::PdfPagePtr page = s.document->GetPdfPage(1);
    const Vyk::RectAUS rect(100, 200, 30, 40);
    const RectAltUS pdf = page->ToPdf(rect);
    EXPECT_EQ(page->FromPdf(pdf), rect);
    EXPECT_DOUBLE_EQ(pdf.GetWidth() * pdf.GetHeight(), 1200);
  }
  const Vyk::PdfPagePtr page = s.document->GetPdfPage(1);
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    s.document->GetDALDocument()->GetPage(1)->SetRotation(Brevanteclor::KOB::RightAnglesDegs(0, true));
  }
  const RectAltUS pdf = page->ToPdf(Vyk::RectAUS(90, 190, 20, 20));
  EXPECT_EQ(pdf.x1, 90);
  EXPECT_EQ(pdf.y1, 582);
  EXPECT_EQ(pdf.x2, 110);
  EXPECT_EQ(pdf.y2, 602);
}

// Direct annotation dictionaries, a rectangle given upside down, no /M: the
// models read them, items are made, and an edit saves a sound file.
TEST_F(AnnotationModelFile, OddAnnotationsOfARealFileAreEditable) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(s.document->GetPageCount());
  ASSERT_FALSE(s.controller->GetViewItems().isEmpty());
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems()) {
    const Vyk::RectAUS rect = item->GetAnnotation()->GetBoundingRect();
    EXPECT_GE(rect.width, 0);
    EXPECT_GE(rect.height, 0);
    item->GetAnnotation()->GetModificationDate();
    item->GetAnnotation()->GetAnnotationContent();
    item->GetAnnotation()->GetTitle();
  }
  Vyk::AnnotationViewItem* item = s.controller->GetViewItems().first();
  s.controller->ProcessItemMoveRequest(1, item, Vyk::OffsetAUS(3, 4));
  s.controller->OnPDFAnnotationCommentChangeRequested(item->GetAnnotation(), "edited");
  const QString path = s.Save("odd.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(path));
  EXPECT_TRUE(AppTest::NoDanglingLinks(path));
  bool found = false;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, 1))
    found = found || a.value("/Contents").toString() == "u:edited";
  EXPECT_TRUE(found);
}

TEST_F(AnnotationModelFile, AThousandAnnotationsOnAPage) {
  EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    for (int i = 0; i < 1000; ++i)
      page->AddRootStickyNote(RectAltUS(10 + (i % 50) * 11, 10 + (i / 50) * 11, 20 + (i % 50) * 11, 20 + (i / 50) * 11),
                              L"");
  }
  s.ShowPages(1);
  ASSERT_EQ(s.controller->GetViewItems().size(), 1000);
  EXPECT_EQ(s.controller->GetViewItems().last()->GetAnnotation()->GetAnnotationIndex(), 999);
  s.controller->SelectItems(s.controller->GetViewItems().toVector());
  s.controller->DeleteSelectedAnnotations();
  EXPECT_TRUE(s.controller->GetViewItems().isEmpty());
  s.stack.Undo();
  EXPECT_EQ(s.controller->GetViewItems().size(), 1000);
  s.stack.Redo();
  EXPECT_TRUE(AppTest::QpdfAnnots(s.Save("thousand.pdf"), 1).isEmpty());
}

// A resize scales a line's end points by the width ratio about the corner.
// A note window whose /Parent is not a markup annotation (a screen, a link)
// has no parent to show; one whose /Parent is a note has that note. (The
// notes reach the windows; two windows name other parents.)
TEST_F(AnnotationModelFile, APopUpsParentIsTheMarkupAnnotationItNames) {
  QTemporaryDir dir;
  const QByteArray bytes = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                           "/Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R] >> endobj\n"
                           "10 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 90 90] /P 3 0 R >> endobj\n"
                           "11 0 obj << /Type /Annot /Subtype /Popup /Rect [100 10 200 90] /Parent 10 0 R >> endobj\n"
                           "12 0 obj << /Type /Annot /Subtype /Link /Rect [10 100 90 120] >> endobj\n"
                           "13 0 obj << /Type /Annot /Subtype /Popup /Rect [100 100 200 190] /Parent 12 0 R >> endobj\n"
                           "14 0 obj << /Type /Annot /Subtype /Text /Rect [300 10 320 30] /Popup 11 0 R >> endobj\n"
                           "15 0 obj << /Type /Annot /Subtype /Text /Rect [300 100 320 120] /Popup 13 0 R >> endobj\n"
                           "16 0 obj << /Type /Annot /Subtype /Square /Rect [300 200 340 240] /Popup 17 0 R >> endobj\n"
                           "17 0 obj << /Type /Annot /Subtype /Popup /Rect [400 200 500 290] /Parent 16 0 R >> endobj\n"
                           "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(dir.path(), bytes, "popups.pdf");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession s(path);
  QVector<Vyk::PopUpAnnotationPtr> popups;
  for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
    if (auto note = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(a))
      if (Vyk::PopUpAnnotationPtr popup = note->GetPopUpAnnotation())
        popups.append(popup);
  ASSERT_EQ(popups.size(), 3);
  EXPECT_FALSE(popups[0]->GetParent());
  EXPECT_FALSE(popups[1]->GetParent());
  EXPECT_TRUE(std::dynamic_pointer_cast<Vyk::SquareAnnotation>(popups[2]->GetParent()));
}

TEST(AnnotationResize, PointsScaleByTheWidthRatio) {
  struct Case {
    Vyk::PointAUS p;
    Vyk::RectAUS from, to;
    Vyk::PointAUS expected;
  };
  const std::vector<Case> cases = {
      {{110, 220}, {100, 200, 100, 50}, {100, 200, 50, 80}, {105, 210}},
      {{200, 250}, {100, 200, 100, 50}, {100, 200, 50, 10}, {150, 225}},
      {{150, 225}, {100, 200, 100, 50}, {0, 0, 100, 50}, {50, 25}},
      {{150, 225}, {100, 200, 100, 50}, {10, 10, 200, 50}, {110, 60}},
  };
  for (const Case& c : cases) {
    const double s = c.to.width / c.from.width;
    const Vyk::PointAUS got = Vyk::ChangeAnnotationBoundingRectSizeCommand::ScalePoints(c.p, c.from, c.to, s);
    EXPECT_DOUBLE_EQ(got.x, c.expected.x);
    EXPECT_DOUBLE_EQ(got.y, c.expected.y);
  }
}

// One page of 612 x 792 turned by /Rotate 90, with one annotation of each
// kind that moves by its rectangle, a screen, and a pop-up of the square.
QByteArray KindsOnATurnedPage() {
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Annots [10 0 R 11 0 R 12 0 R "
         "13 0 R 14 0 R 15 0 R 16 0 R 17 0 R 18 0 R 19 0 R 20 0 R 21 0 R] >> endobj\n"
         "10 0 obj << /Type /Annot /Subtype /Square /Rect [100 500 200 560] /C [1 0 0] /BS << /W 6 >> "
         "/Popup 21 0 R >> endobj\n"
         "11 0 obj << /Type /Annot /Subtype /Circle /Rect [300 500 400 560] /C [0 0 1] >> endobj\n"
         "12 0 obj << /Type /Annot /Subtype /Text /Rect [50 50 70 70] /Name /Note >> endobj\n"
         "13 0 obj << /Type /Annot /Subtype /Link /Rect [50 700 150 720] /Border [0 0 2] /C [0 0 1] >> endobj\n"
         "14 0 obj << /Type /Annot /Subtype /Stamp /Rect [350 620 500 670] /Name /Approved >> endobj\n"
         "15 0 obj << /Type /Annot /Subtype /Caret /Rect [200 200 220 220] >> endobj\n"
         "16 0 obj << /Type /Annot /Subtype /FileAttachment /Rect [300 700 320 720] /Name /PushPin "
         "/FS << /Type /Filespec /F (a.txt) >> >> endobj\n"
         "17 0 obj << /Type /Annot /Subtype /Sound /Rect [400 700 420 720] /Sound 30 0 R >> endobj\n"
         "18 0 obj << /Type /Annot /Subtype /Movie /Rect [450 700 550 750] /Movie << /F (m.mov) >> >> endobj\n"
         "19 0 obj << /Type /Annot /Subtype /Watermark /Rect [100 300 200 350] >> endobj\n"
         "20 0 obj << /Type /Annot /Subtype /Screen /Rect [300 300 400 350] >> endobj\n"
         "21 0 obj << /Type /Annot /Subtype /Popup /Rect [400 300 500 400] /Parent 10 0 R >> endobj\n"
         "30 0 obj << /Type /Sound /R 8000 /Length 0 >> stream\n\nendstream endobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF\n";
}

class AnnotationModelMoveAndRender : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    ASSERT_TRUE(m_dir.isValid());
    m_path = AppTest::RepairedPdf(m_dir.path(), KindsOnATurnedPage(), "kinds.pdf");
    ASSERT_FALSE(m_path.isEmpty());
  }
  static Vyk::AnnotationPtr OfType(AppTest::EditingSession& s, Vyk::AnnotationType type) {
    for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
      if (a && a->GetType() == type)
        return a;
    return nullptr;
  }
  QTemporaryDir m_dir;
  QString m_path;
};

// The red pixels of an RGB buffer.
int RedPixels(const std::vector<quint8>& rgb) {
  int count = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] > 200 && rgb[i + 1] < 80 && rgb[i + 2] < 80)
      ++count;
  return count;
}

TEST_F(AnnotationModelMoveAndRender, EveryKindMovesItsRectangleAndAZeroOffsetWritesNothing) {
  AppTest::EditingSession s(m_path);
  const struct {
    Vyk::AnnotationType type;
    bool moves;
  } cases[] = {
      {Vyk::ANNOTATION_SQUARE, true},          {Vyk::ANNOTATION_CIRCLE, true},
      {Vyk::ANNOTATION_STICKY_NOTE, true},     {Vyk::ANNOTATION_LINK, true},
      {Vyk::ANNOTATION_STAMP, true},           {Vyk::ANNOTATION_CARET, true},
      {Vyk::ANNOTATION_FILE_ATTACHMENT, true}, {Vyk::ANNOTATION_SOUND, true},
      {Vyk::ANNOTATION_MOVIE, true},           {Vyk::ANNOTATION_WATERMARK, true},
      {Vyk::ANNOTATION_POPUP, true},           {Vyk::ANNOTATION_SCREEN, false},
  };
  const auto modelOf = [&s](Vyk::AnnotationType type) {
    return type == Vyk::ANNOTATION_POPUP ? Vyk::AnnotationPtr(OfType(s, Vyk::ANNOTATION_SQUARE)->GetPopUpAnnotation())
                                         : OfType(s, type);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.type);
    const Vyk::AnnotationPtr model = modelOf(c.type);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->GetType(), c.type);
    const Vyk::RectAUS before = model->GetBoundingRect();
    model->Move(Vyk::OffsetAUS(0, 0));
    EXPECT_EQ(model->GetBoundingRect(), before);
  }
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.type);
    const Vyk::AnnotationPtr model = modelOf(c.type);
    const Vyk::RectAUS before = model->GetBoundingRect();
    model->Move(Vyk::OffsetAUS(0, 5));
    const Vyk::RectAUS after = model->GetBoundingRect();
    EXPECT_NEAR(after.x, before.x, 1e-6);
    EXPECT_NEAR(after.y, before.y + (c.moves ? 5 : 0), 1e-6);
    EXPECT_NEAR(after.width, before.width, 1e-6);
    EXPECT_NEAR(after.height, before.height, 1e-6);
  }
}

// The buffer shows the part of the page the caller names in page space: on a
// turned page that rectangle is mapped back through the page's matrix, so the
// square's red border shows where the page shows the square; an area beside
// it is refused.
TEST_F(AnnotationModelMoveAndRender, ARenderedAppearanceShowsThePartOfThePageAsked) {
  AppTest::EditingSession s(m_path);
  const Vyk::AnnotationPtr square = OfType(s, Vyk::ANNOTATION_SQUARE);
  ASSERT_TRUE(square);
  const Vyk::RectAUS box = square->GetBoundingRect();
  // The page turns a quarter: the 100 x 60 square shows 60 wide, 100 high.
  ASSERT_NEAR(box.width, 60, 1e-6);
  ASSERT_NEAR(box.height, 100, 1e-6);
  const quint32 width = 60, height = 100;
  const auto render = [&](const Vyk::AnnotationPtr& model, const Vyk::RectAltAUS& rect) {
    std::vector<quint8> rgb(size_t(width) * height * 3, 0);
    model->Render(DAL::Annotation::N, rgb.data(), width, height, DAL::ColorSpaceSRGB, {}, false, qint32(width * 3),
                  rect, Brevanteclor::KOB::RightAnglesDegs(90, true));
    return rgb;
  };
  const Vyk::RectAltAUS on(box.x, box.y, box.x + box.width, box.y + box.height);
  EXPECT_GT(RedPixels(render(square, on)), 100);
  // The square's own picture keeps to its rectangle: an area that misses it
  // is refused by the renderer, and the refusal reaches the caller.
  const Vyk::RectAltAUS off(box.x + 300, box.y, box.x + 300 + box.width, box.y + box.height);
  try {
    render(square, off);
    ADD_FAILURE() << "an area beside the square was drawn";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    EXPECT_TRUE(errors.IsLastErrorText("MUZ::ERR_WRONG_PARAM"));
  }
  // Corners given the other way round draw the same, for every road.
  for (Vyk::AnnotationType type :
       {Vyk::ANNOTATION_SQUARE, Vyk::ANNOTATION_LINK, Vyk::ANNOTATION_WATERMARK, Vyk::ANNOTATION_SCREEN}) {
    SCOPED_TRACE(testing::Message() << "kind " << type);
    const Vyk::AnnotationPtr model = OfType(s, type);
    ASSERT_TRUE(model);
    const Vyk::RectAUS r = model->GetBoundingRect();
    Vyk::RectAltAUS ordered(r.x, r.y, r.x + r.width, r.y + r.height);
    Vyk::RectAltAUS swapped = ordered;
    std::swap(swapped.x1, swapped.x2);
    std::swap(swapped.y1, swapped.y2);
    EXPECT_EQ(render(model, ordered), render(model, swapped));
  }
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
}

// A refused drawing reaches the caller after it is logged, for every road.
TEST_F(AnnotationModelMoveAndRender, ARefusedRenderingReachesTheCaller) {
  AppTest::EditingSession s(m_path);
  for (Vyk::AnnotationType type :
       {Vyk::ANNOTATION_SQUARE, Vyk::ANNOTATION_LINK, Vyk::ANNOTATION_WATERMARK, Vyk::ANNOTATION_SCREEN}) {
    SCOPED_TRACE(testing::Message() << "kind " << type);
    const Vyk::AnnotationPtr model = OfType(s, type);
    ASSERT_TRUE(model);
    const Vyk::RectAUS r = model->GetBoundingRect();
    // No buffer to draw into.
    EXPECT_THROW(model->Render(DAL::Annotation::N, nullptr, 10, 10, DAL::ColorSpaceSRGB, {}, false, 30,
                               Vyk::RectAltAUS(r.x, r.y, r.x + r.width, r.y + r.height),
                               Brevanteclor::KOB::RightAnglesDegs()),
                 Brevanteclor::KOB::Errors);
  }
}

// On a page turned by 90 degrees a stamp turned by 30 of its own shows its
// frame at 120; five knob steps clockwise ask for 35, the stamp's own angle,
// and the stamp stores it.
TEST_F(AnnotationModelMoveAndRender, AStampsKnobOnATurnedPageAsksForTheStampsOwnAngle) {
  AppTest::EditingSession s(m_path);
  auto stamp = std::dynamic_pointer_cast<Vyk::StampAnnotation>(OfType(s, Vyk::ANNOTATION_STAMP));
  ASSERT_TRUE(stamp);
  stamp->SetRotate(30);
  s.ShowPages(1);
  Vyk::StampAnnotationViewItem* item = nullptr;
  for (Vyk::AnnotationViewItem* candidate : s.controller->GetViewItems())
    if (!item)
      item = qobject_cast<Vyk::StampAnnotationViewItem*>(candidate);
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->GetStampPrediction());
  EXPECT_NEAR(item->GetStampPrediction()->rotation(), 120, 1e-6);
  item->SetSelected(true);
  QSignalSpy asked(item, &Vyk::StampAnnotationViewItem::ChangeRotationRequestEmit);
  AppTest::TurnKnob(s.scene, item, AppTest::KnobSteps(5));
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(0).toUInt(), 1u);
  EXPECT_NEAR(asked.at(0).at(1).toDouble(), 35, 1e-9);
  EXPECT_EQ(asked.at(0).at(2).value<Vyk::StampAnnotationViewItem*>(), item);
  EXPECT_NEAR(stamp->GetRotate(), 35, 1e-6);
  EXPECT_EQ(CommandCount(s.stack), 1);
  // Back past the page's own turn: the request is the frame's angle less the
  // page's rotation, and the stamp keeps it in [0, 360).
  asked.clear();
  AppTest::TurnKnob(s.scene, item, AppTest::KnobSteps(0, 40));
  ASSERT_EQ(asked.count(), 1);
  EXPECT_NEAR(asked.at(0).at(1).toDouble(), -5, 1e-9);
  EXPECT_NEAR(stamp->GetRotate(), 355, 1e-6);
}

// The inverses the page and content maps are undone with.
TEST(AnnotationModelInverse, AMapIsUndoneInGeneralFormOrRefusedByItsCode) {
  using Brevanteclor::MUZ::MatrixC2US;
  const struct {
    MatrixC2US m;
    const char* refused;
    double a, b, c, d, e, f;
  } cases[] = {
      {MatrixC2US(2, 0, 0, 4, 10, 20), nullptr, 0.5, 0, 0, 0.25, -5, -5},
      {MatrixC2US(0, -1, 1, 0, 0, 612), nullptr, 0, 1, -1, 0, 612, 0},
      // Tiny, but not nothing: it still has an inverse.
      {MatrixC2US(std::ldexp(1.0, -20), 0, 0, std::ldexp(1.0, -20), 100, 100), nullptr, std::ldexp(1.0, 20), 0, 0,
       std::ldexp(1.0, 20), -100 * std::ldexp(1.0, 20), -100 * std::ldexp(1.0, 20)},
      {MatrixC2US(0, 0, 0, 0, 0, 0), "KOB::operationNotAvailable", 0, 0, 0, 0, 0, 0},
      {MatrixC2US(1, 2, 2, 4, 0, 0), "KOB::operationNotAvailable", 0, 0, 0, 0, 0, 0},
      {MatrixC2US(1, 0, 0, 1, NAN, 0), "KOB::operationNotAvailable", 0, 0, 0, 0, 0, 0},
      {MatrixC2US(NAN, 0, 0, 1, 0, 0), "KOB::operationNotAvailable", 0, 0, 0, 0, 0, 0},
      {MatrixC2US(1, 0, 0, 1, INFINITY, 0), "KOB::operationNotAvailable", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m.a << " " << c.m.b << " " << c.m.c << " " << c.m.d << " " << c.m.e << " "
                                    << c.m.f);
    if (c.refused) {
      try {
        Vyk::KindHelpers::Inverted(c.m);
        ADD_FAILURE() << "no error";
      } catch (const Brevanteclor::KOB::Errors& errors) {
        EXPECT_TRUE(errors.IsLastErrorText(c.refused)) << Vyk::ErrorsToQString(errors).toStdString();
      }
      continue;
    }
    const Vyk::KindHelpers::GeneralMap r = Vyk::KindHelpers::Inverted(c.m);
    EXPECT_DOUBLE_EQ(r.a, c.a);
    EXPECT_DOUBLE_EQ(r.b, c.b);
    EXPECT_DOUBLE_EQ(r.c, c.c);
    EXPECT_DOUBLE_EQ(r.d, c.d);
    EXPECT_DOUBLE_EQ(r.e, c.e);
    EXPECT_DOUBLE_EQ(r.f, c.f);
  }
}

// A watermark's own rectangle is found by undoing the page's map and then the
// appearance's: one drawn a million times smaller than its artwork still has
// an inside, edges and corners included; one squeezed to no width has none,
// and says why in the log.
TEST(AnnotationModelInverse, AWatermarksOwnRectangleIsFoundThroughBothInverses) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R] >> endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Watermark /Rect [100 100 101 101] /AP << /N 6 0 R >> >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Watermark /Rect [200 100 200 150] /AP << /N 7 0 R >> >> endobj\n"
      "6 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 1048576 1048576] /Length 0 >> stream\n\nendstream "
      "endobj\n"
      "7 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 0 >> stream\n\nendstream endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(dir.path(), pdf, "marks.pdf");
  ASSERT_FALSE(path.isEmpty()) << "qpdf could not repair the fixture";
  EditingSession s(path);
  const QVector<Vyk::AnnotationPtr> roots = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(roots.size(), 2u);
  const auto tiny = std::dynamic_pointer_cast<Vyk::WatermarkAnnotation>(roots[0]);
  const auto flat = std::dynamic_pointer_cast<Vyk::WatermarkAnnotation>(roots[1]);
  ASSERT_TRUE(tiny && flat);
  // The page is upright: the point (x, y) of the PDF shows at (x, 792 - y).
  const struct {
    double x, y;
    bool inside;
  } points[] = {{100.5, 691.5, true}, {100, 692, true},    {101, 691, true},      {100, 691, true},
                {101, 692, true},     {100.5, 692, true},  {101.25, 691.5, false}, {100.5, 690.75, false},
                {99.75, 691.5, false}};
  for (const auto& p : points)
    EXPECT_EQ(tiny->IsInOrigRect(Vyk::PointAUS(p.x, p.y)), p.inside) << p.x << ", " << p.y;
  const auto refusals = [] { return AppTest::ReadMainLog().count("KOB::operationNotAvailable"); };
  const int before = refusals();
  EXPECT_FALSE(flat->IsInOrigRect(Vyk::PointAUS(200, 667)));
  EXPECT_EQ(refusals(), before + 1) << "the content map that cannot be undone is logged";
}

} // namespace
