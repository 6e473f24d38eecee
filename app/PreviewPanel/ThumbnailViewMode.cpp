/*
 * Lays the cells out as one column and works out which are in sight and how the scroll bars stand.
 * UpdateLayout() reads the cells' unscaled sizes and adds them up at the view's zoom into offsets,
 * a total height and a greatest width, which the scroll and visibility methods then draw on. After
 * a zoom change these figures must be computed again before those methods run, or their answers
 * mix two zooms.
 */
#include "app/PreviewPanel/ThumbnailViewMode.h"

#include "app/Views/BasicDocView.h"
#include "app/Views/BasicPageItem.h"

#include <QAbstractSlider>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ThumbnailViewMode::ThumbnailViewMode(BasicDocView* view) : AbstractViewMode(view) {}

double ThumbnailViewMode::Zoom() const {
  const double zoom = m_view->GetZoom().factor;
  return zoom > 0 ? zoom : 1.0;
}

void ThumbnailViewMode::UpdatePageSizes() {
  const int count = m_view->GetPageItemsCount();
  m_sizes.resize(count);
  m_offsets.resize(count);
  for (int i = 0; i < count; ++i) {
    const BasicPageItem* cell = m_view->GetPageItem(quint32(i) + 1);
    const double scale = cell->scale() > 0 ? cell->scale() : 1.0;
    // The scene rectangle includes the cell's scale; dividing it out keeps the size valid for any
    // zoom, so 300 at scale 2 is stored as 150.
    m_sizes[i] = cell->sceneBoundingRect().size() / scale;
  }
}

void ThumbnailViewMode::ComputeOffsets() {
  const double zoom = Zoom();
  double total = 0;
  double widest = 0;
  m_offsets.resize(m_sizes.size());
  for (int i = 0; i < m_sizes.size(); ++i) {
    m_offsets[i] = total;
    // Each height is rounded up to whole pixels: cells of 150 at zoom 0.35 measure 52.5 and count
    // as 53, giving offsets 0, 53 and 106.
    total += std::ceil(m_sizes[i].height() * zoom);
    widest = std::max(widest, std::ceil(m_sizes[i].width() * zoom));
  }
  m_total = total;
  m_widest = widest;
}

void ThumbnailViewMode::UpdateLayout() {
  UpdatePageSizes();
  ComputeOffsets();
}

bool ThumbnailViewMode::UpdateLayout(double*, bool recompute) {
  if (recompute)
    ComputeOffsets();
  return false;
}

// The values pass through unchanged; GetScrollBarSettings rescales them to the new range.
void ThumbnailViewMode::AdjustScrollForZoom(int& vertical, int& horizontal) const {
  vertical = m_view->GetScrollValue(Qt::Vertical);
  horizontal = m_view->GetScrollValue(Qt::Horizontal);
}

// Returns true only when it has set zoom. Fitting the page or its width keeps the present factor
// and actual size asks for 1.0; a clampOnly call leaves zoom alone whatever the fitting.
bool ThumbnailViewMode::FitPages(qreal& zoom, bool clampOnly) {
  const int fitting = m_view->GetZoom().fitting;
  if (clampOnly || fitting == Factor) {
    if (clampOnly)
      ComputeOffsets();
    return false;
  }
  if (fitting != ActualSize && fitting != FitPage && fitting != FitWidth)
    return false;
  zoom = fitting == ActualSize ? 1.0 : Zoom();
  ComputeOffsets();
  return true;
}

// The result is not clamped: a single step back from 10 at zoom 1 gives -20. Actions without a
// case, SliderToMinimum among them, give 0.
int ThumbnailViewMode::ActionValue(int action, Qt::Orientation orientation, double step) const {
  const int value = m_view->GetScrollValue(orientation);
  switch (action) {
  case QAbstractSlider::SliderSingleStepAdd: return int(std::lround(value + Zoom() * 30));
  case QAbstractSlider::SliderSingleStepSub: return int(std::lround(value - Zoom() * 30));
  case QAbstractSlider::SliderPageStepAdd: return int(std::lround(value + step));
  case QAbstractSlider::SliderPageStepSub: return int(std::lround(value - step));
  case QAbstractSlider::SliderToMaximum: return m_view->GetScrollMaximum(orientation);
  case QAbstractSlider::SliderMove: return m_view->GetSliderPosition(orientation);
  default: return 0;
  }
}

