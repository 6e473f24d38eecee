#pragma once
// Opens another PDF file, only a local one, in a tab of our own after asking.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace Vyk {

class PDFRemoteGoToAction : public PDFAction::Performer {
public:
  PDFAction::Kind GetKind() const override { return PDFAction::RemoteGoTo; }
  void Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const override;
  void Carry(const PDFAction::Step& step, const PDFAction::Context& context) const override;
};

} // namespace Vyk
} // namespace Brevanteclor
