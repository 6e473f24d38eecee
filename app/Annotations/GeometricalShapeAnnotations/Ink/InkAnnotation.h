#pragma once
// An ink annotation: free-hand strokes.
#include "app/Annotations/MarkupAnnotation.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

// One stroke, in application user space.
typedef QVector<PointAUS> LineAUS;

class InkAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_INK; }
  QVector<QVector<PointAUS>> GetLines() const;
  void SetLines(const QVector<QVector<PointAUS>>& lines);
  void Move(const OffsetAUS& offset) override;
};
typedef std::shared_ptr<InkAnnotation> InkAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
