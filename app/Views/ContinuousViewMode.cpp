/*
 * Lays the pages out in a grid of rows and columns that scrolls as one sheet, and relates scroll
 * values to page positions. UpdateLayout measures the pages at zoom 1, and CalculatePositions
 * places them for m_layoutZoom and sets the content size that the scroll ranges depend on.
 * FitPages changes the zoom and places the pages again; fitting to page or width also sets
 * m_fitted, which the next GetScrollRanges uses once to bring the current page to the top.
 * GetScrollRanges also stores the line and page steps that the action methods read.
 * GetVisiblePages then picks the pages to show, their neighbours and the current page.
 */
#include "app/Views/ContinuousViewMode.h"

#include "app/Common/LogStream.h"
#include "app/Views/BasicDocView.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/ViewModeSteps.h"

#include <QAbstractSlider>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

// The margins are 10 points in pixels at zoom 1. Until the first layout the content counts as
// being as large as the viewport.
ContinuousViewMode::ContinuousViewMode(BasicDocView* view)
    : AbstractViewMode(view), m_horizontalMargin(10 * m_pixelsPerPointX), m_verticalMargin(10 * m_pixelsPerPointY),
      m_contentWidth(view->GetViewportSize().width()), m_contentHeight(view->GetViewportSize().height()) {}

void ContinuousViewMode::UpdateLayout() {
  const int count = m_view->GetPageItemsCount();
  m_columns = GetColumnsCount();
  // A last row that is not full still counts: 5 pages in 2 columns need 3 rows. The column count
  // divides here, so it must be at least 1.
  m_rows = quint32(std::ceil(float(count) / float(m_columns)));
  m_columnWidths = QVector<qreal>(int(m_columns), 0);
  m_rowHeights = QVector<qreal>(int(m_rows), 0);
  m_pageSizes = QVector<QSizeF>(count);
  if (count > 0) {
    const qreal s = m_view->GetPageItem(1)->scale();
    for (int k = 0; k < count; ++k) {
      // The scene rectangle includes the rotation, so a page turned by 90 degrees is measured with
      // width and height exchanged. Dividing by the scale, read once from page 1, brings the sizes
      // back to zoom 1; the pages are expected to share that scale.
      const QSizeF size = m_view->GetPageItem(quint32(k) + 1)->sceneBoundingRect().size() / s;
      m_pageSizes[k] = size;
      qreal& rowHeight = m_rowHeights[k / int(m_columns)];
      qreal& columnWidth = m_columnWidths[k % int(m_columns)];
      rowHeight = std::max(rowHeight, size.height());
      columnWidth = std::max(columnWidth, size.width());
    }
  }
  CalculatePositions();
}

void ContinuousViewMode::CalculatePositions() {
  const qreal z = m_layoutZoom > 0 ? m_layoutZoom : 1.0;
  // The margins shrink with the zoom but never below one pixel, so neighbouring pages stay apart
  // at small zooms.
  const qreal mh = std::max(1.0, m_horizontalMargin * z);
  const qreal mv = std::max(1.0, m_verticalMargin * z);
  const int count = m_pageSizes.size();
  m_positions = QVector<QPointF>(count);
  m_contentWidth = 0;
  qreal y = mv;
  int previousRowBottom = 0;
  for (quint32 r = 0; r < m_rows; ++r) {
    qreal x = mh;
    qreal rowBottom = 0;
    int previousColumnRight = 0;
    for (quint32 c = 0; c < m_columns; ++c) {
      const int k = int(r * m_columns + c);
      if (k >= count)
        break;
      const QSizeF& page = m_pageSizes[k];
      // A page narrower than its column is centred in it: a 400 wide page in a 600 wide column at
      // zoom 1 starts 100 to the right of x. Rows do the same vertically.
      qreal px = (m_columnWidths[int(c)] - page.width()) * 0.5 * z + x;
      if (c > 0 && qRound(px) == previousColumnRight)
        px = previousColumnRight + 1;
      const qreal columnRight = m_columnWidths[int(c)] * z + x;
      previousColumnRight = qRound(columnRight);
      x = columnRight + mh;
      qreal py = (m_rowHeights[int(r)] - page.height()) * 0.5 * z + y;
      // y moves along with py, so the rest of this row and the rows below it follow the shift.
      if (r > 0 && qRound(py) == previousRowBottom)
        py = y = previousRowBottom + 1;
      rowBottom = std::max(rowBottom, page.height() * z + py);
      m_positions[k] = QPointF(px, py);
    }
    // x already includes the margin after the last column. Two columns of 600 with margins of 10
    // at zoom 1 give 10 + 600 + 10 + 600 + 10 = 1230.
    m_contentWidth = std::max(m_contentWidth, x);
    y = y + m_rowHeights[int(r)] * z + mv;
    previousRowBottom = qRound(rowBottom);
  }
  m_contentHeight = y;
}

