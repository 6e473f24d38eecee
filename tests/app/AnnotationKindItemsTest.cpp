// The on-page items of the kinds with a behaviour of their own: the factory
// picks the class by kind; links name their target in the tool tip and are
// followed only with Alt (and only after asking for anything that leaves the
// program); attachments are written under a safe, non-executable name and
// saved whole; strokes are hit near their strokes only; the rotation handle
// turns a stamp in one undoable step.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationCursors.h"
#include "app/Annotations/AnnotationProbeState.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationViewItemFactory.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"
#include "app/Annotations/Link/LinkAnnotationPrediction.h"
#include "app/Annotations/Link/LinkAnnotationViewItem.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/MarkupAnotationController.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Annotations/RemovingAnnotationLayer.h"
#include "app/Annotations/TextMarkupAnnotation.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/UIHelpers.h"
#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/FileDialogDriver.h"
#include "tests/app/ModalScript.h"
#include "tests/app/RotationKnobSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QTemporaryDir>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor;
using AppTest::EditingSession;

const QByteArray kEmbedded = AppTest::AnnotationKindsEmbeddedFile();

QString KindsFixture() { return AppTest::AnnotationKindsFixture(); }

class AnnotationKindItemsTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    Vyk::SetUIScaleFactor(1);
  }
};

// A step of a modal script that notes the box's text (questions apart from
// errors) and presses one of its buttons.
AppTest::ModalScript::Step AnswerBox(QStringList& questions, QStringList& errors, const QString& button) {
  return [&questions, &errors, button](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_TRUE(box);
    (box->icon() == QMessageBox::Question ? questions : errors) << box->text();
    AppTest::Press(box, button);
  };
}

// The items of page 1 in the document's order (the fixture's object order).
QVector<Vyk::AnnotationViewItem*> PageOneItems(EditingSession& s) {
  QVector<Vyk::AnnotationViewItem*> items;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetPageNo() == 1)
      items.append(item);
  return items;
}

void SendKindMouse(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton) {
  QGraphicsSceneMouseEvent event(type);
  event.setScenePos(scenePos);
  event.setPos(item->mapFromScene(scenePos));
  event.setButton(button);
  event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
  event.setModifiers(modifiers);
  event.setAccepted(true);
  scene.sendEvent(item, &event);
}

void ClickKind(QGraphicsScene& scene, QGraphicsItem* item, Qt::KeyboardModifiers modifiers) {
  const QPointF centre = item->mapToScene(item->boundingRect().center());
  SendKindMouse(scene, item, QEvent::GraphicsSceneMousePress, centre, modifiers);
  SendKindMouse(scene, item, QEvent::GraphicsSceneMouseRelease, centre, modifiers);
}

TEST_F(AnnotationKindItemsTest, TheFactoryGivesEachKindItsItemClass) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  const QVector<Vyk::AnnotationViewItem*> items = PageOneItems(s);
  const char* expected[] = {
      "Brevanteclor::Vyk::LinkAnnotationViewItem",  "Brevanteclor::Vyk::LinkAnnotationViewItem",
      "Brevanteclor::Vyk::LinkAnnotationViewItem",  "Brevanteclor::Vyk::LinkAnnotationViewItem",
      "Brevanteclor::Vyk::LinkAnnotationViewItem",  "Brevanteclor::Vyk::FileAttachmentAnnotationViewItem",
      "Brevanteclor::Vyk::LineAnnotationViewItem",  "Brevanteclor::Vyk::PolyLineAnnotationViewItem",
      "Brevanteclor::Vyk::StampAnnotationViewItem", "Brevanteclor::Vyk::PolygonAnnotationViewItem",
      "Brevanteclor::Vyk::LineAnnotationViewItem",  "Brevanteclor::Vyk::HighlightAnnotationViewItem",
      "Brevanteclor::Vyk::LinkAnnotationViewItem"};
  ASSERT_EQ(items.size(), int(sizeof(expected) / sizeof(expected[0])));
  for (int i = 0; i < items.size(); ++i)
    EXPECT_STREQ(items[i]->metaObject()->className(), expected[i]) << i;
  EXPECT_EQ(Vyk::AnnotationViewItemFactory::Create(nullptr, nullptr, nullptr), nullptr);
  // Text markups lie on their text: no drag preview, no move.
  Vyk::AnnotationViewItem* highlight = items[11];
  EXPECT_FALSE(highlight->IsMovable());
  EXPECT_EQ(highlight->GetPrediction(), nullptr);
}

TEST_F(AnnotationKindItemsTest, LinkToolTipsNameTheTargetAndTheHint) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  const QVector<Vyk::AnnotationViewItem*> items = PageOneItems(s);
  const QString hint = "\n(To activate, press \"Alt\" and click the Left Mouse Button.)";
  struct Case {
    int index;
    QString text;
  } cases[] = {{0, "Link action: Go to URI https://example.org/x"},
               {1, "Link action: Go to page 3"},
               {2, "Link destination, page: 3See there"},
               {3, "Unknown"},
               {4, "Link action: Open file evil.sh"},
               {12, "Link action: Go to URI file:///etc/passwd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Vyk::AnnotationViewItem* item = items[c.index];
    item->SetView(&view);
    QSignalSpy shown(item, &Vyk::AnnotationViewItem::ShowAnnotationToolTip);
    for (bool deleting : {false, true}) {
      view.mode = Vyk::InteractionMode();
      if (deleting) {
        view.mode.mode = 3;
        view.mode.tool = 11;
      }
      shown.clear();
      QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
      s.scene.sendEvent(item, &enter);
      ASSERT_EQ(shown.count(), 1);
      const auto data = shown.at(0).at(0).value<Vyk::AnnotationToolTipData>();
      EXPECT_EQ(data.content, deleting ? c.text : c.text + hint);
      EXPECT_EQ(item->cursor().shape(), Qt::PointingHandCursor);
      EXPECT_EQ(item->IsDeleteHovered(), deleting);
      QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
      s.scene.sendEvent(item, &leave);
      EXPECT_EQ(item->cursor().shape(), Qt::ArrowCursor);
    }
  }
  EXPECT_EQ(Vyk::LinkAnnotation::ToolTipText({}, 0, true, "", false), "Link destination, file: Unknown");
  EXPECT_EQ(Vyk::LinkAnnotation::ToolTipText({}, 0, false, "<b>x</b>", false), "Unknown<b>x</b>");
}

