#include "app/AcroForms/CheckBoxChangeStateCommand.h"

namespace Brevanteclor {
namespace Vyk {

CheckBoxChangeStateCommand::CheckBoxChangeStateCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view,
                                                       int pageNo, CheckBoxAcroFormPtr field,
                                                       const QVector<CheckBoxAcroFormPtr>& group,
                                                       const FormViewUpdater& updater)
    : FormSignedDocChangeStateUndoCommand(std::move(document), view, updater), m_pageNo(pageNo), m_field(std::move(field)),
      m_group(group) {}

void CheckBoxChangeStateCommand::UpdateView() {
  m_updater.Update(m_field);
  for (const CheckBoxAcroFormPtr& member : m_group)
    m_updater.Update(member);
}

void CheckBoxChangeStateCommand::FirstTimeRedoAction() {
  m_field->SetChecked(!m_field->IsChecked());
  UpdateView();
}

void CheckBoxChangeStateCommand::UndoAction() { UpdateView(); }

void CheckBoxChangeStateCommand::RedoAction() { UpdateView(); }

} // namespace Vyk
} // namespace Brevanteclor
