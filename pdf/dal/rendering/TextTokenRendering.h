#pragma once
// Drawing one text token alone into a caller's pixel buffer, where the page
// shows it. The text model cannot call the renderer (the renderer is built
// on it), so this is a free function of the renderer library.
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/ColorSpace.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class TextToken;

namespace Rendering {

typedef KOB::RectAlt<UserSpace> RectAltUS;

// Builds a renderer over the buffer (width, height, colour space,
// background, alpha, stride and the user-space area it shows, as the
// Renderer constructor takes them) and draws the token's operator list
// (TextToken::GetRenderOperators) with the content's resources: the token's
// glyphs in its colours and text state, nothing else of the page.
void RenderTextToken(const TextToken& token, uint8_t* buffer, uint32_t width, uint32_t height,
                     DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                     const RectAltUS& area, const KOB::RightAnglesDegs& rotation);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
