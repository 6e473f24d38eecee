#pragma once
// Picks the class that carries out one kind of PDF action. Forms (submit,
// reset) are carried out by their own commands and unknown kinds by
// nothing: for those there is no class.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace Vyk {

class PDFActionFactory {
public:
  // The performer of a kind; null when the kind has none. The performers
  // hold no state, so one of each serves every action.
  static const PDFAction::Performer* Create(PDFAction::Kind kind);
  static const PDFAction::Performer* Create(const MUZ::DAL::Action::Ptr& action);
};

} // namespace Vyk
} // namespace Brevanteclor
