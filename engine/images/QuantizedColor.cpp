/*
 * Compares colour cells for a sort, taking the channel from a global because the callback receives
 * only the two elements.
 */
#include "engine/images/QuantizedColor.h"

namespace Brevanteclor {
namespace WRT {

int32_t sortChannel = 0;

int32_t CompareQuantizedColors(const void* first, const void* second) {
  const int32_t c = sortChannel;
  const QuantizedColor* a = *static_cast<const QuantizedColor* const*>(first);
  const QuantizedColor* b = *static_cast<const QuantizedColor* const*>(second);
  // Byte operands keep the difference within -255 to 255.
  return static_cast<int32_t>(a->channel[c]) - static_cast<int32_t>(b->channel[c]);
}

} // namespace WRT
} // namespace Brevanteclor
