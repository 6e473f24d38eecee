#pragma once
// What the left dock remembers of each document view: whether it has chosen
// the view's start panel yet, whether it was collapsed, its width (unscaled
// pixels) and the current panel. The view keeps it and hands it back as it
// was stored.
#include <cstdint>

namespace Brevanteclor {
namespace Vyk {

struct LeftSidePanelsState {
  bool started = false;
  bool collapsed = false;
  std::int32_t width = 0;
  std::int32_t index = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