// A link's tool tip carries its review and marked states as they are at
// the hover, also when they were set after its pictures were made; a link
// has no opacity: it reads 1 and setting one writes nothing.
TEST_F(AnnotationKindItemsTest, ALinksToolTipCarriesItsStatesAndItHasNoOpacity) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  auto* item = qobject_cast<Vyk::LinkAnnotationViewItem*>(PageOneItems(s)[0]);
  ASSERT_TRUE(item);
  item->SetView(&view);
  const Vyk::LinkAnnotationPtr link = std::dynamic_pointer_cast<Vyk::LinkAnnotation>(item->GetAnnotation());
  ASSERT_TRUE(link);
  QSignalSpy shown(item, &Vyk::AnnotationViewItem::ShowAnnotationToolTip);
  auto hover = [&]() {
    shown.clear();
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    s.scene.sendEvent(item, &enter);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    s.scene.sendEvent(item, &leave);
    EXPECT_EQ(shown.count(), 1);
    return shown.isEmpty() ? Vyk::AnnotationToolTipData() : shown.at(0).at(0).value<Vyk::AnnotationToolTipData>();
  };
  Vyk::AnnotationToolTipData data = hover();
  EXPECT_EQ(data.reviewState, Vyk::REVIEW_NONE);
  EXPECT_EQ(data.markedState, Vyk::MARKED_UNMARKED);
  EXPECT_EQ(data.title, "");

  EXPECT_DOUBLE_EQ(link->GetOpacity(), 1.0);
  link->SetOpacity(0.5);
  EXPECT_DOUBLE_EQ(link->GetOpacity(), 1.0);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified()) << "setting a link's opacity writes nothing";

  link->SetReviewState(Vyk::REVIEW_ACCEPTED);
  link->SetMarkedState(Vyk::MARKED_MARKED);
  data = hover();
  EXPECT_EQ(data.reviewState, Vyk::REVIEW_ACCEPTED);
  EXPECT_EQ(data.markedState, Vyk::MARKED_MARKED);
}

// An attachment's tool tip says how to open and save it, shown in the
// selection and hand modes only, even without contents; with an annotation
// tool, the delete tool too, hovering shows neither tip nor rollover.
TEST_F(AnnotationKindItemsTest, AnAttachmentsToolTipTellsHowToOpenAndSaveIt) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  auto* item = qobject_cast<Vyk::FileAttachmentAnnotationViewItem*>(PageOneItems(s)[5]);
  ASSERT_TRUE(item);
  item->SetView(&view);
  const QString hint = "To \"Open\" press \"Alt\" and click Left Mouse Button. To \"Save As..\" press \"Alt + "
                       "Shift\" and click Left Mouse Button.";
  const QString content = item->GetAnnotation()->GetAnnotationContent();
  struct Case {
    int mode, tool;
    bool shown, hinted, deleteHovered;
    Qt::CursorShape cursor;
  } cases[] = {{1, 0, true, true, false, Qt::PointingHandCursor},
               {2, 0, true, true, false, Qt::PointingHandCursor},
               {3, 3, false, false, false, Qt::ArrowCursor},
               {0, 0, false, false, false, Qt::ArrowCursor},
               {3, 11, false, false, false, Qt::ArrowCursor}};
  QSignalSpy shown(item, &Vyk::AnnotationViewItem::ShowAnnotationToolTip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.tool);
    view.mode = Vyk::InteractionMode();
    view.mode.mode = c.mode;
    view.mode.tool = c.tool;
    shown.clear();
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    s.scene.sendEvent(item, &enter);
    ASSERT_EQ(shown.count(), c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_EQ(shown.at(0).at(0).value<Vyk::AnnotationToolTipData>().content,
                c.hinted ? content + "\n" + hint : content);
    }
    EXPECT_EQ(item->GetState(), c.shown || c.deleteHovered ? int(Vyk::AnnotationViewItem::Hovered)
                                                           : int(Vyk::AnnotationViewItem::Normal));
    EXPECT_EQ(item->IsDeleteHovered(), c.deleteHovered);
    EXPECT_EQ(item->cursor().shape(), c.cursor);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    s.scene.sendEvent(item, &leave);
    EXPECT_EQ(item->GetState(), int(Vyk::AnnotationViewItem::Normal));
    EXPECT_EQ(item->cursor().shape(), Qt::ArrowCursor);
  }
  // Without contents the tip starts with an empty line; contents are
  // passed on as they are, markup included.
  view.mode = Vyk::InteractionMode();
  view.mode.mode = 1;
  for (const QString& text : {QString(), QString("<b>x</b>")}) {
    item->GetAnnotation()->SetAnnotationContent(text);
    shown.clear();
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    s.scene.sendEvent(item, &enter);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<Vyk::AnnotationToolTipData>().content, text + "\n" + hint);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    s.scene.sendEvent(item, &leave);
  }
}

// The markup controller belongs to its parent and adds no requests of its
// own to QObject's.
TEST(MarkupAnotationController, BelongsToItsParentAndAddsNoRequests) {
  QPointer<Vyk::MarkupAnotationController> controller;
  {
    QObject parent;
    controller = new Vyk::MarkupAnotationController(&parent);
    EXPECT_EQ(controller->parent(), &parent);
    EXPECT_EQ(controller->metaObject()->methodCount(), QObject::staticMetaObject.methodCount());
    EXPECT_EQ(controller->metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());
  }
  EXPECT_TRUE(controller.isNull());
}

// Every action type carried out by a wrapper has its own words in a link's
// tool tip, and only the four kinds with a target add it; an action without
// a wrapper (JavaScript, named, forms) reads as "Unknown", as a link going
// nowhere does.
TEST(LinkToolTipText, EveryActionTypeHasItsWords) {
  struct Case {
    Vyk::PDFAction::PDFActionType kind;
    const char* target;
    const char* expected;
  } cases[] = {
      {Vyk::PDFAction::GoToR, "other.pdf", "Link action: Go to file other.pdf"},
      {Vyk::PDFAction::GoToE, "x", "Link action: Go to embedded file "},
      {Vyk::PDFAction::Launch, "a.sh", "Link action: Open file a.sh"},
      {Vyk::PDFAction::Thread, "x", "Link action: Begin reading article thread"},
      {Vyk::PDFAction::URI, "https://e.org", "Link action: Go to URI https://e.org"},
      {Vyk::PDFAction::Sound, "x", "Link action: Sound"},
      {Vyk::PDFAction::Movie, "x", "Link action: Movie"},
      {Vyk::PDFAction::Hide, "x", "Link action: Hide"},
      {Vyk::PDFAction::SubmitForm, "x", "Link action: Submit Form"},
      {Vyk::PDFAction::ResetForm, "x", "Link action: Reset Form"},
      {Vyk::PDFAction::ImportData, "x", "Link action: Import Data"},
      {Vyk::PDFAction::JavaScript, "app.alert(1)", "Link action: Java Script"},
      {Vyk::PDFAction::SetOCGState, "x", "Link action: Set OCG State"},
      {Vyk::PDFAction::Rendition, "x", "Link action: Rendition"},
      {Vyk::PDFAction::Trans, "x", "Link action: Trans"},
      {Vyk::PDFAction::GoTo3DView, "x", "Link action: 3D View"},
      {Vyk::PDFAction::Unknown, "x", "Link action: Unknown"},
      {static_cast<Vyk::PDFAction::PDFActionType>(40), "x", "Link action: Unknown"},
  };
  // A stand-in wrapper: the words follow the step's kind.
  const Vyk::PDFActionPtr wrapper = std::make_shared<Vyk::PDFAction>(nullptr, nullptr, nullptr);
  for (const Case& c : cases) {
    Vyk::PDFAction::Step step;
    step.kind = c.kind;
    step.target = c.target;
    EXPECT_EQ(Vyk::LinkAnnotation::ToolTipText({step}, 0, false, "", false), "Unknown") << int(c.kind);
    EXPECT_EQ(Vyk::LinkAnnotation::ToolTipText({step}, 0, false, "<b>x</b>", true),
              "Unknown<b>x</b>\n(To activate, press \"Alt\" and click the Left Mouse Button.)")
        << int(c.kind);
    step.action = wrapper;
    EXPECT_EQ(Vyk::LinkAnnotation::ToolTipText({step}, 0, false, "", false), c.expected) << int(c.kind);
  }
  Vyk::PDFAction::Step goTo;
  goTo.kind = Vyk::PDFAction::GoTo;
  goTo.action = wrapper;
  goTo.page = 7;
  EXPECT_EQ(Vyk::LinkAnnotation::ToolTipText({goTo}, 0, false, "", false), "Link action: Go to page 7");
  goTo.page = 0;
  EXPECT_EQ(Vyk::LinkAnnotation::ToolTipText({goTo}, 0, false, "", false), "Link action: Go to page Unknown");
}

