#pragma once
// A line annotation: one segment between two end points, with an ending at
// either end, the interior colour of closed endings, leader lines and a
// caption.
#include "app/Annotations/AnnotationGeometry.h"
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/MarkupAnnotation.h"

#include <QColor>
#include <QVector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Line;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class LineAnnotation : public MarkupAnnotation {
public:
  // Where the caption sits: in the line, or above it.
  enum CAPTION_POSITIONING { CAPTION_INLINE = 0, CAPTION_TOP = 1 };

  LineAnnotation(const std::shared_ptr<MUZ::DAL::Line>& annotation, PdfDocument* document,
                 const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_LINE; }
  SegmentAUS GetCoordinates() const;
  void SetCoordinates(const SegmentAUS& segment);
  void Move(const OffsetAUS& offset) override;

  // LL, LLE and LLO as stored, in PDF units; 0 when absent or unreadable.
  qreal GetLeaderLineLength() const;
  qreal GetLeaderLineExtensionLength() const;
  qreal GetLeaderLineOffsetLength() const;
  void SetLeaderLineLength(qreal length);
  void SetLeaderLineExtensionLength(qreal length);
  void SetLeaderLineOffsetLength(qreal length);
  // The leader line at the start (with its extension), the one at the end,
  // and the line drawn between them; empty without leader lines, and for a
  // line whose ends coincide (it has no direction to stand on).
  QVector<SegmentAUS> GetLeaderLines() const;

  bool GetDisplayCaption() const;
  void SetDisplayCaption(bool display);
  CAPTION_POSITIONING GetCaptionPositioning() const;
  void SetCaptionPositioning(CAPTION_POSITIONING position);
  // One component of CO as stored: the horizontal one for true.
  qreal GetCaptionOffset(bool horizontal) const;
  void SetCaptionOffset(qreal value, bool horizontal);
  // CO turned as the page shows it (no translation).
  OffsetAUS GetCaptionOffset() const;

  // None at both ends when they cannot be read.
  void GetLineEnding(LINE_ENDING_STYLE& start, LINE_ENDING_STYLE& end) const;
  void SetLineEnding(LINE_ENDING_STYLE start, LINE_ENDING_STYLE end);
  QColor GetInteriorColor() const;
  void SetInteriorColor(const QColor& color);

private:
  std::shared_ptr<MUZ::DAL::Line> m_line;
};
typedef std::shared_ptr<LineAnnotation> LineAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
