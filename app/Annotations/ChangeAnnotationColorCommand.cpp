#include "app/Annotations/ChangeAnnotationColorCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationColorCommand::ChangeAnnotationColorCommand(const QVector<AnnotationViewItem*>& items,
                                                           AnnotationController* controller, const QColor& colour,
                                                           bool noColor)
    : ChangeAnnotationBaseCommand(items, controller), m_value(colour), m_noColor(noColor) {}

void ChangeAnnotationColorCommand::Apply(const AnnotationPtr& annotation) { annotation->SetColor(m_value, m_noColor); }

} // namespace Vyk
} // namespace Brevanteclor
