// Pop-up notes: opening one shows the text as plain text and writes nothing;
// accepting a changed text writes it and the pop-up in one undoable step.
#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Widgets/PixmapButton.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Views/BasicPageItem.h"
#include "app/Annotations/AnnotationKinds.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/PopUpEditorParts.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <QPushButton>
#include <QGraphicsRectItem>
#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// Whoever asks for the editor's annotation gets a share that outlives the
// editor, not a reference into it.
static_assert(std::is_same<decltype(std::declval<const Vyk::AnnotationContentEditorWidget&>().GetAnnotation()),
                           Vyk::AnnotationPtr>::value,
              "the editor hands out a share of its annotation");

// The editor's header labels, author (markup annotations only) then date.
QList<QLabel*> HeaderLabels(const Vyk::AnnotationContentEditorWidget& editor) {
  return editor.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST(PopUpEditor, OpeningWritesNothingAndAcceptingWritesOneStep) {
  AppTest::StartPdfLibrary();
  QString base;
  {
    AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
    {
      Vyk::PdfDocument::NativeAccess lock(s.document.get());
      auto note = s.document->GetDALDocument()->GetPage(1)->AddRootStickyNote(
          Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
      note->SetContents(L"<b>bold?</b> & <img src=file:///etc/passwd>");
      note->SetTitle(L"Ann");
    }
    base = s.Save("popup-base.pdf");
  }
  AppTest::EditingSession s(AppTest::FileCopy(base));
  const Vyk::AnnotationPtr note = s.document->GetPdfPage(1)->GetAnnotations(nullptr)->at(0);
  int accepted = 0;
  {
    Vyk::AnnotationContentEditorWidget editor(200, 150, note, nullptr);
    ASSERT_EQ(HeaderLabels(editor).size(), 2) << "author and date";
    EXPECT_EQ(HeaderLabels(editor)[0]->text(), "Ann");
    EXPECT_EQ(editor.GetContentText(), "<b>bold?</b> & <img src=file:///etc/passwd>");
    // Set again from the document (as the pop-up does when an edit is given
    // up), the text stays the stored characters; taken as markup it would
    // come back as "bold? & " and an accept would overwrite the comment.
    editor.SetContentText(note->GetAnnotationContent());
    EXPECT_EQ(editor.GetContentText(), "<b>bold?</b> & <img src=file:///etc/passwd>");
    // The text box is a rich text box (the scroll area's first pane) all the same.
    ASSERT_TRUE(AppTest::TextBox(&editor));
    EXPECT_EQ(AppTest::TextBox(&editor)->toPlainText(), editor.GetContentText());
    EXPECT_EQ(editor.minimumSize(), QSize(200, 150));
    EXPECT_EQ(editor.maximumSize(), QSize(200, 150));
    // A small size is kept as given, not raised.
    Vyk::AnnotationContentEditorWidget small(40, 30, note, nullptr);
    EXPECT_EQ(small.minimumSize(), QSize(40, 30));
    EXPECT_EQ(small.maximumSize(), QSize(40, 30));
    QObject::connect(&editor, &Vyk::AnnotationContentEditorWidget::Accepted, [&] {
      ++accepted;
      s.controller->OnPopUpContentAccepted(editor.GetAnnotation(), editor.GetContentText());
    });
    // Accepting the unchanged text: no step, no pop-up.
    AppTest::AcceptButton(&editor)->click();
    EXPECT_EQ(CommandCount(s.stack), 0);
    EXPECT_FALSE(note->GetPopUpAnnotation());
    editor.SetContentText("new text");
    AppTest::CancelButton(&editor)->click();
    EXPECT_EQ(CommandCount(s.stack), 0);
    AppTest::AcceptButton(&editor)->click();
  }
  EXPECT_EQ(accepted, 2);
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(note->GetAnnotationContent(), "new text");
  EXPECT_TRUE(note->GetPopUpAnnotation());
  s.stack.Undo();
  EXPECT_FALSE(note->GetPopUpAnnotation());
  EXPECT_EQ(note->GetAnnotationContent(), "<b>bold?</b> & <img src=file:///etc/passwd>");
  s.stack.Redo();
  const QString saved = s.Save("popup.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  EXPECT_TRUE(AppTest::NoDanglingLinks(saved));
  int popups = 0;
  for (const QJsonObject& a : AppTest::QpdfAnnots(saved, 1))
    popups += a.value("/Subtype").toString() == "/Popup";
  EXPECT_EQ(popups, 1);
}

// An author name from the document is shown as written: read as markup, a
// title like this one would make the label load a file of the user's.
TEST(PopUpEditor, AnAuthorWrittenAsMarkupIsShownAsItsCharacters) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  const QString title = "<img src=file:///etc/passwd>";
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto note = s.document->GetDALDocument()->GetPage(1)->AddRootStickyNote(
        Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    note->SetTitle(title.toStdWString());
  }
  const Vyk::AnnotationPtr note = s.document->GetPdfPage(1)->GetAnnotations(nullptr)->at(0);
  Vyk::AnnotationContentEditorWidget editor(200, 150, note, nullptr);
  ASSERT_EQ(HeaderLabels(editor).size(), 2) << "author and date";
  QLabel* author = HeaderLabels(editor)[0];
  ASSERT_TRUE(Qt::mightBeRichText(title)) << "a label left to guess would take it for markup";
  EXPECT_EQ(author->textFormat(), Qt::PlainText);
  EXPECT_EQ(author->text(), title);
}

// A date that is no date shows as stored; read as markup, a text like this
// one would make the label load a file of the user's. An annotation that is
// no markup annotation has the date label alone.
TEST(PopUpEditor, ADateStoredAsMarkupIsShownAsItsCharacters) {
  namespace ADP = Brevanteclor::MUZ::ADP;
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  const QString stored = "<img src=file:///etc/passwd>";
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto screen = s.document->GetDALDocument()->GetPage(1)->AddRootScreen(
        Brevanteclor::MUZ::RectAltUS(150, 582, 170, 602), L"");
    ADP::Memory::SwapablePtr<ADP::TextString> text;
    text.New();
    text->text = stored.toStdU16String();
    auto dictionary = screen->GetDictionary();
    dictionary->SetM(text);
  }
  const Vyk::AnnotationPtr screen = s.document->GetPdfPage(1)->GetAnnotations(nullptr)->at(0);
  ASSERT_EQ(screen->GetModificationDate(), stored);
  Vyk::AnnotationContentEditorWidget editor(200, 150, screen, nullptr);
  const QList<QLabel*> labels = HeaderLabels(editor);
  ASSERT_EQ(labels.size(), 1) << "no author: the date alone";
  ASSERT_TRUE(Qt::mightBeRichText(stored)) << "a label left to guess would take it for markup";
  EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);
  EXPECT_EQ(labels[0]->text(), stored);
}

