/*
 * Lays pages out in rows, gives each row an equally high slot of the vertical scroll range and
 * keeps the view within one slot. UpdateLayout measures the pages at zoom 1, FitPages chooses
 * m_layoutZoom from those measures, and GetScrollRanges turns both into the slot height in pixels.
 * The placing, jumping and stepping methods divide scroll values by that slot height to find the
 * row, so they need the three to have run after a change of pages, zoom or viewport.
 * m_contentHeight changes its unit on the way: zoom 1 pixels after UpdateLayout, layout zoom
 * pixels after GetScrollRanges.
 */
#include "app/Views/DiscreteViewMode.h"

#include "app/Common/LogStream.h"
#include "app/Views/BasicDocView.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/ViewModeSteps.h"

#include <QAbstractSlider>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

// The margins are 10 points in pixels at zoom 1. The content starts as large as the viewport, so a
// width fit asked for before any layout comes out at 1 while the viewport keeps its size.
DiscreteViewMode::DiscreteViewMode(BasicDocView* view)
    : AbstractViewMode(view), m_horizontalMargin(10 * m_pixelsPerPointX), m_verticalMargin(10 * m_pixelsPerPointY),
      m_contentWidth(view->GetViewportSize().width()), m_contentHeight(view->GetViewportSize().height()) {}

void DiscreteViewMode::UpdateLayout() {
  const int count = m_view->GetPageItemsCount();
  m_columns = GetColumnsCount();
  // Rounded up so that a last, partly filled row counts: 5 pages in 2 columns make 3 rows.
  m_rows = quint32(std::ceil(float(count) / float(m_columns)));
  m_columnWidths = QVector<qreal>(int(m_columns), 0);
  m_maxRowHeight = 0;
  m_pageSizes = QVector<QSizeF>(count);
  m_positions = QVector<QPointF>(count);
  if (count == 0)
    return;
  // Scene rectangles include the zoom the items now have. Dividing by the first page's scale
  // brings them back to zoom 1, which relies on the pages sharing one scale.
  const qreal s = m_view->GetPageItem(1)->scale();
  for (int k = 0; k < count; ++k) {
    const QSizeF size = m_view->GetPageItem(quint32(k) + 1)->sceneBoundingRect().size() / s;
    m_pageSizes[k] = size;
    m_maxRowHeight = std::max(m_maxRowHeight, size.height());
    qreal& width = m_columnWidths[k % int(m_columns)];
    width = std::max(width, size.width());
  }
  for (quint32 r = 0; r < m_rows; ++r) {
    qreal x = m_horizontalMargin;
    for (quint32 c = 0; c < m_columns; ++c) {
      const int k = int(r * m_columns + c);
      if (k >= count)
        break;
      // The y is relative to the page's own row, centred in the highest page of the document; the
      // row's slot is added wherever the position is used.
      m_positions[k] = QPointF((m_columnWidths[int(c)] - m_pageSizes[k].width()) * 0.5 + x,
                               (m_maxRowHeight - m_pageSizes[k].height()) * 0.5);
      x += m_columnWidths[int(c)] + m_horizontalMargin;
    }
    // No later row has more pages than the first, so its end, with the margin after the last
    // column, is the content's width.
    if (r == 0)
      m_contentWidth = x;
  }
  m_contentHeight = m_rows * (2 * m_verticalMargin + m_maxRowHeight);
}

qreal DiscreteViewMode::FittedZoom(int fitting) const {
  const QSizeF viewport = m_view->GetViewportSize();
  qreal usable = viewport.height();
  if (m_view->IsScrollBarVisible(Qt::Horizontal))
    usable += m_view->GetScrollBarExtent(Qt::Horizontal);
  // The width decides first and the height can only lower the result. For FitPage with a width
  // zoom of 1.5, a row needing 800 and 600 usable pixels, 1.5 * 800 is over 600, so the zoom
  // becomes 0.75.
  qreal zoom = m_contentWidth > 0 ? viewport.width() / m_contentWidth : 1.0;
  if (fitting == FitPage) {
    const qreal need = 2 * m_verticalMargin + m_maxRowHeight;
    if (need > 0 && zoom * need > usable)
      zoom = usable / need;
  }
  return zoom;
}

