#include "pdf/dal/GoToAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace GoToActionDetail {

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> NewGoTo(const Destination::ConstPtr& destination) {
  if (!destination)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action;
  action.New();
  action->S = ADP::Dictionary_Action::S::GoTo;
  if (destination->IsNamed()) {
    if (destination->IsNameString())
      action->goTo.D_ByteString =
          ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(destination->GetName()));
    else
      action->goTo.D_Name = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name(destination->GetName()));
  } else {
    action->goTo.D_Destination = destination->MakeADPObjectD();
  }
  return action;
}

} // namespace GoToActionDetail

GoToAction::GoToAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(std::move(action), std::move(core)) {}

GoToAction::GoToAction(Destination::ConstPtr destination, Core::Ptr core)
    : Action(GoToActionDetail::NewGoTo(destination), std::move(core)) {}

Destination::ConstPtr GoToAction::GetDestination() const {
  const auto& goTo = m_action->goTo;
  if (!goTo.D_Destination.IsEmpty())
    return std::make_shared<Destination>(false, goTo.D_Destination, m_core);
  if (!goTo.D_Name.IsEmpty() && !goTo.D_Name->text.empty())
    return std::make_shared<Destination>(goTo.D_Name->text, false, m_core);
  if (!goTo.D_ByteString.IsEmpty() && !goTo.D_ByteString->bytes.empty())
    return std::make_shared<Destination>(goTo.D_ByteString->bytes, true, m_core);
  return Destination::ConstPtr();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
