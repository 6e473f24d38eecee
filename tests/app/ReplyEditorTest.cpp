// The replies of a pop-up note: one widget per reply with its replies nested
// inside (state replies left to the panel), texts shown as typed, requests to
// add and delete climbing unchanged to the top, and an accepted note writing
// its own and its replies' typed texts in one undoable step.
#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Widgets/PixmapButton.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/PopUpEditorParts.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <functional>
#include <memory>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace ReplyEditorTests {

// Every reply widget of an editor, depth first: a reply before its replies.
QVector<Vyk::AnnotationReplayWidget*> AllReplies(const Vyk::AnnotationContentEditorWidget* editor) {
  QVector<Vyk::AnnotationReplayWidget*> all;
  std::function<void(const QList<Vyk::AnnotationReplayWidget*>&)> walk =
      [&](const QList<Vyk::AnnotationReplayWidget*>& widgets) {
        for (Vyk::AnnotationReplayWidget* widget : widgets) {
          all.append(widget);
          walk(widget->GetReplayWidgets());
        }
      };
  walk(editor->GetReplyWidgets().toList());
  return all;
}

// A page with one note ("root", by Ann) answered by Bob ("first"), whose reply
// is answered by "<i>Cy</i>" ("<b>nested</b>"), plus a review state reply on
// the note.
QString RepliesFixture() {
  static QString path;
  if (!path.isEmpty())
    return path;
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto note = s.document->GetDALDocument()->GetPage(1)->AddRootStickyNote(
        Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    note->SetContents(L"root");
    note->SetTitle(L"Ann");
    auto first = note->AddReplyStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    first->SetContents(L"first");
    first->SetTitle(L"Bob");
    auto nested = first->AddReplyStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    nested->SetContents(L"<b>nested</b>");
    nested->SetTitle(L"<i>Cy</i>");
  }
  for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
    if (a->GetAnnotationContent() == "root")
      a->SetReviewState(Vyk::REVIEW_ACCEPTED);
  path = s.Save("replies-base.pdf");
  return path;
}

// A reply widget's header labels: the author, then the date.
QLabel* TitleOf(Vyk::AnnotationReplayWidget* reply) {
  return reply->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).value(0);
}
QLabel* DateOf(Vyk::AnnotationReplayWidget* reply) {
  return reply->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).value(1);
}

Vyk::AnnotationPtr Root(AppTest::EditingSession& s) {
  for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
    if (a->GetAnnotationContent() == "root")
      return a;
  return nullptr;
}

class ReplyEditor : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qRegisterMetaType<Vyk::AnnotationPtr>("AnnotationPtr");
    qRegisterMetaType<Vyk::AnnotationReplayWidget*>("AnnotationReplayWidget*");
  }
};

// The editor's frame: picture buttons from the program's resources, one
// scroll area over the text box and the replies (an outer splitter holding
// the text box above the replies' splitter), plain text whatever the box
// was given, and a request to answer the edited annotation.
TEST_F(ReplyEditor, PictureButtonsAndOneScrollAreaOverTheTextAndTheReplies) {
  AppTest::EditingSession s(AppTest::FileCopy(RepliesFixture()));
  const Vyk::AnnotationPtr root = Root(s);
  ASSERT_TRUE(root);
  Vyk::AnnotationContentEditorWidget editor(255, 255, root, nullptr);
  const struct {
    Vyk::PixmapButton* button;
    QString picture;
  } buttons[] = {{AppTest::AcceptButton(&editor), ":/Images/Annotations/PopUp/accept_normal.png"},
                 {AppTest::CancelButton(&editor), ":/Images/Annotations/PopUp/cancel_normal.png"}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->GetCurrentPicture(), b.picture);
    const QImage image(b.picture);
    ASSERT_FALSE(image.isNull()) << b.picture.toStdString();
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(b.button->size(), QSize(16, 16));
    for (const char* state : {"_down", "_hover", "_disabled", "_focus"})
      EXPECT_FALSE(QImage(QString(b.picture).replace("_normal", state)).isNull()) << state;
  }
  auto* area = editor.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->widgetResizable());
  auto* outer = qobject_cast<QSplitter*>(area->widget());
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->orientation(), Qt::Vertical);
  ASSERT_EQ(outer->count(), 2);
  auto* box = qobject_cast<QTextEdit*>(outer->widget(0));
  ASSERT_TRUE(box) << "the note's text box above the replies";
  EXPECT_EQ(box->toPlainText(), "root");
  auto* replies = qobject_cast<QSplitter*>(outer->widget(1));
  ASSERT_TRUE(replies);
  EXPECT_EQ(replies->orientation(), Qt::Vertical);
  // Unlike a reply's own splitter, the editor's lets a reply be dragged shut.
  EXPECT_TRUE(replies->childrenCollapsible());
  ASSERT_EQ(editor.GetReplyWidgets().size(), 1);
  EXPECT_EQ(editor.GetReplyWidgets()[0]->parentWidget(), replies);
  // Header row, line and the scroll area's layout, none stretched: the
  // expanding scroll area alone takes the height below the header.
  auto* main = qobject_cast<QVBoxLayout*>(editor.layout());
  ASSERT_TRUE(main);
  ASSERT_EQ(main->count(), 3);
  for (int i = 0; i < main->count(); ++i)
    EXPECT_EQ(main->stretch(i), 0) << i;
  main->activate();
  EXPECT_EQ(editor.size(), QSize(255, 255));
  EXPECT_GT(area->height(), 255 / 2);


  QSignalSpy asks(&editor, QOverload<Vyk::AnnotationPtr>::of(&Vyk::AnnotationContentEditorWidget::RequestAddReplay));
  EXPECT_TRUE(QMetaObject::invokeMethod(&editor, "RequestAddReplay"));
  ASSERT_EQ(asks.count(), 1);
  EXPECT_EQ(*asks[0][0].value<Vyk::AnnotationPtr>(), *root);
  // Replies come through the comments panel: the slot shows nothing new.
  editor.AddReplayWidget(nullptr);
  EXPECT_EQ(editor.GetReplyWidgets().size(), 1);
  EXPECT_GE(editor.metaObject()->indexOfSlot("AddReplayWidget(MarkupAnnotation*)"), 0);
  EXPECT_EQ(CommandCount(s.stack), 0);
}

