#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Square.h"

namespace Brevanteclor {
namespace Vyk {

QColor SquareAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor<MUZ::DAL::Square>(*this);
  }
  VYK_KIND_CATCH(return QColor(Qt::transparent))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QColor(Qt::transparent);
}

void SquareAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor<MUZ::DAL::Square>(*this, color);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

RectAUS SquareAnnotation::GetInnerRect() const {
  try {
    return KindHelpers::ReadInnerRect<MUZ::DAL::Square>(*this);
  }
  VYK_KIND_CATCH(return RectAUS(0, 0, 0, 0))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return RectAUS(0, 0, 0, 0);
}

void SquareAnnotation::SetInnerRect(const RectAUS& rect) {
  try {
    KindHelpers::WriteInnerRect<MUZ::DAL::Square>(*this, rect);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
