#pragma once
// A rendition action: plays or controls a media rendition. Held as read;
// writing it back hands back the dictionary it was read from, whose media
// objects this layer does not model.
#include "pdf/dal/Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class RenditionAction : public Action {
public:
  typedef std::shared_ptr<RenditionAction> Ptr;

  // "MUZ::ERR_INCONSISTENCY" for another kind.
  RenditionAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override { return m_action; }

private:
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> m_action;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
