#pragma once
// GIF89a images, written and LZW-compressed here: a still image, or an
// animation of one frame a call that loops forever. The frames go to a new
// file beside the path and GIFEnd puts it there; an existing path is refused.
// Height comes before width.
#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class GIF;
typedef std::shared_ptr<GIF> GIFHandle;

// "WRT::wrongParam" for an empty path or a side over 65,535 (a 16-bit field);
// "WRT::fileCreate" when the path exists, "WRT::fileIO" for a short write.
GIFHandle GIFStart(const std::wstring& path, uint32_t height, uint32_t width, bool loop);
// pixels: height rows of width bytes (depth 1 or 8: palette indices, checked
// against the table of the palette's size rounded up to a power of two) or
// of 3 × width bytes (depth 24: red, green, blue, quantised to 256 colours).
// palette: 0x00RRGGBB entries, 1 to 256. delay: hundredths of a second.
// Errors: "WRT::wrongParam" (null handle or pixels, a side of 0 or over
// 65,535, a bad palette, an index wider than the code size: its excess bits
// as datum), "WRT::inconsistency" (a true-colour image without pixels),
// "WRT::notImplemented" (other depths), "WRT::fileIO" (a short write). A
// failure after the frame's first block leaves it cut off.
void GIFAdd(const GIFHandle& handle, const uint8_t* pixels, uint32_t height, uint32_t width, uint8_t depth,
            const uint32_t* palette, uint32_t paletteCount, uint16_t delay);
// Writes the trailer and moves the file to the path. After a failed GIFAdd
// nothing is put there and "WRT::wrongParam" is raised.
void GIFEnd(const GIFHandle& handle);

} // namespace WRT
} // namespace Brevanteclor
