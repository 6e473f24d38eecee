#include "app/Views/UndoStack.h"

namespace Brevanteclor {
namespace Vyk {

void UndoStack::SetState(bool canUndo, bool canRedo, bool clean) {
  const bool undoChanged = canUndo != m_canUndo, redoChanged = canRedo != m_canRedo, cleanChanged = clean != m_clean;
  m_canUndo = canUndo;
  m_canRedo = canRedo;
  m_clean = clean;
  if (undoChanged)
    emit CanUndoChanged(canUndo);
  if (redoChanged)
    emit CanRedoChanged(canRedo);
  if (cleanChanged)
    emit CleanChanged(clean);
}

} // namespace Vyk
} // namespace Brevanteclor
