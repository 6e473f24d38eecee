#pragma once
// Sends the data of a submit-form action. Nothing leaves the program before
// the user agreed: Send first checks the address (http and https only go
// over the network here; mailto is handed back to the application, which
// opens the mail program; every other scheme is refused), then asks the
// caller's confirmation with the address and the host, then sends once.
// A redirect is never followed: its status and Location come back to the
// caller, and the data is not sent to another host.
#include "common/HttpTransfer.h"
#include "pdf/dal/SubmitFormAction.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class FormSubmitter {
public:
  // What would be sent: "GET" or "POST", the full address (a GET carries the
  // pairs in its query), the content type and body of a POST.
  struct Request {
    std::string method;
    std::string url;
    std::string contentType;
    std::string body;
  };
  struct Result {
    bool sent = false;     // false: the user declined, or a mailto address
    bool mailto = false;   // the application opens the mail program itself
    int status = 0;        // the HTTP status of the reply
    std::string reason;    // its reason phrase
    std::string location;  // the Location of a redirect (not followed)
    std::string reply;     // the reply body, at most MaxReply bytes
  };
  // Asked with the address (UTF-8) and its host before anything is sent;
  // true sends.
  typedef std::function<bool(const std::string& url, const std::string& host)> Confirm;

  static constexpr size_t MaxReply = 1 << 20;

  // The request for action on document (Execute's data; path names the
  // document, only its file name goes into the data). Errors of Execute
  // pass through; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" (scheme) for an
  // address whose scheme is not http, https or mailto.
  static Request Prepare(SubmitFormAction& action, std::shared_ptr<const Document> document,
                         const std::wstring& path);
  // Sends request after confirm agreed. "MUZ::ERR_WRONG_PARAM" without a
  // confirmation callback; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" (scheme)
  // for a scheme not allowed; "MUZ::ERR_FILE_IO" (host, reason) when the
  // transfer fails or times out.
  static Result Send(const Request& request, const Confirm& confirm, std::chrono::milliseconds timeout);

  // Lets another thread end a transfer: Abort shuts the connection of a Send
  // in progress down at once (a connection still being made ends at the
  // latest with the time-out), and a Send that has not connected yet never
  // sends. Such a Send raises "KOB::aborted".
  class Transfer {
  public:
    void Abort() { m_transfer.Abort(); }
    bool IsAborted() const { return m_transfer.Aborted(); }

  private:
    friend class FormSubmitter;
    KOB::HttpTransfer m_transfer;
  };
  // Send, abortable through transfer (which may be null).
  static Result Send(const Request& request, const Confirm& confirm, std::chrono::milliseconds timeout,
                     Transfer* transfer);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
