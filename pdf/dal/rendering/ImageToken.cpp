// The image token's drawing of itself. It lives with the renderer, which
// is built on the content layer; the two archives are linked together
// (pdf/CMakeLists.txt).
#include "pdf/dal/content/ImageToken.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void ImageToken::Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                        const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                        const KOB::RightAnglesDegs& rotation) const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // A list of its own: the matrix, then a copy of the image operator.
  ADP::Content::Operators operators;
  const MatrixOC2US m = GetTransMtxF();
  if (!m.IsIdentity())
    operators.push_back(new ADP::Content::Operator_cm(m.a, m.b, m.c, m.d, m.e, m.f));
  operators.push_back((*GetOpIt())->Clone());
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  Rendering::Renderer::Options options;
  options.fineShadings = true;
  options.smoothImages = true;
  options.minimumLineWidth = true;
  options.glyphBitmaps = true;
  options.prepareImages = true;
  options.standardFontNames = false;
  renderer.Render(GetCore(), area, rotation, Rendering::Renderer::NoAdjustment, operators, GetContent()->GetResources(),
                  options, nullptr, nullptr);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
