#pragma once
// An open outline through vertices, with line endings, interior colour and border effect.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class PolyLine : public MarkupAnnotation {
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

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).

  // The vertices; "MUZ::ERR_INCONSISTENCY" for an odd count of numbers.
  std::vector<PointUS> GetPoints() const;
  // Stores the vertices (NaN and infinite refused, "MUZ::ERR_WRONG_PARAM")
  // and removes the appearance dictionary; an equal list is written again.
  void SetPoints(const std::vector<PointUS>& points);
  ColorRGB GetInteriorColor() const;
  void SetInteriorColor(const ColorRGB& color);
  // No effect when there is no /BE.
  enum ADP::Dictionary_BorderEffect::S GetBorderEffect() const;
  void SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style);
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /BE.
  double GetBorderEffectIntensity() const;
  void SetBorderEffectIntensity(double intensity);
  void GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const;
  // Removes the appearance dictionary, then stores /LE as given (stamping M)
  // unless both endings are the stored ones.
  void SetLineEnding(LineEndingStyle start, LineEndingStyle end);

  // Rect grown by the larger of the endings' size and the cloud margin.
  RectAltUS GetRect() const override;
  // Stores rect less that margin, (0,0,0,0) for one narrower or lower than
  // twice the margin.
  void SetRect(const RectAltUS& rect) override;

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The outline through the vertices (open, stroked with S, also without C)
  // with its endings.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                 const RectAltUS& rect) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
