#pragma once
// An open outline through vertices, with line endings, interior colour and border effect.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/PolygonPolyLineAnnotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class PolyLine : public PolygonPolyLineAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<PolyLine> Ptr;
  typedef KOB::Point<UserSpace> PointUS;
  typedef ADP::Dictionary_Annotation::LineEndingStyle LineEndingStyle;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 7.
  PolyLine(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new dictionary as every markup kind (opacity 1); no vertices.
  PolyLine(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // "", "PolyLineDimension" ("MUZ::ERR_WRONG_PARAM" for others).
  void SetIntent(const std::string& intent) override;

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The outline through the vertices (open, stroked) with its endings.
  // ownPicture: as its RenderMissing draws it, the outline only stroked (S), also without C.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance, const RectAltUS& rect,
                 bool ownPicture = false) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
