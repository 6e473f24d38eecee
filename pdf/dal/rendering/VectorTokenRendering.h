#pragma once
// Drawing one path token alone into a caller's pixel buffer, where the page
// shows it (a free function of the renderer library, as the token model
// cannot call the renderer).
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/ColorSpace.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class VectorToken;

namespace Rendering {

// The Renderer constructor's arguments, then the view's rotation: draws
// VectorToken::GetRenderOperators with the content's resources.
void RenderVectorToken(const VectorToken& token, uint8_t* buffer, uint32_t width, uint32_t height,
                       DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                       const KOB::RectAlt<UserSpace>& area, const KOB::RightAnglesDegs& rotation);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
