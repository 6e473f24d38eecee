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
  // Text-token building (`forSpreadsheet` is its table mode, `fineRows`
  // makes it probe vertical rules directly).
  // Glyphs lower than one point are kept, and the completion leaves the runs
  // of a line in drawing order, unjoined.
  bool rawGlyphs = false;
  // Vertical rules are always probed between a run and the next glyph.
  bool forceRuleProbe = false;
  // --- end of text-token building ---
};

} // namespace WRT
} // namespace Brevanteclor
