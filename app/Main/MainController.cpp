#include "app/Main/MainController.h"
#include "app/Main/CurrentInteractionMode.h"

#include "app/Wrappers/ViewDestination.h"
#include <QCoreApplication>

#include "app/AcroForms/FormProbeState.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationProbeState.h"
#include "app/Annotations/AnnotationTooltipDisplay.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/PlainErrorText.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/AboutDialog.h"
#include "app/Dialogs/AdvancedUIOptionsDialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "app/Dialogs/GoToPageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/OptionsDialog.h"
#include "app/Dialogs/PasswordDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Dialogs/ZoomToDialog.h"
#include "app/DocumentPropertiesEditing/DocumentPropertiesEditingController.h"
#include "app/Main/DocumentFactory.h"
#include "app/Main/MainDocumentDispatcher.h"
#include "app/Main/MainWindow.h"
#include "app/Main/Renderer.h"
#include "app/Main/SearchTextController.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/Options/WatermarkOptions.h"
#include "app/Printing/PrintController.h"
#include "app/SidePanels/CommentWidgetText.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/SidePanelsProbeState.h"
#include "app/Views/DocumentRenderSource.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/OverlayProbeState.h"
#include "app/Views/UndoStack.h"
#include "app/Widgets/FooterProbeState.h"
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LinkLabel.h"
#include "app/Widgets/MainTabBar.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/MainTabBarTabDigSigButton.h"
#include "app/Widgets/MainTabBarTabTitleLabel.h"
#include "app/Widgets/MainTabWidget.h"
#include "app/Widgets/MainToolBar.h"
#include "app/Widgets/Progress/AnimatedDotsLabel.h"
#include "app/Widgets/SearchTextComboBox.h"
#include "app/Widgets/SearchTextComboBoxLineEdit.h"
#include "app/Widgets/SearchTextWidget.h"
#include "app/Widgets/StartPageAdvertisingBanner.h"
#include "app/Widgets/StartPageContentContainerWidget.h"
#include "app/Widgets/StartPageWidget.h"
#include "app/Widgets/SvgWebViewWidget.h"
#include "app/Widgets/UIThemedWidget.h"
#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/ErrorNames.h"
#include "pdf/adp/Document.h"
#include "pdf/cos/Document.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Document.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

namespace {
// The start page is the first tab when there is one.
StartPageWidget* StartPageOf(const MainTabWidget* tabs) {
  return tabs && tabs->Count() > 0 ? qobject_cast<StartPageWidget*>(tabs->GetWidget(0)) : nullptr;
}

// The tabs from left to right as the bar places them in its list's order; a
// tab being removed is hidden until it goes and is left out.
QList<const MainTabBar::Tab*> TabsShown(const MainTabWidget* tabs) {
  QList<const MainTabBar::Tab*> shown;
  const MainTabBar* bar = tabs ? tabs->findChild<MainTabBar*>() : nullptr;
  if (!bar)
    return shown;
  for (const MainTabBar::Tab* tab : bar->findChildren<MainTabBar::Tab*>(QString(), Qt::FindDirectChildrenOnly))
    if (!(tab->isHidden() && tab->testAttribute(Qt::WA_WState_ExplicitShowHide)))
      shown << tab;
  std::stable_sort(shown.begin(), shown.end(),
                   [](const MainTabBar::Tab* a, const MainTabBar::Tab* b) { return a->x() < b->x(); });
  return shown;
}

// A tab's place on the screen; empty for a tab that is none.
QRect ScreenRect(const QWidget* widget) {
  return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}
} // namespace

