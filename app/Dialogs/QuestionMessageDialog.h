#pragma once
// The question box: Yes and No, or Yes, No and Cancel, or OK alone. The answer
// is the code of the button pressed. Escape or closing the box answers Cancel
// where Cancel is offered and No otherwise, so a dismissed question never
// counts as Yes.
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
  // The answer for a box that was dismissed (Escape, or closed by the window system).
  static int DismissedAnswer(int buttons);
  // The answer of a finished box of this set from its dialog result.
  static int AnswerOf(int buttons, int result);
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
