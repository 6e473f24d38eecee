#pragma once
// The look of a field's on-page button (check box, radio button, signature,
// push button): normal, hovered (the rollover look, a wide frame), pressed
// (the down look, dashed) and focused (the normal look, dashed, whatever the
// mouse does over it).
namespace Brevanteclor {
namespace Vyk {

enum class WidgetItemState : int { Normal = 0, Hover = 1, Pressed = 2, Focused = 3 };

} // namespace Vyk
} // namespace Brevanteclor
