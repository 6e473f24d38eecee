// One annotation drawn on its own, for callers that cache each annotation's
// picture apart from the page (the application's on-page items). It goes
// through the same drawing as the page's annotations, so that both agree.
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationBuiltLook.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace {

// Where an appearance draws nothing the picture is white (paper white: no
// ink for CMYK), transparent with alpha, not the caller's background: rows
// |stride| bytes apart from the buffer's start.
void ClearUndrawnAppearance(uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace, bool alpha,
                            int32_t stride) {
  const ColorModel model = GetColorModel(colorSpace);
  const size_t channels = model == CM_Gray ? 1 : model == CM_RGB ? 3 : 4;
  const uint8_t white = model == CM_CMYK ? 0 : 255;
  const size_t bytes = channels + (alpha ? 1 : 0);
  const size_t pitch = static_cast<size_t>(std::abs(static_cast<int64_t>(stride)));
  for (uint32_t row = 0; row < height; ++row) {
    uint8_t* line = buffer + pitch * row;
    for (uint32_t x = 0; x < width; ++x) {
      std::memset(line + x * bytes, white, channels);
      if (alpha)
        line[x * bytes + channels] = 0;
    }
  }
}

} // namespace

bool Annotation::Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                        std::vector<double> background, bool alpha, int32_t stride, const RectAltUS& rect,
                        const KOB::RightAnglesDegs& rotation) const {
  return Render(appearance, buffer, width, height, colorSpace, std::move(background), alpha, stride, rect, rotation,
                nullptr);
}

bool Annotation::Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                        std::vector<double> background, bool alpha, int32_t stride, const RectAltUS& rect,
                        const KOB::RightAnglesDegs& rotation, std::shared_ptr<BuiltLook> look) const {
  if (appearance != N && appearance != R && appearance != D)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(appearance));
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2) || !std::isfinite(rect.x2 - rect.x1) ||
      !std::isfinite(rect.y2 - rect.y1))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (rotation.degrees % 90 != 0 || rotation.degrees >= 360)
    MUZ_THROW(ERR_WRONG_PARAM, rotation.degrees);
  Rendering::Renderer renderer(buffer, width, height, colorSpace, std::move(background), alpha, stride, rect);
  renderer.UseOwnDrawingGlyphs(*GetCore());
  const bool drawn = Rendering::DrawAnnotationAppearance(renderer, *this, appearance, rect, rotation, look.get());
  if (!drawn)
    ClearUndrawnAppearance(buffer, width, height, colorSpace, alpha, stride);
  return drawn;
}

bool Annotation::RenderExisting(Rendering::Renderer& renderer, const FormPtrADP& form, const RectAltUS& area,
                                const KOB::RightAnglesDegs& rotation) const {
  Check();
  if (form.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::AutoLockPtr pin(form);
  // Forms are fitted to the stored rectangle, not to one a kind grows.
  ADP::Content::Operators operators;
  if (!Rendering::FittedFormOperators(*form, Annotation::GetRect(), m_core->GetDocument().GetFormat().Version,
                                      operators))
    return false;
  Rendering::Renderer::Options options;
  options.minimumLineWidth = true;
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, operators, form->Resources, options,
                  nullptr, nullptr);
  return true;
}

bool Annotation::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                               const KOB::RightAnglesDegs& rotation, BuiltLook* look) const {
  Check();
  // Kinds that can draw themselves from their keys do so, from the drawing
  // the caller built already when it has one.
  ADP::Content::Operators own;
  RectAltUS ownClip;
  const bool prebuilt = look && !look->spent;
  if (prebuilt) {
    look->spent = true;
    if (!look->built)
      return false;
  } else if (!BuildMissingAppearance(own, ownClip, appearance, Annotation::GetRect())) {
    return false;
  }
  ADP::Content::Operators& generated = prebuilt ? look->operators : own;
  const RectAltUS clip = prebuilt ? look->clip : ownClip;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = MissingAppearanceResources();
  if (!Rendering::FrameGeneratedLook(*this, generated, clip, resources))
    return false;
  Rendering::Renderer::Options options;
  options.minimumLineWidth = true;
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, generated, resources, options, nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
