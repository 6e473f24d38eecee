#pragma once
#include <stdexcept>
#include <string>

namespace Brevanteclor {
namespace KOB {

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

} // namespace KOB
} // namespace Brevanteclor
