#include "pdf/cos/filter/ASCIIHex.h"

#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/filter/ScratchOutput.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace ASCIIHexDetail {

const char kLowerDigits[] = "0123456789abcdef";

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
  for (char c : data) {
    const unsigned char byte = static_cast<unsigned char>(c);
    *target++ = ASCIIHexDetail::kLowerDigits[byte >> 4];
    *target++ = ASCIIHexDetail::kLowerDigits[byte & 0x0F];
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
