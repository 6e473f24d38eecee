#pragma once
// The drag preview of an on-page annotation: a dashed blue outline, one
// screen pixel wide at any zoom, that follows the pointer while the item
// itself stays put until the move is done.
#include <QGraphicsItem>
#include <QPainterPath>

namespace Brevanteclor {
namespace Vyk {

class AnnotationViewPrediciton : public QGraphicsItem {
public:
  explicit AnnotationViewPrediciton(QGraphicsItem* parent = nullptr);

  // The outline, in the preview's own coordinates.
  void SetPath(const QPainterPath& path);
  const QPainterPath& GetPath() const { return m_path; }
  void SetVisible(bool visible) { setVisible(visible); }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QPainterPath m_path;
};

} // namespace Vyk
} // namespace Brevanteclor
