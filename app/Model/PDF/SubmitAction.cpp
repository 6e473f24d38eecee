#include "app/Model/PDF/SubmitAction.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/GeneralProgressDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/SubmitFormAction.h"

#include <QUrl>

namespace Brevanteclor {
namespace Vyk {
namespace Model {
namespace PDF {

namespace {
std::chrono::milliseconds g_submitTimeout(30000);
} // namespace

std::chrono::milliseconds SubmitAction::Timeout() { return g_submitTimeout; }
void SubmitAction::SetTimeoutForTests(std::chrono::milliseconds timeout) { g_submitTimeout = timeout; }

SubmitAction::SubmitAction(std::shared_ptr<MUZ::DAL::SubmitFormAction> action, PdfDocument* document, QObject* parent)
    : PDFAction(action, document, parent), m_action(std::move(action)) {
  SetActionType(SubmitForm);
}

bool SubmitAction::Carry(const Context& context) {
  Host host;
  host.parent = context.host.dialogParent;
  return ExecuteAction(host);
}

SubmitAction::~SubmitAction() {
  // Closing the document ends the transfer and its thread first.
  m_worker.reset();
  EndProgress();
  SetViewBusy(false);
}

void SubmitAction::SetViewBusy(bool busy) {
  if (busy == m_viewBusy)
    return;
  m_viewBusy = busy;
  if (!m_view)
    return;
  InteractionMode mode = m_view->GetInteractionMode();
  mode.locked = busy;
  m_view->SetInteractionMode(mode);
}

std::wstring SubmitAction::GetURL() const {
  ConversionDocument::NativeAccess access(GetDocument());
  return m_action->GetURL();
}

SubmitAction::Format SubmitAction::GetFormat() const {
  ConversionDocument::NativeAccess access(GetDocument());
  return static_cast<Format>(m_action->GetFormat());
}

SubmitAction::HTMLSubmitMethod SubmitAction::GetHTMLSubmitMethod() const {
  ConversionDocument::NativeAccess access(GetDocument());
  return m_action->GetHTMLSubmitMethod() == MUZ::DAL::SubmitFormAction::GET ? GET : POST;
}

void SubmitAction::GetSubmitData(std::string& body, std::vector<std::pair<std::wstring, std::wstring>>& pairs) const {
  ConversionDocument::NativeAccess access(GetDocument());
  m_action->Execute(GetDocument()->GetDALDocument(), QString(GetDocument()->GetFilePath()).toStdWString(), body, pairs);
}

void SubmitAction::Terminate() { emit ActionExecutionTerminated(weak_from_this().lock()); }

void SubmitAction::EndProgress() {
  if (m_progress) {
    m_progress->disconnect(this);
    // Finishing lets an overlay that holds the box remove it.
    if (m_embedded)
      m_progress->OnProcessFinished();
    else
      m_progress->close();
    m_progress->deleteLater();
    TestProbe::StateChanged();
  }
  m_progress.clear();
}

bool SubmitAction::ExecuteAction(const Host& host) {
  if (IsRunning() || !m_action || !GetDocument()) {
    Terminate();
    return false;
  }
  m_host = host;
  m_view = host.view;
  QWidget* parent = host.parent;
  auto tell = [&](const QString& text) {
    VYK_LOG << text;
    if (host.tell)
      host.tell(text);
    else
      InfoMessageDialog::Exec(text, parent);
  };
  const QString address = QString::fromStdWString(GetURL());
  const QUrl url(address, QUrl::TolerantMode);
  const QString scheme = url.scheme();
  // https is taken beside http: the form's data need not travel in the clear
  // where the address offers a secure connection.
  if (scheme != "http" && scheme != "https") {
    tell(tr("Not supported protocol: ") + scheme);
    Terminate();
    return false;
  }

  // Nothing leaves before the user agreed; plain http is named for what it is.
  const QString question =
      scheme == "http" ? tr("Your data will be transmitted over unencrypted connection (HTTP).\n") +
                             tr("The submitted data will be public.\n\n") + tr("Do you want to proceed?")
                       : tr("The form's data will be sent to %1.\n\n").arg(url.host()) + tr("Do you want to proceed?");
  const int answer =
      host.ask ? host.ask(question)
               : QuestionMessageDialog::Exec(
                     question, (QuestionMessageDialog::Yes | QuestionMessageDialog::No | QuestionMessageDialog::Cancel),
                     QuestionMessageDialog::No, tr("Warning"), parent);
  if (answer != QuestionMessageDialog::Yes) {
    VYK_LOG << "User canceled submission upon warning";
    Terminate();
    return false;
  }

  std::unique_ptr<SubmitActionWorkerData> data(new SubmitActionWorkerData(parent));
  data->url = GetURL();
  data->method = GetHTMLSubmitMethod();
  data->format = GetFormat();
  try {
    GetSubmitData(data->body, data->pairs);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    if (errors.IsLastErrorText("MUZ::ERR_OBJECT_NOT_FOUND")) {
      tell(tr("No form fields found."));
    } else if (errors.IsLastErrorText("MUZ::ERR_FORM_NO_DATA")) {
      tell(tr("One or few required form fields are not filled in.\nPlease complete the form."));
    } else {
      // Any other failure (a PDF body among them) goes on to the
      // application's event guard, which shows it; the execution has ended.
      Terminate();
      throw;
    }
    Terminate();
    return false;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    Terminate();
    throw;
  }
  if (data->body.empty() && data->pairs.empty()) {
    tell(tr("No form data found."));
    Terminate();
    return false;
  }

  m_worker.reset(new SubmitActionWorker(data.release(), Timeout()));
  connect(m_worker.get(), &SubmitActionWorker::Submitted, this, &SubmitAction::OnSubmitted, Qt::QueuedConnection);
  connect(m_worker.get(), &SubmitActionWorker::SubmissionFailed, this, &SubmitAction::OnSubmissionFailed,
          Qt::QueuedConnection);
  connect(m_worker.get(), &SubmitActionWorker::Cancelled, this, &SubmitAction::OnCancelled, Qt::QueuedConnection);
  connect(
      m_worker.get(), &SubmitActionWorker::Sending, this,
      [this]() {
        if (m_progress) {
          m_progress->OnProgressSetMessage(tr("Submitting..."));
          TestProbe::StateChanged();
        }
      },
      Qt::QueuedConnection);
  connect(
      m_worker.get(), &SubmitActionWorker::Redirecting, this,
      [this](int count) {
        if (m_progress) {
          m_progress->OnProgressSetMessage(tr("Redirection... (%1)").arg(count));
          TestProbe::StateChanged();
        }
      },
      Qt::QueuedConnection);
  if (host.showProgress) {
    m_progress = new GeneralProgressDialog(tr("Preparing..."), parent);
    m_progress->setWindowTitle(tr("Submitting"));
    m_progress->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(m_progress.data(), &GeneralProgressDialog::Aborted, this, &SubmitAction::Cancel);
    connect(m_progress.data(), &QDialog::rejected, this, &SubmitAction::Cancel);
    m_embedded = bool(host.embed);
    if (m_embedded)
      host.embed(m_progress);
    else
      m_progress->open();
    TestProbe::StateChanged();
  }
  VYK_LOG << "Submitting to" << url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
  SetViewBusy(true);
  m_worker->StartThread();
  return true;
}

void SubmitAction::Cancel() {
  if (m_worker) {
    m_worker->Cancel();
    m_worker->Wait();
  }
}

void SubmitAction::OnSubmitted() {
  VYK_LOG << "Form submitted";
  EndProgress();
  if (m_worker)
    m_worker->Wait();
  emit Submitted();
  SetViewBusy(false);
  Terminate();
}

void SubmitAction::OnSubmissionFailed(QString message) {
  EndProgress();
  if (m_worker)
    m_worker->Wait();
  const QString text = tr("Submission failed:\n\n") + message;
  VYK_LOG << text;
  if (m_host.fail)
    m_host.fail(text);
  else
    ErrorMessageDialog::Exec(text, m_host.parent);
  emit SubmissionFailed(message);
  SetViewBusy(false);
  Terminate();
}

void SubmitAction::OnCancelled() {
  EndProgress();
  if (m_worker)
    m_worker->Wait();
  emit SubmissionCancelled();
  SetViewBusy(false);
  Terminate();
}

} // namespace PDF
} // namespace Model
} // namespace Vyk
} // namespace Brevanteclor
