/*
 * Writes GIF images frame by frame, with all state held behind a shared handle. GIFStart writes
 * the header, GIFAdd appends one frame with its own colour table, and GIFEnd closes the file and
 * puts it in place, so the calls must come in that order. Within a frame, rows go to GIFPutLine,
 * which turns pixel runs into LZW codes; GIFPutCode packs the codes into bytes, and
 * GIFBufferedOutput groups the bytes into counted blocks. An exception inside a frame marks the
 * handle as failed, and GIFEnd then discards the file.
 */
#include "engine/writers/image/GIF.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/image/QuantizeColors.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// The LZW string table: 8,192 entries of a 20-bit key (prefix × 256 + pixel)
// over a 12-bit code; an entry whose key bits are all ones is empty.
struct GIFHashTable {
  // A power of two, so that a mask with kSize - 1 wraps a slot number.
  static constexpr uint32_t kSize = 8192;
  uint32_t entries[kSize];
};

// The state behind a handle.
class GIF {
public:
  explicit GIF(const std::wstring& path) : output(path, false) {}
  uint16_t screenWidth = 0, screenHeight = 0;
  uint16_t left = 0, top = 0, width = 0, height = 0;
  // From 2 to 8; the clear and end codes and the first code width derive from it.
  int minCodeSize = 0;
  int clearCode = 0, endCode = 0, nextCode = 0;
  // codeBits is the width of the next code, and codeLimit is kept at 2^codeBits.
  int codeBits = 0, codeLimit = 0;
  // 4097: no pixel of this image read yet.
  int prefix = 4097;
  // Bits of codes not yet given out as bytes; fewer than 8 remain between codes.
  uint32_t bits = 0;
  int pendingBits = 0;
  // Reaching 0 is what makes GIFPutLine end the frame's code stream.
  uint64_t pixelsLeft = 0;
  OutputBeside output;
  // Borrowed from output. GIFEnd clears it, after which GIFFileWriter refuses to write.
  FILE* stream = nullptr;
  // block[0] counts the data bytes that follow it, 255 at most.
  uint8_t block[256] = {};
  std::unique_ptr<GIFHashTable> table;
  // A frame was cut off: GIFEnd leaves no file.
  bool failed = false;
};

// The colour table of one true-colour frame.
struct ColorMap {
  int32_t count = 256;
  int32_t bits = 8;
  GIFColor colors[256] = {};
};

namespace {

// Both signals lie just past the 12-bit codes, so neither can be mistaken for a code or a pixel.
constexpr int kFlush = 4096;
constexpr int kNoPrefix = 4097;

size_t GIFFileWriter(GIF& gif, const void* data, size_t count) {
  if (!gif.stream)
    WRT_THROW(wrongParam);
  return std::fwrite(data, 1, count, gif.stream);
}

void Write(GIF& gif, const void* data, size_t count) {
  if (GIFFileWriter(gif, data, count) != count)
    WRT_THROW(fileIO);
}

// Low byte first, whatever the machine's own order: 300 (0x012C) becomes 2C 01.
void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void GIFWriteScreenDesc(GIF& gif, uint16_t width, uint16_t height) {
  gif.screenWidth = width;
  gif.screenHeight = height;
  uint8_t desc[7] = {0, 0, 0, 0, 0x70, 0, 0};
  Put16(desc, width);
  Put16(desc + 2, height);
  Write(gif, desc, sizeof desc);
}

void GIFWriteNetscapeAnimationExtension(GIF& gif) {
  static const uint8_t kLoop[19] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                    'E',  '2',  '.',  '0', 3,   1,   0,   0,   0};
  Write(gif, kLoop, sizeof kLoop);
}

void InitHashTable(GIF& gif) { std::memset(gif.table->entries, 0xFF, sizeof gif.table->entries); }

void GIFWriteGraphicsControlExtension(GIF& gif, uint16_t delay) {
  uint8_t control[8] = {0x21, 0xF9, 0x04, 0x06, 0, 0, 0, 0};
  Put16(control + 4, delay);
  Write(gif, control, sizeof control);
}

// The last byte announces a colour table of 2^bits entries belonging to this frame: 3 bits give
// 0x82, a table of 8. The table must follow directly.
void GIFWriteImageDesc(GIF& gif, uint16_t left, uint16_t top, uint16_t width, uint16_t height, int bits) {
  if (!width || !height)
    WRT_THROW(wrongParam);
  gif.left = left;
  gif.top = top;
  gif.width = width;
  gif.height = height;
  uint8_t desc[10] = {0x2C};
  Put16(desc + 1, left);
  Put16(desc + 3, top);
  Put16(desc + 5, width);
  Put16(desc + 7, height);
  desc[9] = static_cast<uint8_t>(0x80 | ((bits - 1) & 7));
  Write(gif, desc, sizeof desc);
}

// A palette of 0x00RRGGBB entries, black up to 2^bits entries.
void GIFWriteColorTable(GIF& gif, const uint32_t* palette, uint32_t count, int bits) {
  for (uint32_t i = 0; i < (1u << bits); ++i) {
    const uint32_t v = i < count ? palette[i] : 0;
    const uint8_t entry[3] = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    Write(gif, entry, 3);
  }
}

