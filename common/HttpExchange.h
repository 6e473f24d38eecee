#pragma once
// One HTTP or HTTPS request and its answer. The HTTP and TLS stack lives in a
// module of its own (libtovi_net.so beside the program), opened at the first
// exchange: a program that never goes on the network never maps it, nor the
// TLS libraries behind it.
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Brevanteclor {
namespace KOB {

struct HttpRequest {
  std::string method = "GET";
  bool secure = true; // https; false: plain http
  std::string host;
  unsigned short port = 0; // 0: the scheme's own port
  std::string target = "/"; // path and query, already encoded
  bool http10 = false;     // an HTTP/1.0 request instead of 1.1
  // Sent with a POST (its length is always given).
  std::string contentType;
  std::string body;
  // https: strict also checks the peer's name; authorities, when given, is the
  // file or folder of the certificate authorities trusted beside (or, with
  // systemAuthorities off, instead of) the system's.
  bool strict = true;
  std::string authorities;
  bool systemAuthorities = true;
  std::chrono::milliseconds timeout{10000};
};

struct HttpReply {
  int status = 0;
  std::string reason;
  std::string location; // the Location of a redirect (never followed)
  bool incomplete = false; // the body's reading failed before its end
};

// A transfer that did not come to an answer. Not a KOB::Errors: each caller
// names the failure in its own terms (a download's kinds, a submission's
// "MUZ::ERR_FILE_IO").
class HttpFailure : public std::runtime_error {
public:
  enum Kind {
    closed,       // the peer closed or reset the connection, or sent no answer
    secure,       // the TLS handshake or the certificate's checks failed
    refused,      // nobody listens there
    hostNotFound, // the name does not resolve
    timedOut,
    aborted,      // ended through its HttpTransfer
    other
  };
  HttpFailure(Kind kind, const std::string& text);
  Kind GetKind() const { return m_kind; }

private:
  Kind m_kind;
};

// What the program and the network module share: plain data and interfaces
// of pure functions only, so that neither needs the other's symbols.
namespace HttpModule {
// Told the connection's descriptor while an exchange holds one.
class Watch {
public:
  // False: the exchange was aborted already and must not go on.
  virtual bool Connected(std::function<int()> descriptor) = 0;
  virtual void Disconnected() = 0;
  virtual bool Aborted() const = 0;

protected:
  ~Watch() = default;
};
// The body in pieces, after the answer's status and headers (in reply); false
// stops reading. A sink never throws: it keeps what went wrong for its caller.
typedef std::function<bool(const HttpReply& reply, const char* data, size_t size)> Sink;
struct Outcome {
  HttpReply reply;
  bool failed = false;
  HttpFailure::Kind kind = HttpFailure::other;
  std::string text;
};
class Client {
public:
  // Never throws: every failure is told in outcome.
  virtual void Exchange(const HttpRequest& request, const Sink& sink, Watch* watch, Outcome& outcome) const = 0;

protected:
  ~Client() = default;
};
// The module's one entry point, extern "C".
typedef const Client* (*Entry)();
constexpr const char* kEntryName = "tovi_http_client";
constexpr const char* kFileName = "libtovi_net.so";
} // namespace HttpModule

// Lets another thread end an exchange: Abort shuts its connection down at once
// (one still being made ends at the latest with the time-out), and an exchange
// that has not connected yet never sends. Either fails with HttpFailure::aborted.
class HttpTransfer : public HttpModule::Watch {
public:
  void Abort();
  bool Aborted() const override;
  bool Connected(std::function<int()> descriptor) override;
  void Disconnected() override;

private:
  mutable std::mutex m_mutex;
  bool m_aborted = false;
  std::function<int()> m_descriptor;
};

// Sends request and hands the answer's body to sink piece by piece. Throws
// HttpFailure when no answer comes; "KOB::externalResourceNotFound" (the
// module's file) when the network module cannot be loaded.
HttpReply HttpExchange(const HttpRequest& request, const HttpModule::Sink& sink, HttpTransfer* transfer = nullptr);

// The network module loaded from path: its client, or "KOB::externalResourceNotFound"
// (path) when the file does not load or lacks the entry point. Kept loaded.
const HttpModule::Client& LoadHttpModule(const std::string& path);

} // namespace KOB
} // namespace Brevanteclor
