/*
 * Sets the drawing parameters to fixed values, whatever they held before, and takes just
 * linesToRTF and shadingTiling from the options; a field not assigned here keeps the caller's
 * value.
 */
#include "engine/forecast/InitDrawParams.h"

#include "engine/options/Options.h"

namespace Brevanteclor {
namespace WRT {

void InitDrawParams(DrawParams& params, const Options& options) {
  params.text = true;
  params.images = true;
  params.vectors = true;
  params.vectorPictures = false;
  params.formFieldMode = 2;
  params.reducedGlyphGapRows = false;
  params.plainTokens = false;
  params.forSpreadsheet = false;
  params.templateColumns = false;
  params.Flag10 = false;
  params.linesToRTF = options.GetLinesToRTF();
  params.shadingTiling = options.GetShadingTilingOn();
  params.glyphGeometries = true;
}

} // namespace WRT
} // namespace Brevanteclor
