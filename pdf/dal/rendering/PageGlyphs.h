#pragma once
// The glyphs a page shows, collected while its content is rendered: each
// with its Unicode text, font, size, rendering mode and box. Boxes run from
// the glyph's origin to its advance across, and from the font's descent to
// its ascent up (raised by the text rise), in points from the top left
// corner of the page as it is displayed (crop box, page rotation applied).
// Selection, search highlights and text editing place themselves by them.
#include "pdf/Spaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Page;
namespace Rendering {
class GlyphCache;

struct PageGlyph {
  std::u16string text; // empty for a code without a Unicode mapping
  std::string font;    // the font's base name
  double size = 0;     // Tf size
  int32_t mode = 0;    // Tr
  // Displayed page points, x0 < x1 and y0 < y1, y growing downwards.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class PageGlyphs {
public:
  // At most this many glyphs are kept of one page; the rest are counted.
  static const size_t MaxGlyphs = 1000000;

  // Renders the page's content (into a small throw-away buffer, images left
  // out) and collects its glyphs in the order they are shown. fonts, when
  // given, is shared with other pages of the document.
  static std::vector<PageGlyph> Collect(const Page& page, std::shared_ptr<GlyphCache> fonts = nullptr);
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
