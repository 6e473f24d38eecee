// Annotation::Create: the object of a dictionary's kind.
#include "pdf/dal/annotations/Annotation.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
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
#include "pdf/dal/annotations/PrinterMark.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/ThreeD.h"
#include "pdf/dal/annotations/TrapNet.h"
#include "pdf/dal/annotations/Underline.h"
#include "pdf/dal/annotations/Watermark.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Turns a typed annotation dictionary into a handle whose class matches the dictionary's stored
// subtype, so that later virtual calls such as Render or SetRect reach that kind's own code. The
// three references are checked first, then the subtype alone picks the class, and the chosen
// constructor takes the same references in reverse order: annotation, page, core. Nothing is
// cached here: two calls for one dictionary give two separate handles over the same stored
// properties.
Annotation::Ptr Annotation::Create(Core::Ptr core, PagePtrADP page, AnnotationPtrADP annotation) {
  // Must come before the switch, which reads through annotation. It also settles the error for an
  // empty core, which the wrapping constructor would report as ERR_INCONSISTENCY instead.
  if (!core || page.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The enum keyword is needed because the dictionary also has a data member called Subtype, which
  // hides the type of that name.
  typedef enum ADP::Dictionary_Annotation::Subtype S;
  switch (annotation->Subtype) {
  // The PDF subtype and the class differ in name here: a dictionary with /Subtype /Text becomes a
  // StickyNote, the class also used for state replies.
  case S::Text: return std::make_shared<StickyNote>(annotation, page, core);
  case S::Link: return std::make_shared<Link>(annotation, page, core);
  case S::FreeText: return std::make_shared<FreeText>(annotation, page, core);
  case S::Line: return std::make_shared<Line>(annotation, page, core);
  case S::Square: return std::make_shared<Square>(annotation, page, core);
  case S::Circle: return std::make_shared<Circle>(annotation, page, core);
  case S::Polygon: return std::make_shared<Polygon>(annotation, page, core);
  case S::PolyLine: return std::make_shared<PolyLine>(annotation, page, core);
  case S::Highlight: return std::make_shared<Highlight>(annotation, page, core);
  case S::Underline: return std::make_shared<Underline>(annotation, page, core);
  case S::Squiggly: return std::make_shared<Squiggly>(annotation, page, core);
  case S::StrikeOut: return std::make_shared<StrikeOut>(annotation, page, core);
  case S::Stamp: return std::make_shared<Stamp>(annotation, page, core);
  case S::Caret: return std::make_shared<Caret>(annotation, page, core);
  case S::Ink: return std::make_shared<Ink>(annotation, page, core);
  case S::Popup: return std::make_shared<Popup>(annotation, page, core);
  case S::FileAttachment: return std::make_shared<FileAttachment>(annotation, page, core);
  case S::Sound: return std::make_shared<Sound>(annotation, page, core);
  case S::Movie: return std::make_shared<Movie>(annotation, page, core);
  case S::Screen: return std::make_shared<Screen>(annotation, page, core);
  case S::TrapNet: return std::make_shared<TrapNet>(annotation, page, core);
  case S::Watermark: return std::make_shared<Watermark>(annotation, page, core);
  case S::PrinterMark: return std::make_shared<PrinterMark>(annotation, page, core);
  case S::ThreeD: return std::make_shared<ThreeD>(annotation, page, core);
  // A subtype without a case of its own lands here without an error, so a new kind needs both its
  // include and its case. The plain object keeps the shared properties, but its RenderMissing
  // draws nothing, so only a stored appearance stream can show it.
  default:
    // Subtypes this library does not know.
    return Ptr(new Annotation(annotation, page, core));
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
