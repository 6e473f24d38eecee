#pragma once
// The ASCIIHex filter, both directions, in place.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

// Two lower-case digits per byte, high nibble first; no white space, no ">".
void ASCIIHexEncode(std::string& data);
// White space is skipped anywhere; ">" ends the data (an odd last digit counts
// as followed by 0); a last odd digit without ">" is dropped. Any other byte:
// "MUZ::ERR_PDF_STREAM_CORRUPTED" with the byte (signed decimal) as first datum.
void ASCIIHexDecode(std::string& data);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
