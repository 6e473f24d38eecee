#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Circle.h"

namespace Brevanteclor {
namespace Vyk {

CircleAnnotation::CircleAnnotation(const std::shared_ptr<MUZ::DAL::Circle>& annotation, PdfDocument* document,
                                   const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_circle(annotation) {}

void CircleAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

QColor CircleAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor(*this, m_circle);
  }
  VYK_KIND_CATCH(return QColor(Qt::transparent))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QColor(Qt::transparent);
}

void CircleAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor(*this, m_circle, color);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

RectAUS CircleAnnotation::GetInnerRect() const {
  try {
    return KindHelpers::ReadInnerRect(*this, m_circle);
  }
  VYK_KIND_CATCH(return RectAUS(0, 0, 0, 0))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return RectAUS(0, 0, 0, 0);
}

void CircleAnnotation::SetInnerRect(const RectAUS& rect) {
  try {
    KindHelpers::WriteInnerRect(*this, m_circle, rect);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