void GIFWriteColorTable(GIF& gif, const GIFColor* colours, int count) {
  for (int i = 0; i < count; ++i) {
    const uint8_t entry[3] = {colours[i].red, colours[i].green, colours[i].blue};
    Write(gif, entry, 3);
  }
}

// One byte into the sub-block buffer, or the flush signal: the pending block
// and the zero terminator.
void GIFBufferedOutput(GIF& gif, int byte) {
  if (byte == kFlush) {
    Write(gif, gif.block, size_t(gif.block[0]) + 1);
    const uint8_t terminator = 0;
    Write(gif, &terminator, 1);
    gif.block[0] = 0;
    return;
  }
  // A full block is written only when another byte arrives, so the flush at the frame's end finds
  // at least one byte in it.
  if (gif.block[0] == 255) {
    Write(gif, gif.block, 256);
    gif.block[0] = 0;
  }
  gif.block[++gif.block[0]] = static_cast<uint8_t>(byte);
}

// One code into the bit stream, least significant bit first, or the flush
// signal.
void GIFPutCode(GIF& gif, int code) {
  if (code == kFlush) {
    while (gif.pendingBits > 0) {
      GIFBufferedOutput(gif, static_cast<int>(gif.bits & 0xFF));
      gif.bits >>= 8;
      gif.pendingBits -= 8;
    }
    gif.bits = 0;
    gif.pendingBits = 0;
    GIFBufferedOutput(gif, kFlush);
  } else {
    gif.bits |= static_cast<uint32_t>(code) << gif.pendingBits;
    gif.pendingBits += gif.codeBits;
    while (gif.pendingBits >= 8) {
      GIFBufferedOutput(gif, static_cast<int>(gif.bits & 0xFF));
      gif.bits >>= 8;
      gif.pendingBits -= 8;
    }
  }
  // The width grows after the code that meets the limit, because a decoder adds its entries one
  // code later. With minCodeSize 2, nextCode starts at 6 and the width at 3; the third pixel code
  // goes out with nextCode at 8, still in 3 bits, and the following one takes 4. The flush signal
  // is kept out by the range test.
  if (gif.nextCode >= gif.codeLimit && code <= 4095) {
    ++gif.codeBits;
    gif.codeLimit *= 2;
  }
}

// Extends the current prefix while the table knows prefix plus pixel, and otherwise emits the
// prefix and records the longer string. For pixels 1, 1, 1 with minCodeSize 2, the second pixel
// emits 1 and stores key 257 as code 6; the third finds it, so the prefix becomes 6. The prefix
// carries over from row to row.
void GIFPutLine(GIF& gif, const uint8_t* line, uint32_t length) {
  gif.pixelsLeft -= length;
  const unsigned allowed = (1u << gif.minCodeSize) - 1;
  // The row is checked whole before any of it is encoded, since a wider index could collide with
  // the clear, end or string codes.
  for (uint32_t i = 0; i < length; ++i)
    if (line[i] & ~allowed)
      WRT_THROW(wrongParam, static_cast<unsigned>(line[i] & ~allowed));
  uint32_t i = 0;
  if (gif.prefix == kNoPrefix)
    gif.prefix = line[i++];
  uint32_t* entries = gif.table->entries;
  for (; i < length; ++i) {
    const int pixel = line[i];
    // Stored codes stop at 4094, so no key can equal the all-ones mark of an empty entry.
    const uint32_t key = (static_cast<uint32_t>(gif.prefix) << 8) + static_cast<uint32_t>(pixel);
    uint32_t slot = ((key >> 12) ^ key) & (GIFHashTable::kSize - 1);
    int found = -1;
    // Linear probing ends because fewer than 4,096 entries are stored between two clears, leaving
    // empty slots.
    for (; (entries[slot] >> 12) != 0xFFFFFu; slot = (slot + 1) & (GIFHashTable::kSize - 1))
      if ((entries[slot] >> 12) == key) {
        found = static_cast<int>(entries[slot] & 0xFFF);
        break;
      }
    if (found >= 0) {
      gif.prefix = found;
      continue;
    }
    GIFPutCode(gif, gif.prefix);
    gif.prefix = pixel;
    // The clear code must go out at the old width before the width and table are reset. The
    // current pixel stays as the prefix and starts the new table's first string.
    if (gif.nextCode >= 4095) {
      GIFPutCode(gif, gif.clearCode);
      gif.nextCode = gif.clearCode + 2;
      gif.codeBits = gif.minCodeSize + 1;
      gif.codeLimit = 1 << gif.codeBits;
      InitHashTable(gif);
    } else {
      // slot is the first empty entry from the key's own slot on.
      entries[slot] = (key << 12) | static_cast<uint32_t>(gif.nextCode);
      ++gif.nextCode;
    }
  }
  if (gif.pixelsLeft == 0) {
    GIFPutCode(gif, gif.prefix);
    GIFPutCode(gif, gif.endCode);
    GIFPutCode(gif, kFlush);
  }
}

} // namespace

