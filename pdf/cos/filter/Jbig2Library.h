#pragma once
// jbig2dec opened on first use. Only JBIG2 images need it and most pages have
// none: a process that never meets one does not map the library nor bind its
// symbols at start-up. The entry points are the few the JBIG2 filter calls.
#include <cstddef>
#include <cstdint>
#include <jbig2.h>
// The library's header defines "inline" away for old C compilers; in C++ that
// would silently strip the keyword from every header included after it.
#ifdef inline
#undef inline
#endif

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {
namespace OnDemandLibrary {
template <typename Library> struct Binder;
}

class Jbig2Library {
public:
  // The entry points, loading jbig2dec the first time. Raises
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE" when it cannot be loaded.
  static const Jbig2Library& Get();

  // A decoding context, telling the library the interface version it is
  // driven by (what its header's jbig2_ctx_new passes along).
  Jbig2Ctx* NewContext(Jbig2Allocator* allocator, Jbig2Options options, Jbig2GlobalCtx* globals,
                       Jbig2ErrorCallback onMessage, void* messageData) const {
    return CtxNewImp(allocator, options, globals, onMessage, messageData, JBIG2_VERSION_MAJOR, JBIG2_VERSION_MINOR);
  }

  decltype(&::jbig2_complete_page) CompletePage = nullptr;
  decltype(&::jbig2_ctx_free) CtxFree = nullptr;
  decltype(&::jbig2_ctx_new_imp) CtxNewImp = nullptr;
  decltype(&::jbig2_data_in) DataIn = nullptr;
  decltype(&::jbig2_global_ctx_free) GlobalCtxFree = nullptr;
  decltype(&::jbig2_make_global_ctx) MakeGlobalCtx = nullptr;
  decltype(&::jbig2_page_out) PageOut = nullptr;
  decltype(&::jbig2_release_page) ReleasePage = nullptr;

private:
  friend struct OnDemandLibrary::Binder<Jbig2Library>;
  Jbig2Library() = default;
  bool Bind(void* handle);
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
