#pragma once
// A form reset through a push button's reset-form action: one undo step for
// every field it puts back. Signatures stay as they are, so the reset asks
// no signed-document question.
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/Main/UndoCommand.h"

#include <memory>

namespace Brevanteclor {
namespace Vyk {
namespace Model {
namespace PDF {
class ResetAction;
}
} // namespace Model

class ResetFormFieldsCommand : public UndoCommand {
public:
  ResetFormFieldsCommand(MainDocView* view, PushButtonAcroFormPtr button,
                         std::shared_ptr<Model::PDF::ResetAction> action);

protected:
  void UndoAction() override;
  // The action carried out on the view, then the fields redrawn;
  // "Vyk::ERR_WRONG_PARAM" without an action.
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  PushButtonAcroFormPtr m_button;
  std::shared_ptr<Model::PDF::ResetAction> m_action;
};

} // namespace Vyk
} // namespace Brevanteclor
