#include "app/AcroForms/RadioButtonChangeStateCommand.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonChangeStateCommand::RadioButtonChangeStateCommand(std::shared_ptr<MUZ::DAL::Document> document,
                                                             QWidget* view, int pageNo, RadioButtonAcroFormPtr field,
                                                             const QVector<RadioButtonAcroFormPtr>& group,
                                                             const FormViewUpdater& updater)
    : FormSignedDocChangeStateUndoCommand(std::move(document), view, updater), m_pageNo(pageNo), m_field(std::move(field)),
      m_group(group) {}

void RadioButtonChangeStateCommand::UpdateView() {
  m_updater.Update(m_field);
  for (const RadioButtonAcroFormPtr& member : m_group)
    m_updater.Update(member);
}

void RadioButtonChangeStateCommand::FirstTimeRedoAction() {
  m_field->SetChecked(!m_field->IsChecked());
  UpdateView();
}

void RadioButtonChangeStateCommand::UndoAction() { UpdateView(); }

void RadioButtonChangeStateCommand::RedoAction() { UpdateView(); }

} // namespace Vyk
} // namespace Brevanteclor
