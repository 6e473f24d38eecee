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

void MoveMultipleAnnotationsCommand::UndoAction() { Refresh(); }

void MoveMultipleAnnotationsCommand::RedoAction() { Refresh(); }

void MoveMultipleAnnotationsCommand::Refresh() {
  // The document's step brought the models back or forth; moving them by
  // nothing changes none of them. The items then take their models' places:
  // left where the group dragged them, they would show the drag after undo.
  m_controller->MoveAnnotations(m_keys, OffsetAUS(0, 0));
  m_controller->ReplaceItemsFromModels();
}

} // namespace Vyk
} // namespace Brevanteclor
