#include "pdf/cos/filter/Jbig2Library.h"

#include "pdf/Raise.h"
#include "pdf/cos/filter/OnDemandLibrary.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

bool Jbig2Library::Bind(void* handle) {
  using OnDemandLibrary::Resolve;
  return Resolve(handle, "jbig2_complete_page", CompletePage) && Resolve(handle, "jbig2_ctx_free", CtxFree) &&
         Resolve(handle, "jbig2_ctx_new_imp", CtxNewImp) && Resolve(handle, "jbig2_data_in", DataIn) &&
         Resolve(handle, "jbig2_global_ctx_free", GlobalCtxFree) &&
         Resolve(handle, "jbig2_make_global_ctx", MakeGlobalCtx) && Resolve(handle, "jbig2_page_out", PageOut) &&
         Resolve(handle, "jbig2_release_page", ReleasePage);
}

const Jbig2Library& Jbig2Library::Get() {
  // The ABI the headers describe; the unversioned name only where a
  // development package provides it.
  static const Jbig2Library* const loaded =
      OnDemandLibrary::Binder<Jbig2Library>::Load({"libjbig2dec.so.0", "libjbig2dec.so"});
  if (!loaded)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"libjbig2dec");
  return *loaded;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