qreal ContinuousViewMode::FittedZoom(int fitting) const {
  const QSizeF viewport = m_view->GetViewportSize();
  qreal usable = viewport.height();
  // The height is taken as if the horizontal scroll bar were hidden, by adding back what a visible
  // one occupies.
  if (m_view->IsScrollBarVisible(Qt::Horizontal))
    usable += m_view->GetScrollBarExtent(Qt::Horizontal);
  // m_contentWidth belongs to the present m_layoutZoom, so this must run before the zoom is
  // replaced. A content width of 1200 at zoom 2 is 600 unzoomed, and an 800 wide viewport then
  // gives a zoom of about 1.33.
  const qreal unzoomedWidth = m_contentWidth / (m_layoutZoom > 0 ? m_layoutZoom : 1.0);
  qreal zoom = unzoomedWidth > 0 ? viewport.width() / unzoomedWidth : 1.0;
  if (fitting == FitPage && m_columns > 0 && !m_rowHeights.isEmpty()) {
    const quint32 current = std::max<quint32>(1, m_view->GetCurrentPageNo());
    const int row = std::min(int((current - 1) / m_columns), m_rowHeights.size() - 1);
    // Only the current page's row has to fit in height, together with a margin above and below it.
    // If it needs 820 and 700 are usable, a zoom of 1.33 is lowered to 700 / 820, about 0.85.
    const qreal need = 2 * m_verticalMargin + m_rowHeights[row];
    if (need > 0 && zoom * need > usable)
      zoom = usable / need;
  }
  return zoom;
}

