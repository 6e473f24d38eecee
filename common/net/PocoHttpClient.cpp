/*
 * Carries out one HTTP or HTTPS exchange through Poco and reports it in the program's own
 * HttpModule types. An exchange makes a session, registers it with the watch, sends the request,
 * fills in the reply's status and then feeds the body to the sink block by block. Exceptions are
 * sorted by KindOf and stored by Fail, where an abort known to the watch outranks the socket's own
 * error. The registration must end before the session does, which the order of the locals in
 * Exchange ensures.
 */
#include "common/net/PocoHttpClient.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPSClientSession.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SSLException.h>
#include <Poco/Net/SecureStreamSocketImpl.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/StreamSocketImpl.h>

#include <istream>
#include <memory>

namespace Brevanteclor {
namespace KOB {
namespace PocoHttpClient {

HttpFailure::Kind KindOf(const std::exception& exception) {
  // Most specific kinds first: a closed TLS link is a closed link, not a
  // refused handshake.
  const std::exception* e = &exception;
  if (dynamic_cast<const Poco::Net::SSLConnectionUnexpectedlyClosedException*>(e) ||
      dynamic_cast<const Poco::Net::ConnectionResetException*>(e) ||
      dynamic_cast<const Poco::Net::ConnectionAbortedException*>(e) ||
      dynamic_cast<const Poco::Net::NoMessageException*>(e))
    return HttpFailure::closed;
  if (dynamic_cast<const Poco::Net::SSLException*>(e))
    return HttpFailure::secure;
  if (dynamic_cast<const Poco::Net::ConnectionRefusedException*>(e))
    return HttpFailure::refused;
  if (dynamic_cast<const Poco::Net::DNSException*>(e))
    return HttpFailure::hostNotFound;
  if (dynamic_cast<const Poco::TimeoutException*>(e))
    return HttpFailure::timedOut;
  return HttpFailure::other;
}

namespace {

std::unique_ptr<Poco::Net::HTTPClientSession> MakeSession(const HttpRequest& request) {
  // Port 0 stands for the scheme's usual port: 80 here, 443 for TLS.
  if (!request.secure)
    return std::unique_ptr<Poco::Net::HTTPClientSession>(
        new Poco::Net::HTTPClientSession(request.host, request.port ? request.port : 80));
  Poco::Net::Context::Ptr context(new Poco::Net::Context(
      Poco::Net::Context::TLS_CLIENT_USE, "", "", request.authorities,
      request.strict ? Poco::Net::Context::VERIFY_STRICT : Poco::Net::Context::VERIFY_RELAXED, 9,
      request.systemAuthorities));
  std::unique_ptr<Poco::Net::HTTPClientSession> session(
      new Poco::Net::HTTPSClientSession(request.host, request.port ? request.port : 443, context));
  // The handshake (with its checks) runs at the first send rather than inside
  // connect, so that the connection's descriptor is known to an abort while
  // the handshake waits.
  if (auto* impl = dynamic_cast<Poco::Net::SecureStreamSocketImpl*>(session->socket().impl()))
    impl->setLazyHandshake(true);
  return session;
}

// The descriptor told to the watch for the time of the exchange.
class WatchScope {
public:
  WatchScope(HttpModule::Watch* watch, Poco::Net::HTTPClientSession* session) {
    if (!watch)
      return;
    // The callback looks the descriptor up when called instead of capturing it now, since the
    // session connects only in sendRequest; until then it answers -1.
    const bool going = watch->Connected([session]() {
      const Poco::Net::StreamSocket& socket = session->socket();
      const poco_socket_t fd = socket.impl() ? socket.impl()->sockfd() : POCO_INVALID_SOCKET;
      return fd == POCO_INVALID_SOCKET ? -1 : static_cast<int>(fd);
    });
    if (going)
      m_watch = watch;
  }
  ~WatchScope() {
    if (m_watch)
      m_watch->Disconnected();
  }
  bool Going() const { return m_watch != nullptr; }

private:
  // Set only after Connected answered true, so Disconnected is called once for an accepted
  // registration and not at all for a refused one.
  HttpModule::Watch* m_watch = nullptr;
};

void Fail(HttpModule::Outcome& outcome, HttpModule::Watch* watch, HttpFailure::Kind kind, const std::string& text) {
  outcome.failed = true;
  // A transfer ended on purpose was aborted, whatever the socket says.
  outcome.kind = watch && watch->Aborted() ? HttpFailure::aborted : kind;
  outcome.text = text;
}

class Client : public HttpModule::Client {
public:
  void Exchange(const HttpRequest& request, const HttpModule::Sink& sink, HttpModule::Watch* watch,
                HttpModule::Outcome& outcome) const override {
    try {
      std::unique_ptr<Poco::Net::HTTPClientSession> session = MakeSession(request);
      // Timespan takes microseconds: a timeout count of 30000 becomes 30,000,000, which is 30
      // seconds.
      session->setTimeout(Poco::Timespan(static_cast<Poco::Timespan::TimeDiff>(request.timeout.count()) * 1000));
      // Declared after the session and so destroyed first: the watch hears Disconnected while the
      // session its callback points to still exists.
      WatchScope scope(watch, session.get());
      if (watch && !scope.Going())
        return Fail(outcome, watch, HttpFailure::aborted, "aborted");
      Poco::Net::HTTPRequest http(request.method, request.target.empty() ? "/" : request.target,
                                  request.http10 ? Poco::Net::HTTPMessage::HTTP_1_0
                                                 : Poco::Net::HTTPMessage::HTTP_1_1);
      http.setHost(request.host, session->getPort());
      if (request.method == "POST") {
        // Both headers must be set before sendRequest, which writes the header and returns the
        // stream for the body.
        http.setContentType(request.contentType);
        http.setContentLength(static_cast<std::streamsize>(request.body.size()));
        session->sendRequest(http) << request.body;
      } else {
        session->sendRequest(http);
      }
      if (watch && watch->Aborted())
        return Fail(outcome, watch, HttpFailure::aborted, "aborted");
      Poco::Net::HTTPResponse response;
      std::istream& in = session->receiveResponse(response);
      HttpReply& reply = outcome.reply;
      reply.status = static_cast<int>(response.getStatus());
      reply.reason = response.getReason();
      if (response.has("Location"))
        reply.location = response.get("Location");
      char buffer[8192];
      std::streamsize received = 0;
      bool stopped = false;
      // A body of 10000 bytes arrives as 8192 and 1808; the short second read sets the stream's
      // fail bit but still counts, and the third yields 0 and ends the loop.
      while (!stopped && in.read(buffer, sizeof buffer).gcount() > 0) {
        received += in.gcount();
        // No sink, or one that answers false, stops the reading after this block; such a wanted
        // stop is not taken for a short body.
        stopped = !sink || !sink(reply, buffer, static_cast<size_t>(in.gcount()));
      }
      // Poco's stream of a given length ends quietly where the peer stopped
      // short of it: such a body is no more whole than one whose reading failed.
      reply.incomplete = in.bad() || (!stopped && response.hasContentLength() &&
                                      received < response.getContentLength64());
    } catch (const Poco::Exception& e) {
      // When a catch runs, a registered watch has already had Disconnected, and Fail still asks it
      // Aborted.
      Fail(outcome, watch, KindOf(e), e.displayText());
    } catch (const std::exception& e) {
      Fail(outcome, watch, KindOf(e), e.what());
    }
  }

  bool SplitUrl(const std::string& url, HttpModule::UrlParts& parts) const override {
    try {
      const Poco::URI uri(url);
      // Reached only once the text has parsed, so a malformed URL leaves parts untouched. A URL
      // without a port gets its scheme's usual one, 443 for https.
      parts.scheme = uri.getScheme();
      parts.host = uri.getHost();
      parts.port = uri.getPort();
      parts.pathAndQuery = uri.getPathAndQuery();
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }

  std::string QueryUri(const std::vector<std::pair<std::string, std::string>>& parameters) const override {
    // An otherwise empty URI yields just the encoded query: a=1 and b=2 give "?a=1&b=2".
    Poco::URI uri;
    uri.setQueryParameters(parameters);
    return uri.toString();
  }
};

} // namespace

} // namespace PocoHttpClient
} // namespace KOB
} // namespace Brevanteclor

extern "C" __attribute__((visibility("default"))) const Brevanteclor::KOB::HttpModule::Client* tovi_http_client() {
  // Built on the first call and shared by all callers, who must not delete it.
  static const Brevanteclor::KOB::PocoHttpClient::Client client;
  return &client;
}
