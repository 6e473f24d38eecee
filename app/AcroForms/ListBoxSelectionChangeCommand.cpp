#include "app/AcroForms/ListBoxSelectionChangeCommand.h"

namespace Brevanteclor {
namespace Vyk {

ListBoxSelectionChangeCommand::ListBoxSelectionChangeCommand(std::shared_ptr<MUZ::DAL::Document> document,
                                                             QWidget* view, int pageNo, ListBoxAcroFormPtr field,
                                                             const QVector<int>& selection,
                                                             const FormViewUpdater& updater)
    : FormSignedDocChangeStateUndoCommand(std::move(document), view, updater), m_pageNo(pageNo), m_field(std::move(field)),
      m_value(selection) {}

void ListBoxSelectionChangeCommand::FirstTimeRedoAction() {
  m_field->SetSelection(m_value);
  m_updater.Update(m_field);
}

void ListBoxSelectionChangeCommand::UndoAction() { m_updater.Update(m_field); }

void ListBoxSelectionChangeCommand::RedoAction() { m_updater.Update(m_field); }

} // namespace Vyk
} // namespace Brevanteclor
