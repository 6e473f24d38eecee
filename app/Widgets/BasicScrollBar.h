#pragma once
// A scroll bar of a document view: one wheel notch (whatever its delta) is one
// line step; Ctrl+wheel asks the view to zoom instead.
#include "app/Widgets/ScrollBar.h"

namespace Brevanteclor {
namespace Vyk {

class BasicScrollBar : public ScrollBar {
  Q_OBJECT
public:
  BasicScrollBar(Qt::Orientation orientation, QWidget* parent);
  void SetRepeatAction(SliderAction action, int thresholdTime, int repeatTime);

signals:
  void RequestZoomIn();
  void RequestZoomOut();
  void ScrollBarsValueChanged();

protected:
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
