// The text object's drawing of itself. It lives with the renderer, which
// is built on the text model; the two archives are linked together
// (pdf/CMakeLists.txt).
#include "pdf/dal/text/TextObject.h"

#include "pdf/Raise.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/dal/rendering/RenderingMonitor.h"
#include "pdf/dal/text/TextToken.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void TextObject::Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                        const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                        const KOB::RightAnglesDegs& rotation) const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // The text from the anchor through the token's last operator (a block's
  // last TJ), read as one text token.
  const OpIt last = GetTokenLastOpIt();
  const TextToken whole = last == GetOpIt() ? TextToken(GetCore(), GetContent(), GetOpIt())
                                            : TextToken(GetCore(), GetContent(), GetOpIt(), last);
  ADP::Content::Operators operators;
  const ADP::Content::Operator* watched = nullptr;
  whole.GetRenderOperators(operators, watched);
  RenderingMonitor monitor(watched);
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  renderer.Render(GetCore(), area, rotation, Rendering::Renderer::NoAdjustment, operators, GetContent()->GetResources(),
                  Rendering::Renderer::Options(), &monitor, nullptr);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