namespace MainControllerFiles {
// A name made whole: a relative one depends on the folder the program was
// started in, and the document keeps its name for saving long after.
QString WholePath(const QString& path) {
  return path.isEmpty() ? path : QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// One file under two names (whole ones, or through a link) is one document.
bool SameFile(const QString& whole, const QString& other) {
  if (whole == other)
    return true;
  const QString canonical = QFileInfo(whole).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

// Whether the file's own cross-reference information could not be used, so
// that its objects were found by a scan of its bytes; warnings receives what
// the reading passed over.
bool WasRepaired(PdfDocument* document, QStringList* warnings) {
  try {
    ConversionDocument::NativeAccess access(document);
    const MUZ::COS::Document& cos = document->GetDALDocument()->GetCore()->GetDocument().GetCOSDocument();
    for (const std::string& warning : cos.GetWarnings())
      *warnings << QString::fromStdString(warning);
    return cos.WasRepaired();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    return false;
  }
}
} // namespace MainControllerFiles

MainController::MainController() {
  // The name queued signals of the window and the views carry the files by.
  qRegisterMetaType<FilePathsAndSourceNames>("FilePathsAndSourceNames");
  m_dispatcher = new MainDocumentDispatcher(this);
  ActionManager* manager = ActionManager::Instance();
  m_window = new MainWindow(this, nullptr);
  connect(m_window.data(), &MainWindow::RequestDocOpenAbort, this, &MainController::OnRequestDocOpenAbort);
  connect(m_window.data(), &MainWindow::RequestCloseDoc, this, &MainController::OnRequestCloseDoc);
  connect(m_window.data(), &MainWindow::OpenFilesRequested, this, &MainController::OnOpenFilesRequested);
  m_propertiesController = new DocumentPropertiesEditingController(m_window, this);
  auto action = [manager](int id) { return manager->GetAction(id); };

  connect(action(ActionId::Open), &QAction::triggered, this, &MainController::OnOpenActionTriggered);
  // Go to page and zoom to: their dialogs ask, the current view applies.
  connect(action(ActionId::GoToPage), &QAction::triggered, this, &MainController::GoToPageDialogSlot);
  connect(action(ActionId::ZoomTo), &QAction::triggered, this, &MainController::OnZoomToActionTriggered);
  m_footer = m_window->GetFooterToolBar();
  FooterProbeState::Watch(m_footer);
  connect(m_footer, &FooterToolBar::Theme, this,
          [this]() { OnChangeUITheme(CommonUIOptions::Instance().GetUITheme() != Dark ? Dark : Light); });
  m_printController = new PrintController(this);
  connect(m_printController, &PrintController::PrintingChanged, this, []() { TestProbe::StateChanged(); });
  connect(action(ActionId::Print), &QAction::triggered, this, &MainController::OnPrintAction);
  connect(action(ActionId::PageSetup), &QAction::triggered, this, &MainController::OnPageSetupAction);
  connect(action(ActionId::PreviousPage), &QAction::triggered, this, [this]() {
    if (DocumentTabView* view = GetCurrentView())
      view->GoToPreviousPage();
  });
  connect(action(ActionId::NextPage), &QAction::triggered, this, [this]() {
    if (DocumentTabView* view = GetCurrentView())
      view->GoToNextPage();
  });
  connect(action(ActionId::Save), &QAction::triggered, this, &MainController::OnSaveActionTriggered);
  connect(action(ActionId::SaveAs), &QAction::triggered, this, &MainController::OnSaveAsActionTriggered);
  connect(action(ActionId::Close), &QAction::triggered, this, &MainController::OnCloseActionTriggered);
  connect(action(ActionId::TakeSnapshot), &QAction::triggered, this, &MainController::OnTakeSnapshotActionTriggered);
  connect(action(ActionId::SearchText), &QAction::triggered, this, &MainController::OnSearchText);
  connect(action(ActionId::SearchNext), &QAction::triggered, this, &MainController::OnSearchNext);
  TestProbe::SetStateProvider([this](QJsonObject& state) { DescribeState(state); });
  // The information of the current tab: the controller follows the tab
  // changes (OnMainTabWidgetTabChanged).
  connect(action(ActionId::DocumentInformation), "2triggered()", m_propertiesController, "1DoPropertiesEditing()");
  connect(RecentFiles::Instance(), &RecentFiles::FileAdded, this, &MainController::RefreshActions);
  connect(RecentFiles::Instance(), &RecentFiles::Cleared, this, &MainController::RefreshActions);
  connect(action(ActionId::AdvancedUIOptions), &QAction::triggered, this, &MainController::OnAdvancedUIOptions);
  connect(action(ActionId::Options), &QAction::triggered, this, &MainController::OnOptions);
  connect(action(ActionId::ReadApplyDocViewerPreferences), &QAction::toggled, this,
          [](bool on) { MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(on); });
  connect(action(ActionId::UseViewerPreferencesForAllDocs), &QAction::toggled, this,
          [](bool on) { MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(on); });
  connect(action(ActionId::HelpTopics), &QAction::triggered, this, &MainController::OnHelpTopics);
  connect(action(ActionId::GetMore), &QAction::triggered, this, &MainController::OnGetMore);
  connect(action(ActionId::About), &QAction::triggered, this, &MainController::OnAbout);

  connect(this, &MainController::TabKeyPressed, m_window.data(), &MainWindow::TabKeyPressed);
  manager->SetMainDocView(nullptr);
  manager->OnInteractionModeChanged(InteractionMode());
  TestProbe::WatchActions();
  TestProbe::SetMainWindow(m_window);
  // The window starts on the start page, the first tab.
  EnsureTabs();
  OnOpenStartPage();
  m_window->show();
}

MainController::~MainController() {
  TestProbe::SetStateProvider(nullptr);
  // With the window gone no view is current.
  SetCurrentInteractionMode(InteractionMode());
  // Openings in progress are cancelled and joined; then every document's
  // threads stop with its view.
  delete m_dispatcher;
  m_dispatcher = nullptr;
  if (m_tabs) {
    while (m_tabs->Count() > 0) {
      QWidget* page = m_tabs->GetWidget(0);
      m_tabs->RemoveTab(0);
      if (m_actionsView && m_actionsView == page)
        BindActions(nullptr);
      // Now, not later: no event loop runs after the window.
      delete page;
    }
  }
  if (m_window) {
    MainUIOptions::Instance()->SetMainWindowGeometry(m_window->saveGeometry());
    MainUIOptions::Instance()->SetMainWindowState(m_window->saveState());
    MainUIOptions::Instance()->SetMainWindowSize(m_window->size());
  }
  if (!MainUIOptions::Instance()->Save())
    VYK_LOG << "The main interface options could not be saved to" << MainUIOptions::Instance()->GetFilePath();
  // The last watermark design used, for the next run.
  WatermarkOptions::Instance().Save();
  // The theme and the scale factors chosen in this run, for the next one.
  CommonUIOptions::Instance().Save();
  TestProbe::SetMainWindow(nullptr);
  // The window's widgets send events while they are torn down, when the
  // window is no longer a MainWindow: this application-wide filter leaves
  // first.
  if (QCoreApplication* app = QCoreApplication::instance())
    app->removeEventFilter(this);
  delete m_window;
  ActionManager::Instance()->DeleteActions();
}

void MainController::RefreshActions() {
  MainDocView* view = m_actionsView;
  OnMainDocViewInteractionModeChanged(view ? view->GetInteractionMode() : InteractionMode());
}

void MainController::BindActions(MainDocView* view) {
  m_actionsView = view;
  ActionManager::Instance()->SetMainDocView(view);
}

void MainController::OnMainDocViewInteractionModeChanged(InteractionMode mode) {
  m_interactionMode = mode;
  SetCurrentInteractionMode(mode);
  ActionManager* manager = ActionManager::Instance();
  manager->OnInteractionModeChanged(mode);
  // The hand and the selection tool show which of them the shown view uses
  // (an annotation tool leaves them as they are). Only the current view's
  // changes arrive here: a tab behind that changes its tool must not move
  // the marks of the one in front.
  if (mode.mode == 1 || mode.mode == 2) {
    if (QAction* a = manager->GetAction(ActionId::HandTool))
      a->setChecked(mode.mode == 2);
    if (QAction* a = manager->GetAction(ActionId::SelectionTool))
      a->setChecked(mode.mode == 1);
  }
  TestProbe::WatchActions();
  if (m_window)
    m_window->OnInteractionModeChanged(mode);
}

void MainController::OnRequestDocOpenAbort(DocumentFactory* factory) {
  if (factory && factory->GetProgressMonitor())
    factory->GetProgressMonitor()->OnProcessAbort();
}

void MainController::OnCloseDueToError(MainDocView* view) {
  // Delivered queued: the view may be gone already, with its tab.
  if (m_tabs && view && m_tabs->IndexOf(view) >= 0)
    CloseDocument(view, true);
}

void MainController::OnTakeSnapshotActionTriggered() {
  if (DocumentTabView* view = GetCurrentView())
    view->StartSnapshot();
}

void MainController::OnPageSetupAction() { m_printController->PageSetup(GetCurrentView()); }

void MainController::DisconnectAll() {
  BindActions(nullptr);
  ActionManager* manager = ActionManager::Instance();
  for (int id = 0; id < ActionManager::kActionCount; ++id)
    if (QAction* action = manager->GetAction(id))
      action->disconnect();
  if (m_printController)
    m_printController->disconnect();
  // What this controller sends and what it was sent.
  disconnect();
  for (QObject* sender : std::initializer_list<QObject*>{m_window.data(), m_tabs, m_footer, m_dispatcher,
                                                         m_modeView.data(), RecentFiles::Instance()})
    if (sender)
      sender->disconnect(this);
  m_modeView.clear();
}

bool MainController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType())
    ReturnKeyboardAfterBox(static_cast<QWidget*>(watched));
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::Resize || event->type() == QEvent::Move)
    if (watched == m_window || (m_tabs && watched == m_tabs->CurrentWidget()))
      TestProbe::StateChanged();
  // What a box of the window holds and which part takes the keys change
  // with keys and clicks that reach no handler of the window itself.
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn) && m_window && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == m_window)
    TestProbe::StateChanged();
  if (event->type() != QEvent::KeyPress || QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return QObject::eventFilter(watched, event);
  // A key press passes here once for each widget it travels up through:
  // only its first receiver (the focused widget, else the active window)
  // counts, so that no key is offered twice.
  QWidget* focus = QApplication::focusWidget();
  if (!watched->isWidgetType() ||
      watched != (focus ? static_cast<QObject*>(focus) : static_cast<QObject*>(QApplication::activeWindow())))
    return QObject::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Tab) {
    emit TabKeyPressed();
    return true;
  }
  MainDocView* view = GetCurrentView();
  if (!view)
    return QObject::eventFilter(watched, event);
  switch (key) {
  case Qt::Key_Escape:
    // Escape also goes on to the focused widget (a box closes its pop-up).
    view->HandleKey(key);
    break;
  case Qt::Key_Delete:
    // In a comment's text Delete is the editor's.
    if (!qobject_cast<CommentWidget::CommentWidgetText*>(focus) && view->HandleKey(key))
      return true;
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (view->HandleKey(key))
      return true;
    break;
  default: break;
  }
  return QObject::eventFilter(watched, event);
}

