#include "app/Annotations/ChangeAnnotationOpacityCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationOpacityCommand::ChangeAnnotationOpacityCommand(const QVector<AnnotationViewItem*>& items,
                                                               AnnotationController* controller, double opacity)
    : ChangeAnnotationBaseCommand(items, controller), m_value(opacity) {}

void ChangeAnnotationOpacityCommand::Apply(const AnnotationPtr& annotation) { annotation->SetOpacity(m_value); }

bool ChangeAnnotationOpacityCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  // The panel's control shows the unchanged value again.
  m_controller->SelectItems(m_items);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