TEST_F(AnnotationKindItemsTest, LinksAreFollowedOnlyWithAltAndAskBeforeLeaving) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  view.pages = static_cast<int>(s.document->GetPageCount());
  const QVector<Vyk::AnnotationViewItem*> items = PageOneItems(s);
  QStringList questions, told;
  QVector<quint32> pages;
  Vyk::PDFAction::Host host;
  host.ask = [&questions](QString question) {
    questions << question;
    return false;
  };
  host.tell = [&told](QString text) { told << text; };
  host.goToPage = [&pages](quint32 page) { pages << page; };
  struct Case {
    int index;
    int questions, told;
    QVector<quint32> pages;
  } cases[] = {{0, 1, 0, {}}, {1, 0, 0, {3}}, {2, 0, 0, {3}}, {3, 0, 0, {}}, {4, 0, 1, {}}, {12, 0, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    auto* link = qobject_cast<Vyk::LinkAnnotationViewItem*>(items[c.index]);
    ASSERT_TRUE(link);
    link->SetView(&view);
    questions.clear();
    told.clear();
    pages.clear();
    link->FollowLink(host);
    EXPECT_EQ(questions.size(), c.questions);
    EXPECT_EQ(told.size(), c.told);
    EXPECT_EQ(pages, c.pages);
  }
  EXPECT_TRUE(questions.isEmpty() || !questions.first().isEmpty());

  // A page the view does not show leaves it where it is, by action or by
  // destination.
  view.pages = 2;
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    auto* link = qobject_cast<Vyk::LinkAnnotationViewItem*>(items[index]);
    pages.clear();
    link->FollowLink(host);
    EXPECT_TRUE(pages.isEmpty());
  }
  view.pages = static_cast<int>(s.document->GetPageCount());

  // Through the pointer, with the view's own hand-over: only Alt follows; a
  // plain click selects.
  view.GetActionExecuter()->SetHost(host);
  pages.clear();
  auto* goTo = qobject_cast<Vyk::LinkAnnotationViewItem*>(items[1]);
  QSignalSpy clicked(goTo, &Vyk::AnnotationViewItem::Clicked);
  QSignalSpy activated(goTo, &Vyk::AnnotationViewItem::AnnotationActivated);
  ClickKind(s.scene, goTo, Qt::AltModifier);
  EXPECT_EQ(pages, QVector<quint32>{3});
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(activated.count(), 0);
  ClickKind(s.scene, goTo, Qt::NoModifier);
  EXPECT_EQ(pages.size(), 1);
  EXPECT_EQ(clicked.count(), 1);
  // The delete tool never follows.
  view.mode.mode = 3;
  view.mode.tool = 11;
  ClickKind(s.scene, goTo, Qt::AltModifier);
  EXPECT_EQ(pages.size(), 1);
  // A right button changes nothing.
  view.mode = Vyk::InteractionMode();
  SendKindMouse(s.scene, goTo, QEvent::GraphicsSceneMousePress, goTo->mapToScene(goTo->GetRect().center()),
                Qt::AltModifier, Qt::RightButton);
  EXPECT_EQ(goTo->GetState(), Vyk::AnnotationViewItem::Normal);
}