void MainController::ReturnKeyboardAfterBox(QWidget* box) {
  // A window manager gives the keyboard back to the window under a closed
  // box. Without one the X server hands it to the root window: the program
  // is left with no active window, and its shortcuts (Ctrl+S, Ctrl+Q) do
  // nothing until the user clicks the window again.
  // Only a box that held the keyboard as it closed gives it back: one closed
  // by the program while the user works elsewhere takes nothing from there.
  if (!box->isWindow() || !qobject_cast<QDialog*>(box) || !box->windowHandle() ||
      QGuiApplication::focusWindow() != box->windowHandle())
    return;
  QPointer<QWidget> under(box->parentWidget() ? box->parentWidget()->window() : nullptr);
  QTimer::singleShot(0, this, [this, under]() {
    if (QApplication::activeWindow() || QApplication::activePopupWidget())
      return;
    // A box still open under the closed one takes the keyboard; else the
    // window the box stood over, or the main window.
    QWidget* next = QApplication::activeModalWidget();
    if (!next)
      next = under && under->isVisible() ? under.data() : m_window.data();
    if (next && next->isVisible() && !next->isMinimized())
      next->activateWindow();
  });
}

int MainController::OpenTabOf(const QString& path) const {
  if (!m_tabs)
    return -1;
  const QString whole = MainControllerFiles::WholePath(path);
  for (int i = 0; i < m_tabs->Count(); ++i) {
    auto* view = qobject_cast<DocumentTabView*>(m_tabs->GetWidget(i));
    if (view && view->GetDocument() && MainControllerFiles::SameFile(whole, view->GetDocument()->GetFilePath()))
      return i;
  }
  return -1;
}

void MainController::OnOpenFileRequested(QString filePath, QString password) {
  VYK_LOG << "Open requested:" << QFileInfo(filePath).fileName();
  OnOpenFilesRequested({qMakePair(filePath, password)});
  // Never kept here, never logged.
  password.fill(QChar(0));
  password.clear();
}

void MainController::OnOpenFileRequested(QString filePath) { OnOpenFileRequested(filePath, QString()); }

void MainController::OnOpenFilesRequested(FilePathsAndSourceNames files) {
  EnsureTabs();
  int firstOpen = -1;
  QStringList toStart;
  for (auto file = files.begin(); file != files.end();) {
    // No name (a web link among dropped files): nothing to open, and an
    // opening of no name would take another's opening tab with it.
    if (file->first.isEmpty()) {
      file = files.erase(file);
      continue;
    }
    file->first = MainControllerFiles::WholePath(file->first);
    const int open = OpenTabOf(file->first);
    if (open >= 0) {
      if (firstOpen < 0)
        firstOpen = open;
      file->second.fill(QChar(0));
      file = files.erase(file);
      continue;
    }
    // A file whose opening runs already keeps its one opening tab (a
    // second start would add another that nothing ever removes); one kept
    // after a declined password opens again.
    DocumentFactory* opening = m_dispatcher->GetFactoryOfDocument(file->first);
    if (opening && !opening->IsWrongPassword()) {
      file->second.fill(QChar(0));
      file = files.erase(file);
      continue;
    }
    toStart << file->first;
    ++file;
  }
  if (!files.isEmpty()) {
    m_dispatcher->CreateFactories(files);
    for (auto& file : files)
      file.second.fill(QChar(0));
    for (DocumentFactory* factory : m_dispatcher->GetFactories())
      m_dispatcher->AddListener(factory, this);
    m_dispatcher->StartOpening(toStart);
  } else if (firstOpen >= 0) {
    m_tabs->SetCurrentIndex(firstOpen);
  }
}

