/*
 * Writes a list box's new selection into the document once, on the first run, and afterwards only
 * brings the view back to the field and redraws it.
 */
#include "app/AcroForms/ListBoxSelectionChangeCommand.h"

#include "app/AcroForms/FormViewRefresh.h"

namespace Brevanteclor {
namespace Vyk {

ListBoxSelectionChangeCommand::ListBoxSelectionChangeCommand(MainDocView* view, int pageNo, ListBoxAcroFormPtr field,
                                                             const QVector<int>& selection)
    : SignedDocChangeStateUndoCommand(view, nullptr), m_pageNo(pageNo), m_field(std::move(field)), m_value(selection) {}

void ListBoxSelectionChangeCommand::FirstTimeRedoAction() {
  m_field->SetSelection(m_value);
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
}

void ListBoxSelectionChangeCommand::UndoAction() {
  FormViewRefresh::Reveal(GetView(), m_pageNo, m_field);
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
}

// Redo needs the same scroll and redraw as undo and does not call SetSelection again, so m_value
// is used once.
void ListBoxSelectionChangeCommand::RedoAction() { UndoAction(); }

} // namespace Vyk
} // namespace Brevanteclor
