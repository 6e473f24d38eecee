#pragma once
// One HTTP or HTTPS request (HttpExchange sends it) and its answer's head.
#include <chrono>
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

// The answer's head.
struct HttpReply {
  int status = 0;
  std::string reason;
  std::string location; // the Location of a redirect (never followed)
  bool incomplete = false; // the body's reading failed before its end
};

} // namespace KOB
} // namespace Brevanteclor
