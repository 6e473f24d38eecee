#pragma once
// A squiggly underline: a zig-zag just above the bottom edge of each quadrilateral.
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Squiggly : public TextMarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Squiggly> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 10.
  Squiggly(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new squiggly: CA 0.8, drawn in red (/C left as the annotation part made it), QuadPoints, Rect their
  // box and a generated normal appearance. pairs: one per quadrilateral, not used.
  Squiggly(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
      const std::vector<std::pair<double, double>>& pairs, const std::wstring& name);

  // The zig-zag (for the width 1) of every quadrilateral in user space, in the colour C;
  // nothing without C.
  bool BuildMissingAppearance(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                              const RectAltUS& rect) const override;

  // The zig-zag of one quadrilateral (P0 to P1 along the text, P0 to P3
  // across) as points: start, then two per step. Steps of at least 0.25 and
  // at most 10,000 per quadrilateral; nothing for a flat quadrilateral.
  static std::vector<PointUS> ZigZag(const PointUS& p0, const PointUS& p1, const PointUS& p3, double width);

protected:
  std::string AppearanceContent(const std::vector<PointUS>& relative, const ColorRGB& color) const override;
  bool Strokes() const override { return true; }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
