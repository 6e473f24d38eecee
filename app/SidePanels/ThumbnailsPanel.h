#pragma once
// The "Pages" page of the left dock: a column of page thumbnails of the
// current document. A click selects the page and asks the view to show it;
// the arrow keys move the selection.
#include "app/SidePanels/LeftSidePanel.h"

#include <QVector>

class QGraphicsScene;
class QGraphicsView;

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class ThumbnailFormFieldsController;
class ThumbnailPageItem;

class ThumbnailsPanel : public LeftSidePanel {
  Q_OBJECT
public:
  explicit ThumbnailsPanel(QWidget* parent = nullptr);

  void SetMainDocView(MainDocView* view) override;
  void SetDocument(PdfDocument* document);
  // One cell per page. A panel out of sight when its document comes makes
  // them when first shown or first asked for, so that a long document's
  // first page is not kept waiting.
  const QVector<ThumbnailPageItem*>& GetCells() const;
  // False while the cells wait to be made.
  bool HasCells() const { return !m_cellsPending; }
  QGraphicsView* GetView() const { return m_view; }
  quint32 GetSelectedPage() const { return m_selected; }
  ThumbnailFormFieldsController* GetFormFieldsController() const { return m_fields; }

public slots:
  void SelectPage(quint32 pageNo);
  // The view's current page: marked, and scrolled into sight.
  void OnCurrentPageChanged(quint32 pageNo);

signals:
  void PageClicked(quint32 pageNo);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void MakeCells();

  QGraphicsScene* m_scene;
  QGraphicsView* m_view;
  PdfDocument* m_document = nullptr;
  QMetaObject::Connection m_rendered;
  QMetaObject::Connection m_fieldValues;
  ThumbnailFormFieldsController* m_fields;
  MainDocView* m_mainView = nullptr;
  QVector<ThumbnailPageItem*> m_cells;
  bool m_cellsPending = false;
  quint32 m_selected = 0;
  quint32 m_currentPage = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
