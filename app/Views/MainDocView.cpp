/*
 * Supplies the parts of the view that need the full types: the action executer, made once and then
 * reused, and the page mode read from a PDF document.
 */
#include "app/Views/MainDocView.h"

#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"

namespace Brevanteclor {
namespace Vyk {

ActionExecuter* MainDocView::GetActionExecuter() {
  if (!m_actionExecuter)
    m_actionExecuter = new ActionExecuter(this, this);
  return m_actionExecuter;
}

int MainDocView::GetDocumentPageMode() const {
  auto* document = qobject_cast<PdfDocument*>(GetDocument());
  if (!document)
    return 0;
  // Lives until the return, so the page mode is read while the access is held.
  PdfDocument::NativeAccess lock(document);
  return static_cast<int>(document->GetDALDocument()->GetPageMode());
}

} // namespace Vyk
} // namespace Brevanteclor
