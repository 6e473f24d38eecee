#pragma once
// The question box: Yes and No, or Yes, No and Cancel, or OK alone. The answer
// is the code of the button pressed. Closing the box through the window system
// answers Cancel; Escape answers Cancel where Cancel is offered and No
// otherwise, so a dismissed question never counts as Yes.
#include "app/Dialogs/MessageDialog.h"

namespace Brevanteclor {
namespace Vyk {

class QuestionMessageDialog : public MessageDialog {
  Q_OBJECT
public:
  enum Button : int { Yes = 1, No = 2, Ok = 4, Cancel = 8 };
  enum ButtonSet : int { YesNo = Yes | No, YesNoCancel = Yes | No | Cancel };

  QuestionMessageDialog(const QString& text, int buttons, const QString& title, QWidget* parent, int minWidth);
  static int Exec(const QString& text, int buttons, int focusButton, const QString& title, QWidget* parent,
                  int minWidth = 0);
  // The answer Escape gives in a box of this set.
  static int EscapeAnswer(int buttons);
  // The answer of a finished box from its dialog result (0: closed by the window system).
  static int AnswerOf(int result);
  QPushButton* GetButton(int code) const;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private slots:
  void OnYesClicked();
  void OnNoClicked();
  void OnCancelClicked();
  void OnOkClicked();

private:
  int m_buttons;
  StandardButton* m_yes;
  StandardButton* m_no;
  StandardButton* m_cancel;
};

} // namespace Vyk
} // namespace Brevanteclor
