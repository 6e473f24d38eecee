#include "app/Model/PDF/ResetAction.h"
#include "app/Common/DebugMessages.h"

#include "app/Common/LogStream.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/ResetFormAction.h"

namespace Brevanteclor {
namespace Vyk {
namespace Model {
namespace PDF {

ResetAction::ResetAction(std::shared_ptr<MUZ::DAL::ResetFormAction> action, PdfDocument* document, QObject* parent)
    : PDFAction(action, document, parent), m_action(std::move(action)) {
  SetActionType(ResetForm);
}

bool ResetAction::ExecuteAction(MainDocView* view) {
  if (!view)
    return false;
  PdfDocument* document = qobject_cast<PdfDocument*>(view->GetDocument());
  // A wrapper made without its library action has nothing to carry out.
  if (!document || !m_action)
    return false;
  VYK_DEBUG << "-------------EXECUTE ACTION";
  // Under the lock: the rendering thread never draws a half-reset form.
  ConversionDocument::NativeAccess access(document);
  m_action->Execute(document->GetDALDocument());
  return true;
}

} // namespace PDF
} // namespace Model
} // namespace Vyk
} // namespace Brevanteclor
