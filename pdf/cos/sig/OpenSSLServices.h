#pragma once
// What the signing and validation functions share: one process-wide mutex
// around every use of OpenSSL, scope guards that free each OpenSSL object on
// every path, and the conversion of OpenSSL's error queue into the library's
// error list, whose code text is "OpenSSL::" and the packed code of the
// earliest queued error in eight lower-case hexadecimal digits.
#include "common/Errors.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// Held by each signing or validation function from its start to its end;
// not recursive: none of them calls another while holding it.
std::mutex& OpenSSLMutex();

// Takes the mutex, runs OpenSSL's one-time set-up (error texts loaded) and
// starts with an empty error queue of the calling thread.
class OpenSSLSession {
public:
  OpenSSLSession();
  ~OpenSSLSession();
  OpenSSLSession(const OpenSSLSession&) = delete;
  OpenSSLSession& operator=(const OpenSSLSession&) = delete;

private:
  std::lock_guard<std::mutex> m_lock;
};

// "OpenSSL::" and code as at least eight lower-case hexadecimal digits.
std::string OpenSSLCodeText(unsigned long code);
// One line describing the earliest queued error, whose packed code is code:
// file (or "NA"), "(line)", ": function()", ": reason", ", D: data" for text
// data, ", F:x" and the flags in eight upper-case hexadecimal digits when
// they are not 0.
std::wstring OpenSSLErrorText(unsigned long code);
// The code bundle of one OpenSSL failure: the code text of code and, when
// code is not 0, the texts of the first four queued errors as its data, which
// it takes off the queue (any further errors stay queued). The common error
// code carries no data of its own a caller can set, so the bundle holds them
// beside it and hands both to the error list it makes.
class OpenSSLErrorCode : public KOB::ErrorCode {
public:
  explicit OpenSSLErrorCode(unsigned long code);
  // The packed codes of the errors taken off the queue, earliest first.
  const std::vector<unsigned long>& GetTakenCodes() const { return m_taken; }
  const std::wstring& GetText(int index) const { return m_texts[index]; }
  KOB::Errors ToErrors(const char* function, int line) const;

private:
  std::wstring m_texts[4];
  std::vector<unsigned long> m_taken;
};

// The error list for the calling thread's queue: code text of the earliest
// error and the texts of up to four queued errors as data, taken off the
// queue; the rest of the queue is cleared as well, so that the next operation
// does not report stale errors.
KOB::Errors OpenSSLErrors(const char* function, int line);
// The same; codes receives the packed code of every error that was queued,
// earliest first, for callers that must tell one kind of failure from others.
KOB::Errors OpenSSLErrors(const char* function, int line, std::vector<unsigned long>& codes);

// Frees an OpenSSL object through its own free function.
template <class T, auto Free> struct OpenSSLDeleter {
  void operator()(T* object) const {
    if (object)
      Free(object);
  }
};
template <class T, auto Free> using OpenSSLPtr = std::unique_ptr<T, OpenSSLDeleter<T, Free>>;

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

#define MUZ_THROW_OPENSSL() throw ::Brevanteclor::MUZ::COS::OpenSSLErrors(__PRETTY_FUNCTION__, __LINE__)
