#include "app/Wrappers/Actions/PDFActionFactory.h"

#include "app/Wrappers/Actions/PDFGoToAction.h"
#include "app/Wrappers/Actions/PDFLaunchAction.h"
#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/Actions/PDFURIAction.h"

namespace Brevanteclor {
namespace Vyk {

const PDFAction::Performer* PDFActionFactory::Create(PDFAction::Kind kind) {
  static const PDFGoToAction goTo;
  static const PDFRemoteGoToAction remoteGoTo;
  static const PDFLaunchAction launch;
  static const PDFURIAction uri;
  static const PDFRenditionAction rendition;
  switch (kind) {
  case PDFAction::GoTo: return &goTo;
  case PDFAction::RemoteGoTo: return &remoteGoTo;
  case PDFAction::Launch: return &launch;
  case PDFAction::URI: return &uri;
  case PDFAction::Rendition: return &rendition;
  default: return nullptr;
  }
}

const PDFAction::Performer* PDFActionFactory::Create(const MUZ::DAL::Action::Ptr& action) {
  return Create(PDFAction(action).GetKind());
}

} // namespace Vyk
} // namespace Brevanteclor
