// The controller's slots for the current view: its mode followed for the
// whole application, snapshots, page set-up, the Tab announcement, and the
// connections broken when the window closes.
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Dialogs/ListeningProgressDialog.h"
#include "app/DocumentPropertiesEditing/DocumentPropertiesEditingController.h"
#include "app/Main/CurrentInteractionMode.h"
#include "app/Main/MainController.h"
#include "app/Main/MainWindow.h"
#include "app/Main/SearchTextController.h"
#include "app/Options/CommonUIOptions.h"
#include "app/SidePanels/AttachmentsPanel.h"
#include "app/SidePanels/CommentWidgetText.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/UndoStack.h"
#include "app/Widgets/MainTabWidget.h"
#include "app/Widgets/Progress/ProgressBar.h"
#include "app/Widgets/StartPageWidget.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/ModalScript.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace Vyk = Brevanteclor::Vyk;

namespace MainControllerSlotsTesting {

class MainControllerSlots : public ::testing::Test {
protected:
  // Each controller builds its window's actions afresh.
  void SetUp() override {
    AppTest::StartLibraries();
    Vyk::ActionManager::DestroyInstance();
    m_controller = std::make_unique<Vyk::MainController>();
  }
  void TearDown() override {
    m_controller.reset();
    Vyk::ActionManager::DestroyInstance();
  }

  Vyk::DocumentTabView* ViewOf(const QString& file) const {
    Vyk::MainTabWidget* tabs = m_controller->GetMainWindow()->GetMainTabWidget();
    for (int i = 0; tabs && i < tabs->Count(); ++i)
      if (auto* view = qobject_cast<Vyk::DocumentTabView*>(tabs->GetWidget(i)))
        if (QFileInfo(view->GetDocument()->GetFilePath()) == QFileInfo(file))
          return view;
    return nullptr;
  }
  Vyk::DocumentTabView* Open(const QString& corpus) {
    const QString path = AppTest::CorpusCopy(corpus);
    m_controller->OnOpenFileRequested(path, QString());
    EXPECT_TRUE(AppTest::PollEvents([&]() { return ViewOf(path) && ViewOf(path)->IsIdle(); }));
    return ViewOf(path);
  }
  static QAction* Action(int id) { return Vyk::ActionManager::Instance()->GetAction(id); }

  std::unique_ptr<Vyk::MainController> m_controller;
};

// The snapshot action sets the selection mode's snapshot sub-mode on the
// current view; the application's mode and the tool's check mark follow the
// current view only, and come back with its tab.
TEST_F(MainControllerSlots, TheSnapshotModeOfTheCurrentViewIsTheApplicationsMode) {
  Vyk::DocumentTabView* first = Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ASSERT_TRUE(first);
  ASSERT_EQ(m_controller->GetCurrentView(), first);
  Action(Vyk::ActionId::TakeSnapshot)->trigger();
  EXPECT_EQ(first->GetInteractionMode().mode, 1);
  EXPECT_EQ(first->GetInteractionMode().selectionKind, 1);
  EXPECT_EQ(m_controller->GetInteractionMode(), first->GetInteractionMode());
  EXPECT_EQ(Vyk::GetCurrentInteractionMode(), first->GetInteractionMode());
  if (Action(Vyk::ActionId::TakeSnapshot)->isCheckable()) {
    EXPECT_TRUE(Action(Vyk::ActionId::TakeSnapshot)->isChecked());
  }

  Vyk::DocumentTabView* second = Open("021-pdfa/crazyones-pdfa.pdf");
  ASSERT_TRUE(second);
  ASSERT_EQ(m_controller->GetCurrentView(), second);
  const Vyk::InteractionMode secondMode = second->GetInteractionMode();
  EXPECT_EQ(m_controller->GetInteractionMode(), secondMode);
  // The tab behind changes its mode: the application keeps the shown one's.
  first->OnHandToolSelected();
  EXPECT_EQ(m_controller->GetInteractionMode(), secondMode);
  EXPECT_EQ(Vyk::GetCurrentInteractionMode(), secondMode);
  m_controller->GetMainWindow()->GetMainTabWidget()->SetCurrentWidget(first);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return m_controller->GetCurrentView() == first; }));
  EXPECT_EQ(m_controller->GetInteractionMode(), first->GetInteractionMode());
  EXPECT_EQ(Vyk::GetCurrentInteractionMode().mode, 2) << "the hand tool the tab took behind";
  // Without a document view the mode is zeroed.
  m_controller->OnMainDocViewInteractionModeChanged(Vyk::InteractionMode());
  EXPECT_EQ(m_controller->GetInteractionMode(), Vyk::InteractionMode());
  EXPECT_EQ(Vyk::GetCurrentInteractionMode(), Vyk::InteractionMode());
}

