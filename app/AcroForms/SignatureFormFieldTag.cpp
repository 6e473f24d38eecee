/*
 * Draws the label from one path built in the constructor, which gives both the outline and the
 * bounding rectangle.
 */
#include "app/AcroForms/SignatureFormFieldTag.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QTextOption>

namespace Brevanteclor {
namespace Vyk {

SignatureFormFieldTag::SignatureFormFieldTag(QGraphicsItem* parent) : QGraphicsItem(parent) {
  // The tip at y 11 lies midway between the edges at 5 and 17, and the slant starts at x 46.
  tagPath.moveTo(5, 5);
  tagPath.lineTo(46, 5);
  tagPath.lineTo(56, 11);
  tagPath.lineTo(46, 17);
  tagPath.lineTo(5, 17);
  tagPath.closeSubpath();
  // The label keeps its size whatever the zoom; clicks go to the field.
  setFlag(ItemIgnoresTransformations, true);
  setAcceptedMouseButtons(Qt::NoButton);
  setAcceptHoverEvents(false);
}

// The pen reaches half a unit past the path, so one unit is added on each side: 53 by 14 from (4,
// 4).
QRectF SignatureFormFieldTag::boundingRect() const { return tagPath.boundingRect().adjusted(-1, -1, 1, 1); }

void SignatureFormFieldTag::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(Qt::red, 1, Qt::SolidLine));
  painter->setBrush(QColor(255, 0, 0, 100));
  painter->drawPath(tagPath);
  painter->setPen(Qt::black);
  QFont font = painter->font();
  font.setPixelSize(9);
  painter->setFont(font);
  // The translation is looked up under SignatureWidgetItem, not this class.
  painter->drawText(QRectF(6, 5, 46, 12), QCoreApplication::translate("SignatureWidgetItem", "Sign here"),
                    QTextOption());
  painter->restore();
}

} // namespace Vyk
} // namespace Brevanteclor
