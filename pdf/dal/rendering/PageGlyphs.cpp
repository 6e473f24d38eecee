#include "pdf/dal/rendering/PageGlyphs.h"

#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Number.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/rendering/GlyphCache.h"
#include "pdf/dal/rendering/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace PageGlyphsDetail {

// The font's ascent and descent per unit of font size: the descriptor's
// values, else the font box, else common proportions. A Type 3 font's
// units come through its font matrix.
void VerticalExtent(const Helpers::BasicFont& font, double& ascent, double& descent) {
  ascent = 0.95;
  descent = -0.35;
  double unit = 0.001;
  try {
    if (font.GetSubtype() == ADP::Dictionary_Font::Type3) {
      const double* m = font.GetFontADP()->FontMatrix;
      unit = std::isfinite(m[3]) && m[3] != 0 ? std::fabs(m[3]) : 0.001;
    }
    const ADP::Dictionary_Font& dictionary = *font.GetFontADP();
    ADP::Memory::SwapablePtr<ADP::Dictionary_FontDescriptor> descriptor = dictionary.FontDescriptor;
    if (!descriptor && !dictionary.DescendantFonts.empty() && dictionary.DescendantFonts[0])
      descriptor = dictionary.DescendantFonts[0]->FontDescriptor;
    if (descriptor && descriptor->Ascent && descriptor->Descent) {
      const double a = descriptor->Ascent->GetDouble() * unit, d = descriptor->Descent->GetDouble() * unit;
      // An ascent of 0, or either value 3 em or more from the baseline, is
      // no font's real extent (writers put 0 for "unknown", or units of
      // another scale): the font's own values below stand instead. A
      // descent of 0 keeps the common proportion, as the peers keep it.
      if (std::isfinite(a) && std::isfinite(d) && a > 0 && a < 3 && d > -3 && a > d) {
        ascent = a;
        // A descent of 0 or above is taken for a missing value.
        if (d < 0)
          descent = d;
        return;
      }
    }
    // The standard fonts' published ascender and descender, when the
    // document gives no descriptor values.
    std::string base = Helpers::BasicFont::GetBaseFontName(font.GetFontADP());
    if (base.size() > 7 && base[6] == '+')
      base = base.substr(7);
    const StandardFontInfo standard = GetStandardFontInfo(base);
    if (!standard.postScriptName.empty()) {
      switch (standard.font) {
      case StandardFontTimesRoman:
      case StandardFontTimesBold:
      case StandardFontTimesItalic:
      case StandardFontTimesBoldItalic: ascent = 0.683, descent = -0.217; return;
      case StandardFontCourier:
      case StandardFontCourierBold:
      case StandardFontCourierOblique:
      case StandardFontCourierBoldOblique: ascent = 0.629, descent = -0.157; return;
      case StandardFontSymbol: ascent = 1.010, descent = -0.293; return;
      case StandardFontZapfDingbats: ascent = 0.820, descent = -0.143; return;
      default: ascent = 0.718, descent = -0.207; return;
      }
    }
    RectAltTS box;
    if (font.GetBoundingBox(box) || (box.y2 > box.y1)) {
      if (std::isfinite(box.y1) && std::isfinite(box.y2) && box.y2 > box.y1 && box.y2 - box.y1 < 10) {
        ascent = box.y2;
        descent = std::min(box.y1, 0.0);
      }
    }
  } catch (const KOB::Errors&) {
  }
}

class Collector : public Renderer::GlyphObserver {
public:
  // The page is rendered unturned, box filling the buffer of w by h pixels.
  Collector(const RectAltUS& box, int32_t rotate, uint32_t w, uint32_t h)
      : m_box(box), m_rotate(rotate), m_toUserX((box.x2 - box.x1) / w), m_toUserY((box.y2 - box.y1) / h) {}

