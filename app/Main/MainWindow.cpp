#include "app/Main/MainWindow.h"
#include "app/Main/MainController.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationTooltipDisplay.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/AdvancedUIOptionsDialog.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/MainTabWidget.h"
#include "app/Widgets/MainToolBar.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimerEvent>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {
const int kFileMenu[] = {ActionId::Open,
                         ActionId::Save,
                         ActionId::SaveAs,
                         ActionId::Close,
                         -1,
                         ActionId::DocumentInformation,
                         -1,
                         ActionId::Print,
                         ActionId::PageSetup,
                         -1,
                         ActionId::ClearRecentFiles,
                         -1,
                         ActionId::Exit};
const int kEditMenu[] = {ActionId::Undo,
                         ActionId::Redo,
                         -1,
                         ActionId::Copy,
                         ActionId::TakeSnapshot,
                         -1,
                         ActionId::SelectPageRange,
                         ActionId::SelectAllPages,
                         ActionId::SelectAllOnPage,
                         ActionId::DeselectAll,
                         ActionId::DeselectLast,
                         -1,
                         ActionId::SearchText,
                         ActionId::SearchNext};
const int kViewMenu[] = {ActionId::HandTool,
                         ActionId::SelectionTool,
                         -1,
                         ActionId::FirstPage,
                         ActionId::PreviousPage,
                         ActionId::NextPage,
                         ActionId::LastPage,
                         ActionId::GoToPage,
                         -1,
                         ActionId::ZoomIn,
                         ActionId::ZoomOut,
                         ActionId::ZoomTo,
                         ActionId::ActualSize,
                         ActionId::FitPage,
                         ActionId::FitWidth,
                         -1,
                         ActionId::RotateClockwise,
                         ActionId::RotateCounterclockwise};
const int kToolsMenu[] = {ActionId::Options, ActionId::AdvancedUIOptions, -1, ActionId::ReadApplyDocViewerPreferences,
                          ActionId::UseViewerPreferencesForAllDocs};
const int kHelpMenu[] = {ActionId::HelpTopics, ActionId::GetMore, -1, ActionId::About};

void Fill(QMenu* menu, const int* ids, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const int id = ids[i];
    if (id < 0)
      menu->addSeparator();
    else if (QAction* action = ActionManager::Instance()->GetAction(id))
      if (id != ActionId::GetMore || !MainUIOptions::Instance()->GetProductPage().isEmpty())
        menu->addAction(action);
  }
}

// Each menu gets its entries as it first opens (by click, mnemonic or arrow
// key): its entries are laid out and styled only when the user asks for
// them. Every entry with a shortcut is also one of the window's own actions
// (SetActions), so the shortcuts work from the start.
template <size_t N> void AddMenu(QMainWindow* window, const QString& title, const int (&ids)[N]) {
  QMenu* menu = window->menuBar()->addMenu(title);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &ids]() {
    if (menu->actions().isEmpty())
      Fill(menu, ids, N);
  });
}
} // namespace

