#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Circle.h"

namespace Brevanteclor {
namespace Vyk {

QColor CircleAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor<MUZ::DAL::Circle>(*this);
  }
  VYK_KIND_CATCH(return QColor(Qt::transparent))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QColor(Qt::transparent);
}

void CircleAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor<MUZ::DAL::Circle>(*this, color);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

RectAUS CircleAnnotation::GetInnerRect() const {
  try {
    return KindHelpers::ReadInnerRect<MUZ::DAL::Circle>(*this);
  }
  VYK_KIND_CATCH(return RectAUS(0, 0, 0, 0))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return RectAUS(0, 0, 0, 0);
}

void CircleAnnotation::SetInnerRect(const RectAUS& rect) {
  try {
    KindHelpers::WriteInnerRect<MUZ::DAL::Circle>(*this, rect);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
