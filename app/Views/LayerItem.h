#pragma once
// A plain item that groups child items of a page and can paint one image.
#include <QGraphicsItem>
#include <QImage>

namespace Brevanteclor {
namespace Vyk {

class LayerItem : public QGraphicsItem {
public:
  explicit LayerItem(QGraphicsItem* parent);
  void SetBoundingRect(const QRectF& rect);
  void SetImage(const QImage& image);
  const QImage& GetImage() const { return m_image; }
  void SetIgnoresTransformations(bool ignore);
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QRectF m_rect;
  QImage m_image;
};

} // namespace Vyk
} // namespace Brevanteclor
