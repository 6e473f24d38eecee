#pragma once
// libtiff opened on first use, by the object layer's start or by the engine's
// TIFF writer, whichever comes first; a program that does not link libtiff
// still starts when it is not installed. The entry points are the few the
// CCITT fax filter, the LZW encoder and the TIFF writer use.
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
