#pragma once
// Every annotation kind model, and the factories that pick the model of a
// library annotation.
#include "app/Annotations/Caret/CaretAnnotation.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"
#include "app/Annotations/FreeText/FreeTextAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Annotations/Highlight/HighlightAnnotation.h"
#include "app/Annotations/Link/LinkAnnotation.h"
#include "app/Annotations/Movie/MovieAnnotation.h"
#include "app/Annotations/PopUp/PopUpAnnotation.h"
#include "app/Annotations/Screen/ScreenAnnotation.h"
#include "app/Annotations/Sound/SoundAnnotation.h"
#include "app/Annotations/Squiggly/SquigglyAnnotation.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"
#include "app/Annotations/StrikeOut/StrikeOutAnnotation.h"
#include "app/Annotations/Underline/UnderlineAnnotation.h"
#include "app/Annotations/WatermarkAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

// A model by the library's subtype number; null for kinds without a model.
AnnotationPtr CreateKindModel(int32_t librarySubtype, const MUZ::DAL::Annotation::Ptr& annotation,
                              PdfDocument* document, const std::shared_ptr<const PdfPage>& page);
// A model by the library class of a markup annotation; null for other kinds.
MarkupAnnotationPtr CreateMarkupModel(const MUZ::DAL::Annotation::Ptr& annotation, PdfDocument* document,
                                      const std::shared_ptr<const PdfPage>& page);

} // namespace Vyk
} // namespace Brevanteclor
