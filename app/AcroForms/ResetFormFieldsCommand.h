#pragma once
// A form reset through a push button's reset-form action: one undo step for
// every field it puts back. Signatures stay as they are. It asks the
// signed-document question like every other form change.
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class ResetFormFieldsCommand : public SignedDocChangeStateUndoCommand {
public:
  ResetFormFieldsCommand(MainDocView* view, PushButtonAcroFormPtr button);

protected:
  void UndoAction() override;
  // "Vyk::ERR_WRONG_PARAM" when the button's action is no reset-form action.
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  PushButtonAcroFormPtr m_button;
};

} // namespace Vyk
} // namespace Brevanteclor
