#pragma once
// The central area of the main window: the document tab bar above a page
// area that shows only the current tab's page. Pages and tabs are kept in the
// same order, also while tabs are dragged into a new order.
#include "app/Widgets/UIThemedWidget.h"

#include <QList>
#include <QMap>
#include <QWidget>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class DocumentFactory;
class MainDocView;
class MainDocViewOverlay;
class MainTabBar;
class MainWindow;
struct InteractionMode;
class StartPageWidget;

class MainTabWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit MainTabWidget(QWidget* parent);
  int AddTab(const QString& title, QWidget* widget);
  int AddTab(const QString& filePath, const QString& title, QWidget* widget);
  int InsertTab(int index, QWidget* widget, const QString& title);
  // The new page takes the old one's place and its tab becomes current; the
  // old page is deleted later.
  void ReplaceTab(QWidget* oldWidget, QWidget* newWidget);
  // Removes a page and its tab; the page is deleted later.
  void RemoveTab(int index);
  void RemoveTab(QWidget* widget);
  // Hands a page to deleteLater and removes its tab (a page that is none is
  // reported as a bad index).
  void DeleteTab(QObject* object);
  QWidget* CurrentWidget() const;
  QWidget* GetWidget(int index) const;
  // The page as a document view, or null for the start page and opening pages.
  MainDocView* CurrentDocView() const;
  MainDocView* GetDocView(int index) const;
  int Count() const { return m_pages.size(); }
  int IndexOf(QWidget* widget) const { return m_pages.indexOf(widget); }
  int CurrentIndex() const { return m_currentIndex; }
  void SetCurrentIndex(int index);
  void SetCurrentWidget(QWidget* widget);
  // The start page's tab (always index 0) collapsed to its home button and
  // the page to its background, or both shown again.
  void Minimize(int index);
  void Minimize(QWidget* widget);
  void Maximize(int index);
  void Maximize(QWidget* widget);
  void SetUITheme(UITheme theme) override;

  // A file being opened has an opening page with a cancellable progress
  // dialog fed by its factory's monitor. Adding and removing such a tab does
  // not report a change of the current tab: the shell stays bound to its
  // document view until the open succeeds.
  void ShowOverlayTab(DocumentFactory* factory);
  // The dialog goes while the password is asked; the tab stays.
  void HideOverlayProgress(DocumentFactory* factory);
  void RemoveOverlayTab(DocumentFactory* factory);
  // The view takes the opening page's place and becomes current.
  void ReplaceOverlayTabByRegTab(DocumentFactory* factory, QWidget* view);
  MainDocViewOverlay* GetOverlayPage(DocumentFactory* factory) const { return m_overlays.value(factory); }

  // The window passes on every mode change of the current view; the tabs
  // look the same in every mode.
  void OnInteractionModeChanged(const InteractionMode& mode);

public slots:
  // Connected to every document view's undo stack: the sender's tab gets the
  // mark of unsaved changes; every document tab's signature mark is read again.
  void OnCleanChanged(bool clean);
  // A tab's close button: an opening tab's open is aborted, the start page
  // collapses, a document view's close is asked of the shell.
  void OnTabCloseRequested(int index);
  // A tab's signature mark: its view is made current and its signatures shown.
  void OnDigSigInfoRequested(int index);

signals:
  void CurrentChanged(int index);
  void OpenStartPage();
  // A document tab's signature mark was clicked (its tab is current now).
  void DigSigInfoRequested(Brevanteclor::Vyk::MainDocView* view);
  void RequestCloseDoc(QWidget* page);
  // An opening tab's close button: the open is to be aborted.
  void RequestDocOpenAbort(Brevanteclor::Vyk::DocumentFactory* factory);

protected slots:
  void OnCurrentTabChanged(int index);
  void OnTabMoved(int from, int to);
  // A document (the sender) saved to another path: its tab's title.
  void OnDocumentFilePathNameChanged(QString path);
  // A view saved under a new name: its tab's title.
  void OnFilePathChanged(Brevanteclor::Vyk::MainDocView* view, QString path);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StartPageWidget* StartPageAt(int index, const char* function, int line);
  // The factory whose opening page this is (null for any other page).
  DocumentFactory* GetOverlayFactory(QWidget* page) const;

  int m_currentIndex = -1;
  MainTabBar* m_tabBar = nullptr;
  QList<QWidget*> m_pages;
  QVBoxLayout* m_pageLayout = nullptr;
  MainWindow* m_mainWindow = nullptr;
  QMap<DocumentFactory*, MainDocViewOverlay*> m_overlays;
};

} // namespace Vyk
} // namespace Brevanteclor
