/*
 * A button that shows a colour as its face and opens a colour dialog when clicked. Both ways to a
 * new colour, SetColor from code and the dialog from the user, go through Store, so the outline
 * shade always follows the colour, and both announce a change only if the colour differs.
 */
#include "app/Widgets/ColorPickerButton.h"

#include "app/Common/UIHelpers.h"

#include <QColorDialog>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

namespace {
const QColor kDisabledFill(243, 243, 243);
const QColor kGreyOutline(192, 192, 192);
} // namespace

ColorPickerButton::ColorPickerButton(QWidget* parent) : QPushButton(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setStyleSheet("QPushButton{background-color: transparent;border: none;}");
  connect(this, &QPushButton::clicked, this, &ColorPickerButton::ShowColorDialog);
}

void ColorPickerButton::Store(const QColor& color) {
  m_color = color;
  // A factor of 200 halves the brightness and keeps the alpha: (200, 100, 50) gives (100, 50, 25).
  m_borderColor = color.darker(200);
}

void ColorPickerButton::SetColor(const QColor& color) {
  // Setting the same colour emits nothing, so a listener may set it back without starting a loop.
  if (color == m_color)
    return;
  Store(color);
  update();
  emit ColorChanged(color);
}

void ColorPickerButton::ShowColorDialog() {
  QColorDialog dialog;
  dialog.setObjectName("ColorPickerDialog");
  dialog.setModal(true);
  dialog.setCurrentColor(m_color);
  // Alpha can be edited only if the present colour is already translucent; an opaque one stays
  // opaque.
  if (m_color.alpha() < 255)
    dialog.setOption(QColorDialog::ShowAlphaChannel, true);
  // exec runs its own event loop until the dialog closes. Cancelling leaves the colour as it was
  // and emits nothing.
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid() || chosen == m_color)
    return;
  Store(chosen);
  // A blocked button still shows the new colour.
  emit ColorChanged(chosen);
  update();
}

QColor ColorPickerButton::GetFaceFillColor() const {
  if (!isEnabled())
    return kDisabledFill;
  // A held button shows the darker outline shade as its face; a checked one keeps its colour even
  // while held.
  return m_pressed && !isChecked() ? m_borderColor : m_color;
}

QColor ColorPickerButton::GetFacePenColor() const {
  // The outline has the colour's alpha, so translucent colours get the solid grey to keep the edge
  // visible.
  if (!isEnabled() || m_borderColor.alpha() < 255)
    return kGreyOutline;
  return m_borderColor;
}

void ColorPickerButton::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    const QRect r(0, 0, width(), height());
    painter.fillRect(r, GetFaceFillColor());
    QPen pen(GetFacePenColor(), UIScaled(2), Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the widget's edge, so about half its width is clipped: 2 leaves about
    // 1 visible.
    painter.drawRect(r);
  }
  QPushButton::paintEvent(event);
}

void ColorPickerButton::mousePressEvent(QMouseEvent* event) {
  m_pressed = true;
  QAbstractButton::mousePressEvent(event);
  update();
  if (menu()) {
    // A menu may have taken the release and the leave, so the flags are reset here.
    m_pressed = false;
    m_hovered = false;
    update();
  }
}

void ColorPickerButton::mouseReleaseEvent(QMouseEvent* event) {
  m_pressed = false;
  QAbstractButton::mouseReleaseEvent(event);
  update();
}

void ColorPickerButton::enterEvent(QEvent* event) {
  m_hovered = true;
  QPushButton::enterEvent(event);
  update();
}

void ColorPickerButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  QPushButton::leaveEvent(event);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
