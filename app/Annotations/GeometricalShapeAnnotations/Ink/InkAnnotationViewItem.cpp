#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QVector<QVector<PointAUS>> InkAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  return m_model->GetLines();
}

} // namespace Vyk
} // namespace Brevanteclor
