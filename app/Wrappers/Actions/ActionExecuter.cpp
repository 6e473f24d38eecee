#include "app/Wrappers/Actions/ActionExecuter.h"

#include "app/Wrappers/Actions/PDFActionFactory.h"

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

ActionExecuter::ActionExecuter(MainDocView* view, QObject* parent) : QObject(parent), m_view(view) {}

void ActionExecuter::Execute(const PDFAction& action, const std::vector<PDFAction::Step>& steps,
                             const PDFAction::Host& host) {
  // A question box runs an event loop in which the view (and this object
  // with it) may go away.
  QPointer<ActionExecuter> self(this);
  for (const PDFAction::Step& step : steps) {
    action.Run({step}, host);
    if (!self)
      return;
    if (PDFActionFactory::Create(step.kind))
      emit ActionExecuted(int(step.kind));
  }
  emit ActionExecutionTerminated();
}

} // namespace Vyk
} // namespace Brevanteclor