// The hand and the selection actions show the tool of the view in front: its
// switches move their marks, an annotation tool leaves them, and a tab behind
// that changes its tool leaves them as they are.
TEST_F(MainControllerSlots, TheToolMarksFollowTheViewInFrontOnly) {
  Vyk::DocumentTabView* first = Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ASSERT_TRUE(first);
  const auto marks = []() {
    return std::make_pair(Action(Vyk::ActionId::HandTool)->isChecked(),
                          Action(Vyk::ActionId::SelectionTool)->isChecked());
  };
  EXPECT_EQ(marks(), std::make_pair(true, false)) << "a document opens with the hand";
  first->OnInteractionToolSelected();
  EXPECT_EQ(marks(), std::make_pair(false, true));
  Vyk::InteractionMode tool;
  tool.mode = 3;
  tool.tool = 2;
  first->OnRequestSetInteractionMode(tool);
  EXPECT_EQ(marks(), std::make_pair(false, true)) << "an annotation tool leaves the marks";
  first->OnHandToolSelected();
  EXPECT_EQ(marks(), std::make_pair(true, false));

  Vyk::DocumentTabView* second = Open("021-pdfa/crazyones-pdfa.pdf");
  ASSERT_TRUE(second);
  ASSERT_EQ(m_controller->GetCurrentView(), second);
  second->OnInteractionToolSelected();
  EXPECT_EQ(marks(), std::make_pair(false, true));
  first->OnHandToolSelected();
  first->OnInteractionToolSelected();
  first->OnHandToolSelected();
  EXPECT_EQ(marks(), std::make_pair(false, true)) << "the tab behind moved the marks";
  m_controller->GetMainWindow()->GetMainTabWidget()->SetCurrentWidget(first);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return m_controller->GetCurrentView() == first; }));
  EXPECT_EQ(marks(), std::make_pair(true, false)) << "back in front, the hand it took behind";
}

// The document information command works on the current tab's PDF view,
// follows the tab in front, and has no view while the start page is shown.
TEST_F(MainControllerSlots, TheDocumentInformationFollowsTheCurrentPdfView) {
  auto* properties = m_controller->findChild<Vyk::DocumentPropertiesEditingController*>();
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->GetMainDocView(), nullptr);
  Vyk::DocumentTabView* first = Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ASSERT_TRUE(first);
  EXPECT_EQ(properties->GetMainDocView(), first);
  Vyk::DocumentTabView* second = Open("021-pdfa/crazyones-pdfa.pdf");
  ASSERT_TRUE(second);
  EXPECT_EQ(properties->GetMainDocView(), second);
  Vyk::MainTabWidget* tabs = m_controller->GetMainWindow()->GetMainTabWidget();
  tabs->SetCurrentWidget(first);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return m_controller->GetCurrentView() == first; }));
  EXPECT_EQ(properties->GetMainDocView(), first);
  auto* start = qobject_cast<Vyk::StartPageWidget*>(tabs->GetWidget(0));
  ASSERT_TRUE(start);
  tabs->SetCurrentWidget(start);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return m_controller->GetCurrentView() == nullptr; }));
  EXPECT_EQ(properties->GetMainDocView(), nullptr);
}

