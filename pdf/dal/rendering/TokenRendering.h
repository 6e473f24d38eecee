#pragma once
// Drawing what the content editor holds into a caller's pixel buffer: a
// whole content (as the editor's page or form draws it) and one image token
// alone. The content layer cannot call the renderer (the renderer is built
// on it), so these are free functions of the renderer library.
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

class ContentEditor;
class ImageToken;

namespace Rendering {

// The editor's content with its resources; the buffer description goes to
// the Renderer constructor, the rest to Render unchanged.
void RenderContent(const ContentEditor& editor, uint8_t* buffer, uint32_t width, uint32_t height,
                   DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                   const RectAltUS& area, const RectAltUS& rect, const KOB::RightAnglesDegs& rotation,
                   Renderer::RectAdjustment adjustment, const Renderer::Options& options, Renderer::Monitor* monitor,
                   KOB::ProgressMonitor* progress);

// The image alone, with its own transformation and nothing of the page's
// graphics state (no clip, no soft mask). "MUZ::ERR_OBJECT_NOT_FOUND" for a
// deleted token.
void RenderImageToken(const ImageToken& token, uint8_t* buffer, uint32_t width, uint32_t height,
                      DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                      const RectAltUS& area, const KOB::RightAnglesDegs& rotation);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
