#pragma once
// A click on a check box: the widget switches to the opposite of what it
// shows, and every widget of its field (the group, each on its own page, the
// clicked one last) is redrawn after the change, its undo and its redo.
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class CheckBoxChangeStateCommand : public SignedDocChangeStateUndoCommand {
public:
  CheckBoxChangeStateCommand(MainDocView* view, int pageNo, CheckBoxAcroFormPtr field,
                             const QVector<CheckBoxAcroFormPtr>& group);

protected:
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
