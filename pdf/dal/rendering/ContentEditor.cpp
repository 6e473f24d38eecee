// The editor's drawing of its whole content. It lives with the renderer,
// which is built on the content layer; the two archives are linked
// together (pdf/CMakeLists.txt).
#include "pdf/dal/content/ContentEditor.h"

#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void ContentEditor::Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                           const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                           const RectAltUS& rect, const KOB::RightAnglesDegs& rotation,
                           Rendering::Renderer::RectAdjustment adjustment, const Rendering::Renderer::Options& options,
                           Rendering::Renderer::Monitor* monitor, KOB::ProgressMonitor* progress) const {
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  const ADP::Dictionary_ResourcePtr resources = m_content->GetResources();
  renderer.Render(m_core, rect, rotation, adjustment, m_content->GetOperators(), resources, options, monitor, progress);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
