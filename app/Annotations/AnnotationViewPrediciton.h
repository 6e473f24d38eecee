#pragma once
// The drag preview of an on-page annotation: what the annotation will look
// like while it is moved, resized or turned, drawn as a dashed blue outline
// one screen pixel wide at any zoom, while the item itself stays put until
// the drag is done. Each kind lays out its own outline on the rectangle its
// item gives it; a drag carries it along by the preview's transform.
#include <QGraphicsObject>
#include <QPainterPath>
#include <QTransform>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class AnnotationViewPrediciton : public QGraphicsObject {
  Q_OBJECT
public:
  explicit AnnotationViewPrediciton(QGraphicsItem* parent = nullptr);

  virtual void SetSize(qreal width, qreal height);
  // The item's rectangle, in the preview's coordinates at rest.
  virtual void SetBoundingRect(const QRectF& rect);
  virtual void SetVisible(bool visible) { setVisible(visible); }
  qreal GetPenWidth() const;

  // The kind's outline at rest, in the preview's own coordinates (none for
  // the kinds that are never dragged, or that draw their outline rectangle
  // themselves).
  virtual QPainterPath GetOutline() const { return QPainterPath(); }
  // The outline as it is shown, in the coordinates of the item below.
  virtual QPainterPath GetPath() const;
  // Shows the outline carried by a drag (moved, stretched or turned); the
  // placement acts in the coordinates of the item below, whatever place and
  // turn the preview has of its own.
  virtual void ShowPlaced(const QTransform& placement);
  // Hidden, back on its item.
  virtual void Rest();
  // The view whose interaction mode the preview's own handles consult.
  virtual void SetView(MainDocView* view) { Q_UNUSED(view); }
  // The rotation handle the preview carries, if any.
  virtual QGraphicsItem* GetRotationHandle() const { return nullptr; }

protected:
  // The preview's own turn about its origin point, without the drag's
  // transform or its place (the scene applies turn, transform, place).
  QTransform OwnTurn() const;
  // The drag's placement (in the item's coordinates) as the preview's
  // transform.
  void SetPlacement(const QTransform& placement);
  // The outline with the preview's dashed cosmetic pen.
  void DrawOutline(QPainter* painter) const;
  // What that pen reaches at zoom 1.
  QRectF OutlineBounds() const;
};

} // namespace Vyk
} // namespace Brevanteclor