void MainController::OnOpenActionTriggered() {
  // The helper starts in the folder chosen last and remembers this one.
  const QStringList paths = FileDialogHelper::GetOpenFileNames(m_window, tr("PDF Files (*.pdf)"), nullptr);
  if (paths.isEmpty())
    return;
  FilePathsAndSourceNames files;
  for (const QString& path : paths)
    files.append(qMakePair(path, QString()));
  OnOpenFilesRequested(files);
}

void MainController::GoToPageDialogSlot() {
  DocumentTabView* view = GetCurrentView();
  if (!view)
    return;
  GoToPageDialog dialog(quint32(view->GetPageItemsCount()), quint32(view->GetCurrentPageNo()), m_window);
  if (dialog.exec() == QDialog::Accepted)
    view->GetPagesView()->GoToPage(dialog.GetPageNumber(), false);
}

void MainController::OnZoomToActionTriggered() {
  DocumentTabView* view = GetCurrentView();
  if (!view)
    return;
  ZoomToDialog dialog(view->GetZoomFactors(), view->GetZoom(), m_window);
  if (dialog.exec() != QDialog::Accepted)
    return;
  const Zoom chosen = dialog.GetZoom();
  switch (chosen.fitting) {
  case ActualSize: view->OnActualSizeActionTriggered(); break;
  case FitPage: view->OnFitPageActionTriggered(); break;
  case FitWidth: view->OnFitPageWidthActionTriggered(); break;
  case Factor: view->GetPagesView()->ZoomToScale(false, chosen.factor); break;
  default: break;
  }
}

void MainController::OnAdvancedUIOptions() {
  AdvancedUIOptionsDialog dialog(m_window);
  dialog.exec();
}

void MainController::OnOptions() {
  // The viewer preferences; they take effect when a document is next opened.
  OptionsDialog dialog(m_window);
  dialog.exec();
}

void MainController::OnHelpTopics() { OpenSupportPage(""); }

void MainController::OnGetMore() {
  const QUrl product = MainUIOptions::Instance()->GetProductPage();
  if (!product.isEmpty())
    DesktopLauncher::OpenUrl(product);
}

void MainController::OnOpenStartPage() {
  EnsureTabs();
  if (StartPageOf(m_tabs)) {
    m_tabs->SetCurrentIndex(0);
    m_tabs->Maximize(0);
    TestProbe::StateChanged();
    return;
  }
  auto* start = new StartPageWidget(m_tabs);
  connect(start, &StartPageWidget::OpenRecentFile, this, qOverload<QString>(&MainController::OnOpenFileRequested));
  connect(start, &StartPageWidget::ChangeUITheme, this, &MainController::OnChangeUITheme);
  m_tabs->AddTab(tr("Start Page"), start);
  TestProbe::StateChanged();
}

void MainController::OnChangeUITheme(UITheme theme) {
  CommonUIOptions::Instance().SetUITheme(theme);
  if (m_window)
    ApplyUIThemeToChildren(m_window, theme);
  TestProbe::StateChanged();
}

void MainController::OnAbout() {
  AboutDialog box(m_window);
  box.exec();
}

void MainController::EnsureTabs() {
  if (m_tabs)
    return;
  // Tabs are dragged into another order; a close button asks first.
  m_tabs = m_window->GetMainTabWidget();
  connect(m_tabs, &MainTabWidget::CurrentChanged, this, &MainController::OnMainTabWidgetTabChanged);
  // A tab collapsed or moved is part of the window's state (after the
  // click's own handling).
  auto changed = []() { TestProbe::StateChanged(); };
  auto* bar = m_tabs->findChild<MainTabBar*>();
  connect(bar, &MainTabBar::TabMoved, this, changed, Qt::QueuedConnection);
  connect(bar, &MainTabBar::TabCloseRequested, this, changed, Qt::QueuedConnection);
  connect(m_tabs, &MainTabWidget::OpenStartPage, this, &MainController::OnOpenStartPage);
}

namespace MainControllerProbe {
// The start page banner's place and whether its picture file is there.
QJsonArray StartPageBannerState(StartPageWidget* start) {
  auto* banner = start->findChild<StartPageWidget::ContentContainerWidget::AdvertisingBanner*>();
  auto* view = banner ? banner->findChild<SvgWebViewWidget*>() : nullptr;
  if (!view)
    return QJsonArray();
  const QPoint p = banner->mapToGlobal(QPoint(0, 0));
  const QString picture = view->GetPicturePath(CommonUIOptions::Instance().GetUITheme());
  return QJsonArray{p.x(), p.y(), banner->width(), banner->height(), !picture.isEmpty() && QFileInfo(picture).isFile()};
}
} // namespace MainControllerProbe

DocumentTabView* MainController::GetCurrentView() const {
  return m_tabs ? qobject_cast<DocumentTabView*>(m_tabs->CurrentDocView()) : nullptr;
}

void MainController::OnMainTabWidgetTabChanged() {
  DocumentTabView* view = GetCurrentView();
  // Only the current view's mode changes are followed.
  if (m_modeView != view) {
    if (m_modeView)
      disconnect(m_modeView.data(), &MainDocView::InteractionModeChanged, this,
                 &MainController::OnMainDocViewInteractionModeChanged);
    m_modeView = view;
    if (view)
      connect(view, &MainDocView::InteractionModeChanged, this, &MainController::OnMainDocViewInteractionModeChanged);
  }
  if (m_actionsView != view) {
    BindActions(view);
    RefreshActions();
  }
  // The information command follows PDF views only: the one left lets go
  // (its stored view is the one left when that showed a PDF document).
  if (m_propertiesController->GetMainDocView())
    m_propertiesController->SetMainDocView(nullptr);
  if (view && qobject_cast<PdfDocument*>(view->GetDocument()))
    m_propertiesController->SetMainDocView(view);
  // The footer, the side panels and the comments panel's tools work on the
  // current tab.
  m_window->SetMainDocView(view);
  // The banner rests while the start page, which has its own, is in front.
  const bool startPageInFront = m_tabs && StartPageOf(m_tabs) && m_tabs->CurrentWidget() == StartPageOf(m_tabs);
  m_window->GetMainToolBar()->SetAdvertisingBannerVisible(!startPageInFront);
  if (!view) {
    OnMainDocViewInteractionModeChanged(InteractionMode());
  } else if (view->IsInteractionModeSet()) {
    OnMainDocViewInteractionModeChanged(view->GetInteractionMode());
  } else {
    // A fresh view starts with the hand; its change signal announces it.
    InteractionMode hand;
    hand.mode = 2;
    view->SetInteractionMode(hand);
  }
  if (view)
    view->setFocus();
  TestProbe::StateChanged();
}

