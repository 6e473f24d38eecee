#pragma once
// All pages in one scrolling column, or in rows of two, each page centred in
// its column and row, 10 points of margin around each page (never under one
// pixel), neighbouring pages never sharing a pixel edge.
#include "app/Views/AbstractViewMode.h"

#include <QSizeF>

namespace Brevanteclor {
namespace Vyk {

class ContinuousViewMode : public AbstractViewMode {
  Q_OBJECT
public:
  explicit ContinuousViewMode(BasicDocView* view);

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
  bool IsContinuous() override { return true; }

  // Content position of a page (from 1) at the layout zoom.
  QPointF GetPagePosition(quint32 pageNo) const { return m_positions.value(int(pageNo) - 1); }

private:
  void CalculatePositions();
  // The zoom that fits the current page's row (FitPage) or the widest column
  // (FitWidth) into the viewport.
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

  QVector<qreal> m_columnWidths;
  QVector<qreal> m_rowHeights;
  QVector<QPointF> m_positions;
  QVector<QSizeF> m_pageSizes;
};

} // namespace Vyk
} // namespace Brevanteclor
