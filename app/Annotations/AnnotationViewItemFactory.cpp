#include "app/Annotations/AnnotationViewItemFactory.h"

#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/Caret/CaretAnnotationViewItem.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotationViewItem.h"
#include "app/Annotations/FreeText/FreeTextAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"
#include "app/Annotations/Highlight/HighlightAnnotationViewItem.h"
#include "app/Annotations/Link/LinkAnnotationViewItem.h"
#include "app/Annotations/Movie/MovieAnnotationViewItem.h"
#include "app/Annotations/Screen/ScreenAnnotationViewItem.h"
#include "app/Annotations/Sound/SoundAnnotationViewItem.h"
#include "app/Annotations/Squiggly/SquigglyAnnotationViewItem.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotationViewItem.h"
#include "app/Annotations/StrikeOut/StrikeOutAnnotationViewItem.h"
#include "app/Annotations/Underline/UnderlineAnnotationViewItem.h"
#include "app/Annotations/WatermarkAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
// The model as its kind's class, or null when it is not (a model made
// elsewhere under the same code): the common item then shows it.
template <class Model> std::shared_ptr<Model> As(const AnnotationPtr& annotation) {
  return std::dynamic_pointer_cast<Model>(annotation);
}
} // namespace

AnnotationViewItem* AnnotationViewItemFactory::Create(const AnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                      QGraphicsItem* parent) {
  if (!annotation)
    return nullptr;
  switch (annotation->GetType()) {
  case ANNOTATION_LINK:
    if (auto link = As<LinkAnnotation>(annotation))
      return new LinkAnnotationViewItem(link, pageItem, parent);
    break;
  case ANNOTATION_FILE_ATTACHMENT:
    if (auto attachment = As<FileAttachmentAnnotation>(annotation))
      return new FileAttachmentAnnotationViewItem(attachment, pageItem, parent);
    break;
  case ANNOTATION_LINE:
    if (auto line = As<LineAnnotation>(annotation))
      return new LineAnnotationViewItem(line, pageItem, parent);
    break;
  case ANNOTATION_POLYGON:
    if (auto polygon = As<PolygonAnnotation>(annotation))
      return new PolygonAnnotationViewItem(polygon, pageItem, parent);
    break;
  case ANNOTATION_POLYLINE:
    if (auto polyline = As<PolyLineAnnotation>(annotation))
      return new PolyLineAnnotationViewItem(polyline, pageItem, parent);
    break;
  case ANNOTATION_INK:
    if (auto ink = As<InkAnnotation>(annotation))
      return new InkAnnotationViewItem(ink, pageItem, parent);
    break;
  case ANNOTATION_STAMP:
    if (auto stamp = As<StampAnnotation>(annotation))
      return new StampAnnotationViewItem(stamp, pageItem, parent);
    break;
  case ANNOTATION_CARET:
    if (auto caret = As<CaretAnnotation>(annotation))
      return new CaretAnnotationViewItem(caret, pageItem, parent);
    break;
  case ANNOTATION_FREE_TEXT:
    if (auto freeText = As<FreeTextAnnotation>(annotation))
      return new FreeTextAnnotationViewItem(freeText, pageItem, parent);
    break;
  case ANNOTATION_STICKY_NOTE:
    if (auto note = As<StickyNoteAnnotation>(annotation))
      return new StickyNoteAnnotationViewItem(note, pageItem, parent);
    break;
  case ANNOTATION_SOUND:
    if (auto sound = As<SoundAnnotation>(annotation))
      return new SoundAnnotationViewItem(sound, pageItem, parent);
    break;
  case ANNOTATION_MOVIE:
    if (auto movie = As<MovieAnnotation>(annotation))
      return new MovieAnnotationViewItem(movie, pageItem, parent);
    break;
  case ANNOTATION_SCREEN:
    if (auto screen = As<ScreenAnnotation>(annotation))
      return new ScreenAnnotationViewItem(screen, pageItem, parent);
    break;
  case ANNOTATION_HIGHLIGHT:
    if (auto highlight = As<HighlightAnnotation>(annotation))
      return new HighlightAnnotationViewItem(highlight, pageItem, parent);
    break;
  case ANNOTATION_UNDERLINE:
    if (auto underline = As<UnderlineAnnotation>(annotation))
      return new UnderlineAnnotationViewItem(underline, pageItem, parent);
    break;
  case ANNOTATION_SQUIGGLY:
    if (auto squiggly = As<SquigglyAnnotation>(annotation))
      return new SquigglyAnnotationViewItem(squiggly, pageItem, parent);
    break;
  case ANNOTATION_STRIKEOUT:
    if (auto strikeOut = As<StrikeOutAnnotation>(annotation))
      return new StrikeOutAnnotationViewItem(strikeOut, pageItem, parent);
    break;
  case ANNOTATION_SQUARE:
    if (auto square = As<SquareAnnotation>(annotation))
      return new SquareAnnotationViewItem(square, pageItem, parent);
    break;
  case ANNOTATION_CIRCLE:
    if (auto circle = As<CircleAnnotation>(annotation))
      return new CircleAnnotationViewItem(circle, pageItem, parent);
    break;
  case ANNOTATION_WATERMARK:
    if (auto watermark = As<WatermarkAnnotation>(annotation))
      return new WatermarkAnnotationViewItem(watermark, pageItem, parent);
    break;
  default: break;
  }
  return new AnnotationViewItem(annotation, pageItem, parent);
}

} // namespace Vyk
} // namespace Brevanteclor
