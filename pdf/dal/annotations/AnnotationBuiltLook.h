#pragma once
// The picture a kind draws from its keys, built once for both the area it
// covers and its drawing.
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct Annotation::BuiltLook {
  // What BuildMissingAppearance answered, its operators and clip.
  bool built = false;
  ADP::Content::Operators operators;
  RectAltUS clip;
  // Set once drawn: the renderer's framing goes into operators.
  bool spent = false;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
