#pragma once
// The replies that a pop-up note's editor shows as reply widgets.
#include "app/Annotations/Annotation.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

// Every direct reply of the annotation except the review and marked state
// replies, which the comments panel shows as states. A reply list the library
// cannot read throws its error to the caller.
QVector<MarkupAnnotationPtr> ShownReplies(const AnnotationPtr& annotation);

} // namespace Vyk
} // namespace Brevanteclor
