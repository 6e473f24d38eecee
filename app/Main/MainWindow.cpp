#include "app/Main/MainWindow.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Annotations/AnnotationTooltipDisplay.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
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

template <size_t N> void Fill(QMenu* menu, const int (&ids)[N]) {
  for (int id : ids) {
    if (id < 0)
      menu->addSeparator();
    else if (QAction* action = ActionManager::Instance()->GetAction(id))
      if (id != ActionId::GetMore || !MainUIOptions::Instance()->GetProductPage().isEmpty())
        menu->addAction(action);
  }
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Tovi PDF Reader");
  setObjectName("MainWindow");
  ActionManager* manager = ActionManager::Instance();
  // The toolbar and menus give the label-less actions their texts.
  manager->GetAction(ActionId::HandTool)->setText(tr("&Hand Tool"));
  manager->GetAction(ActionId::SelectionTool)->setText(tr("&Selection Tool"));
  manager->GetAction(ActionId::Options)->setText(tr("&Options..."));

  Fill(menuBar()->addMenu(tr("&File")), kFileMenu);
  Fill(menuBar()->addMenu(tr("&Edit")), kEditMenu);
  Fill(menuBar()->addMenu(tr("&View")), kViewMenu);
  Fill(menuBar()->addMenu(tr("&Tools")), kToolsMenu);
  Fill(menuBar()->addMenu(tr("&Help")), kHelpMenu);

  QToolBar* toolbar = addToolBar(tr("Main"));
  toolbar->setObjectName("MainToolBar");
  for (int id : {int(ActionId::Open), int(ActionId::Print), -1, int(ActionId::HandTool), int(ActionId::SelectionTool),
                 -1, int(ActionId::ZoomOut), int(ActionId::ZoomIn), -1, int(ActionId::Options)}) {
    if (id < 0)
      toolbar->addSeparator();
    else
      toolbar->addAction(manager->GetAction(id));
  }

  m_startPage = new QLabel(this);
  m_startPage->setAlignment(Qt::AlignCenter);
  m_startPage->setText(tr("<h2>Tovi PDF Reader</h2><p>Open a PDF file with File &gt; Open... (Ctrl+O).</p>"));
  setCentralWidget(m_startPage);
  statusBar();

  MainUIOptions* options = MainUIOptions::Instance();
  // A first start opens at four fifths of the screen's free area, centred;
  // later starts where the window was left.
  if (options->GetWindowGeometry().isEmpty() || !restoreGeometry(options->GetWindowGeometry()))
    setGeometry(InitialGeometry(QGuiApplication::primaryScreen()));
  if (!options->GetWindowState().isEmpty())
    restoreState(options->GetWindowState());
  // Without a parent: a tool-tip window is a window of its own.
  m_annotationToolTip = new AnnotationTooltipDisplay(nullptr);
  m_annotationToolTip->hide();
}

MainWindow::~MainWindow() { delete m_annotationToolTip; }

void MainWindow::ShowAnnotationToolTip(const AnnotationToolTipData& data, const QPoint& globalPoint) {
  m_annotationToolTip->SetData(data);
  m_annotationToolTip->adjustSize();
  m_annotationToolTip->move(globalPoint);
  m_annotationToolTip->show();
}

void MainWindow::HideAnnotationToolTip() { m_annotationToolTip->hide(); }

QRect MainWindow::InitialGeometry(const QScreen* screen) {
  if (!screen || screen->availableGeometry().isEmpty())
    return QRect(0, 0, 960, 640);
  const QRect free = screen->availableGeometry();
  const QSize size(std::max(1, free.width() * 4 / 5), std::max(1, free.height() * 4 / 5));
  QRect rect(QPoint(0, 0), size);
  rect.moveCenter(free.center());
  return rect;
}

void MainWindow::ShowStatus(const QString& text) { statusBar()->showMessage(text); }

void MainWindow::closeEvent(QCloseEvent* event) {
  MainUIOptions::Instance()->SetWindowGeometry(saveGeometry());
  MainUIOptions::Instance()->SetWindowState(saveState());
  m_annotationToolTip->hide();
  emit Closing();
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
