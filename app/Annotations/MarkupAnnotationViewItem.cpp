#include "app/Annotations/MarkupAnnotationViewItem.h"

#include "app/Widgets/Menu.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

MarkupAnnotationViewItem::MarkupAnnotationViewItem(const MarkupAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                   double pixelsPerPoint)
    : AnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_markupAnnotation(annotation),
      m_opacity(annotation->GetOpacity()) {}

QMenu* MarkupAnnotationViewItem::CreateContextMenu(QWidget* parent) {
  auto* menu = new Menu(parent);
  QAction* open = menu->addAction(tr("Open All Pop-up Notes"));
  QAction* minimize = menu->addAction(tr("Minimize All Pop-up Notes"));
  connect(open, &QAction::triggered, this, &AnnotationViewItem::OpenAllPopup);
  connect(minimize, &QAction::triggered, this, &AnnotationViewItem::MinimizeAllPopup);
  return menu;
}

void MarkupAnnotationViewItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  // Only an item that takes the mouse (not under the hand, not hidden) has
  // a menu.
  if (!(acceptedMouseButtons() & Qt::LeftButton) || !isVisible()) {
    event->ignore();
    return;
  }
  event->accept();
  // The menu runs its own loop: what it chose may take items away, this
  // one's page too, so nothing of the item is touched afterwards.
  QPointer<QMenu> menu = CreateContextMenu(event->widget());
  menu->exec(event->screenPos());
  delete menu.data();
}

void MarkupAnnotationViewItem::SetOpacity(double opacity) {
  m_opacity = opacity;
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
