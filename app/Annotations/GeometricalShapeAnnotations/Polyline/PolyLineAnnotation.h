#pragma once
// A polyline annotation: an open path through its vertices.
#include "app/Annotations/MarkupAnnotation.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class PolyLineAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_POLYLINE; }
  QVector<PointAUS> GetPolyLine() const;
  void SetPolyLine(const QVector<PointAUS>& points);
  void Move(const OffsetAUS& offset) override;
};
typedef std::shared_ptr<PolyLineAnnotation> PolyLineAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
