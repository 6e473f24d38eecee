#pragma once
// A square annotation: a rectangle drawn in the annotation rectangle, with an
// optional interior colour and an inner rectangle (/RD) for the shape itself.
#include "app/Annotations/MarkupAnnotation.h"

#include <QColor>

namespace Brevanteclor {
namespace Vyk {

class SquareAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_SQUARE; }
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
};
typedef std::shared_ptr<SquareAnnotation> SquareAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
