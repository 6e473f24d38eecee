#pragma once
// The parameters of drawing one page into tokens.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct DrawParams {
  bool text = true;
  bool images = true;
  bool vectors = true;
  bool vectorPictures = false;
  int32_t formFieldMode = 2;
  bool reducedGlyphGapRows = false;
  bool plainTokens = false;
  bool forSpreadsheet = false;
  bool templateColumns = false;
  bool perCharacterFlag = false;
  bool linesToRTF = false;
  bool shadingTiling = true;
  bool glyphGeometries = true;
  // Rows of small fonts cluster with narrower tolerances.
  bool fineRows = false;
};

} // namespace WRT
} // namespace Brevanteclor
