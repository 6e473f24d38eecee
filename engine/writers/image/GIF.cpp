#include "engine/writers/image/GIF.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/image/QuantizeColors.h"

#include <gif_lib.h>

#include <cstdio>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// The state behind a handle: giflib's encoder writing through our stream.
class GIF {
public:
  explicit GIF(const std::wstring& path) : output(path, false) {}
  ~GIF() {
    if (gif) {
      int error = 0;
      EGifCloseFile(gif, &error);
    }
  }
  OutputBeside output;
  GifFileType* gif = nullptr;
  bool failed = false;
  bool writeFailed = false;
  uint32_t frames = 0;
};

namespace {

int GIFFileWriter(GifFileType* gif, const GifByteType* data, int length) {
  GIF* document = static_cast<GIF*>(gif->UserData);
  if (!document || length < 0)
    return 0;
  size_t written = 0;
  try {
    written = fwrite(data, 1, static_cast<size_t>(length), document->output.Stream());
  } catch (...) {
    // giflib is C: the short count is the failure it understands.
  }
  if (written != static_cast<size_t>(length))
    document->writeFailed = true;
  return static_cast<int>(written);
}

[[noreturn]] void Fail(GIF& document, int error) {
  document.failed = true;
  if (document.writeFailed || error == E_GIF_ERR_WRITE_FAILED)
    WRT_THROW(fileIO);
  const char* text = GifErrorString(error);
  WRT_THROW(unknown, std::string(text ? text : "GIF error"));
}

void Check(GIF& document, int result) {
  if (result != GIF_OK)
    Fail(document, document.gif->Error);
}

} // namespace

GIFHandle GIFStart(const std::wstring& path, uint32_t height, uint32_t width, bool loop) {
  if (path.empty() || !height || !width || height > 65535 || width > 65535)
    WRT_THROW(wrongParam);
  auto document = std::make_shared<GIF>(path);
  document->output.Stream();
  int error = 0;
  document->gif = EGifOpen(document.get(), GIFFileWriter, &error);
  if (!document->gif)
    WRT_THROW(notEnoughMemory);
  EGifSetGifVersion(document->gif, true);
  Check(*document, EGifPutScreenDesc(document->gif, static_cast<int>(width), static_cast<int>(height), 8, 0, nullptr));
  if (loop) {
    static const char kApplication[] = "NETSCAPE2.0";
    static const GifByteType kForever[] = {1, 0, 0};
    Check(*document, EGifPutExtensionLeader(document->gif, APPLICATION_EXT_FUNC_CODE));
    Check(*document, EGifPutExtensionBlock(document->gif, sizeof kApplication - 1, kApplication));
    Check(*document, EGifPutExtensionBlock(document->gif, sizeof kForever, kForever));
    Check(*document, EGifPutExtensionTrailer(document->gif));
  }
  return document;
}

void GIFAdd(const GIFHandle& handle, const uint8_t* pixels, uint32_t height, uint32_t width, uint8_t depth,
            const uint32_t* palette, uint32_t paletteCount, uint16_t delay) {
  if (!handle || !handle->gif || !pixels || !height || !width || height > 65535 || width > 65535)
    WRT_THROW(wrongParam);
  GIF& document = *handle;
  if (document.failed)
    WRT_THROW(operationNotAvailable);
  const uint64_t count = uint64_t(width) * height;
  if (count * (depth == 24 ? 4 : 1) > ImageConverter::kMaxPixelBytes)
    WRT_THROW(wrongParam, std::to_wstring(width), std::to_wstring(height));
  std::vector<GifColorType> colours;
  std::vector<uint8_t> quantised;
  const uint8_t* indices = pixels;
  int bits = 1;
  if (depth == 1 || depth == 8) {
    if (!palette || paletteCount < 1 || paletteCount > 256)
      WRT_THROW(wrongParam);
    while ((1u << bits) < paletteCount)
      ++bits;
    colours.assign(size_t(1) << bits, GifColorType{0, 0, 0});
    for (uint32_t i = 0; i < paletteCount; ++i)
      colours[i] = GifColorType{static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                                static_cast<GifByteType>(palette[i])};
    const unsigned limit = 1u << bits;
    for (uint64_t i = 0; i < count; ++i)
      if (pixels[i] >= limit)
        WRT_THROW(wrongParam, unsigned(pixels[i]));
  } else if (depth == 24) {
    std::vector<uint8_t> planes(static_cast<size_t>(count * 3));
    uint8_t* red = planes.data();
    uint8_t* green = red + count;
    uint8_t* blue = green + count;
    for (uint64_t i = 0; i < count; ++i) {
      red[i] = pixels[3 * i];
      green[i] = pixels[3 * i + 1];
      blue[i] = pixels[3 * i + 2];
    }
    quantised.resize(static_cast<size_t>(count));
    GIFColor table[256] = {};
    int size = 256;
    QuantizeColors(width, height, size, red, green, blue, quantised.data(), table);
    while ((1 << bits) < size)
      ++bits;
    colours.assign(size_t(1) << bits, GifColorType{0, 0, 0});
    for (int i = 0; i < size; ++i)
      colours[static_cast<size_t>(i)] = GifColorType{table[i].red, table[i].green, table[i].blue};
    indices = quantised.data();
  } else {
    WRT_THROW(notImplemented, unsigned(depth));
  }

  // Graphic control: leave in place, wait for the user's input flag, the
  // delay, no transparency.
  const GifByteType control[4] = {0x06, static_cast<GifByteType>(delay & 0xFF), static_cast<GifByteType>(delay >> 8),
                                  0};
  Check(document, EGifPutExtension(document.gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control));
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  if (!map)
    WRT_THROW(notEnoughMemory);
  const int described =
      EGifPutImageDesc(document.gif, 0, 0, static_cast<int>(width), static_cast<int>(height), false, map);
  GifFreeMapObject(map);
  Check(document, described);
  for (uint32_t y = 0; y < height; ++y)
    Check(document,
          EGifPutLine(document.gif, const_cast<GifPixelType*>(indices + uint64_t(width) * y), static_cast<int>(width)));
  ++document.frames;
}

void GIFEnd(const GIFHandle& handle) {
  if (!handle || !handle->gif)
    WRT_THROW(wrongParam);
  GIF& document = *handle;
  GifFileType* gif = document.gif;
  document.gif = nullptr;
  int error = 0;
  const int closed = EGifCloseFile(gif, &error);
  if (document.failed || !document.frames) {
    document.output.Discard();
    WRT_THROW(wrongParam);
  }
  if (closed != GIF_OK || document.writeFailed) {
    document.output.Discard();
    if (document.writeFailed || error == E_GIF_ERR_WRITE_FAILED)
      WRT_THROW(fileIO);
    WRT_THROW(unknown, std::string(GifErrorString(error) ? GifErrorString(error) : "GIF error"));
  }
  document.output.Commit();
}

} // namespace WRT
} // namespace Brevanteclor
