#pragma once
// A click on a radio button: the widget switches to the opposite of what it
// shows, and every widget of its field (the group, each on its own page, the
// clicked one last) is redrawn after the change, its undo and its redo.
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class RadioButtonChangeStateCommand : public SignedDocChangeStateUndoCommand {
public:
  RadioButtonChangeStateCommand(MainDocView* view, int pageNo, RadioButtonAcroFormPtr field,
                                const QVector<RadioButtonAcroFormPtr>& group);

protected:
  void UndoAction() override;
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  void UpdateView();

  int m_pageNo;
  RadioButtonAcroFormPtr m_field;
  QVector<RadioButtonAcroFormPtr> m_group;
};

} // namespace Vyk
} // namespace Brevanteclor
