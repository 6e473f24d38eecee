/*
 * Flips the field on the first redo alone, then redraws it and its group. Undo and later redos do
 * not set the check state here: they bring the field into view and redraw.
 */
#include "app/AcroForms/CheckBoxChangeStateCommand.h"

#include "app/AcroForms/FormViewRefresh.h"

namespace Brevanteclor {
namespace Vyk {

CheckBoxChangeStateCommand::CheckBoxChangeStateCommand(MainDocView* view, int pageNo, CheckBoxAcroFormPtr field,
                                                       const QVector<CheckBoxAcroFormPtr>& group)
    : SignedDocChangeStateUndoCommand(view, nullptr), m_pageNo(pageNo), m_field(std::move(field)), m_group(group) {}

void CheckBoxChangeStateCommand::UpdateView() {
  // The clicked field uses the page number given at construction; group members use their own, and
  // null ones are skipped.
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
  for (const CheckBoxAcroFormPtr& member : m_group)
    if (member)
      FormViewRefresh::Field(GetView(), GetDocument(), member->GetPageNo(), member);
}

void CheckBoxChangeStateCommand::FirstTimeRedoAction() {
  m_field->SetChecked(!m_field->IsChecked());
  UpdateView();
}

void CheckBoxChangeStateCommand::UndoAction() {
  FormViewRefresh::Reveal(GetView(), m_pageNo, m_field);
  UpdateView();
}

void CheckBoxChangeStateCommand::RedoAction() { UndoAction(); }

} // namespace Vyk
} // namespace Brevanteclor