  void ShownGlyph(const Glyph& glyph) override {
    if (m_glyphs.size() >= PageGlyphs::MaxGlyphs)
      return;
    PageGlyph out;
    try {
      glyph.font.GetU16Code(glyph.code, out.text);
    } catch (const KOB::Errors&) {
      out.text.clear(); // kept without text
    }
    const void* key = &glyph.font;
    if (key != m_lastFont) {
      m_lastFont = key;
      try {
        m_fontName = glyph.font.GetName();
      } catch (const KOB::Errors&) {
        m_fontName.clear();
      }
      VerticalExtent(glyph.font, m_ascent, m_descent);
    }
    out.font = m_fontName;
    out.size = glyph.fontSize;
    out.mode = glyph.renderMode;
    const double size = glyph.fontSize;
    const double across = glyph.width * size * glyph.horizontalScaling;
    const double bottom = glyph.rise + m_descent * size, top = glyph.rise + m_ascent * size;
    const double xs[2] = {0, across}, ys[2] = {bottom, top};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (double x : xs)
      for (double y : ys) {
        double ux = x, uy = y;
        glyph.textToDevice.transform(&ux, &uy);
        ux = m_box.x1 + ux * m_toUserX;
        uy = m_box.y1 + uy * m_toUserY;
        double dx = 0, dy = 0;
        ToDisplay(ux, uy, dx, dy);
        x0 = std::min(x0, dx);
        x1 = std::max(x1, dx);
        y0 = std::min(y0, dy);
        y1 = std::max(y1, dy);
      }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
      return;
    out.x0 = x0;
    out.y0 = y0;
    out.x1 = x1;
    out.y1 = y1;
    m_glyphs.push_back(std::move(out));
  }

  std::vector<PageGlyph> m_glyphs;

private:
  void ToDisplay(double x, double y, double& dx, double& dy) const {
    switch (m_rotate) {
    case 90:
      dx = y - m_box.y1;
      dy = x - m_box.x1;
      break;
    case 180:
      dx = m_box.x2 - x;
      dy = y - m_box.y1;
      break;
    case 270:
      dx = m_box.y2 - y;
      dy = m_box.x2 - x;
      break;
    default:
      dx = x - m_box.x1;
      dy = m_box.y2 - y;
    }
  }

  RectAltUS m_box;
  int32_t m_rotate;
  double m_toUserX, m_toUserY;
  const void* m_lastFont = nullptr;
  std::string m_fontName;
  double m_ascent = 0.95, m_descent = -0.35;
};

} // namespace PageGlyphsDetail

std::vector<PageGlyph> PageGlyphs::Collect(const Page& page, std::shared_ptr<GlyphCache> fonts) {
  RectAltUS box = page.GetCropBox();
  const RectAltUS media = page.GetMediaBox();
  // The displayed area: the crop box within the media box.
  RectAltUS shown(std::max(box.x1, media.x1), std::max(box.y1, media.y1), std::min(box.x2, media.x2),
                  std::min(box.y2, media.y2));
  if (shown.x2 > shown.x1 && shown.y2 > shown.y1)
    box = shown;
  if (!(box.x2 > box.x1) || !(box.y2 > box.y1))
    box = RectAltUS(0, 0, 612, 792);
  int32_t rotate = page.GetRotate();
  rotate = ((rotate % 360) + 360) % 360;
  // A small buffer: the glyphs' places come from the text state, not from
  // pixels.
  const uint32_t w = 8, h = 8;
  PageGlyphsDetail::Collector collector(box, rotate, w, h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3, 0xFF);
  Renderer renderer(pixels.data(), w, h, ColorSpaceSRGB, {}, false, static_cast<int32_t>(w * 3), box);
  if (fonts)
    renderer.SetGlyphCache(std::move(fonts));
  renderer.SetGlyphObserver(&collector);
  Renderer::Options options;
  options.processImages = false;
  std::shared_ptr<Content> content = page.GetContent();
  renderer.Render(page.GetCore(), box, KOB::RightAnglesDegs(0, true),
                  Renderer::NoAdjustment, content->GetOperators(),
                  GetInheritedResources(page.GetDictionary()), options, nullptr, nullptr);
  return std::move(collector.m_glyphs);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
