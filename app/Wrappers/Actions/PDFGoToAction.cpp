#include "app/Wrappers/Actions/PDFGoToAction.h"

#include "pdf/dal/Destination.h"
#include "pdf/dal/GoToAction.h"

namespace Brevanteclor {
namespace Vyk {

void PDFGoToAction::Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const {
  if (auto go = std::dynamic_pointer_cast<MUZ::DAL::GoToAction>(action))
    if (go->GetDestination())
      step.page = go->GetDestination()->GetPageNo();
}

void PDFGoToAction::Carry(const PDFAction::Step& step, const PDFAction::Context& context) const {
  if (step.page > 0 && context.host.goToPage)
    context.host.goToPage(step.page);
}

} // namespace Vyk
} // namespace Brevanteclor
