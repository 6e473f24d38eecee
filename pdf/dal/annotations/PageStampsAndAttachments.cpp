// The page's creation of stamps and file attachments.
#include "pdf/dal/Page.h"

#include "pdf/Raise.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/Watermark.h"
#include "pdf/dal/StandardFonts.h"

#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageAnnotationsDetail {
std::shared_ptr<Annotation> AddRoot(const Core::Ptr& core, const PagePtrADP& page,
                                    const std::function<std::shared_ptr<Annotation>(const AnnotationPtrADP&)>& fill);
} // namespace PageAnnotationsDetail

namespace PageStampsDetail {
void CheckNew(const PagePtrADP& page, const RectAltUS& r, const std::wstring& name) {
  for (double v : {r.x1, r.y1, r.x2, r.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  if (!(r.x1 < r.x2) || !(r.y1 < r.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
}
} // namespace PageStampsDetail

std::shared_ptr<Stamp> Page::AddRootStamp(const RectAltUS& rect, const std::string& icon, const std::wstring& name) {
  Check();
  PageStampsDetail::CheckNew(m_page, rect, name);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return std::static_pointer_cast<Stamp>(
      PageAnnotationsDetail::AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) {
        return std::make_shared<Stamp>(core, annotation, page, rect, icon, name);
      }));
}

std::shared_ptr<FileAttachment> Page::AddRootFileAttachment(const RectAltUS& rect, const std::wstring& path,
                                                            const std::wstring& description,
                                                            const std::wstring& name) {
  Check();
  PageStampsDetail::CheckNew(m_page, rect, name);
  if (path.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return std::static_pointer_cast<FileAttachment>(
      PageAnnotationsDetail::AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) {
        return std::make_shared<FileAttachment>(core, annotation, page, rect, path, description, name);
      }));
}

std::shared_ptr<Watermark> Page::AddRootTextWatermark(const RectAltUS& rect, const std::wstring& text,
                                                       int32_t standardFont, double size, uint8_t red, uint8_t green,
                                                       uint8_t blue, double angle, const std::wstring& name) {
  Check();
  if (standardFont < StandardFontTimesRoman || standardFont > StandardFontZapfDingbats)
    MUZ_THROW(ERR_WRONG_PARAM, standardFont);
  const Font::Ptr font = std::make_shared<Font>(m_core, static_cast<StandardFont>(standardFont));
  return AddRootWatermark(rect, text, font, size, red, green, blue, Watermark::Centre, 1.2, angle, name);
}

std::shared_ptr<Watermark> Page::AddRootWatermark(const RectAltUS& rect, const std::wstring& text,
                                                   const std::shared_ptr<const Font>& font, double size, uint8_t red,
                                                   uint8_t green, uint8_t blue, int32_t alignment, double spacing,
                                                   double angle, const std::wstring& name) {
  Check();
  PageStampsDetail::CheckNew(m_page, rect, name);
  // A font dictionary of another document would be written into this one
  // without its objects.
  if (!font || font->GetCore() != m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (alignment < Watermark::Left || alignment > Watermark::Right)
    MUZ_THROW(ERR_WRONG_PARAM, alignment);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return std::static_pointer_cast<Watermark>(
      PageAnnotationsDetail::AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) {
        // The watermark only reads the font.
        return std::make_shared<Watermark>(core, annotation, page, rect, text, std::const_pointer_cast<Font>(font), size,
                                           Annotation::ColorRGB(red, green, blue),
                                           static_cast<Watermark::Alignment>(alignment), spacing, angle, name);
      }));
}

std::shared_ptr<Watermark> Page::AddRootWatermark(const RectAltUS& rect, const std::shared_ptr<Image>& image,
                                                   const SizeUS& size, double angle,
                                                   const std::wstring& name) {
  Check();
  PageStampsDetail::CheckNew(m_page, rect, name);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return std::static_pointer_cast<Watermark>(
      PageAnnotationsDetail::AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) {
        return std::make_shared<Watermark>(core, annotation, page, rect, image, size, angle, name);
      }));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