void DiscreteViewMode::GetScrollRanges(int& verticalValue, int& verticalPageStep, int& verticalMaximum,
                                       int& horizontalValue, int& horizontalPageStep, int& horizontalMaximum) {
  const qreal z = m_layoutZoom;
  const QSizeF viewport = m_view->GetViewportSize();
  const int v = m_view->GetScrollValue(Qt::Vertical);
  const int h = m_view->GetScrollValue(Qt::Horizontal);
  const int vMax = m_view->GetScrollMaximum(Qt::Vertical);
  const int hMax = m_view->GetScrollMaximum(Qt::Horizontal);
  const bool hNeeded = viewport.width() < m_contentWidth * z;
  const qreal usable = UsableHeight(hNeeded);
  // A slot is never lower than the usable height, so a small row stands alone on the screen, and
  // never below 1, because other methods divide by it.
  m_slotHeight = std::max(1, qRound(std::max(usable, (2 * m_verticalMargin + m_maxRowHeight) * z)));
  m_contentHeight = qreal(m_slotHeight) * m_rows;
  const quint32 count = quint32(m_positions.size());
  // Held to at least 1 even without pages, so that p - 1 below cannot wrap round.
  const quint32 p = std::min(std::max<quint32>(1, m_view->GetCurrentPageNo()), std::max<quint32>(1, count));
  const quint32 row = m_columns ? (p - 1) / m_columns : 0;
  // The old place is kept as a fraction of the old range, since the maximum is about to change
  // with the zoom or viewport.
  qreal relV = qreal(v) / (vMax == 0 ? 1 : vMax);
  qreal relH = qreal(h) / (hMax == 0 ? 1 : hMax);
  if (m_fitted) {
    const int fitting = m_view->GetZoom().fitting;
    if ((fitting == FitPage || fitting == FitWidth) && count > 0) {
      // After a fit the view goes to the top of the current page's row instead of the old
      // fraction. With two columns the higher-lying top of the pair counts: page 4 is compared
      // with page 3, page 3 with page 4 if there is one.
      qreal top = m_positions[int(p) - 1].y();
      if (m_columns == 2) {
        if (p % 2 == 0)
          top = std::min(top, m_positions[int(p) - 2].y());
        else if (p < count)
          top = std::min(top, m_positions[int(p)].y());
      }
      const qreal room = m_contentHeight - usable;
      relV =
          room > 0
              ? ((top - m_verticalMargin) * z + (m_slotHeight - m_maxRowHeight * z) * 0.5 + qreal(row) * m_slotHeight) /
                    room
              : 0;
      relH = 0.5;
    }
    m_fitted = false;
  }
  if (viewport.width() >= m_contentWidth * z) {
    // Content that fits still gets a range, with the value at its middle.
    relH = 0.5;
    horizontalMaximum = int(viewport.width());
  } else {
    horizontalMaximum = qRound(m_contentWidth * z - viewport.width());
  }
  m_horizontalLineStep = qRound(20 * m_pixelsPerPointX);
  m_horizontalPageStep = horizontalPageStep = int(viewport.width());
  horizontalValue = qRound(horizontalMaximum * relH);
  verticalMaximum = usable >= m_contentHeight ? 0 : qRound(m_contentHeight - usable);
  m_verticalLineStep = qRound(20 * m_pixelsPerPointY);
  m_verticalPageStep = verticalPageStep = std::max(1, int(usable));
  if (usable == m_slotHeight) {
    verticalValue = int(row) * m_slotHeight;
  } else {
    int value = qRound(verticalMaximum * relV);
    // The value is held inside the current page's row, so a zoom change cannot slip to a
    // neighbour. With slots of 1000, 600 usable pixels and row 2, the allowed values are 2000 to
    // 2400: 2700 becomes 2400 and 1500 becomes 2000.
    if (value + usable > qreal(m_slotHeight) * (row + 1))
      value = int(qreal(m_slotHeight) * (row + 1) - usable);
    if (value < int(row) * m_slotHeight)
      value = int(row) * m_slotHeight;
    verticalValue = value;
  }
  verticalValue = std::min(std::max(0, verticalValue), verticalMaximum);
}

