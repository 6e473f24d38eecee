#pragma once
// The ASCII base-85 filter, both directions, in place.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

// Groups of four bytes as five digits "!".."u" ("z" for four zero bytes), a
// short last group as its first count+1 digits, then "~>". Empty stays empty.
void ASCII85Encode(std::string& data);
// White space is skipped anywhere and "~" ends the data. "MUZ::ERR_PDF_STREAM_CORRUPTED"
// for any other byte outside "!".."u" and "z", for "z" inside a group, for a
// last group of one digit and for a group worth more than 32 bits.
void ASCII85Decode(std::string& data);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
