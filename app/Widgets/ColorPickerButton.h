#pragma once
// A small button whose face is a colour; a click offers the platform's colour
// dialog (with an alpha channel for a colour that is not opaque). The owner
// reads the colour with GetColor, sets it with SetColor and listens to
// ColorChanged.
#include <QColor>
#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class ColorPickerButton : public QPushButton {
  Q_OBJECT
public:
  explicit ColorPickerButton(QWidget* parent);
  QColor GetColor() const { return m_color; }
  // A different colour is stored, shown and emitted; an equal one changes
  // nothing.
  void SetColor(const QColor& color);
  QColor GetBorderColor() const { return m_borderColor; }
  bool IsHovered() const { return m_hovered; }
  bool IsPressed() const { return m_pressed; }
  // The pen and fill the face is painted with in the button's present state.
  QColor GetFaceFillColor() const;
  QColor GetFacePenColor() const;

public slots:
  void ShowColorDialog();

signals:
  void ColorChanged(QColor color);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void Store(const QColor& color);

  bool m_hovered = false;
  bool m_pressed = false;
  QColor m_color = Qt::black;
  QColor m_borderColor = Qt::black;
};

} // namespace Vyk
} // namespace Brevanteclor
