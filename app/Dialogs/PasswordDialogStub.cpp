/*
 * Builds a plain modal prompt for one file's password and hands back the text typed. It defines
 * the same class name and constructor signature as app/Dialogs/PasswordDialog.cpp, so only one of
 * the two can be linked into a program. No method changes the prompt later, so a retry needs a new
 * dialog.
 */
#include "app/Dialogs/PasswordDialogStub.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

PasswordDialog::PasswordDialog(const QString& fileName, bool wrongBefore, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Password"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  const QString text = wrongBefore
                           ? tr("The password is incorrect. Please enter the password to open \"%1\".").arg(fileName)
                           : tr("\"%1\" is protected. Please enter the password to open it.").arg(fileName);
  // An undeclared name makes this a dynamic property, readable through property() without the
  // label.
  setProperty("probeText", text);
  layout->addWidget(new QLabel(text, this));
  m_edit = new QLineEdit(this);
  m_edit->setEchoMode(QLineEdit::Password);
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  m_edit->setFocus();
}

QString PasswordDialog::GetPassword() const { return m_edit->text(); }

} // namespace Vyk
} // namespace Brevanteclor
