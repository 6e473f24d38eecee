#include "app/Model/PDF/SubmitActionWorker.h"

#include "app/Common/PlainErrorText.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/ErrorNames.h"

#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

SubmitActionWorker::SubmitActionWorker(MUZ::DAL::FormSubmitter::Request request, std::chrono::milliseconds timeout,
                                       QObject* parent)
    : QObject(parent), m_request(std::move(request)), m_timeout(timeout) {}

SubmitActionWorker::~SubmitActionWorker() {
  Cancel();
  Wait();
}

void SubmitActionWorker::Start() {
  if (m_thread.joinable())
    return;
  m_running = true;
  m_thread = std::thread([this]() { Run(); });
}

void SubmitActionWorker::Cancel() { m_transfer.Abort(); }

void SubmitActionWorker::Wait() {
  if (m_thread.joinable())
    m_thread.join();
}

QString SubmitActionWorker::DescribeReply(const MUZ::DAL::FormSubmitter::Result& result) {
  // 303 "see other" tells the client to fetch an answer page: the data was taken.
  if ((result.status >= 200 && result.status < 300) || result.status == 303)
    return QString();
  const QString status = QString("%1 %2").arg(result.status).arg(QString::fromStdString(result.reason)).trimmed();
  if (result.status >= 300 && result.status < 400)
    return tr("The server sends the form on to \"%1\" (%2). The data is not sent there.")
        .arg(QString::fromStdString(result.location), status);
  return tr("The server answered \"%1\".").arg(status);
}

void SubmitActionWorker::Run() {
  try {
    // The user agreed before the worker was made.
    emit Sending();
    const MUZ::DAL::FormSubmitter::Result result = MUZ::DAL::FormSubmitter::Send(
        m_request, [](const std::string&, const std::string&) { return true; }, m_timeout, &m_transfer);
    const QString problem = DescribeReply(result);
    VYK_LOG << "Submission answered" << QString::number(result.status);
    m_running = false;
    if (problem.isEmpty()) {
      // The address without what the form sent in it.
      VYK_LOG << "Success:"
              << QUrl(QString::fromStdString(m_request.url)).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
      emit Submitted();
    }
    else
      emit SubmissionFailed(problem);
  } catch (const KOB::Errors& errors) {
    m_running = false;
    if (m_transfer.IsAborted() || errors.IsLastErrorText(KOB::GetErrorName(KOB::aborted))) {
      VYK_LOG << "Submission cancelled";
      emit Cancelled();
      return;
    }
    VYK_LOG << ErrorsToQString(errors);
    if (!errors.empty() && errors.back().GetCode() == "MUZ::ERR_FILE_IO")
      emit SubmissionFailed(tr("The connection to %1 failed: %2")
                                .arg(QString::fromStdWString(errors.back().GetData1()),
                                     QString::fromStdWString(errors.back().GetData2())));
    else
      emit SubmissionFailed(PlainErrorText::Of(tr("The form could not be submitted."), errors));
  } catch (const std::exception& e) {
    m_running = false;
    VYK_LOG << e.what();
    emit SubmissionFailed(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    m_running = false;
    VYK_LOG << "Some unknown exception is caught";
    emit SubmissionFailed(tr("An unknown error occurred."));
  }
}

} // namespace Vyk
} // namespace Brevanteclor
