#pragma once
// Rules about inline images shared by the content-stream reader and writer, so
// that both sides agree where image data starts and ends.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Dictionary;

namespace Content {

// White space around the "EI" marker; NUL does not count here.
inline bool IsInlineImageMarkerSpace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// How many bytes after an "EI" the reader looks at when it weighs whether the
// marker ends binary or unterminated ASCII85 data.
constexpr int64_t kInlineImageMarkerLookAhead = 32;

// How the bytes between "ID" and "EI" are encoded, by the image's first
// filter: ASCII data may hold white space freely, binary data may not.
enum class InlineImageData { Binary, ASCIIHex, ASCII85 };

// An image entry by its full key, else by its abbreviation. A dictionary that
// has both keeps both as written; other readers take the full one then.
ConstObjectPtr InlineImageEntry(const Dictionary& image, const char* full, const char* abbreviation);
// By the image's filter entry ("Filter", else "F"): none
// is Binary; a Name of the ASCIIHex or ASCII85 filter (abbreviations allowed)
// is ASCII data, any other Name Binary; an Array is classified by its first
// element (empty: Binary). Any other kind is "MUZ::ERR_PDF_SYNTAX".
InlineImageData ClassifyInlineImageData(const Dictionary& image);
// The same classification of a filter entry (null: none).
InlineImageData ClassifyInlineImageFilter(const ConstObjectPtr& filter);

// The byte count of unfiltered image data computed from /W /H /BPC /CS (or
// /IM), -1 when it cannot be known (a filter, an unknown colour space, a
// missing or malformed entry, an absurd size).
int64_t InlineImageDataLength(const Dictionary& image);

// The byte count of rows of width samples, each of components components of
// bitsPerComponent bits, rounded up to whole bytes per row, then times height:
// computed in 64 bits with every product checked. -1 when it does not fit 63
// bits (a hostile size); never allocates.
int64_t InlineImageSampleBytes(uint64_t width, uint64_t height, uint64_t components, uint64_t bitsPerComponent);

// The components per sample of a colour-space family (full or abbreviated
// name): 1 gray and Indexed, 3 RGB and Lab, 4 CMYK; 0 when the family alone
// does not tell (ICCBased, Separation, DeviceN, a resource name).
uint32_t InlineImageComponents(const std::string& family);

// Removes every spelling of the filter keys: "Filter", "F", "DecodeParms",
// "DP" and "DecodeParams", in this order.
void EraseInlineImageFilterKeys(Dictionary& image);

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