// A file attachment added on the current view's page, its undo and its redo
// each reach the attachments panel at once, as does deleting it.
TEST_F(MainControllerSlots, FileAttachmentAnnotationsAreListedAsTheyComeAndGo) {
  Vyk::DocumentTabView* view = Open("021-pdfa/crazyones-pdfa.pdf");
  ASSERT_TRUE(view);
  Vyk::AttachmentsPanel* panel = m_controller->GetMainWindow()->GetLeftSidePanels()->GetAttachmentsPanel();
  ASSERT_TRUE(panel);
  const int before = panel->GetTable()->rowCount();
  const QString file = AppTest::TempPath("listed-payload.txt");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("attached bytes\n");
  }
  Vyk::AnnotationController* controller = view->GetAnnotationController();
  ASSERT_TRUE(controller);
  controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::FileAttachment);
  controller->SetAttachmentPath(file);
  controller->ProcessAddAnnotationRequest(1, QPointF(100, 200), QPointF(100, 200));
  ASSERT_EQ(CommandCount(*view->GetUndoStack()), 1);
  EXPECT_EQ(panel->GetTable()->rowCount(), before + 1);
  view->GetUndoStack()->Undo();
  EXPECT_EQ(panel->GetTable()->rowCount(), before);
  view->GetUndoStack()->Redo();
  EXPECT_EQ(panel->GetTable()->rowCount(), before + 1);
  controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::NoTool);
  Vyk::AnnotationViewItem* item = nullptr;
  for (Vyk::AnnotationViewItem* candidate : controller->GetViewItems())
    if (candidate->GetAnnotation()->GetType() == Vyk::ANNOTATION_FILE_ATTACHMENT)
      item = candidate;
  ASSERT_TRUE(item);
  controller->SelectItems({item});
  controller->DeleteSelectedAnnotations();
  EXPECT_EQ(panel->GetTable()->rowCount(), before);
  view->GetUndoStack()->Undo();
  EXPECT_EQ(panel->GetTable()->rowCount(), before + 1);
}

// The theme and the scale factors chosen in a run are written to the common
// interface options file when the controller goes, for the next start.
TEST_F(MainControllerSlots, TheCommonOptionsAreWrittenWhenTheControllerGoes) {
  Vyk::CommonUIOptions* options = &Vyk::CommonUIOptions::Instance();
  const double ui = options->GetUIScaleFactor();
  const Vyk::UITheme theme = options->GetUITheme();
  m_controller->OnChangeUITheme(Vyk::Light);
  options->SetUIScaleFactor(1.75);
  m_controller.reset();
  options->SetUIScaleFactor(3);
  options->SetUITheme(Vyk::Dark);
  options->Load();
  EXPECT_DOUBLE_EQ(options->GetUIScaleFactor(), 1.75);
  EXPECT_EQ(options->GetUITheme(), Vyk::Light);
  options->SetUIScaleFactor(ui);
  options->SetUITheme(theme);
  options->Save();
}

// Page set-up opens its box over the current view.
TEST_F(MainControllerSlots, PageSetupAsksOverTheCurrentView) {
  AppTest::DrainModalWatchers();
  Vyk::DocumentTabView* view = Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ASSERT_TRUE(view);
  QPointer<QWidget> over;
  QString kind;
  AppTest::ModalScript script({[&](QWidget* box) {
    over = box->parentWidget();
    kind = box->metaObject()->className();
    if (auto* dialog = qobject_cast<QDialog*>(box))
      dialog->reject();
  }});
  Action(Vyk::ActionId::PageSetup)->trigger();
  EXPECT_EQ(script.Done(), 1);
  EXPECT_TRUE(kind.contains("PageSetupDialog")) << kind.toStdString();
  EXPECT_EQ(over.data(), view);
}

