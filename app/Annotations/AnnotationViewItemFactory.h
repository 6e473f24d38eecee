#pragma once
// Makes the on-page item of a model by its kind: the kinds with a behaviour
// of their own (links, attachments, the stroked shapes, stamps, carets,
// free texts, sticky notes) get their item class, every other kind the common item.
#include "app/Annotations/Annotation.h"

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class AnnotationViewItem;

class AnnotationViewItemFactory {
public:
  // parent: the page item's annotation layer. Null for a null model.
  static AnnotationViewItem* Create(const AnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
