#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QPainterPath CircleAnnotationViewItem::BuildShapeOutline() {
  QPainterPath path;
  // An unreadable inner rectangle comes back empty: the frame alone then.
  const RectAUS inner = m_model->GetInnerRect();
  if (inner.width <= 0 || inner.height <= 0)
    return path;
  path.addEllipse(MapRectFromUserSpace(inner));
  return path;
}

} // namespace Vyk
} // namespace Brevanteclor
