#pragma once
// A new value of a combo box: an option or a typed text. The old value lives
// in the document's undo step; undo and redo only bring the views in line.
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class ComboBoxSelectionChangeCommand : public SignedDocChangeStateUndoCommand {
public:
  ComboBoxSelectionChangeCommand(MainDocView* view, int pageNo, ComboBoxAcroFormPtr field,
                                 const ComboBoxSelection& selection);

protected:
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