void MainController::DocumentOpenStarted(DocumentFactory* factory) {
  EnsureTabs();
  m_tabs->ShowOverlayTab(factory);
  // The opening tab is in front while this controller stays with the view it
  // had: the side panels and the footer, which would go on showing that
  // view's pages, page count and zoom beside the new file's tab, show no
  // document until the tab holds one (or the view's tab is back in front).
  QWidget* opening = m_tabs->GetOverlayPage(factory);
  if (opening && m_tabs->CurrentWidget() == opening) {
    m_window->SetMainDocView(nullptr);
  }
  TestProbe::StateChanged();
}

void MainController::RemoveOpeningTab(DocumentFactory* factory) {
  m_passwordGiven.remove(factory);
  if (!m_tabs || !m_tabs->GetOverlayPage(factory))
    return;
  m_tabs->RemoveOverlayTab(factory);
  // The tab widget did not report the change: the tab of the view this
  // controller is bound to comes back.
  QWidget* bound = m_actionsView;
  if (bound && m_tabs->IndexOf(bound) >= 0)
    m_tabs->SetCurrentWidget(bound);
  OnMainTabWidgetTabChanged();
}

void MainController::DocumentOpenCancelled(DocumentFactory* factory) { RemoveOpeningTab(factory); }

void MainController::DocumentOpenFailed(DocumentFactory* factory) {
  const QString path = factory->GetFilePath();
  const bool failed = factory->IsOpenFailed();
  const KOB::Errors errors = factory->GetErrors();
  RemoveOpeningTab(factory);
  if (!failed)
    return;
  // Shown from the event loop: the dispatcher finishes its slot first.
  // In plain words: what the file itself shows first (empty, not a PDF
  // file), else what the errors say; the codes go to the log.
  VYK_LOG << "Opening failed:" << path << ErrorsToQString(errors);
  const QString lead = tr("The file \"%1\" could not be opened.").arg(QFileInfo(path).fileName());
  const QString why = PlainErrorText::WhyFileIsNotPdf(path);
  const QString text =
      lead + "\n\n" + (why.isEmpty() ? PlainErrorText::Of(errors) : why) + "\n\n" + QDir::toNativeSeparators(path);
  QTimer::singleShot(0, this, [this, text]() { ErrorMessageDialog::Exec(text, m_window); });
}

void MainController::DocumentSuccessfullyOpened(DocumentFactory* factory, ConversionDocument* document) {
  auto* pdf = qobject_cast<PdfDocument*>(document);
  QWidget* opening = m_tabs ? m_tabs->GetOverlayPage(factory) : nullptr;
  if (!pdf) {
    RemoveOpeningTab(factory);
    delete document;
    return;
  }
  EnsureTabs();
  auto* view = new DocumentTabView(pdf, m_tabs);
  // Every view takes the place of an opening tab, which is where its tab's
  // title and marks are tied to the document.
  if (!opening)
    m_tabs->ShowOverlayTab(factory);
  m_passwordGiven.remove(factory);
  // The tab takes the document's name and signature mark there.
  m_tabs->ReplaceOverlayTabByRegTab(factory, view);
  const int index = m_tabs->IndexOf(view);
  // The tab widget keeps the title and marks (connected as the tab is made);
  // the probe reports them after it.
  connect(pdf, &ConversionDocument::FilePathNameChanged, this, []() { TestProbe::StateChanged(); });
  connect(view, &DocumentTabView::UpdateEditButtonsStateSignal, this, []() { TestProbe::StateChanged(); });
  connect(pdf, &PdfDocument::HistoryEnded, view->GetUndoStack(), &UndoStack::SetClean);
  connect(view->GetPagesView(), &BasicDocView::OpenFilesRequested, this, &MainController::OnOpenFilesRequested);
  // Queued: the signal comes from inside the undo stack, which goes with the tab.
  connect(view, &MainDocView::CloseDocumentSignal, this, &MainController::OnCloseDueToError, Qt::QueuedConnection);
  // A field signed from the page: the signatures panel (bound to the tab
  // shown, which is the one clicked) lists the new signature.
  connect(view->GetFormFieldsController(), &MainViewFormFieldsController::DocumentSigned, this,
          [this, view](SignatureAcroFormPtr field) {
            PDFDigitalSignaturesPanel* panel = m_window && m_window->GetRightSidePanels()
                                                   ? m_window->GetRightSidePanels()->GetPDFDigitalSignaturesPanel()
                                                   : nullptr;
            if (!panel) {
              ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__),
                                       view);
              return;
            }
            if (GetCurrentView() == view)
              panel->AddNewestSignatureCard(field);
            TestProbe::StateChanged();
          });
  m_tabs->SetCurrentIndex(index);
  // The tab's change bound the window to the view already, unless it was not
  // reported.
  if (m_modeView != view || m_actionsView != view)
    OnMainTabWidgetTabChanged();
  RecentFiles::Instance()->Add(pdf->GetFilePath());
  TestProbe::StateChanged();
  // The open action and whether the file was repaired are read first, while
  // no page holds the library lock: read once page 1 is being drawn, they
  // would hold the window until it is done.
  bool goesWithin = false;
  const std::function<void()> openAction = ReadOpenAction(view, &goesWithin);
  QStringList warnings;
  const bool repaired = MainControllerFiles::WasRepaired(pdf, &warnings);
  // Laid out at its size, then the document's layout: what the binding
  // posted (the docks' start state) first, with the layouts that follow
  // settled, all before the window's first paint, so that page 1 is drawn on
  // its thread while the window paints.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QPointer<DocumentTabView> shown(view);
  // A go-to within the document asks nothing: carried out with the layout,
  // and the pages are queued once it has moved the view (drawn before, at the
  // place and zoom the view had, they would be drawn again). Any other open
  // action may ask questions: from the event loop, once the dispatcher has
  // finished its slot, while page 1 draws.
  if (shown)
    shown->InitView(goesWithin);
  // The document's own layout may have replaced the view's first one.
  if (shown && m_footer)
    m_footer->UpdateViewModeButtons();
  // A damaged file opens as far as it could be repaired; the user is told
  // that what is shown may be incomplete rather than left to take it whole.
  if (repaired) {
    const QString path = pdf->GetFilePath();
    VYK_LOG << "Opened a damaged file, repaired:" << path << warnings.mid(0, 10).join("; ");
    const QString text = tr("The file \"%1\" is damaged. It was opened as far as it could be repaired: parts of its "
                            "content may be missing or wrong.")
                             .arg(QFileInfo(path).fileName()) +
                         "\n\n" + QDir::toNativeSeparators(path);
    QTimer::singleShot(0, this, [this, text]() { InfoMessageDialog::Exec(text, m_window); });
  }
  if (!openAction)
    return;
  if (goesWithin) {
    openAction();
    if (shown)
      shown->ReleasePages();
    return;
  }
  QMetaObject::invokeMethod(
      this,
      [shown, openAction]() {
        if (shown)
          openAction();
      },
      Qt::QueuedConnection);
}

