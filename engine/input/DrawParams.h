#pragma once
// The parameters of drawing one page into tokens. The first thirteen fields
// keep the order every converter fills them in; the one that no drawing
// reads is named by its place.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct DrawParams {
  // Text is drawn into tokens (off: glyphs make no tokens, and the drawer's
  // automatic rotation does not run).
  bool text = true;
  // Large images are drawn into tokens (off: an image over ten pixels a side
  // is left out unless the second pass paints large images).
  bool images = true;
  // Vector graphics: painted paths become lines and shapes.
  bool vectors = true;
  // Painted paths become vector-picture tokens as well.
  bool vectorPictures = false;
  // How form fields are drawn: 0 not at all, 1 as control tokens, 2 into the
  // page as pictures.
  int32_t formFieldMode = 2;
  // The glyph gap grid looks for short gaps.
  bool reducedGlyphGapRows = false;
  // The drawing asks for plain tokens (tokenisation type 0 instead of 1):
  // no glyph gap grid is marked and no links are collected.
  bool plainTokens = false;
  // Table mode: text-token building follows the table rules, as the
  // spreadsheet conversion and the table forecast need.
  bool forSpreadsheet = false;
  // The page's columns come from the vertical lines of its template tables,
  // and text-token building applies the range's split mode.
  bool templateColumns = false;
  // Kept for the order of the record; no drawing reads it.
  bool Flag10 = false;
  // The option of the same name: strokes are handed on as shapes.
  bool linesToRTF = false;
  // The option of the same name: shading and tiling patterns are drawn.
  bool shadingTiling = true;
  // Text tokens keep each glyph's geometry.
  bool glyphGeometries = true;
  // Rows of small fonts cluster with narrower tolerances, and text-token
  // building probes vertical rules directly.
  bool FineRows = false;
  // Glyphs lower than one point are kept, and the completion leaves the runs
  // of a line in drawing order, unjoined.
  bool RawGlyphs = false;
  // Vertical rules are always probed between a run and the next glyph.
  bool ForceRuleProbe = false;
  // The text of text and choice fields makes text tokens (a field drawn as
  // a picture then leaves its text out of the picture): a text format keeps
  // the values the page shows.
  bool FieldValuesAsText = false;
  // Dot leaders leave the text of their runs for the runs' leader ends: the
  // formats that write them as tabs with a dotted leader (else the dots
  // stay text, as the text roads read them).
  bool LeadersAsTabs = false;
};

} // namespace WRT
} // namespace Brevanteclor
