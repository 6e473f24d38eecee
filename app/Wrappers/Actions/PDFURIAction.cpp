#include "app/Wrappers/Actions/PDFURIAction.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "pdf/dal/URIAction.h"

#include <QObject>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

void PDFURIAction::Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const {
  if (auto uri = std::dynamic_pointer_cast<MUZ::DAL::URIAction>(action))
    step.target = QString::fromUtf8(uri->GetURI().c_str());
}

void PDFURIAction::Carry(const PDFAction::Step& step, const PDFAction::Context& context) const {
  const QUrl url(step.target, QUrl::StrictMode);
  if (!DesktopLauncher::IsWebOrMailAddress(url)) {
    TestProbe::Handover(step.target, false);
    VYK_LOG << "Address refused:" << step.target;
    context.tell(QObject::tr("This document links to \"%1\", which Tovi PDF Reader does not open.").arg(step.target));
    return;
  }
  if (context.ask(
          QObject::tr("This document wants to open \"%1\". Do you want to open it?").arg(url.toString(QUrl::RemoveUserInfo))))
    DesktopLauncher::OpenUrl(url);
}

} // namespace Vyk
} // namespace Brevanteclor
