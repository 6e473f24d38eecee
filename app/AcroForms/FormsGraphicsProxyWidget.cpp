#include "app/AcroForms/FormsGraphicsProxyWidget.h"

#include "app/AcroForms/DeleteToolGuard.h"
#include "app/Common/DebugMessages.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

void FormsGraphicsProxyWidget::SetPainted(bool painted) {
  if (painted == m_painted)
    return;
  m_painted = painted;
  update();
}

void FormsGraphicsProxyWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  if (m_painted)
    QGraphicsProxyWidget::paint(painter, option, widget);
}

void FormsGraphicsProxyWidget::focusInEvent(QFocusEvent* event) {
  emit Activated();
  QGraphicsProxyWidget::focusInEvent(event);
}

void FormsGraphicsProxyWidget::focusOutEvent(QFocusEvent* event) {
  QGraphicsProxyWidget::focusOutEvent(event);
  emit Deactivated();
}

void FormsGraphicsProxyWidget::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton && DeleteToolGuard::IsActive(this)) {
    event->accept();
    DeleteToolGuard::ShowNotice();
    return;
  }
  emit Clicked();
  QGraphicsProxyWidget::mousePressEvent(event);
}

// A release reaches the widget even after the delete tool refused its
// press: a widget that saw no press takes no click from it.
void FormsGraphicsProxyWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsProxyWidget::mouseReleaseEvent(event);
}

void FormsGraphicsProxyWidget::keyPressEvent(QKeyEvent* event) {
  VYK_DEBUG << "PROXY KEY PRESSED";
  event->accept();
  QGraphicsProxyWidget::keyPressEvent(event);
}

void FormsGraphicsProxyWidget::keyReleaseEvent(QKeyEvent* event) {
  VYK_DEBUG << "PROXY KEY RELEASED";
  event->accept();
  QGraphicsProxyWidget::keyReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
