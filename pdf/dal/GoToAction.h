#pragma once
// A go-to action: jumps to a destination of this document.
#include "pdf/dal/Action.h"
#include "pdf/dal/Destination.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class GoToAction : public Action {
public:
  // Over a /GoTo action dictionary (see Action::Create).
  GoToAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);
  // A new go-to action to destination (a new direct dictionary).
  // "MUZ::ERR_WRONG_PARAM" for an empty destination or core.
  GoToAction(Destination::ConstPtr destination, Core::Ptr core);

  // The destination of /D: explicit, or named by a name or a string; an
  // empty pointer when /D is missing or was refused.
  Destination::ConstPtr GetDestination() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
