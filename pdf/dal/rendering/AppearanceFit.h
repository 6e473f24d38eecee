#pragma once
// An appearance form placed on a rectangle the way annotations and widgets
// are drawn: the form's BBox carried through its Matrix, the box so found
// stretched onto the rectangle, and the form clipped to its BBox.
#include "pdf/PDFVersion.h"
#include "pdf/Spaces.h"

namespace Brevanteclor {
namespace MUZ {

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace ADP {
class Stream_XObject_Form;
namespace Content {
class Operators;
} // namespace Content
} // namespace ADP

namespace DAL {
namespace Rendering {

// The smallest upright box holding bbox (left, bottom, right, top) once
// matrix (a b c d e f) has carried its corners.
RectAltUS TransformedBBox(const double bbox[4], const double matrix[6]);

// Fills out with the form's content framed to draw on rect (x1 < x2 and
// y1 < y2): q, the fit, the form matrix, the BBox as clip, the content, Q.
// False, with out untouched and nothing read, where the carried box has no
// area or the fit is not finite: such a form has nowhere to go.
bool FittedFormOperators(const ADP::Stream_XObject_Form& form, const RectAltUS& rect, PDFVersion version,
                         ADP::Content::Operators& out);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
