/*
 * Writes one opacity into the annotations held by the base command, then lets the base finish the
 * first run. When the signed-document check refuses the edit, the selection goes to the controller
 * again before the refusal is returned.
 */
#include "app/Annotations/ChangeAnnotationOpacityCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationOpacityCommand::ChangeAnnotationOpacityCommand(const QVector<AnnotationViewItem*>& items,
                                                               MainDocView* view, AnnotationController* controller,
                                                               double opacity)
    : ChangeAnnotationBaseCommand(items, view, controller), m_value(opacity) {}

void ChangeAnnotationOpacityCommand::FirstTimeRedoAction() {
  for (const AnnotationPtr& annotation : m_annotations)
    annotation->SetOpacity(m_value);
  // The base step comes after the loop, so it runs with the new opacity already set on every
  // annotation in the list.
  ChangeAnnotationBaseCommand::FirstTimeRedoAction();
}

bool ChangeAnnotationOpacityCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  // The panel's control shows the unchanged value again.
  m_controller->SelectItems(m_items);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
