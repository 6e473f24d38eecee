#pragma once
// The result of validating one signature dictionary of a document.
#include "pdf/cos/SigBasicStatus.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// The overall judgement. Valid only when the signed byte ranges cover the
// whole file except the signature value itself, the signature matches them,
// and the signer's chain checks out against the trust store at the current
// time. Untrusted: the signature matches the bytes it covers, but the chain is
// not trusted or the file was changed after signing. Invalid: anything else.
enum SigResult : uint8_t { SigValid = 0, SigUntrusted = 1, SigInvalid = 2 };

struct SigStatus : SigBasicStatus {
  struct DateTime {
    uint16_t year = 1900;
    uint8_t month = 1;
    uint8_t day = 1;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    int8_t offsetHours = 0;    // signed hours of the offset from UTC
    uint8_t offsetMinutes = 0; // minutes of the offset, taking the sign of offsetHours
  };

  std::wstring SignerName;
  // The last byte range ends at the end of the file and the document has no
  // unsaved changes.
  bool CoversDocument = false;
  // There is no time-stamp support: the time always comes from the signer.
  bool TimeFromSignerClock = true;
  DateTime SigningTime;
  std::wstring FieldName; // filled by the caller's layer
  // Two ranges from offset 0 to the end of the file whose only gap is exactly
  // the /Contents string, delimiters included.
  bool ByteRangeComplete = false;
  SigResult Result = SigInvalid;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
