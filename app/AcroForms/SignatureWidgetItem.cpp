/*
 * Derives the cursor, hint, click keys and frame of a signature field from its signed flag, the
 * application's mode and the current look.
 */
#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/CurrentInteractionMode.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

void SignatureWidgetItem::SetSigned(bool isSigned) {
  m_signed = isSigned;
  setCursor(isSigned ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // Only the signed state clears the hint here; for an unsigned field it is set on hovering.
  if (isSigned)
    setToolTip(QString());
  update();
}

void SignatureWidgetItem::OnEditingPredictionMouseHoverEntered() {
  // The mode is read anew on each hover, so a tool changed since the last one is taken into
  // account.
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

// Sets only style and width; the colour stays as the caller's pen has it.
bool SignatureWidgetItem::GetFramePen(WidgetItemState look, qreal, QPen& pen) const {
  pen.setStyle(look == WidgetItemState::Pressed ? Qt::DashLine : Qt::SolidLine);
  pen.setWidthF(UIScaledF(look == WidgetItemState::Hover ? 2 : 1));
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
