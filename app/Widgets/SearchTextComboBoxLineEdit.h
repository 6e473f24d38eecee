#pragma once
// The edit field of the search box. Return or Enter with a text asks for the
// next hit, Escape ends the search; keys with Ctrl or Alt go on to the
// window's shortcuts, but for the standard editing keys. The text stays when
// the field loses the focus.
#include "app/Widgets/SearchTextComboBox.h"

#include <QLineEdit>

namespace Brevanteclor {
namespace Vyk {

class SearchTextWidget::SearchTextComboBox::LineEdit : public QLineEdit, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit LineEdit(QWidget* parent);
  // The combo box's style sheet styles the field.
  void SetUITheme(UITheme) override {}
  // Copy, cut, paste, select all, undo and redo: the keys the field keeps.
  static bool IsEditingKey(const QKeyEvent* key);

signals:
  void Pressed();
  void Released();
  void SearchNext();
  void EscapeSearch();
  // Declared for listeners of typing; nothing sends it.
  void KeyPressed();

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