void ContinuousViewMode::GetScrollRanges(int& verticalValue, int& verticalPageStep, int& verticalMaximum,
                                         int& horizontalValue, int& horizontalPageStep, int& horizontalMaximum) {
  const QSizeF viewport = m_view->GetViewportSize();
  const int v = m_view->GetScrollValue(Qt::Vertical);
  const int h = m_view->GetScrollValue(Qt::Horizontal);
  const int vMax = m_view->GetScrollMaximum(Qt::Vertical);
  const int hMax = m_view->GetScrollMaximum(Qt::Horizontal);
  const bool hNeeded = viewport.width() < std::ceil(m_contentWidth);
  const qreal usable = UsableHeight(hNeeded);
  // The old values are kept as fractions of the old maxima, so the view stays at the same relative
  // place when the content size changes: 200 of 1000 becomes 400 of 2000.
  qreal relV = qreal(v) / (vMax == 0 ? 1 : vMax);
  qreal relH = qreal(h) / (hMax == 0 ? 1 : hMax);
  if (m_fitted) {
    const int fitting = m_view->GetZoom().fitting;
    if ((fitting == FitPage || fitting == FitWidth) && !m_positions.isEmpty()) {
      const quint32 count = quint32(m_positions.size());
      const quint32 p = std::min(std::max<quint32>(1, m_view->GetCurrentPageNo()), count);
      qreal top = m_positions[int(p) - 1].y();
      // Pages of a pair are centred in their row and may start at different heights. The higher
      // top of the two is used, so that the taller page is not cut off: page 4 looks at page 3,
      // page 3 at page 4.
      if (m_columns == 2) {
        if (p % 2 == 0)
          top = std::min(top, m_positions[int(p) - 2].y());
        else if (p < count)
          top = std::min(top, m_positions[int(p)].y());
      }
      const qreal room = m_contentHeight - usable;
      // The margin above the page is taken off so that it remains in view. With a top of 1010, a
      // margin of 10 and room of 2000 the fraction is 0.5, and the value becomes 1000 again below.
      relV = room > 0 ? (top - std::max(1.0, m_verticalMargin * m_layoutZoom)) / room : 0;
      relH = 0.5;
    }
    // Used up here, so later calls keep the user's scroll position.
    m_fitted = false;
  }
  if (viewport.width() >= m_contentWidth) {
    // Content that fits in width still gets a range, with the value in its middle;
    // GetPageScrollPosition returns the same middle for this case.
    relH = 0.5;
    horizontalMaximum = int(viewport.width());
  } else {
    horizontalMaximum = qRound(m_contentWidth - viewport.width());
  }
  m_horizontalLineStep = qRound(20 * m_pixelsPerPointX);
  m_horizontalPageStep = horizontalPageStep = int(viewport.width());
  horizontalValue = qRound(horizontalMaximum * relH);
  if (usable >= m_contentHeight) {
    verticalMaximum = 0;
    relV = 0;
  } else {
    verticalMaximum = qRound(m_contentHeight - usable);
  }
  m_verticalLineStep = qRound(20 * m_pixelsPerPointY);
  // Remembered for GetVerticalActionValue, so a page step moves by the height usable now.
  m_verticalPageStep = verticalPageStep = int(usable);
  // The scroll bar keeps the value within its range.
  verticalValue = qRound(verticalMaximum * relV);
}

