#include "tests/app/UndoStackCommandCount.h"

#include "app/Views/UndoStack.h"

namespace Brevanteclor {
namespace Vyk {

namespace {

using CommandList = QList<UndoCommand*>;

// An explicit instantiation may name private members; the friends it defines
// hand them to the functions below. Only this file instantiates it.
template <CommandList UndoStack::*Commands, int UndoStack::*Step> struct UndoStackReader {
  friend const CommandList& UndoStackCommands(const UndoStack& stack) { return stack.*Commands; }
  friend int UndoStackLastStep(const UndoStack& stack) { return stack.*Step; }
};

const CommandList& UndoStackCommands(const UndoStack& stack);
int UndoStackLastStep(const UndoStack& stack);

template struct UndoStackReader<&UndoStack::commands, &UndoStack::lastStep>;

} // namespace

int CommandCount(const UndoStack& stack) { return UndoStackCommands(stack).size(); }

int LastStep(const UndoStack& stack) { return UndoStackLastStep(stack); }

} // namespace Vyk
} // namespace Brevanteclor
