#pragma once
// Never starts a program: a box says the document asked for one.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace Vyk {

class PDFLaunchAction : public PDFAction::Performer {
public:
  PDFAction::Kind GetKind() const override { return PDFAction::Launch; }
  void Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const override;
  void Carry(const PDFAction::Step& step, const PDFAction::Context& context) const override;
};

} // namespace Vyk
} // namespace Brevanteclor
