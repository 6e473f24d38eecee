#include "app/AcroForms/TextBoxTextChangeCommand.h"

namespace Brevanteclor {
namespace Vyk {

TextBoxTextChangeCommand::TextBoxTextChangeCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view,
                                                   int pageNo, TextAcroFormPtr field, const QString& text,
                                                   const FormViewUpdater& updater)
    : FormSignedDocChangeStateUndoCommand(std::move(document), view, updater), m_pageNo(pageNo), m_field(std::move(field)),
      m_value(text) {}

void TextBoxTextChangeCommand::FirstTimeRedoAction() {
  m_field->SetText(m_value);
  m_updater.Update(m_field);
}

void TextBoxTextChangeCommand::UndoAction() { m_updater.Update(m_field); }

void TextBoxTextChangeCommand::RedoAction() { m_updater.Update(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
