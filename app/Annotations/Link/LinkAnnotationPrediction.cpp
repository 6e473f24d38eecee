#include "app/Annotations/Link/LinkAnnotationPrediction.h"

#include "app/Annotations/Link/LinkAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

LinkAnnotationPrediction::LinkAnnotationPrediction(const LinkAnnotationPtr& annotation, QGraphicsItem* parent)
    : RectangleOutlinePrediction(Qt::DashLine, parent), m_annotation(annotation) {
  if (auto* link = dynamic_cast<LinkAnnotationViewItem*>(parent))
    SetBoundingRect(mapRectFromParent(link->GetRect()));
}

} // namespace Vyk
} // namespace Brevanteclor
