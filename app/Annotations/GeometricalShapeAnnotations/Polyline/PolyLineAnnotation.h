#pragma once
// A polyline annotation: an open path through its vertices.
#include "app/Annotations/AnnotationGeometry.h"
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/MarkupAnnotation.h"

#include <QColor>
#include <QVector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class PolyLine;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class PolyLineAnnotation : public MarkupAnnotation {
public:
  PolyLineAnnotation(const std::shared_ptr<MUZ::DAL::PolyLine>& annotation, PdfDocument* document,
                     const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_POLYLINE; }
  QVector<PointAUS> GetPolyLine() const;
  void SetPolyLine(const QVector<PointAUS>& points);
  void Move(const OffsetAUS& offset) override;
  // Qt::transparent when there is none (or it cannot be read); writing
  // Qt::transparent removes it.
  QColor GetInteriorColor() const;
  void SetInteriorColor(const QColor& color);
  // The endings at the first and the last vertex; None at both when they
  // cannot be read.
  void GetLineEnding(LINE_ENDING_STYLE& first, LINE_ENDING_STYLE& second) const;
  void SetLineEnding(LINE_ENDING_STYLE first, LINE_ENDING_STYLE second);

private:
  std::shared_ptr<MUZ::DAL::PolyLine> m_polyLine;
};
typedef std::shared_ptr<PolyLineAnnotation> PolyLineAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
