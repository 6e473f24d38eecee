/*
 * Draws a single path token by collecting its operators into a local list and replaying them
 * through a Renderer that lives for this call only.
 */
#include "pdf/dal/rendering/VectorTokenRendering.h"

#include "pdf/dal/content/VectorToken.h"
#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

void RenderVectorToken(const VectorToken& token, uint8_t* buffer, uint32_t width, uint32_t height,
                       DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                       const KOB::RectAlt<UserSpace>& area, const KOB::RightAnglesDegs& rotation) {
  ADP::Content::Operators operators;
  token.GetRenderOperators(operators);
  Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  // area is both the region the buffer shows and the rectangle drawn. The options are the
  // defaults, so the switches VectorToken::Render sets for itself do not carry over to this
  // function.
  renderer.Render(token.GetCore(), area, rotation, Renderer::NoAdjustment, operators,
                  token.GetContent()->GetResources(), Renderer::Options(), nullptr, nullptr);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
