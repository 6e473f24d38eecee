#pragma once
// An underline: a stroked line along the bottom edge of each quadrilateral,
// drawn with the border width and dash pattern.
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Underline : public TextMarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Underline> Ptr;

  Underline(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new underline: CA 0.8, QuadPoints, Rect their box and a normal appearance
  // drawn in blue; /C is left as the annotation part made it.
  // The font extents beside the points are not used by this kind.
  Underline(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
            const std::vector<std::pair<double, double>>& extents, const std::wstring& name);

protected:
  std::string AppearanceContent(const std::vector<PointUS>& relative, const ColorRGB& color) const override;
  bool Strokes() const override { return true; }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
