/*
 * Turns a submit-form action into an HTTP request and carries it out. Prepare checks the address,
 * lets the action build its data and shapes that as a GET query or a POST body; the caller then
 * hands the Request to Send. Send parses and checks the address again, asks confirm, and only
 * after a yes starts the exchange and fills a Result from the reply. The functions share no state,
 * apart from the Transfer a caller may pass in to abort.
 */
#include "pdf/dal/FormSubmitter.h"

#include "common/HttpExchange.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/dal/Document.h"

#include "common/Raise.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FormSubmitterDetail {

// The scheme in lower case; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" unless
// it is one a submission may use.
std::string CheckedScheme(const KOB::HttpModule::UrlParts& uri) {
  std::string scheme = uri.scheme;
  // The lambda takes unsigned char because std::tolower is undefined for a negative char value.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https" && scheme != "mailto")
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, KOB::StrToWStr(scheme, L'?'));
  // A mailto address names no host, while the network schemes need one to connect to.
  if (scheme != "mailto" && uri.host.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return scheme;
}

// Read by the network module, as the exchange will read it: the program itself
// links no URL parser.
KOB::HttpModule::UrlParts Parse(const std::string& url) {
  KOB::HttpModule::UrlParts parts;
  if (!KOB::SplitUrl(url, parts))
    MUZ_THROW(ERR_WRONG_PARAM);
  return parts;
}

} // namespace FormSubmitterDetail

FormSubmitter::Request FormSubmitter::Prepare(SubmitFormAction& action, std::shared_ptr<const Document> document,
                                              const std::wstring& path) {
  Request request;
  request.url = KOB::WStrToU8Sys(action.GetURL());
  // Called for its check alone, the result is dropped: a refused scheme throws before Execute
  // gathers any form data.
  FormSubmitterDetail::CheckedScheme(FormSubmitterDetail::Parse(request.url));
  SubmitFormAction::Pairs pairs;
  action.Execute(document, path, request.body, pairs);
  // FDF and XFDF go on to POST whatever the HTML method says. Anything Execute left in the body of
  // a GET request is ignored, since Send copies the body for POST only.
  if (action.GetFormat() == SubmitFormAction::HTML && action.GetHTMLSubmitMethod() != SubmitFormAction::POST) {
    request.method = "GET";
    std::string query;
    for (const auto& pair : pairs) {
      // Even a pair of empty strings adds "=", so an empty query means that no pair has been added
      // yet.
      if (!query.empty())
        query += '&';
      query += PercentEncodeFormText(KOB::WStrToU8Sys(pair.first)) + "=" +
               PercentEncodeFormText(KOB::WStrToU8Sys(pair.second));
    }
    // The fragment is cut first, or the query would land behind the '#'. With the pair a=1,
    // "/f?x=1#top" becomes "/f?x=1&a=1" and "/f#top" becomes "/f?a=1".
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

FormSubmitter::Result FormSubmitter::Send(const Request& request, const Confirm& confirm,
                                          std::chrono::milliseconds timeout, Transfer* transfer) {
  if (!confirm)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Request is an open struct the caller may have filled or changed, so Send does not rely on
  // Prepare's check.
  const KOB::HttpModule::UrlParts uri = FormSubmitterDetail::Parse(request.url);
  const std::string scheme = FormSubmitterDetail::CheckedScheme(uri);
  Result result;
  // Declining leaves both sent and mailto false, which tells it from a mailto address the user
  // agreed to.
  if (!confirm(request.url, uri.host))
    return result;
  if (scheme == "mailto") {
    result.mailto = true;
    return result;
  }
  KOB::HttpRequest http;
  http.method = request.method;
  // The system's certificate authorities; a certificate that does not check
  // out ends the transfer.
  http.secure = scheme == "https";
  http.strict = false;
  http.host = uri.host;
  http.port = uri.port;
  http.target = uri.pathAndQuery.empty() ? "/" : uri.pathAndQuery;
  http.timeout = timeout;
  if (request.method == "POST") {
    http.contentType = request.contentType;
    http.body = request.body;
  }
  try {
    const KOB::HttpReply reply = KOB::HttpExchange(
        http,
        [&result](const KOB::HttpReply&, const char* data, size_t size) {
          // The min caps the reply at MaxReply, so the subtraction cannot wrap: with 1,048,000
          // bytes held, a block of 1,000 adds just 576, and the callback then returns false.
          result.reply.append(data, std::min(size, MaxReply - result.reply.size()));
          return result.reply.size() < MaxReply;
        },
        transfer ? &transfer->m_transfer : nullptr);
    // The status is not tested, so a 404 or a redirect also counts as sent.
    result.sent = true;
    result.status = reply.status;
    result.reason = reply.reason;
    result.location = reply.location;
  } catch (const KOB::HttpFailure& error) {
    // An abort can surface as another kind of failure, so the transfer's own flag is asked too
    // before the error is reported as ERR_FILE_IO.
    if (error.GetKind() == KOB::HttpFailure::aborted || (transfer && transfer->IsAborted()))
      KOB_THROW(KOB::aborted);
    MUZ_THROW(ERR_FILE_IO, KOB::StrToWStr(uri.host, L'?'), KOB::StrToWStr(error.what(), L'?'));
  }
  return result;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