TEST_F(AnnotationKindItemsTest, AttachmentsOpenOnlyAfterAskingAndLandUnderASafeName) {
  // The program's private folders, as the application makes them.
  // An earlier test of the process may have made them already.
  const bool made = !Vyk::IsFileSystemInitialized();
  if (made)
    Vyk::InitFileSystem();
  struct Folders {
    bool made;
    ~Folders() {
      if (made)
        Vyk::UnInitFileSystem();
    }
  } folders{made};
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  auto* item = qobject_cast<Vyk::FileAttachmentAnnotationViewItem*>(PageOneItems(s)[5]);
  ASSERT_TRUE(item);
  item->SetView(&view);
  QStringList questions, errors;
  const QString written = Vyk::GetTempDirPath() + "~x.desktop";
  QFile::remove(written);
  AppTest::DrainModalWatchers();

  // No: nothing written, nothing opened.
  {
    AppTest::ModalScript script({AnswerBox(questions, errors, "No")}, {"QMessageBox"});
    ClickKind(s.scene, item, Qt::AltModifier);
    EXPECT_EQ(script.Done(), 1);
  }
  EXPECT_EQ(questions.size(), 1);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(written));

  // Yes: written in the private folder, readable by the user alone, never
  // executable, and (as a launcher) not handed to the desktop, which the
  // user is told.
  {
    AppTest::ModalScript script({AnswerBox(questions, errors, "Yes"), AnswerBox(questions, errors, "OK")},
                                {"QMessageBox", "QMessageBox"});
    ClickKind(s.scene, item, Qt::AltModifier);
    EXPECT_EQ(script.Done(), 2);
  }
  EXPECT_EQ(questions.size(), 2);
  ASSERT_TRUE(QFileInfo::exists(written));
  EXPECT_EQ(AppTest::ReadBytes(written), kEmbedded);
  const QFile::Permissions permissions = QFile(written).permissions();
  EXPECT_FALSE(permissions & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOther));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("is not opened")) << errors[0].toStdString();
  // Nothing was written outside the private folder.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(Vyk::GetTempDirPath() + "../../x.desktop").absoluteFilePath()));

  // Alt + Shift: the save dialog proposes the safe name; the file is saved
  // under the chosen name, replacing an older file whole; the bytes equal
  // what pdfdetach takes out of the saved file.
  const QString saveTarget = AppTest::TempPath("saved-attachment.bin");
  const QString saveFolder = QFileInfo(saveTarget).absolutePath();
  // The dialog opens in the folder used last: the saving folder, so that it
  // need not be changed while the dialog reads it.
  struct LastFolder {
    QString remembered = Vyk::GetLastOpenedDirPath();
    ~LastFolder() { Vyk::SetLastOpenedDirPath(remembered); }
  } lastFolder;
  Vyk::SetLastOpenedDirPath(saveFolder);
  {
    QFile old(saveTarget);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older content that is longer than the attachment itself, to be replaced whole............");
  }
  {
    AppTest::FileDialogAnswer answer;
    AppTest::FileDialogDriver driver(answer, {"saved-attachment.bin"}, saveFolder);
    // The dialog's own question whether to replace the older file, asked
    // from inside the dialog's acceptance.
    // One watcher answers every box of this step, so that two watchers never
    // race for the same box on a loaded machine: the replace question gets
    // Yes, and an error box (an error of the test's) is noted and closed.
    QStringList replaceQuestions;
    QTimer replace;
    replace.setInterval(5);
    // Pressed until it goes: a press before its loop runs would be lost.
    QObject::connect(&replace, &QTimer::timeout, [&replaceQuestions, &errors]() {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget))
          if (box->isVisible()) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
              if (!replaceQuestions.contains(box->text()))
                replaceQuestions << box->text();
              yes->click();
            } else {
              for (QPushButton* ok : box->findChildren<QPushButton*>())
                if (ok->text().remove('&') == "OK") {
                  if (!errors.contains(box->text()))
                    errors << box->text();
                  ok->click();
                  break;
                }
            }
          }
    });
    replace.start();
    ClickKind(s.scene, item, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(replaceQuestions.size(), 1);
    ASSERT_TRUE(answer.seen);
    ASSERT_EQ(answer.proposed.size(), 1);
    EXPECT_EQ(QFileInfo(answer.proposed[0]).fileName(), "x.desktop");
  }
  EXPECT_EQ(questions.size(), 2) << "the dialog's own overwrite question is no question of the item's";
  EXPECT_EQ(errors.size(), 1) << errors.join("; ").toStdString();
  EXPECT_EQ(AppTest::ReadBytes(saveTarget), kEmbedded);
  EXPECT_EQ(QDir(saveFolder).entryList({".saved-attachment.bin.tovi-*"}, QDir::Hidden | QDir::Files), QStringList());
  const QString detached = AppTest::TempPath("detached.bin");
  const QString fixture = s.Save("attachment-saved.pdf");
  if (AppTest::Run("pdfdetach", {"-list", fixture}) == 0 &&
      AppTest::Run("pdfdetach", {"-save", "1", "-o", detached, fixture}) == 0) {
    EXPECT_EQ(AppTest::ReadBytes(detached), AppTest::ReadBytes(saveTarget));
  }

  // A folder that cannot be written: the error is shown, nothing is left.
  const QString missing = QDir(saveFolder).absoluteFilePath("no-such-folder/x.bin");
  {
    AppTest::FileDialogAnswer answer;
    AppTest::FileDialogDriver driver(answer, {"no-such-folder/x.bin"}, saveFolder);
    AppTest::ModalScript script({AnswerBox(questions, errors, "OK")}, {"QMessageBox"});
    ClickKind(s.scene, item, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(script.Done(), 1);
  }
  EXPECT_EQ(errors.size(), 2);
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).absolutePath()));
  // A plain click selects as for any item.
  QSignalSpy clicked(item, &Vyk::AnnotationViewItem::Clicked);
  QSignalSpy activated(item, &Vyk::AnnotationViewItem::AnnotationActivated);
  ClickKind(s.scene, item, Qt::NoModifier);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(questions.size(), 2);
  // An Alt click is a click too, after its press activated the attachment;
  // with the right button Alt offers the file as well, and is no click.
  {
    AppTest::ModalScript script({AnswerBox(questions, errors, "No"), AnswerBox(questions, errors, "No")},
                                {"QMessageBox", "QMessageBox"});
    ClickKind(s.scene, item, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(activated.count(), 2);
    EXPECT_EQ(questions.size(), 3);
    const QPointF centre = item->mapToScene(item->boundingRect().center());
    SendKindMouse(s.scene, item, QEvent::GraphicsSceneMousePress, centre, Qt::AltModifier, Qt::RightButton);
    SendKindMouse(s.scene, item, QEvent::GraphicsSceneMouseRelease, centre, Qt::AltModifier, Qt::RightButton);
    EXPECT_EQ(script.Done(), 2);
  }
  EXPECT_EQ(clicked.count(), 2);
  EXPECT_EQ(questions.size(), 4);
}

// Save As asks through the program's own save dialog: it opens in the folder
// used last and remembers the one chosen.
TEST_F(AnnotationKindItemsTest, AnAttachmentIsSavedThroughTheRememberedFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir(root.path()).mkpath("last") && QDir(root.path()).mkpath("chosen"));
  const QString last = QDir(root.path()).absoluteFilePath("last");
  const QString chosen = QDir(root.path()).absoluteFilePath("chosen");
  const QString remembered = Vyk::GetLastOpenedDirPath();
  Vyk::SetLastOpenedDirPath(last);
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  auto* item = qobject_cast<Vyk::FileAttachmentAnnotationViewItem*>(PageOneItems(s)[5]);
  ASSERT_TRUE(item);
  item->SetView(&view);
  // Any error box is noted and closed, so that the test never waits on it.
  QStringList questions, errors;
  AppTest::ModalScript script({AnswerBox(questions, errors, "OK")}, {"QMessageBox"});
  AppTest::FileDialogAnswer answer;
  AppTest::FileDialogDriver driver(answer, {"out.bin"}, chosen);
  const QString saved = item->SaveAttachedFileAs();
  const QString lastAfter = Vyk::GetLastOpenedDirPath();
  Vyk::SetLastOpenedDirPath(remembered);
  ASSERT_TRUE(answer.seen);
  EXPECT_EQ(answer.openedIn, last);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(saved)), QDir(chosen).absoluteFilePath("out.bin"));
  EXPECT_EQ(AppTest::ReadBytes(QDir(chosen).absoluteFilePath("out.bin")), kEmbedded);
  EXPECT_EQ(lastAfter, chosen);
}

