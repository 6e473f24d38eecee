#pragma once
// Where a page's tables take a row structure's shared table structure.
#include "engine/page/Spaces.h"

namespace Brevanteclor {
namespace WRT {

// Tables of a page lying in this y range take a row's shared structure
// instead of a new table.
struct TableBandRegion {
  PageNo page = 0;
  double y1 = 0;
  double y2 = 0;
};

} // namespace WRT
} // namespace Brevanteclor
