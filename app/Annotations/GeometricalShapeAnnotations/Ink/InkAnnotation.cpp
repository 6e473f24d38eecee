/*
 * Reads, writes and moves an ink annotation's strokes, converting each between the library's user
 * space and the application's. Reading and writing go through the library object under the
 * document lock, and a move is built from those two plus the base's rectangle.
 */
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Ink.h"

namespace Brevanteclor {
namespace Vyk {

InkAnnotation::InkAnnotation(const std::shared_ptr<MUZ::DAL::Ink>& annotation, PdfDocument* document,
                             const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_ink(annotation) {}

QVector<QVector<PointAUS>> InkAnnotation::GetLines() const {
  QVector<QVector<PointAUS>> lines;
  try {
    MUZ::DAL::Ink::Lines strokes;
    {
      // The lock covers the library read only; the conversion below works on the local strokes
      // after it is released.
      PdfDocument::NativeAccess lock(GetDocument());
      strokes = m_ink->GetLines();
    }
    // A stroke that cannot be converted ends the list: the strokes before it
    // are kept.
    for (const auto& stroke : strokes)
      lines.append(KindHelpers::ToAUS(GetPdfPage(), stroke));
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return lines;
}

void InkAnnotation::SetLines(const QVector<QVector<PointAUS>>& lines) {
  try {
    if (GetLines() == lines)
      return;
    // Every stroke is converted before the library is touched, so a failed conversion writes
    // nothing.
    MUZ::DAL::Ink::Lines out;
    for (const QVector<PointAUS>& stroke : lines)
      out.push_back(KindHelpers::ToUS(GetPdfPage(), stroke));
    PdfDocument::NativeAccess lock(GetDocument());
    m_ink->SetLines(out);
  }
  // The library's strokes stay as they were.
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void InkAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  // Rectangle and strokes are both read before either is written. An offset of (5, -2) takes a
  // rectangle at (10, 20) to (15, 18), its size kept.
  RectAUS rect = GetBoundingRect();
  rect.x += offset.dx;
  rect.y += offset.dy;
  QVector<LineAUS> lines = GetLines();
  for (LineAUS& stroke : lines)
    stroke = KindHelpers::Shifted(stroke, offset);
  SetBoundingRect(rect);
  SetLines(lines);
}

} // namespace Vyk
} // namespace Brevanteclor
