#include "app/Wrappers/CustomGraphicsPathItem.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

CustomGraphicsPathItem::CustomGraphicsPathItem(QGraphicsItem* parent)
    : QGraphicsPathItem(parent), m_composition(QPainter::CompositionMode_SourceOver) {
  setBrush(QColor(0, 100, 162, 102));
  setPen(Qt::NoPen);
  setAcceptedMouseButtons(Qt::NoButton);
}

void CustomGraphicsPathItem::SetFillEnabled(bool enabled) {
  if (m_fillEnabled == enabled)
    return;
  m_fillEnabled = enabled;
  update();
}

void CustomGraphicsPathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (!m_fillEnabled)
    return;
  painter->save();
  painter->setCompositionMode(static_cast<QPainter::CompositionMode>(m_composition));
  painter->setPen(Qt::NoPen);
  painter->setBrush(brush());
  QPainterPath filled = path();
  // Overlapping boxes of neighbouring words are filled once.
  filled.setFillRule(Qt::WindingFill);
  painter->drawPath(filled);
  painter->restore();
}

} // namespace Vyk
} // namespace Brevanteclor
