#include "app/Dialogs/ErrorMessageDialog.h"

#include "app/Common/UIHelpers.h"

#include <QApplication>
#include <QClipboard>

namespace Brevanteclor {
namespace Vyk {

ErrorMessageDialog::ErrorMessageDialog(const QString& text, QWidget* parent)
    : MessageDialog(":/Images/MessageBox/Error.svg", parent), m_text(text),
      m_copy(new StandardButton(tr("Co&py"), this)) {
  setWindowTitle(tr("Error"));
  AddMessage(text, 0, UIScaled(850));
  connect(m_copy, &QPushButton::clicked, this, &ErrorMessageDialog::CopyErrorToClipboard);
  AddButtonRow(nullptr, m_ok, m_copy, nullptr, nullptr);
  SetInitialFocus(m_ok);
}

void ErrorMessageDialog::CopyErrorToClipboard() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear(QClipboard::Clipboard);
  clipboard->setText(m_text, QClipboard::Clipboard);
}

void ErrorMessageDialog::Exec(const KOB::Errors& errors, QWidget* parent) {
  Exec(QString::fromStdWString(errors.ToString(false)), parent);
}

void ErrorMessageDialog::Exec(const QString& text, QWidget* parent) {
  ErrorMessageDialog dialog(text, parent);
  dialog.exec();
}

} // namespace Vyk
} // namespace Brevanteclor
