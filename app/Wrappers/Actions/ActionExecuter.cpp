#include "app/Wrappers/Actions/ActionExecuter.h"

#include "app/Wrappers/ViewDestination.h"
#include "app/Views/DocumentTabView.h"
#include "app/Wrappers/PdfDocument.h"

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

ActionExecuter::ActionExecuter(MainDocView* view, QObject* parent) : QObject(parent), m_view(view) {}

PDFAction::Host ActionExecuter::GetHost() const {
  if (m_hostSet || !m_view)
    return m_host;
  PDFAction::Host host;
  host.dialogParent = m_view;
  QPointer<MainDocView> view(m_view);
  host.goToPage = [view](quint32 page) {
    if (!view || page < 1 || int(page) > view->GetPageItemsCount())
      return;
    if (auto* tab = qobject_cast<DocumentTabView*>(view.data()))
      tab->SetCurrentPage(static_cast<int>(page));
  };
  host.goToDestination = [view](const ViewDestination& destination) {
    if (!view || destination.pageNo < 1 || int(destination.pageNo) > view->GetPageItemsCount())
      return;
    if (auto* tab = qobject_cast<DocumentTabView*>(view.data()))
      tab->GoToDestination(destination);
  };
  host.underLock = [view](const std::function<void()>& work) {
    auto* document = view ? qobject_cast<PdfDocument*>(view->GetDocument()) : nullptr;
    if (!document)
      return;
    PdfDocument::NativeAccess access(document);
    work();
  };
  return host;
}

void ActionExecuter::Execute(PDFAction* action) {
  if (!action)
    return;
  const bool done = m_view ? action->ExecuteAction(m_view) : action->ExecuteAction(GetHost());
  if (done)
    emit ActionExecuted(action);
}

void ActionExecuter::Execute(const std::vector<PDFAction::Step>& steps, const PDFAction::Host& host) {
  // A question box runs an event loop in which the view (and this object
  // with it) may go away.
  QPointer<ActionExecuter> self(this);
  for (const PDFAction::Step& step : steps) {
    // The step's wrapper is held here: a view that goes away takes nothing
    // the loop still uses.
    const PDFActionPtr action = step.action;
    const bool done = action && action->ExecuteAction(host);
    if (!action)
      PDFAction::Run({step}, host);
    if (!self)
      return;
    if (done)
      emit ActionExecuted(action.get());
  }
}

} // namespace Vyk
} // namespace Brevanteclor
