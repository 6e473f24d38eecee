#pragma once
// The Flate filter (zlib format), both directions. Like every stream filter it
// works in place: on success the data holds the result, on failure its input.
#include <cstddef>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

// zlib's default level. Empty data gives the 8-byte stream of nothing.
void FlateEncode(std::string& data);
// Inflates. A stream that stops before its end marker gives what was inflated
// so far; bytes after the marker are ignored. A bad block or a wrong Adler-32
// check value: "MUZ::ERR_PDF_STREAM_CORRUPTED". Output beyond the scratch
// buffer's limit: "MUZ::ERR_NOT_ENOUGH_RESOURCES".
void FlateDecode(std::string& data);
// As FlateDecode, except that a stream whose blocks inflate whole under a
// wrong check value gives its data, and wrongCheck tells of it.
void FlateDecodeChecked(std::string& data, bool& wrongCheck);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
