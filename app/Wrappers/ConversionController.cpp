#include "app/Wrappers/ConversionController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/GeneralProgressDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/EngineDocumentLock.h"
#include "engine/Document.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QThread>

namespace Brevanteclor {
namespace Vyk {

ConversionController::ConversionController(MainDocView* view, QObject* parent)
    : QObject(parent), m_view(view), m_monitor(new ProgressMonitorWRT(ProgressMonitorWRT::Converting, this)) {}

ConversionController::~ConversionController() {
  if (m_thread) {
    m_monitor->OnProcessAbort();
    m_thread->quit();
    m_thread->wait();
  }
}

bool ConversionController::IsCopying() const { return m_thread && m_thread->isRunning(); }

void ConversionController::ConvertToClipboard() {
  ++m_copyCalls;
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  if (!document || !document->GetEngineDocument() || IsCopying())
    return;
  m_text.clear();
  m_errors.clear();
  m_cancelled = false;
  m_monitor->Reset();
  auto* dialog = new GeneralProgressDialog(tr("Copying"), m_view);
  connect(m_monitor, &ProgressMonitorWRT::ProgressShow, dialog, &GeneralProgressDialog::OnProgressShow);
  connect(m_monitor, &ProgressMonitorWRT::ProgressSetProgress, dialog, &GeneralProgressDialog::OnProgressSetProgress);
  connect(m_monitor, &ProgressMonitorWRT::ProgressHide, dialog, &GeneralProgressDialog::OnProgressHide);
  connect(dialog, &GeneralProgressDialog::Aborted, m_monitor, &ProgressMonitorWRT::OnProcessAbort,
          Qt::DirectConnection);
  m_dialog = dialog;
  if (m_view->GetOverlay())
    m_view->GetOverlay()->ShowDialog(dialog);

  WRT::Document* engine = document->GetEngineDocument();
  m_thread = QThread::create([this, engine]() {
    try {
      EngineDocumentLock engineLock(engine);
      // The engine takes the library's lock itself, also on its own drawing
      // threads: holding it here would shut them out.
      engine->ConvertToTXT(m_text, m_monitor, nullptr);
    } catch (const KOB::Errors& errors) {
      m_cancelled = m_monitor->IsAborted();
      m_errors = errors;
    } catch (const std::exception& e) {
      m_errors = ErrorsFromStdException(e, "Brevanteclor::Vyk::ConversionController copy thread", __LINE__);
    } catch (...) {
      m_errors =
          KOB::Errors(GetErrorName(ERR_UNKNOWN), "Brevanteclor::Vyk::ConversionController copy thread", __LINE__);
    }
  });
  connect(m_thread, &QThread::finished, this, &ConversionController::OnCopyThreadFinished, Qt::QueuedConnection);
  emit CopyStarted();
  m_thread->start();
}

void ConversionController::OnCopyThreadFinished() {
  if (!m_thread)
    return;
  m_thread->wait();
  delete m_thread;
  m_thread = nullptr;
  if (m_dialog) {
    m_dialog->OnProcessFinished();
    m_dialog->deleteLater();
  }
  if (!m_cancelled && !m_errors.empty()) {
    VYK_LOG << ErrorsToQString(m_errors);
    ErrorMessageDialog::Exec(m_errors, nullptr);
  } else if (!m_cancelled) {
    auto* data = new QMimeData;
    data->setData("text/plain", QString::fromStdWString(m_text).toUtf8());
    QApplication::clipboard()->setMimeData(data);
  }
  m_text.clear();
  emit CopyFinished();
}

} // namespace Vyk
} // namespace Brevanteclor
