#include "app/Annotations/MoveMultipleAnnotationsCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"

#include "app/Annotations/AnnotationController.h"

namespace Brevanteclor {
namespace Vyk {

MoveMultipleAnnotationsCommand::MoveMultipleAnnotationsCommand(MainDocView* view, const QVector<AnnotationInfo>& keys,
                                                               const OffsetAUS& offset,
                                                               AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_keys(keys), m_offset(offset), m_controller(controller) {}

void MoveMultipleAnnotationsCommand::FirstTimeRedoAction() {
  // The items were dragged with their group already.
  m_controller->MoveAnnotations(m_keys, m_offset);
}

void MoveMultipleAnnotationsCommand::UndoAction() { m_controller->ReplaceItemsFromModels(); }

void MoveMultipleAnnotationsCommand::RedoAction() { m_controller->ReplaceItemsFromModels(); }

} // namespace Vyk
} // namespace Brevanteclor
