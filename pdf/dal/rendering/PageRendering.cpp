#include "pdf/dal/rendering/PageRendering.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/content/ContentEditor.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

void RenderPage(const Page& page, uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                RectAltUS rect, const KOB::RightAnglesDegs& rotation, Renderer::RectAdjustment adjustment,
                const Renderer::Options& options, Renderer::Monitor* monitor, KOB::ProgressMonitor* progress) {
  // The content first: it fails for a page without a dictionary before a
  // renderer touches the buffer.
  const std::shared_ptr<Content> content = page.GetContentEditor()->GetContent();
  Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  const ADP::Dictionary_ResourcePtr resources = GetInheritedResources(page.GetDictionary());
  renderer.Render(page.GetCore(), rect, rotation, adjustment, content->GetOperators(), resources, options, monitor,
                  progress);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
