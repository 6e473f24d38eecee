#pragma once
// Coordinate-space tags of the PDF library. A value's space is part of its type
// (common/Geometry.h), so a text-space box cannot be handed on as user space.
#include "common/Matrix.h"
#include "common/RectAlt.h"
#include "common/Size.h"

namespace Brevanteclor {
namespace MUZ {

// PDF user space of a page.
struct UserSpace {
  typedef double Unit;
};
// A content stream's coordinates under its current transformation matrix.
struct ContentSpace {
  typedef double Unit;
};
struct TextSpace {
  typedef double Unit;
};
// Text space before font size and horizontal scaling (leading, text rise).
struct UnscaledTextSpace {
  typedef double Unit;
};
// The unit of character and word spacing.
struct TextEffectsSpace {
  typedef double Unit;
};
struct GlyphSpace {
  typedef double Unit;
};
// Local to a placed object (a form XObject, an appearance stream).
struct ObjectContextSpace {
  typedef double Unit;
};
// Values whose space is not settled.
struct UndefinedSpace {
  typedef double Unit;
};

typedef KOB::RectAlt<TextSpace> RectAltTS;
typedef KOB::RectAlt<UserSpace> RectAltUS;
typedef KOB::RectAlt<ContentSpace> RectAltC;
typedef KOB::Size<UserSpace> SizeUS;
typedef KOB::Size<ContentSpace> SizeC;
typedef KOB::Matrix<ContentSpace, UserSpace> MatrixC2US;
typedef KOB::Matrix<UserSpace, UserSpace> MatrixUS2US;
// An angle in degrees, as the annotation and content operations take it.
typedef double AngleDegs;

} // namespace MUZ
} // namespace Brevanteclor
