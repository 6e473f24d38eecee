#pragma once
// One row of pages at a time ("Single Page", "Two Page"): every row owns a
// vertical slot at least as high as the viewport; scrolling snaps to slots and
// only the shown row counts as visible.
#include "app/Views/AbstractViewMode.h"

#include <QSizeF>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

class DiscreteViewMode : public AbstractViewMode {
  Q_OBJECT
public:
  explicit DiscreteViewMode(BasicDocView* view);

  int GetVerticalActionValue(int action) override;
  int GetHorizontalActionValue(int action) override;
  void GetPageScrollPosition(quint32 pageNo, int& vertical, int& horizontal) override;
  void GetPointScrollPosition(quint32 pageNo, int& vertical, int& horizontal, QPoint viewportPoint, qreal x,
                              qreal y) override;
  void UpdateLayout() override;
  bool FitPages(qreal& zoom, bool clampOnly) override;
  void GetScrollRanges(int& verticalValue, int& verticalPageStep, int& verticalMaximum, int& horizontalValue,
                       int& horizontalPageStep, int& horizontalMaximum) override;
  void GetVisiblePages(QVector<QPointF>& positions, QSet<quint32>& visible, QSet<quint32>& predicted,
                       quint32& currentPage, qreal& zoom, bool& horizontalScrollNeeded, bool& verticalScrollNeeded,
                       bool readValues) override;
  bool IsContinuous() override { return false; }
  int SnapVerticalValue(int value) override;

  // Pixels at the layout zoom; at least 1 (a viewport without height still
  // gets defined slots).
  int GetSlotHeight() const { return std::max(1, m_slotHeight); }

private:
  // The zoom that fits a row (FitPage) or the row's width (FitWidth) into the
  // viewport.
  qreal FittedZoom(int fitting) const;
  // The viewport height with the horizontal bar's room given back or taken.
  qreal UsableHeight(bool horizontalNeeded) const;
  // Into [first, last] of the view's zoom factors; a zoom that is not a
  // number gives the first.
  qreal ClampToFactors(qreal zoom) const;

  const qreal m_horizontalMargin;
  const qreal m_verticalMargin;
  qreal m_contentWidth;
  qreal m_contentHeight;
  quint32 m_rows = 0;
  quint32 m_columns = 0;
  qreal m_layoutZoom = 1.0;
  bool m_fitted = false;
  qreal m_maxRowHeight = 0;
  int m_slotHeight = 0;
  QVector<qreal> m_columnWidths;
  QVector<QPointF> m_positions;
  QVector<QSizeF> m_pageSizes;
};

} // namespace Vyk
} // namespace Brevanteclor
