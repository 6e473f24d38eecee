#include "app/Annotations/AnnotationKinds.h"

#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"
#include "pdf/dal/annotations/Watermark.h"

namespace Brevanteclor {
namespace Vyk {

AnnotationPtr CreateKindModel(int32_t subtype, const Annotation::DALPtr& a, PdfDocument* d,
                              const PdfPagePtr& p) {
  switch (subtype) {
  case 0: return std::make_shared<StickyNoteAnnotation>(a, d, p);
  case 1: return std::make_shared<LinkAnnotation>(a, d, p);
  case 2: return std::make_shared<FreeTextAnnotation>(a, d, p);
  case 3: return std::make_shared<LineAnnotation>(a, d, p);
  case 4: return std::make_shared<SquareAnnotation>(a, d, p);
  case 5: return std::make_shared<CircleAnnotation>(a, d, p);
  case 6: return std::make_shared<PolygonAnnotation>(a, d, p);
  case 7: return std::make_shared<PolyLineAnnotation>(a, d, p);
  case 8: return std::make_shared<HighlightAnnotation>(a, d, p);
  case 9: return std::make_shared<UnderlineAnnotation>(a, d, p);
  case 10: return std::make_shared<SquigglyAnnotation>(a, d, p);
  case 11: return std::make_shared<StrikeOutAnnotation>(a, d, p);
  case 12: return std::make_shared<StampAnnotation>(a, d, p);
  case 13: return std::make_shared<CaretAnnotation>(a, d, p);
  case 14: return std::make_shared<InkAnnotation>(a, d, p);
  case 15: return std::make_shared<PopUpAnnotation>(a, d, p);
  case 16: return std::make_shared<FileAttachmentAnnotation>(a, d, p);
  case 17: return std::make_shared<SoundAnnotation>(a, d, p);
  case 18: return std::make_shared<MovieAnnotation>(a, d, p);
  case 19: return std::make_shared<ScreenAnnotation>(a, d, p);
  case 22: return std::make_shared<WatermarkAnnotation>(a, d, p);
  default: return nullptr;
  }
}

MarkupAnnotationPtr CreateMarkupModel(const Annotation::DALPtr& a, PdfDocument* d, const PdfPagePtr& p) {
  using namespace MUZ::DAL;
  if (std::dynamic_pointer_cast<Caret>(a))
    return std::make_shared<CaretAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Circle>(a))
    return std::make_shared<CircleAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<FileAttachment>(a))
    return std::make_shared<FileAttachmentAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<FreeText>(a))
    return std::make_shared<FreeTextAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Highlight>(a))
    return std::make_shared<HighlightAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Ink>(a))
    return std::make_shared<InkAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Line>(a))
    return std::make_shared<LineAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Polygon>(a))
    return std::make_shared<PolygonAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<PolyLine>(a))
    return std::make_shared<PolyLineAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Sound>(a))
    return std::make_shared<SoundAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Square>(a))
    return std::make_shared<SquareAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Squiggly>(a))
    return std::make_shared<SquigglyAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Stamp>(a))
    return std::make_shared<StampAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<StrikeOut>(a))
    return std::make_shared<StrikeOutAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<StickyNote>(a))
    return std::make_shared<StickyNoteAnnotation>(a, d, p);
  if (std::dynamic_pointer_cast<Underline>(a))
    return std::make_shared<UnderlineAnnotation>(a, d, p);
  return nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
