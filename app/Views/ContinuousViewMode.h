#pragma once
// All pages in one scrolling column, or in rows of two, each page centred in
// its column and row, 10 points of margin around each page (never under one
// pixel), neighbouring pages never sharing a pixel edge.
#include "app/Views/AbstractViewMode.h"

namespace Brevanteclor {
namespace Vyk {

class ContinuousViewMode : public AbstractViewMode {
  Q_OBJECT
public:
  explicit ContinuousViewMode(BasicDocView* view);

  int GetVerticalActionValue(int action) override;
  void GetPageScrollPosition(quint32 pageNo, int& vertical, int& horizontal) override;
  void GetPointScrollPosition(quint32 pageNo, int& vertical, int& horizontal, QPoint viewportPoint, qreal x,
                              qreal y) override;
  void UpdateLayout() override;
  void GetScrollRanges(int& verticalValue, int& verticalPageStep, int& verticalMaximum, int& horizontalValue,
                       int& horizontalPageStep, int& horizontalMaximum) override;
  void GetVisiblePages(QVector<QPointF>& positions, QSet<quint32>& visible, QSet<quint32>& predicted,
                       quint32& currentPage, qreal& zoom, bool& horizontalScrollNeeded, bool& verticalScrollNeeded,
                       bool readValues) override;
  bool IsContinuous() const override { return true; }

  // Content position of a page (from 1) at the layout zoom.
  QPointF GetPagePosition(quint32 pageNo) const { return m_positions.value(int(pageNo) - 1); }

protected:
  qreal ComputeFittedZoom(int fitting) override;
  void AfterZoomChange() override { CalculatePositions(); }

private:
  void CalculatePositions();

  QVector<qreal> m_columnWidths;
  QVector<qreal> m_rowHeights;
  QVector<QPointF> m_positions;
  QVector<QSizeF> m_pageSizes;
};

} // namespace Vyk
} // namespace Brevanteclor
