// HttpExchange through the network module built beside the tests: a missing
// module or one without the entry point is a clear error; a request reaches a
// loopback server as given (method, target, host, body) and its answer comes
// back; a sink that stops ends the reading; a refused port, an aborted
// transfer and an answer cut short are told as such.
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/HttpExchange.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Brevanteclor;

namespace {

// A socket bound to a free loopback port; listening only when asked.
struct LoopbackSocket {
  int fd = -1;
  unsigned short port = 0;
  explicit LoopbackSocket(bool listening) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    if (listening) {
      EXPECT_EQ(::listen(fd, 1), 0);
    }
  }
  ~LoopbackSocket() { ::close(fd); }
};

// Serves one connection: reads the request (head and, given its length, the
// body), keeps it, and writes answer.
class OneAnswerServer {
public:
  explicit OneAnswerServer(std::string answer) : m_socket(true), m_answer(std::move(answer)) {
    m_thread = std::thread([this]() { Serve(); });
  }
  ~OneAnswerServer() {
    ::shutdown(m_socket.fd, SHUT_RDWR);
    m_thread.join();
  }
  unsigned short Port() const { return m_socket.port; }
  // Only after the exchange.
  const std::string& Seen() const { return m_seen; }

private:
  void Serve() {
    const int client = ::accept(m_socket.fd, nullptr, nullptr);
    if (client < 0)
      return;
    char buffer[4096];
    for (;;) {
      const size_t head = m_seen.find("\r\n\r\n");
      if (head != std::string::npos) {
        const size_t field = m_seen.find("Content-Length: ");
        const size_t body = field == std::string::npos ? 0 : std::stoul(m_seen.substr(field + 16));
        if (m_seen.size() >= head + 4 + body)
          break;
      }
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0)
        break;
      m_seen.append(buffer, static_cast<size_t>(n));
    }
    ::send(client, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  LoopbackSocket m_socket;
  std::string m_answer;
  std::string m_seen;
  std::thread m_thread;
};

KOB::HttpRequest PlainRequest(unsigned short port) {
  KOB::HttpRequest request;
  request.secure = false;
  request.host = "127.0.0.1";
  request.port = port;
  request.timeout = std::chrono::milliseconds(5000);
  return request;
}

KOB::HttpFailure::Kind FailureOf(const KOB::HttpRequest& request, KOB::HttpTransfer* transfer = nullptr) {
  try {
    KOB::HttpExchange(request, nullptr, transfer);
  } catch (const KOB::HttpFailure& failure) {
    return failure.GetKind();
  }
  ADD_FAILURE() << "no failure";
  return KOB::HttpFailure::other;
}

} // namespace

TEST(HttpExchange, AModuleThatDoesNotLoadOrHasNoEntryIsAClearError) {
  const std::string cases[] = {
      std::string(TOVI_BIN_DIR) + "/no-such-module.so",
      // A real library, but not the network module.
      "libz.so.1",
  };
  for (const std::string& path : cases) {
    try {
      KOB::LoadHttpModule(path);
      ADD_FAILURE() << path;
    } catch (const KOB::Errors& e) {
      EXPECT_TRUE(e.IsLastError(KOB::externalResourceNotFound)) << path;
      EXPECT_NE(e.ToString(true).find(std::wstring(path.begin(), path.end())), std::wstring::npos) << path;
    }
  }
  const KOB::HttpModule::Client& built = KOB::LoadHttpModule(std::string(TOVI_BIN_DIR) + "/libtovi_net.so");
  EXPECT_EQ(&built, &KOB::LoadHttpModule(std::string(TOVI_BIN_DIR) + "/libtovi_net.so")) << "loaded once";
}

