#include "pdf/cos/filter/ASCIIHex.h"

#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace ASCIIHexDetail {

// The nibble of a hexadecimal digit, or -1.
int NibbleOf(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace ASCIIHexDetail

void ASCIIHexEncode(std::string& data) {
  if (data.empty())
    return;
  if (data.size() > SIZE_MAX / 2)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<unsigned long long>(data.size()));
  ScratchOutput out(data.size() * 2);
  uint8_t* target = out.Data();
  // At most 1,000 bytes per pass of the string stream, so that its text stays
  // small; every byte goes out as two lower-case digits, high nibble first.
  const size_t kChunk = 1000;
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::hex << std::setfill('0');
  for (size_t offset = 0; offset < data.size(); offset += kChunk) {
    const size_t count = std::min(kChunk, data.size() - offset);
    text.str(std::string());
    for (size_t i = 0; i < count; ++i)
      text << std::setw(2) << static_cast<unsigned>(static_cast<unsigned char>(data[offset + i]));
    const std::string chunk = text.str();
    std::memcpy(target + 2 * offset, chunk.data(), chunk.size());
  }
  out.SetSize(data.size() * 2);
  out.AssignTo(data);
}

void ASCIIHexDecode(std::string& data) {
  if (data.empty())
    return;
  ScratchOutput out(data.size() / 2 + data.size() % 2);
  int high = -1; // the pending first digit of a pair
  for (char c : data) {
    if (IsWhiteSpace(c))
      continue;
    const int nibble = ASCIIHexDetail::NibbleOf(c);
    if (nibble < 0) {
      if (c != '>')
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, static_cast<int>(static_cast<signed char>(c)));
      if (high >= 0)
        out.Put(static_cast<uint8_t>(high << 4));
      high = -1;
      break;
    }
    if (high < 0) {
      high = nibble;
    } else {
      out.Put(static_cast<uint8_t>((high << 4) | nibble));
      high = -1;
    }
  }
  out.AssignTo(data);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