// The embedded file of an attachment as the document gives it: name,
// description, size, bytes and its modification date with the file's own
// offset from UTC; a model that cannot read them answers empty values.
TEST_F(AnnotationKindItemsTest, AnAttachmentTellsItsEmbeddedFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray bytes =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 12 0 R] >> endobj\n"
      "10 0 obj << /Type /Annot /Subtype /FileAttachment /Rect [300 700 320 720] /Name /Tag "
      "/FS << /Type /Filespec /F (notes.txt) /UF (notes.txt) /Desc (Meeting notes) /EF << /F 11 0 R >> >> >> "
      "endobj\n"
      "11 0 obj << /Type /EmbeddedFile /Length 5 /Params << /Size 5 /ModDate (D:20240102030405-05'30') >> >> "
      "stream\nhello\nendstream endobj\n"
      "12 0 obj << /Type /Annot /Subtype /FileAttachment /Rect [100 100 200 200] /Name /Tag >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(dir.path(), bytes, "attachment.pdf");
  ASSERT_FALSE(path.isEmpty());
  EditingSession s(path);
  const QVector<Vyk::AnnotationPtr> all = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(all.size(), 2u);
  auto attachment = std::dynamic_pointer_cast<Vyk::FileAttachmentAnnotation>(all[0]);
  ASSERT_TRUE(attachment);
  EXPECT_EQ(attachment->GetIconType(), "Tag");
  EXPECT_EQ(attachment->GetFileName(), "notes.txt");
  EXPECT_EQ(attachment->GetFileDescription(), "Meeting notes");
  EXPECT_EQ(attachment->GetFileStreamSize(), 5u);
  std::string content;
  attachment->GetFileStream(content);
  EXPECT_EQ(content, "hello");
  const QDateTime date = attachment->GetFileModDate();
  ASSERT_TRUE(date.isValid());
  EXPECT_EQ(date.date(), QDate(2024, 1, 2));
  EXPECT_EQ(date.time(), QTime(3, 4, 5));
  EXPECT_EQ(date.offsetFromUtc(), -(5 * 3600 + 30 * 60)) << "the sign holds for the minutes too";

  // An attachment without a file specification: every file getter fails in
  // the library and answers its neutral value.
  auto noFile = std::dynamic_pointer_cast<Vyk::FileAttachmentAnnotation>(all[1]);
  ASSERT_TRUE(noFile);
  Vyk::FileAttachmentAnnotation& notAttachment = *noFile;
  EXPECT_TRUE(notAttachment.GetFileName().isEmpty());
  EXPECT_TRUE(notAttachment.GetFileDescription().isEmpty());
  EXPECT_EQ(notAttachment.GetFileStreamSize(), 0u);
  std::string kept = "kept";
  notAttachment.GetFileStream(kept);
  EXPECT_EQ(kept, "kept");
  EXPECT_FALSE(notAttachment.GetFileModDate().isValid());
}

// A link's destination and action are read and written as the document
// holds them: a link with an action has no destination of its own.
TEST_F(AnnotationKindItemsTest, ALinksDestinationAndActionAreWritten) {
  EditingSession s(KindsFixture());
  std::vector<std::shared_ptr<Vyk::LinkAnnotation>> links;
  for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
    if (auto link = std::dynamic_pointer_cast<Vyk::LinkAnnotation>(a))
      links.push_back(link);
  ASSERT_GE(links.size(), 4u);
  const auto goTo = links[1], toDest = links[2];
  ASSERT_TRUE(goTo->GetAction());
  // Each ask is a new wrapper, kept by the document until it goes.
  Vyk::PDFAction* first = goTo->GetAction();
  Vyk::PDFAction* second = goTo->GetAction();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->parent(), s.document.get());
  EXPECT_EQ(second->parent(), s.document.get());
  // An action no wrapper carries out (JavaScript) gives none.
  EXPECT_FALSE(links[3]->GetAction());
  EXPECT_FALSE(goTo->GetDestination());
  const auto destination = toDest->GetDestination();
  ASSERT_TRUE(destination);
  EXPECT_FALSE(toDest->GetAction());
  // No destination given to a link that has none: nothing is written.
  links[0]->SetDestination(nullptr);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
  // The go-to action written onto the link with a destination replaces it.
  toDest->SetAction(goTo->GetAction());
  ASSERT_TRUE(toDest->GetAction());
  EXPECT_EQ(toDest->GetAction()->GetActionType(), Vyk::PDFAction::GoTo);
  EXPECT_FALSE(toDest->GetDestination());
  EXPECT_TRUE(s.document->GetDALDocument()->IsModified());
}

TEST_F(AnnotationKindItemsTest, StrokesAreHitNearTheirStrokesAndOutlinesWithin) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  const QVector<Vyk::AnnotationViewItem*> items = PageOneItems(s);
  // Page points with y downwards (792 - PDF y); the page item is at 0, 0
  // with one pixel a point.
  struct Case {
    int index;
    QPointF point;
    bool hit;
  } cases[] = {
      {6, {400, 392}, true},  // the line's middle
      {6, {302, 490}, true},  // near its start
      {6, {480, 480}, false}, // the empty corner of its rectangle
      {6, {320, 300}, false}, // the other empty corner
      {7, {150, 642}, true},  // the polyline's first edge
      {7, {200, 690}, true},  // between its two edges: within the path it closes
      {7, {120, 600}, false}, // in its rectangle, outside that outline
      {7, {300, 692}, true},  // its last vertex
      {9, {450, 692}, true},  // the polygon's bottom edge
      {9, {450, 660}, true},  // inside, away from the outline
      {9, {400, 620}, false}, // in its rectangle, outside the outline
      {9, {425, 652}, true},  // its left edge
      {10, {100, 392}, true}, // coincident ends: a dot
      {10, {91, 383}, false}, // the corner of its rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.point.x()) + "," + std::to_string(c.point.y()));
    Vyk::AnnotationViewItem* item = items[c.index];
    EXPECT_EQ(item->contains(item->mapFromScene(c.point)), c.hit);
  }
  // Selected, a shape is grabbed anywhere in its frame (its handles too).
  items[6]->SetSelected(true);
  EXPECT_TRUE(items[6]->contains(items[6]->mapFromScene(QPointF(480, 480))));
  items[6]->SetSelected(false);

  // The band alone: widths below 1 count as 1, a lone point is a square.
  using Shape = Vyk::GeometricalShapeAnnotationViewItem;
  EXPECT_TRUE(Shape::HitBand({QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}})}, false, 10).contains({50, 4.9}));
  EXPECT_FALSE(Shape::HitBand({QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}})}, false, 10).contains({50, 5.5}));
  EXPECT_TRUE(Shape::HitBand({QPolygonF(QVector<QPointF>{{5, 5}, {5, 5}})}, false, 0).contains({5.2, 5.2}));
  EXPECT_TRUE(Shape::HitBand({QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}, {100, 100}})}, true, 4).contains({50, 50}));
  EXPECT_FALSE(
      Shape::HitBand({QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}, {100, 100}})}, false, 4).contains({50, 50}));
  EXPECT_TRUE(Shape::HitBand({}, false, 4).isEmpty());
}

