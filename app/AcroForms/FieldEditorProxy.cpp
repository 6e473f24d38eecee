#include "app/AcroForms/FieldEditorProxy.h"

namespace Brevanteclor {
namespace Vyk {

void FieldEditorProxy::SetPainted(bool painted) {
  if (painted == m_painted)
    return;
  m_painted = painted;
  update();
}

void FieldEditorProxy::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  if (m_painted)
    QGraphicsProxyWidget::paint(painter, option, widget);
}

} // namespace Vyk
} // namespace Brevanteclor
