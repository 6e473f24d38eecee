/*
 * Turns mouse drags and selection commands into changes of the document's copy selection. A press
 * starts a drag, pointer and page moves refresh a provisional rectangle on the page items, and the
 * release replaces it with the boxes of the touched tokens. Moves and releases are ignored until a
 * press has set m_dragging. The commands go to the document directly and do nothing without one.
 */
#include "app/Wrappers/ConversionSelectionController.h"

#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/SelectPageRangeDialog.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PageRangeText.h"

#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ConversionSelectionController::ConversionSelectionController(MainDocView* view) : QObject(view), m_view(view) {}

ConversionDocument* ConversionSelectionController::GetDocument() const {
  return m_view ? m_view->GetDocument() : nullptr;
}

// True only when m_view is a DocumentTabView, which is what makes the static casts in the press
// and release handlers valid.
bool ConversionSelectionController::IsPageAtATime() const {
  const auto* tab = dynamic_cast<const DocumentTabView*>(m_view);
  return tab && tab->GetPagesView()->IsDiscreteViewMode();
}

// The anchor follows the pages, so it stays on the content that was pressed. Press at (100, 200),
// pages moved by (0, -50), pointer at (80, 120): the anchor is (100, 150) and the normalized
// rectangle spans x 80 to 100, y 120 to 150.
QRectF ConversionSelectionController::GetDragRect() const {
  const QPointF anchor = m_view->GetPressPoint() + QPointF(m_dx, m_dy);
  return QRectF(anchor, m_currentPoint).normalized();
}

void ConversionSelectionController::OnMousePressed(QMouseEvent* event) {
  if (!m_view || event->button() != Qt::LeftButton)
    return;
  m_currentPoint = QPointF(m_view->GetPressPoint().toPoint());
  // Offsets left from the previous drag would displace the new anchor.
  m_dx = 0;
  m_dy = 0;
  m_dragging = true;
  if (IsPageAtATime())
    static_cast<DocumentTabView*>(m_view)->GetPagesView()->SetScrollingEnabled(false);
  m_view->ClearSearchResult();
  // With Ctrl held the earlier selection stays and the drag adds to it.
  if (!(event->modifiers() & Qt::ControlModifier))
    DeselectAll();
  Update(QRectF(m_currentPoint, QSizeF(0, 0)), false);
}

void ConversionSelectionController::OnMouseMoved(QMouseEvent* event) {
  if (!m_dragging)
    return;
  QPointF point(event->pos());
  // The view's size in its own pixels: the viewport the events come from.
  QSizeF size = m_view->size();
  if (auto* tab = dynamic_cast<DocumentTabView*>(m_view))
    size = tab->GetPagesView()->GetGraphicsView()->viewport()->size();
  // A pointer dragged outside is held at the edge: in a view 800 wide, x = 900 counts as 800 and x
  // = -15 as 0.
  point.setX(std::min(std::max(point.x(), 0.0), size.width()));
  point.setY(std::min(std::max(point.y(), 0.0), size.height()));
  m_currentPoint = point;
  Update(GetDragRect(), false);
}

void ConversionSelectionController::OnFirstPageMoved(qreal dx, qreal dy) {
  if (!m_dragging)
    return;
  // Summed over the drag, as the pages may move several times: -20 and then -30 shift the anchor
  // by -50. The rectangle is refreshed although the mouse itself may be still.
  m_dx += dx;
  m_dy += dy;
  Update(GetDragRect(), false);
}

void ConversionSelectionController::OnMouseReleased(QMouseEvent* event) {
  Q_UNUSED(event);
  if (!m_dragging)
    return;
  m_dragging = false;
  if (IsPageAtATime())
    static_cast<DocumentTabView*>(m_view)->GetPagesView()->SetScrollingEnabled(true);
  Update(GetDragRect(), true);
}

