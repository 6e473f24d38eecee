#pragma once
// The signing dialog: the certificate file (PKCS#12) to sign with, its
// password asked with the password box and checked by the document (asked
// again, empty, until it is right or the box is cancelled), and whether the
// file becomes the default. The password is kept only in memory for the
// caller, which wipes it after signing; it is never written or logged.
#include "app/Dialogs/Dialog.h"
#include "app/Options/PDFSigningOptions.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;

class SignaturesDialog : public Dialog {
  Q_OBJECT
public:
  typedef PDFSigningOptions::SigningType SigningType;

  SignaturesDialog(PdfDocument* document, QWidget* parent);
  ~SignaturesDialog() override;
  // Runs the dialog: DigSigOnly when a checked certificate was accepted and
  // still exists, None otherwise (Escape, Cancel, a cancelled password box).
  SigningType Exec();
  QString GetCertificateFilePath() const;
  QString GetCertificatePassword() const { return m_password; }
  // Overwrites the kept password.
  void WipePassword();

public slots:
  void OnCertificateFilePathLineEditTextChanged(QString text);
  void OnBrowseButtonClicked();
  void OnSignButtonClicked();

private:
  void UpdateControls();

  PdfDocument* m_document;
  QCheckBox* m_saveAsDefault;
  QLabel* m_pathLabel;
  QLineEdit* m_path;
  QPushButton* m_browse;
  QPushButton* m_sign;
  QPushButton* m_cancel;
  QString m_password;
};

} // namespace Vyk
} // namespace Brevanteclor
