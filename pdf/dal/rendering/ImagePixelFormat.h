#pragma once
// An image's samples as the renderer reads them: the packed rows, their
// size, bits per component, colour space (and so components), Decode and
// whether they are a stencil. The band cache prepares pixels of the output
// from it; nothing is converted until a band is asked for.
#include "pdf/dal/rendering/ImagePreparation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

typedef ImagePreparation::Source ImagePixelFormat;

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