MainWindow::MainWindow(MainController* controller, QWidget* parent) : QMainWindow(parent), m_controller(controller) {
  setWindowTitle(QCoreApplication::applicationName());
  if (std::unique_ptr<QIcon> icon = LoadIcon(":/Images/AppIcon"))
    setWindowIcon(*icon);
  setMinimumWidth(UIScaled(1024));
  setMinimumHeight(UIScaled(600));
  setObjectName("MainWindow");
  ActionManager* manager = ActionManager::Instance();
  // The toolbar and menus give the label-less actions their texts.
  manager->GetAction(ActionId::HandTool)->setText(tr("&Hand Tool"));
  manager->GetAction(ActionId::SelectionTool)->setText(tr("&Selection Tool"));
  manager->GetAction(ActionId::Options)->setText(tr("&Options..."));

  AddMenu(this, tr("&File"), kFileMenu);
  AddMenu(this, tr("&Edit"), kEditMenu);
  AddMenu(this, tr("&View"), kViewMenu);
  AddMenu(this, tr("&Tools"), kToolsMenu);
  AddMenu(this, tr("&Help"), kHelpMenu);

  MainUIOptions* options = MainUIOptions::Instance();
  // A first start opens at four fifths of the screen's free area, centred;
  // later starts where the window was left.
  if (options->GetMainWindowGeometry().isEmpty() || !restoreGeometry(options->GetMainWindowGeometry()))
    setGeometry(InitialGeometry(QGuiApplication::primaryScreen()));
  // The saved state names the toolbar and the docks: it is applied once they
  // are there (Qt places a dock added after the restore as a new one, and
  // the dock layout of the last run would be lost).
  const QByteArray state = options->GetMainWindowState();
  setAcceptDrops(true);

  // The tabs fill the middle; the start page is their first tab.
  m_central = new QWidget(this);
  auto* centralLayout = new QHBoxLayout(m_central);
  centralLayout->setSpacing(0);
  centralLayout->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(m_central);

  // The large tools along the top.
  m_toolBar = new MainToolBar(this);
  addToolBar(m_toolBar);

  m_tabs = new MainTabWidget(this);
  m_tabs->setObjectName("DocumentTabs");
  connect(m_tabs, &MainTabWidget::DigSigInfoRequested, this, &MainWindow::OnDigSigInfoRequested);
  connect(m_tabs, &MainTabWidget::RequestDocOpenAbort, this, &MainWindow::RequestDocOpenAbort);
  connect(m_tabs, &MainTabWidget::RequestCloseDoc, this, &MainWindow::RequestCloseDoc);
  centralLayout->addWidget(m_tabs, 1);
  // The footer under the tabs, in the place of the status bar (which spans
  // the window below the docks), bound to the current tab's view.
  m_footer = new FooterToolBar(this, nullptr);
  setStatusBar(m_footer);
  m_left = new LeftSidePanels(this);
  m_left->setObjectName("LeftSidePanels");
  addDockWidget(Qt::LeftDockWidgetArea, m_left);
  m_right = new RightSidePanels(this);
  addDockWidget(Qt::RightDockWidgetArea, m_right);
  setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
  setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
  if (!state.isEmpty())
    restoreState(state, 0);
  // What the panels show is part of the window's state (after the click's
  // own handling).
  auto changed = []() { TestProbe::StateChanged(); };
  for (QTabBar* bar : m_left->findChildren<QTabBar*>() + m_right->findChildren<QTabBar*>())
    connect(bar, &QTabBar::tabBarClicked, this, changed, Qt::QueuedConnection);
  connect(m_left->GetThumbnailsPanel(), &ThumbnailsPanel::CurrentPageChanged, this, changed, Qt::QueuedConnection);
  // The left dock's start state and restored width come queued; these run after them.
  connect(m_left, &LeftSidePanels::SetStartPanel, this, changed, Qt::QueuedConnection);
  connect(m_left, &LeftSidePanels::Resize, this, changed, Qt::QueuedConnection);

  connect(manager->GetAction(ActionId::Exit), &QAction::triggered, this, &QWidget::close);
  connect(manager->GetAction(ActionId::ClearRecentFiles), &QAction::triggered, RecentFiles::Instance(),
          &RecentFiles::Clear);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  // Without a parent: a tool-tip window is a window of its own.
  m_annotationToolTip = new AnnotationTooltipDisplay(nullptr);
  m_annotationToolTip->hide();
  SetActions();
}

MainWindow::~MainWindow() { delete m_annotationToolTip; }

void MainWindow::ShowAnnotationToolTip(const AnnotationToolTipData& data, const QPoint& globalPoint) {
  m_annotationToolTip->SetData(data);
  m_annotationToolTip->adjustSize();
  m_annotationToolTip->show();
  m_annotationToolTip->move(globalPoint);
  TestProbe::StateChanged();
}

void MainWindow::HideAnnotationToolTip() {
  m_annotationToolTip->hide();
  TestProbe::StateChanged();
}

void MainWindow::OnDigSigInfoRequested(MainDocView* view) {
  if (!view || view->GetInteractionMode().locked)
    return;
  m_right->ActivatePDFDigitalSignaturesPanel();
  TestProbe::StateChanged();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), 12));
}

void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

