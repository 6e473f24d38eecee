#pragma once
// Rules about inline images shared by the content-stream reader and writer, so
// that both sides agree where image data starts and ends.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Dictionary;

namespace Content {

// How the bytes between "ID" and "EI" are encoded, by the image's first
// filter: ASCII data may hold white space freely, binary data may not.
enum class InlineImageData { Binary, ASCIIHex, ASCII85 };

// By the first item, in dictionary order, whose key is "F" or "Filter": none
// is Binary; a Name of the ASCIIHex or ASCII85 filter (abbreviations allowed)
// is ASCII data, any other Name Binary; an Array is classified by its first
// element (empty: Binary). Any other kind is "MUZ::ERR_PDF_SYNTAX".
InlineImageData ClassifyInlineImageData(const Dictionary& image);

// The byte count of unfiltered image data computed from /W /H /BPC /CS (or
// /IM), -1 when it cannot be known (a filter, an unknown colour space, a
// missing or malformed entry, an absurd size).
int64_t InlineImageDataLength(const Dictionary& image);

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
