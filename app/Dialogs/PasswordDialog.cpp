/*
 * Builds a masked password prompt whose wording depends on whether a document or a certificate
 * file is being opened. The owner runs it, takes the text with GetPassword() after an accept, and
 * can use the same box for another try through ClearPassword() and ShowWrongPassword(). The
 * destructor clears the field too, and Wipe() serves the string the owner took.
 */
#include "app/Dialogs/PasswordDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

PasswordDialog::PasswordDialog(const QString& filePath, bool forDocument, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_filePath(filePath), m_password(new LineEdit(this)) {
  RemoveHelpButton();
  setWindowTitle(tr("Password"));
  auto* message = m_message =
      new Label(forDocument ? tr("The document is password protected. Enter the password below:")
                            : tr("Enter the password for the certificate file below:"),
                this);
  message->setTextFormat(Qt::PlainText);
  m_mainLayout->addWidget(message);

  auto* fileRow = new QHBoxLayout;
  fileRow->setSpacing(UIScaled(10));
  fileRow->addWidget(new QLabel(forDocument ? tr("Document:") : tr("Certificate File:"), this));
  auto* name = new QLabel(QFileInfo(filePath).fileName(), this);
  // A file name is outside text: as plain text, a name such as "<b>a</b>.pdf" is shown as it
  // stands instead of being rendered as markup.
  name->setTextFormat(Qt::PlainText);
  name->setObjectName("FileName");
  fileRow->addWidget(name);
  fileRow->addStretch();
  m_mainLayout->addLayout(fileRow);

  auto* passwordRow = new QHBoxLayout;
  passwordRow->setSpacing(UIScaled(10));
  passwordRow->addWidget(new QLabel("Password:", this));
  m_password->setFixedHeight(UIScaled(22));
  m_password->setEchoMode(QLineEdit::Password);
  m_password->setContextMenuPolicy(Qt::NoContextMenu);
  passwordRow->addWidget(m_password);
  m_mainLayout->addLayout(passwordRow);
  m_mainLayout->addStretch();

  // The kit's text buttons, not the frame's own.
  auto* ok = new Vyk::StandardButton("&OK", this);
  auto* cancel = new Vyk::StandardButton("&Cancel", this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(nullptr, ok, cancel, nullptr, nullptr);
  ok->setDefault(true);
  SetInitialFocus(m_password);
}

// The field is a child widget, destroyed only after this body has run, so it can still be cleared
// here.
PasswordDialog::~PasswordDialog() { ClearPassword(); }

void PasswordDialog::ShowWrongPassword() {
  m_message->setText(tr("The password is incorrect. Enter the password again:"));
}

QString PasswordDialog::GetPassword() const { return m_password->text(); }

// data() detaches a shared string before returning, so the zeros never reach another QString
// holding the same text. SignaturesDialog relies on this when it wipes its local copy after
// assigning it to a member.
void PasswordDialog::Wipe(QString& secret) {
  if (secret.isEmpty())
    return;
  // Only a buffer this string owns alone may be overwritten.
  QChar* data = secret.data();
  std::fill(data, data + secret.size(), QChar(u'\0'));
  secret.clear();
}

void PasswordDialog::ClearPassword() {
  // The field keeps its own buffer: replace its text with as many blanks first,
  // so the characters do not linger in a buffer that is only released.
  const int length = m_password->text().size();
  if (length > 0)
    m_password->setText(QString(length, QChar(u' ')));
  m_password->clear();
}

} // namespace Vyk
} // namespace Brevanteclor
