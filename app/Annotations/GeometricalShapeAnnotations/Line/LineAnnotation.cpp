#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Line.h"

namespace Brevanteclor {
namespace Vyk {

SegmentAUS LineAnnotation::GetCoordinates() const {
  PdfDocument::NativeAccess lock(GetDocument());
  const MUZ::DAL::SegmentUS s = KindHelpers::As<MUZ::DAL::Line>(GetDALAnnotation())->GetCoordinates();
  return SegmentAUS(KindHelpers::ToAUS(GetPdfPage(), s.start), KindHelpers::ToAUS(GetPdfPage(), s.end));
}

void LineAnnotation::SetCoordinates(const SegmentAUS& segment) {
  if (GetCoordinates() == segment)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::Line>(GetDALAnnotation())
      ->SetCoordinates(MUZ::DAL::SegmentUS(KindHelpers::ToUS(GetPdfPage(), segment.start),
                                           KindHelpers::ToUS(GetPdfPage(), segment.end)));
}

void LineAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  SegmentAUS s = GetCoordinates();
  s.start.x += offset.dx;
  s.start.y += offset.dy;
  s.end.x += offset.dx;
  s.end.y += offset.dy;
  SetCoordinates(s);
  // The rectangle goes along: readers fit the appearance into it.
  MoveRect(offset);
}

} // namespace Vyk
} // namespace Brevanteclor