// Tab with no box open is announced once through the window and taken:
// the widget that has the keyboard never sees it; with a modal box open it
// is neither announced nor taken.
TEST_F(MainControllerSlots, TabIsAnnouncedOnceUnlessABoxIsOpen) {
  Vyk::DocumentTabView* view = Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ASSERT_TRUE(view);
  qApp->installEventFilter(m_controller.get());
  QSignalSpy announced(m_controller->GetMainWindow(), &Vyk::MainWindow::TabKeyPressed);
  QWidget receiver(m_controller->GetMainWindow(), Qt::Widget);
  receiver.setFocusPolicy(Qt::StrongFocus);
  struct TabTaker : QObject {
    int tabs = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
        ++tabs;
      return false;
    }
  } taker;
  receiver.installEventFilter(&taker);
  receiver.show();
  QApplication::setActiveWindow(m_controller->GetMainWindow());
  receiver.setFocus();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return QApplication::focusWidget() == &receiver; }));
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(&receiver, &tab);
  EXPECT_EQ(announced.count(), 1);
  EXPECT_EQ(taker.tabs, 0) << "the key is taken";

  QDialog box(m_controller->GetMainWindow());
  box.setModal(true);
  box.show();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return QApplication::activeModalWidget() == &box; }));
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QWidget boxed(&box);
  boxed.setFocusPolicy(Qt::StrongFocus);
  boxed.installEventFilter(&taker);
  boxed.show();
  boxed.setFocus();
  QApplication::sendEvent(&boxed, &again);
  EXPECT_EQ(announced.count(), 1);
  EXPECT_EQ(taker.tabs, 1) << "the box's widget gets the key";
  box.hide();
  qApp->removeEventFilter(m_controller.get());
}

// Keys that reach the widget with the keyboard, by key.
struct MainControllerSlotsKeyCounter : QObject {
  QMap<int, int> keys;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress)
      ++keys[static_cast<QKeyEvent*>(event)->key()];
    return false;
  }
};

// With a document view current, Escape is offered to it and always travels
// on; Delete and Return or Enter are taken only when the view takes them;
// in a comment's text Delete is not offered; with a modal box open nothing
// is offered.
TEST_F(MainControllerSlots, EscapeDeleteAndReturnAreOfferedToTheCurrentView) {
  Vyk::DocumentTabView* view = Open("024-annotations/annotated_pdf.pdf");
  ASSERT_TRUE(view);
  Vyk::AnnotationController* annotations = view->GetAnnotationController();
  ASSERT_FALSE(annotations->GetViewItems().isEmpty());
  qApp->installEventFilter(m_controller.get());
  MainControllerSlotsKeyCounter counter;
  QWidget receiver(m_controller->GetMainWindow(), Qt::Widget);
  receiver.setFocusPolicy(Qt::StrongFocus);
  receiver.installEventFilter(&counter);
  receiver.show();
  Vyk::CommentWidget::CommentWidgetText comment(m_controller->GetMainWindow());
  comment.installEventFilter(&counter);
  comment.show();
  QApplication::setActiveWindow(m_controller->GetMainWindow());
  auto focus = [](QWidget* widget) {
    widget->setFocus();
    return AppTest::PollEvents([widget]() { return QApplication::focusWidget() == widget; });
  };
  ASSERT_TRUE(focus(&receiver));
  auto press = [](int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
  };
  view->OnHandToolSelected();
  QSignalSpy done(view->GetSearchTextController(), &Vyk::SearchTextController::SearchingSessionDone);
  view->GetSearchTextController()->SearchNext("text");
  ASSERT_TRUE(AppTest::PollEvents([&done]() { return done.count() == 1; }));
  ASSERT_FALSE(view->DescribeHit().isEmpty());
  QApplication::setActiveWindow(m_controller->GetMainWindow());
  ASSERT_TRUE(focus(&receiver));
  Vyk::InteractionMode placing;
  placing.mode = 3;
  placing.tool = 5;
  view->OnRequestSetInteractionMode(placing);
  press(Qt::Key_Escape);
  EXPECT_EQ(view->GetInteractionMode().mode, 2) << "the placing tool ends";
  EXPECT_EQ(counter.keys.value(Qt::Key_Escape), 1) << "Escape travels on";
  EXPECT_FALSE(view->DescribeHit().isEmpty()) << "offered once, though it passes the window too";
  press(Qt::Key_Escape);
  EXPECT_TRUE(view->DescribeHit().isEmpty()) << "the next Escape drops the hit";
  EXPECT_EQ(counter.keys.value(Qt::Key_Escape), 2);
  press(Qt::Key_Return);
  press(Qt::Key_Enter);
  EXPECT_EQ(counter.keys.value(Qt::Key_Return), 1) << "the view takes no Return";
  EXPECT_EQ(counter.keys.value(Qt::Key_Enter), 1);

  view->OnInteractionToolSelected();
  const int steps = CommandCount(*view->GetUndoStack());
  press(Qt::Key_Delete);
  EXPECT_EQ(counter.keys.value(Qt::Key_Delete), 1) << "nothing selected: Delete travels on";
  annotations->SelectItems({annotations->GetViewItems().first()});
  ASSERT_TRUE(focus(&comment));
  press(Qt::Key_Delete);
  EXPECT_EQ(counter.keys.value(Qt::Key_Delete), 2) << "a comment's text keeps its Delete";
  EXPECT_EQ(CommandCount(*view->GetUndoStack()), steps);

  QDialog box(m_controller->GetMainWindow());
  box.setModal(true);
  QWidget boxed(&box);
  boxed.setFocusPolicy(Qt::StrongFocus);
  boxed.installEventFilter(&counter);
  box.show();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return QApplication::activeModalWidget() == &box; }));
  ASSERT_TRUE(focus(&boxed));
  press(Qt::Key_Delete);
  EXPECT_EQ(counter.keys.value(Qt::Key_Delete), 3) << "a box's widget gets the key";
  EXPECT_EQ(CommandCount(*view->GetUndoStack()), steps);
  box.hide();

  QApplication::setActiveWindow(m_controller->GetMainWindow());
  ASSERT_TRUE(focus(&receiver));
  annotations->SelectItems({annotations->GetViewItems().first()});
  press(Qt::Key_Delete);
  EXPECT_EQ(counter.keys.value(Qt::Key_Delete), 3) << "the view took it";
  EXPECT_EQ(CommandCount(*view->GetUndoStack()), steps + 1);
  qApp->removeEventFilter(m_controller.get());
}

