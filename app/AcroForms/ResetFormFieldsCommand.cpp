#include "app/AcroForms/ResetFormFieldsCommand.h"

#include "app/AcroForms/FormViewRefresh.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/InteractionMode.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/ResetFormAction.h"

namespace Brevanteclor {
namespace Vyk {

ResetFormFieldsCommand::ResetFormFieldsCommand(MainDocView* view, PushButtonAcroFormPtr button)
    : SignedDocChangeStateUndoCommand(view, nullptr), m_button(std::move(button)) {}

void ResetFormFieldsCommand::FirstTimeRedoAction() {
  const auto reset =
      std::dynamic_pointer_cast<MUZ::DAL::ResetFormAction>(m_button ? m_button->GetLibraryAction() : nullptr);
  PdfDocument* document = GetDocument();
  if (!reset || !document || !document->GetDALDocument())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  {
    ConversionDocument::NativeAccess access(document);
    reset->Execute(document->GetDALDocument());
  }
  FormViewRefresh::All(GetView(), document);
}

void ResetFormFieldsCommand::UndoAction() {
  // No scrolling: the reset touched the whole form.
  if (MainDocView* view = GetView())
    view->RevealFormField(0, QPointF());
  FormViewRefresh::All(GetView(), GetDocument());
}

void ResetFormFieldsCommand::RedoAction() { UndoAction(); }

} // namespace Vyk
} // namespace Brevanteclor
