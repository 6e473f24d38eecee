#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/Main/CurrentInteractionMode.h"

#include <QCursor>
#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

void SignatureWidgetItem::SetSigned(bool isSigned) {
  m_signed = isSigned;
  setCursor(isSigned ? Qt::ArrowCursor : Qt::PointingHandCursor);
  if (isSigned)
    setToolTip(QString());
  update();
}

void SignatureWidgetItem::OnEditingPredictionMouseHoverEntered() {
  const InteractionMode mode = GetCurrentInteractionMode();
  setToolTip(!m_signed && mode.mode == 1 && mode.selectionKind == 0 ? tr("Unsigned signature field. (Click to sign)")
                                                                     : QString());
}

void SignatureWidgetItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  OnEditingPredictionMouseHoverEntered();
  AcroFormFieldBackgroundItem::hoverEnterEvent(event);
}

bool SignatureWidgetItem::IsClickKey(const QKeyEvent* event) const {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace Vyk
} // namespace Brevanteclor
