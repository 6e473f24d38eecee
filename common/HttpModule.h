#pragma once
#include "common/HttpFailure.h"
#include "common/HttpRequest.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {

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
// The body in chunks, after the answer's status and headers (in reply); false
// stops reading. A sink never throws: it keeps what went wrong for its caller.
typedef std::function<bool(const HttpReply& reply, const char* data, size_t size)> Sink;
struct Outcome {
  HttpReply reply;
  bool failed = false;
  HttpFailure::Kind kind = HttpFailure::other;
  std::string text;
};
// A URL's parts as the network stack reads it.
struct UrlParts {
  std::string scheme;
  std::string host;
  // The scheme's own port when the URL names none.
  unsigned short port = 0;
  // Encoded, with the query; empty for none.
  std::string pathAndQuery;
};
class Client {
public:
  // Never throws: every failure is told in outcome.
  virtual void Exchange(const HttpRequest& request, const Sink& sink, Watch* watch, Outcome& outcome) const = 0;
  // False when url is not one; never throws.
  virtual bool SplitUrl(const std::string& url, UrlParts& parts) const = 0;
  // The text of an empty URI whose query parameters are set to parameters, in
  // order: "?" and each name and value percent-encoded by the query's rules,
  // joined as name=value by "&"; "" for none. Never throws.
  virtual std::string QueryUri(const std::vector<std::pair<std::string, std::string>>& parameters) const = 0;

protected:
  ~Client() = default;
};
// The module's one entry point, extern "C".
typedef const Client* (*Entry)();
constexpr const char* kEntryName = "tovi_http_client";
constexpr const char* kFileName = "libtovi_net.so";
} // namespace HttpModule

} // namespace KOB
} // namespace Brevanteclor
