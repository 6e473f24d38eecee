#pragma once
// The Flate filter (zlib format), both directions. Like every stream filter it
// works in place: on success the data holds the result, on failure its input.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

// zlib's default level. Empty data gives the 8-byte stream of nothing.
void FlateEncode(std::string& data);
// Inflates. A stream that stops before its end marker gives what was inflated
// so far; bytes after the marker are ignored. A stream whose blocks inflate
// whole but whose Adler-32 check value is wrong gives its data too. A bad
// block: "MUZ::ERR_PDF_STREAM_CORRUPTED". Output beyond the scratch buffer's
// limit: "MUZ::ERR_NOT_ENOUGH_RESOURCES".
void FlateDecode(std::string& data);
// As FlateDecode; wrongCheck tells whether the check value was wrong.
void FlateDecodeChecked(std::string& data, bool& wrongCheck);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
