#pragma once
// A rectangle, with interior colour, border effect and inner indent.
#include "common/Point.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/SquareCircleAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Square : public SquareCircleAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Square> Ptr;
  typedef KOB::Point<UserSpace> PointUS;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 4.
  Square(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new dictionary as every markup kind (opacity 1); nothing more.
  Square(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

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