// A pop-up goes 20 pixels off the corner of its parent that faces the
// page's centre, diagonally towards the centre, whichever quarter the parent
// lies in; parent and answer are in page space, the gap and the size in the
// page item's pixels.
TEST(PopUpEditor, APopUpLiesOffItsParentsCornerTowardsThePagesCentre) {
  QGraphicsRectItem page(0, 0, 816, 1056);
  const double k = Vyk::BasicPageItem::GetPixelsPerPoint();
  auto inPoints = [k](const QRectF& pixels) {
    return Vyk::RectAUS::Make(pixels.x() / k, pixels.y() / k, pixels.width() / k, pixels.height() / k);
  };
  const struct {
    QRectF parent;
    QPointF expected;
  } cases[] = {
      {QRectF(700, 100, 20, 20), QPointF(700 - 20 - 255, 120 + 20)},  // up and right
      {QRectF(100, 100, 20, 20), QPointF(120 + 20, 120 + 20)},        // up and left
      {QRectF(100, 900, 20, 20), QPointF(120 + 20, 900 - 20 - 255)},  // down and left
      {QRectF(700, 900, 20, 20), QPointF(700 - 20 - 255, 900 - 20 - 255)},  // down and right
  };
  for (const auto& c : cases) {
    const Vyk::RectAUS r = Vyk::AnnotationController::ComputePopUpRect(&page, inPoints(c.parent), 255, 255);
    EXPECT_NEAR(r.x * k, c.expected.x(), 1e-6) << c.parent.x() << "," << c.parent.y();
    EXPECT_NEAR(r.y * k, c.expected.y(), 1e-6) << c.parent.x() << "," << c.parent.y();
    EXPECT_NEAR(r.width * k, 255, 1e-6);
    EXPECT_NEAR(r.height * k, 255, 1e-6);
  }
  const double nan = std::nan("");
  EXPECT_EQ(Vyk::AnnotationController::ComputePopUpRect(&page, Vyk::RectAUS::Make(nan, 0, 10, 10), 255, 255),
            Vyk::RectAUS::Make(0, 0, 0, 0));
  EXPECT_EQ(Vyk::AnnotationController::ComputePopUpRect(nullptr, inPoints(cases[0].parent), 255, 255),
            Vyk::RectAUS::Make(0, 0, 0, 0));
}

} // namespace
