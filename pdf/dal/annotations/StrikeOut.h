#pragma once
// A strike-out: a line across the middle of each quadrilateral.
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class StrikeOut : public TextMarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<StrikeOut> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 11.
  StrikeOut(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new strike-out: CA 0.8, drawn in black (/C left as the annotation part made it), QuadPoints, Rect their
  // box and a generated normal appearance. pairs: none, or one per quadrilateral
  // ("MUZ::ERR_WRONG_PARAM" otherwise); two differing numbers put the line at
  // half the second across the quadrilateral.
  StrikeOut(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
      const std::vector<std::pair<double, double>>& pairs, const std::wstring& name);

  // The midline of every quadrilateral in user space, in the colour C;
  // nothing without C.
  bool BuildMissingAppearance(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                              const RectAltUS& rect) const override;

protected:
  std::string AppearanceContent(const std::vector<PointUS>& relative, const ColorRGB& color) const override;
  bool Strokes() const override { return true; }

private:
  std::vector<std::pair<double, double>> m_pairs; // only while creating
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
