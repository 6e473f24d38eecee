#include "app/AcroForms/ComboBoxSelectionChangeCommand.h"

namespace Brevanteclor {
namespace Vyk {

ComboBoxSelectionChangeCommand::ComboBoxSelectionChangeCommand(std::shared_ptr<MUZ::DAL::Document> document,
                                                               QWidget* view, int pageNo, ComboBoxAcroFormPtr field,
                                                               const ComboBoxSelection& selection,
                                                               const FormViewUpdater& updater)
    : FormSignedDocChangeStateUndoCommand(std::move(document), view, updater), m_pageNo(pageNo), m_field(std::move(field)),
      m_value(selection) {}

void ComboBoxSelectionChangeCommand::FirstTimeRedoAction() {
  m_field->SetSelection(m_value);
  m_updater.Update(m_field);
}

void ComboBoxSelectionChangeCommand::UndoAction() { m_updater.Update(m_field); }

void ComboBoxSelectionChangeCommand::RedoAction() { m_updater.Update(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
