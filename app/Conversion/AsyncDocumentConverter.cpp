/*
 * Runs a clipboard copy on a worker thread and reports the outcome by signals. Start stores the
 * request and clears the monitor, run passes both to the document, and Cancel sets the monitor's
 * abort flag and blocks until run returns. That flag, not the kind of error, decides whether a
 * failed run counts as cancelled.
 */
#include "app/Conversion/AsyncDocumentConverter.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/ClipboardConversionOperation.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Wrappers/ConversionDocument.h"

namespace Brevanteclor {
namespace Vyk {

AsyncDocumentConverter::AsyncDocumentConverter(ConversionDocument* document, QObject* parent)
    : QThread(parent), m_monitor(new ProgressMonitorWRT(1, this)),
      m_document(document) {
  // Queued delivery out of the worker thread copies the arguments, so their types must be
  // registered under the full names the signals use.
  qRegisterMetaType<ConversionOperation*>("Brevanteclor::Vyk::ConversionOperation*");
  qRegisterMetaType<KOB::Errors>("Brevanteclor::KOB::Errors");
}

AsyncDocumentConverter::~AsyncDocumentConverter() {
  if (isRunning())
    Cancel();
  wait();
}

void AsyncDocumentConverter::Start(ConversionOperation* request) {
  m_request = request;
  // A flag left by an earlier Cancel would otherwise mark this run as aborted from the start.
  m_monitor->Reset();
  start(QThread::InheritPriority);
}

void AsyncDocumentConverter::Cancel() {
  m_monitor->OnProcessAbort();
  wait();
}

void AsyncDocumentConverter::run() {
  ConversionOperation* request = m_request;
  auto fail = [this, &request](const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    emit ConversionError(errors);
    delete request;
    m_request = nullptr;
  };
  try {
    // The cast below holds only for kind 0; a null request is reported as kind -1.
    if (!request || request->GetKind() != 0)
      throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__,
                        KOB::ErrorData(std::to_wstring(request ? request->GetKind() : -1)));
    m_document->ConvertSelection(static_cast<ClipboardConversionOperation*>(request), m_monitor);
    m_request = nullptr;
    emit ConversionFinished(request);
  } catch (const KOB::Errors& errors) {
    if (m_monitor->IsAborted()) {
      VYK_LOG << ErrorsToQString(errors);
      m_request = nullptr;
      emit ConversionCancelled(request);
    } else {
      fail(errors);
    }
  } catch (const std::exception& e) {
    fail(KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__));
  } catch (...) {
    fail(KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__));
  }
  emit ConversionEnded();
}

} // namespace Vyk
} // namespace Brevanteclor
