#include "pdf/dal/rendering/PageRendering.h"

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
  // The page's content drawn through its editor; getting the editor fails
  // for a page without a dictionary before a renderer touches the buffer.
  page.GetContentEditor()->Render(buffer, width, height, colorSpace, background, alpha, stride, area, rect, rotation,
                                  adjustment, options, monitor, progress);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
