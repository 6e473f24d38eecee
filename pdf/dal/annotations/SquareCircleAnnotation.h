#pragma once
// What rectangles and ellipses share: interior colour, border effect, inner
// indent, and a Rect kept inside the cloud margin. Each kind keeps its keys
// in its own part of the dictionary.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class SquareCircleAnnotation : public MarkupAnnotation {
public:
  typedef KOB::Point<UserSpace> PointUS;

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).

  // /RD; all -1 when absent; "MUZ::ERR_INCONSISTENCY" when it does not fit Rect.
  InnerIndent GetInnerIndent() const;
  // Checks the sums against Rect first ("MUZ::ERR_INCONSISTENCY"; negative
  // insets "MUZ::ERR_WRONG_PARAM"), stores /RD and the new drawing as N.
  void SetInnerIndent(const InnerIndent& indent);
  // /IC, clamped to 0..1; no colour when absent.
  ColorRGB GetInteriorColor() const;
  void SetInteriorColor(const ColorRGB& color);
  // /BE: 0 no effect, 1 cloudy.
  int32_t GetBorderEffect() const;
  void SetBorderEffect(int32_t style);
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
  double GetBorderEffectIntensity() const;
  // "MUZ::ERR_WRONG_PARAM" below 0 (NaN too).
  void SetBorderEffectIntensity(double intensity);

  // Rect grown by the cloud margin.
  RectAltUS GetRect() const override;
  // Stores rect less the cloud margin; "MUZ::ERR_WRONG_PARAM" for a
  // rectangle narrower or lower than twice the margin.
  void SetRect(const RectAltUS& rect) override;

protected:
  // subtype: 4 rectangle, 5 ellipse. Wrapping: "MUZ::ERR_WRONG_PARAM" (the
  // subtype) for a dictionary of another subtype.
  SquareCircleAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core, int32_t subtype);
  // Fills a new dictionary as every markup kind (opacity 1); nothing more.
  SquareCircleAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, int32_t subtype,
                         const RectAltUS& rect, const std::wstring& name);

  // The kind's own keys.
  ADP::Dictionary_Annotation::SquareCircle& Keys();
  const ADP::Dictionary_Annotation::SquareCircle& Keys() const;
  double CloudMargin() const;

private:
  const int32_t m_subtype;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
