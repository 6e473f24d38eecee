#pragma once
// The selection commands of a view, acting on the document's copy selection:
// the current page, a typed page range, every page, and taking back the last
// step or everything; without a view they do nothing. The slots are virtual
// so that a test double can watch what reaches them. A drag in the selection
// tool shows its rectangle on every page it crosses while it runs; at the
// release each page gets the bounding box of the tokens it touches, all pages
// as one step.
#include "app/Conversion/SelectionForcing.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

class QMouseEvent;

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class MainDocView;

class ConversionSelectionController : public QObject {
  Q_OBJECT
public:
  // The view makes it and is its parent.
  explicit ConversionSelectionController(MainDocView* view = nullptr);

  // The drag, in the view's pixels (the viewport of its graphics view).
  void OnMousePressed(QMouseEvent* event);
  void OnMouseMoved(QMouseEvent* event);
  void OnMouseReleased(QMouseEvent* event);
  // The pages moved in the viewport while the selection tool is active: the
  // drag's anchor moves with them.
  void OnFirstPageMoved(qreal dx, qreal dy);
  // The view's mouse filter hands on moves and releases only during a drag.
  bool IsDragging() const { return m_dragging; }

public slots:
  virtual void SetSelectionForcing(SelectionForcing forcing);
  virtual void SelectCurrentPage();
  // Asks for pages and ranges ("4-9, 11, 14-19") and selects each typed item
  // whole, in the order typed; a text that does not read selects nothing and
  // says so.
  virtual void SelectPageRange();
  virtual void SelectAll();
  virtual void DeselectAll();
  virtual void DeselectLast();

private:
  ConversionDocument* GetDocument() const;
  // Between the anchor (the view's press position moved with the pages) and
  // the current point.
  QRectF GetDragRect() const;
  // Shows rect on the page items it meets, or at the end selects there.
  void Update(const QRectF& rect, bool final);
  bool IsPageAtATime() const;

  MainDocView* m_view = nullptr;
  bool m_dragging = false;
  QPointF m_currentPoint;
  qreal m_dx = 0;
  qreal m_dy = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