// One pass over the pages serves both phases. While dragging, each page's provisional mark is set
// or cleared; with final set, token boxes are collected and given to the document.
void ConversionSelectionController::Update(const QRectF& rect, bool final) {
  ConversionDocument* document = GetDocument();
  if (!m_view)
    return;
  const int count = m_view->GetPageItemsCount();
  const bool pageAtATime = IsPageAtATime();
  const auto* tab = dynamic_cast<const DocumentTabView*>(m_view);
  QList<QPair<quint32, RectAUS>> collected;
  for (int n = 1; n <= count; ++n) {
    MainDocViewPageItem* item = m_view->GetPageItem(quint32(n));
    // In page-at-a-time mode pages that are not visible take no part, even where their rectangles
    // would meet the drag.
    if (!item || (pageAtATime && tab && !tab->GetPagesView()->GetVisiblePages().contains(quint32(n))))
      continue;
    const QRectF itemRect = item->sceneBoundingRect();
    QRectF part;
    bool counts = false;
    if (rect.width() > 0 && rect.height() > 0) {
      part = rect.intersected(itemRect);
      counts = part.width() > 0 && part.height() > 0;
    } else {
      // A click: the point under it counts on the page that holds it.
      part = rect;
      // A perfectly straight drag comes here too: one 50 wide and 0 high counts on the page that
      // holds its left end.
      counts = itemRect.contains(rect.topLeft());
    }
    if (!counts) {
      // A drag that has shrunk back off a page must take its mark along.
      if (!final)
        item->ClearInteractiveConversionSelection();
      continue;
    }
    QRectF local = item->mapFromScene(part).boundingRect();
    // The token overlap test rejects boxes without extent, so a click is widened to one unit each
    // way to be able to hit a token.
    if (local.width() == 0)
      local.setWidth(1.0);
    if (local.height() == 0)
      local.setHeight(1.0);
    if (!final) {
      item->SetInteractiveConversionSelection(local);
      continue;
    }
    const std::shared_ptr<ConversionPage> page = item->GetPage();
    if (!page)
      continue;
    // The page takes the box of the tokens the drag touched, not the dragged
    // rectangle: the copy then takes whole tokens.
    const RectAUS points = BasicPageItem::ScreenRectToPageRect(local);
    // Page rectangles carry a width and height, token queries take corners: 10, 20, 30, 5 becomes
    // 10, 20, 40, 25.
    const RectAltAUS box =
        page->GetTokensBoundingRect(RectAltAUS(points.x, points.y, points.x + points.width, points.y + points.height));
    // When no token was touched the box is all zero, and the page is left out.
    if (box.x1 < box.x2 && box.y1 < box.y2)
      collected.append(qMakePair(quint32(n), RectAUS(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1)));
  }
  if (!final || collected.isEmpty() || !document)
    return;
  for (const auto& item : collected)
    if (MainDocViewPageItem* pageItem = m_view->GetPageItem(item.first))
      pageItem->ClearInteractiveConversionSelection();
  // Passed in one call so that a drag across three pages is one step for Deselect Last, not three.
  document->AddSelections(collected);
}

void ConversionSelectionController::SetSelectionForcing(SelectionForcing forcing) {
  if (ConversionDocument* document = GetDocument())
    document->SetSelectionForcing(forcing);
}

void ConversionSelectionController::SelectAll() {
  if (ConversionDocument* document = GetDocument())
    document->SelectAllPages();
}

void ConversionSelectionController::SelectCurrentPage() {
  ConversionDocument* document = GetDocument();
  if (!document)
    return;
  const quint32 page = static_cast<quint32>(m_view->GetCurrentPageNo());
  // Selecting a page that is already whole would only add a step to the history.
  if (document->IsWholePageSelected(page))
    return;
  // A page with areas becomes whole without a step of its own: taking back
  // the steps that added the areas clears the whole page.
  if (document->GetSelectionRectsFromPage(page).isEmpty())
    document->SelectPage(page);
  else
    document->SelectWholePage(page);
}

void ConversionSelectionController::SelectPageRange() {
  if (!GetDocument())
    return;
  // On the heap: the view owns the dialog and this controller, and may close
  // while the dialog is open.
  QPointer<SelectPageRangeDialog> dialog = new SelectPageRangeDialog(m_view);
  const int answer = dialog->exec();
  // A null pointer means the dialog was destroyed while open, perhaps together with this
  // controller, so no member may be touched here.
  if (!dialog)
    return;
  const QString text = dialog->GetRangeText();
  delete dialog;
  // Asked for again, since the one seen before the dialog opened may be gone by now.
  ConversionDocument* document = GetDocument();
  if (answer != QDialog::Accepted || !document)
    return;
  QVector<QPair<quint32, quint32>> ranges;
  // A negative count cast to quint32 would turn into a huge page limit, hence the floor of 0.
  if (!PageRangeText::Parse(text, quint32(std::max(0, m_view->GetPageItemsCount())), ranges)) {
    InfoMessageDialog::Exec(tr("Invalid page range. Please enter a valid page range."), nullptr);
    return;
  }
  // Each range is a history step of its own: the pairs (3, 3) and (5, 7) take two Deselect Last
  // commands to undo.
  for (const auto& range : ranges) {
    if (range.first == range.second)
      document->SelectPage(range.first);
    else
      document->SelectPageRange(range.first, range.second);
  }
}

void ConversionSelectionController::DeselectAll() {
  if (ConversionDocument* document = GetDocument())
    document->DeselectAll();
}

void ConversionSelectionController::DeselectLast() {
  if (ConversionDocument* document = GetDocument())
    document->DeselectLast();
}

} // namespace Vyk
} // namespace Brevanteclor
