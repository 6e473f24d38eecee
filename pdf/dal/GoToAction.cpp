/*
 * Converts between a go-to action and its dictionary. One constructor takes a ready destination,
 * the other reads it from the dictionary's /D entry, and MakeADPObject writes it back through the
 * same three typed slots.
 */
#include "pdf/dal/GoToAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

GoToAction::GoToAction(Destination::ConstPtr destination) : Action(GoTo), m_destination(std::move(destination)) {
  // Tests the member, because the parameter has been moved from by now.
  if (!m_destination)
    MUZ_THROW(ERR_WRONG_PARAM);
}

GoToAction::GoToAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(GoTo, action, core) {
  // The kind is checked before the goTo members are read, as they describe this kind of action
  // only.
  if (action->S != ADP::Dictionary_Action::S::GoTo)
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& goTo = action->goTo;
  // /D has one slot for each form it may take; the first filled one wins, in this order.
  if (!goTo.D_Destination.IsEmpty())
    m_destination = std::make_shared<Destination>(false, goTo.D_Destination, core);
  else if (!goTo.D_Name.IsEmpty())
    m_destination = std::make_shared<Destination>(false, goTo.D_Name, core);
  else if (!goTo.D_ByteString.IsEmpty())
    m_destination = std::make_shared<Destination>(false, goTo.D_ByteString, core);
  else
    MUZ_THROW(ERR_PDF_STRUCTURE);
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> GoToAction::MakeADPObject() const {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::GoTo;
  auto& goTo = dictionary->goTo;
  // Needs no null check: both constructors either set m_destination or throw.
  m_destination->MakeADPObjects(goTo.D_Destination, goTo.D_Name, goTo.D_ByteString);
  return dictionary;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
