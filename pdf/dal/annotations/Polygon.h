#pragma once
// A closed outline through vertices, with line endings, interior colour and border effect.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/PolygonPolyLineAnnotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Polygon : public PolygonPolyLineAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Polygon> Ptr;
  typedef KOB::Point<UserSpace> PointUS;
  typedef ADP::Dictionary_Annotation::LineEndingStyle LineEndingStyle;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 6.
  Polygon(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new dictionary as every markup kind (opacity 1); no vertices.
  Polygon(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // "", "PolygonCloud" and "PolygonDimension" ("MUZ::ERR_WRONG_PARAM" for others).
  void SetIntent(const std::string& intent) override;

  // The first path of the active appearance stream: its start point, then
  // six numbers per curve, to its closing. "MUZ::ERR_OBJECT_NOT_FOUND"
  // without a stream.
  std::vector<std::vector<double>> GetCloudPath() const;
  // Drops /AP (without stamping /M), so that the polygon is drawn from its
  // keys; the path is not kept. Without /AP nothing changes.
  void SetCloudPath(std::vector<std::vector<double>> path);

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The outline through the vertices (closed and stroked; filled with IC) with its endings.
  // ownPicture: as its RenderMissing draws it, the outline only closed and stroked (s).
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance, const RectAltUS& rect,
                 bool ownPicture = false) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