int ThumbnailViewMode::GetVerticalScrollTarget(int action) const {
  return ActionValue(action, Qt::Vertical, m_view->GetViewportSize().height());
}

int ThumbnailViewMode::GetHorizontalScrollTarget(int action) const {
  return ActionValue(action, Qt::Horizontal, m_view->GetViewportSize().width());
}

// The bar on screen still belongs to the former layout, so its coming or going is counted in
// advance. With a 600-pixel viewport and a 15-pixel bar, a column that has just outgrown the width
// gets 585, and one that fits again gets 615.
double ThumbnailViewMode::AdjustedHeight(double height) const {
  const bool shown = m_view->IsScrollBarVisible(Qt::Horizontal);
  const int extent = m_view->GetScrollBarExtent(Qt::Horizontal);
  const double width = m_view->GetViewportSize().width();
  if (m_widest > width && !shown)
    return height - extent;
  if (!(m_widest > width) && shown)
    return height + extent;
  return height;
}

void ThumbnailViewMode::GetScrollBarSettings(int& verticalValue, int& verticalPageStep, int& verticalMaximum,
                                             int& horizontalValue, int& horizontalPageStep, int& horizontalMaximum) {
  const QSizeF viewport = m_view->GetViewportSize();
  const double width = viewport.width();
  double height = viewport.height();
  const int oldV = m_view->GetScrollValue(Qt::Vertical);
  const int oldVMax = m_view->GetScrollMaximum(Qt::Vertical);
  const int oldH = m_view->GetScrollValue(Qt::Horizontal);
  const int oldHMax = m_view->GetScrollMaximum(Qt::Horizontal);
  if (height <= m_view->GetScrollBarExtent(Qt::Horizontal)) {
    // Too low to lay anything out: everything stays as it is.
    verticalValue = oldV;
    verticalMaximum = oldVMax;
    horizontalValue = oldH;
    horizontalMaximum = oldHMax;
    m_verticalPageStep = verticalPageStep = int(height);
    m_horizontalPageStep = horizontalPageStep = int(width);
    return;
  }
  height = AdjustedHeight(height);
  if (m_total <= height) {
    verticalMaximum = 0;
    verticalValue = 0;
  } else {
    verticalMaximum = int(std::lround(m_total - height));
    // The relative position is kept: 200 of an old maximum of 400 becomes 300 of 600. An old
    // maximum of 0 is replaced by 1 to avoid dividing by zero.
    verticalValue = int(std::lround(double(verticalMaximum) * oldV / (oldVMax == 0 ? 1 : oldVMax)));
  }
  if (width >= m_widest) {
    // A column that fits leaves the bar at half its range. If it later outgrows the viewport, the
    // ratio below starts it centred: 100 of 200 becomes 50 of 100.
    horizontalMaximum = int(width);
    horizontalValue = int(std::lround(width * 0.5));
  } else {
    horizontalMaximum = int(std::lround(m_widest - width));
    horizontalValue = int(std::lround(double(horizontalMaximum) * oldH / (oldHMax == 0 ? 1 : oldHMax)));
  }
  m_verticalLineStep = int(std::lround(Zoom() * 30));
  m_horizontalLineStep = m_verticalLineStep;
  m_verticalPageStep = verticalPageStep = std::max(1, int(height));
  m_horizontalPageStep = horizontalPageStep = std::max(1, int(width));
}

