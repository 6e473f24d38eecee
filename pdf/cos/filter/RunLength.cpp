/*
 * Packs and unpacks byte runs by scanning the caller's string through a raw pointer while the
 * result grows in a ScratchOutput; the string is replaced only by the final AssignTo, so an error
 * raised earlier leaves it unchanged.
 */
#include "pdf/cos/filter/RunLength.h"

#include "pdf/Raise.h"
#include "pdf/cos/filter/ScratchOutput.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

void RunLengthEncode(std::string& data) {
  const size_t size = data.size();
  const unsigned char* in = reinterpret_cast<const unsigned char*>(data.data());
  ScratchOutput out(0);
  size_t p = 0;
  while (p < size) {
    if (p + 1 < size && in[p + 1] == in[p]) {
      size_t length = 2;
      // The cap at 128 keeps the length byte within 129 to 255, clear of the end byte: a run of 2
      // is written as 255, one of 128 as 129.
      while (length < 128 && p + length < size && in[p + length] == in[p])
        ++length;
      out.Reserve(2);
      out.Put(static_cast<uint8_t>(257 - length));
      out.Put(in[p]);
      p += length;
      continue;
    }
    // A literal block ends before the second byte of the next equal pair, so
    // that the pair can start a run.
    size_t end = p + 1;
    while (end < size && end - p < 128 && !(end >= p + 2 && in[end] == in[end - 1]))
      ++end;
    const size_t length = end - p;
    out.Reserve(length + 1);
    out.Put(static_cast<uint8_t>(length - 1));
    out.Put(in + p, length);
    p = end;
  }
  out.Put(128);
  out.AssignTo(data);
}

void RunLengthDecode(std::string& data) {
  const size_t size = data.size();
  const unsigned char* in = reinterpret_cast<const unsigned char*>(data.data());
  ScratchOutput out(0);
  size_t p = 0;
  while (p < size) {
    const unsigned length = in[p++];
    if (length == 128)
      break;
    if (length < 128) {
      // p is at most size here, so the subtraction cannot wrap; length byte 4 needs 5 more bytes.
      if (size - p < length + 1)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
      out.Put(in + p, length + 1);
      p += length + 1;
    } else {
      if (p >= size)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
      // Inverts the encoder's mapping: 254 repeats the next byte 3 times.
      out.PutRepeated(in[p++], 257 - length);
    }
  }
  out.AssignTo(data);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
