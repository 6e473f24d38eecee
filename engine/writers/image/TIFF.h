#pragma once
// Multi-page TIFF files, one LZW-compressed page per call, through libtiff.
// The pages go to a new file beside the path; TIFFEnd puts it at the path
// (replacing a file there). A handle dropped without TIFFEnd, or ended after
// a failed TIFFAdd, leaves the path as it was. Height comes before width.
#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class TIFFDocument;
typedef std::shared_ptr<TIFFDocument> TIFFHandle;

// "WRT::fileCreate" (no data) when the file cannot be made.
TIFFHandle TIFFStart(const std::wstring& path);
// pixels: height rows of (depth × width + 7) ÷ 8 bytes, packed; depth 1, 4, 8
// palette indices (most significant bit first) or 24 red, green, blue.
// palette: 0x00RRGGBB entries (the map's entries past the count are black).
// alpha (one byte a pixel, or null) makes the page RGB with an unassociated
// alpha sample. Errors: "WRT::wrongParam" (null handle or pixels, a side of 0
// or over 65,535, a count with a null palette, a page past the image cap),
// "WRT::notImplemented" (other depths; the depth), "WRT::unknown" (a strip or
// directory libtiff could not write).
void TIFFAdd(const TIFFHandle& handle, const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width,
             uint8_t depth, const uint32_t* palette, uint32_t paletteCount);
// Completes the file and moves it onto the path; "WRT::wrongParam" for a null
// handle or one without pages, "WRT::unknown" after a failed TIFFAdd (in both
// cases nothing is written).
void TIFFEnd(const TIFFHandle& handle);

} // namespace WRT
} // namespace Brevanteclor
