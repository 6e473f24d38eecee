#pragma once
// What a caller may watch of the forecast's page loops: the tables a run of
// pages settles on and the cells each page's tables fill. The forecast calls
// it only when one is set, so the loops cost nothing for it otherwise.
#include "engine/page/Spaces.h"
#include "engine/tokens/TableSegment.h"

#include <cstddef>

#include <vector>

namespace Brevanteclor {
namespace WRT {

class ForecastPassObserver {
public:
  virtual ~ForecastPassObserver() {}
  // The tables of the run of pages first..last (indexes into the pages
  // forecast), as the main pass over the run leaves them.
  virtual void TablesForecast(size_t /*first*/, size_t /*last*/, const std::vector<TableSegment>& /*tables*/) {}
  // The page's tokens marked into table cells: the cells, the tokens inside
  // them and the tokens that stood between two columns.
  virtual void CellsMarked(PageNo /*page*/, int /*cells*/, int /*inCells*/, int /*betweenColumns*/) {}
};

} // namespace WRT
} // namespace Brevanteclor
