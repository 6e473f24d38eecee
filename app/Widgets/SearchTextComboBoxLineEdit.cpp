#include "app/Widgets/SearchTextComboBoxLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

SearchTextWidget::SearchTextComboBox::LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
  setToolTip(QString());
  SetUITheme(GetCurrentUITheme());
}

bool SearchTextWidget::SearchTextComboBox::LineEdit::IsEditingKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
         key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Undo) ||
         key->matches(QKeySequence::Redo);
}

bool SearchTextWidget::SearchTextComboBox::LineEdit::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The field claims the standard editing keys before the shortcuts see
    // them, so passing those on would leave them doing nothing at all.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !IsEditingKey(key)) {
      event->ignore();
      return false;
    }
  }
  return QLineEdit::event(event);
}

void SearchTextWidget::SearchTextComboBox::LineEdit::keyPressEvent(QKeyEvent* event) {
  // First the field's own handling: on Return it lets the combo box insert
  // the text at the top of its list.
  QLineEdit::keyPressEvent(event);
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (event->key() == Qt::Key_Escape)
    emit EscapeSearch();
  else if (enter && !text().isEmpty())
    emit SearchNext();
  // The field has acted on these keys. Left ignored (the line edit's own
  // habit for them), they go up to the combo box, which hands them back to
  // this field: a second search, started whenever the first had already
  // ended.
  if (enter || event->key() == Qt::Key_Escape)
    event->accept();
}

void SearchTextWidget::SearchTextComboBox::LineEdit::focusOutEvent(QFocusEvent* event) {
  // The user leaving the field (a click elsewhere, Tab) ends the typing; a
  // box, a pop-up or another window taking the keys for a moment does not.
  // F3 goes on with the search controller's own last text.
  if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::TabFocusReason)
    clear();
  QLineEdit::focusOutEvent(event);
}

void SearchTextWidget::SearchTextComboBox::LineEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  emit Pressed();
}

void SearchTextWidget::SearchTextComboBox::LineEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  emit Released();
}

} // namespace Vyk
} // namespace Brevanteclor
