#pragma once
// The question box: Yes and No, or Yes, No and Cancel, or OK alone. The answer
// is the code of the button pressed. Closing the box through the window system
// answers Cancel; Escape answers Cancel where Cancel is offered and No
// otherwise, so a dismissed question never counts as Yes.
#include "app/Dialogs/MessageDialog.h"
#include "app/Widgets/StandardButton.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class QuestionMessageDialog : public MessageDialog {
  Q_OBJECT
public:
  enum Button : int { Yes = 1, No = 2, Ok = 4, Cancel = 8 };

  QuestionMessageDialog(const QString& text, int buttons, const QString& title, QWidget* parent, int minWidth);
  static int Exec(const QString& text, int buttons, int focusButton, const QString& title, QWidget* parent,
                  int minWidth = 0);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private slots:
  void OnYesClicked();
  void OnNoClicked();
  void OnCancelClicked();
  void OnOkClicked();

private:
  QPushButton* GetButton(int code) const;

  StandardButton* m_yes;
  StandardButton* m_no;
  StandardButton* m_cancel;
};

} // namespace Vyk
} // namespace Brevanteclor
