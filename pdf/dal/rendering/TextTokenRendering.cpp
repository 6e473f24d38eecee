/*
 * Draws a single text token by asking it for its operators and running them through a Renderer
 * made for this one call, with a monitor built on the operator the token singles out.
 */
#include "pdf/dal/rendering/TextTokenRendering.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/dal/rendering/RenderingMonitor.h"
#include "pdf/dal/text/TextToken.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

void RenderTextToken(const TextToken& token, uint8_t* buffer, uint32_t width, uint32_t height,
                     DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                     const RectAltUS& area, const KOB::RightAnglesDegs& rotation) {
  ADP::Content::Operators operators;
  const ADP::Content::Operator* watched = nullptr;
  token.GetRenderOperators(operators, watched);
  // watched starts out null and can get its value only from GetRenderOperators, so the monitor has
  // to come after that call.
  RenderingMonitor monitor(watched);
  const Content::Ptr& content = token.GetContent();
  ADP::Dictionary_ResourcePtr resources;
  // A form's own resources come first. A form without them falls through to the page branch, and
  // with no page either, resources stays null and goes to Render like that.
  if (content->GetForm() && content->GetForm()->Resources)
    resources = content->GetForm()->Resources;
  else if (content->GetPage())
    resources = GetInheritedResources(content->GetPage());
  Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  renderer.Render(token.GetCore(), area, rotation, Renderer::NoAdjustment, operators, resources, Renderer::Options(),
                  &monitor, nullptr);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
