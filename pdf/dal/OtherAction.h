#pragma once
// Every action kind the library does not model (JavaScript, named, thread,
// hide ... and kinds of later PDF versions): kept as read, and handed back
// as the very dictionary it was read from.
#include "pdf/dal/Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class OtherAction : public Action {
public:
  typedef std::shared_ptr<OtherAction> Ptr;

  // "MUZ::ERR_INCONSISTENCY" (the kind number) for a kind with a class.
  OtherAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  // The dictionary read, unchanged.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override { return m_action; }
  // True when both wrap the same dictionary.
  bool operator==(const OtherAction& other) const { return m_action == other.m_action; }

private:
  Core::Ptr m_core;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> m_action;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
