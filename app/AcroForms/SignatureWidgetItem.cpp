#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/Main/CurrentInteractionMode.h"

#include "app/Views/MainDocView.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

void SignatureWidgetItem::SetSigned(bool isSigned) {
  m_signed = isSigned;
  setCursor(isSigned ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void SignatureWidgetItem::OnEditingPredictionMouseHoverEntered() {
  // Outside a document view the hint set with the item stays.
  const MainDocView* view = nullptr;
  for (QGraphicsView* port : scene() ? scene()->views() : QList<QGraphicsView*>())
    for (QWidget* up = port; up && !view; up = up->parentWidget())
      view = qobject_cast<const MainDocView*>(up);
  if (!view)
    return;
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
