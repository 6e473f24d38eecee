#pragma once
// The kit's colour picker button as the comments panel needs it: a button
// painted in its colour that asks for a new colour when pressed. Stand-in
// until the widget kit brings its own.
#include <QColor>
#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class ColorPickerButton : public QPushButton {
  Q_OBJECT
public:
  explicit ColorPickerButton(QWidget* parent);
  QColor GetColor() const { return m_color; }
  // Shows color; emits nothing.
  void SetColor(const QColor& color);

signals:
  void ColorChanged(QColor color);

private:
  void OnClicked();

  QColor m_color = Qt::black;
};

} // namespace Vyk
} // namespace Brevanteclor
