#pragma once
// Plays embedded media through the desktop, after asking, from a non-executable copy in our private temporary folder.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace Vyk {

class PDFRenditionAction : public PDFAction::Performer {
public:
  PDFAction::Kind GetKind() const override { return PDFAction::Rendition; }
  void Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const override;
  void Carry(const PDFAction::Step& step, const PDFAction::Context& context) const override;
};

} // namespace Vyk
} // namespace Brevanteclor
