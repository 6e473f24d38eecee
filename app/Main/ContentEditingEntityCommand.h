#pragma once
// The base of commands that edit a page's content entities; it adds nothing
// to the undo command yet.
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class ContentEditingEntityCommand : public UndoCommand {
public:
  using UndoCommand::UndoCommand;
};

} // namespace Vyk
} // namespace Brevanteclor
