#pragma once
// The red "Sign here" label at the top left corner of an unsigned signature
// field: 51 by 12 units with a pointed right end, at a fixed size on screen.
#include <QGraphicsItem>
#include <QPainterPath>

namespace Brevanteclor {
namespace Vyk {

class SignatureFormFieldTag : public QGraphicsItem {
public:
  explicit SignatureFormFieldTag(QGraphicsItem* parent);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  const QPainterPath& GetPath() const { return tagPath; }

private:
  QPainterPath tagPath;
};

} // namespace Vyk
} // namespace Brevanteclor
