#include "app/Main/MainController.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/DocumentPropertiesEditing/DocumentPropertiesEditingController.h"
#include "app/Main/MainWindow.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/Views/MainDocView.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace Brevanteclor {
namespace Vyk {

MainController::MainController() {
  ActionManager* manager = ActionManager::Instance();
  m_window = new MainWindow;
  m_propertiesController = new DocumentPropertiesEditingController(m_window, this);
  auto action = [manager](int id) { return manager->GetAction(id); };

  connect(action(ActionId::Open), &QAction::triggered, this, &MainController::OnOpenActionTriggered);
  for (int id : {ActionId::Save, ActionId::SaveAs, ActionId::Close, ActionId::Print, ActionId::PageSetup,
                 ActionId::TakeSnapshot, ActionId::GoToPage, ActionId::ZoomTo})
    connect(action(id), &QAction::triggered, this, &MainController::OnNotAvailable);
  connect(action(ActionId::DocumentInformation), &QAction::triggered, m_propertiesController,
          &DocumentPropertiesEditingController::DoPropertiesEditing);
  connect(action(ActionId::ClearRecentFiles), &QAction::triggered, RecentFiles::Instance(), &RecentFiles::Clear);
  connect(RecentFiles::Instance(), &RecentFiles::Changed, this, &MainController::RefreshActions);
  connect(action(ActionId::Exit), &QAction::triggered, m_window.data(), &QWidget::close);
  connect(action(ActionId::AdvancedUIOptions), &QAction::triggered, this, &MainController::OnAdvancedUIOptions);
  connect(action(ActionId::Options), &QAction::triggered, this, &MainController::OnOptions);
  connect(action(ActionId::ReadApplyDocViewerPreferences), &QAction::toggled, this,
          [](bool on) { MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(on); });
  connect(action(ActionId::UseViewerPreferencesForAllDocs), &QAction::toggled, this,
          [](bool on) { MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(on); });
  connect(action(ActionId::HelpTopics), &QAction::triggered, this, &MainController::OnHelpTopics);
  connect(action(ActionId::GetMore), &QAction::triggered, this, &MainController::OnGetMore);
  connect(action(ActionId::About), &QAction::triggered, this, &MainController::OnAbout);

  manager->SetMainDocView(nullptr);
  manager->OnInteractionModeChanged(InteractionMode());
  TestProbe::SetMainWindow(m_window);
  m_window->show();
}

MainController::~MainController() {
  if (m_window) {
    MainUIOptions::Instance()->SetWindowGeometry(m_window->saveGeometry());
    MainUIOptions::Instance()->SetWindowState(m_window->saveState());
  }
  if (!MainUIOptions::Instance()->Save())
    VYK_LOG << "The main interface options could not be saved to" << MainUIOptions::Instance()->GetFilePath();
  TestProbe::SetMainWindow(nullptr);
  delete m_window;
  if (ActionManager::Exists())
    ActionManager::Instance()->DeleteActions();
}

void MainController::RefreshActions() {
  if (!ActionManager::Exists())
    return;
  ActionManager* manager = ActionManager::Instance();
  MainDocView* view = manager->GetMainDocView();
  manager->OnInteractionModeChanged(view ? view->GetInteractionMode() : InteractionMode());
}

bool MainController::eventFilter(QObject* watched, QEvent* event) { return QObject::eventFilter(watched, event); }

void MainController::OnOpenFileRequested(QString path, QString password) {
  m_requestedFile = path;
  // Never kept, never logged.
  password.fill(QChar(0));
  password.clear();
  VYK_LOG << "Open requested:" << QFileInfo(path).fileName();
  if (!QFileInfo(path).isFile()) {
    if (m_window)
      m_window->ShowStatus(tr("No such file: %1").arg(path));
    return;
  }
  SetLastOpenedDirPath(path);
  if (m_window)
    m_window->ShowStatus(tr("%1: documents are shown by a later version of this program.").arg(path));
}

void MainController::OnOpenActionTriggered() {
  const QString path = QFileDialog::getOpenFileName(m_window, tr("Open"), GetLastOpenedDirPath(),
                                                    tr("PDF files (*.pdf);;All files (*)"));
  if (!path.isEmpty())
    OnOpenFileRequested(path, QString());
}

void MainController::OnNotAvailable() {
  auto* action = qobject_cast<QAction*>(sender());
  VYK_LOG << "Not available yet:" << (action ? action->text() : QString());
}

void MainController::OnAdvancedUIOptions() {
  const CommonUIOptions* options = CommonUIOptions::Instance();
  QMessageBox box(QMessageBox::Information, tr("Advanced UI Options"),
                  tr("Interface scale: %1 (stored: %2, automatic when 0)\nTheme: %3\n"
                     "The settings are kept in Options.UI.xml and take effect at the next start.")
                      .arg(GetUIScaleFactor())
                      .arg(options->GetUIScaleFactor())
                      .arg(options->GetUITheme() == Light ? tr("Light") : tr("Dark")),
                  QMessageBox::Close, m_window);
  box.exec();
}

void MainController::OnOptions() {
  QMessageBox box(QMessageBox::Information, tr("Options"),
                  tr("The conversion options are offered with the conversion commands."), QMessageBox::Close, m_window);
  box.exec();
}

void MainController::OnHelpTopics() { OpenSupportPage(""); }

void MainController::OnGetMore() {
  const QUrl product = MainUIOptions::Instance()->GetProductPage();
  if (!product.isEmpty())
    DesktopLauncher::OpenUrl(product);
}

void MainController::OnAbout() {
  QMessageBox box(QMessageBox::NoIcon, tr("About Tovi PDF Reader"), tr("Tovi PDF Reader 2.0.9\n%1").arg(kCompanyName),
                  QMessageBox::Close, m_window);
  box.exec();
}

void MainController::DocumentOpenStarted(DocumentFactory*) {}
void MainController::DocumentOpenCancelled(DocumentFactory*) {}
void MainController::DocumentOpenFailed(DocumentFactory*) {}
void MainController::DocumentSuccessfullyOpened(DocumentFactory*, ConversionDocument*) {}
void MainController::WrongPasswordForDocument(DocumentFactory*) {}

} // namespace Vyk
} // namespace Brevanteclor
