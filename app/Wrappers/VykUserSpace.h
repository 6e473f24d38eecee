#pragma once
// The application's page coordinate space: origin at the top-left corner of
// the page's crop box as shown after the page rotation, x to the right, y
// downwards, one unit a default PDF unit times the page's UserUnit.
#include "common/Rect.h"
#include "common/RectAlt.h"

namespace Brevanteclor {
namespace Vyk {

struct VykUserSpace {
  typedef double Unit;
};
typedef KOB::Rect<VykUserSpace> RectAUS;
typedef KOB::RectAlt<VykUserSpace> RectAltAUS;

} // namespace Vyk
} // namespace Brevanteclor