TEST_F(AnnotationKindItemsTest, TheRotationHandleTurnsAStampInOneUndoableStep) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  auto* item = qobject_cast<Vyk::StampAnnotationViewItem*>(PageOneItems(s)[8]);
  ASSERT_TRUE(item);
  auto stamp = std::dynamic_pointer_cast<Vyk::StampAnnotation>(item->GetAnnotation());
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->GetRotate(), 0);
  Vyk::AnnotationViewPrediciton* preview = item->GetPrediction();
  ASSERT_TRUE(preview && preview->GetRotationHandle());
  QGraphicsItem* knob = preview->GetRotationHandle();
  // Unselected: no knob to take.
  EXPECT_FALSE(knob->isVisible());
  item->SetSelected(true);
  ASSERT_TRUE(knob->isVisible());
  // The knob is centred above the frame's top edge and is what a press
  // there finds first.
  const QPointF centre = item->GetRotationHandleCenter();
  EXPECT_NEAR(centre.x(), item->GetRect().center().x(), 1e-6);
  EXPECT_LT(centre.y(), item->GetRect().top());
  ASSERT_FALSE(s.scene.items(item->mapToScene(centre)).isEmpty());
  EXPECT_EQ(s.scene.items(item->mapToScene(centre)).first(), knob);
  QSignalSpy turned(item, &Vyk::StampAnnotationViewItem::ChangeRotationRequestEmit);
  QSignalSpy moved(item, &Vyk::AnnotationViewItem::ItemMoved);
  // Seven steps right and two back: five degrees clockwise.
  AppTest::TurnKnob(s.scene, item, AppTest::KnobSteps(7, 2));
  ASSERT_EQ(turned.count(), 1);
  EXPECT_NEAR(turned.at(0).at(1).toDouble(), 5, 1e-9);
  EXPECT_EQ(moved.count(), 0);
  EXPECT_NEAR(stamp->GetRotate(), 5, 1e-6);
  EXPECT_EQ(CommandCount(s.stack), 1);
  // Placed again: the frame is upright on the new rectangle, the mark taken.
  EXPECT_EQ(preview->rotation(), item->GetRotationMark());
  s.stack.Undo();
  EXPECT_NEAR(stamp->GetRotate(), 0, 1e-6);
  s.stack.Redo();
  EXPECT_NEAR(stamp->GetRotate(), 5, 1e-6);
  // Turned away and back before the release asks nothing.
  turned.clear();
  AppTest::TurnKnob(s.scene, item, AppTest::KnobSteps(4, 4));
  EXPECT_EQ(turned.count(), 0);
  // Counter-clockwise past the upright stamp: the request is the frame's
  // angle, the stored angle stays in [0, 360).
  AppTest::TurnKnob(s.scene, item, AppTest::KnobSteps(0, 8));
  ASSERT_EQ(turned.count(), 1);
  EXPECT_NEAR(turned.at(0).at(1).toDouble(), -3, 1e-9);
  EXPECT_NEAR(stamp->GetRotate(), 357, 1e-6);
  const QString saved = s.Save("stamp-turned.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
}

} // namespace

namespace {

TEST_F(AnnotationKindItemsTest, TheProbeListsItemsAndOpenNotes) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  QJsonObject state;
  Vyk::AnnotationProbeState::Describe(nullptr, state);
  EXPECT_EQ(state.value("items").toArray().size(), 0);
  EXPECT_EQ(state.value("popups").toArray().size(), 0);

  const QVector<Vyk::AnnotationViewItem*> items = PageOneItems(s);
  s.controller->SelectItems({items[8]});
  Vyk::AnnotationProbeState::Describe(s.controller.get(), state);
  const QJsonArray listed = state.value("items").toArray();
  ASSERT_EQ(listed.size(), items.size());
  // The stamp: kind 12 at its rectangle in page points (y downwards).
  const QJsonObject stamp = listed[8].toObject();
  EXPECT_EQ(stamp.value("kind").toInt(), int(Vyk::ANNOTATION_STAMP));
  EXPECT_EQ(stamp.value("page").toInt(), 1);
  EXPECT_EQ(stamp.value("rect").toArray(), (QJsonArray{350, 192, 150, 50}));
  EXPECT_TRUE(stamp.value("selected").toBool());
  EXPECT_FALSE(listed[0].toObject().value("selected").toBool());

  // An opened note is listed with the kind of what it belongs to.
  Vyk::PopUpAnnotationViewItem::OpenFor(items[8], s.controller.get());
  Vyk::AnnotationProbeState::Describe(s.controller.get(), state);
  const QJsonArray popups = state.value("popups").toArray();
  ASSERT_EQ(popups.size(), 1);
  EXPECT_EQ(popups[0].toObject().value("page").toInt(), 1);
  EXPECT_EQ(popups[0].toObject().value("rect").toArray().size(), 4);
}

// The tools' pointer pictures are our own artwork, dark with a light edge;
// the rotation handle shows the turning cursor, and the delete tool the
// eraser over the whole scene.
TEST_F(AnnotationKindItemsTest, TheToolsPointerPicturesAreShownOverHandlesAndUnderTheDeleteTool) {
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  for (const char* name : {":/Images/Cursors/Add-Sticky-Note-Cursor.%1", ":/Images/Cursors/Add-Caret-Cursor.%1",
                           ":/Images/Cursors/Add-Attachment-Cursor.%1", ":/Images/Cursors/Rotate-cursor.%1",
                           ":/Images/Cursors/Erase-annotations-cursor.%1"}) {
    SCOPED_TRACE(name);
    const QImage picture = Vyk::AnnotationCursors::Picture(name);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(32, 32));
    int dark = 0, light = 0, clear = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QColor c = picture.pixelColor(x, y);
        clear += c.alpha() < 16 ? 1 : 0;
        dark += c.alpha() > 200 && c.lightness() < 60 ? 1 : 0;
        light += c.alpha() > 200 && c.lightness() > 230 ? 1 : 0;
      }
    EXPECT_GT(dark, 20) << "the drawing";
    EXPECT_GT(light, 20) << "its edge";
    EXPECT_GT(clear, 400) << "the page shows around it";
    picture.save(shots + "/cursor-" + name + ".png");
  }

  EditingSession s(KindsFixture());
  s.ShowPages(1);
  AppTest::FakeDocView view;
  auto* stamp = qobject_cast<Vyk::StampAnnotationViewItem*>(PageOneItems(s)[8]);
  ASSERT_TRUE(stamp);
  stamp->SetView(&view);
  stamp->SetSelected(true);
  auto hover = [&](Vyk::AnnotationViewItem* item, QEvent::Type type, const QPointF& at) {
    QGraphicsSceneHoverEvent event(type);
    event.setPos(at);
    event.setScenePos(item->mapToScene(at));
    s.scene.sendEvent(item, &event);
  };
  const QPointF centre = stamp->GetRect().center();
  hover(stamp, QEvent::GraphicsSceneHoverEnter, centre);
  hover(stamp, QEvent::GraphicsSceneHoverMove, centre);
  EXPECT_EQ(stamp->cursor().shape(), Qt::ArrowCursor);
  // The knob above it shows the turning arrow.
  QGraphicsItem* knob = stamp->GetPrediction()->GetRotationHandle();
  ASSERT_TRUE(knob && knob->isVisible());
  EXPECT_EQ(knob->cursor().shape(), Qt::BitmapCursor) << "the turning arrow";
  EXPECT_EQ(stamp->cursor().shape(), Qt::ArrowCursor);
  hover(stamp, QEvent::GraphicsSceneHoverLeave, centre);

  // The delete tool: the eraser over the whole scene, on a layer above the
  // items that takes no hover, so the item under it still shows its red
  // frame; another mode takes the layer away.
  Vyk::RemovingAnnotationLayer* layer = s.controller->GetRemovingLayer();
  ASSERT_TRUE(layer);
  EXPECT_FALSE(layer->isVisible());
  view.mode.mode = 3;
  view.mode.tool = 11;
  s.controller->OnInteractionModeChanged(view.mode);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_EQ(layer->cursor().shape(), Qt::BitmapCursor) << "the eraser";
  EXPECT_EQ(layer->boundingRect(), s.scene.sceneRect());
  EXPECT_GT(layer->zValue(), stamp->zValue());
  EXPECT_FALSE(layer->acceptHoverEvents());
  Vyk::AnnotationViewItem* line = PageOneItems(s)[6];
  line->SetView(&view);
  const QPointF onLine = line->mapToScene(line->GetRect().center());
  EXPECT_EQ(s.scene.items(onLine).first(), layer);
  // The layer leaves a press unanswered, so the scene offers it to the items
  // below.
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(onLine);
    press.setButton(button);
    press.setButtons(button);
    press.setAccepted(true);
    s.scene.sendEvent(layer, &press);
    EXPECT_FALSE(press.isAccepted()) << button;
  }
  hover(line, QEvent::GraphicsSceneHoverEnter, line->GetRect().center());
  EXPECT_TRUE(line->IsDeleteHovered());
  hover(line, QEvent::GraphicsSceneHoverLeave, line->GetRect().center());
  // The scene grows: the layer follows.
  s.scene.setSceneRect(s.scene.sceneRect().adjusted(0, 0, 100, 100));
  EXPECT_EQ(layer->boundingRect(), s.scene.sceneRect());
  view.mode = Vyk::InteractionMode();
  s.controller->OnInteractionModeChanged(view.mode);
  EXPECT_FALSE(layer->isVisible());
  EXPECT_EQ(layer->cursor().shape(), Qt::ArrowCursor);
}

