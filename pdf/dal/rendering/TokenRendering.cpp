/*
 * Feeds a Renderer made for the one call in two ways: a whole content is drawn from the operators
 * it already holds, an image token from a short list built here.
 */
#include "pdf/dal/rendering/TokenRendering.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/content/ImageToken.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

void RenderContent(const ContentEditor& editor, uint8_t* buffer, uint32_t width, uint32_t height,
                   DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                   const RectAltUS& area, const RectAltUS& rect, const KOB::RightAnglesDegs& rotation,
                   Renderer::RectAdjustment adjustment, const Renderer::Options& options, Renderer::Monitor* monitor,
                   KOB::ProgressMonitor* progress) {
  Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  const Content& content = *editor.GetContent();
  // rect is passed apart from the area given to the constructor, so the two may differ;
  // RenderImageToken below uses area for both.
  renderer.Render(editor.GetCore(), rect, rotation, adjustment, content.GetOperators(), content.GetResources(),
                  options, monitor, progress);
}

void RenderImageToken(const ImageToken& token, uint8_t* buffer, uint32_t width, uint32_t height,
                      DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                      const RectAltUS& area, const KOB::RightAnglesDegs& rotation) {
  // Tested first because the matrix and the operator iterator are read from the token below. When
  // this throws, no Renderer exists yet and the buffer is untouched.
  if (token.IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // A list of its own: the matrix, then a copy of the image operator.
  ADP::Content::Operators operators;
  const MatrixOC2US m = token.GetTransMtxF();
  // A cm acts on the operators after it, so it has to precede the image: 200 0 0 100 50 20 lays
  // the unit square over x 50 to 250 and y 20 to 120. An identity would change nothing and is left
  // out.
  if (!m.IsIdentity())
    operators.push_back(new ADP::Content::Operator_cm(m.a, m.b, m.c, m.d, m.e, m.f));
  operators.push_back((*token.GetOpIt())->Clone());
  Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  renderer.Render(token.GetCore(), area, rotation, Renderer::NoAdjustment, operators,
                  token.GetContent()->GetResources(), Renderer::Options(), nullptr, nullptr);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
