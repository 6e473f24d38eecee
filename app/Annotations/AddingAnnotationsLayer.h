#pragma once
// An invisible item over the whole scene while an adding tool is armed: it
// only carries the tool's cursor (a shape or a picture such as the stamp to be
// placed). It takes no mouse, hover or key events, so presses reach the page
// items below it.
#include <QGraphicsObject>

class QImage;

namespace Brevanteclor {
namespace Vyk {

class AddingAnnotationsLayer : public QGraphicsObject {
  Q_OBJECT
public:
  // The hot spot at the bottom left corner of the picture; any other mode
  // leaves it to the toolkit (the centre).
  enum HotSpot : int { HotSpotCentre = 0, HotSpotBottomLeft = 1 };

  explicit AddingAnnotationsLayer(QGraphicsItem* parent = nullptr);
  QRectF boundingRect() const override { return m_boundingRect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  void SetCursorImage(const QImage& image, int hotSpotMode);

public slots:
  // Connected to the scene's sceneRectChanged: the layer covers the scene.
  void SetBoundingRect(const QRectF& rect);

private:
  QRectF m_boundingRect;
};

} // namespace Vyk
} // namespace Brevanteclor
