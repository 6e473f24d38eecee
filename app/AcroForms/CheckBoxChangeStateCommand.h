#pragma once
// A click on a check box: the widget switches to the opposite of what it
// shows, and every widget of its field (the group, the clicked one last) is
// redrawn after the change, its undo and its redo.
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/SignedDocChangeStateUndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class CheckBoxChangeStateCommand : public FormSignedDocChangeStateUndoCommand {
public:
  CheckBoxChangeStateCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view, int pageNo,
                             CheckBoxAcroFormPtr field, const QVector<CheckBoxAcroFormPtr>& group,
                             const FormViewUpdater& updater);
  void UndoAction() override;
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  void UpdateView();

  int m_pageNo;
  CheckBoxAcroFormPtr m_field;
  QVector<CheckBoxAcroFormPtr> m_group;
};

} // namespace Vyk
} // namespace Brevanteclor