// A note that belongs to another's group has no reply list (the library
// refuses to list replies of a group member): its pop-up editor shows no
// replies instead of failing while the page's items are made.
TEST_F(ReplyEditor, ANoteOfAGroupShowsNoReplies) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    auto primary = page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    primary->SetContents(L"primary");
    auto member = page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(150, 582, 170, 602), L"");
    member->SetContents(L"member");
    primary->AddGroupSubordinate(member);
  }
  Vyk::AnnotationPtr primary;
  for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
    if (a->GetAnnotationContent() == "primary")
      primary = a;
  ASSERT_TRUE(primary);
  const Vyk::MarkupAnnotationsPtr members = primary->GetGroupSubordinates();
  ASSERT_EQ(members->size(), 1);
  std::unique_ptr<Vyk::AnnotationContentEditorWidget> editor;
  EXPECT_NO_THROW(editor.reset(new Vyk::AnnotationContentEditorWidget(255, 255, (*members)[0], nullptr)));
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->GetReplyWidgets().isEmpty());
  // The replies' splitter is there all the same, empty, under the text box.
  auto* outer = qobject_cast<QSplitter*>(editor->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)->widget());
  ASSERT_TRUE(outer);
  ASSERT_EQ(outer->count(), 2);
  auto* replies = qobject_cast<QSplitter*>(outer->widget(1));
  ASSERT_TRUE(replies);
  EXPECT_FALSE(replies->isHidden());
  EXPECT_EQ(replies->count(), 0);
}

TEST_F(ReplyEditor, EachReplyGetsAWidgetWithItsRepliesNestedAndStateRepliesNone) {
  AppTest::EditingSession s(AppTest::FileCopy(RepliesFixture()));
  const Vyk::AnnotationPtr root = Root(s);
  ASSERT_TRUE(root);
  Vyk::AnnotationContentEditorWidget editor(255, 255, root, nullptr);
  const QVector<Vyk::AnnotationReplayWidget*> top = editor.GetReplyWidgets();
  ASSERT_EQ(top.size(), 1) << "the review state reply gets no widget";
  EXPECT_EQ(TitleOf(top[0])->text(), "Bob");
  EXPECT_EQ(top[0]->GetText(), "first");
  EXPECT_FALSE(DateOf(top[0])->text().isEmpty());
  const QList<Vyk::AnnotationReplayWidget*> nested = top[0]->GetReplayWidgets();
  ASSERT_EQ(nested.size(), 1);
  // Document texts are shown as they stand: markup in them is neither lost
  // from the text written back nor drawn as markup.
  QLabel* title = TitleOf(nested[0]);
  EXPECT_EQ(title->text(), "<i>Cy</i>");
  EXPECT_GE(title->sizeHint().width(), title->fontMetrics().horizontalAdvance("<i>Cy</i>"))
      << "the tags are shown, not taken as markup";
  EXPECT_EQ(nested[0]->GetText(), "<b>nested</b>") << "markup shown as typed";
  EXPECT_TRUE(nested[0]->GetReplayWidgets().isEmpty()) << "a reply without replies: header and text only";
  EXPECT_EQ(editor.GetReplyWidgets(), (QVector<Vyk::AnnotationReplayWidget*>{top[0]}))
      << "a nested reply is its parent's widget, not the editor's";
  // The text box never shrinks below 50 x 30 and is never collapsed.
  auto* box = nested[0]->findChild<QTextEdit*>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->minimumSize(), QSize(50, 30));
  auto* splitter = nested[0]->findChild<QSplitter*>();
  ASSERT_TRUE(splitter);
  EXPECT_FALSE(splitter->childrenCollapsible());
  EXPECT_EQ(splitter->widget(0), box);
  // A reply widget offers no menu of its own; a null reply adds nothing.
  bool menuShown = false;
  QTimer::singleShot(0, [&menuShown]() {
    if (QWidget* open = QApplication::activePopupWidget()) {
      menuShown = true;
      open->close();
    }
  });
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
  QApplication::sendEvent(nested[0], &menu);
  QCoreApplication::processEvents();
  EXPECT_FALSE(menuShown);
  nested[0]->AddReplayWidget(nullptr);
  EXPECT_TRUE(nested[0]->GetReplayWidgets().isEmpty());
}

