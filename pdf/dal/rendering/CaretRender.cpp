// The caret's drawing without an appearance stream, defined with the renderer
// (the annotation archive includes no rendering header).
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include "common/ErrorNames.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

bool Caret::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                          const KOB::RightAnglesDegs& rotation) const {
  Check();
  if (!GetHasParagraphSymbol())
    return false;
  ADP::Content::Operators operators;
  RectAltUS box;
  try {
    GetExtPDFResContent(ADP::Dictionary_Annotation::Subtype::Caret, "P", appearance, operators, box);
  } catch (const KOB::Errors& errors) {
    if (errors.IsLastError(KOB::externalResourceNotFound))
      return false;
    throw;
  }
  // Stretched onto the area Render was asked for.
  const MatrixC2C fit = CreateFitMtx(box, area);
  operators.push_front(new ADP::Content::Operator_cm(fit.a, fit.b, fit.c, fit.d, fit.e, fit.f));
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Dictionary_ResourcePtr(), Rendering::AppearanceRenderOptions(), nullptr, nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
