/*
 * Turns one drag into a picture on the clipboard. A press clears the state, moves fix the page and
 * keep the rectangle clipped to it, and the release renders that part of the view, then asks for
 * another mode. The rectangle is in scene coordinates here and in page coordinates on the page
 * item.
 */
#include "app/Views/SnapshotDocViewMouseHandler.h"

#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewPageItem.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

SnapshotDocViewMouseHandler::SnapshotDocViewMouseHandler(MainDocView* view)
    : NoOpDocViewMouseHandler(view), m_view(view) {}

void SnapshotDocViewMouseHandler::ShowOnPage(const QRectF& rect) {
  m_selection = rect;
  MainDocViewPageItem* item = m_view->GetPageItem(m_pageNo);
  if (!item)
    return;
  item->SetSnapshotSelection(item->mapRectFromScene(rect));
}

void SnapshotDocViewMouseHandler::OnMousePress(QMouseEvent*) {
  m_pageChosen = false;
  m_selection = QRectF();
}

void SnapshotDocViewMouseHandler::OnMouseMove(QMouseEvent* event) {
  const QPointF press = m_view->GetPressPoint();
  // Normalized for drags up or left: from (300, 200) to (100, 50) gives (100, 50) with size 200 x
  // 150.
  const QRectF r = QRectF(press, QPointF(event->pos())).normalized();
  // The page stays fixed until the release; a drag that has left it ends with an empty rectangle.
  if (m_pageChosen) {
    if (MainDocViewPageItem* item = m_view->GetPageItem(m_pageNo))
      ShowOnPage(r.intersected(item->sceneBoundingRect()));
    return;
  }
  // The first page the drag touches, unless the current page is among them.
  const quint32 current = quint32(m_view->GetCurrentPageNo());
  quint32 chosen = 0;
  QRectF chosenRect;
  for (int n = 1; n <= m_view->GetPageItemsCount(); ++n) {
    MainDocViewPageItem* item = m_view->GetPageItem(quint32(n));
    // A hidden page lies out of sight beyond the view's edge: a drag that
    // runs past the edge must not fix the snapshot on a page nobody sees.
    if (!item || !item->isVisible())
      continue;
    const QRectF i = r.intersected(item->sceneBoundingRect());
    if (i.width() <= 0 || i.height() <= 0)
      continue;
    // With current page 3 and a drag over 2 to 4, page 2 is taken first, then 3 replaces it and
    // the loop ends.
    if (chosen == 0 || quint32(n) == current) {
      chosen = quint32(n);
      chosenRect = i;
    }
    if (quint32(n) == current)
      break;
  }
  if (chosen == 0)
    return;
  // Set before ShowOnPage(), which looks the item up by m_pageNo.
  m_pageChosen = true;
  m_pageNo = chosen;
  ShowOnPage(chosenRect);
}

void SnapshotDocViewMouseHandler::OnMouseRelease(QMouseEvent*) {
  const bool chosen = m_pageChosen;
  m_pageChosen = false;
  MainDocViewPageItem* item = chosen ? m_view->GetPageItem(m_pageNo) : nullptr;
  if (!item || m_selection.width() <= 0 || m_selection.height() <= 0) {
    InfoMessageDialog::Exec(tr("No selection was made."), m_view);
  } else {
    // Mapped from the page again, so the rectangle follows a page that has moved since the last
    // mouse move.
    const QRectF s = item->mapRectToScene(item->GetSnapshotSelection());
    m_selection = QRectF();
    // Cleared before the view is rendered, to keep the selection mark out of the picture.
    item->SetSnapshotSelection(QRectF());
    const QRect source(int(std::lround(s.x())), int(std::lround(s.y())), int(std::lround(s.width())),
                       int(std::lround(s.height())));
    // What the person sees there, one pixel per screen pixel.
    QImage image(source.size(), QImage::Format_ARGB32);
    // The region's top left lands at (0, 0) of the image.
    m_view->render(&image, QPoint(0, 0), QRegion(source), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QApplication::clipboard()->setImage(image, QClipboard::Clipboard);
    InfoMessageDialog::Exec(tr("The selected area has been copied to the clipboard."), m_view);
  }
  // Asked for after an empty drag too.
  InteractionMode mode;
  mode.mode = 1;
  mode.selectionKind = 0;
  mode.tool = 0;
  mode.locked = false;
  emit RequestSetInteractionMode(mode);
}

} // namespace Vyk
} // namespace Brevanteclor