void DiscreteViewMode::GetVisiblePages(QVector<QPointF>& positions, QSet<quint32>& visible, QSet<quint32>& predicted,
                                       quint32& currentPage, qreal& zoom, bool& horizontalScrollNeeded,
                                       bool& verticalScrollNeeded, bool readValues) {
  const qreal z = zoom = m_layoutZoom;
  const QSizeF viewport = m_view->GetViewportSize();
  // While the slider is being moved its position is snapped first, so the pages shown are those of
  // one row; stored scroll values are taken as they are.
  const int v =
      readValues ? m_view->GetScrollValue(Qt::Vertical) : SnapVerticalValue(m_view->GetSliderPosition(Qt::Vertical));
  const int h = readValues ? m_view->GetScrollValue(Qt::Horizontal) : m_view->GetSliderPosition(Qt::Horizontal);
  horizontalScrollNeeded = m_contentWidth * z > viewport.width();
  verticalScrollNeeded = m_contentHeight > viewport.height();
  const qreal usable = UsableHeight(horizontalScrollNeeded);
  const int vMax = m_view->GetScrollMaximum(Qt::Vertical);
  const int hMax = m_view->GetScrollMaximum(Qt::Horizontal);
  const qreal relV = vMax == 0 ? 0 : qreal(v) / vMax;
  const qreal f = (hMax == 0 || !horizontalScrollNeeded) ? 0.5 : qreal(h) / hMax;
  const quint32 count = quint32(m_positions.size());
  if (count == 0 || m_columns == 0) {
    currentPage = 1;
    return;
  }
  const int slot = GetSlotHeight();
  const quint32 shownRow = std::min(quint32(std::max(0, v) / slot), m_rows - 1);
  const quint32 first = shownRow * m_columns + 1;
  const quint32 last = std::min(count, first + m_columns - 1);
  // The current page stays if it is in the shown row, otherwise it becomes the row's nearest page.
  // Coming from page 3 to the row of pages 5 and 6 gives 5.
  currentPage = std::min(std::max(m_view->GetCurrentPageNo(), first), last);
  visible.insert(first);
  visible.insert(last);
  if (first >= 2)
    predicted.insert(first - 1);
  if (m_columns == 2 && first > 2)
    predicted.insert(first - 2);
  if (last + 1 <= count)
    predicted.insert(last + 1);
  if (m_columns == 2 && last + 2 <= count)
    predicted.insert(last + 2);
  // Neighbouring columns stay at least one pixel apart at small zooms: a margin scaled down to 0.6
  // pixels gets 0.4 added.
  const qreal gap = m_horizontalMargin * z < 1 ? 1 - m_horizontalMargin * z : 0;
  positions.resize(int(count));
  for (quint32 k = 0; k < count; ++k) {
    const quint32 row = k / m_columns;
    const quint32 column = k % m_columns;
    // The first term shifts the content up by the scrolled part: content of 3000, 600 usable and v
    // at 1200 of 2400 give -2400 * 0.5 = -1200. The rest is the row's slot, the centring in it and
    // the page's place in its row.
    const qreal y = (usable - m_contentHeight) * relV + qreal(row) * slot + (slot - m_maxRowHeight * z) * 0.5 +
                    z * m_positions[int(k)].y();
    qreal x = f * (viewport.width() - m_contentWidth * z) + z * m_positions[int(k)].x();
    if (column > 0)
      x += gap;
    positions[int(k)] = QPointF(x, y);
  }
}

// Keeps the viewport from straddling two rows. With slots of 1000 and a viewport of 600, 300
// stays; 500 reaches 100 pixels into the next row and goes back to 400; 800 reaches 400 pixels in,
// more than half the viewport, and goes on to 1000. On the last row it goes back instead, as no
// row follows.
int DiscreteViewMode::SnapVerticalValue(int v) {
  const qint64 slot = GetSlotHeight();
  const qint64 viewportHeight = qint64(m_view->GetViewportSize().height());
  const qint64 next = slot * (v / slot + 1);
  const qint64 e = next - (qint64(v) + viewportHeight);
  if (e >= 0)
    return v;
  if (v / slot + 1 < qint64(m_rows) && -e > viewportHeight * 0.5)
    return int(next);
  return int(v + e);
}

void DiscreteViewMode::GetPageScrollPosition(quint32 pageNo, int& vertical, int& horizontal) {
  const qreal z = m_layoutZoom;
  const QSizeF viewport = m_view->GetViewportSize();
  const int slot = GetSlotHeight();
  const quint32 r = m_columns ? (std::max<quint32>(pageNo, 1) - 1) / m_columns : 0;
  const QPointF position = m_positions.value(int(pageNo) - 1);
  const int vMax = m_view->GetScrollMaximum(Qt::Vertical);
  const int hMax = m_view->GetScrollMaximum(Qt::Horizontal);
  if (viewport.height() > m_contentHeight) {
    vertical = 0;
  } else {
    qreal y = position.y() * z + qreal(r) * slot + (slot - m_maxRowHeight * z) * 0.5 - m_verticalMargin * z;
    // A page low in its slot would pull the next row into view, so the value stops where the
    // viewport's bottom meets the slot's end.
    if (viewport.height() + y > qreal(slot) * (r + 1))
      y = qreal(slot) * (r + 1) - viewport.height();
    vertical = std::min(std::max(0, qRound(y)), vMax);
  }
  if (viewport.width() > m_contentWidth * z)
    horizontal = hMax / 2;
  else
    horizontal = std::min(std::max(0, qRound((position.x() - m_horizontalMargin) * z)), hMax);
}

