#pragma once
// The "Bookmarks" page of the left dock: the outline of the current view's
// document as a tree. A click shows the bookmark's page, or has the view's
// executer run its action when it has no usable page. Expanding and
// collapsing a bookmark writes its open state into the document.
#include "app/SidePanels/LeftSidePanel.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/TreeWidget.h"

#include <QIcon>
#include <QMap>
#include <QVector>
#include <memory>

class QAction;

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Action;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class BookmarkItemModel;
class PDFAction;
class ConversionDocument;
class PdfDocument;

class BookmarksPanel : public LeftSidePanel {
  Q_OBJECT
public:
  class BookmarkTreeWidget : public TreeWidget {
  public:
    using TreeWidget::TreeWidget;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
  };

  // The tab's tool tip and icon: the dock shows the tab before the panel is built.
  static QString TabTitle();
  static QString TabIconBase();

  explicit BookmarksPanel(QWidget* parent = nullptr);
  ~BookmarksPanel() override;

  void SetMainDocView(MainDocView* view) override;
  void OnDocumentClose(ConversionDocument* document);
  void OnInteractionModeChanged(const InteractionMode& mode);

  QTreeWidget* GetTree() const { return m_tree; }
  QAction* GetExpandCurrentAction() const { return m_expandCurrent; }
  QAction* GetExpandTopLevelAction() const { return m_expandTopLevel; }
  QAction* GetHighlightAction() const { return m_highlight; }
  QAction* GetGoToAction() const { return m_goTo; }

signals:
  void BookmarkItemClicked(quint32 pageNo);

public slots:
  void ExpandCurrentBookmark();
  void ExpandCollapseTopLevelBookmarks();
  void HighlightCurrentBookmark(bool on);
  void GoToBookmark();
  void ExpandCollapseSwitcher(QTreeWidgetItem* item);
  void SetActNameExpandCollapse(QTreeWidgetItem* item);
  void SetExpandCurrentAct(QTreeWidgetItem* item);
  void ChangeIconForCurrentItem(QTreeWidgetItem* item);
  void GoToPage(QTreeWidgetItem* item);
  void ItemSelectionChanged();

private:
  void FillTree();
  void AddTopLevelBookmark(QTreeWidgetItem* item);
  void ExpandOpenKids(QTreeWidgetItem* item);
  void ClearBookmarks();
  void RunAction(PDFAction* action);
  quint32 PageCount() const;

  InteractionMode m_mode;
  BookmarkTreeWidget* m_tree;
  QTreeWidgetItem* m_highlighted = nullptr;
  QAction* m_expandCurrent;
  QAction* m_expandTopLevel;
  QAction* m_highlight;
  QAction* m_goTo;
  QIcon m_highlightIcon;
  QIcon m_normalIcon;
  MainDocView* m_view = nullptr;
  PdfDocument* m_document = nullptr;
  QVector<BookmarkItemModel*> m_models;
  QMap<ConversionDocument*, QVector<BookmarkItemModel*>> m_cache;
};

} // namespace Vyk
} // namespace Brevanteclor
