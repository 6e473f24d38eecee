#pragma once
// A JBIG2 page written the way scanners stream one: the page may not know its
// height (all ones, striped), and each stripe is an immediate generic region
// whose data length is unknown, ending in its end marker and its real row
// count, followed by the end of its stripe. The region may state more rows
// than it holds (encoders that write before they know state the most they
// might reach). Each stripe's rows are coded by our own encoder; the JBIG2
// filter tests and the renderer's pages share it.
#include "pdf/cos/filter/JBIG2.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace StreamedJbig2Support {

struct Layout {
  bool heightKnown = false; // the page information gives the height
  uint32_t stripe = 0;      // rows a stripe holds (the last may hold fewer)
  uint32_t statedRows = 0;  // each region's stated height; 0: the rows it holds
  uint8_t combination = 0;  // 0: OR, 4: REPLACE
  uint32_t maxStripe = 0;   // the page information's largest stripe; 0: stripe
};

inline std::string BigEndian32(uint32_t value) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  return out;
}

inline uint32_t ReadBigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A segment on page 1 referring to none; length all ones for "unknown".
inline std::string Segment(uint32_t number, uint8_t type, const std::string& data, bool lengthKnown = true) {
  return BigEndian32(number) + std::string(1, static_cast<char>(type)) + std::string("\x00\x01", 2) +
         BigEndian32(lengthKnown ? static_cast<uint32_t>(data.size()) : 0xFFFFFFFFu) + data;
}

// Rows [first, first + count) of rows (PDF samples) coded by our encoder: what
// follows the region information of its one generic region (the region's
// flags, its adaptive pixels and the coded data up to its end marker).
inline std::string CodedBand(const std::string& rows, uint32_t width, uint32_t first, uint32_t count) {
  const size_t stride = (static_cast<size_t>(width) + 7) / 8;
  std::string page = rows.substr(first * stride, count * stride);
  Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
  COS::Filter::JBIG2Encode(page, jbig2Parms, width, count, 1);
  // The page information segment (11 + 19 bytes) comes first, then the
  // region's 11-byte header and its 17 bytes of region information.
  const size_t region = 30;
  const uint32_t length = ReadBigEndian32(page, region + 7);
  return page.substr(region + 11 + 17, length - 17);
}

// The page of width x height samples in rows, as layout says.
inline std::string StreamedJbig2(const std::string& rows, uint32_t width, uint32_t height, const Layout& layout) {
  const uint32_t maxStripe = layout.maxStripe ? layout.maxStripe : layout.stripe;
  std::string info = BigEndian32(width) + BigEndian32(layout.heightKnown ? height : 0xFFFFFFFFu) + BigEndian32(0) +
                     BigEndian32(0) + std::string(1, '\0');
  info += std::string(1, static_cast<char>(0x80 | (maxStripe >> 8))) + std::string(1, static_cast<char>(maxStripe));
  std::string out = Segment(0, 48, info);
  uint32_t number = 1;
  for (uint32_t first = 0; first < height; first += layout.stripe) {
    const uint32_t count = std::min(layout.stripe, height - first);
    const std::string region = BigEndian32(width) + BigEndian32(layout.statedRows ? layout.statedRows : count) +
                               BigEndian32(0) + BigEndian32(first) +
                               std::string(1, static_cast<char>(layout.combination)) +
                               CodedBand(rows, width, first, count) + BigEndian32(count);
    out += Segment(number++, 38, region, false);
    out += Segment(number++, 50, BigEndian32(first + count - 1));
  }
  return out + Segment(number, 49, std::string());
}

} // namespace StreamedJbig2Support
} // namespace MUZ
} // namespace Brevanteclor
