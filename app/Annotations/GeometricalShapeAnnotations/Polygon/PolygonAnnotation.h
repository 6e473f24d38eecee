#pragma once
// A polygon annotation: a closed path through its vertices.
#include "app/Annotations/MarkupAnnotation.h"

#include <QColor>
#include <QVector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Polygon;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

// A polygon's intent (/IT): none (or a name of no meaning here), cloudy, or a dimension.
enum POLY_INTENT { POLY_INTENT_NONE = 0, POLY_INTENT_CLOUD = 1, POLY_INTENT_DIMENSION = 2 };

class PolygonAnnotation : public MarkupAnnotation {
public:
  PolygonAnnotation(const std::shared_ptr<MUZ::DAL::Polygon>& annotation, PdfDocument* document,
                    const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_POLYGON; }
  QVector<PointAUS> GetPolygon() const;
  void SetPolygon(const QVector<PointAUS>& points);
  void Move(const OffsetAUS& offset) override;
  // Qt::transparent when there is none (or it cannot be read); writing
  // Qt::transparent removes it.
  QColor GetInteriorColor() const;
  void SetInteriorColor(const QColor& color);
  POLY_INTENT GetIntent() const;

private:
  std::shared_ptr<MUZ::DAL::Polygon> m_polygon;
};
typedef std::shared_ptr<PolygonAnnotation> PolygonAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
