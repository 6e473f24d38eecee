#pragma once
// An open outline through vertices, with line endings, interior colour and border effect.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class PolyLine : public MarkupAnnotation {
public:
  typedef std::shared_ptr<PolyLine> Ptr;
  typedef KOB::Point<UserSpace> PointUS;
  typedef ADP::Dictionary_Annotation::LineEndingStyle LineEndingStyle;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 7.
  PolyLine(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new dictionary as every markup kind (opacity 1); no vertices.
  PolyLine(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).

  // The vertices; "MUZ::ERR_INCONSISTENCY" for an odd count of numbers.
  std::vector<PointUS> GetPoints() const;
  // Stores the vertices (NaN and infinite refused, "MUZ::ERR_WRONG_PARAM")
  // and the new drawing as N.
  void SetPoints(const std::vector<PointUS>& points);
  void GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const;
  // Stores /LE and the new drawing as N.
  void SetLineEnding(LineEndingStyle start, LineEndingStyle end);
  ColorRGB GetInteriorColor() const;
  void SetInteriorColor(const ColorRGB& color);
  int32_t GetBorderEffect() const;
  void SetBorderEffect(int32_t style);
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
  double GetBorderEffectIntensity() const;
  void SetBorderEffectIntensity(double intensity);
  // "", "PolyLineDimension" ("MUZ::ERR_WRONG_PARAM" for others).
  void SetIntent(const std::string& intent) override;

  // Rect grown by the larger of the endings' size and the cloud margin.
  RectAltUS GetRect() const override;
  // Stores rect less that margin; "MUZ::ERR_WRONG_PARAM" for one narrower or
  // lower than twice the margin.
  void SetRect(const RectAltUS& rect) override;
  // The outline through the vertices (open, stroked) with its endings.
  bool BuildMissingAppearance(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                              const RectAltUS& rect) const override;

private:
  double OuterMargin() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
