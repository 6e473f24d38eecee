#include "app/AcroForms/SignatureWidgetItem.h"

#include <QCursor>
#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

void SignatureWidgetItem::SetSigned(bool isSigned) { setCursor(isSigned ? Qt::ArrowCursor : Qt::PointingHandCursor); }

bool SignatureWidgetItem::IsClickKey(const QKeyEvent* event) const {
  return AcroFormFieldBackgroundItem::IsClickKey(event) || event->key() == Qt::Key_Return ||
         event->key() == Qt::Key_Enter;
}

} // namespace Vyk
} // namespace Brevanteclor