std::function<void()> MainController::ReadOpenAction(DocumentTabView* view, bool* goesWithin) {
  *goesWithin = false;
  PdfDocument* document = view->GetPdfDocument();
  std::vector<PDFAction::Step> steps;
  try {
    // Read under the library lock; carried out (with its questions) after it.
    ConversionDocument::NativeAccess access(document);
    MUZ::DAL::Action::Ptr action = document->GetDALDocument()->GetOpenAction();
    if (!action)
      return nullptr;
    steps = PDFAction::ReadSteps(action, document);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    return nullptr;
  }
  *goesWithin = !steps.empty() && std::all_of(steps.begin(), steps.end(),
                                              [](const PDFAction::Step& step) { return step.kind == PDFAction::GoTo; });
  QPointer<DocumentTabView> guard(view);
  // Where a document opens is one of its own viewer preferences: its page
  // and place are taken only when the user reads them, and its zoom never
  // here, for the view has set the zoom the preferences give (the document's
  // own, then the one stored for all documents).
  const bool ownPlace = MainUIOptions::Instance()->GetReadApplyDocViewerPreferences();
  return [this, guard, steps, ownPlace]() {
    if (!guard)
      return;
    PDFAction::Host host;
    host.dialogParent = m_window;
    host.goToPage = [guard, ownPlace](quint32 page) {
      if (guard && ownPlace)
        guard->SetCurrentPage(static_cast<int>(page));
    };
    host.goToDestination = [guard, ownPlace](const ViewDestination& destination) {
      if (guard && ownPlace)
        guard->GoToDestination(destination, false);
    };
    host.underLock = [guard](const std::function<void()>& work) {
      if (!guard)
        return;
      ConversionDocument::NativeAccess access(guard->GetPdfDocument());
      work();
    };
    guard->GetActionExecuter()->Execute(steps, host);
  };
}

void MainController::WrongPasswordForDocument(DocumentFactory* factory) {
  if (m_tabs && m_tabs->GetOverlayPage(factory))
    m_tabs->HideOverlayProgress(factory);
  // Asked from the event loop, never inside the dispatcher's slot or under a lock.
  QTimer::singleShot(0, this, [this, factory]() { AskPassword(factory); });
}

void MainController::AskPassword(DocumentFactory* factory) {
  if (!m_dispatcher->GetFactories().contains(factory))
    return;
  const QString path = factory->GetFilePath();
  PasswordDialog dialog(path, true, m_window);
  if (m_passwordGiven.contains(factory))
    dialog.ShowWrongPassword();
  const bool ok = dialog.exec() == QDialog::Accepted;
  QString password = dialog.GetPassword();
  if (ok) {
    m_passwordGiven.insert(factory);
    m_dispatcher->ContinueOpenOfDocumentWithPassword(path, password);
  } else {
    m_dispatcher->CancelOpenOfDocumentWithPassword(path);
  }
  password.fill(QChar(0));
}

bool MainController::OnSaveActionTriggered() { return SaveView(GetCurrentView()); }

bool MainController::SaveView(DocumentTabView* view) {
  if (!view || !view->Save())
    return false;
  RefreshActions();
  return true;
}

bool MainController::OnSaveAsActionTriggered() { return SaveViewAs(GetCurrentView()); }

bool MainController::SaveViewAs(DocumentTabView* view) {
  if (!view || !view->SaveAs())
    return false;
  RefreshActions();
  return true;
}

bool MainController::OnCloseActionTriggered() { return m_tabs ? CloseDocument(m_tabs->CurrentWidget()) : true; }

void MainController::OnRequestCloseDoc(QWidget* tab) {
  // The start page is never closed, only collapsed to its home button.
  if (m_tabs && qobject_cast<StartPageWidget*>(tab)) {
    m_tabs->Minimize(tab);
    return;
  }
  CloseDocument(tab);
}

