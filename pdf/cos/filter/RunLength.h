#pragma once
// The RunLength filter, both directions, in place.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

// Runs of 2 to 128 equal bytes and literal blocks of up to 128 bytes, then the
// end byte 128 (so empty data gives that one byte).
void RunLengthEncode(std::string& data);
// Stops at the end byte or the end of the data. A literal block longer than
// the rest, or a run byte missing: "MUZ::ERR_PDF_STREAM_CORRUPTED".
void RunLengthDecode(std::string& data);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
