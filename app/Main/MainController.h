#pragma once
// The application controller: builds the main window with the actions in its
// menus, connects the document-independent actions, opens documents (the
// command line's, File > Open's, dropped ones) in tabs of their own and
// answers the opening's outcomes.
#include "app/DocumentPropertiesEditing/AbstractDocumentFactoryListener.h"

#include "app/Main/MainWindow.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/InteractionMode.h"
#include <QObject>

#include <QMap>
#include <QPointer>
#include <QSet>
#include <functional>


namespace Brevanteclor {
namespace Vyk {

class DocumentTabView;
class DocumentPropertiesEditingController;
class FooterToolBar;
class MainDocView;
class MainTabWidget;
class PrintController;
class MainDocumentDispatcher;

class MainController : public QObject, public AbstractDocumentFactoryListener {
  Q_OBJECT
public:
  // Builds and shows the window on the start page; a file named at start is
  // then opened through OnOpenFileRequested.
  MainController();
  ~MainController() override;
  MainWindow* GetMainWindow() const { return m_window; }

  void DocumentOpenStarted(DocumentFactory* factory) override;
  void DocumentOpenCancelled(DocumentFactory* factory) override;
  void DocumentOpenFailed(DocumentFactory* factory) override;
  void DocumentSuccessfullyOpened(DocumentFactory* factory, ConversionDocument* document) override;
  void WrongPasswordForDocument(DocumentFactory* factory) override;

public slots:
  void OnOpenFileRequested(QString filePath, QString password);
  void OnOpenFileRequested(QString filePath);
  // Files with the passwords to try, each opened in its own tab in this
  // order; a file already open is not opened again.
  void OnOpenFilesRequested(Brevanteclor::Vyk::FilePathsAndSourceNames files);
  void OnOpenActionTriggered();
  void OnAdvancedUIOptions();
  void OnOptions();
  void OnHelpTopics();
  void OnGetMore();
  void OnAbout();
  void GoToPageDialogSlot();
  // The mode the current view reported last, for the whole application:
  // the actions' check marks, the window and the footer follow it.
  void OnMainDocViewInteractionModeChanged(Brevanteclor::Vyk::InteractionMode mode);
  // The cancel of an opening tab: the opening ends.
  void OnRequestDocOpenAbort(Brevanteclor::Vyk::DocumentFactory* factory);
  // The view's document may be inconsistent: its tab closes (after the
  // save question with only Yes and No).
  void OnCloseDueToError(Brevanteclor::Vyk::MainDocView* view);
  // The current view takes snapshots (selection mode, snapshot sub-mode).
  void OnTakeSnapshotActionTriggered();
  // The page set-up of the current view's printing.
  void OnPageSetupAction();
  void OnZoomToActionTriggered();
  // The current document: into its file (a read-only original: Save As).
  bool OnSaveActionTriggered();
  bool OnSaveAsActionTriggered();
  // Closes the current tab, asking about unsaved changes; false on Cancel.
  bool OnCloseActionTriggered();
  // dueToError: the document may be inconsistent; only Yes saves, and the
  // tab closes unless that save fails.
  bool CloseDocument(QWidget* tab, bool dueToError = false);
  // Every tab, each with the save question; false when one was kept.
  bool CloseAllDocuments();
  // Breaks every connection of the actions, the print controller and this
  // controller: the window is closing, nothing may reach what is torn down.
  void DisconnectAll();
  // The last mode a current view reported (zeroed without a view).
  InteractionMode GetInteractionMode() const { return m_interactionMode; }
  // A tab's close button.
  void OnRequestCloseDoc(QWidget* tab);
  void OnSearchText();
  void OnSearchNext();
  // The current document through the print dialog; busy while it prints.
  void OnPrintAction();
  // Shows the start page's tab (made and added the first time) expanded.
  void OnOpenStartPage();
  // Applies a theme to the whole window at once and keeps it for next time.
  void OnChangeUITheme(Brevanteclor::Vyk::UITheme theme);

signals:
  void TabKeyPressed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

public:
  MainDocumentDispatcher* GetDispatcher() const { return m_dispatcher; }
  DocumentTabView* GetCurrentView() const;
  // The position of the tab showing the file under any of its names, or -1.
  int OpenTabOf(const QString& path) const;

private:
  // The save paths of one document's view (its own view's Save and SaveAs
  // come here too).
  bool SaveView(DocumentTabView* view);
  bool SaveViewAs(DocumentTabView* view);
  void RefreshActions();
  void EnsureTabs();
  void OnMainTabWidgetTabChanged();
  void AskPassword(DocumentFactory* factory);
  // The document's open action read now (none: null), to be carried out
  // later; goesWithin: it only goes to a place in the document.
  std::function<void()> ReadOpenAction(DocumentTabView* view, bool* goesWithin);
  void RemoveOpeningTab(DocumentFactory* factory);
  void DescribeState(class QJsonObject& state) const;
  // A box that closes and leaves no window active hands the keyboard back
  // to the window it stood over.
  void ReturnKeyboardAfterBox(QWidget* box);
  void BindActions(MainDocView* view);

  QPointer<MainWindow> m_window;
  DocumentPropertiesEditingController* m_propertiesController;
  // Children of the window, which Qt deletes after its close.
  QPointer<MainTabWidget> m_tabs;
  MainDocumentDispatcher* m_dispatcher = nullptr;
  // The tab shown while a file opens.
  // Factories whose last attempt had a password from the user.
  QSet<DocumentFactory*> m_passwordGiven;
  PrintController* m_printController = nullptr;
  QPointer<FooterToolBar> m_footer;
  InteractionMode m_interactionMode;
  // The view whose mode changes are followed (the current one).
  QPointer<DocumentTabView> m_modeView;
  // The view the actions are bound to: the one last handed to the action
  // manager, kept as the manager keeps it.
  MainDocView* m_actionsView = nullptr;
  // The view of the print that runs (or ran last).
  QPointer<QWidget> m_printingView;
};

} // namespace Vyk
} // namespace Brevanteclor
