/*
 * Turns an accepted key into the ChangeStateRequested signal; the widget switches nothing itself,
 * and the key event goes through the base's KeyClickThenPassOn.
 */
#include "app/AcroForms/RadioButtonWidgetItem.h"

#include "app/Common/DebugMessages.h"

#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

void RadioButtonWidgetItem::KeyClick() {
  VYK_DEBUG << "KEY PRESS EVENT";
  emit ChangeStateRequested();
}

void RadioButtonWidgetItem::keyPressEvent(QKeyEvent* event) { KeyClickThenPassOn(event); }

bool RadioButtonWidgetItem::IsClickKey(const QKeyEvent* event) const {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Backspace;
}

} // namespace Vyk
} // namespace Brevanteclor
