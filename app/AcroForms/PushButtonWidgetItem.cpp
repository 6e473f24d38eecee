/*
 * Writes a debug line for each mouse press and release on a push button, then leaves the handling
 * to the base item, which must still receive both events.
 */
#include "app/AcroForms/PushButtonWidgetItem.h"

#include "app/Common/DebugMessages.h"

namespace Brevanteclor {
namespace Vyk {

void PushButtonWidgetItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  VYK_DEBUG << "MOUSE PRESS PUSH BUTTON";
  AcroFormFieldBackgroundItem::mousePressEvent(event);
}

void PushButtonWidgetItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  VYK_DEBUG << "MOUSE RELEASE PUSH BUTTON";
  AcroFormFieldBackgroundItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
