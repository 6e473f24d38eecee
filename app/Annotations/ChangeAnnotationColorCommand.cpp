#include "app/Annotations/ChangeAnnotationColorCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationColorCommand::ChangeAnnotationColorCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                                                           AnnotationController* controller, const QColor& colour,
                                                           bool noColor)
    : ChangeAnnotationBaseCommand(items, view, controller), m_noColor(noColor), m_value(colour) {}

void ChangeAnnotationColorCommand::FirstTimeRedoAction() {
  for (const AnnotationPtr& annotation : m_annotations)
    annotation->SetColor(m_value, m_noColor);
  ChangeAnnotationBaseCommand::FirstTimeRedoAction();
}

} // namespace Vyk
} // namespace Brevanteclor
