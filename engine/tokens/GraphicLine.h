#pragma once
// A ruling line of the page: along its direction from..to, across it at pos
// (y of a horizontal line, x of a vertical one), drawing space.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct GraphicLine {
  double from = 0, to = 0, pos = 0;
  // The layout passes' own value.
  double aux = -1;
  int32_t zOrder = -1;
  // 0x00BBGGRR.
  int32_t color = 0;
};

} // namespace WRT
} // namespace Brevanteclor
