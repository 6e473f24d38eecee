#pragma once
// The renderer options with which annotations draw their looks, stored or
// made from their keys: everything the renderer offers except the fallback
// to standard fonts by short name, which only form fields lean on.
#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

inline Renderer::Options AppearanceRenderOptions() {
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
  options.standardFontNames = false;
  return options;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
