#pragma once
// The black line round a thumbnail's picture. It is drawn at screen pixels
// (the cell's zoom does not scale it) and turns with the picture.
#include "app/PreviewPanel/ThumbnailPageItem.h"

#include <QGraphicsItem>

namespace Brevanteclor {
namespace Vyk {

class ThumbnailPageItem::ThumbnailPageFrameItem : public QGraphicsItem {
public:
  explicit ThumbnailPageFrameItem(ThumbnailPageItem* cell);

  void SetRect(const QRectF& rect);
  QRectF GetRect() const { return m_rect; }
  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QRectF m_rect;
};

} // namespace Vyk
} // namespace Brevanteclor
