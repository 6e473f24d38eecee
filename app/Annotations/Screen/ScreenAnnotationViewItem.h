#pragma once
// The on-page item of a screen annotation: a hit area over the region where
// a media rendition is meant to appear, with the common frame. A press
// reports the activation; a release does nothing, so a click neither selects
// the screen nor deletes it with the delete tool. Media are not played in
// the page.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/Screen/ScreenAnnotation.h"

#include <QPainterPath>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

class ScreenAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  ScreenAnnotationViewItem(const ScreenAnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);

  QPainterPath shape() const override;

public slots:
  // The press and the click keep the base behaviour; they are slots here so
  // that a player or script can drive the screen as a click would.
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override { AnnotationViewItem::mousePressEvent(event); }
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void MouseClickEvent(QGraphicsSceneMouseEvent* event) override { AnnotationViewItem::MouseClickEvent(event); }
  // Border width truncated for the hit area, the pen's width as given; the
  // hit area is rebuilt at the next placing.
  void SetPenThickness(double width);
  void SetBorderDashPattern(const Brevanteclor::Vyk::DashPattern& pattern) override;
  void SetBorderRect(const RectAUS& rect) override;
  void SetBorderStyle(Brevanteclor::Vyk::BorderStyle style) { m_style = style; }
  void PlayMedia(const QString&) {}
  // The hit area: the rectangle grown by half of the border width and the
  // sensitivity margin on every side.
  void UpdateShape();

private:
  // Tests read the pen, which is never drawn.
  friend struct ScreenAnnotationViewItemProbe;

  void UpdatePen();

  ScreenAnnotationPtr m_screen;
  int m_borderWidth = 0;
  DashPattern m_dashes;
  BorderStyle m_style = BORDER_SOLID;
  QPen m_pen;
  QPainterPath m_shape;
  // Owned by the document, which outlives the item.
  PDFAction* m_action = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
