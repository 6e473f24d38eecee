#pragma once
// A page drawn into a new image: the size the page's crop box takes at a
// resolution (rounded as common viewers round it, so that images of one
// page match theirs in size), the page rotation applied, rows top first.
#include "pdf/dal/Page.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class GlyphCache;

class PageImage {
public:
  enum Format : int32_t { Gray = 0, RGB = 1, CMYK = 2, RGBA = 3 };

  // Pixels of one dimension: the page length in points at dpi, rounded up
  // unless within 1/1000 of a pixel below.
  static uint32_t PixelsFor(double points, double dpi);

  // Draws page at dpi in format. "MUZ::ERR_WRONG_PARAM" for a resolution
  // outside 1 to 4800 or an image beyond the renderer's size limit.
  // fonts, when given, is shared with the other pages of the document. With
  // annotations the normal appearances of the page's annotations are drawn
  // over the page.
  void Render(const Page& page, double dpi, Format format, std::shared_ptr<GlyphCache> fonts = nullptr,
              bool annotations = false);

  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }
  // Bytes per pixel: 1 gray, 3 RGB, 4 CMYK or RGBA.
  int GetChannels() const { return m_channels; }
  Format GetFormat() const { return m_format; }
  const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
  // A PGM, PPM or PAM file of the image, and its header alone (the pixels
  // follow it as they are).
  std::string ToNetpbm() const;
  std::string NetpbmHeader() const;

private:
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  int m_channels = 3;
  Format m_format = RGB;
  std::vector<uint8_t> m_pixels;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
