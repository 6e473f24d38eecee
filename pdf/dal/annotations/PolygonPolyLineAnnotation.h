#pragma once
// What closed and open outlines through vertices share: the vertices, line
// endings, interior colour, border effect, and a Rect kept inside the margin
// of the endings and the cloud. Each kind keeps its keys in its own part of
// the dictionary.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class PolygonPolyLineAnnotation : public MarkupAnnotation {
public:
  typedef KOB::Point<UserSpace> PointUS;
  typedef ADP::Dictionary_Annotation::LineEndingStyle LineEndingStyle;

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).

  // The vertices; "MUZ::ERR_INCONSISTENCY" for an odd count of numbers.
  std::vector<PointUS> GetPoints() const;
  // Stores the vertices (NaN and infinite refused, "MUZ::ERR_WRONG_PARAM")
  // and removes the appearance dictionary; an equal list is written again.
  void SetPoints(const std::vector<PointUS>& points);
  void GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const;
  // Removes the appearance dictionary, then stores /LE as given (stamping M)
  // unless both endings are the stored ones.
  void SetLineEnding(LineEndingStyle start, LineEndingStyle end);
  ColorRGB GetInteriorColor() const;
  void SetInteriorColor(const ColorRGB& color);
  // No effect when there is no /BE.
  enum ADP::Dictionary_BorderEffect::S GetBorderEffect() const;
  void SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style);
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
  double GetBorderEffectIntensity() const;
  void SetBorderEffectIntensity(double intensity);

  // Rect grown by the larger of the endings' size and the cloud margin.
  RectAltUS GetRect() const override;
  // Stores rect less that margin, (0,0,0,0) for one narrower or lower than
  // twice the margin.
  void SetRect(const RectAltUS& rect) override;

protected:
  // subtype: 6 closed outline, 7 open one. Wrapping: "MUZ::ERR_WRONG_PARAM"
  // (the subtype) for a dictionary of another subtype.
  PolygonPolyLineAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core, int32_t subtype);
  // Fills a new dictionary as every markup kind (opacity 1); no vertices.
  PolygonPolyLineAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, int32_t subtype,
                            const RectAltUS& rect, const std::wstring& name);

  // The kind's own keys.
  ADP::Dictionary_Annotation::PolygonPolyLine& Keys();
  const ADP::Dictionary_Annotation::PolygonPolyLine& Keys() const;
  double OuterMargin() const;
  // Marks the dictionary and removes /AP, when there is one.
  void DropAppearance();

private:
  const int32_t m_subtype;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