bool MainController::CloseDocument(QWidget* page, bool dueToError) {
  const int index = m_tabs && page ? m_tabs->IndexOf(page) : -1;
  if (index < 0)
    return true;
  if (auto* view = qobject_cast<DocumentTabView*>(page)) {
    // A copy still running ends first.
    if (view->GetInteractionMode().locked && view->GetDocument())
      view->GetDocument()->CancelConversion();
    if (view->IsDocumentModified()) {
      m_tabs->SetCurrentIndex(index);
      QString text = tr("Do you want to save changes to '") + QFileInfo(view->GetDocument()->GetFilePath()).fileName() +
                     tr("' before closing?");
      if (dueToError) {
        // clang-format off
        text.prepend(tr("Some error has happened!\nDue to possibility of inconsistency this document is about to close.\n\n"));
        // clang-format on
      }
      // Escape or closing the box keeps the tab, as Cancel does; after an
      // error the tab goes all the same.
      const int answer = QuestionMessageDialog::Exec(
          text,
          dueToError ? (QuestionMessageDialog::Yes | QuestionMessageDialog::No)
                     : (QuestionMessageDialog::Yes | QuestionMessageDialog::No | QuestionMessageDialog::Cancel),
          QuestionMessageDialog::Yes, QString(), m_window);
      if ((answer == QuestionMessageDialog::Cancel && !dueToError) ||
          (answer == QuestionMessageDialog::Yes && !SaveView(view)))
        return false;
    }
  } else {
    // An opening tab: its close button's answer, the abort of its opening.
    if (qobject_cast<MainDocViewOverlay*>(page))
      m_tabs->OnTabCloseRequested(index);
    return true;
  }
  // A print of this document stops first; its threads are joined.
  if (m_printingView == page && m_printController->IsPrinting())
    m_printController->CancelAndWait();
  if (m_actionsView && m_actionsView == page)
    BindActions(nullptr);
  if (m_propertiesController && m_propertiesController->GetMainDocView() == page)
    m_propertiesController->SetMainDocView(nullptr);
  // Its drawing ends first: what follows reads the document under its lock
  // (the panels leaving it), which a page being drawn holds to its end.
  if (auto* closing = qobject_cast<DocumentTabView*>(page))
    if (ConversionDocument* document = closing->GetDocument())
      if (Renderer* renderer = document->GetRenderer())
        renderer->Stop();
  // The panels move to the next tab first (they keep a record of the view
  // they leave), then forget every record of the closing document.
  m_tabs->RemoveTab(page);
  if (auto* closing = qobject_cast<DocumentTabView*>(page))
    m_window->GetLeftSidePanels()->OnDocumentClose(closing->GetDocument());
  // Stops and joins the document's threads now (the tab widget's later
  // delete is dropped with it).
  delete page;
  OnMainTabWidgetTabChanged();
  return true;
}

bool MainController::CloseAllDocuments() {
  if (!m_tabs)
    return true;
  while (m_tabs->Count() > 0) {
    const int before = m_tabs->Count();
    int index = before - 1;
    // Opening tabs end with their cancel; documents are closed one by one.
    while (index >= 0 && !qobject_cast<DocumentTabView*>(m_tabs->GetWidget(index)))
      --index;
    if (index < 0)
      break;
    if (!CloseDocument(m_tabs->GetWidget(index)) || m_tabs->Count() == before)
      return false;
  }
  return true;
}

