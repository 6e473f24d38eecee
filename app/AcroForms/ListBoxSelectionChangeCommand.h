#pragma once
// A new selection of a list box. The old value lives in the
// document's undo step; undo and redo only bring the views in line.
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/SignedDocChangeStateUndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class ListBoxSelectionChangeCommand : public FormSignedDocChangeStateUndoCommand {
public:
  ListBoxSelectionChangeCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view, int pageNo,
                                ListBoxAcroFormPtr field, const QVector<int>& selection,
                                const FormViewUpdater& updater);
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
