#include "engine/forecast/InitDrawParams.h"

#include "engine/options/Options.h"

namespace Brevanteclor {
namespace WRT {

void InitDrawParams(DrawParams& params, const Options& options) {
  params.Flag1 = true;
  params.Flag2 = true;
  params.Flag3 = true;
  params.Flag4 = false;
  params.DrawMode = 2;
  params.Flag6 = false;
  params.TokenizeKind = false;
  params.Flag8 = false;
  params.Flag9 = false;
  params.Flag10 = false;
  params.LinesToRTF = options.GetLinesToRTF();
  params.ShadingTilingOn = options.GetShadingTilingOn();
  params.Flag13 = true;
}

} // namespace WRT
} // namespace Brevanteclor
