#pragma once
// Text markup (highlight, underline, squiggly, strike-out): quadrilaterals
// over text, four points each. The points are handed over lower-left,
// lower-right, upper-right, upper-left (the first two span the bottom edge
// of the text); /QuadPoints stores each quadrilateral in the order viewers
// read it: upper-left, upper-right, lower-left, lower-right.
#include "common/Point.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class TextMarkupAnnotation : public MarkupAnnotation {
public:
  typedef std::shared_ptr<TextMarkupAnnotation> Ptr;
  typedef KOB::Point<UserSpace> PointUS;

  // "MUZ::ERR_WRONG_PARAM" (the subtype) unless the subtype is 8 to 11.
  TextMarkupAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Rect is the points' bounding box. "MUZ::ERR_WRONG_PARAM" (the count) for
  // no points or a count that is no multiple of 4; also for NaN or infinite
  // coordinates.
  TextMarkupAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                       enum ADP::Dictionary_Annotation::Subtype subtype, const std::vector<PointUS>& quadPoints,
                       double opacity, const std::wstring& name);

  // The stored quadrilaterals; "MUZ::ERR_PDF_STRUCTURE" with the count of
  // numbers when /QuadPoints is empty or holds an incomplete quadrilateral.
  std::vector<PointUS> GetQuadPoints() const;
  // Stores the points (Rect grows to their box when one lies outside it) and
  // drops the appearance; nothing changes for the stored points.
  void SetQuadPoints(const std::vector<PointUS>& quadPoints);

private:
  // Checks the points ("MUZ::ERR_WRONG_PARAM" with the count).
  static void CheckQuadPoints(const std::vector<PointUS>& quadPoints);
  // Their bounding box.
  static RectAltUS BoundingBox(const std::vector<PointUS>& quadPoints);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
