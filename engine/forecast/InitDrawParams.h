#pragma once
#include "engine/input/DrawParams.h"

namespace Brevanteclor {
namespace WRT {

class Options;

// The standard drawing parameters: text, images and vectors on, form fields as
// pictures, glyph geometries kept, the two line options copied.
void InitDrawParams(DrawParams& params, const Options& options);

} // namespace WRT
} // namespace Brevanteclor
