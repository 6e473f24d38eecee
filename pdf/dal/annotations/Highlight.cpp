#include "pdf/dal/annotations/Highlight.h"

#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Highlight::Highlight(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(8);
}

Highlight::Highlight(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                     const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>&,
                     const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page), 8, quadPoints, 0.2, name) {
  const ColorRGB yellow(255, 255, 0);
  m_annotation->AP.New();
  m_annotation->AP->N_Form = CreateAppStm(quadPoints, yellow, GetOpacity());
}

bool Highlight::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                              const KOB::RightAnglesDegs& rotation) const {
  return RenderBuiltLook(renderer, appearance, area, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
