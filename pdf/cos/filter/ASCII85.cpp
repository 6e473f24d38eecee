/*
 * Converts a string between raw bytes and base-85 text by working on big-endian 32-bit groups.
 * Both directions read the input front to back, collect the result in a scratch output and
 * overwrite the string as the last step. Encoding splits each group with Digits; decoding rebuilds
 * it with GroupValue, checks it against kMaxGroup and emits it through PutGroup.
 */
#include "pdf/cos/filter/ASCII85.h"

#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/filter/ScratchOutput.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace ASCII85Detail {

const uint32_t kPowers[5] = {85u * 85u * 85u * 85u, 85u * 85u * 85u, 85u * 85u, 85u, 1u};

// The five digits of value, most significant first.
void Digits(uint32_t value, char digits[5]) {
  // Remainders come out lowest digit first, so the array is filled from its end.
  for (int i = 4; i >= 0; --i) {
    digits[i] = static_cast<char>(value % 85 + '!');
    value /= 85;
  }
}

// A group of count digits (2 to 5; short groups are padded with "u") as its
// value in 64 bits; above 32 bits it is damage.
uint64_t GroupValue(const uint8_t digits[5], int count) {
  // Five "u" digits give 4437053124, which would wrap in 32 bits and escape the range check.
  uint64_t value = 0;
  for (int i = 0; i < 5; ++i)
    value += uint64_t(i < count ? digits[i] : 84) * ASCII85Detail::kPowers[i];
  return value;
}

const uint64_t kMaxGroup = 0xFFFFFFFFull;

void PutGroup(ScratchOutput& out, uint32_t value, int bytes) {
  uint8_t group[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
  out.Put(group, static_cast<size_t>(bytes));
}

} // namespace ASCII85Detail

void ASCII85Encode(std::string& data) {
  if (data.empty())
    return;
  const size_t size = data.size();
  if (size > (SIZE_MAX - 8) / 5 * 4)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
  // ceil(1.25 x size) + 5
  ScratchOutput out(size + (size + 3) / 4 + 5);
  const unsigned char* in = reinterpret_cast<const unsigned char*>(data.data());
  char digits[5];
  size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    const uint32_t value =
        (uint32_t(in[i]) << 24) | (uint32_t(in[i + 1]) << 16) | (uint32_t(in[i + 2]) << 8) | in[i + 3];
    if (value == 0) {
      out.Put('z');
    } else {
      ASCII85Detail::Digits(value, digits);
      out.Put(digits, 5);
    }
  }
  const size_t rest = size - i;
  // One byte 0x41 becomes 0x41000000, whose first two digits are "5l". A zero tail gets no "z",
  // which would decode to four bytes.
  if (rest > 0) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k)
      value = (value << 8) | (k < rest ? in[i + k] : 0u);
    ASCII85Detail::Digits(value, digits);
    out.Put(digits, rest + 1);
  }
  out.Put("~>", 2);
  out.AssignTo(data);
}

void ASCII85Decode(std::string& data) {
  if (data.empty())
    return;
  ScratchOutput out(data.size() > 2 ? data.size() - 2 : 0);
  uint8_t digits[5];
  int count = 0;
  for (char c : data) {
    if (IsWhiteSpace(c))
      continue;
    if (c == '~')
      break;
    if (c == 'z') {
      if (count != 0)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
      out.PutRepeated(0, 4);
      continue;
    }
    if (c < '!' || c > 'u')
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
    digits[count++] = static_cast<uint8_t>(c - '!');
    if (count == 5) {
      const uint64_t value = ASCII85Detail::GroupValue(digits, 5);
      if (value > ASCII85Detail::kMaxGroup)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
      ASCII85Detail::PutGroup(out, static_cast<uint32_t>(value), 4);
      count = 0;
    }
  }
  // A single digit carries less than eight bits, so it cannot yield a byte.
  if (count == 1)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  if (count > 1) {
    // Padding with 84 makes up for the digits the encoder dropped: "5l" gives 1090685999, top byte
    // 0x41, where zero padding would give 0x40.
    const uint64_t value = ASCII85Detail::GroupValue(digits, count);
    if (value > ASCII85Detail::kMaxGroup)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
    ASCII85Detail::PutGroup(out, static_cast<uint32_t>(value), count - 1);
  }
  // Errors are thrown before this point, so they leave data unchanged.
  out.AssignTo(data);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
