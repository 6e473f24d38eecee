#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/TestProbe.h"
#include "pdf/dal/RemoteGoToAction.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

void PDFRemoteGoToAction::Read(const MUZ::DAL::Action::Ptr& action, PDFAction::Step& step) const {
  if (auto remote = std::dynamic_pointer_cast<MUZ::DAL::RemoteGoToAction>(action))
    step.target = WStringToQString(remote->GetFile());
}

void PDFRemoteGoToAction::Carry(const PDFAction::Step& step, const PDFAction::Context& context) const {
  // Only local PDF files, opened in a tab of our own.
  const QString path =
      QDir(context.baseFolder.isEmpty() ? QDir::currentPath() : context.baseFolder)
          .absoluteFilePath(QUrl(step.target).isLocalFile() ? QUrl(step.target).toLocalFile() : step.target);
  const QFileInfo info(path);
  if (!info.isFile() || info.suffix().compare("pdf", Qt::CaseInsensitive) != 0) {
    TestProbe::Handover(step.target, false);
    context.tell(
        QObject::tr("This document refers to \"%1\", which is not a PDF file on this computer.").arg(step.target));
    return;
  }
  if (context.ask(QObject::tr("This document wants to open \"%1\". Do you want to open it?").arg(path)) &&
      context.host.openPdf)
    context.host.openPdf(info.absoluteFilePath());
}

} // namespace Vyk
} // namespace Brevanteclor
