/*
 * Measures one region of the token list in a single walk from its first token, along next or prev,
 * until a token falls outside the region. Rows are counted by changes of row number along the way,
 * so the tokens of a row must stand together. A null start, or one outside a region, returns the
 * extent as constructed.
 */
#include "engine/tokens/Tokenizer.h"

#include "engine/tokens/Token.h"
#include "engine/tokens/TokenRegions.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

RegionExtent Tokenizer::MeasureRegion(const Token* first, bool forward) {
  RegionExtent e;
  if (!first || !TokenRegions::InRegion(*first, first))
    return e;
  // A column region's tokens carry their column in the column paragraph's
  // numbering; the other regions in the table's.
  const bool columnRegion = TokenRegions::KindOf(*first) == TokenRegions::columnRegion;
  bool any = false;
  int lastRow = 0;
  for (const Token* t = first; t && TokenRegions::InRegion(*first, t); t = forward ? t->next : t->prev) {
    if (!any || t->row != lastRow)
      ++e.rowCount;
    lastRow = t->row;
    // The clamp to 0..1000 keeps the index valid and each vector within 1001 entries.
    const int column = std::max(0, std::min(columnRegion ? t->colParColumn : t->column, 1000));
    e.maxColumn = std::max(e.maxColumn, column);
    if (e.columnLefts.size() <= static_cast<size_t>(column)) {
      // New slots all take this token's edges, skipped columns included.
      e.columnLefts.resize(static_cast<size_t>(column) + 1, t->left);
      e.columnRights.resize(static_cast<size_t>(column) + 1, t->right);
    }
    float& columnLeft = e.columnLefts[static_cast<size_t>(column)];
    float& columnRight = e.columnRights[static_cast<size_t>(column)];
    columnLeft = std::min(columnLeft, t->left);
    columnRight = std::max(columnRight, t->right);
    e.minLeft = any ? std::min(e.minLeft, t->left) : t->left;
    e.maxRight = any ? std::max(e.maxRight, t->right) : t->right;
    const float top = t->top, bottom = t->bottom;
    e.minTop = any ? std::min(e.minTop, top) : top;
    e.maxBottom = any ? std::max(e.maxBottom, bottom) : bottom;
    any = true;
  }
  return e;
}

} // namespace WRT
} // namespace Brevanteclor
