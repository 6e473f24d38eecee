#pragma once
// One ruled table as its rule segments and the row and column bands they
// bound. The pieces of one drawn rule follow each other in the rule lists,
// so coverage questions walk from a piece along its rule.
#include "engine/tokens/GraphicLine.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class TableGrid {
public:
  TableGrid() { Init(); }

  // All lists empty, then Reset.
  void Init();
  // open = 1, the four counts 0.
  void Reset();
  // Empties the lists (keeping their capacity), then Reset.
  void Clear();

  // Whether the horizontal rule that runs through piece `position` covers
  // x; position moves to the piece reached, so a scan from left to right
  // goes on from there. The grid's last line is never entered.
  bool HorRuleCovers(int32_t& position, double x) const;
  // The same along the vertical rules, over y.
  bool VertRuleCovers(int32_t& position, double y) const;

  uint8_t open = 1;
  int32_t rowCount = 0;
  int32_t columnCount = 0;
  int32_t LastHLine = 0;
  int32_t LastVLine = 0;
  // Horizontal rules: from..to along x at pos (y); vertical: from..to along y at pos (x).
  std::vector<GraphicLine> HorRules;
  std::vector<GraphicLine> VertRules;
  std::vector<int32_t> RowYs;
  std::vector<int32_t> ColXs;
  // For each horizontal (vertical) rule its row (column) boundary.
  std::vector<int32_t> HLineRow;
  std::vector<int32_t> VLineCol;
};

} // namespace WRT
} // namespace Brevanteclor