GIFHandle GIFStart(const std::wstring& path, uint32_t height, uint32_t width, bool loop) {
  if (path.empty() || height > 65535 || width > 65535)
    WRT_THROW(wrongParam);
  auto gif = std::make_shared<GIF>(path);
  gif->table.reset(new (std::nothrow) GIFHashTable);
  if (!gif->table)
    WRT_THROW(notEnoughMemory);
  InitHashTable(*gif);
  gif->stream = gif->output.Stream();
  // The buffer has to be set before the first write to the stream.
  std::setvbuf(gif->stream, nullptr, _IOFBF, 16384);
  // On a failure the state goes and the new file with it.
  Write(*gif, "GIF89a", 6);
  GIFWriteScreenDesc(*gif, static_cast<uint16_t>(width), static_cast<uint16_t>(height));
  if (loop)
    GIFWriteNetscapeAnimationExtension(*gif);
  return gif;
}

void GIFAdd(const GIFHandle& handle, const uint8_t* pixels, uint32_t height, uint32_t width, uint8_t depth,
            const uint32_t* palette, uint32_t paletteCount, uint16_t delay) {
  if (!handle || !pixels || height > 65535 || width > 65535)
    WRT_THROW(wrongParam);
  GIF& gif = *handle;
  const uint64_t count = uint64_t(width) * height;
  if (count * (depth == 24 ? 4 : 1) > ImageConverter::kMaxPixelBytes)
    WRT_THROW(wrongParam, std::to_wstring(width), std::to_wstring(height));
  // Every exception from here on marks the handle as failed, even one raised before the frame's
  // first byte.
  try {
    std::vector<uint8_t> indices;
    try {
      indices.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
      WRT_THROW(notEnoughMemory, static_cast<unsigned long long>(count));
    }
    int bits = 1;
    if (depth == 1 || depth == 8) {
      if (!palette || paletteCount < 1 || paletteCount > 256)
        WRT_THROW(wrongParam);
      // The smallest table that holds the palette: 5 colours give 3 bits, so 8 entries, the last 3
      // black.
      while ((1u << bits) < paletteCount)
        ++bits;
      GIFWriteGraphicsControlExtension(gif, delay);
      GIFWriteImageDesc(gif, 0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height), bits);
      GIFWriteColorTable(gif, palette, paletteCount, bits);
      if (count)
        std::memcpy(indices.data(), pixels, static_cast<size_t>(count));
    } else if (depth == 24) {
      if (count == 0)
        WRT_THROW(inconsistency, L"0");
      // One buffer holds three planes of count bytes each, as the quantiser takes the colours
      // separately.
      std::vector<uint8_t> planes(static_cast<size_t>(count * 3));
      uint8_t* red = planes.data();
      uint8_t* green = red + count;
      uint8_t* blue = green + count;
      for (uint64_t i = 0; i < count; ++i) {
        red[i] = pixels[3 * i];
        green[i] = pixels[3 * i + 1];
        blue[i] = pixels[3 * i + 2];
      }
      auto map = std::make_shared<ColorMap>();
      QuantizeColors(width, height, map->count, red, green, blue, indices.data(), map->colors);
      map->bits = 1;
      while ((1 << map->bits) < map->count)
        ++map->bits;
      bits = map->bits;
      GIFWriteGraphicsControlExtension(gif, delay);
      GIFWriteImageDesc(gif, 0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height), bits);
      GIFWriteColorTable(gif, map->colors, map->count);
    } else {
      WRT_THROW(notImplemented, unsigned(depth));
    }
    // GIF allows no code size below 2, even for a table of two colours.
    gif.minCodeSize = bits < 2 ? 2 : bits;
    const uint8_t codeSize = static_cast<uint8_t>(gif.minCodeSize);
    GIFFileWriter(gif, &codeSize, 1);
    gif.clearCode = 1 << gif.minCodeSize;
    gif.endCode = gif.clearCode + 1;
    gif.nextCode = gif.clearCode + 2;
    gif.codeBits = gif.minCodeSize + 1;
    gif.codeLimit = 1 << gif.codeBits;
    gif.prefix = kNoPrefix;
    gif.bits = 0;
    gif.pendingBits = 0;
    gif.block[0] = 0;
    gif.pixelsLeft = count;
    InitHashTable(gif);
    // Each frame starts from an empty table and tells the decoder so.
    GIFPutCode(gif, gif.clearCode);
    for (uint32_t y = 0; y < height; ++y)
      GIFPutLine(gif, indices.data() + uint64_t(width) * y, width);
  } catch (...) {
    gif.failed = true;
    throw;
  }
}

void GIFEnd(const GIFHandle& handle) {
  if (!handle)
    WRT_THROW(wrongParam);
  GIF& gif = *handle;
  gif.table.reset();
  if (gif.failed) {
    // A frame was cut off: the file is not put in place.
    gif.output.Discard();
    WRT_THROW(wrongParam);
  }
  // The trailer must be written before the stream is let go and the file committed.
  GIFFileWriter(gif, ";", 1);
  gif.stream = nullptr;
  gif.output.Commit();
}

} // namespace WRT
} // namespace Brevanteclor
