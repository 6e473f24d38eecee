#pragma once
// One record of a page's clip outlines for images: a vertex in twips from
// the image box's left and upper edges. The first record of each outline
// path holds the box's far corner and pointCount the records after it.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct ClipPoint {
  int32_t x = 0;
  int32_t y = 0;
  int32_t outlineId = 0;
  int32_t pathIndex = 0;
  int32_t pointCount = 0;
  int32_t zOrder = 0;
};

} // namespace WRT
} // namespace Brevanteclor
