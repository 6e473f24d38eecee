#include "app/Model/PDF/ResetAction.h"
#include "app/Common/DebugMessages.h"

#include "app/Common/LogStream.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/ResetFormAction.h"

namespace Brevanteclor {
namespace Vyk {

ResetAction::ResetAction(std::shared_ptr<MUZ::DAL::ResetFormAction> action, PdfDocument* document, QObject* parent)
    : PDFAction(action, document, parent), m_action(std::move(action)) {
  SetActionType(ResetForm);
}

bool ResetAction::Carry(const Context& context) {
  Q_UNUSED(context);
  return ExecuteOn(GetDocument());
}

bool ResetAction::ExecuteAction(MainDocView* view) {
  if (!view)
    return false;
  return ExecuteOn(qobject_cast<PdfDocument*>(view->GetDocument()));
}

bool ResetAction::ExecuteOn(PdfDocument* document) {
  if (!document || !m_action || !document->GetDALDocument())
    return false;
  VYK_DEBUG << "-------------EXECUTE ACTION";
  // Under the lock: the rendering thread never draws a half-reset form.
  ConversionDocument::NativeAccess access(document);
  m_action->Execute(document->GetDALDocument());
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