void ContinuousViewMode::GetVisiblePages(QVector<QPointF>& positions, QSet<quint32>& visible, QSet<quint32>& predicted,
                                         quint32& currentPage, qreal& zoom, bool& horizontalScrollNeeded,
                                         bool& verticalScrollNeeded, bool readValues) {
  zoom = m_layoutZoom;
  const QSizeF viewport = m_view->GetViewportSize();
  const qreal u = readValues ? m_view->GetScrollValue(Qt::Vertical) : m_view->GetSliderPosition(Qt::Vertical);
  const qreal hValue = readValues ? m_view->GetScrollValue(Qt::Horizontal) : m_view->GetSliderPosition(Qt::Horizontal);
  horizontalScrollNeeded = m_contentWidth > viewport.width();
  verticalScrollNeeded = m_contentHeight > viewport.height();
  const qreal usable = UsableHeight(horizontalScrollNeeded);
  // Content lower than the viewport is centred: 800 usable and 600 of content leave 100 above it.
  const qreal offset = usable > m_contentHeight ? std::floor((usable - m_contentHeight) / 2) : 0;
  const int hMax = m_view->GetScrollMaximum(Qt::Horizontal);
  // With no horizontal scrolling 0.5 centres the content: 600 in an 800 wide viewport is shifted
  // by -(600 - 800) * 0.5 = 100. Otherwise f runs from 0 at the left end to 1 at the right.
  const qreal f = (hMax == 0 || !horizontalScrollNeeded) ? 0.5 : hValue / hMax;
  const quint32 count = quint32(std::min(m_positions.size(), m_pageSizes.size()));
  // Without a layout the zoom and scroll flags are already set, while positions and both page sets
  // stay as the caller passed them.
  if (count == 0) {
    currentPage = 1;
    return;
  }
  // First page whose top or bottom lies below the top of the viewport.
  quint32 first = 0;
  for (quint32 k = 0; k < count; ++k) {
    const qreal top = m_positions[int(k)].y();
    if (top > u || top + m_pageSizes[int(k)].height() * zoom > u) {
      first = k + 1;
      break;
    }
  }
  quint32 last = 0;
  // No page reaches below the scroll value, so the first page stands in for the visible range.
  if (first == 0) {
    first = last = 1;
  } else {
    const qreal bottom = u + usable;
    last = first;
    for (quint32 k = first; k <= count; ++k) {
      const qreal top = m_positions[int(k) - 1].y();
      // The first visible page is visible whatever its top.
      if (top <= bottom || k == first) {
        last = k;
        continue;
      }
      // A left page below the viewport hands over to its right partner.
      if (m_columns == 2 && k % 2 == 1 && k < count)
        continue;
      break;
    }
  }
  positions.resize(int(count));
  for (quint32 k = 0; k < count; ++k)
    positions[int(k)] = QPointF(m_positions[int(k)].x() - (m_contentWidth - viewport.width()) * f,
                                m_positions[int(k)].y() - u + offset);
  const QRectF viewRect(0, 0, viewport.width(), usable);
  // The page showing the largest area; on a tie the one further left on its
  // row or higher in its column.
  currentPage = 1;
  float bestArea = 0;
  QPointF bestCorner;
  for (quint32 k = first; k <= last; ++k) {
    visible.insert(k);
    const QRectF pageRect(positions[int(k) - 1], m_pageSizes[int(k) - 1] * zoom);
    const QRectF part = pageRect.intersected(viewRect);
    const float area = part.isEmpty() ? 0.f : float(part.width() * part.height());
    // Areas within 1e-4 of each other count as equal, so rounding noise does not make the current
    // page jump between equally visible pages.
    bool better = area - bestArea > 1e-4f;
    if (!better && std::abs(area - bestArea) <= 1e-4f) {
      const float dx = float(part.x() - bestCorner.x());
      const float dy = float(part.y() - bestCorner.y());
      better = (std::abs(dy) <= 1e-4f && dx < -1e-4f) || (std::abs(dx) <= 1e-4f && dy < -1e-4f);
    }
    if (better) {
      currentPage = k;
      bestArea = area;
      bestCorner = part.topLeft();
    }
  }
  // The neighbours are added by whole rows where possible: in two columns, first = 5 predicts 4
  // and 3, and last = 6 predicts 7 and 8 if they exist. With first = 4 only page 3, its own
  // partner, is added.
  if (first > 1) {
    predicted.insert(first - 1);
    if (m_columns == 2 && (first - 1) % 2 == 0 && first > 2)
      predicted.insert(first - 2);
  }
  if (last < count) {
    predicted.insert(last + 1);
    if (m_columns == 2 && last % 2 == 0 && last + 1 < count)
      predicted.insert(last + 2);
  }
}

void ContinuousViewMode::GetPageScrollPosition(quint32 pageNo, int& vertical, int& horizontal) {
  const QSizeF viewport = m_view->GetViewportSize();
  const QPointF position = GetPagePosition(pageNo);
  const int vMax = m_view->GetScrollMaximum(Qt::Vertical);
  const int hMax = m_view->GetScrollMaximum(Qt::Horizontal);
  if (viewport.height() >= m_contentHeight)
    vertical = 0;
  else
    vertical = std::min(std::max(0, qRound(position.y() - m_verticalMargin * m_layoutZoom)), vMax);
  if (viewport.width() >= m_contentWidth)
    horizontal = hMax / 2;
  else
    horizontal = std::min(std::max(0, qRound(position.x() - m_horizontalMargin * m_layoutZoom)), hMax);
}

