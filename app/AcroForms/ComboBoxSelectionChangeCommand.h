#pragma once
// A new value of a combo box: an option or a typed text. The old value lives in the
// document's undo step; undo and redo only bring the views in line.
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/SignedDocChangeStateUndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class ComboBoxSelectionChangeCommand : public FormSignedDocChangeStateUndoCommand {
public:
  ComboBoxSelectionChangeCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view, int pageNo,
                                 ComboBoxAcroFormPtr field, const ComboBoxSelection& selection,
                                 const FormViewUpdater& updater);
  void UndoAction() override;
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  int m_pageNo;
  ComboBoxAcroFormPtr m_field;
  ComboBoxSelection m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
