#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/PolyLine.h"

namespace Brevanteclor {
namespace Vyk {

PolyLineAnnotation::PolyLineAnnotation(const std::shared_ptr<MUZ::DAL::PolyLine>& annotation, PdfDocument* document,
                                       const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_polyLine(annotation) {}

QVector<PointAUS> PolyLineAnnotation::GetPolyLine() const {
  // The vertices have no neutral value: a failure is logged and passed on,
  // so that a move fails as a whole.
  try {
    std::vector<KindHelpers::PointUS> stored;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      stored = m_polyLine->GetPoints();
    }
    return KindHelpers::ToAUS(GetPdfPage(), stored);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

void PolyLineAnnotation::SetPolyLine(const QVector<PointAUS>& points) {
  try {
    if (GetPolyLine() == points)
      return;
    const std::vector<KindHelpers::PointUS> stored = KindHelpers::ToUS(GetPdfPage(), points);
    PdfDocument::NativeAccess lock(GetDocument());
    m_polyLine->SetPoints(stored);
  }
  // The stored vertices stay as they were.
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void PolyLineAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  // The rectangle moves first: the new drawing is stored over it, and
  // readers fit it there. Vertices that cannot be read throw on, and the
  // move command restores the rectangle.
  MoveRect(offset);
  SetPolyLine(KindHelpers::Shifted(GetPolyLine(), offset));
}

QColor PolyLineAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor(*this, m_polyLine);
  }
  VYK_KIND_CATCH(return QColor(Qt::transparent))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QColor(Qt::transparent);
}

void PolyLineAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor(*this, m_polyLine, color);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void PolyLineAnnotation::GetLineEnding(LINE_ENDING_STYLE& first, LINE_ENDING_STYLE& second) const {
  first = LINE_ENDING_NONE;
  second = LINE_ENDING_NONE;
  try {
    int s = LINE_ENDING_NONE, e = LINE_ENDING_NONE;
    KindHelpers::ReadLineEndings(*this, m_polyLine, s, e);
    first = LINE_ENDING_STYLE(s);
    second = LINE_ENDING_STYLE(e);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void PolyLineAnnotation::SetLineEnding(LINE_ENDING_STYLE first, LINE_ENDING_STYLE second) {
  try {
    KindHelpers::WriteLineEndings(*this, m_polyLine, int(first), int(second));
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
