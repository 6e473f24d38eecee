#include "pdf/dal/rendering/PageImage.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/WidgetAppearances.h"
#include "pdf/dal/rendering/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {


uint32_t PageImage::PixelsFor(double points, double dpi) {
  const double pixels = points * dpi / 72.0;
  // A page box beyond any image (a damaged number) gives the largest count,
  // which every caller refuses, instead of a conversion out of range.
  if (pixels > 4294967295.0)
    return UINT32_MAX;
  return static_cast<uint32_t>(std::max(1.0, std::ceil(pixels - 0.001)));
}

void PageImage::Render(const Page& page, double dpi, Format format, std::shared_ptr<GlyphCache> fonts, bool annotations) {
  if (!(dpi >= 1 && dpi <= 4800))
    MUZ_THROW(ERR_WRONG_PARAM, dpi);
  RectAltUS box = page.GetMediaBox();
  // The crop box, where there is one, limited to the media box.
  const ADP::Memory::SwapablePtr<ADP::Rectangle> crop = GetInheritedCropBox(page.GetDictionary());
  if (crop) {
    const double l = std::min(crop->left.GetDouble(), crop->right.GetDouble());
    const double r = std::max(crop->left.GetDouble(), crop->right.GetDouble());
    const double b = std::min(crop->bottom.GetDouble(), crop->top.GetDouble());
    const double t = std::max(crop->bottom.GetDouble(), crop->top.GetDouble());
    RectAltUS cropped;
    cropped.x1 = std::max(l, box.x1);
    cropped.y1 = std::max(b, box.y1);
    cropped.x2 = std::min(r, box.x2);
    cropped.y2 = std::min(t, box.y2);
    if (cropped.x2 > cropped.x1 && cropped.y2 > cropped.y1)
      box = cropped;
  }
  if (!(box.x2 > box.x1) || !(box.y2 > box.y1)) {
    box.x1 = 0;
    box.y1 = 0;
    box.x2 = 612;
    box.y2 = 792;
  }
  const int32_t rotate = page.GetRotate();
  const bool quarter = rotate == 90 || rotate == 270;
  const uint32_t w = PixelsFor(quarter ? box.GetHeight() : box.GetWidth(), dpi);
  const uint32_t h = PixelsFor(quarter ? box.GetWidth() : box.GetHeight(), dpi);
  if (w > Renderer::MaxDimension || h > Renderer::MaxDimension)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(std::max(w, h)));
  m_format = format;
  m_channels = format == Gray ? 1 : (format == RGB ? 3 : 4);
  m_width = w;
  m_height = h;
  // The renderer fills the pixels with the page's background.
  m_pixels.assign(static_cast<size_t>(w) * h * m_channels, 0);
  // Gray output in the space that DeviceGray stands for, so that device gray
  // values reach the pixels unchanged, as in the peers' gray output.
  const DAL::ColorSpace space =
      format == Gray ? DAL::GetDeviceGrayCS() : (format == CMYK ? ColorSpaceCMYK : ColorSpaceSRGB);
  // A negative stride: the first row in memory is the top of the page.
  // The area the whole image shows: the page at exactly dpi / 72 pixels a
  // point, anchored at the corner that lands top left, so that the part of
  // a pixel left over by rounding the size up stays blank at the far edges.
  const double uw = (quarter ? h : w) * 72.0 / dpi, uh = (quarter ? w : h) * 72.0 / dpi;
  RectAltUS area;
  switch (rotate) {
  case 90: area = RectAltUS(box.x1, box.y1, box.x1 + uw, box.y1 + uh); break;
  case 180: area = RectAltUS(box.x2 - uw, box.y1, box.x2, box.y1 + uh); break;
  case 270: area = RectAltUS(box.x2 - uw, box.y2 - uh, box.x2, box.y2); break;
  default: area = RectAltUS(box.x1, box.y2 - uh, box.x1 + uw, box.y2);
  }
  Renderer renderer(m_pixels.data(), w, h, space, {}, format == RGBA, -static_cast<int32_t>(w * m_channels), area);
  renderer.SetGlyphCache(std::move(fonts));
  std::shared_ptr<Content> content = page.GetContent();
  Renderer::Options options;
  options.minimumLineWidth = true;
  const ADP::Dictionary_ResourcePtr resources = GetInheritedResources(page.GetDictionary());
  renderer.Render(page.GetCore(), RectAltUS(box.x1, box.y1, box.x2, box.y2),
                  KOB::RightAnglesDegs(static_cast<uint16_t>(rotate), true), Renderer::NoAdjustment,
                  content->GetOperators(), resources, options, nullptr, nullptr);
  if (annotations) {
    DrawAnnotationAppearances(renderer, page, RectAltUS(box.x1, box.y1, box.x2, box.y2),
                              KOB::RightAnglesDegs(static_cast<uint16_t>(rotate), true));
    DrawWidgetAppearances(renderer, page, RectAltUS(box.x1, box.y1, box.x2, box.y2),
                          KOB::RightAnglesDegs(static_cast<uint16_t>(rotate), true));
  }
}

std::string PageImage::ToNetpbm() const {
  std::string out = NetpbmHeader();
  out.append(reinterpret_cast<const char*>(m_pixels.data()), m_pixels.size());
  return out;
}

std::string PageImage::NetpbmHeader() const {
  std::string header;
  if (m_format == Gray)
    header = "P5\n" + std::to_string(m_width) + " " + std::to_string(m_height) + "\n255\n";
  else if (m_format == RGB)
    header = "P6\n" + std::to_string(m_width) + " " + std::to_string(m_height) + "\n255\n";
  else
    header = "P7\nWIDTH " + std::to_string(m_width) + "\nHEIGHT " + std::to_string(m_height) +
             "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE " + (m_format == CMYK ? "CMYK" : "RGB_ALPHA") + "\nENDHDR\n";
  return header;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
