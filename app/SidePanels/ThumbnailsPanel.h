#pragma once
// The "Pages" page of the left dock: the thumbnail strip of the current
// document. A click (or Return) in the strip asks the view for the page; the
// view's page is selected in the strip. The panel's menu, from the header or
// a right click on the strip, makes the thumbnails smaller or larger.
#include "app/SidePanels/LeftSidePanel.h"

#include <QVector>

class QAction;
class QGraphicsView;

namespace Brevanteclor {
namespace Vyk {

class Menu;
class PdfDocument;
class ThumbnailFormFieldsController;
class ThumbnailPageItem;
class ThumbnailViewArea;

class ThumbnailsPanel : public LeftSidePanel {
  Q_OBJECT
public:
  explicit ThumbnailsPanel(QWidget* parent = nullptr);

  void SetMainDocView(MainDocView* view) override;
  void SetDocument(PdfDocument* document);
  // One cell per page, made when the strip is first shown or asked for.
  const QVector<ThumbnailPageItem*>& GetCells() const;
  // False while the cells wait to be made.
  bool HasCells() const;
  ThumbnailViewArea* GetThumbnailViewArea() const { return m_view; }
  QGraphicsView* GetView() const;
  quint32 GetSelectedPage() const;
  Menu* GetMenu() const { return m_menu; }
  QAction* GetReduceAction() const { return m_reduce; }
  QAction* GetEnlargeAction() const { return m_enlarge; }
  ThumbnailFormFieldsController* GetFormFieldsController() const { return m_fields; }
  // Disabled while the view is locked (printing, submitting); the strip keeps the mode.
  void OnInteractionModeChanged(const InteractionMode& mode);

public slots:
  void SelectPage(quint32 pageNo);
  // The view's current page: marked, and scrolled into sight.
  void OnCurrentPageChanged(quint32 pageNo);
  // The panel's menu at a point of the strip's viewport.
  void OnContextMenuRequested(const QPoint& pos);

signals:
  void PageClicked(quint32 pageNo);

protected:
  void showEvent(QShowEvent* event) override;

private:
  ThumbnailViewArea* m_view;
  Menu* m_menu;
  QAction* m_reduce;
  QAction* m_enlarge;
  PdfDocument* m_document = nullptr;
  QMetaObject::Connection m_rendered;
  QMetaObject::Connection m_fieldValues;
  ThumbnailFormFieldsController* m_fields;
  MainDocView* m_mainView = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
