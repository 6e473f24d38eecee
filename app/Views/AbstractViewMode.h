#pragma once
// The layout strategy of a document view: measures the page items, places
// them, gives the scroll ranges, the scroll values that show a page or a
// point, fitted zooms, and in every layout pass the viewport position of every
// page with the visible, the neighbour (rendered ahead) and the current page.
// The scene never scrolls: positions are viewport positions.
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class BasicDocView;

class AbstractViewMode : public QObject {
  Q_OBJECT
public:
  explicit AbstractViewMode(BasicDocView* view);

  // QAbstractSlider actions: 1 step add, 2 step sub, 3 page add, 4 page sub,
  // 5 to minimum, 6 to maximum, 7 slider move.
  virtual int GetVerticalActionValue(int action) = 0;
  virtual int GetHorizontalActionValue(int action) = 0;
  virtual void GetPageScrollPosition(quint32 pageNo, int& vertical, int& horizontal) = 0;
  // (x, y): item pixels at zoom 1; a viewport point with a negative coordinate
  // means the viewport centre.
  virtual void GetPointScrollPosition(quint32 pageNo, int& vertical, int& horizontal, QPoint viewportPoint, qreal x,
                                      qreal y) = 0;
  virtual void UpdateLayout() = 0;
  // Applies the view's zoom fitting.
  virtual bool FitPages(qreal& zoom, bool clampOnly) = 0;
  virtual void GetScrollRanges(int& verticalValue, int& verticalPageStep, int& verticalMaximum, int& horizontalValue,
                               int& horizontalPageStep, int& horizontalMaximum) = 0;
  virtual void GetVisiblePages(QVector<QPointF>& positions, QSet<quint32>& visible, QSet<quint32>& predicted,
                               quint32& currentPage, qreal& zoom, bool& horizontalScrollNeeded,
                               bool& verticalScrollNeeded, bool readValues) = 0;
  virtual bool IsContinuous() = 0;
  virtual int SnapVerticalValue(int value) { return value; }
  virtual int GetPagesPerRow() { return 0; }

  quint32 GetColumnsCount();

protected:
  BasicDocView* m_view;
  qreal m_pixelsPerPointX;
  qreal m_pixelsPerPointY;
  // Written by each GetScrollRanges, read by the action operations.
  int m_verticalLineStep = 0;
  int m_horizontalLineStep = 0;
  int m_verticalPageStep = 0;
  int m_horizontalPageStep = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
