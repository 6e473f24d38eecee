/*
 * Carries out a jump to a page of the same document, with a bound checked at two levels.
 * ExecuteAction compares the page with the view's items before passing on to the base class, and
 * Carry compares it with the document's page count before it calls a host callback. Both get the
 * page from GetDestinationPageNo, which reads the library's destination anew on each call.
 */
#include "app/Wrappers/Actions/PDFGoToAction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/ViewDestination.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/GoToAction.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

PDFGoToAction::PDFGoToAction(std::shared_ptr<MUZ::DAL::GoToAction> action, PdfDocument* document, QObject* parent)
    : PDFAction(action, document, parent), m_goTo(std::move(action)) {
  SetActionType(GoTo);
}

quint32 PDFGoToAction::GetDestinationPageNo(KOB::Errors* errors) const {
  try {
    Access access(GetDocument());
    if (!m_goTo || !m_goTo->GetDestination() || m_goTo->GetDestination()->IsRemote())
      return 0;
    return m_goTo->GetDestination()->GetPageNo();
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      errors->insert(errors->end(), e.begin(), e.end());
  } catch (...) {
    VYK_LOG << "Unknown exception is caught";
    if (errors)
      errors->Add(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
  return 0;
}

bool PDFGoToAction::ExecuteAction(MainDocView* view) {
  // The view's own page items bound the page: a view still filling its
  // items does not go past them.
  if (view) {
    const quint32 page = GetDestinationPageNo(nullptr);
    // The count is clamped at 0 before the cast, since a negative int would become a huge unsigned
    // bound. With 3 items page 3 passes and page 4 is refused.
    if (page == 0 || page > quint32(std::max(0, view->GetPageItemsCount())))
      return false;
  }
  return PDFAction::ExecuteAction(view);
}

bool PDFGoToAction::Carry(const Context& context) {
  const quint32 page = GetDestinationPageNo(nullptr);
  if (page == 0 || (GetDocument() && page > GetDocument()->GetPageCount()))
    return false;
  if (context.host.goToDestination) {
    ViewDestination destination = ViewDestination::OfPage(page);
    try {
      Access access(GetDocument());
      if (m_goTo && m_goTo->GetDestination())
        ViewDestination::Read(*m_goTo->GetDestination(), destination);
    } catch (const KOB::Errors& e) {
      // The page alone, as far as it could be read.
      VYK_LOG << ErrorsToQString(e);
    }
    // Set again after Read, so that the host gets the number checked above whatever Read left in
    // the destination.
    destination.pageNo = page;
    context.host.goToDestination(destination);
    return true;
  }
  // A host without goToDestination gets the page alone; with neither callback the result is still
  // true.
  if (context.host.goToPage)
    context.host.goToPage(page);
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