QRect MainWindow::InitialGeometry(const QScreen* screen) {
  if (!screen || screen->availableGeometry().isEmpty())
    return QRect(0, 0, 960, 640);
  const QRect free = screen->availableGeometry();
  const QSize size(std::max(1, free.width() * 4 / 5), std::max(1, free.height() * 4 / 5));
  QRect rect(QPoint(0, 0), size);
  rect.moveCenter(free.center());
  return rect;
}

void MainWindow::SetMainDocView(MainDocView* view) {
  for (const QMetaObject::Connection& connection : m_viewConnections)
    disconnect(connection);
  m_viewConnections.clear();
  if (m_view) {
    HideAnnotationToolTip();
    if (auto* old = qobject_cast<DocumentTabView*>(m_view.data()))
      old->DisconnectAnnotationTools();
  }
  m_view = view;
  auto* tabView = qobject_cast<DocumentTabView*>(view);
  if (tabView) {
    // The comments panel talks to this view's annotation controller only.
    tabView->ConnectAnnotationTools(m_right->GetPDFAnnotationsPanel());
    m_viewConnections << connect(tabView, &DocumentTabView::ShowAnnotationToolTip, this,
                                 &MainWindow::ShowAnnotationToolTip);
    m_viewConnections << connect(tabView, &DocumentTabView::HideAnnotationToolTip, this,
                                 &MainWindow::HideAnnotationToolTip);
    // Scrolling leaves no tool tip behind.
    m_viewConnections << connect(tabView, &DocumentTabView::VerticalScrollBarsValueChanged, this,
                                 &MainWindow::HideAnnotationToolTip);
  }
  m_left->SetMainDocView(view);
  m_footer->SetMainDocView(view);
  m_right->SetMainDocView(view);
  if (!tabView)
    return;
  // Every change the comments panel shows is part of the window's state.
  if (AnnotationController* controller = tabView->GetAnnotationController()) {
    // A file attachment added or deleted (or its undo and redo) is listed at once.
    m_viewConnections << connect(controller, &AnnotationController::AttachmentsChanged, this,
                                 &MainWindow::UpdateAttachmentsPanel);
    auto changed = []() { TestProbe::StateChanged(); };
    for (auto signal : {&AnnotationController::PDFAnnotationCommentChanged,
                        &AnnotationController::PDFAnnotationReplyRemoved,
                        &AnnotationController::PDFRootAnnotationRemoved,
                        &AnnotationController::PDFAnnotationReviewStateSet,
                        &AnnotationController::PDFAnnotationMarkedStateSet,
                        &AnnotationController::CurrentAnnotationChanged})
      m_viewConnections << connect(controller, signal, this, changed, Qt::QueuedConnection);
    m_viewConnections << connect(controller, &AnnotationController::PDFAnnotationReplyAdded, this, changed,
                                 Qt::QueuedConnection);
    m_viewConnections << connect(controller, &AnnotationController::PDFRootAnnotationAdded, this, changed,
                                 Qt::QueuedConnection);
  }
}

void MainWindow::OnInteractionModeChanged(const InteractionMode& mode) {
  m_toolBar->OnInteractionModeChanged(mode);
  m_tabs->OnInteractionModeChanged(mode);
  m_footer->SetInteractionMode(mode);
  m_left->OnInteractionModeChanged(mode);
  m_right->OnInteractionModeChanged(mode);
}

void MainWindow::UpdateAttachmentsPanel() {
  if (m_left)
    m_left->ReloadAttachments();
}

bool MainWindow::event(QEvent* event) {
  // The window moves an edge between the docks on its next turn after the
  // pointer's motion; a release taken in the same turn (the pointer let go
  // at once, or a busy machine delivering both together) would end the drag
  // first and drop the motion's move. The release of such a drag is held
  // back for one turn, after the move.
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    if (m_edgeReleaseTimer)
      EndEdgeDrag();
    const bool taken = QMainWindow::event(event);
    const auto* press = static_cast<QMouseEvent*>(event);
    // The window takes a left press itself only on such an edge.
    m_edgeDragged = taken && press->button() == Qt::LeftButton && event->isAccepted();
    return taken;
  }
  case QEvent::MouseButtonRelease: {
    const auto* release = static_cast<QMouseEvent*>(event);
    if (!m_edgeDragged || release->button() != Qt::LeftButton)
      break;
    m_edgeDragged = false;
    m_edgeReleasedAt = release->pos();
    // A timer started after the move's own: it comes after it.
    m_edgeReleaseTimer = startTimer(0);
    event->accept();
    return true;
  }
  default:
    break;
  }
  return QMainWindow::event(event);
}

void MainWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_edgeReleaseTimer) {
    EndEdgeDrag();
    return;
  }
  QMainWindow::timerEvent(event);
}

void MainWindow::EndEdgeDrag() {
  killTimer(m_edgeReleaseTimer);
  m_edgeReleaseTimer = 0;
  QMouseEvent release(QEvent::MouseButtonRelease, m_edgeReleasedAt, mapToGlobal(m_edgeReleasedAt), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QMainWindow::event(&release);
  TestProbe::Mark("edgeDragEnded", QJsonObject{{"leftWidth", m_left ? m_left->width() : 0}});
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Alt+A opens the interface scale as Tools > Advanced UI Options does;
  // the dialog saves what OK says itself, so its answer is not read here.
  if (event->key() == Qt::Key_A && event->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
    event->accept();
    AdvancedUIOptionsDialog dialog(this);
    dialog.exec();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::SetActions() {
  // Their shortcuts work wherever the focus is in the window, also while the
  // menu bar is hidden.
  static const int kWindowActions[] = {
      ActionId::Open,        ActionId::Save,          ActionId::SaveAs,          ActionId::Close,
      ActionId::Print,       ActionId::PageSetup,     ActionId::Exit,            ActionId::Copy,
      ActionId::TakeSnapshot, ActionId::SelectPageRange, ActionId::SelectAllPages, ActionId::SelectAllOnPage,
      ActionId::DeselectAll, ActionId::DeselectLast,  ActionId::SearchText,      ActionId::SearchNext,
      ActionId::Undo,        ActionId::Redo,          ActionId::FirstPage,       ActionId::PreviousPage,
      ActionId::NextPage,    ActionId::LastPage,      ActionId::GoToPage,        ActionId::ZoomIn,
      ActionId::ZoomOut,     ActionId::ZoomTo,        ActionId::HelpTopics};
  ActionManager* manager = ActionManager::Instance();
  for (int id : kWindowActions)
    if (QAction* action = manager->GetAction(id))
      addAction(action);
}

void MainWindow::CleanUp() {
  MainUIOptions::Instance()->SetMainWindowGeometry(saveGeometry());
  MainUIOptions::Instance()->SetMainWindowState(saveState(0));
  MainUIOptions::Instance()->SetRecentFiles(RecentFiles::Instance()->GetFiles());
  if (isMaximized())
    MainUIOptions::Instance()->SetMainWindowSize(size());
  // The dialogs and tool windows go with the window.
  QApplication::closeAllWindows();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Every document first, each with its save question; one the user keeps
  // keeps the window open with it.
  if (m_controller && !m_controller->CloseAllDocuments()) {
    event->ignore();
    return;
  }
  CleanUp();
  // Nothing reaches the window's parts while they are torn down.
  if (m_controller)
    m_controller->DisconnectAll();
  setAttribute(Qt::WA_DeleteOnClose);
  event->accept();
}

FilePathsAndSourceNames MainWindow::DroppedFiles(const QMimeData* data) {
  FilePathsAndSourceNames files;
  if (!data || !data->hasUrls())
    return files;
  // The controller passes over an empty path.
  for (const QUrl& url : data->urls())
    files.append(qMakePair(QDir::toNativeSeparators(url.toLocalFile()), QString()));
  return files;
}

// The whole window takes drops, so the pointer shows one is possible
// wherever it is.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  event->accept();
  QMainWindow::dragEnterEvent(event);
  event->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  event->accept();
  QMainWindow::dragMoveEvent(event);
  event->accept();
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event) {
  QMainWindow::dragLeaveEvent(event);
  event->accept();
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (event->mimeData() && event->mimeData()->hasUrls())
    emit OpenFilesRequested(DroppedFiles(event->mimeData()));
  event->accept();
  QMainWindow::dropEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
