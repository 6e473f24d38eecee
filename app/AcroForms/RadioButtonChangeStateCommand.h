#pragma once
// A click on a radio button: the widget switches to the opposite of what it
// shows, and every widget of its field (the group, the clicked one last) is
// redrawn after the change, its undo and its redo.
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/SignedDocChangeStateUndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class RadioButtonChangeStateCommand : public FormSignedDocChangeStateUndoCommand {
public:
  RadioButtonChangeStateCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view, int pageNo,
                                RadioButtonAcroFormPtr field, const QVector<RadioButtonAcroFormPtr>& group,
                                const FormViewUpdater& updater);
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