// Once the connections are broken, the actions and the controller's own
// signals reach nothing: Close keeps the tab, the snapshot action leaves the
// mode as it is, Tab is not passed on to the window.
TEST_F(MainControllerSlots, AfterDisconnectAllTheActionsReachNothing) {
  Vyk::DocumentTabView* view = Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ASSERT_TRUE(view);
  QPointer<Vyk::DocumentTabView> guard(view);
  const Vyk::InteractionMode before = view->GetInteractionMode();
  QSignalSpy announced(m_controller->GetMainWindow(), &Vyk::MainWindow::TabKeyPressed);
  m_controller->DisconnectAll();
  Action(Vyk::ActionId::TakeSnapshot)->trigger();
  Action(Vyk::ActionId::Close)->trigger();
  emit m_controller->TabKeyPressed();
  QCoreApplication::processEvents();
  ASSERT_TRUE(guard);
  EXPECT_EQ(view->GetInteractionMode(), before);
  EXPECT_GE(m_controller->GetMainWindow()->GetMainTabWidget()->IndexOf(view), 0);
  EXPECT_EQ(announced.count(), 0);
}

// A file asked for right after the window is built (the file named at start)
// has its opening tab in front and its progress dialog listening before its
// thread runs: the dialog hears the whole opening, to its end.
TEST_F(MainControllerSlots, AFileAskedForAtStartIsFollowedByItsOpeningTabFromTheFirstReport) {
  const QString path = AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  Vyk::MainTabWidget* tabs = m_controller->GetMainWindow()->GetMainTabWidget();
  m_controller->OnOpenFileRequested(path, QString());
  QWidget* opening = tabs->CurrentWidget();
  ASSERT_TRUE(opening);
  EXPECT_EQ(opening->objectName(), "OpeningTab");
  auto* dialog = opening->findChild<Vyk::ListeningProgressDialog*>();
  ASSERT_TRUE(dialog) << "the dialog is there before any event runs";
  EXPECT_EQ(dialog->GetFilePath(), path);
  auto* bar = dialog->findChild<Vyk::Progress::ProgressBar*>();
  ASSERT_TRUE(bar);
  const int whole = bar->maximum();
  QSignalSpy values(bar, &QProgressBar::valueChanged);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ViewOf(path) && ViewOf(path)->IsIdle(); }));
  ASSERT_FALSE(values.isEmpty());
  EXPECT_EQ(values.last().at(0).toInt(), whole) << "the opening's end reached the dialog";
}