// Scrolls as little as possible: a cell above the wholly visible ones goes to the top edge, one
// below them to the bottom edge. With ten 150-pixel cells, a 400-pixel viewport and v = 100, pages
// 2 and 3 are whole; page 1 gives 0 and page 5 gives 750 - 400 = 350.
void ThumbnailViewMode::GetScrollPositionForPage(quint32 pageNo, int& vertical, int& horizontal) const {
  horizontal = m_view->GetScrollValue(Qt::Horizontal);
  vertical = m_view->GetScrollValue(Qt::Vertical);
  if (pageNo < 1 || int(pageNo) > m_sizes.size())
    return;
  const double zoom = Zoom();
  const double height = m_view->GetViewportSize().height();
  const double top = m_total < height ? std::floor((height - m_total) / 2) : 0;
  double v = vertical;
  // The cells wholly in sight now: a cell among them needs no scroll.
  int first = -1, last = -1;
  for (int i = 0; i < m_sizes.size(); ++i) {
    const double cellTop = top + m_offsets[i];
    if (cellTop < v)
      continue;
    if (first < 0)
      first = i;
    if (cellTop + std::ceil(zoom * m_sizes[i].height()) <= v + height)
      last = i;
    else
      break;
  }
  const int index = int(pageNo) - 1;
  const double cellTop = top + m_offsets[index];
  const double cellBottom = cellTop + std::ceil(zoom * m_sizes[index].height());
  if (first < 0 || index < first)
    v = cellTop;
  else if (last < 0 || index > last)
    v = cellBottom - height;
  if (m_total < height)
    v += (height - m_total) / 2;
  vertical = int(std::lround(std::min(std::max(v, 0.0), double(m_view->GetScrollMaximum(Qt::Vertical)))));
}

void ThumbnailViewMode::GetVisiblePages(QVector<QPointF>& positions, QSet<quint32>& visible, QSet<quint32>& predicted,
                                        quint32& currentPage, qreal& zoom, bool& horizontalScrollNeeded,
                                        bool& verticalScrollNeeded, bool readValues) {
  zoom = Zoom();
  const QSizeF viewport = m_view->GetViewportSize();
  const double width = viewport.width();
  const double height = viewport.height();
  const double v = readValues ? m_view->GetScrollValue(Qt::Vertical) : m_view->GetSliderPosition(Qt::Vertical);
  const double h = readValues ? m_view->GetScrollValue(Qt::Horizontal) : m_view->GetSliderPosition(Qt::Horizontal);
  horizontalScrollNeeded = m_widest > width;
  verticalScrollNeeded = m_total > height;
  double shown = AdjustedHeight(height);
  if (int(height) == m_view->GetScrollBarExtent(Qt::Horizontal)) {
    horizontalScrollNeeded = false;
    shown = height;
  }
  const double top = m_total < shown ? std::floor((shown - m_total) / 2) : 0;
  const int hMax = m_view->GetScrollMaximum(Qt::Horizontal);
  const double ratio = !horizontalScrollNeeded || hMax == 0 ? 0.5 : h / hMax;
  m_fullyVisible = 0;
  const int count = m_sizes.size();
  positions = QVector<QPointF>(count);
  currentPage = 0;
  if (count == 0)
    return;
  double m = top;
  quint32 first = 0, last = 0;
  for (int j = 0; j < count; ++j) {
    const double o = m + zoom * m_sizes[j].height();
    // Touching an edge is enough to be visible. With ten 150-pixel cells, v = 75 and 400 pixels
    // shown, pages 1 to 4 are visible, 2 and 3 count as whole, and 5 is predicted. Cells out of
    // sight keep position (0, 0), so readers must go by the visible set.
    if (o >= v && m <= v + shown) {
      const quint32 page = quint32(j) + 1;
      visible.insert(page);
      if (first == 0)
        first = page;
      last = page;
      if (m >= v && o <= v + shown)
        ++m_fullyVisible;
      // Centres the cell in the column, then shifts the column by its share of the overflow. In a
      // 200-pixel viewport a cell filling a 150-wide column gets x = 25, and one filling a
      // 300-wide column scrolled halfway gets x = -50.
      const double x = 0.5 * (m_widest - zoom * m_sizes[j].width()) - (m_widest - width) * ratio;
      positions[j] = QPointF(std::round(x), m - v);
    }
    m = o;
  }
  currentPage = first;
  if (first > 1)
    predicted.insert(first - 1);
  if (last != 0 && int(last) < count)
    predicted.insert(last + 1);
}

} // namespace Vyk
} // namespace Brevanteclor
