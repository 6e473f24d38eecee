#pragma once
// Goes to a page of the document itself.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace Vyk {

class PDFGoToAction : public PDFAction::Performer {
public:
  PDFAction::Kind GetKind() const override { return PDFAction::GoTo; }
  void Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const override;
  void Carry(const PDFAction::Step& step, const PDFAction::Context& context) const override;
};

} // namespace Vyk
} // namespace Brevanteclor
