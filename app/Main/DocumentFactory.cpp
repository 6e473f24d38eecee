/*
 * Builds a PdfDocument from a path and a password and turns the result, or the exception that
 * stops it, into a signal. StartDocumentOpen filters by file suffix and clears the failure flag,
 * then OpenPdfDocument does the work. Flags and errors are stored before the signal goes out,
 * because MainController reads them back from the factory when it handles a failure.
 */
#include "app/Main/DocumentFactory.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/ErrorNames.h"
#include "pdf/ErrorNames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace Brevanteclor {
namespace Vyk {

DocumentFactory::DocumentFactory(const QString& filePath, const QString& password, bool wrongPasswordIsFailure,
                                 QObject* parent, QThread* targetThread)
    : QObject(parent), m_monitor(new ProgressMonitorWRT(0, this)), m_filePath(filePath), m_password(password),
      m_wrongPasswordIsFailure(wrongPasswordIsFailure), m_targetThread(targetThread) {}

DocumentFactory::~DocumentFactory() {
  VYK_LOG;
  m_monitor->deleteLater();
}

void DocumentFactory::SetPassword(const QString& password) { m_password = password; }

// Qt moves an object only from the thread it lives in, so the call belongs on the thread that owns
// the factory. The monitor, being a child, moves along; a repeated call or a null target does
// nothing.
void DocumentFactory::MoveToTarget() {
  if (m_targetThread && thread() != m_targetThread)
    moveToThread(m_targetThread);
}

void DocumentFactory::StartDocumentOpen() {
  VYK_LOG << "Start opening \"" << QFileInfo(m_filePath).fileName() << "\" document";
  m_failed = false;
  // Only the last suffix counts, in either case: "a.PDF" goes on, "a.pdf.bak" stops here.
  if (QFileInfo(m_filePath).suffix().compare("pdf", Qt::CaseInsensitive) != 0) {
    // Not a PDF by its name: the opening ends without an error list, so
    // nothing is shown for it.
    MoveToTarget();
    emit DocumentOpenFailed();
    VYK_LOG << "end";
    return;
  }
  ConversionDocument* document = OpenPdfDocument();
  if (document && QThread::currentThread() != QCoreApplication::instance()->thread())
    document->moveToThread(QCoreApplication::instance()->thread());
  VYK_LOG << "end";
}

ConversionDocument* DocumentFactory::OpenPdfDocument() {
  VYK_LOG << "start";
  PdfDocument* document = nullptr;
  try {
    document = new PdfDocument(m_filePath, m_password, m_monitor);
    MoveToTarget();
    m_wrongPassword = false;
    document->InitConversionSelection();
    if (m_targetThread)
      document->moveToThread(m_targetThread);
    emit DocumentSuccessfullyOpened(document);
    VYK_LOG << "end";
    return document;
  } catch (const KOB::Errors& e) {
    // With m_wrongPasswordIsFailure set, a wrong password skips this branch and ends as an
    // ordinary failure with its error list.
    if (!m_wrongPasswordIsFailure && e.IsLastErrorText(MUZ::GetErrorName(MUZ::ERR_PDF_WRONG_PASSWORD))) {
      MoveToTarget();
      m_wrongPassword = true;
      emit WrongPasswordForDocument();
    } else if (e.IsLastErrorText(KOB::GetErrorName(KOB::aborted)) || e.IsLastErrorText("WRT::aborted")) {
      // Still null when the constructor itself was aborted; set when the abort came later, from
      // InitConversionSelection.
      if (document)
        document->deleteLater();
      MoveToTarget();
      emit DocumentOpenCancelled();
    } else {
      VYK_LOG << ErrorsToQString(e);
      m_failed = true;
      m_errors = e;
      MoveToTarget();
      emit DocumentOpenFailed();
    }
  } catch (...) {
    // Not an error list: the opening ends without one, the flag stays down.
    VYK_LOG << "Some unknown exception is caught";
    MoveToTarget();
    emit DocumentOpenFailed();
  }
  VYK_LOG << "end";
  return nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
