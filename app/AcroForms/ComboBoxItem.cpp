#include "app/AcroForms/ComboBoxItem.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/UIHelpers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Brevanteclor {
namespace Vyk {
namespace ComboBoxItem {

FrontComboBoxTextEditWidget::FrontComboBoxTextEditWidget(bool editable, QWidget* parent) : QLineEdit(parent) {
  setReadOnly(!editable);
  setStyleSheet(QString("QLineEdit{border: %1px solid black;}").arg(UIScaled(1)));
}

void FrontComboBoxTextEditWidget::mousePressEvent(QMouseEvent* event) {
  VYK_DEBUG << "MOUSE PRESS DEBUG";
  emit Activated(!isReadOnly());
  QLineEdit::mousePressEvent(event);
}

void FrontComboBoxTextEditWidget::mouseReleaseEvent(QMouseEvent* event) {
  emit Released();
  QLineEdit::mouseReleaseEvent(event);
}

void FrontComboBoxTextEditWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Up: emit SelectionUp(); break;
  case Qt::Key_Down: emit SelectionDown(); break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (!isReadOnly())
      emit EditedCompleted(text());
    break;
  default: break;
  }
  QLineEdit::keyPressEvent(event);
}

void FrontComboBoxTextEditWidget::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  contentHidden = false;
  update();
}

void FrontComboBoxTextEditWidget::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit Deactivated();
  contentHidden = true;
  update();
}

void FrontComboBoxTextEditWidget::HideContent() {
  contentHidden = true;
  update();
}

void FrontComboBoxTextEditWidget::ShowContent() {
  contentHidden = false;
  update();
}

void FrontComboBoxTextEditWidget::paintEvent(QPaintEvent* event) {
  if (contentHidden) {
    event->accept();
    return;
  }
  QLineEdit::paintEvent(event);
}

void FrontComboBoxTextEditWidget::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

ComboBoxArrowButton::ComboBoxArrowButton(QWidget* parent) : QFrame(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setLineWidth(1);
  SetWindowColor(QColor(220, 220, 220));
  setAutoFillBackground(true);
}

void ComboBoxArrowButton::SetWindowColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

void ComboBoxArrowButton::mousePressEvent(QMouseEvent* event) {
  setFrameStyle(QFrame::Box | QFrame::Raised);
  SetWindowColor(QColor(210, 210, 210));
  event->accept();
  emit Pressed();
}

void ComboBoxArrowButton::mouseReleaseEvent(QMouseEvent* event) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  SetWindowColor(QColor(220, 220, 220));
  event->accept();
  emit Released();
}

void ComboBoxArrowButton::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  emit Deactivated();
}

void ComboBoxArrowButton::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const qreal s = std::min<qreal>(std::max(std::min(width(), height()) - 2, 0), UIScaledF(10));
  const qreal x0 = width() / 2.0 - s / 2, y0 = height() / 2.0 - s / 2;
  QPainterPath arrow;
  arrow.moveTo(x0, y0 + s / 5);
  arrow.lineTo(x0 + s, y0 + s / 5);
  arrow.lineTo(x0 + s / 2, y0 + 4 * s / 5);
  arrow.closeSubpath();
  painter.fillPath(arrow, Qt::black);
}

ListWidget::ListWidget(QWidget* parent) : QListWidget(parent) {
  setStyleSheet(QString("QListWidget{border: %1px solid black;}").arg(UIScaled(1)));
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The press and release stay with the list: the page under it must not see
// them.
void ListWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  QListWidget::mousePressEvent(event);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  QListWidget::mouseReleaseEvent(event);
}

void ListWidget::keyPressEvent(QKeyEvent* event) {
  // Return with no current row confirms none: the field loses its value.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    emit ConfirmSelection(currentItem());
  QListWidget::keyPressEvent(event);
}

void ListWidget::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  emit Activated();
}

void ListWidget::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  emit Deactivated();
}

} // namespace ComboBoxItem
} // namespace Vyk
} // namespace Brevanteclor
