#pragma once
// A square annotation: a rectangle drawn in the annotation rectangle, with an
// optional interior colour and an inner rectangle (/RD) for the shape itself.
#include "app/Annotations/MarkupAnnotation.h"

#include <QColor>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Square;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class SquareAnnotation : public MarkupAnnotation {
public:
  SquareAnnotation(const std::shared_ptr<MUZ::DAL::Square>& annotation, PdfDocument* document,
                   const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_SQUARE; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  // Qt::transparent when there is no interior colour (or it cannot be read).
  QColor GetInteriorColor() const;
  // Qt::transparent removes the interior colour.
  void SetInteriorColor(const QColor& color);
  // The shape's own boundary; the bounding rectangle without /RD, the empty
  // rectangle when it cannot be read.
  RectAUS GetInnerRect() const;
  // Stores /RD so the shape's boundary becomes rect; one outside the
  // rectangle is refused and changes nothing.
  void SetInnerRect(const RectAUS& rect);

private:
  std::shared_ptr<MUZ::DAL::Square> m_square;
};
typedef std::shared_ptr<SquareAnnotation> SquareAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
