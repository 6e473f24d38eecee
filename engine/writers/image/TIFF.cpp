#include "engine/writers/image/TIFF.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"
#include "engine/writers/OutputBeside.h"

#include "pdf/cos/filter/TiffLibrary.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <unistd.h>
#include <new>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace {
// libtiff, opened the first time a TIFF file is written: the program does not
// map it and its codec libraries at start-up.
const MUZ::COS::Filter::TiffLibrary& Tiff() { return MUZ::COS::Filter::TiffLibrary::Get(); }
} // namespace

// The state behind a handle: libtiff's file over a duplicate of the new
// file's descriptor, and the first libtiff message (no library prints; a
// message at the flush means the file is incomplete).
class TIFFDocument {
public:
  explicit TIFFDocument(const std::wstring& path) : output(path, true) {}
  ~TIFFDocument() {
    if (tiff)
      Tiff().Close(tiff);
  }
  OutputBeside output;
  TIFF* tiff = nullptr;
  std::string message;
  bool failed = false;
  uint32_t pages = 0;
};

namespace {

int KeepMessage(TIFF*, void* user, const char*, const char* format, va_list arguments) {
  TIFFDocument* document = static_cast<TIFFDocument*>(user);
  if (document && document->message.empty()) {
    char buffer[512];
    vsnprintf(buffer, sizeof buffer, format, arguments);
    document->message = buffer;
  }
  return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// A strip or directory libtiff could not write: "WRT::unknown" without data.
// The document remembers the failure so that TIFFEnd drops the file.
[[noreturn]] void Fail(TIFFDocument& document) {
  document.failed = true;
  WRT_THROW(unknown);
}

// One page's rows as libtiff gets them, made strip by strip so that a tall
// page never needs a second copy of itself.
struct PageLayout {
  uint16_t samples;
  uint16_t bitsPerSample;
  uint16_t photometric;
  uint64_t sourceRow; // bytes of a source row
  uint64_t row;       // bytes of a written row
};

} // namespace

TIFFHandle TIFFStart(const std::wstring& path) {
  Tiff(); // loaded before the file is made: without libtiff nothing is written
  auto document = std::make_shared<TIFFDocument>(path);
  const int fd = ::dup(document->output.Descriptor());
  if (fd < 0)
    WRT_THROW(fileCreate);
  TIFFOpenOptions* options = Tiff().OpenOptionsAlloc();
  if (!options) {
    ::close(fd);
    WRT_THROW(notEnoughMemory);
  }
  Tiff().OpenOptionsSetErrorHandlerExtR(options, KeepMessage, document.get());
  Tiff().OpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
  document->tiff = Tiff().FdOpenExt(fd, "tiff", "w", options);
  Tiff().OpenOptionsFree(options);
  if (!document->tiff) {
    ::close(fd);
    WRT_THROW(fileCreate);
  }
  return document;
}

void TIFFAdd(const TIFFHandle& handle, const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width,
             uint8_t depth, const uint32_t* palette, uint32_t paletteCount) {
  if (!handle || !handle->tiff || !pixels || !height || !width || height > 65535 || width > 65535)
    WRT_THROW(wrongParam);
  TIFFDocument& document = *handle;
  const bool indexed = depth == 1 || depth == 4 || depth == 8;
  if (!indexed && depth != 24)
    WRT_THROW(notImplemented, unsigned(depth));
  // Entries past the count are black; a count without entries would be read
  // through a null pointer.
  if (indexed && !palette && paletteCount)
    WRT_THROW(wrongParam);
  PageLayout layout;
  layout.sourceRow = (uint64_t(depth) * width + 7) / 8;
  if (alpha) {
    // A palette page with alpha is stored as RGB with alpha: TIFF has no
    // alpha beside a colour map.
    layout.samples = 4;
    layout.bitsPerSample = 8;
    layout.photometric = PHOTOMETRIC_RGB;
  } else if (indexed) {
    layout.samples = 1;
    layout.bitsPerSample = depth;
    layout.photometric = PHOTOMETRIC_PALETTE;
  } else {
    layout.samples = 3;
    layout.bitsPerSample = 8;
    layout.photometric = PHOTOMETRIC_RGB;
  }
  layout.row = (uint64_t(layout.samples) * layout.bitsPerSample * width + 7) / 8;
  if (layout.row * height > ImageConverter::kMaxPixelBytes)
    WRT_THROW(wrongParam, std::to_wstring(width), std::to_wstring(height));

  // The three maps from libtiff's allocator, made and filled before any field
  // of the page is set, so that a map that cannot be had leaves the open
  // page untouched; SetField keeps copies.
  struct Maps {
    uint16_t* map[3] = {nullptr, nullptr, nullptr};
    ~Maps() {
      for (uint16_t* m : map)
        if (m)
          Tiff().Free(m);
    }
  } maps;
  if (layout.photometric == PHOTOMETRIC_PALETTE) {
    const size_t entries = size_t(1) << depth;
    for (uint16_t*& m : maps.map) {
      m = static_cast<uint16_t*>(Tiff().Malloc(static_cast<tmsize_t>(entries * sizeof(uint16_t))));
      if (!m)
        WRT_THROW(notEnoughMemory, unsigned(depth));
      std::fill(m, m + entries, uint16_t(0));
    }
    for (size_t i = 0; i < entries && i < paletteCount; ++i) {
      maps.map[0][i] = static_cast<uint16_t>(((palette[i] >> 16) & 0xFF) * 257);
      maps.map[1][i] = static_cast<uint16_t>(((palette[i] >> 8) & 0xFF) * 257);
      maps.map[2][i] = static_cast<uint16_t>((palette[i] & 0xFF) * 257);
    }
  }

  TIFF* tiff = document.tiff;
  // Asked before the page has a width, libtiff's default strip rule divides
  // its 8 KiB by a scanline of 0 taken as 1; the complaint it makes about
  // that scanline is the asking's own, not a failure of the file.
  const bool quiet = document.message.empty();
  const uint32_t rowsPerStrip = std::max<uint32_t>(1, Tiff().DefaultStripSize(tiff, 0));
  if (quiet)
    document.message.clear();
  bool ok = Tiff().SetField(tiff, TIFFTAG_IMAGEWIDTH, width) && Tiff().SetField(tiff, TIFFTAG_IMAGELENGTH, height) &&
            Tiff().SetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bitsPerSample) &&
            Tiff().SetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            Tiff().SetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples) &&
            Tiff().SetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip) &&
            Tiff().SetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
            Tiff().SetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric) &&
            Tiff().SetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB) &&
            Tiff().SetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (ok && layout.samples == 4) {
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    ok = Tiff().SetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (ok && layout.photometric == PHOTOMETRIC_PALETTE)
    ok = Tiff().SetField(tiff, TIFFTAG_COLORMAP, maps.map[0], maps.map[1], maps.map[2]);
  if (!ok)
    Fail(document);

  std::vector<uint8_t> strip;
  const uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
  for (uint32_t s = 0; s < strips; ++s) {
    const uint32_t first = s * rowsPerStrip;
    const uint32_t rows = std::min(rowsPerStrip, height - first);
    const uint8_t* source = pixels + layout.sourceRow * first;
    const uint8_t* data = source;
    if (alpha) {
      strip.resize(static_cast<size_t>(layout.row * rows));
      uint8_t* out = strip.data();
      for (uint32_t y = first; y < first + rows; ++y) {
        const uint8_t* row = pixels + layout.sourceRow * y;
        const uint8_t* a = alpha + uint64_t(width) * y;
        for (uint32_t x = 0; x < width; ++x) {
          if (indexed) {
            const unsigned shift = 8 - depth - (x * depth) % 8;
            const unsigned index = (row[uint64_t(x) * depth / 8] >> shift) & ((1u << depth) - 1);
            const uint32_t colour = index < paletteCount ? palette[index] : 0;
            *out++ = static_cast<uint8_t>(colour >> 16);
            *out++ = static_cast<uint8_t>(colour >> 8);
            *out++ = static_cast<uint8_t>(colour);
          } else {
            *out++ = row[3 * uint64_t(x)];
            *out++ = row[3 * uint64_t(x) + 1];
            *out++ = row[3 * uint64_t(x) + 2];
          }
          *out++ = a[x];
        }
      }
      data = strip.data();
    }
    if (Tiff().WriteEncodedStrip(tiff, s, const_cast<uint8_t*>(data), static_cast<tmsize_t>(layout.row * rows)) < 0)
      Fail(document);
  }
  if (!Tiff().WriteDirectory(tiff))
    Fail(document);
  ++document.pages;
}

void TIFFEnd(const TIFFHandle& handle) {
  if (!handle || !handle->tiff)
    WRT_THROW(wrongParam);
  TIFFDocument& document = *handle;
  TIFF* tiff = document.tiff;
  document.tiff = nullptr;
  if (document.failed || !document.pages) {
    Tiff().Close(tiff);
    document.output.Discard();
    if (!document.failed)
      WRT_THROW(wrongParam);
    // The failure carries only its code, as the failed page's did: libtiff's
    // wording is no datum a caller could act on.
    WRT_THROW(unknown);
  }
  const bool flushed = Tiff().Flush(tiff) != 0;
  Tiff().Close(tiff);
  if (!flushed || !document.message.empty()) {
    document.output.Discard();
    Fail(document);
  }
  document.output.Commit();
}

} // namespace WRT
} // namespace Brevanteclor
