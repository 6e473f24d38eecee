#pragma once
// The plain child of a document scroll area that holds the graphics view; the
// wheel over it moves the area's bars (Shift: the horizontal one).
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class Viewport : public QWidget {
public:
  Viewport(QWidget* verticalBar, QWidget* horizontalBar, QWidget* parent);
  void SetWheelEnabled(bool enabled) { wheelEnabled = enabled; }
  bool IsWheelEnabled() const { return wheelEnabled; }

protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  bool wheelEnabled = true;
  QWidget* m_verticalBar;
  QWidget* m_horizontalBar;
};

} // namespace Vyk
} // namespace Brevanteclor
