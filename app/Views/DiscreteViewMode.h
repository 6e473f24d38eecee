#pragma once
// One row of pages at a time ("Single Page", "Two Page"): every row owns a
// vertical slot at least as high as the viewport; scrolling snaps to slots and
// only the shown row counts as visible.
#include "app/Views/AbstractViewMode.h"

namespace Brevanteclor {
namespace Vyk {

class DiscreteViewMode : public AbstractViewMode {
  Q_OBJECT
public:
  explicit DiscreteViewMode(BasicDocView* view);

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
  bool IsContinuous() const override { return false; }
  int SnapVerticalValue(int value) override;

  // Pixels at the layout zoom; at least 1 (a viewport without height still
  // gets defined slots).
  int GetSlotHeight() const { return std::max(1, m_slotHeight); }

protected:
  qreal ComputeFittedZoom(int fitting) override;

private:
  qreal m_maxRowHeight = 0;
  int m_slotHeight = 0;
  QVector<qreal> m_columnWidths;
  QVector<QPointF> m_positions;
  QVector<QSizeF> m_pageSizes;
};

} // namespace Vyk
} // namespace Brevanteclor
