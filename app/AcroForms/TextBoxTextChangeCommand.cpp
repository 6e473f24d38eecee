/*
 * Writes the new text on the first run only; undo and redo never touch the field's value.
 */
#include "app/AcroForms/TextBoxTextChangeCommand.h"

#include "app/AcroForms/FormViewRefresh.h"

namespace Brevanteclor {
namespace Vyk {

TextBoxTextChangeCommand::TextBoxTextChangeCommand(MainDocView* view, int pageNo, TextAcroFormPtr field,
                                                   const QString& text)
    : SignedDocChangeStateUndoCommand(view, nullptr), m_pageNo(pageNo), m_field(std::move(field)), m_value(text) {}

void TextBoxTextChangeCommand::FirstTimeRedoAction() {
  // SetText may cut the text, so the refresh draws from the field, not from m_value.
  m_field->SetText(m_value);
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
}

void TextBoxTextChangeCommand::UndoAction() {
  FormViewRefresh::Reveal(GetView(), m_pageNo, m_field);
  FormViewRefresh::Field(GetView(), GetDocument(), m_pageNo, m_field);
}

// Both directions need the same work: show the field, then refresh it.
void TextBoxTextChangeCommand::RedoAction() { UndoAction(); }

} // namespace Vyk
} // namespace Brevanteclor
