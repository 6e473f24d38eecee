#pragma once
// A free-text annotation: a text box written on the page, optionally with a
// callout line from the box to a point of the page.
#include "app/Annotations/MarkupAnnotation.h"

#include <QVector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class FreeText;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class FreeTextAnnotation : public MarkupAnnotation {
public:
  FreeTextAnnotation(const std::shared_ptr<MUZ::DAL::FreeText>& annotation, PdfDocument* document,
                     const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_FREE_TEXT; }
  // The text box (Rect less /RD) in page points; empty after a failure.
  RectAltAUS GetInnerRect() const;
  // The callout line's two or three points in page points, the pointed-at
  // point first; empty without a callout or after a failure.
  QVector<PointAUS> GetCalloutCoordinates() const;
  // Writes nothing when unchanged; no point (or more than three) removes the
  // callout line.
  void SetCalloutCoordinates(const QVector<PointAUS>& points);
  // The library's numbering is the same, so its value passes through as it
  // is, even one outside the list; None after a failure.
  LINE_ENDING_STYLE GetLineEndingStyle();
  // The rectangle and the callout line move together.
  void Move(const OffsetAUS& offset) override;

private:
  std::shared_ptr<MUZ::DAL::FreeText> m_freeText;
};
typedef std::shared_ptr<FreeTextAnnotation> FreeTextAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
