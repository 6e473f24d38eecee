/*
 * Lets the keyboard ask for the opposite state: IsClickKey picks the keys this class accepts, and
 * KeyClick sends one signal whichever of them was pressed.
 */
#include "app/AcroForms/CheckBoxWidgetItem.h"

#include "app/Common/DebugMessages.h"

#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

void CheckBoxWidgetItem::keyPressEvent(QKeyEvent* event) {
  VYK_DEBUG << "KEY IS: " << QString::number(event->key());
  KeyClickThenPassOn(event);
}

void CheckBoxWidgetItem::KeyClick() { emit ChangeStateRequested(); }

bool CheckBoxWidgetItem::IsClickKey(const QKeyEvent* event) const {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Backspace;
}

} // namespace Vyk
} // namespace Brevanteclor
