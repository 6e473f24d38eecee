#include "pdf/cos/sig/OpenSSLServices.h"

#include <openssl/crypto.h>
#include <openssl/err.h>

#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

std::mutex& OpenSSLMutex() {
  static std::mutex mutex;
  return mutex;
}

OpenSSLSession::OpenSSLSession() : m_lock(OpenSSLMutex()) {
  // Read and set only under the mutex. OpenSSL 3 sets itself up on first
  // use; asking once for the error texts makes the reason texts available
  // in every report.
  static bool initialised = false;
  if (!initialised)
    initialised = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1;
  ERR_clear_error();
}

OpenSSLSession::~OpenSSLSession() { ERR_clear_error(); }

std::string OpenSSLCodeText(unsigned long code) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%08lx", code);
  return std::string("OpenSSL::") + digits;
}

namespace OpenSSLServicesDetail {
std::wstring Widen(const char* text) {
  std::wstring out;
  for (const char* p = text; p && *p; ++p)
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
  return out;
}
} // namespace OpenSSLServicesDetail

std::wstring OpenSSLErrorText(unsigned long code) {
  using OpenSSLServicesDetail::Widen;
  const char* file = nullptr;
  int line = 0;
  const char* function = nullptr;
  const char* data = nullptr;
  int flags = 0;
  ERR_peek_error_all(&file, &line, &function, &data, &flags);
  std::wstring text = file && *file ? Widen(file) : std::wstring(L"NA");
  if (line != 0)
    text += L"(" + std::to_wstring(line) + L")";
  if (function && *function)
    text += L": " + Widen(function) + L"()";
  if (const char* reason = ERR_reason_error_string(code))
    text += L": " + Widen(reason);
  if (data && *data && (flags & ERR_TXT_STRING))
    text += L", D: " + Widen(data);
  if (flags != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(flags));
    text += L", F:x" + Widen(hex);
  }
  return text;
}

KOB::Errors OpenSSLErrors(const char* function, int line) {
  std::vector<unsigned long> codes;
  return OpenSSLErrors(function, line, codes);
}

OpenSSLErrorCode::OpenSSLErrorCode(unsigned long code) : KOB::ErrorCode(OpenSSLCodeText(code)) {
  if (code == 0)
    return;
  m_texts[0] = OpenSSLErrorText(code);
  m_taken.push_back(ERR_get_error());
  for (int index = 1; index < 4; ++index) {
    const unsigned long next = ERR_peek_error();
    if (next == 0)
      break;
    m_texts[index] = OpenSSLErrorText(next);
    m_taken.push_back(ERR_get_error());
  }
}

KOB::Errors OpenSSLErrorCode::ToErrors(const char* function, int line) const {
  return KOB::Errors(*this, function, line, m_texts[0], m_texts[1], m_texts[2], m_texts[3]);
}

KOB::Errors OpenSSLErrors(const char* function, int line, std::vector<unsigned long>& codes) {
  const OpenSSLErrorCode bundle(ERR_peek_error());
  codes = bundle.GetTakenCodes();
  // What the bundle left queued is dropped too, so that the next operation on
  // this thread does not report it as its own failure.
  for (unsigned long code = ERR_get_error(); code != 0; code = ERR_get_error())
    codes.push_back(code);
  return bundle.ToErrors(function, line);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
