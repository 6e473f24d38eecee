/*
 * Carries a square's interior colour and inner rectangle between the application and the library
 * object. The conversion itself is done by the shared KindHelpers functions, which get both this
 * annotation and m_square. The four accessors end failures here: a getter then answers with a
 * neutral value, and a setter simply returns.
 */
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Square.h"

namespace Brevanteclor {
namespace Vyk {

// The base and m_square hold the same object; the member keeps its square type, which the helpers
// need.
SquareAnnotation::SquareAnnotation(const std::shared_ptr<MUZ::DAL::Square>& annotation, PdfDocument* document,
                                   const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_square(annotation) {}

void SquareAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

QColor SquareAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor(*this, m_square);
  }
  VYK_KIND_CATCH(return QColor(Qt::transparent))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  // Reached after an unknown exception, which is logged and then answered as no colour.
  return QColor(Qt::transparent);
}

void SquareAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor(*this, m_square, color);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

RectAUS SquareAnnotation::GetInnerRect() const {
  try {
    return KindHelpers::ReadInnerRect(*this, m_square);
  }
  VYK_KIND_CATCH(return RectAUS(0, 0, 0, 0))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  // Width and height 0 make SquareAnnotationViewItem::BorderOf return no border, so a failed read
  // yields no hit band.
  return RectAUS(0, 0, 0, 0);
}

void SquareAnnotation::SetInnerRect(const RectAUS& rect) {
  try {
    KindHelpers::WriteInnerRect(*this, m_square, rect);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
