#include "app/AcroForms/ComboBoxSelectionChangeCommand.h"

#include "app/AcroForms/FormViewRefresh.h"

namespace Brevanteclor {
namespace Vyk {

ComboBoxSelectionChangeCommand::ComboBoxSelectionChangeCommand(MainDocView* view, int pageNo, ComboBoxAcroFormPtr field,
                                                               const ComboBoxSelection& selection)
    : SignedDocChangeStateUndoCommand(view, nullptr), m_pageNo(pageNo), m_field(std::move(field)), m_value(selection) {}

void ComboBoxSelectionChangeCommand::FirstTimeRedoAction() {
  m_field->SetSelection(m_value);
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
}

void ComboBoxSelectionChangeCommand::UndoAction() {
  FormViewRefresh::Reveal(GetView(), m_pageNo, m_field);
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
}

void ComboBoxSelectionChangeCommand::RedoAction() { UndoAction(); }

} // namespace Vyk
} // namespace Brevanteclor
