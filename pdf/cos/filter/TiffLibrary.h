#pragma once
// libtiff opened on first use. Only the CCITT fax filter, the LZW encoder and
// the engine's TIFF writer need it, and most documents and sessions use none:
// a process that never meets them does not map libtiff and its eight codec
// libraries nor bind their symbols at start-up. The entry points are the few
// those callers use.
#include <cstdint>
#include <tiffio.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class TiffLibrary {
public:
  // The entry points, loading libtiff the first time; on that load libtiff's
  // own error and warning printing is silenced. Raises
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE" when libtiff cannot be loaded.
  static const TiffLibrary& Get();
  // The entry points when libtiff is already in the process (loaded here or
  // linked by the program), else null; never loads it.
  static const TiffLibrary* IfLoaded();

  decltype(&::TIFFClientOpen) ClientOpen = nullptr;
  decltype(&::TIFFClientOpenExt) ClientOpenExt = nullptr;
  decltype(&::TIFFClose) Close = nullptr;
  decltype(&::TIFFSetField) SetField = nullptr;
  decltype(&::TIFFStripSize) StripSize = nullptr;
  decltype(&::TIFFScanlineSize) ScanlineSize = nullptr;
  decltype(&::TIFFReadEncodedStrip) ReadEncodedStrip = nullptr;
  decltype(&::TIFFWriteEncodedStrip) WriteEncodedStrip = nullptr;
  decltype(&::TIFFSetErrorHandler) SetErrorHandler = nullptr;
  decltype(&::TIFFSetWarningHandler) SetWarningHandler = nullptr;
  decltype(&::TIFFSetErrorHandlerExt) SetErrorHandlerExt = nullptr;
  decltype(&::TIFFSetWarningHandlerExt) SetWarningHandlerExt = nullptr;
  decltype(&::TIFFFdOpenExt) FdOpenExt = nullptr;
  decltype(&::TIFFOpenOptionsAlloc) OpenOptionsAlloc = nullptr;
  decltype(&::TIFFOpenOptionsFree) OpenOptionsFree = nullptr;
  decltype(&::TIFFOpenOptionsSetErrorHandlerExtR) OpenOptionsSetErrorHandlerExtR = nullptr;
  decltype(&::TIFFOpenOptionsSetWarningHandlerExtR) OpenOptionsSetWarningHandlerExtR = nullptr;
  decltype(&::TIFFWriteDirectory) WriteDirectory = nullptr;
  decltype(&::TIFFFlush) Flush = nullptr;
  decltype(&::TIFFDefaultStripSize) DefaultStripSize = nullptr;
  decltype(&::_TIFFmalloc) Malloc = nullptr;
  decltype(&::_TIFFfree) Free = nullptr;

private:
  TiffLibrary() = default;
  bool Bind(void* handle);
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
