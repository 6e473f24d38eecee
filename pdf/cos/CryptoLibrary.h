#pragma once
// libcrypto opened on first use. Only encrypted documents, digests of saved
// files and signatures call into OpenSSL, and most drawings and conversions
// meet none of them; linked at start-up, libcrypto alone made the loader
// bind some 3,400 of its own symbols (it is built to bind everything at
// once) before a page could be read. The program calls OpenSSL's functions
// by their own names (CryptoEntryPoints.cpp defines them, kept inside each
// program) and the first call loads the library.

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class CryptoLibrary {
public:
  // The entry point called name, loading libcrypto the first time. Raises
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE" with the library's or the entry
  // point's name when either cannot be found.
  template <typename F> static F Entry(const char* name) { return reinterpret_cast<F>(Symbol(name)); }

private:
  static void* Symbol(const char* name);
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
