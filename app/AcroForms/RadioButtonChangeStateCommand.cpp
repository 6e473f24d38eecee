/*
 * Toggles a radio button as an undoable step and redraws the widgets that may have changed. The
 * first run sets the value; undo and redo set none here, but reveal the clicked field and redraw.
 */
#include "app/AcroForms/RadioButtonChangeStateCommand.h"

#include "app/AcroForms/FormViewRefresh.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonChangeStateCommand::RadioButtonChangeStateCommand(MainDocView* view, int pageNo,
                                                             RadioButtonAcroFormPtr field,
                                                             const QVector<RadioButtonAcroFormPtr>& group)
    : SignedDocChangeStateUndoCommand(view, nullptr), m_pageNo(pageNo), m_field(std::move(field)), m_group(group) {}

void RadioButtonChangeStateCommand::UpdateView() {
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
  // The group is redrawn too, since switching one button on switches the others off. Each member
  // uses its own page number, and empty entries are skipped.
  for (const RadioButtonAcroFormPtr& member : m_group)
    if (member)
      FormViewRefresh::Field(GetView(), GetDocument(), member->GetPageNo(), member);
}

void RadioButtonChangeStateCommand::FirstTimeRedoAction() {
  m_field->SetChecked(!m_field->IsChecked());
  UpdateView();
}

void RadioButtonChangeStateCommand::UndoAction() {
  FormViewRefresh::Reveal(GetView(), m_pageNo, m_field);
  UpdateView();
}

void RadioButtonChangeStateCommand::RedoAction() { UndoAction(); }

} // namespace Vyk
} // namespace Brevanteclor
