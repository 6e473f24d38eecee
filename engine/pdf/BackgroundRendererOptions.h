#pragma once
// The renderer options with which the engine draws a page's picture, its
// background and the pictures of its form fields: everything on except the images'
// preparation (the engine takes them as stored). Clipping follows the
// conversion's option; the fallback to standard fonts by short name is for
// field text naming the form's default fonts.
#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

inline MUZ::DAL::Rendering::Renderer::Options BackgroundRendererOptions(bool applyClipping, bool standardFontNames) {
  MUZ::DAL::Rendering::Renderer::Options options;
  options.processText = true;
  options.processImages = true;
  options.processForms = true;
  options.processPaths = true;
  options.applyClipping = applyClipping;
  options.curveApproximationScale = 2.0;
  options.fineShadings = true;
  options.smoothImages = true;
  options.minimumLineWidth = true;
  options.glyphBitmaps = true;
  options.prepareImages = false;
  options.standardFontNames = standardFontNames;
  return options;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