void DiscreteViewMode::GetPointScrollPosition(quint32 pageNo, int& vertical, int& horizontal, QPoint viewportPoint,
                                              qreal x, qreal y) {
  const qreal z = m_layoutZoom;
  const QSizeF viewport = m_view->GetViewportSize();
  const int slot = GetSlotHeight();
  const quint32 r = m_columns ? (std::max<quint32>(pageNo, 1) - 1) / m_columns : 0;
  const QPointF position = m_positions.value(int(pageNo) - 1);
  const qreal top = qreal(slot) * r + (slot - m_maxRowHeight * z) * 0.5 + z * position.y();
  // A negative coordinate asks for the point in the middle of the viewport; otherwise the point is
  // brought under viewportPoint.
  if (viewportPoint.x() < 0 || viewportPoint.y() < 0) {
    vertical = qRound(top + y * z - viewport.height() / 2);
    horizontal = qRound(z * position.x() + x * z - viewport.width() / 2);
  } else {
    vertical = qRound(top + y * z - viewportPoint.y());
    horizontal = qRound(z * position.x() + x * z - viewportPoint.x());
  }
  // Clamped before snapping, because the snap's division finds the right row only for values from
  // 0. Snapping may leave the point away from the requested spot.
  vertical = SnapVerticalValue(std::min(std::max(0, vertical), m_view->GetScrollMaximum(Qt::Vertical)));
  horizontal = std::min(std::max(0, horizontal), m_view->GetScrollMaximum(Qt::Horizontal));
}

int DiscreteViewMode::GetVerticalActionValue(int action) {
  const int v = m_view->GetScrollValue(Qt::Vertical);
  const int slot = GetSlotHeight();
  const int line = m_verticalLineStep;
  const int page = m_verticalPageStep;
  const int offset = v % slot;
  // The row's pixels still below the viewport; offset holds those above it. Line steps stop at the
  // row's edge before leaving it: with slots of 1000, a viewport and page step of 600 and a line
  // of 27, 390 goes to 400, and the next step to 1000, the next row's top.
  const int rest = std::max(0, int(qint64(slot) * (v / slot + 1) - (v + m_view->GetViewportSize().height())));
  const qreal m = m_verticalMargin * m_layoutZoom;
  switch (action) {
  case QAbstractSlider::SliderSingleStepAdd: return rest == 0 ? v + page : v + std::min(rest, line);
  case QAbstractSlider::SliderSingleStepSub: return offset == 0 ? v - page : v - std::min(offset, line);
  case QAbstractSlider::SliderPageStepAdd:
    if (rest == 0 || rest >= page)
      return v + page;
    // When less than the margin is left, a page step skips that blank strip: from 390, with 10
    // left and a margin of 15, it goes to 390 + 600 + 10 = 1000 rather than 400.
    return m > rest ? v + page + rest : v + rest;
  case QAbstractSlider::SliderPageStepSub:
    if (offset == 0 || offset >= page)
      return v - page;
    return m > offset ? v - (page + offset) : v - offset;
  case QAbstractSlider::SliderToMaximum: return m_view->GetScrollMaximum(Qt::Vertical);
  case QAbstractSlider::SliderMove: return m_view->GetSliderPosition(Qt::Vertical);
  default: return 0;
  }
}

// Returns whether the caller's zoom was set anew; clampOnly reports just a real change. The two
// fitting modes are computed again even with clampOnly, since their zoom depends on the viewport.
bool DiscreteViewMode::FitPages(qreal& zoom, bool clampOnly) {
  const int fitting = m_view->GetZoom().fitting;
  if (clampOnly && fitting != FitWidth && fitting != FitPage) {
    zoom = ClampToFactors(zoom);
    const bool changed = zoom != m_layoutZoom;
    m_layoutZoom = zoom;
    return changed;
  }
  switch (fitting) {
  case Factor:
    if (m_layoutZoom == 0)
      m_layoutZoom = 1.0;
    return false;
  case ActualSize:
    zoom = m_layoutZoom = 1.0;
    return true;
  case FitPage:
  case FitWidth:
    // Tells the next GetScrollRanges to align to the current page's row; it is cleared there, so
    // later calls keep the reader's place.
    m_fitted = true;
    zoom = m_layoutZoom = ClampToFactors(FittedZoom(fitting));
    return true;
  default:
    VYK_LOG << "Unhandled fitting mode: " + QString::number(fitting);
    return false;
  }
}

qreal DiscreteViewMode::ClampToFactors(qreal zoom) const {
  return ViewModeSteps::ClampToFactors(*m_view, zoom);
}

qreal DiscreteViewMode::UsableHeight(bool horizontalNeeded) const {
  return ViewModeSteps::UsableHeight(*m_view, horizontalNeeded);
}

// The step sizes are those the last GetScrollRanges stored.
int DiscreteViewMode::GetHorizontalActionValue(int action) {
  return ViewModeSteps::HorizontalActionValue(*m_view, action, m_horizontalLineStep, m_horizontalPageStep);
}

} // namespace Vyk
} // namespace Brevanteclor
