#pragma once
// An action in the document layer, over its typed action dictionary. Only
// the kind and (for go-to actions, GoToAction.h) the destination are modelled
// here; MakeADPObject hands the dictionary, with its /Next chain, back.
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Action;
} // namespace ADP

namespace DAL {

class Action {
public:
  typedef std::shared_ptr<Action> Ptr;
  typedef std::shared_ptr<const Action> ConstPtr;

  // The kinds the document layer tells apart; everything else is Other.
  enum Type : int32_t {
    GoTo = 0,
    GoToR = 1,
    Launch = 2,
    URI = 3,
    Named = 4,
    SubmitForm = 5,
    ResetForm = 6,
    JavaScript = 7,
    Other = 8
  };

  // The action object for a typed action dictionary (a GoToAction for /GoTo).
  // "MUZ::ERR_WRONG_PARAM" for an empty pointer or core.
  static Ptr Create(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  virtual ~Action();
  virtual int32_t GetType() const;
  // The action dictionary (shared, not copied), with its /Next chain.
  virtual ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const;

protected:
  Action(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> m_action;
  Core::Ptr m_core;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
