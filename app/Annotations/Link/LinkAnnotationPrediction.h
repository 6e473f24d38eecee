#pragma once
// A dashed blue outline on a link's rectangle. Links are neither moved nor
// resized, so their items attach none of their own; one attached to a link
// item starts on that item's rectangle and is kept on it by its placing.
#include "app/Annotations/Link/LinkAnnotation.h"
#include "app/Annotations/RectangleOutlinePrediction.h"

namespace Brevanteclor {
namespace Vyk {

class LinkAnnotationPrediction : public RectangleOutlinePrediction {
  Q_OBJECT
public:
  LinkAnnotationPrediction(const LinkAnnotationPtr& annotation, QGraphicsItem* parent);

  const LinkAnnotationPtr& GetLink() const { return m_annotation; }

private:
  LinkAnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
