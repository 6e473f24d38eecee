#pragma once
// Drawing a page's content into a caller's pixel buffer. The page model
// cannot call the renderer (the renderer is built on the page model), so the
// page's rendering is this free function of the renderer library.
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
}
namespace MUZ {
namespace DAL {

class Page;

namespace Rendering {

// Builds a renderer over the buffer (width, height, colour space,
// background, alpha, stride and the user-space area it shows, as the
// Renderer constructor takes them) and renders the page's parsed content
// with the page's (inherited) resources; rect, rotation, adjustment,
// options, monitor and progress are passed on unchanged. No matrix, box or
// colour handling of its own. "MUZ::ERR_WRONG_PARAM" for a page without a
// dictionary.
void RenderPage(const Page& page, uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                RectAltUS rect, const KOB::RightAnglesDegs& rotation, Renderer::RectAdjustment adjustment,
                const Renderer::Options& options, Renderer::Monitor* monitor, KOB::ProgressMonitor* progress);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