// The text-markup base: quadrilaterals read back as written (every write
// tells QuadPointsChanged, also of the same points), and the colour always
// kept, whatever noColor says.
TEST_F(AnnotationKindItemsTest, TextMarkupsKeepTheirQuadrilateralsAndAlwaysAColour) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  auto markup = std::dynamic_pointer_cast<Vyk::TextMarkupAnnotation>(PageOneItems(s)[11]->GetAnnotation());
  ASSERT_TRUE(markup);
  const QVector<Vyk::PointAUS> before = markup->GetQuadPoints();
  ASSERT_EQ(before.size() % 4, 0);
  ASSERT_FALSE(before.isEmpty());
  qRegisterMetaType<QVector<Vyk::PointAUS>>("QVector<Brevanteclor::Vyk::PointAUS>");
  QSignalSpy told(markup.get(), &Vyk::TextMarkupAnnotation::QuadPointsChanged);
  const QVector<Vyk::PointAUS> moved = {Vyk::PointAUS(100, 100), Vyk::PointAUS(180, 100), Vyk::PointAUS(100, 112),
                                        Vyk::PointAUS(180, 112)};
  markup->SetQuadPoints(moved);
  markup->SetQuadPoints(moved);
  EXPECT_EQ(told.count(), 2) << "every call writes";
  const QVector<Vyk::PointAUS> after = markup->GetQuadPoints();
  ASSERT_EQ(after.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after[i].x, moved[i].x, 1e-6) << i;
    EXPECT_NEAR(after[i].y, moved[i].y, 1e-6) << i;
  }
  markup->SetColor(QColor(0, 255, 0), true);
  bool none = true;
  EXPECT_EQ(markup->GetColor(none), QColor(0, 255, 0));
  EXPECT_FALSE(none);
}

// A markup model that counts how often its opacity is read.
class OpacityReadCounter : public Vyk::MarkupAnnotation {
public:
  OpacityReadCounter(const std::shared_ptr<MUZ::DAL::MarkupAnnotation>& library, Vyk::PdfDocument* document,
                     const std::shared_ptr<const Vyk::PdfPage>& page)
      : Vyk::MarkupAnnotation(library, document, page, nullptr) {}
  qreal GetOpacity() const override {
    ++reads;
    return Vyk::MarkupAnnotation::GetOpacity();
  }
  void Move(const Vyk::OffsetAUS&) override {}
  mutable int reads = 0;
};

// The markup model: its text is the rich text; an opacity stored above 1
// reads as 1 and only values in 0..1 are written; the annotation a note replies to gets a model only for
// the kinds a note can be about, and a root note has none.
TEST_F(AnnotationKindItemsTest, MarkupModelsLimitTheOpacityAndModelOnlyNotableReplyTargets) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 6 0 R 7 0 R 8 0 R] >> "
      "endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Square /Rect [10 10 60 60] /CA 1.5 /T (Ann) /Contents (plain) "
      "/RC (<body>rich</body>) >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Screen /Rect [100 100 200 200] >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Text /Rect [100 300 120 320] /IRT 5 0 R /Contents (On the screen) >> "
      "endobj\n"
      "7 0 obj << /Type /Annot /Subtype /Link /Rect [300 300 400 320] /Border [0 0 0] >> endobj\n"
      "8 0 obj << /Type /Annot /Subtype /Text /Rect [300 400 320 420] /IRT 7 0 R /Contents (On the link) >> "
      "endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(dir.path(), pdf, "notes.pdf");
  ASSERT_FALSE(path.isEmpty()) << "qpdf could not repair the fixture";
  EditingSession s(path);
  // The roots: the square, the screen and the link; the notes are replies.
  const QVector<Vyk::AnnotationPtr> roots = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(roots.size(), 3u);
  std::vector<Vyk::AnnotationPtr> screenReplies, linkReplies;
  ASSERT_TRUE(roots[1]->GetReplies(screenReplies));
  ASSERT_TRUE(roots[2]->GetReplies(linkReplies));
  ASSERT_EQ(screenReplies.size(), 1u);
  ASSERT_EQ(linkReplies.size(), 1u);
  auto square = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(roots[0]);
  auto onScreen = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(screenReplies[0]);
  auto onLink = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(linkReplies[0]);
  ASSERT_TRUE(square && onScreen && onLink);

  EXPECT_EQ(square->GetText(), "<body>rich</body>") << "the rich text, not the Contents";
  EXPECT_EQ(onLink->GetText(), "") << "none stored";
  // The same rich text writes nothing; another is written as such, and the
  // Contents stay.
  square->SetText("<body>rich</body>");
  onLink->SetText("");
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified()) << "an unchanged rich text is not written";
  square->SetText("<body>new</body>");
  EXPECT_EQ(square->GetText(), "<body>new</body>");
  EXPECT_EQ(square->GetAnnotationContent(), "plain");
  EXPECT_DOUBLE_EQ(square->GetOpacity(), 1.0) << "a stored 1.5 reads as 1";
  for (const double refused : {1.2, -0.1}) {
    square->SetOpacity(refused);
    EXPECT_DOUBLE_EQ(square->GetOpacity(), 1.0) << refused;
  }
  square->SetOpacity(0.25);
  EXPECT_DOUBLE_EQ(square->GetOpacity(), 0.25);
  {
    // The setter asks its getter before anything else, whatever the value:
    // a refused one, the current one and a new one alike.
    const auto library = std::dynamic_pointer_cast<MUZ::DAL::MarkupAnnotation>(square->GetDALAnnotation());
    ASSERT_TRUE(library);
    OpacityReadCounter counted(library, s.document.get(), square->GetPdfPage());
    const struct {
      double value;
      double after;
    } cases[] = {{1.2, 0.25}, {-0.1, 0.25}, {0.25, 0.25}, {0.5, 0.5}};
    for (const auto& c : cases) {
      counted.reads = 0;
      counted.SetOpacity(c.value);
      EXPECT_EQ(counted.reads, 1) << c.value;
      EXPECT_DOUBLE_EQ(square->GetOpacity(), c.after) << c.value;
    }
  }

  EXPECT_EQ(onScreen->GetRepliedTo(), nullptr) << "a screen annotation has no model here";
  const Vyk::AnnotationPtr link = onLink->GetRepliedTo();
  ASSERT_TRUE(link);
  EXPECT_EQ(link->GetType(), Vyk::ANNOTATION_LINK);
  EXPECT_EQ(square->GetRepliedTo(), nullptr) << "a root annotation replies to nothing";
  EXPECT_EQ(square->GetGroupPrimary(), nullptr) << "and belongs to no group";
  // A new pop-up's model wraps the pop-up the note now names.
  const Vyk::PopUpAnnotationPtr popup = onLink->AddPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->GetType(), Vyk::ANNOTATION_POPUP);
  const Vyk::PopUpAnnotationPtr named = onLink->GetPopUpAnnotation();
  ASSERT_TRUE(named);
  EXPECT_TRUE(*named == *popup);
