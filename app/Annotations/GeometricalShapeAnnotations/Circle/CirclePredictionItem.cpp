#include "app/Annotations/GeometricalShapeAnnotations/Circle/CirclePredictionItem.h"

namespace Brevanteclor {
namespace Vyk {

void CirclePredictionItem::SetEllipse(const QRectF& inner) {
  QPainterPath path;
  if (!inner.isEmpty())
    path.addEllipse(inner);
  SetShape(path);
}

} // namespace Vyk
} // namespace Brevanteclor
