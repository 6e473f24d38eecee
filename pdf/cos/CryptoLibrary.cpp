#include "pdf/cos/CryptoLibrary.h"

#include "pdf/Raise.h"

#include <dlfcn.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace CryptoLibraryDetail {

std::wstring Widen(const char* text) {
  std::wstring out;
  for (const char* p = text; *p; ++p)
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
  return out;
}

// The ABI the headers describe (OpenSSL 3); a library the process already
// holds (through libssl, say) is found under its own name, so there is only
// ever one copy. Never closed: OpenSSL keeps itself mapped to the end.
void* Handle() {
  static void* const handle = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
  return handle;
}

} // namespace CryptoLibraryDetail

void* CryptoLibrary::Symbol(const char* name) {
  void* handle = CryptoLibraryDetail::Handle();
  if (!handle)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"libcrypto.so.3");
  void* symbol = dlsym(handle, name);
  if (!symbol)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, CryptoLibraryDetail::Widen(name));
  return symbol;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
