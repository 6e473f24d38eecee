#pragma once
// The two editors a text field's item puts over the page: a multi-line text
// edit and a single-line line edit. Without the keyboard an editor draws
// nothing, so the field's rendered looks under it stay visible; neither
// offers a context menu of its own.
#include <QLineEdit>
#include <QTextEdit>

namespace Brevanteclor {
namespace Vyk {

class TextEditFormField {
public:
  class TextEdit : public QTextEdit {
  public:
    bool paintTransparent = true;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
  };

  class LineEdit : public QLineEdit {
  public:
    bool paintTransparent = true;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
  };
};

} // namespace Vyk
} // namespace Brevanteclor
