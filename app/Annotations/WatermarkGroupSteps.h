#pragma once
// What the watermark group commands share: the group of a name, and the
// refresh of its members' items.
#include "app/Annotations/Annotation.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

namespace WatermarkGroupSteps {

QVector<AnnotationPtr> Group(AnnotationController* controller, const QString& name);
// Sets each member's item (when it has one) to the member's rectangle and
// repaints it.
void RefreshItems(AnnotationController* controller, const QVector<AnnotationPtr>& group);

} // namespace WatermarkGroupSteps
} // namespace Vyk
} // namespace Brevanteclor
