#pragma once
// A new selection of a list box. The old value lives in the document's undo
// step; undo and redo only bring the views in line.
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class ListBoxSelectionChangeCommand : public SignedDocChangeStateUndoCommand {
public:
  ListBoxSelectionChangeCommand(MainDocView* view, int pageNo, ListBoxAcroFormPtr field, const QVector<int>& selection);

protected:
  void UndoAction() override;
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  int m_pageNo;
  ListBoxAcroFormPtr m_field;
  QVector<int> m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
