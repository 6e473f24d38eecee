#pragma once
// The renderer options with which form fields draw their looks: those of the
// annotations' looks, and text that leans on the form's default fonts (Helv,
// ZaDb) drawn in the standard font of that short name.
#include "pdf/dal/rendering/AppearanceRenderOptions.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

inline Renderer::Options FieldRenderOptions() {
  Renderer::Options options = AppearanceRenderOptions();
  options.standardFontNames = true;
  return options;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