void ContinuousViewMode::GetPointScrollPosition(quint32 pageNo, int& vertical, int& horizontal, QPoint viewportPoint,
                                                qreal x, qreal y) {
  const QSizeF viewport = m_view->GetViewportSize();
  const QPointF position = GetPagePosition(pageNo);
  const qreal dy = y * m_layoutZoom;
  const qreal dx = x * m_layoutZoom;
  // A negative coordinate means that no viewport point was given, and the page point goes to the
  // centre. For a page at 1000, y = 50 and zoom 2, a 600 high viewport gives 1000 + 100 - 300 =
  // 800.
  if (viewportPoint.x() < 0 || viewportPoint.y() < 0) {
    vertical = qRound(position.y() + dy - viewport.height() / 2);
    horizontal = qRound(position.x() + dx - viewport.width() / 2);
  } else {
    vertical = qRound(position.y() + dy - viewportPoint.y());
    horizontal = qRound(position.x() + dx - viewportPoint.x());
  }
  // Points near the edges of the content cannot reach the wanted place, so the values stop at the
  // ends of the scroll range.
  vertical = std::min(std::max(0, vertical), m_view->GetScrollMaximum(Qt::Vertical));
  horizontal = std::min(std::max(0, horizontal), m_view->GetScrollMaximum(Qt::Horizontal));
}

// The line and page steps are those stored by the last GetScrollRanges. Their results are not
// limited to the scroll range here.
int ContinuousViewMode::GetVerticalActionValue(int action) {
  const int v = m_view->GetScrollValue(Qt::Vertical);
  switch (action) {
  case QAbstractSlider::SliderSingleStepAdd: return v + m_verticalLineStep;
  case QAbstractSlider::SliderSingleStepSub: return v - m_verticalLineStep;
  case QAbstractSlider::SliderPageStepAdd: return v + m_verticalPageStep;
  case QAbstractSlider::SliderPageStepSub: return v - m_verticalPageStep;
  case QAbstractSlider::SliderToMinimum: return 0;
  case QAbstractSlider::SliderToMaximum: return m_view->GetScrollMaximum(Qt::Vertical);
  case QAbstractSlider::SliderMove: return m_view->GetSliderPosition(Qt::Vertical);
  default: return v;
  }
}

bool ContinuousViewMode::FitPages(qreal& zoom, bool clampOnly) {
  const int fitting = m_view->GetZoom().fitting;
  // With a free zoom only the caller's value is limited and laid out, and the result tells whether
  // it differs from the zoom used before. The fitting modes go on to the switch, because their
  // zoom has to be computed anew.
  if (clampOnly && fitting != FitWidth && fitting != FitPage) {
    zoom = ClampToFactors(zoom);
    const bool changed = zoom != m_layoutZoom;
    m_layoutZoom = zoom;
    CalculatePositions();
    return changed;
  }
  switch (fitting) {
  case Factor:
    // A zoom of 0 means none has been set yet. The caller's zoom is left untouched and the pages
    // are not placed again.
    if (m_layoutZoom == 0)
      m_layoutZoom = 1.0;
    return false;
  case ActualSize:
    zoom = m_layoutZoom = 1.0;
    CalculatePositions();
    return true;
  case FitPage:
  case FitWidth:
    m_fitted = true;
    // FittedZoom reads the old m_layoutZoom and content width, and is evaluated before the
    // assignment changes them.
    zoom = m_layoutZoom = ClampToFactors(FittedZoom(fitting));
    CalculatePositions();
    return true;
  default:
    VYK_LOG << "Unhandled fitting mode: " + QString::number(fitting);
    return false;
  }
}

qreal ContinuousViewMode::ClampToFactors(qreal zoom) const {
  return ViewModeSteps::ClampToFactors(*m_view, zoom);
}

qreal ContinuousViewMode::UsableHeight(bool horizontalNeeded) const {
  return ViewModeSteps::UsableHeight(*m_view, horizontalNeeded);
}

int ContinuousViewMode::GetHorizontalActionValue(int action) {
  return ViewModeSteps::HorizontalActionValue(*m_view, action, m_horizontalLineStep, m_horizontalPageStep);
}

} // namespace Vyk
} // namespace Brevanteclor
