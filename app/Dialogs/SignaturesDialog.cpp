/*
 * Lets the user pick a certificate file, has the document check its password and reports whether
 * to sign with it. A change of path, typed or browsed, passes through UpdateControls(), which
 * allows signing only while the file exists. The Sign button runs the password prompt until a
 * password fits or the user gives up. Exec() wraps the modal run and stores the defaults, so
 * callers should use it rather than exec().
 */
#include "app/Dialogs/SignaturesDialog.h"
#include "app/Widgets/CheckBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"
#include "app/Common/DebugMessages.h"

#include "app/Common/UIHelpers.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "app/Dialogs/PasswordDialog.h"
#include "app/Wrappers/PdfDocument.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

SignaturesDialog::SignaturesDialog(PdfDocument* document, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_document(document) {
  setWindowTitle("Signatures");
  RemoveHelpButton();
  auto* row = new QHBoxLayout;
  row->setSpacing(UIScaled(10));
  m_pathLabel = new Label(tr("Certificate File Path:"), this);
  m_path = new LineEdit(this);
  m_browse = new Vyk::StandardButton(tr("&Browse..."), this);
  row->addWidget(m_pathLabel);
  row->addWidget(m_path);
  row->addWidget(m_browse);
  m_mainLayout->addLayout(row);
  connect(m_path, &QLineEdit::textChanged, this, &SignaturesDialog::OnCertificateFilePathLineEditTextChanged);
  connect(m_browse, &QPushButton::clicked, this, &SignaturesDialog::OnBrowseButtonClicked);

  m_sign = new Vyk::StandardButton("&Sign", this);
  connect(m_sign, &QPushButton::clicked, this, &SignaturesDialog::OnSignButtonClicked);
  m_saveAsDefault = new CheckBox("S&ave as Default", this);
  m_saveAsDefault->setChecked(false);
  m_cancel = new Vyk::StandardButton("&Cancel", this);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(m_saveAsDefault, m_sign, m_cancel, nullptr, nullptr);
  m_sign->setDefault(true);
  // Needs every control to exist. The path's change signal leads to the same method, so the path
  // must not be set before m_sign has been created.
  UpdateControls();
}

SignaturesDialog::~SignaturesDialog() { WipePassword(); }

void SignaturesDialog::WipePassword() { PasswordDialog::Wipe(m_password); }

QString SignaturesDialog::GetCertificateFilePath() const { return m_path->text(); }

void SignaturesDialog::UpdateControls() {
  m_pathLabel->setEnabled(true);
  m_path->setEnabled(true);
  m_browse->setEnabled(true);
  m_sign->setEnabled(QFileInfo::exists(m_path->text()));
}

void SignaturesDialog::OnCertificateFilePathLineEditTextChanged(QString) { UpdateControls(); }

void SignaturesDialog::OnBrowseButtonClicked() {
  const QString path = FileDialogHelper::GetOpenFileName(this, tr("Certificate Files (*.pfx)"), nullptr);
  // An empty result leaves the earlier path in place. Setting a new one updates the Sign button
  // through textChanged.
  if (!path.isEmpty())
    m_path->setText(path);
}

void SignaturesDialog::OnSignButtonClicked() {
  // One prompt serves all attempts, with its field emptied before each. m_document is used without
  // a null check, so the dialog needs a document that stays alive while it runs.
  PasswordDialog prompt(m_path->text(), false, this);
  for (;;) {
    prompt.ClearPassword();
    if (prompt.exec() != QDialog::Accepted) {
      // Giving up on the password closes the signing dialog as well, not just the prompt.
      reject();
      return;
    }
    QString typed = prompt.GetPassword();
    const bool accepted = m_document->CheckSigningCertificate(m_path->text(), typed);
    if (accepted) {
      WipePassword();
      // Both strings share one buffer after this assignment; Wipe() detaches typed first, so the
      // member keeps the password for GetCertificatePassword().
      m_password = typed;
      PasswordDialog::Wipe(typed);
      prompt.ClearPassword();
      accept();
      return;
    }
    PasswordDialog::Wipe(typed);
  }
}

PDFSigningOptions::SigningType SignaturesDialog::Exec() {
  VYK_DEBUG << "HERE IS EXEC";
  if (exec() != QDialog::Accepted)
    return PDFSigningOptions::None;
  // The file is looked up again because it may have gone since Sign was pressed.
  const PDFSigningOptions::SigningType result =
      QFileInfo::exists(m_path->text()) ? PDFSigningOptions::DigSigOnly : PDFSigningOptions::None;
  if (m_saveAsDefault->isChecked()) {
    PDFSigningOptions& options = PDFSigningOptions::Instance();
    // With the file gone, the default type becomes None but the stored path is left as it was. A
    // cancelled dialog returns earlier and touches no options.
    if (result == PDFSigningOptions::DigSigOnly)
      options.SetCertFilePath(m_path->text());
    options.SetSigningType(result);
    options.Save();
  }
  return result;
}

} // namespace Vyk
} // namespace Brevanteclor
