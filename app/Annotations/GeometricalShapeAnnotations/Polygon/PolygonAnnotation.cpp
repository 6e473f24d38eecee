#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Polygon.h"

namespace Brevanteclor {
namespace Vyk {

PolygonAnnotation::PolygonAnnotation(const std::shared_ptr<MUZ::DAL::Polygon>& annotation, PdfDocument* document,
                                     const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_polygon(annotation) {}

namespace {

// The vertices as the application shows them; library failures pass on.
QVector<PointAUS> ReadVertices(const PolygonAnnotation& model, const std::shared_ptr<MUZ::DAL::Polygon>& polygon) {
  std::vector<KindHelpers::PointUS> stored;
  {
    PdfDocument::NativeAccess lock(model.GetDocument());
    stored = polygon->GetPoints();
  }
  // A ring closed in the file shows as its open vertex list.
  if (stored.size() >= 2 && stored.back().x == stored.front().x && stored.back().y == stored.front().y)
    stored.pop_back();
  return KindHelpers::ToAUS(model.GetPdfPage(), stored);
}

} // namespace

QVector<PointAUS> PolygonAnnotation::GetPolygon() const {
  try {
    return ReadVertices(*this, m_polygon);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QVector<PointAUS>();
}

void PolygonAnnotation::SetPolygon(const QVector<PointAUS>& points) {
  try {
    if (GetPolygon() == points)
      return;
    std::vector<KindHelpers::PointUS> stored = KindHelpers::ToUS(GetPdfPage(), points);
    // The file always holds a closed ring, whatever list the caller had.
    if (stored.size() >= 2 && (stored.back().x != stored.front().x || stored.back().y != stored.front().y))
      stored.push_back(stored.front());
    PdfDocument::NativeAccess lock(GetDocument());
    m_polygon->SetPoints(stored);
  }
  // The stored vertices stay as they were.
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void PolygonAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  // The rectangle moves first: the new drawing is stored over it, and
  // readers fit it there. Vertices that cannot be read throw rather than
  // read as none, so that the move fails and its command restores the
  // rectangle, instead of a move that seems done with the outline left out.
  MoveRect(offset);
  SetPolygon(KindHelpers::Shifted(ReadVertices(*this, m_polygon), offset));
}

QColor PolygonAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor(*this, m_polygon);
  }
  VYK_KIND_CATCH(return QColor(Qt::transparent))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QColor(Qt::transparent);
}

void PolygonAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor(*this, m_polygon, color);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

POLY_INTENT PolygonAnnotation::GetIntent() const {
  try {
    std::string intent;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      intent = m_polygon->GetIntent();
    }
    if (intent == "PolygonCloud")
      return POLY_INTENT_CLOUD;
    if (intent == "PolygonDimension")
      return POLY_INTENT_DIMENSION;
    return POLY_INTENT_NONE;
  }
  VYK_KIND_CATCH(return POLY_INTENT_NONE)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return POLY_INTENT_NONE;
}

} // namespace Vyk
} // namespace Brevanteclor
