#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QPainterPath CircleAnnotationViewItem::BuildShapeOutline() { return EllipseOf(m_model->GetInnerRect()); }

void CircleAnnotationViewItem::SetInnerRect(const RectAUS& rect) {
  prepareGeometryChange();
  ReplaceShapeOutline(EllipseOf(rect));
  update();
}

QPainterPath CircleAnnotationViewItem::EllipseOf(const RectAUS& inner) const {
  QPainterPath path;
  // An unreadable inner rectangle comes back empty: the frame alone then.
  if (inner.width <= 0 || inner.height <= 0)
    return path;
  path.addEllipse(MapRectFromUserSpace(inner));
  return path;
}

} // namespace Vyk
} // namespace Brevanteclor
