/*
 * Switches both editors between normal drawing and full transparency through paintTransparent,
 * which starts true and follows the keyboard focus. The flag is public because
 * TextEditFormFieldMainViewItem::ShowEditor sets it as well, so either side may have changed it
 * last.
 */
#include "app/AcroForms/TextEditFormField.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

void TextEditFormField::TextEdit::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  paintTransparent = false;
  // A text edit draws its content on the viewport, so that is what must be repainted; the line
  // edit updates itself.
  viewport()->update();
}

void TextEditFormField::TextEdit::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  paintTransparent = true;
  viewport()->update();
}

void TextEditFormField::TextEdit::paintEvent(QPaintEvent* event) {
  if (!paintTransparent) {
    QTextEdit::paintEvent(event);
    return;
  }
  // Source mode: the field's image under the editor shows through.
  QPainter painter(viewport());
  // With the default mode a transparent fill would change nothing; Source replaces the pixels
  // already there.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(viewport()->rect(), Qt::transparent);
}

// Accepting the event without opening a menu also keeps it from going on to the parent widget.
void TextEditFormField::TextEdit::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TextEditFormField::LineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  paintTransparent = false;
  update();
}

void TextEditFormField::LineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  paintTransparent = true;
  update();
}

void TextEditFormField::LineEdit::paintEvent(QPaintEvent* event) {
  if (!paintTransparent) {
    QLineEdit::paintEvent(event);
    return;
  }
  // Source mode: the field's image under the editor shows through.
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
}

void TextEditFormField::LineEdit::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

} // namespace Vyk
} // namespace Brevanteclor
