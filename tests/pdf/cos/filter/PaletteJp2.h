#pragma once
// A JPEG 2000 file whose single component indexes a palette of its own (a
// JP2 pclr box with its cmap), written around a codestream of our encoder:
// the JPX tests and the renderer's pages under /Indexed share it.
#include "pdf/cos/filter/JpxStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace PaletteJp2Support {

constexpr uint32_t kWidth = 24;
constexpr uint32_t kHeight = 10;
constexpr unsigned char kPalette[4][3] = {{200, 30, 10}, {10, 180, 40}, {20, 40, 220}, {250, 250, 250}};

inline std::string BigEndian(uint64_t value, int bytes) {
  std::string out;
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  return out;
}

inline std::string Box(const char* type, const std::string& body) {
  return BigEndian(body.size() + 8, 4) + std::string(type, 4) + body;
}

// The codestream inside a JP2 file our own encoder wrote.
inline std::string Codestream(const std::string& jp2) {
  size_t at = 0;
  while (at + 8 <= jp2.size()) {
    const uint64_t length = (uint64_t(uint8_t(jp2[at])) << 24) | (uint64_t(uint8_t(jp2[at + 1])) << 16) |
                            (uint64_t(uint8_t(jp2[at + 2])) << 8) | uint64_t(uint8_t(jp2[at + 3]));
    const std::string type = jp2.substr(at + 4, 4);
    if (type == "jp2c")
      return jp2.substr(at + 8, length == 0 ? std::string::npos : length - 8);
    if (length < 8)
      break;
    at += length;
  }
  return std::string();
}

inline std::vector<uint32_t> Indices() {
  std::vector<uint32_t> indices;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      indices.push_back((x / 3 + y) % 4);
  return indices;
}

// A JP2 file of one component of the given depth whose samples index a
// four-entry RGB palette; empty when our encoder gave no codestream.
inline std::string PaletteJp2(uint32_t bits) {
  const std::string plain = COS::Filter::JpxStream::Encode(Indices(), kWidth, kHeight, 1, bits,
                                                           COS::Filter::JpxStream::ColorSpace::Gray, 100);
  const std::string codestream = Codestream(plain);
  if (codestream.empty())
    return std::string();
  const std::string ihdr = BigEndian(kHeight, 4) + BigEndian(kWidth, 4) + BigEndian(1, 2) +
                           std::string(1, static_cast<char>(bits - 1)) + std::string{7, 0, 0};
  const std::string colr = std::string{1, 0, 0} + BigEndian(16, 4); // enumerated sRGB
  std::string pclr = BigEndian(4, 2) + std::string(1, 3) + std::string{7, 7, 7};
  for (const auto& entry : kPalette)
    pclr.append(reinterpret_cast<const char*>(entry), 3);
  std::string cmap;
  for (int column = 0; column < 3; ++column)
    cmap += BigEndian(0, 2) + std::string(1, 1) + std::string(1, static_cast<char>(column));
  const std::string signature = BigEndian(12, 4) + "jP  " + std::string("\x0D\x0A\x87\x0A", 4);
  const std::string ftyp = Box("ftyp", "jp2 " + BigEndian(0, 4) + "jp2 ");
  return signature + ftyp + Box("jp2h", Box("ihdr", ihdr) + Box("colr", colr) + Box("pclr", pclr) + Box("cmap", cmap)) +
         Box("jp2c", codestream);
}

inline std::string PaletteColours() {
  std::string out;
  for (uint32_t index : Indices())
    out.append(reinterpret_cast<const char*>(kPalette[index]), 3);
  return out;
}

} // namespace PaletteJp2Support
} // namespace MUZ
} // namespace Brevanteclor
