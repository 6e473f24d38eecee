#pragma once
// Stand-in for the undo framework's command base until the document wrappers
// bring theirs: a command whose first execution opens an undo step of the
// library document and runs the change, whose undo and redo move the document
// between its steps, and which a failed first execution leaves out of the
// stack with the document as it was.
#include "pdf/dal/Core.h"

#include <QUndoCommand>
#include <memory>

class QUndoStack;
class QWidget;

namespace Brevanteclor {
namespace Vyk {

class FormUndoCommand : public QUndoCommand {
public:
  FormUndoCommand(MUZ::DAL::Core::Ptr core, QWidget* view);
  ~FormUndoCommand() override;

  void undo() override;
  void redo() override;

  virtual void UndoAction() = 0;
  virtual void FirstTimeRedoAction() = 0;
  virtual void RedoAction() = 0;
  // Whether the command may run at all (the base: yes).
  virtual bool CheckSignedDocEditingAllowance() { return true; }
  bool IsSucceeded() const { return m_succeeded; }

  // Pushes command onto stack when it may run; a refused or failed command
  // is deleted. True when it was kept.
  static bool Execute(QUndoStack& stack, FormUndoCommand* command);

protected:
  bool m_firstTime = true;
  bool m_succeeded = true;
  QWidget* m_view;
  MUZ::DAL::Core::Ptr m_core;
};

} // namespace Vyk
} // namespace Brevanteclor
