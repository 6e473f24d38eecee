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

  // A new registered form over Rect stroking the mark of every quadrilateral
  // in the colour; no graphics state (the opacity is only checked).
  FormPtrADP CreateAppStm(const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>& pairs,
                          UserSpace::Unit lineWidth, const LineDashPattern& dash, const ColorRGB& color,
                          double opacity, Appearance appearance) const;
  // Replaces the stroking colour operators of a form (and of the forms it
  // draws) in place; true when something was replaced.
  bool UpdateAppStm(FormPtrADP form, const ColorRGB& color);
  // Gives a form the opacity through its graphics states; true when it shows
  // it (full opacity on a form without graphics states shows it already).
  bool UpdateAppStm(FormPtrADP form, double opacity);

  // A new colour or opacity: the appearance streams are rewritten where they
  // can be, the normal one rebuilt where not, then C or CA is stored.
  void SetColor(const ColorRGB& color) override;
  void SetOpacity(double opacity) override;

private:
  // The zig-zag of one quadrilateral (P0 to P1 along the text, P0 to P3
  // across) as points: start, then two per step. Steps of at least 0.25 and
  // at most 10,000 per quadrilateral; nothing for a flat quadrilateral.
  static std::vector<PointUS> ZigZag(const PointUS& p0, const PointUS& p1, const PointUS& p3, double width);

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The zig-zag (for the width 1) of every quadrilateral in user space, in the colour C;
  // nothing without C.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                 const RectAltUS& rect) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
