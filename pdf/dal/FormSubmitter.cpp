#include "pdf/dal/FormSubmitter.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/dal/Document.h"

#include <Poco/Exception.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPSClientSession.h>
#include <Poco/URI.h>

#include "common/Raise.h"

#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/StreamSocketImpl.h>
#include <sys/socket.h>

#include <algorithm>
#include <istream>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FormSubmitterDetail {

// The scheme in lower case; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" unless
// it is one a submission may use.
std::string CheckedScheme(const Poco::URI& uri) {
  std::string scheme = uri.getScheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https" && scheme != "mailto")
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, KOB::StrToWStr(scheme, L'?'));
  if (scheme != "mailto" && uri.getHost().empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return scheme;
}

Poco::URI Parse(const std::string& url) {
  try {
    return Poco::URI(url);
  } catch (const Poco::Exception&) {
    MUZ_THROW(ERR_WRONG_PARAM);
  }
}

} // namespace FormSubmitterDetail

FormSubmitter::Request FormSubmitter::Prepare(SubmitFormAction& action, std::shared_ptr<const Document> document,
                                              const std::wstring& path) {
  Request request;
  request.url = KOB::WStrToU8Sys(action.GetURL());
  FormSubmitterDetail::CheckedScheme(FormSubmitterDetail::Parse(request.url));
  SubmitFormAction::Pairs pairs;
  action.Execute(document, path, request.body, pairs);
  if (action.GetFormat() == SubmitFormAction::HTML && action.GetHTMLSubmitMethod() != SubmitFormAction::POST) {
    request.method = "GET";
    std::string query;
    for (const auto& pair : pairs) {
      if (!query.empty())
        query += '&';
      query += PercentEncodeFormText(KOB::WStrToU8Sys(pair.first)) + "=" +
               PercentEncodeFormText(KOB::WStrToU8Sys(pair.second));
    }
    const size_t fragment = request.url.find('#');
    if (fragment != std::string::npos)
      request.url.erase(fragment);
    if (!query.empty())
      request.url += (request.url.find('?') == std::string::npos ? "?" : "&") + query;
    return request;
  }
  request.method = "POST";
  switch (action.GetFormat()) {
  case SubmitFormAction::FDF: request.contentType = "application/vnd.fdf"; break;
  case SubmitFormAction::XFDF: request.contentType = "application/vnd.adobe.xfdf"; break;
  default: request.contentType = "application/x-www-form-urlencoded"; break;
  }
  return request;
}

FormSubmitter::Result FormSubmitter::Send(const Request& request, const Confirm& confirm,
                                          std::chrono::milliseconds timeout) {
  return Send(request, confirm, timeout, nullptr);
}

void FormSubmitter::Transfer::Abort() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_aborted = true;
  // Shutting the socket down wakes a thread blocked in it; the socket stays
  // open (its owner closes it), so its number cannot be reused meanwhile.
  if (m_session) {
    const Poco::Net::StreamSocket& socket = m_session->socket();
    const poco_socket_t fd = socket.impl() ? socket.impl()->sockfd() : POCO_INVALID_SOCKET;
    if (fd != POCO_INVALID_SOCKET)
      ::shutdown(fd, SHUT_RDWR);
  }
}

bool FormSubmitter::Transfer::IsAborted() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_aborted;
}

namespace FormSubmitterDetail {

// Registers the session with the transfer for the time of the exchange.
class TransferScope {
public:
  TransferScope(FormSubmitter::Transfer* transfer, Poco::Net::HTTPClientSession* session, std::mutex* mutex,
                bool* aborted, Poco::Net::HTTPClientSession** slot)
      : m_mutex(mutex), m_slot(slot) {
    if (!transfer)
      return;
    std::lock_guard<std::mutex> lock(*m_mutex);
    if (*aborted)
      KOB_THROW(KOB::aborted);
    *m_slot = session;
  }
  ~TransferScope() {
    if (!m_slot)
      return;
    std::lock_guard<std::mutex> lock(*m_mutex);
    *m_slot = nullptr;
  }

private:
  std::mutex* m_mutex = nullptr;
  Poco::Net::HTTPClientSession** m_slot = nullptr;
};

} // namespace FormSubmitterDetail

FormSubmitter::Result FormSubmitter::Send(const Request& request, const Confirm& confirm,
                                          std::chrono::milliseconds timeout, Transfer* transfer) {
  if (!confirm)
    MUZ_THROW(ERR_WRONG_PARAM);
  const Poco::URI uri = FormSubmitterDetail::Parse(request.url);
  const std::string scheme = FormSubmitterDetail::CheckedScheme(uri);
  Result result;
  if (!confirm(request.url, uri.getHost()))
    return result;
  if (scheme == "mailto") {
    result.mailto = true;
    return result;
  }
  try {
    std::unique_ptr<Poco::Net::HTTPClientSession> session;
    if (scheme == "https") {
      // The system's certificate authorities; a certificate that does not
      // check out ends the transfer.
      Poco::Net::Context::Ptr context(new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, "",
                                                             Poco::Net::Context::VERIFY_RELAXED, 9, true));
      session.reset(new Poco::Net::HTTPSClientSession(uri.getHost(), uri.getPort(), context));
    } else {
      session.reset(new Poco::Net::HTTPClientSession(uri.getHost(), uri.getPort()));
    }
    session->setTimeout(Poco::Timespan(static_cast<Poco::Timespan::TimeDiff>(timeout.count()) * 1000));
    std::unique_ptr<FormSubmitterDetail::TransferScope> scope;
    if (transfer)
      scope.reset(new FormSubmitterDetail::TransferScope(transfer, session.get(), &transfer->m_mutex,
                                                         &transfer->m_aborted, &transfer->m_session));
    const std::string target = uri.getPathAndQuery().empty() ? "/" : uri.getPathAndQuery();
    Poco::Net::HTTPRequest http(request.method, target, Poco::Net::HTTPMessage::HTTP_1_1);
    if (request.method == "POST") {
      http.setContentType(request.contentType);
      http.setContentLength(static_cast<std::streamsize>(request.body.size()));
      session->sendRequest(http) << request.body;
    } else {
      session->sendRequest(http);
    }
    result.sent = true;
    if (transfer && transfer->IsAborted())
      KOB_THROW(KOB::aborted);
    Poco::Net::HTTPResponse response;
    std::istream& in = session->receiveResponse(response);
    result.status = static_cast<int>(response.getStatus());
    result.reason = response.getReason();
    if (response.has("Location"))
      result.location = response.get("Location");
    char buffer[4096];
    while (result.reply.size() < MaxReply && in.read(buffer, sizeof buffer).gcount() > 0)
      result.reply.append(buffer, static_cast<size_t>(in.gcount()));
    if (result.reply.size() > MaxReply)
      result.reply.resize(MaxReply);
  } catch (const Poco::Exception& error) {
    if (transfer && transfer->IsAborted())
      KOB_THROW(KOB::aborted);
    MUZ_THROW(ERR_FILE_IO, KOB::StrToWStr(uri.getHost(), L'?'), KOB::StrToWStr(error.displayText(), L'?'));
  }
  return result;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