// A declined password closes the opening tab; asking for the file again
// opens it through the same opening, which asks for the password once more.
TEST_F(MainControllerSlots, AFileWhosePasswordWasDeclinedOpensWhenAskedForAgain) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/secret.pdf";
  ASSERT_EQ(AppTest::Run("qpdf", {"--encrypt", "user-pw", "owner-pw", "128", "--use-aes=y", "--",
                                  AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), path}),
            0);
  Vyk::MainTabWidget* tabs = m_controller->GetMainWindow()->GetMainTabWidget();
  const auto openingTabs = [tabs]() {
    int n = 0;
    for (int i = 0; i < tabs->Count(); ++i)
      n += tabs->GetWidget(i)->objectName() == "OpeningTab";
    return n;
  };
  AppTest::ModalScript script({[](QWidget* box) { static_cast<QDialog*>(box)->reject(); },
                               [](QWidget* box) {
                                 box->findChild<QLineEdit*>()->setText("user-pw");
                                 static_cast<QDialog*>(box)->accept();
                               }},
                              {"PasswordDialog", "PasswordDialog"});
  m_controller->OnOpenFileRequested(path, QString());
  ASSERT_TRUE(AppTest::PollEvents([&]() { return script.Done() == 1 && openingTabs() == 0; }));
  EXPECT_FALSE(ViewOf(path));
  m_controller->OnOpenFileRequested(path, QString());
  EXPECT_EQ(openingTabs(), 1) << "the opening shows again";
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ViewOf(path) && ViewOf(path)->IsIdle(); }));
  EXPECT_EQ(script.Done(), 2);
  EXPECT_EQ(ViewOf(path)->GetDocument()->GetPageCount(), 4u);
}


// One file asked for a second time while it opens, or under another name (a
// link to it, or a name with "./" in it), is the one document it is already:
// two tabs of one file would each save over the other's changes, and a
// second start of a running opening would add an opening tab that nothing
// removes.
TEST_F(MainControllerSlots, OneFileAskedForTwiceOrUnderAnotherNameHasOneTab) {
  const QString path = AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  QTemporaryDir dir;
  const QString link = dir.path() + "/link.pdf";
  ASSERT_TRUE(QFile::link(path, link));
  const QString dotted = QFileInfo(path).absolutePath() + "/./" + QFileInfo(path).fileName();
  Vyk::MainTabWidget* tabs = m_controller->GetMainWindow()->GetMainTabWidget();
  // Tabs of the given name; null: document views.
  const auto count = [tabs](const char* name) {
    int n = 0;
    for (int i = 0; i < tabs->Count(); ++i)
      n += name ? tabs->GetWidget(i)->objectName() == name
                : qobject_cast<Vyk::DocumentTabView*>(tabs->GetWidget(i)) != nullptr;
    return n;
  };
  m_controller->OnOpenFileRequested(path);
  m_controller->OnOpenFilesRequested({qMakePair(path, QString())});
  EXPECT_EQ(count("OpeningTab"), 1);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ViewOf(path) && ViewOf(path)->IsIdle(); }));
  EXPECT_EQ(count("OpeningTab"), 0);
  for (const QString& name : {link, dotted}) {
    tabs->SetCurrentIndex(0);
    m_controller->OnOpenFileRequested(name, QString());
    EXPECT_EQ(count("OpeningTab"), 0) << name.toStdString();
    EXPECT_EQ(tabs->CurrentWidget(), ViewOf(path)) << "the open document's tab comes to the front";
  }
  EXPECT_EQ(count(nullptr), 1);
}


