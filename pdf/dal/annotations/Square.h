#pragma once
// A rectangle, with interior colour, border effect and inner indent.
#include "common/Point.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Square : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Square> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 4.
  Square(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new dictionary as every markup kind (opacity 1); nothing more.
  Square(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).

  // /RD; all -1 when absent; "MUZ::ERR_INCONSISTENCY" when it does not fit Rect.
  InnerIndent GetInnerIndent() const;
  // Checks the sums against Rect first ("MUZ::ERR_INCONSISTENCY"; negative
  // insets "MUZ::ERR_WRONG_PARAM"), stores /RD and the new drawing as N.
  void SetInnerIndent(const InnerIndent& indent);
  // /IC; no colour when absent, or when a number lies outside 0..1.
  ColorRGB GetInteriorColor() const;
  void SetInteriorColor(const ColorRGB& color);
  // /BE: no effect when absent.
  enum ADP::Dictionary_BorderEffect::S GetBorderEffect() const;
  void SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style);
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
  double GetBorderEffectIntensity() const;
  // "MUZ::ERR_WRONG_PARAM" below 0 (NaN too).
  void SetBorderEffectIntensity(double intensity);

  // Rect grown by the cloud margin.
  RectAltUS GetRect() const override;
  // Stores rect less the cloud margin, (0,0,0,0) for one narrower or lower
  // than twice the margin; nothing changes when that is the stored Rect.
  void SetRect(const RectAltUS& rect) override;

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The rectangle inside GetRect: stroked with C, filled with IC.
  // ownPicture: as its RenderMissing draws it, opaque, so that a border
  // over the fill is one painting.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance, const RectAltUS& rect,
                 bool ownPicture = false) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
