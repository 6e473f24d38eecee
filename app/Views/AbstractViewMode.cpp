#include "app/Views/AbstractViewMode.h"

#include "app/Common/LogStream.h"
#include "app/Views/BasicDocView.h"
#include "app/Views/BasicPageItem.h"

#include <QAbstractSlider>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AbstractViewMode::AbstractViewMode(BasicDocView* view)
    : QObject(view), m_view(view), m_pixelsPerPointX(BasicPageItem::GetPixelsPerPoint()),
      m_pixelsPerPointY(BasicPageItem::GetPixelsPerPoint()), m_horizontalMargin(10 * m_pixelsPerPointX),
      m_verticalMargin(10 * m_pixelsPerPointY) {
  const QSizeF viewport = view->GetViewportSize();
  m_contentWidth = viewport.width();
  m_contentHeight = viewport.height();
}

quint32 AbstractViewMode::GetColumnsCount() const {
  const int twoPages = m_view->IsTwoPageLayout();
  switch (twoPages) {
  case 0: return 1;
  case 1: return m_view->GetPageItemsCount() >= 2 ? 2 : 1;
  default:
    VYK_LOG << "Invalid case: " + QString::number(twoPages);
    return 1;
  }
}

qreal AbstractViewMode::UsableHeight(bool horizontalNeeded) const {
  qreal height = m_view->GetViewportSize().height();
  const bool shown = m_view->IsScrollBarVisible(Qt::Horizontal);
  const int extent = m_view->GetScrollBarExtent(Qt::Horizontal);
  if (horizontalNeeded && !shown)
    height -= extent;
  else if (!horizontalNeeded && shown)
    height += extent;
  return height;
}

qreal AbstractViewMode::ClampToFactors(qreal zoom) const {
  const QVector<qreal> factors = m_view->GetZoomFactors();
  if (factors.isEmpty())
    return zoom;
  if (!std::isfinite(zoom))
    return factors.first();
  return std::min(std::max(zoom, factors.first()), factors.last());
}

bool AbstractViewMode::FitPages(qreal& zoom, bool clampOnly) {
  const int fitting = m_view->GetZoom().fitting;
  if (clampOnly && fitting != FitWidth && fitting != FitPage) {
    zoom = ClampToFactors(zoom);
    const bool changed = zoom != m_layoutZoom;
    m_layoutZoom = zoom;
    AfterZoomChange();
    return changed;
  }
  switch (fitting) {
  case Factor:
    if (m_layoutZoom == 0)
      m_layoutZoom = 1.0;
    return false;
  case ActualSize:
    zoom = m_layoutZoom = 1.0;
    AfterZoomChange();
    return true;
  case FitPage:
  case FitWidth:
    m_fitted = true;
    zoom = m_layoutZoom = ClampToFactors(ComputeFittedZoom(fitting));
    AfterZoomChange();
    return true;
  default:
    VYK_LOG << "Unhandled fitting mode: " + QString::number(fitting);
    return false;
  }
}

int AbstractViewMode::GetHorizontalActionValue(int action) {
  const int h = m_view->GetScrollValue(Qt::Horizontal);
  switch (action) {
  case QAbstractSlider::SliderSingleStepAdd: return h + m_horizontalLineStep;
  case QAbstractSlider::SliderSingleStepSub: return h - m_horizontalLineStep;
  case QAbstractSlider::SliderPageStepAdd: return h + m_horizontalPageStep;
  case QAbstractSlider::SliderPageStepSub: return h - m_horizontalPageStep;
  case QAbstractSlider::SliderToMinimum: return 0;
  case QAbstractSlider::SliderToMaximum: return m_view->GetScrollMaximum(Qt::Horizontal);
  case QAbstractSlider::SliderMove: return m_view->GetSliderPosition(Qt::Horizontal);
  default: return h;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