// The interface-scale box shows the stored values each time it opens: a
// value typed and cancelled is not offered again as though it were stored.
TEST_F(MainControllerSlots, TheInterfaceScaleBoxShowsTheStoredValuesEachTime) {
  Vyk::CommonUIOptions& options = Vyk::CommonUIOptions::Instance();
  const double stored = options.GetUIScaleFactor();
  struct Restore {
    Vyk::CommonUIOptions& options;
    double value;
    ~Restore() { options.SetUIScaleFactor(value); }
  } restore{options, stored};
  options.SetUIScaleFactor(1.25);
  double shown = -1;
  const auto scaleBox = [](QWidget* box) { return box->findChildren<QDoubleSpinBox*>().value(0); };
  AppTest::ModalScript script({[scaleBox](QWidget* box) {
                                 ASSERT_TRUE(scaleBox(box));
                                 scaleBox(box)->setValue(2.25);
                                 static_cast<QDialog*>(box)->reject();
                               },
                               [scaleBox, &shown](QWidget* box) {
                                 ASSERT_TRUE(scaleBox(box));
                                 shown = scaleBox(box)->value();
                                 static_cast<QDialog*>(box)->reject();
                               }},
                              {"AdvancedUIOptionsDialog", "AdvancedUIOptionsDialog"});
  Action(Vyk::ActionId::AdvancedUIOptions)->trigger();
  Action(Vyk::ActionId::AdvancedUIOptions)->trigger();
  EXPECT_EQ(script.Done(), 2);
  EXPECT_EQ(shown, 1.25);
  EXPECT_EQ(options.GetUIScaleFactor(), 1.25) << "a cancel stores nothing";
}

// Close while a file's opening tab is current asks for the abort of that
// opening, as the tab's close button does; the tab ends with the opening.
TEST_F(MainControllerSlots, CloseOnAnOpeningTabAbortsItsOpening) {
  const QString path = AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  Vyk::MainTabWidget* tabs = m_controller->GetMainWindow()->GetMainTabWidget();
  QList<Vyk::DocumentFactory*> aborted;
  QObject::connect(m_controller->GetMainWindow(), &Vyk::MainWindow::RequestDocOpenAbort,
                   [&aborted](Vyk::DocumentFactory* factory) { aborted << factory; });
  m_controller->OnOpenFileRequested(path, QString());
  QPointer<QWidget> opening = tabs->CurrentWidget();
  ASSERT_TRUE(opening);
  ASSERT_EQ(opening->objectName(), "OpeningTab");
  const int count = tabs->Count();
  Action(Vyk::ActionId::Close)->trigger();
  ASSERT_EQ(aborted.size(), 1);
  EXPECT_TRUE(aborted[0]);
  EXPECT_EQ(tabs->Count(), count) << "the tab goes when the opening has stopped";
  EXPECT_TRUE(AppTest::PollEvents([&]() { return tabs->IndexOf(opening) < 0; }));
}

// A close asked for the start page collapses it; it stays the first tab.
TEST_F(MainControllerSlots, ACloseAskedForTheStartPageCollapsesIt) {
  Vyk::MainTabWidget* tabs = m_controller->GetMainWindow()->GetMainTabWidget();
  auto* start = qobject_cast<Vyk::StartPageWidget*>(tabs->GetWidget(0));
  ASSERT_TRUE(start);
  ASSERT_FALSE(start->IsMinimized());
  const int count = tabs->Count();
  emit m_controller->GetMainWindow()->RequestCloseDoc(start);
  EXPECT_TRUE(start->IsMinimized());
  EXPECT_EQ(tabs->Count(), count);
  EXPECT_EQ(tabs->GetWidget(0), start);
}

} // namespace MainControllerSlotsTesting