void MainController::DescribeState(QJsonObject& state) const {
  QJsonArray tabs;
  // The documents' tabs (the start page's home tab apart) with their places
  // on the screen, in the order shown; "current" counts among them.
  QJsonArray tabRects, marks;
  const int first = StartPageOf(m_tabs) ? 1 : 0;
  const QList<const MainTabBar::Tab*> tabsShown = TabsShown(m_tabs);
  for (int i = first; i < tabsShown.size(); ++i) {
    const MainTabBar::Tab* tab = tabsShown[i];
    // The title as the tab shows it ("*" while modified), without padding.
    tabs.append(tab->GetTitleLabel()->text().trimmed());
    const QRect at = ScreenRect(tab);
    tabRects.append(QJsonArray{at.x(), at.y(), at.width(), at.height()});
    // The signature mark where it shows; empty when it shows none.
    const QWidget* button = tab->GetDigSigButton();
    const QRect mark = button && button->isVisible() ? ScreenRect(button) : QRect();
    marks.append(QJsonArray{mark.x(), mark.y(), mark.width(), mark.height()});
  }
  state.insert("tabs", tabs);
  // Each tab's signature mark where it shows (empty: none).
  state.insert("tabMarks", marks);
  state.insert("tabRects", tabRects);
  state.insert("current", m_tabs && m_tabs->CurrentIndex() >= first ? m_tabs->CurrentIndex() - first : -1);
  // Whether the current tab's page is on the screen (a tab can be current
  // while the window keeps its page back).
  QWidget* currentPage = m_tabs ? m_tabs->CurrentWidget() : nullptr;
  state.insert("pageShown", currentPage && currentPage->isVisible());
  if (StartPageWidget* start = StartPageOf(m_tabs)) {
    const QRect at = ScreenRect(tabsShown.value(0));
    // Each row's text and place; each theme button's place and check.
    QJsonArray recent;
    for (auto* label : start->findChildren<LinkLabel*>("RecentFile")) {
      const QPoint p = label->mapToGlobal(QPoint(0, 0));
      recent.append(QJsonArray{label->text(), p.x(), p.y(), label->width(), label->height()});
    }
    QJsonObject themes;
    for (auto* button : start->findChildren<QAbstractButton*>()) {
      if (!button->objectName().startsWith(QLatin1String("Theme")))
        continue;
      const QPoint p = button->mapToGlobal(QPoint(0, 0));
      themes.insert(button->objectName(),
                    QJsonArray{p.x(), p.y(), button->width(), button->height(), button->isChecked()});
    }
    state.insert("themeButtons", themes);
    auto* content = start->findChild<StartPageWidget::ContentContainerWidget*>();
    state.insert("startPage", QJsonObject{{"current", m_tabs->CurrentIndex() == 0},
                                          {"collapsed", start->IsMinimized()},
                                          {"contentShown", content && content->isVisible()},
                                          {"tab", QJsonArray{at.x(), at.y(), at.width(), at.height()}},
                                          {"recent", recent},
                                          {"banner", MainControllerProbe::StartPageBannerState(start)},
                                          {"theme", int(CommonUIOptions::Instance().GetUITheme())}});
  }
  // The opening page in front: its progress dialog's place and texts.
  if (m_tabs)
    if (auto* opening = qobject_cast<MainDocViewOverlay*>(m_tabs->CurrentWidget())) {
      QJsonObject page{{"shown", opening->isVisible()}};
      if (QWidget* dialog = OverlayProbeState::ShownDialog(opening)) {
        const QPoint p = dialog->mapToGlobal(QPoint(0, 0));
        const QPoint o = opening->mapToGlobal(QPoint(0, 0));
        QStringList texts;
        for (auto* label : dialog->findChildren<QLabel*>())
          if (auto* dots = qobject_cast<Progress::AnimatedDotsLabel*>(label)) {
            // The message the label draws at each tick, from before its first one.
            if (dots->isVisible() && !dots->GetText().isEmpty())
              texts << dots->GetText();
          } else if (label->isVisible() && !label->text().isEmpty()) {
            texts << label->text();
          }
        page.insert("dialog", QJsonArray{p.x(), p.y(), dialog->width(), dialog->height(), dialog->isVisible()});
        page.insert("page", QJsonArray{o.x(), o.y(), opening->width(), opening->height()});
        page.insert("texts", QJsonArray::fromStringList(texts));
        page.insert("title", dialog->windowTitle());
      }
      state.insert("opening", page);
    }
  // The class of the widget that takes the keys.
  QWidget* focus = QApplication::focusWidget();
  state.insert("focus", focus ? QString::fromLatin1(focus->metaObject()->className()) : QString());
  // The text box that takes the keys (a spin box's own), if one does: the
  // name of its control, its text and what of it is selected (the keys
  // typed next replace that).
  QLineEdit* field = qobject_cast<QLineEdit*>(focus);
  QWidget* control = focus;
  if (field && qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
    control = field->parentWidget();
  else if (!field && qobject_cast<QAbstractSpinBox*>(focus))
    field = focus->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  // A box that hides what is typed (a password's) keeps it out of here too.
  const bool shown = field && field->echoMode() == QLineEdit::Normal;
  state.insert("textFocus", field ? QJsonValue(QJsonObject{{"name", control->objectName()},
                                                           {"text", shown ? field->text() : QString()},
                                                           {"selected", shown ? field->selectedText() : QString()}})
                                  : QJsonValue());
  // The list box without a text box that takes the keys, if one does: the
  // name of its control and the entry chosen (a letter typed moves to the
  // first entry it begins, an arrow key to the next).
  auto* choice = qobject_cast<QComboBox*>(focus);
  state.insert("choiceFocus", choice && !choice->isEditable() ? QJsonValue(QJsonObject{{"name", choice->objectName()},
                                                                                       {"text", choice->currentText()}})
                                                              : QJsonValue());
  // Whether the window is on the screen at all (an unmapped or minimised window is not).
  state.insert("exposed", m_window && m_window->windowHandle() && m_window->windowHandle()->isExposed());
  if (m_window) {
    // The annotation tool tip: shown or not, where, and its texts.
    const AnnotationTooltipDisplay* tip = m_window->GetAnnotationToolTip();
    const QRect at = tip ? tip->geometry() : QRect();
    state.insert("tooltip", QJsonObject{{"visible", tip && tip->isVisible()},
                                        {"rect", QJsonArray{at.x(), at.y(), at.width(), at.height()}},
                                        {"title", tip ? tip->GetAuthorLabel()->text() : QString()},
                                        {"date", tip ? tip->GetDateLabel()->text() : QString()},
                                        {"content", tip ? tip->GetContentLabel()->text() : QString()}});
    m_window->GetMainToolBar()->Describe(state);
  }
  DocumentTabView* view = GetCurrentView();
  SidePanelsProbeState::Describe(m_window, view ? view->GetAnnotationController() : nullptr, state);
  if (m_footer) {
    QJsonObject controls;
    FooterProbeState::Describe(m_footer, controls);
    state.insert("footer", controls);
  }
  if (!view) {
    state.insert("page", 0);
    state.insert("pages", 0);
    state.insert("idle", true);
    return;
  }
  const InteractionMode mode = view->GetInteractionMode();
  state.insert("page", view->GetCurrentPageNo());
  state.insert("pages", view->GetPageItemsCount());
  state.insert("idle", view->IsIdle());
  state.insert("mode", QJsonArray{mode.mode, mode.selectionKind, mode.tool, mode.locked});
  UndoStack* undo = view->GetUndoStack();
  state.insert("undo", QJsonArray{undo->CanUndo(), undo->CanRedo(), undo->IsClean()});
  state.insert("file", view->GetDocument()->GetFilePath());
  view->DescribeView(state);
  state.insert("printing", m_printController->IsPrinting());
  QJsonArray onScreen, viewport;
  view->DescribeScreen(onScreen, viewport);
  state.insert("onScreen", onScreen);
  state.insert("viewport", viewport);
  state.insert("hit", view->DescribeHit());
  AnnotationProbeState::Describe(view->GetAnnotationController(), state);
  FormProbeState::Describe(view->GetFormFieldsController(), state);
}

void MainController::OnPrintAction() {
  DocumentTabView* view = GetCurrentView();
  if (!view || m_printController->IsPrinting())
    return;
  m_printingView = view;
  // Busy while the print runs; the mode comes back when its threads end.
  view->SetBusy(true);
  QPointer<DocumentTabView> guard(view);
  auto restore = std::make_shared<QMetaObject::Connection>();
  *restore = connect(m_printController, &PrintController::PrintingChanged, this, [guard, restore](bool printing) {
    if (printing)
      return;
    if (guard)
      guard->SetBusy(false);
    QObject::disconnect(*restore);
  });
  if (!m_printController->Print(view, view->GetRenderSource(), quint32(view->GetCurrentPageNo()))) {
    disconnect(*restore);
    view->SetBusy(false);
  }
}

void MainController::OnSearchText() {
  DocumentTabView* view = GetCurrentView();
  if (!view)
    return;
  // The footer's search box takes the text; Return searches. A shortcut's
  // focus selects the old text, so that typing replaces it; a disabled box
  // takes no focus.
  auto* box = m_footer ? m_footer->findChild<SearchTextWidget*>() : nullptr;
  auto* edit = box ? box->findChild<SearchTextWidget::SearchTextComboBox::LineEdit*>() : nullptr;
  if (!edit || !edit->isEnabled())
    return;
  edit->setFocus(Qt::ShortcutFocusReason);
  edit->selectAll();
}

void MainController::OnSearchNext() {
  DocumentTabView* view = GetCurrentView();
  if (!view)
    return;
  const QString last = view->GetSearchTextController()->GetLastText();
  if (last.isEmpty())
    OnSearchText();
  else
    view->GetSearchTextController()->SearchNext(last);
}

} // namespace Vyk
} // namespace Brevanteclor
