#pragma once
// What an undo stack keeps that it does not tell: how many commands it holds,
// and whether its last step was an undo (0) or a redo (1). Only the stack's
// own steps read these, so tests reach them from outside.
namespace Brevanteclor {
namespace Vyk {

class UndoStack;

int CommandCount(const UndoStack& stack);
int LastStep(const UndoStack& stack);

} // namespace Vyk
} // namespace Brevanteclor
