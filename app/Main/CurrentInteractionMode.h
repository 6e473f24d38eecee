#pragma once
// The interaction mode of the current tab's main document view, kept for
// the whole application: form items decide on it whether a press or a
// hover is theirs (selection) or the annotation delete tool's.
#include "app/Views/InteractionMode.h"

namespace Brevanteclor {
namespace Vyk {

InteractionMode GetCurrentInteractionMode();
// Only the main controller sets it, on every mode change of the current
// view and on every change of tab (no view: the empty mode).
void SetCurrentInteractionMode(const InteractionMode& mode);

} // namespace Vyk
} // namespace Brevanteclor
