/*
 * Shows a question, runs it modally and returns one button code as the answer. The constructor
 * creates every button and shows those the mask asks for; each click slot ends the box with its
 * own code through done(), which becomes the result of exec(). Exec() is the usual way in and
 * turns a result of 0 into Cancel.
 */
#include "app/Dialogs/QuestionMessageDialog.h"

#include "app/Common/UIHelpers.h"

#include <QKeyEvent>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace QuestionMessageDialogDetail {

const int kYesNo = QuestionMessageDialog::Yes | QuestionMessageDialog::No;
const int kYesNoCancel = kYesNo | QuestionMessageDialog::Cancel;

// Escape never counts as Yes: it answers Cancel where Cancel is offered.
int EscapeAnswer(bool cancelOffered) {
  return cancelOffered ? QuestionMessageDialog::Cancel : QuestionMessageDialog::No;
}

// A box closed through the window system ends with 0 and answers Cancel.
int AnswerOf(int result) { return result == 0 ? QuestionMessageDialog::Cancel : result; }

} // namespace QuestionMessageDialogDetail

QuestionMessageDialog::QuestionMessageDialog(const QString& text, int buttons, const QString& title, QWidget* parent,
                                             int minWidth)
    : MessageDialog(":/Images/MessageBox/Question.svg", parent), m_yes(new StandardButton(tr("Y&es"), this)),
      m_no(new StandardButton(tr("&No"), this)), m_cancel(new StandardButton(tr("&Cancel"), this)) {
  setWindowTitle(title.isEmpty() ? tr("Question") : title);
  // A minWidth of 0 selects UIScaled(300), and other values are used without scaling. The cap
  // keeps the first width from exceeding the second: where UIScaled(800) is 800, a minWidth of
  // 1000 becomes 800.
  AddMessage(PadText(text), std::min(UIScaled(800), minWidth != 0 ? minWidth : UIScaled(300)), UIScaled(800));
  connect(m_ok, &QPushButton::clicked, this, &QuestionMessageDialog::OnOkClicked);
  connect(m_yes, &QPushButton::clicked, this, &QuestionMessageDialog::OnYesClicked);
  connect(m_no, &QPushButton::clicked, this, &QuestionMessageDialog::OnNoClicked);
  connect(m_cancel, &QPushButton::clicked, this, &QuestionMessageDialog::OnCancelClicked);
  // Only the exact masks 3 (Yes, No) and 11 (Yes, No, Cancel) give a question; any other value,
  // such as 4 or Yes alone, shows just OK.
  const bool yesNo =
      buttons == QuestionMessageDialogDetail::kYesNo || buttons == QuestionMessageDialogDetail::kYesNoCancel;
  m_ok->setVisible(!yesNo);
  m_yes->setVisible(yesNo);
  m_no->setVisible(yesNo);
  m_cancel->setVisible(buttons == QuestionMessageDialogDetail::kYesNoCancel);
  AddButtonRow(nullptr, m_ok, m_yes, m_no, m_cancel);
}

QPushButton* QuestionMessageDialog::GetButton(int code) const {
  switch (code) {
  case Yes: return m_yes;
  case No: return m_no;
  case Ok: return m_ok;
  case Cancel: return m_cancel;
  default: return nullptr;
  }
}

int QuestionMessageDialog::Exec(const QString& text, int buttons, int focusButton, const QString& title,
                                QWidget* parent, int minWidth) {
  QuestionMessageDialog dialog(text, buttons, title, parent, minWidth);
  // A code that names no single button, such as 0 or a combination, yields null and leaves the
  // initial focus unset here.
  if (QPushButton* focus = dialog.GetButton(focusButton))
    dialog.SetInitialFocus(focus);
  return QuestionMessageDialogDetail::AnswerOf(dialog.exec());
}

void QuestionMessageDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // QDialog's own Escape handling would reject with 0, which AnswerOf() reads as Cancel even in
    // a Yes/No box. isVisibleTo() tells whether Cancel was offered, whatever the state of the box
    // itself.
    done(QuestionMessageDialogDetail::EscapeAnswer(m_cancel->isVisibleTo(this)));
    return;
  }
  // Return and Enter are handled by the focused button before they get here;
  // nothing else may end the box.
  event->accept();
}

void QuestionMessageDialog::OnYesClicked() { done(Yes); }
void QuestionMessageDialog::OnNoClicked() { done(No); }
void QuestionMessageDialog::OnCancelClicked() { done(Cancel); }
void QuestionMessageDialog::OnOkClicked() { done(Ok); }

} // namespace Vyk
} // namespace Brevanteclor
