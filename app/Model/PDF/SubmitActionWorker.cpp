#include "app/Model/PDF/SubmitActionWorker.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/PlainErrorText.h"
#include "common/ErrorNames.h"
#include "common/StringConversions.h"
#include "pdf/dal/SubmitFormAction.h"

namespace Brevanteclor {
namespace Vyk {

namespace {

using Request = MUZ::DAL::FormSubmitter::Request;
using Result = MUZ::DAL::FormSubmitter::Result;

// An address for the log: no user name, password or query (a GET's query is
// the form's data).
QString LoggedAddress(const QUrl& url) { return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery); }

// HTTP sends no fragment.
std::string WithoutFragment(std::string url) {
  const size_t fragment = url.find('#');
  if (fragment != std::string::npos)
    url.erase(fragment);
  return url;
}

bool IsRedirect(const Result& result) {
  // 303 "see other" is the server's receipt, not a new place for the data.
  return result.status >= 300 && result.status < 400 && result.status != 303 && !result.location.empty();
}

} // namespace

SubmitActionWorker::SubmitActionWorker(SubmitActionWorkerData* data, std::chrono::milliseconds timeout,
                                       QObject* parent)
    : QObject(parent), m_data(data), m_timeout(timeout) {}

SubmitActionWorker::~SubmitActionWorker() {
  Cancel();
  Wait();
}

void SubmitActionWorker::StartThread() {
  if (m_thread.joinable() || !m_data)
    return;
  m_running = true;
  m_thread = std::thread([this]() { Process(); });
}

void SubmitActionWorker::Cancel() { m_transfer.Abort(); }

void SubmitActionWorker::Wait() {
  if (m_thread.joinable())
    m_thread.join();
}

QString SubmitActionWorker::DescribeReply(const Result& result) {
  // A redirect that is not followed (none given, or the one just followed
  // again) leaves the data where it was taken.
  if (result.status >= 200 && result.status < 400)
    return QString();
  const QString status = QString("%1 %2").arg(result.status).arg(QString::fromStdString(result.reason)).trimmed();
  return tr("The server answered \"%1\".").arg(status);
}

QUrl SubmitActionWorker::RedirectUrl(const QUrl& target, const QUrl& lastRedirect) {
  if (target.isEmpty() || target == lastRedirect)
    return QUrl();
  return target;
}

bool SubmitActionWorker::IsSameServer(const QUrl& origin, const QUrl& target) {
  const QString scheme = origin.scheme().toLower();
  const int defaultPort = scheme == "https" ? 443 : 80;
  return target.isValid() && target.scheme().toLower() == scheme && !origin.host().isEmpty() &&
         target.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
         target.port(defaultPort) == origin.port(defaultPort);
}

Result SubmitActionWorker::DoGET(Request& request) {
  request.method = "GET";
  if (m_redirectCount == 0) {
    request.contentType = "application/x-www-form-urlencoded";
    // The form's pairs are the whole query: one already in the address is dropped.
    std::string query;
    for (const auto& pair : m_data->pairs) {
      if (!query.empty())
        query += '&';
      query += MUZ::DAL::PercentEncodeFormText(KOB::WStrToU8Sys(pair.first)) + "=" +
               MUZ::DAL::PercentEncodeFormText(KOB::WStrToU8Sys(pair.second));
    }
    const size_t mark = request.url.find('?');
    if (mark != std::string::npos)
      request.url.erase(mark);
    if (!query.empty())
      request.url += "?" + query;
    // Its values are the user's: only their number is logged.
    VYK_LOG << "Query of" << QString::number(m_data->pairs.size()) << "pairs";
  }
  return MUZ::DAL::FormSubmitter::Send(
      request, [](const std::string&, const std::string&) { return true; }, m_timeout, &m_transfer);
}

Result SubmitActionWorker::DoPOST(Request& request) {
  request.method = "POST";
  switch (m_data->format) {
  case SubmitActionWorkerData::FDF: request.contentType = "application/vnd.fdf"; break;
  case SubmitActionWorkerData::HTML: request.contentType = "application/x-www-form-urlencoded"; break;
  case SubmitActionWorkerData::XFDF: request.contentType = "application/vnd.adobe.xfdf"; break;
  case SubmitActionWorkerData::PDF: request.contentType = "application/pdf"; break;
  default: request.contentType.clear(); break;
  }
  request.body = m_data->body;
  return MUZ::DAL::FormSubmitter::Send(
      request, [](const std::string&, const std::string&) { return true; }, m_timeout, &m_transfer);
}

void SubmitActionWorker::OnError(const KOB::Errors& errors) {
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
}

void SubmitActionWorker::Process() {
  try {
    // The user agreed before the worker was made.
    emit Sending();
    const std::string address = WithoutFragment(KOB::WStrToU8Sys(m_data->url));
    const QUrl origin(QString::fromStdString(address), QUrl::TolerantMode);
    Request request;
    request.url = address;
    const bool get = m_data->method == SubmitActionWorkerData::GET;
    Result result = get ? DoGET(request) : DoPOST(request);
    QUrl current = origin;
    for (;;) {
      VYK_LOG << "Submission answered" << QString::number(result.status);
      if (!IsRedirect(result))
        break;
      const QUrl target = current.resolved(QUrl(QString::fromStdString(result.location), QUrl::TolerantMode));
      m_lastRedirect = RedirectUrl(target, m_lastRedirect);
      if (m_lastRedirect.isEmpty())
        break;
      const QString status = QString("%1 %2").arg(result.status).arg(QString::fromStdString(result.reason)).trimmed();
      if (!IsSameServer(origin, m_lastRedirect)) {
        m_running = false;
        VYK_LOG << "Redirect to another server refused:" << LoggedAddress(m_lastRedirect);
        emit SubmissionFailed(tr("The server sends the form on to \"%1\" (%2). The data is not sent there.")
                                  .arg(LoggedAddress(m_lastRedirect), status));
        return;
      }
      if (m_redirectCount >= MaxRedirects) {
        m_running = false;
        VYK_LOG << "Redirection count exceeded";
        emit SubmissionFailed("Redirection count exceeded");
        return;
      }
      ++m_redirectCount;
      VYK_LOG << QString::number(m_redirectCount) << "- Redirecting to:" << LoggedAddress(m_lastRedirect);
      emit Redirecting(m_redirectCount);
      current = m_lastRedirect;
      Request next;
      next.url = WithoutFragment(m_lastRedirect.toString(QUrl::FullyEncoded).toStdString());
      result = get ? DoGET(next) : DoPOST(next);
    }
    const QString problem = DescribeReply(result);
    m_running = false;
    if (problem.isEmpty()) {
      VYK_LOG << "Success:" << LoggedAddress(origin);
      emit Submitted();
    } else {
      emit SubmissionFailed(problem);
    }
  } catch (const KOB::Errors& errors) {
    OnError(errors);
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
