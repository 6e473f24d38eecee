/*
 * Keeps one colour, shows it as the button's background and reports a change only when the user
 * picks a different one.
 */
#include "app/SidePanels/ColorPickerButtonStub.h"

#include <QColorDialog>

namespace Brevanteclor {
namespace Vyk {

ColorPickerButton::ColorPickerButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  SetColor(Qt::black);
  connect(this, &QPushButton::clicked, this, &ColorPickerButton::OnClicked);
}

void ColorPickerButton::SetColor(const QColor& color) {
  m_color = color;
  setStyleSheet(QString("QPushButton{background-color: %1; border: 1px solid gray;}").arg(color.name()));
}

void ColorPickerButton::OnClicked() {
  const QColor chosen = QColorDialog::getColor(m_color, this);
  // A cancelled dialog returns an invalid colour. SetColor runs before the signal, so receivers
  // already see the new colour.
  if (!chosen.isValid() || chosen == m_color)
    return;
  SetColor(chosen);
  emit ColorChanged(chosen);
}

} // namespace Vyk
} // namespace Brevanteclor
