#pragma once
// Redaction: takes every character that overlaps an area out of a page's
// content, whatever its rendering mode (invisible text, as OCR layers write
// it, included) and also inside the form XObjects the page draws; the
// remaining characters keep their places, and filled boxes in the colour of
// the removed text cover what was visible. Text in a Bates number block is
// redacted like any other. What overlaps the area but cannot be taken out
// (images, paths, text that is rotated by other than a right angle or
// skewed, annotations and form fields, which draw outside the page's
// content) is reported, not changed. Vertical writing is redacted as
// horizontal writing is. The document is marked
// for a full rewrite, so that its next save leaves the removed text nowhere
// in the file.
//
// Everything goes through the content's tokens: characters are read and
// removed through the text model (text tokens), images and paths are seen
// as image and vector tokens, and each run of boxes of one colour is painted
// as one new vector token appended to the page.
#include "pdf/Spaces.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"

#include <cstddef>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct RedactionReport {
  size_t removedChars = 0;    // characters taken out
  size_t boxes = 0;           // filled boxes painted
  size_t keptImages = 0;      // images overlapping the area, left as they are
  size_t keptPaths = 0;       // painted paths overlapping the area
  size_t keptTurnedChars = 0; // overlapping characters of rotated or skewed text
  size_t unreadFonts = 0;     // text operators whose characters could not be placed
  size_t keptAnnotations = 0; // form fields and annotations (but links and pop-ups) over the area
  bool Complete() const { return keptImages + keptPaths + keptTurnedChars + unreadFonts + keptAnnotations == 0; }
};

class Redaction {
public:
  // Forms nested deeper than this, and a form that draws itself, are not
  // entered.
  static const int MaxFormDepth = 32;

  // Redacts content (a page's, or a form's in its own space) in the area
  // given in its user space. "MUZ::ERR_WRONG_PARAM" for an empty core or
  // content, or an area that is empty (x1 >= x2 or y1 >= y2) or not finite.
  // Changes are recorded in the content's open undo step; a failure of the
  // text model passes to the caller with the changes made before it.
  static RedactionReport Redact(const Core::Ptr& core, const Content::Ptr& content, const RectAltUS& area);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
