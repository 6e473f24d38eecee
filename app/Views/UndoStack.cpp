#include "app/Views/UndoStack.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Main/UndoCommand.h"
#include "app/Wrappers/PdfDocument.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

// A limit below one would leave a full list with nothing to drop.
UndoStack::UndoStack(int limit, QObject* parent) : QObject(parent), limit(std::max(1, limit)) {}

UndoStack::~UndoStack() {
  qDeleteAll(commands);
  commands.clear();
}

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
  bool turnedDirty = false;
  if (commands.size() > index + 1) {
    while (commands.size() > index + 1)
      delete commands.takeLast();
    canRedo = false;
    commands.append(command);
    turnedDirty = index == -1;
    ++index;
    emit CanRedoChanged(false);
  } else {
    if (commands.size() < limit) {
      // An empty list is not always a saved state: an unrecorded change, or
      // commands dropped at the limit and then after undoing, keep the
      // document apart from its file until the next save.
      if (commands.isEmpty())
        turnedDirty = true;
    } else {
      delete commands.takeFirst();
      --index;
      cleanReachable = false;
    }
    commands.append(command);
    ++index;
  }
  if (!canUndo) {
    canUndo = true;
    emit CanUndoChanged(true);
  }
  if (turnedDirty)
    emit CleanChanged(false);
  return true;
}

void UndoStack::DropRedoCommands() {
  bool removed = false;
  while (index < commands.size() - 1) {
    delete commands.takeLast();
    removed = true;
  }
  if (removed) {
    canRedo = false;
    emit CanRedoChanged(false);
  }
}

void UndoStack::MarkUnrecordedChange() {
  const bool wasClean = IsClean();
  cleanReachable = false;
  if (wasClean)
    emit CleanChanged(false);
}

void UndoStack::SetClean() {
  qDeleteAll(commands);
  commands.clear();
  canUndo = false;
  canRedo = false;
  cleanReachable = true;
  index = -1;
  emit CleanChanged(true);
  emit CanUndoChanged(false);
  emit CanRedoChanged(false);
}

void UndoStack::Undo() {
  if (!canUndo)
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
  if (index < 0) {
    canUndo = false;
    emit CanUndoChanged(false);
  }
  if (index == commands.size() - 2) {
    canRedo = true;
    emit CanRedoChanged(true);
  }
  if (index == -1 && cleanReachable)
    emit CleanChanged(true);
  emit SnapshotMoved();
}

void UndoStack::Redo() {
  if (!canRedo)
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
  if (index >= commands.size() - 1) {
    canRedo = false;
    emit CanRedoChanged(false);
  }
  if (index == 0) {
    canUndo = true;
    emit CanUndoChanged(true);
    emit CleanChanged(false);
  }
  emit SnapshotMoved();
}

} // namespace Vyk
} // namespace Brevanteclor
