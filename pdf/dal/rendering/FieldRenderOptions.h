#pragma once
// The renderer options with which form fields draw their looks: everything
// the renderer offers, and text that leans on the form's default fonts
// (Helv, ZaDb) drawn in the standard font of that short name.
#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

inline Renderer::Options FieldRenderOptions() {
  Renderer::Options options;
  options.processText = true;
  options.processImages = true;
  options.processForms = true;
  options.processPaths = true;
  options.applyClipping = true;
  options.curveApproximationScale = 2.0;
  options.fineShadings = true;
  options.smoothImages = true;
  options.minimumLineWidth = true;
  options.glyphBitmaps = true;
  options.prepareImages = true;
  options.standardFontNames = true;
  return options;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
