#include "pdf/cos/filter/ASCIIHex.h"

#include "common/NumberParsing.h"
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

// 0 to 9, a to f, A to F, whatever the locale.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The byte a pair of digits writes, the first giving the high nibble.
uint8_t PairValue(char high, char low) {
  return static_cast<uint8_t>(KOB::Str2Int(std::string{high, low}, true, 16));
}

} // namespace ASCIIHexDetail

void ASCIIHexEncode(std::string& data) {
  if (data.empty())
    return;
  if (data.size() > SIZE_MAX / 2)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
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
  char high = 0; // the pending first digit of a pair, 0 when there is none
  for (char c : data) {
    if (IsWhiteSpace(c))
      continue;
    if (!ASCIIHexDetail::IsHexDigit(c)) {
      if (c != '>')
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, static_cast<int>(static_cast<signed char>(c)));
      if (high != 0)
        out.Put(ASCIIHexDetail::PairValue(high, '0'));
      high = 0;
      break;
    }
    if (high == 0) {
      high = c;
    } else {
      out.Put(ASCIIHexDetail::PairValue(high, c));
      high = 0;
    }
  }
  out.AssignTo(data);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
