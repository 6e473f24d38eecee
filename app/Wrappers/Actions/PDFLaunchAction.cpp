#include "app/Wrappers/Actions/PDFLaunchAction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "pdf/dal/LaunchAction.h"

#include <QObject>

namespace Brevanteclor {
namespace Vyk {

void PDFLaunchAction::Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const {
  if (auto launch = std::dynamic_pointer_cast<MUZ::DAL::LaunchAction>(action))
    step.target = WStringToQString(launch->GetFile());
}

void PDFLaunchAction::Carry(const PDFAction::Step& step, const PDFAction::Context& context) const {
  // Never run: the document cannot start programs.
  TestProbe::Handover(step.target, false);
  VYK_LOG << "Launch action not run:" << step.target;
  context.tell(QObject::tr("This document asks to start \"%1\". Tovi PDF Reader does not start programs for "
                           "documents.")
                   .arg(step.target));
}

} // namespace Vyk
} // namespace Brevanteclor
