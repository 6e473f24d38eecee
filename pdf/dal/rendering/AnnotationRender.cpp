// One annotation drawn on its own, for callers that cache each annotation's
// picture apart from the page (the application's on-page items). It goes
// through the same drawing as the page's annotations, so that both agree.
#include "pdf/Raise.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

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
  return Rendering::DrawAnnotationAppearance(renderer, *this, appearance, rect, rotation, look.get());
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
