#include "app/AcroForms/UndoCommandStub.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"

#include <QUndoStack>

namespace Brevanteclor {
namespace Vyk {

FormUndoCommand::FormUndoCommand(MUZ::DAL::Core::Ptr core, QWidget* view) : m_view(view), m_core(std::move(core)) {}

FormUndoCommand::~FormUndoCommand() = default;

void FormUndoCommand::redo() {
  if (!m_firstTime) {
    {
      MUZ::DAL::Core::AutoLock lock(m_core);
      m_core->Redo();
    }
    RedoAction();
    return;
  }
  m_firstTime = false;
  KOB::Errors failure;
  bool failed = false;
  {
    MUZ::DAL::Core::AutoLock lock(m_core);
    m_core->TakeSnapshot();
    try {
      FirstTimeRedoAction();
    } catch (const KOB::Errors& errors) {
      failure = errors;
      failed = true;
    } catch (const std::exception& e) {
      failure = ErrorsFromStdException(e, __PRETTY_FUNCTION__, __LINE__);
      failed = true;
    }
    if (failed) {
      // The step holds whatever the change wrote before it failed: take it
      // back, and drop the step from the redo list.
      try {
        m_core->Undo(false);
      } catch (const KOB::Errors& errors) {
        VYK_LOG << "Rolling back a failed command:" << ErrorsToQString(errors);
      }
    }
  }
  if (!failed)
    return;
  m_succeeded = false;
  setObsolete(true);
  // The box is shown with the document unlocked.
  if (!failure.empty() && failure.back().GetCode() == "MUZ::ERR_CANNOT_MAP_CHARACTER")
    InfoMessageDialog::Exec(QObject::tr("Current font does not contain the character you want to insert. Please, "
                                        "choose another font."),
                            m_view);
  else
    ErrorMessageDialog::Exec(failure, m_view);
}

void FormUndoCommand::undo() {
  {
    MUZ::DAL::Core::AutoLock lock(m_core);
    m_core->Undo(true);
  }
  UndoAction();
}

bool FormUndoCommand::Execute(QUndoStack& stack, FormUndoCommand* command) {
  if (!command)
    return false;
  if (!command->CheckSignedDocEditingAllowance()) {
    delete command;
    return false;
  }
  // The stack deletes a command that made itself obsolete in its first redo;
  // a kept one moves the index on by one.
  const int before = stack.index();
  stack.push(command);
  return stack.index() == before + 1;
}

} // namespace Vyk
} // namespace Brevanteclor
