#include "app/Views/ConversionDocViewMouseHandler.h"

#include "app/Wrappers/ConversionSelectionController.h"

#include <QMouseEvent>

namespace Brevanteclor {
namespace Vyk {

void ConversionDocViewMouseHandler::OnMousePress(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    m_controller->OnMousePressed(event->pos(), event->modifiers());
}

void ConversionDocViewMouseHandler::OnMouseMove(QMouseEvent* event) {
  if (m_controller->IsPressed())
    m_controller->OnMouseMoved(event->pos());
}

void ConversionDocViewMouseHandler::OnMouseRelease(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_controller->IsPressed())
    m_controller->OnMouseReleased(event->pos());
}

} // namespace Vyk
} // namespace Brevanteclor
