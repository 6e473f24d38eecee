#pragma once
// The left dock: the thumbnails, bookmarks and attachments panels behind a
// tab bar. It rebinds its panels to the current view, collapses to its tab
// bar and expands again, and the first time it shows a view it starts as the
// document's page mode asks (outlines: the bookmarks panel). Each view keeps
// the dock's panel, collapsed state and width for itself. The bookmarks and
// attachments panels are built when first shown or asked for: until then an
// empty page holds their place (they are hidden, and the thumbnails panel and
// the tab column set the dock's width and least height alone).
#include "app/SidePanels/LeftSidePanelsState.h"
#include "app/Views/InteractionMode.h"

#include <QDockWidget>
#include <QPointer>
#include <QStringList>

class QStackedWidget;
class QTabBar;

namespace Brevanteclor {
namespace Vyk {

class AttachmentsPanel;
class BookmarksPanel;
class ConversionDocument;
class LeftSidePanel;
class MainDocView;
class ThumbnailsPanel;

class LeftSidePanels : public QDockWidget {
  Q_OBJECT
public:
  enum PanelIndex { ThumbnailsIndex = 0, BookmarksIndex = 1, AttachmentsIndex = 2 };
  class TabBar;
  class TabBarSpacer;

  explicit LeftSidePanels(QWidget* parent = nullptr);

  void SetMainDocView(MainDocView* view);
  void OnInteractionModeChanged(const InteractionMode& mode);
  void OnDocumentClose(ConversionDocument* document);
  void ReloadAttachments();
  // The start state for a page mode (0 none ... 5 attachments); a value
  // outside 0..5 changes nothing.
  void ApplyPageMode(int pageMode);

  ThumbnailsPanel* GetThumbnailsPanel() const { return m_thumbnails; }
  // Built (and bound to the current view) on the first call.
  BookmarksPanel* GetBookmarksPanel();
  AttachmentsPanel* GetAttachmentsPanel();
  // Null while not built yet.
  const BookmarksPanel* FindBookmarksPanel() const { return m_bookmarks; }
  const AttachmentsPanel* FindAttachmentsPanel() const { return m_attachments; }
  int GetCurrentIndex() const { return m_index; }
  bool IsCollapsed() const { return m_collapsed; }
  // The first show event has come.
  bool WasShownOnce() const { return m_shownOnce; }
  QTabBar* GetTabBar() const { return m_tabBar; }

public slots:
  void SetCurrentStackIndex(int index);
  void OnCollapseClicked();
  void OnSetStartPanel();
  void OnResize(QSize size);

signals:
  // Both reach their slots queued: after the panels are rebound and the
  // window's layout has settled.
  void SetStartPanel();
  void Resize(QSize size);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // A tab and its page: an empty placeholder page keeps the place of a panel
  // built on first use.
  // A tab whose icon is the selected one while it is current.
  void AddTab(QWidget* page, const QString& title, const QString& selectedIconPath, const QString& iconPath);
  // Builds the panel of index on first use, in its placeholder's place.
  void BuildPanel(int index);
  void InstallPanel(int index, LeftSidePanel* panel);
  void SwitchToPanel(int index);
  void Expand();
  void Collapse();
  int MinimumExpandedWidth() const;

  // The dock's widget, which holds the others.
  QWidget* m_content;
  QTabBar* m_tabBar;
  QStackedWidget* m_stack;
  ThumbnailsPanel* m_thumbnails;
  BookmarksPanel* m_bookmarks = nullptr;
  AttachmentsPanel* m_attachments = nullptr;
  // Each tab's icons: on the current tab, and on the others.
  QStringList m_selectedIcons;
  QStringList m_icons;
  // The last mode announced, for a panel built after it.
  InteractionMode m_mode;
  bool m_modeKnown = false;
  // A view may go while bound (its tab closed): then nothing is written back.
  QPointer<MainDocView> m_view;
  LeftSidePanelsState m_state;
  int m_index = 0;
  bool m_collapsed = false;
  // Until the dock is first shown, it shows exactly while a document view is current.
  bool m_shownOnce = false;
};

} // namespace Vyk
} // namespace Brevanteclor
