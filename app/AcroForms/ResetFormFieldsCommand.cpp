#include "app/AcroForms/ResetFormFieldsCommand.h"

#include "app/Common/ErrorTexts.h"
#include "pdf/dal/ResetFormAction.h"

namespace Brevanteclor {
namespace Vyk {

ResetFormFieldsCommand::ResetFormFieldsCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view,
                                               PushButtonAcroFormPtr button, const FormViewUpdater& updater)
    : FormSignedDocChangeStateUndoCommand(std::move(document), view, updater), m_button(std::move(button)) {}

void ResetFormFieldsCommand::FirstTimeRedoAction() {
  const auto reset =
      std::dynamic_pointer_cast<MUZ::DAL::ResetFormAction>(m_button ? m_button->GetLibraryAction() : nullptr);
  if (!reset || !m_document)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  reset->Execute(m_document);
  m_updater.RefreshAll();
}

void ResetFormFieldsCommand::UndoAction() { m_updater.RefreshAll(); }

void ResetFormFieldsCommand::RedoAction() { m_updater.RefreshAll(); }

} // namespace Vyk
} // namespace Brevanteclor
