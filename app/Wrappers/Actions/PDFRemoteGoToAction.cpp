/*
 * Opens another PDF file that the document names, once the user agrees. The constructor copies the
 * name, page and window flag from the library object; Carry works from the name alone, turning it
 * into a path, testing that path, asking, and handing it to the host or else to the desktop. The
 * page and the window flag are only offered through the getters.
 */
#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/RemoteGoToAction.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

PDFRemoteGoToAction::PDFRemoteGoToAction(std::shared_ptr<MUZ::DAL::RemoteGoToAction> action, PdfDocument* document,
                                         QObject* parent)
    : PDFAction(action, document, parent), m_remoteGoTo(std::move(action)) {
  SetActionType(GoToR);
  try {
    Access access(document);
    if (!m_remoteGoTo)
      return;
    m_fileName = QString::fromStdWString(m_remoteGoTo->GetFile());
    m_newWindow = m_remoteGoTo->GetDestinationWindow() == MUZ::DAL::RemoteGoToAction::NewWindow;
    if (m_remoteGoTo->GetDestination())
      m_pageNo = m_remoteGoTo->GetDestination()->GetPageNo();
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
  } catch (...) {
    VYK_LOG << "Unknown exception is caught";
  }
}

bool PDFRemoteGoToAction::Carry(const Context& context) {
  // Only local PDF files, handed to the desktop after asking. A relative
  // name is relative to the document that holds it, as file specifications
  // are, not to wherever the program was started.
  const QUrl url(m_fileName);
  // With the base folder /docs the name a/b.pdf gives /docs/a/b.pdf, while an absolute name is
  // kept as it is.
  const QString path = QDir(context.baseFolder.isEmpty() ? QDir::currentPath() : context.baseFolder)
                           .absoluteFilePath(url.isLocalFile() ? url.toLocalFile() : m_fileName);
  const QFileInfo info(path);
  // isFile is false for a missing path and for a folder. Only the part after the last dot is
  // compared, so report.PDF passes and report.pdf.txt does not.
  if (m_fileName.isEmpty() || !info.isFile() || info.suffix().compare("pdf", Qt::CaseInsensitive) != 0) {
    TestProbe::Handover(m_fileName, false);
    context.tell(tr("This document refers to \"%1\", which is not a PDF file on this computer.").arg(m_fileName));
    return true;
  }
  // The question shows the resolved path, so the user sees which file the name led to.
  if (context.ask(tr("This document wants to open \"%1\". Do you want to open it?").arg(path))) {
    const QString file = info.absoluteFilePath();
    if (context.host.openLocalFile)
      context.host.openLocalFile(file);
    else
      DesktopLauncher::OpenLocalFile(file);
  }
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
