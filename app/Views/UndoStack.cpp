#include "app/Views/UndoStack.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Main/UndoCommand.h"
#include "app/Wrappers/PdfDocument.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

UndoStack::UndoStack(int limit, QObject* parent) : QObject(parent), limit(std::max(1, limit)) {}

UndoStack::~UndoStack() {
  qDeleteAll(commands);
  commands.clear();
}

void UndoStack::SetState(bool undoable, bool redoable, bool clean) {
  const bool undoChanged = undoable != canUndo, redoChanged = redoable != canRedo, cleanChanged = clean != m_clean;
  canUndo = undoable;
  canRedo = redoable;
  m_clean = clean;
  if (undoChanged)
    emit CanUndoChanged(undoable);
  if (redoChanged)
    emit CanRedoChanged(redoable);
  if (cleanChanged)
    emit CleanChanged(clean);
}

// The three states follow from the list and the index.
void UndoStack::Update() { SetState(index >= 0, index + 1 < commands.size(), cleanReachable && index == -1); }

bool UndoStack::Push(UndoCommand* command) {
  if (!command)
    return false;
  if (!command->Execute()) {
    // A first step that failed after taking the document's snapshot has
    // ended the document's own redo states: the undone commands above would
    // move the history and change nothing. A refused step took none.
    PdfDocument* document = command->GetDocument();
    delete command;
    if (commands.size() > index + 1 && document && !document->CanRedo())
      DropRedoCommands();
    return false;
  }
  DropRedoCommands();
  if (commands.size() >= limit) {
    delete commands.takeFirst();
    --index;
    cleanReachable = false;
  }
  commands.append(command);
  ++index;
  Update();
  return true;
}

void UndoStack::DropRedoCommands() {
  while (commands.size() > index + 1)
    delete commands.takeLast();
  Update();
}

void UndoStack::MarkUnrecordedChange() {
  cleanReachable = false;
  Update();
}

void UndoStack::SetClean() {
  qDeleteAll(commands);
  commands.clear();
  index = -1;
  cleanReachable = true;
  Update();
}

void UndoStack::Undo() {
  ++m_undoCalls;
  if (index < 0 || index >= commands.size())
    return;
  lastStep = 0;
  try {
    commands[index]->undo();
    --index;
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
  if (index + 1 >= commands.size())
    return;
  lastStep = 1;
  ++index;
  try {
    commands[index]->redo();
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
