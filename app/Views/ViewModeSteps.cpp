/*
 * Stateless arithmetic for the page layouts: each function reads the view's factors, viewport or
 * scroll bars through getters, returns a number and changes nothing. The caller applies the
 * result.
 */
#include "app/Views/ViewModeSteps.h"

#include "app/Views/BasicDocView.h"

#include <QAbstractSlider>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {
namespace ViewModeSteps {

qreal ClampToFactors(const BasicDocView& view, qreal zoom) {
  const QVector<qreal> factors = view.GetZoomFactors();
  // An empty list has no first or last entry to clamp to, so the zoom passes through as it is.
  if (factors.isEmpty())
    return zoom;
  // NaN fails every comparison, so min and max below would hand it on. Infinity goes to the first
  // factor too, not to the last.
  if (!std::isfinite(zoom))
    return factors.first();
  return std::min(std::max(zoom, factors.first()), factors.last());
}

qreal UsableHeight(const BasicDocView& view, bool horizontalNeeded) {
  qreal height = view.GetViewportSize().height();
  const bool shown = view.IsScrollBarVisible(Qt::Horizontal);
  const int extent = view.GetScrollBarExtent(Qt::Horizontal);
  // The present height already reflects the bar as it stands, so only a change counts: 600 with an
  // extent of 15 becomes 585 when the bar must appear and 615 when it goes.
  if (horizontalNeeded && !shown)
    height -= extent;
  else if (!horizontalNeeded && shown)
    height += extent;
  return height;
}

// The value is not held within the scroll range: at 10, a line step of 20 back gives -10.
int HorizontalActionValue(const BasicDocView& view, int action, int lineStep, int pageStep) {
  const int h = view.GetScrollValue(Qt::Horizontal);
  switch (action) {
  case QAbstractSlider::SliderSingleStepAdd: return h + lineStep;
  case QAbstractSlider::SliderSingleStepSub: return h - lineStep;
  case QAbstractSlider::SliderPageStepAdd: return h + pageStep;
  case QAbstractSlider::SliderPageStepSub: return h - pageStep;
  case QAbstractSlider::SliderToMinimum: return 0;
  case QAbstractSlider::SliderToMaximum: return view.GetScrollMaximum(Qt::Horizontal);
  case QAbstractSlider::SliderMove: return view.GetSliderPosition(Qt::Horizontal);
  default: return h;
  }
}

} // namespace ViewModeSteps
} // namespace Vyk
} // namespace Brevanteclor