TEST_F(ReplyEditor, RequestsClimbThroughEveryReplyUnchanged) {
  AppTest::EditingSession s(AppTest::FileCopy(RepliesFixture()));
  Vyk::AnnotationContentEditorWidget editor(255, 255, Root(s), nullptr);
  Vyk::AnnotationReplayWidget* first = editor.GetReplyWidgets().value(0);
  ASSERT_TRUE(first);
  Vyk::AnnotationReplayWidget* nested = first->GetReplayWidgets().value(0);
  ASSERT_TRUE(nested);
  QSignalSpy adds(&editor, QOverload<Vyk::AnnotationPtr>::of(&Vyk::AnnotationContentEditorWidget::RequestAddReplay));
  QSignalSpy topRemoves(&editor, QOverload<Vyk::AnnotationReplayWidget*>::of(
                                     &Vyk::AnnotationContentEditorWidget::RemoveReply));
  QSignalSpy nestedRemoves(&editor,
                           QOverload<Vyk::AnnotationReplayWidget*, Vyk::AnnotationReplayWidget*>::of(
                               &Vyk::AnnotationContentEditorWidget::RemoveReply));
  nested->EmitAddNewReplay();
  ASSERT_EQ(adds.count(), 1);
  EXPECT_EQ(*adds[0][0].value<Vyk::AnnotationPtr>(), *nested->GetAnnotation()) << "the nested reply's own annotation";
  nested->EmitDeleteReplay();
  ASSERT_EQ(nestedRemoves.count(), 1);
  EXPECT_EQ(nestedRemoves[0][0].value<Vyk::AnnotationReplayWidget*>(), first);
  EXPECT_EQ(nestedRemoves[0][1].value<Vyk::AnnotationReplayWidget*>(), nested);
  EXPECT_EQ(topRemoves.count(), 0);
  first->EmitDeleteReplay();
  ASSERT_EQ(topRemoves.count(), 1);
  EXPECT_EQ(topRemoves[0][0].value<Vyk::AnnotationReplayWidget*>(), first);
  // The editor asks the same on a reply's behalf.
  editor.EmitDeleteReplay(first);
  ASSERT_EQ(topRemoves.count(), 2);
  EXPECT_EQ(topRemoves[1][0].value<Vyk::AnnotationReplayWidget*>(), first);
  EXPECT_EQ(nestedRemoves.count(), 1);
  // A reply added later is nested and relayed the same way.
  QSignalSpy updates(first, &Vyk::AnnotationReplayWidget::UpdateRequest);
  first->AddReplayWidget(std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(Root(s)));
  EXPECT_EQ(updates.count(), 1);
  ASSERT_EQ(first->GetReplayWidgets().size(), 2);
  first->GetReplayWidgets()[1]->EmitDeleteReplay();
  EXPECT_EQ(nestedRemoves.count(), 2);
}

