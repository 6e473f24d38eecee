#include "pdf/cos/filter/TiffLibrary.h"

#include "pdf/Raise.h"

#include <dlfcn.h>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace TiffLibraryDetail {

// The ABI the headers describe; the unversioned name only where a
// development package provides it.
const char* const kNames[] = {"libtiff.so.6", "libtiff.so"};

template <typename F> bool Resolve(void* handle, const char* name, F& target) {
  target = reinterpret_cast<F>(dlsym(handle, name));
  return target != nullptr;
}

struct Loaded {
  std::once_flag once;
  TiffLibrary* library = nullptr; // set once, never freed: libtiff stays mapped
};

Loaded& GetLoaded() {
  static Loaded loaded;
  return loaded;
}

} // namespace TiffLibraryDetail

bool TiffLibrary::Bind(void* handle) {
  using TiffLibraryDetail::Resolve;
  return Resolve(handle, "TIFFClientOpen", ClientOpen) && Resolve(handle, "TIFFClientOpenExt", ClientOpenExt) &&
         Resolve(handle, "TIFFClose", Close) &&
         Resolve(handle, "TIFFSetField", SetField) && Resolve(handle, "TIFFStripSize", StripSize) &&
         Resolve(handle, "TIFFScanlineSize", ScanlineSize) &&
         Resolve(handle, "TIFFReadEncodedStrip", ReadEncodedStrip) &&
         Resolve(handle, "TIFFWriteEncodedStrip", WriteEncodedStrip) &&
         Resolve(handle, "TIFFSetErrorHandler", SetErrorHandler) &&
         Resolve(handle, "TIFFSetWarningHandler", SetWarningHandler) &&
         Resolve(handle, "TIFFSetErrorHandlerExt", SetErrorHandlerExt) &&
         Resolve(handle, "TIFFSetWarningHandlerExt", SetWarningHandlerExt) &&
         Resolve(handle, "TIFFFdOpenExt", FdOpenExt) && Resolve(handle, "TIFFOpenOptionsAlloc", OpenOptionsAlloc) &&
         Resolve(handle, "TIFFOpenOptionsFree", OpenOptionsFree) &&
         Resolve(handle, "TIFFOpenOptionsSetErrorHandlerExtR", OpenOptionsSetErrorHandlerExtR) &&
         Resolve(handle, "TIFFOpenOptionsSetWarningHandlerExtR", OpenOptionsSetWarningHandlerExtR) &&
         Resolve(handle, "TIFFWriteDirectory", WriteDirectory) && Resolve(handle, "TIFFFlush", Flush) &&
         Resolve(handle, "TIFFDefaultStripSize", DefaultStripSize) && Resolve(handle, "_TIFFmalloc", Malloc) &&
         Resolve(handle, "_TIFFfree", Free);
}

const TiffLibrary& TiffLibrary::Get() {
  TiffLibraryDetail::Loaded& loaded = TiffLibraryDetail::GetLoaded();
  std::call_once(loaded.once, [&loaded] {
    // A libtiff the program itself links is the program's: its handlers are
    // left as they are until the layer's start silences them. One loaded here
    // prints nothing from the start.
    for (const bool present : {true, false})
      for (const char* name : TiffLibraryDetail::kNames) {
        void* handle = dlopen(name, present ? RTLD_NOW | RTLD_NOLOAD : RTLD_NOW | RTLD_LOCAL);
        if (!handle)
          continue;
        TiffLibrary* library = new TiffLibrary;
        if (!library->Bind(handle)) {
          delete library;
          continue;
        }
        if (!present) {
          library->SetErrorHandler(nullptr);
          library->SetWarningHandler(nullptr);
          library->SetErrorHandlerExt(nullptr);
          library->SetWarningHandlerExt(nullptr);
        }
        loaded.library = library;
        return;
      }
  });
  if (!loaded.library)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"libtiff");
  return *loaded.library;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
