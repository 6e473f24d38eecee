#pragma once
// A go-to action: jumps to a destination of this document.
#include "pdf/dal/Action.h"
#include "pdf/dal/Destination.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class GoToAction : public Action {
public:
  typedef std::shared_ptr<GoToAction> Ptr;

  // A new go-to action. "MUZ::ERR_WRONG_PARAM" for an empty destination.
  explicit GoToAction(Destination::ConstPtr destination);
  // Over a /GoTo dictionary: "MUZ::ERR_INCONSISTENCY" for another kind,
  // "MUZ::ERR_PDF_STRUCTURE" when /D is missing or of no destination form.
  GoToAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  Destination::ConstPtr GetDestination() const { return m_destination; }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

private:
  Destination::ConstPtr m_destination;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
