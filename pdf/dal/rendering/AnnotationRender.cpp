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
#include "pdf/dal/Content.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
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

// The marked text of highlights, underlines and squiggles lies on top of
// their colour, as the page shows it; struck-out text is not drawn again.
bool OverlaysPageContent(const ADP::Dictionary_Annotation& annotation) {
  typedef enum ADP::Dictionary_Annotation::Subtype Kind;
  const Kind kind = annotation.Subtype;
  return kind == Kind::Highlight || kind == Kind::Underline || kind == Kind::Squiggly;
}

} // namespace

void Annotation::Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                        const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& rect,
                        const KOB::RightAnglesDegs& rotation) const {
  Check();
  // A value that is none of the three kinds asks for the normal appearance.
  if (appearance != R && appearance != D)
    appearance = N;
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, rect);
  const FormPtrADP stream = GetAppStmADP(appearance);
  if (!stream.IsEmpty())
    RenderExisting(renderer, stream, rect, rotation);
  else if (!RenderMissing(renderer, appearance, rect, rotation))
    ClearUndrawnAppearance(buffer, width, height, colorSpace, alpha, stride);
  if (OverlaysPageContent(*m_annotation) && !m_page.IsEmpty()) {
    const std::shared_ptr<Content> page = m_core->GetContent(m_page);
    renderer.Render(m_core, rect, rotation, Rendering::Renderer::NoAdjustment, page->GetOperators(),
                    page->GetResources(), Rendering::AppearanceRenderOptions(), nullptr, nullptr);
  }
}

void Annotation::RenderExisting(Rendering::Renderer& renderer, const FormPtrADP& stream, const RectAltUS& rect,
                                const KOB::RightAnglesDegs& rotation) const {
  Rendering::DrawStoredAppearance(renderer, *this, stream, rect, rect, rotation);
}

namespace Rendering {

bool RenderAnnotationLook(const Annotation& annotation, Annotation::Appearance appearance, uint8_t* buffer,
                          uint32_t width, uint32_t height, ColorSpace colorSpace, const std::vector<double>& background,
                          bool alpha, int32_t stride, const RectAltUS& rect, const KOB::RightAnglesDegs& rotation,
                          std::shared_ptr<AnnotationLooks::Look> look) {
  if (annotation.GetDictionary().IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // A value that is none of the three kinds asks for the normal appearance.
  if (appearance != Annotation::R && appearance != Annotation::D)
    appearance = Annotation::N;
  Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, rect);
  renderer.UseOwnDrawingGlyphs(*annotation.GetCore());
  const bool drawn = DrawAnnotationAppearance(renderer, annotation, appearance, rect, rotation, look.get());
  if (!drawn)
    ClearUndrawnAppearance(buffer, width, height, colorSpace, alpha, stride);
  return drawn;
}

} // namespace Rendering

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
