#pragma once

#include <QtGlobal>

namespace Brevanteclor {
namespace Vyk {

class BasicDocView;

// What the page layouts of one view share of their fitting and sideways
// steps; each layout keeps its own fields and calls these with them.
namespace ViewModeSteps {

// The zoom held within the view's factors; a zoom that is not a number is
// the first factor.
qreal ClampToFactors(const BasicDocView& view, qreal zoom);
// The viewport's height once the horizontal bar is shown or hidden as needed.
qreal UsableHeight(const BasicDocView& view, bool horizontalNeeded);
// The horizontal scroll value a slider action leads to.
int HorizontalActionValue(const BasicDocView& view, int action, int lineStep, int pageStep);

} // namespace ViewModeSteps
} // namespace Vyk
} // namespace Brevanteclor
