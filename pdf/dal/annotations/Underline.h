#pragma once
// An underline: a stroked line along the bottom edge of each quadrilateral,
// drawn with the border width and dash pattern.
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Underline : public TextMarkupAnnotation {
public:
  typedef std::shared_ptr<Underline> Ptr;

  // "MUZ::ERR_WRONG_PARAM" (the subtype) unless the subtype is 9.
  Underline(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new underline: CA 0.8, QuadPoints, Rect their box and a normal appearance
  // drawn in blue; /C is left as the annotation part made it.
  // The font extents beside the points are not used by this kind.
  Underline(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
            const std::vector<std::pair<double, double>>& pairs, const std::wstring& name);

  // A new registered form over Rect stroking a line half the border width
  // above the bottom edge of every quadrilateral; no graphics state.
  FormPtrADP CreateAppStm(const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>& pairs,
                          UserSpace::Unit lineWidth, const LineDashPattern& dash, const ColorRGB& color,
                          double opacity, Appearance appearance) const;
  // Replaces the stroking colour operators of a form (and of the forms it
  // draws) in place; true when something was replaced.
  bool UpdateAppStm(FormPtrADP form, const ColorRGB& color);
  // Gives a form the opacity through its graphics states; true when it shows it.
  bool UpdateAppStm(FormPtrADP form, double opacity);

  // A new colour or opacity: the appearance streams are rewritten where they
  // can be, the normal one rebuilt where not, then C or CA is stored.
  void SetColor(const ColorRGB& color) override;
  void SetOpacity(double opacity) override;

  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;

private:
  // The picture from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The stroking colour, one line for the width 1 per quadrilateral and one
  // S, in page space; false (nothing appended) without a colour.
  bool BuildLook(ADP::Content::Operators& operators) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
