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

void CustomGraphicsPathItem::SetPaintingVisible(bool visible) {
  if (m_visible == visible)
    return;
  m_visible = visible;
  update();
}

void CustomGraphicsPathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (!m_visible)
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
