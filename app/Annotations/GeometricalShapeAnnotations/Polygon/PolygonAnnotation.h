#pragma once
// A polygon annotation: a closed path through its vertices.
#include "app/Annotations/MarkupAnnotation.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class PolygonAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_POLYGON; }
  QVector<PointAUS> GetPolygon() const;
  void SetPolygon(const QVector<PointAUS>& points);
  void Move(const OffsetAUS& offset) override;
};
typedef std::shared_ptr<PolygonAnnotation> PolygonAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
