#pragma once
// The layout of the thumbnail strip: the cells one under the other with no
// gap, a column shorter than the strip centred, a strip narrower than the
// widest cell scrolled sideways with every cell keeping its place by the
// scroll ratio. Zooming keeps the scroll values; a jump scrolls just far
// enough to show the cell.
#include "app/Views/AbstractViewMode.h"

namespace Brevanteclor {
namespace Vyk {

class ThumbnailViewMode : public AbstractViewMode {
  Q_OBJECT
public:
  explicit ThumbnailViewMode(BasicDocView* view);

  // Where a scroll-bar action (QAbstractSlider's codes) takes each bar: a
  // line is 30 pixels times the zoom, a page the viewport.
  int GetVerticalScrollTarget(int action) const;
  int GetHorizontalScrollTarget(int action) const;
  // The scroll values that bring the page's cell wholly into sight with the
  // least movement; the horizontal one stays.
  void GetScrollPositionForPage(quint32 pageNo, int& vertical, int& horizontal) const;
  // Zooming keeps both scroll values as they are.
  void AdjustScrollForZoom(int& vertical, int& horizontal) const;
  // Every cell's size at zoom 1, read from the cells.
  void UpdatePageSizes();
  // The cells' offsets again when recompute is set; the zoom is the strip's
  // own and never changed here, so the answer is always false.
  bool UpdateLayout(double* zoom, bool recompute);
  void GetScrollBarSettings(int& verticalValue, int& verticalPageStep, int& verticalMaximum, int& horizontalValue,
                            int& horizontalPageStep, int& horizontalMaximum);
  // The main view's layouts report 0 and 1.
  int GetKind() const { return 2; }
  // Cells wholly in sight at the last visibility pass.
  int GetFullyVisiblePageCount() const { return m_fullyVisible; }
  // Pixels at the current zoom.
  double GetTotalHeight() const { return m_total; }
  double GetWidestWidth() const { return m_widest; }
  double GetCellTop(quint32 pageNo) const { return m_offsets.value(int(pageNo) - 1); }

  // The view's side of the same operations.
  int GetVerticalActionValue(int action) override { return GetVerticalScrollTarget(action); }
  int GetHorizontalActionValue(int action) override { return GetHorizontalScrollTarget(action); }
  void GetPageScrollPosition(quint32 pageNo, int& vertical, int& horizontal) override {
    GetScrollPositionForPage(pageNo, vertical, horizontal);
  }
  void GetPointScrollPosition(quint32, int& vertical, int& horizontal, QPoint, qreal, qreal) override {
    AdjustScrollForZoom(vertical, horizontal);
  }
  void UpdateLayout() override;
  void GetScrollRanges(int& verticalValue, int& verticalPageStep, int& verticalMaximum, int& horizontalValue,
                       int& horizontalPageStep, int& horizontalMaximum) override {
    GetScrollBarSettings(verticalValue, verticalPageStep, verticalMaximum, horizontalValue, horizontalPageStep,
                         horizontalMaximum);
  }
  void GetVisiblePages(QVector<QPointF>& positions, QSet<quint32>& visible, QSet<quint32>& predicted,
                       quint32& currentPage, qreal& zoom, bool& horizontalScrollNeeded, bool& verticalScrollNeeded,
                       bool readValues) override;
  // The strip has no fitted zooms: its zoom is the view's factor, and the
  // cells' offsets follow it.
  bool FitPages(qreal& zoom, bool clampOnly) override;
  bool IsContinuous() override { return true; }

private:
  void ComputeOffsets();
  double Zoom() const;
  // The viewport height with the room of the horizontal bar taken or given back.
  double AdjustedHeight(double height) const;
  int ActionValue(int action, Qt::Orientation orientation, double step) const;

  double m_widest = 0;
  double m_total = 0;
  QVector<double> m_offsets;
  QVector<QSizeF> m_sizes;
  int m_fullyVisible = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
