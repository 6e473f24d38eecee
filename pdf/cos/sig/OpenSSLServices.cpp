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
  // OpenSSL 3 sets itself up once per process on first use; asking for the
  // error texts explicitly makes the reason texts available in every report.
  OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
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
    text += L", F:" + Widen(hex);
  }
  return text;
}

KOB::Errors OpenSSLErrors(const char* function, int line) {
  std::vector<unsigned long> codes;
  return OpenSSLErrors(function, line, codes);
}

KOB::Errors OpenSSLErrors(const char* function, int line, std::vector<unsigned long>& codes) {
  codes.clear();
  const unsigned long first = ERR_peek_error();
  std::wstring data[4];
  for (unsigned long code = ERR_peek_error(); code != 0; code = ERR_peek_error()) {
    if (codes.size() < 4)
      data[codes.size()] = OpenSSLErrorText(code);
    codes.push_back(code);
    ERR_get_error();
  }
  return KOB::Errors(KOB::ErrorCode(OpenSSLCodeText(first)), function, line, data[0], data[1], data[2], data[3]);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