TEST_F(ReplyEditor, AcceptingTheNoteWritesItsAndItsRepliesTypedTextsInOneStep) {
  AppTest::EditingSession s(AppTest::FileCopy(RepliesFixture()));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* owner = nullptr;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetAnnotation()->GetAnnotationContent() == "root")
      owner = item;
  ASSERT_TRUE(owner);
  Vyk::PopUpAnnotationViewItem* popUp = Vyk::PopUpAnnotationViewItem::OpenFor(owner, s.controller.get());
  ASSERT_TRUE(popUp);
  Vyk::AnnotationContentEditorWidget* editor = popUp->GetEditor();
  const QVector<Vyk::AnnotationReplayWidget*> all = AllReplies(editor);
  ASSERT_EQ(all.size(), 2);
  const Vyk::AnnotationPtr nested = all[1]->GetAnnotation();
  // Cancel puts every stored text back and writes nothing.
  all[1]->SetContentText("typed away");
  AppTest::CancelButton(editor)->click();
  EXPECT_EQ(all[1]->GetText(), "<b>nested</b>");
  EXPECT_EQ(CommandCount(s.stack), 0);
  // Accepting nothing changed writes nothing.
  popUp->Show();
  AppTest::AcceptButton(editor)->click();
  EXPECT_EQ(CommandCount(s.stack), 0);
  // The nested reply and the note typed into: one step for both.
  popUp->Show();
  editor->SetContentText("root, edited");
  AllReplies(editor)[1]->SetContentText("nested, edited");
  AppTest::AcceptButton(editor)->click();
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(owner->GetAnnotation()->GetAnnotationContent(), "root, edited");
  EXPECT_EQ(nested->GetAnnotationContent(), "nested, edited");
  EXPECT_FALSE(popUp->isVisible()) << "closed once the document holds the texts";
  s.stack.Undo();
  EXPECT_EQ(nested->GetAnnotationContent(), "<b>nested</b>");
  s.stack.Redo();
  const QString saved = s.Save("replies-edited.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  QStringList contents;
  for (const QJsonObject& a : AppTest::QpdfAnnots(saved, 1))
    contents << a.value("/Contents").toString();
  EXPECT_TRUE(contents.contains("u:nested, edited")) << contents.join('|').toStdString();
  EXPECT_TRUE(contents.contains("u:root, edited")) << contents.join('|').toStdString();
}

// The note window's own reply buttons write nothing; a reply deleted or
// added from the comments panel while the note is open is one undoable step,
// and the note shows it.
TEST_F(ReplyEditor, ANestedReplyDeletedFromThePanelGoesInOneUndoableStepAndTheOpenNoteShowsIt) {
  AppTest::EditingSession s(AppTest::FileCopy(RepliesFixture()));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* owner = nullptr;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetAnnotation()->GetAnnotationContent() == "root")
      owner = item;
  ASSERT_TRUE(owner);
  Vyk::PopUpAnnotationViewItem* popUp = Vyk::PopUpAnnotationViewItem::OpenFor(owner, s.controller.get());
  ASSERT_TRUE(popUp);
  Vyk::AnnotationContentEditorWidget* editor = popUp->GetEditor();
  ASSERT_EQ(AllReplies(editor).size(), 2);
  editor->SetContentText("typed, not yet accepted");
  const QPointer<Vyk::AnnotationContentEditorWidget> before(editor);
  Vyk::AnnotationReplayWidget* nested = AllReplies(editor)[1];
  nested->EmitDeleteReplay();
  ASSERT_EQ(CommandCount(s.stack), 0) << "the note's own button writes nothing";
  ASSERT_EQ(popUp->GetEditor(), before.data());
  Vyk::AnnotationReplayWidget* holder = AllReplies(editor)[0];
  ASSERT_EQ(holder->GetReplayWidgets().indexOf(nested), 0);
  s.controller->OnPDFAnnotationDeleteReplyRequested(nested->GetAnnotation(), holder->GetAnnotation(), 0);
  ASSERT_EQ(CommandCount(s.stack), 1);
  // The window shows the replies as they now stand in a new editor, with the
  // note's typed text; the old one is neither shown nor kept.
  editor = popUp->GetEditor();
  ASSERT_TRUE(editor);
  EXPECT_NE(editor, before.data());
  EXPECT_EQ(editor->GetContentText(), "typed, not yet accepted");
  ASSERT_TRUE(before);
  EXPECT_FALSE(before->isVisible());
  EXPECT_FALSE(before->graphicsProxyWidget());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(before);
  ASSERT_TRUE(editor->graphicsProxyWidget());
  ASSERT_EQ(editor->GetReplyWidgets().size(), 1);
  EXPECT_TRUE(editor->GetReplyWidgets()[0]->GetReplayWidgets().isEmpty()) << "the note shows the reply gone";
  // A reply to the remaining one: asked from the note, nothing; from the
  // panel, one step.
  editor->GetReplyWidgets()[0]->EmitAddNewReplay();
  ASSERT_EQ(CommandCount(s.stack), 1);
  s.controller->OnPDFAnnotationAddReplyRequested(editor->GetReplyWidgets()[0]->GetAnnotation());
  ASSERT_EQ(CommandCount(s.stack), 2);
  editor = popUp->GetEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->GetReplyWidgets()[0]->GetReplayWidgets().size(), 1);
  const QString saved = s.Save("replies-deleted.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  EXPECT_TRUE(AppTest::NoDanglingLinks(saved));
  QStringList contents;
  for (const QJsonObject& a : AppTest::QpdfAnnots(saved, 1))
    contents << a.value("/Contents").toString();
  EXPECT_FALSE(contents.contains("u:<b>nested</b>")) << contents.join('|').toStdString();
}

} // namespace ReplyEditorTests
