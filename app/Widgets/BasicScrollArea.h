#pragma once
// The scroll area of a document view. It never scrolls a widget: it holds the
// viewport and two bars of its own, turns keys and wheel turns into bar
// actions and reports value changes, resizes and zoom requests; the view sets
// the ranges and lays the pages out.
#include "app/Widgets/UIThemedWidget.h"

#include <QAbstractSlider>
#include <QScrollArea>

class QGridLayout;

namespace Brevanteclor {
namespace Vyk {

class BasicScrollBar;
class Viewport;

class BasicScrollArea : public QScrollArea, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  BasicScrollArea(bool withBorder, QWidget* parent);

  BasicScrollBar* GetScrollBar(Qt::Orientation orientation) const;
  Viewport* GetViewport() const { return m_viewport; }
  void SetScrollBarVisible(Qt::Orientation orientation, bool visible);
  void SetScrollingEnabled(bool enabled);
  bool IsScrollingEnabled() const { return scrollingEnabled; }
  void TriggerAction(Qt::Orientation orientation, QAbstractSlider::SliderAction action);
  // Ends an auto-repeat started by pressing on the vertical bar.
  void StopVerticalRepeat();
  void SetUITheme(UITheme theme) override;

signals:
  void VerticalScrollBarsValueChanged(int value);
  void Resized();
  void RequestZoomIn();
  void RequestZoomOut();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QGridLayout* m_layout;
  Viewport* m_viewport;
  BasicScrollBar* m_vertical;
  BasicScrollBar* m_horizontal;
  bool withBorder;
  bool scrollingEnabled = true;
};

} // namespace Vyk
} // namespace Brevanteclor
