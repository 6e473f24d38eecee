#pragma once
// Offers only http, https and mailto addresses to the desktop, after asking.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace Vyk {

class PDFURIAction : public PDFAction::Performer {
public:
  PDFAction::Kind GetKind() const override { return PDFAction::URI; }
  void Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const override;
  void Carry(const PDFAction::Step& step, const PDFAction::Context& context) const override;
};

} // namespace Vyk
} // namespace Brevanteclor
