#pragma once
// A highlight: a translucent filled area over each quadrilateral.
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Highlight : public TextMarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Highlight> Ptr;

  Highlight(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new highlight: CA 0.2, QuadPoints, Rect their box and a normal appearance
  // drawn in yellow; /C is left as the annotation part made it.
  // The font extents beside the points are not used by this kind.
  Highlight(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
            const std::vector<std::pair<double, double>>& extents, const std::wstring& name);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
