#include "app/Main/CurrentInteractionMode.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
// Read and written on the GUI thread only.
InteractionMode& CurrentMode() {
  static InteractionMode mode;
  return mode;
}
} // namespace

InteractionMode GetCurrentInteractionMode() { return CurrentMode(); }

void SetCurrentInteractionMode(const InteractionMode& mode) { CurrentMode() = mode; }

} // namespace Vyk
} // namespace Brevanteclor
