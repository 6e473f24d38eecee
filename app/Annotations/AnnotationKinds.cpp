/*
 * Turns a library annotation object into the application model of its kind, by one of two routes.
 * CreateKindModel trusts a subtype number to name the kind, while CreateMarkupModel ignores
 * numbers and tests the object's class at run time. Both end in Make, which casts the object to
 * the library class paired with the model and builds the model on the typed pointer. Null stands
 * for "no model" on either route, so callers must test the result.
 */
#include "app/Annotations/AnnotationKinds.h"

#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/Movie.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Screen.h"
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

namespace {

// The model over the library object typed as its kind; null when the object
// is not of that kind.
template <class Model, class Library>
std::shared_ptr<Model> Make(const MUZ::DAL::Annotation::Ptr& annotation, PdfDocument* document,
                            const std::shared_ptr<const PdfPage>& page) {
  // The cast pointer shares ownership with annotation, so the library object lives on as long as
  // either is held. A null annotation casts to null as well and so ends in a null model, not in a
  // dereference.
  const std::shared_ptr<Library> typed = std::dynamic_pointer_cast<Library>(annotation);
  if (!typed)
    return nullptr;
  // Every Model named below needs a constructor taking exactly these four arguments, the first
  // typed as its own library class. The last argument is null for each kind made here.
  return std::make_shared<Model>(typed, document, page, nullptr);
}

} // namespace

// The number picks a pair of model and library class, and Make then checks the object against it.
// If the two disagree, the result is null: subtype 4 with an object that is not a Square fails the
// cast and gives no SquareAnnotation. A new kind needs its case here, and also a test in
// CreateMarkupModel if it is a markup kind.
AnnotationPtr CreateKindModel(int32_t subtype, const MUZ::DAL::Annotation::Ptr& a, PdfDocument* d,
                              const std::shared_ptr<const PdfPage>& p) {
  switch (subtype) {
  case 0: return Make<StickyNoteAnnotation, MUZ::DAL::StickyNote>(a, d, p);
  case 1: return Make<LinkAnnotation, MUZ::DAL::Link>(a, d, p);
  case 2: return Make<FreeTextAnnotation, MUZ::DAL::FreeText>(a, d, p);
  case 3: return Make<LineAnnotation, MUZ::DAL::Line>(a, d, p);
  case 4: return Make<SquareAnnotation, MUZ::DAL::Square>(a, d, p);
  case 5: return Make<CircleAnnotation, MUZ::DAL::Circle>(a, d, p);
  case 6: return Make<PolygonAnnotation, MUZ::DAL::Polygon>(a, d, p);
  case 7: return Make<PolyLineAnnotation, MUZ::DAL::PolyLine>(a, d, p);
  case 8: return Make<HighlightAnnotation, MUZ::DAL::Highlight>(a, d, p);
  case 9: return Make<UnderlineAnnotation, MUZ::DAL::Underline>(a, d, p);
  case 10: return Make<SquigglyAnnotation, MUZ::DAL::Squiggly>(a, d, p);
  case 11: return Make<StrikeOutAnnotation, MUZ::DAL::StrikeOut>(a, d, p);
  case 12: return Make<StampAnnotation, MUZ::DAL::Stamp>(a, d, p);
  case 13: return Make<CaretAnnotation, MUZ::DAL::Caret>(a, d, p);
  case 14: return Make<InkAnnotation, MUZ::DAL::Ink>(a, d, p);
  case 15: return Make<PopUpAnnotation, MUZ::DAL::Popup>(a, d, p);
  case 16: return Make<FileAttachmentAnnotation, MUZ::DAL::FileAttachment>(a, d, p);
  case 17: return Make<SoundAnnotation, MUZ::DAL::Sound>(a, d, p);
  case 18: return Make<MovieAnnotation, MUZ::DAL::Movie>(a, d, p);
  case 19: return Make<ScreenAnnotation, MUZ::DAL::Screen>(a, d, p);
  // The numbers jump from 19 to 22, so 20 and 21 reach the default and give null, as do negative
  // numbers and those above 22.
  case 22: return Make<WatermarkAnnotation, MUZ::DAL::Watermark>(a, d, p);
  default: return nullptr;
  }
}

MarkupAnnotationPtr CreateMarkupModel(const MUZ::DAL::Annotation::Ptr& a, PdfDocument* d,
                                      const std::shared_ptr<const PdfPage>& p) {
  using namespace MUZ::DAL;
  // The tests run from top to bottom and the first class that matches decides the model. Link,
  // Movie, Popup, Screen and Watermark have a number in CreateKindModel but no test here, so this
  // route gives null for them unless they also match a tested class.
  if (std::dynamic_pointer_cast<Caret>(a))
    return Make<CaretAnnotation, MUZ::DAL::Caret>(a, d, p);
  if (std::dynamic_pointer_cast<Circle>(a))
    return Make<CircleAnnotation, MUZ::DAL::Circle>(a, d, p);
  if (std::dynamic_pointer_cast<FileAttachment>(a))
    return Make<FileAttachmentAnnotation, MUZ::DAL::FileAttachment>(a, d, p);
  if (std::dynamic_pointer_cast<FreeText>(a))
    return Make<FreeTextAnnotation, MUZ::DAL::FreeText>(a, d, p);
  if (std::dynamic_pointer_cast<Highlight>(a))
    return Make<HighlightAnnotation, MUZ::DAL::Highlight>(a, d, p);
  if (std::dynamic_pointer_cast<Ink>(a))
    return Make<InkAnnotation, MUZ::DAL::Ink>(a, d, p);
  if (std::dynamic_pointer_cast<Line>(a))
    return Make<LineAnnotation, MUZ::DAL::Line>(a, d, p);
  if (std::dynamic_pointer_cast<Polygon>(a))
    return Make<PolygonAnnotation, MUZ::DAL::Polygon>(a, d, p);
  if (std::dynamic_pointer_cast<PolyLine>(a))
    return Make<PolyLineAnnotation, MUZ::DAL::PolyLine>(a, d, p);
  if (std::dynamic_pointer_cast<Sound>(a))
    return Make<SoundAnnotation, MUZ::DAL::Sound>(a, d, p);
  if (std::dynamic_pointer_cast<Square>(a))
    return Make<SquareAnnotation, MUZ::DAL::Square>(a, d, p);
  if (std::dynamic_pointer_cast<Squiggly>(a))
    return Make<SquigglyAnnotation, MUZ::DAL::Squiggly>(a, d, p);
  if (std::dynamic_pointer_cast<Stamp>(a))
    return Make<StampAnnotation, MUZ::DAL::Stamp>(a, d, p);
  if (std::dynamic_pointer_cast<StrikeOut>(a))
    return Make<StrikeOutAnnotation, MUZ::DAL::StrikeOut>(a, d, p);
  if (std::dynamic_pointer_cast<StickyNote>(a))
    return Make<StickyNoteAnnotation, MUZ::DAL::StickyNote>(a, d, p);
  if (std::dynamic_pointer_cast<Underline>(a))
    return Make<UnderlineAnnotation, MUZ::DAL::Underline>(a, d, p);
  // Reached when no test matched, which includes a null annotation, since each cast of null gives
  // null.
  return nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
