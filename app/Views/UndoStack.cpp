#include "app/Views/UndoStack.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Main/UndoCommand.h"
#include "app/Wrappers/PdfDocument.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

UndoStack::UndoStack(int limit, QObject* parent) : QObject(parent), m_limit(std::max(1, limit)) {}

UndoStack::~UndoStack() {
  qDeleteAll(m_commands);
  m_commands.clear();
}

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

// The three states follow from the list and the index.
void UndoStack::Update() { SetState(m_index >= 0, m_index + 1 < m_commands.size(), cleanReachable && m_index == -1); }

bool UndoStack::Push(UndoCommand* command) {
  if (!command)
    return false;
  if (!command->Execute()) {
    // A first step that failed after taking the document's snapshot has
    // ended the document's own redo states: the undone commands above would
    // move the history and change nothing. A refused step took none.
    PdfDocument* document = command->GetDocument();
    delete command;
    if (m_commands.size() > m_index + 1 && document && !document->CanRedo())
      DropRedoCommands();
    return false;
  }
  DropRedoCommands();
  if (m_commands.size() >= m_limit) {
    delete m_commands.takeFirst();
    --m_index;
    cleanReachable = false;
  }
  m_commands.append(command);
  ++m_index;
  Update();
  return true;
}

void UndoStack::DropRedoCommands() {
  while (m_commands.size() > m_index + 1)
    delete m_commands.takeLast();
  Update();
}

void UndoStack::MarkUnrecordedChange() {
  cleanReachable = false;
  Update();
}

void UndoStack::SetClean() {
  qDeleteAll(m_commands);
  m_commands.clear();
  m_index = -1;
  cleanReachable = true;
  Update();
}

void UndoStack::Undo() {
  ++m_undoCalls;
  if (m_index < 0 || m_index >= m_commands.size())
    return;
  try {
    m_commands[m_index]->undo();
    --m_index;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  Update();
  emit SnapshotMoved();
}

void UndoStack::Redo() {
  ++m_redoCalls;
  if (m_index + 1 >= m_commands.size())
    return;
  ++m_index;
  try {
    m_commands[m_index]->redo();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  Update();
  emit SnapshotMoved();
}

} // namespace Vyk
} // namespace Brevanteclor
