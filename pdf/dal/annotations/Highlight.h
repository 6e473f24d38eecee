#pragma once
// A highlight: a translucent filled area over each quadrilateral.
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Highlight : public TextMarkupAnnotation {
public:
  typedef std::shared_ptr<Highlight> Ptr;

  // "MUZ::ERR_WRONG_PARAM" (the subtype) unless the subtype is 8.
  Highlight(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new highlight: CA 0.2, QuadPoints, Rect their box and a normal appearance
  // drawn in yellow; /C is left as the annotation part made it.
  // The font extents beside the points are not used by this kind.
  Highlight(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
            const std::vector<std::pair<double, double>>& pairs, const std::wstring& name);

  // A new registered form over Rect filling every quadrilateral under GS0.
  FormPtrADP CreateAppStm(const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>& pairs,
                          const ColorRGB& color, double opacity, Appearance appearance) const;
  // Replaces the fill colour operators of a form (and of the forms it draws)
  // in place; true when something was replaced.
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
  // The fill colour and every quadrilateral as one path filled once, in page
  // space; false (nothing appended) without a colour.
  bool BuildLook(ADP::Content::Operators& operators) const;
  // That picture as a page draws it: under "GS0", which multiplies it with
  // the page, since a page is not drawn again over its annotations.
  bool BuildPageLook(ADP::Content::Operators& operators,
                     ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