TEST(HttpExchange, ARequestArrivesAsGivenAndItsAnswerComesBack) {
  OneAnswerServer server("HTTP/1.1 302 Found\r\nLocation: http://elsewhere.invalid/x\r\nContent-Length: 11\r\n"
                         "Connection: close\r\n\r\nhello world");
  KOB::HttpRequest request = PlainRequest(server.Port());
  request.method = "POST";
  request.target = "/submit?a=1";
  request.contentType = "application/x-www-form-urlencoded";
  request.body = "name=value&x=%20";
  std::string body;
  const KOB::HttpReply reply = KOB::HttpExchange(request, [&body](const KOB::HttpReply& head, const char* data,
                                                                  size_t size) {
    EXPECT_EQ(head.status, 302) << "the status is known before the body";
    body.append(data, size);
    return true;
  });
  EXPECT_EQ(reply.status, 302);
  EXPECT_EQ(reply.reason, "Found");
  EXPECT_EQ(reply.location, "http://elsewhere.invalid/x");
  EXPECT_FALSE(reply.incomplete);
  EXPECT_EQ(body, "hello world");
  const std::string& seen = server.Seen();
  EXPECT_EQ(seen.rfind("POST /submit?a=1 HTTP/1.1\r\n", 0), 0u) << seen;
  EXPECT_NE(seen.find("Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("Content-Length: 16\r\n"), std::string::npos) << seen;
  EXPECT_EQ(seen.substr(seen.size() - 16), "name=value&x=%20") << seen;
}

TEST(HttpExchange, AnHttp10GetCarriesNoBodyAndASinkThatStopsEndsTheReading) {
  OneAnswerServer server("HTTP/1.0 200 OK\r\n\r\n" + std::string(100000, 'x'));
  KOB::HttpRequest request = PlainRequest(server.Port());
  request.target = "/notice";
  request.http10 = true;
  request.body = "never sent with a GET";
  size_t chunks = 0, bytes = 0;
  const KOB::HttpReply reply =
      KOB::HttpExchange(request, [&](const KOB::HttpReply&, const char*, size_t size) {
        ++chunks;
        bytes += size;
        return false;
      });
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(chunks, 1u) << "no chunk after the sink said stop";
  EXPECT_LT(bytes, 100000u);
  EXPECT_EQ(server.Seen().rfind("GET /notice HTTP/1.0\r\n", 0), 0u) << server.Seen();
  EXPECT_EQ(server.Seen().find("never sent"), std::string::npos) << server.Seen();
}

TEST(HttpExchange, FailuresAreToldByKind) {
  {
    // Bound but not listening: the connection is refused.
    LoopbackSocket closed(false);
    EXPECT_EQ(FailureOf(PlainRequest(closed.port)), KOB::HttpFailure::refused);
  }
  {
    // Aborted before it connects: nothing is sent.
    OneAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    KOB::HttpTransfer transfer;
    transfer.Abort();
    EXPECT_EQ(FailureOf(PlainRequest(server.Port()), &transfer), KOB::HttpFailure::aborted);
    EXPECT_TRUE(transfer.Aborted());
  }
  {
    // The server closes without an answer.
    OneAnswerServer server("");
    EXPECT_EQ(FailureOf(PlainRequest(server.Port())), KOB::HttpFailure::closed);
  }
}

TEST(HttpExchange, AnAnswerCutShortIsIncomplete) {
  OneAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly this");
  std::string body;
  const KOB::HttpReply reply =
      KOB::HttpExchange(PlainRequest(server.Port()), [&body](const KOB::HttpReply&, const char* data, size_t size) {
        body.append(data, size);
        return true;
      });
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(body, "only this");
  EXPECT_TRUE(reply.incomplete);
}

// The parts of a URL come from the network module, as an exchange would read
// them: the host in lower case, the scheme's own port when none is named, the
// path still encoded.
TEST(HttpExchange, UrlsAreSplitByTheModule) {
  struct Case {
    const char* url;
    bool ok;
    const char* scheme;
    const char* host;
    unsigned short port;
    const char* pathAndQuery;
  };
  const Case cases[] = {
      {"http://example.org", true, "http", "example.org", 80, ""},
      {"HTTPS://Example.org:8443/a%20b/c?x=1&y=%26#frag", true, "https", "example.org", 8443, "/a%20b/c?x=1&y=%26"},
      {"https://[::1]/v", true, "https", "::1", 443, "/v"},
      {"mailto:forms@example.org", true, "mailto", "", 0, "forms@example.org"},
      {"http://example.org:99999/", false, "", "", 0, ""},
      {"http://example.org:8x/", false, "", "", 0, ""},
  };
  for (const Case& c : cases) {
    KOB::HttpModule::UrlParts parts;
    ASSERT_EQ(KOB::SplitUrl(c.url, parts), c.ok) << c.url;
    if (!c.ok)
      continue;
    EXPECT_EQ(parts.scheme, c.scheme) << c.url;
    EXPECT_EQ(parts.host, c.host) << c.url;
    EXPECT_EQ(parts.port, c.port) << c.url;
    EXPECT_EQ(parts.pathAndQuery, c.pathAndQuery) << c.url;
  }
}

// A query made by the network module: each name and value percent-encoded by
// the query's rules (every byte but letters, digits and "-", ".", "_", "~"),
// joined as name=value by "&", behind the "?" of the empty URI.
TEST(HttpExchange, QueryParametersAreEncodedByTheModule) {
  typedef std::vector<std::pair<std::string, std::string>> Parameters;
  const std::pair<Parameters, std::string> cases[] = {
      {{}, ""},
      {{{"a", "1"}}, "?a=1"},
      {{{"a b", "&=+?/#%"}, {"", "x"}, {"e", ""}}, "?a%20b=%26%3D%2B%3F%2F%23%25&=x&e="},
      {{{"langs[]", "\xc3\xa9\t"}}, "?langs%5B%5D=%C3%A9%09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KOB::QueryUri(c.first), c.second) << c.second;
  static const char digits[] = "0123456789ABCDEF";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool kept = (byte < 128 && std::isalnum(byte)) || c == '-' || c == '.' || c == '_' || c == '~';
    const std::string expected = kept ? std::string(1, c) : std::string{'%', digits[byte >> 4], digits[byte & 0xF]};
    EXPECT_EQ(KOB::QueryUri({{"v", std::string(1, c)}}), "?v=" + expected) << byte;
  }
}
