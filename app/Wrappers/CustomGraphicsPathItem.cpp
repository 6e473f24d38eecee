/*
 * Paints a path as a plain brush fill in a chosen composition mode, with the fill flag deciding in
 * paint whether anything is drawn.
 */
#include "app/Wrappers/CustomGraphicsPathItem.h"

#include <QBrush>

namespace Brevanteclor {
namespace Vyk {

CustomGraphicsPathItem::CustomGraphicsPathItem(const QColor& color, QPainter::CompositionMode compositionMode,
                                               QGraphicsItem* parent)
    : QGraphicsPathItem(parent), m_compositionMode(compositionMode) {
  setBrush(QBrush(color, Qt::SolidPattern));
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
  // The composition mode is painter state, so it is put back here rather than left to affect
  // whatever is drawn next.
  painter->save();
  painter->setCompositionMode(m_compositionMode);
  painter->fillPath(path(), brush());
  painter->restore();
}

void SetCustomGraphicsPath(CustomGraphicsPathItem* item, QPainterPath path) {
  // The path came by value, so the caller's own copy keeps its fill rule.
  path.setFillRule(Qt::WindingFill);
  item->setPath(path);
}

} // namespace Vyk
} // namespace Brevanteclor
