/*
 * Passes each mouse event on unchanged and keeps nothing between calls, so whether a drag is under
 * way is for the selection controller to know.
 */
#include "app/Views/ConversionDocViewMouseHandler.h"

#include "app/Wrappers/ConversionSelectionController.h"

namespace Brevanteclor {
namespace Vyk {

void ConversionDocViewMouseHandler::OnMousePress(QMouseEvent* event) { m_controller->OnMousePressed(event); }

void ConversionDocViewMouseHandler::OnMouseMove(QMouseEvent* event) { m_controller->OnMouseMoved(event); }

void ConversionDocViewMouseHandler::OnMouseRelease(QMouseEvent* event) { m_controller->OnMouseReleased(event); }

} // namespace Vyk
} // namespace Brevanteclor