#ifdef NDEBUG
  // Asked of an annotation that is no markup (a caller's mistake the debug
  // build stops at): no pop-up, where reading one would dereference nothing.
  EXPECT_EQ(link->GetPopUpAnnotation(), nullptr);
#endif
}

// The markup item base: the opacity it shows changes without touching the
// model; its reply request is only told: nothing listens to it, and
// nothing is written.
TEST_F(AnnotationKindItemsTest, AMarkupItemShowsAnOpacityAndAsksForAReply) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  auto* item = qobject_cast<Vyk::MarkupAnnotationViewItem*>(PageOneItems(s)[11]);
  ASSERT_TRUE(item);
  const auto model = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(item->GetAnnotation());
  ASSERT_TRUE(model);
  // What a kind that paints its own shape sees of the opacity.
  struct Shown : Vyk::MarkupAnnotationViewItem {
    using MarkupAnnotationViewItem::MarkupAnnotationViewItem;
    qreal Opacity() const { return m_opacity; }
  } shown(model, item->GetPageItem(), item->parentItem());
  const qreal stored = model->GetOpacity();
  // The opacity shown is the one read when the item was made.
  model->SetOpacity(stored == 0.3 ? 0.4 : 0.3);
  EXPECT_DOUBLE_EQ(shown.Opacity(), stored);
  model->SetOpacity(stored);
  shown.SetOpacity(0.5);
  EXPECT_DOUBLE_EQ(shown.Opacity(), 0.5);
  EXPECT_DOUBLE_EQ(model->GetOpacity(), stored) << "the model is not touched";
  const int steps = CommandCount(s.stack);
  const auto markup = std::dynamic_pointer_cast<Vyk::MarkupAnnotation>(item->GetAnnotation());
  ASSERT_TRUE(markup);
  const int replies = markup->GetMarkupReplies()->size();
  QSignalSpy asked(item, &Vyk::MarkupAnnotationViewItem::AddReplayRequested);
  item->Replay();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(CommandCount(s.stack), steps);
  EXPECT_EQ(markup->GetMarkupReplies()->size(), replies);
  EXPECT_FALSE(s.controller->GetOpenPopUp(item)) << "nor is its note opened";
}

// A key pressed on an item is only told by KeyPresssed: with nobody
// listening, Delete deletes nothing.
TEST_F(AnnotationKindItemsTest, AnItemsKeysAreOnlyToldNeverActedOn) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = PageOneItems(s)[11];
  ASSERT_TRUE(item);
  QObject::disconnect(item, &Vyk::AnnotationViewItem::KeyPresssed, nullptr, nullptr);
  QSignalSpy deleting(item, &Vyk::AnnotationViewItem::DeleteRequested);
  const int steps = CommandCount(s.stack);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  s.scene.sendEvent(item, &del);
  EXPECT_EQ(deleting.count(), 0);
  EXPECT_EQ(CommandCount(s.stack), steps);
  EXPECT_EQ(PageOneItems(s).size(), 13);
}

TEST_F(AnnotationKindItemsTest, ALinkOutlinePreviewIsOnlyOnAskAndStaysOnItsLink) {
  EditingSession s(KindsFixture());
  s.ShowPages(1);
  auto* link = qobject_cast<Vyk::LinkAnnotationViewItem*>(PageOneItems(s)[0]);
  ASSERT_TRUE(link);
  // Links are neither moved nor resized: their items attach no preview.
  EXPECT_EQ(link->GetPrediction(), nullptr);
  const auto model = std::dynamic_pointer_cast<Vyk::LinkAnnotation>(link->GetAnnotation());
  ASSERT_TRUE(model);
  // One made on a link item starts on that item's rectangle; elsewhere empty.
  // It holds a share of the model it was built with, for as long as it lives.
  const long shares = model.use_count();
  auto* outline = new Vyk::LinkAnnotationPrediction(model, link);
  EXPECT_EQ(model.use_count(), shares + 1);
  EXPECT_TRUE(outline->inherits("Brevanteclor::Vyk::AnnotationViewPrediciton"));
  // Placing is its one slot of its own.
  const QMetaObject* meta = outline->metaObject();
  EXPECT_GE(meta->indexOfSlot("SetBoundingRect(QRectF)"), meta->methodOffset());
  EXPECT_EQ(meta->methodCount() - meta->methodOffset(), 1);
  EXPECT_EQ(outline->boundingRect(), link->GetRect());
  QGraphicsRectItem other(0, 0, 50, 50);
  EXPECT_TRUE(Vyk::LinkAnnotationPrediction(model, &other).boundingRect().isEmpty());
  // The size changes, the place stays.
  outline->SetBoundingRect(QRectF(4, 5, 10, 10));
  outline->SetSize(40, 20);
  EXPECT_EQ(outline->boundingRect(), QRectF(4, 5, 40, 20));
  // A dashed blue rectangle: dashes and gaps along an edge, nothing beyond.
  QImage image(60, 40, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    outline->paint(&painter, nullptr, nullptr);
  }
  int blue = 0, white = 0;
  for (int x = 5; x < 44; ++x)
    (QColor(image.pixel(x, 5)) == QColor(Qt::white) ? white : blue) += 1;
  EXPECT_GT(blue, 10);
  EXPECT_GT(white, 5) << "dashed";
  for (const QPoint& off : {QPoint(2, 2), QPoint(47, 15), QPoint(20, 28), QPoint(20, 15)})
    EXPECT_EQ(QColor(image.pixel(off)), QColor(Qt::white)) << off.x() << "," << off.y();
  delete outline;
  EXPECT_EQ(model.use_count(), shares);
}

} // namespace
