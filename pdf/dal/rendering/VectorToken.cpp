// The path token's drawing of itself. It lives with the renderer, which is
// built on the content layer; the two archives are linked together
// (pdf/CMakeLists.txt).
#include "pdf/dal/content/VectorToken.h"

#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void VectorToken::Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                         const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                         const KOB::RightAnglesDegs& rotation) const {
  ADP::Content::Operators operators;
  GetRenderOperators(operators);
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  // Every switch of the second group on but the last.
  Rendering::Renderer::Options options;
  options.fineShadings = true;
  options.smoothImages = true;
  options.minimumLineWidth = true;
  options.glyphBitmaps = true;
  options.prepareImages = true;
  options.standardFontNames = false;
  renderer.Render(GetCore(), area, rotation, Rendering::Renderer::NoAdjustment, operators, GetContent()->GetResources(),
                  options, nullptr, nullptr);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
