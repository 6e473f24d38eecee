#pragma once
// A rubber stamp: named artwork, turned freely about its centre (clockwise degrees).
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
#include "app/Annotations/MarkupAnnotation.h"

class QImage;

namespace Brevanteclor {
namespace Vyk {

class StampAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_STAMP; }
  qreal GetRotate() const;
  void SetRotate(const qreal& angle);
  // The stamp's icon name by the stamp table; STAMP_OTHER for any other name
  // (and when it cannot be read).
  STAMP_TYPE GetIconType() const;
  // Writes the table's name of type; a code outside the table changes
  // nothing.
  void SetIconType(int type);
  // The artwork of a stamp of that type drawn for a page zoom of scale (the
  // picture under the pointer while a stamp is placed); a null image when
  // the type has no name or the artwork cannot be drawn.
  static void GetCursorImage(int type, QImage& image, qreal scale);
};
typedef std::shared_ptr<StampAnnotation> StampAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
