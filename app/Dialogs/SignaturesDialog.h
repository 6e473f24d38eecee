#pragma once
// The signing dialog: the certificate file (PKCS#12) to sign with, its
// password asked with the password box and checked by the document (asked
// again, empty, until it is right or the box is cancelled), and whether the
// file becomes the default. The password is kept only in memory for the
// caller, which wipes it after signing; it is never written or logged.
#include "app/Dialogs/Dialog.h"
#include "app/Options/PDFSigningOptions.h"

namespace Brevanteclor {
namespace Vyk {

class CheckBox;
class Label;
class LineEdit;
class PdfDocument;
class StandardButton;

class SignaturesDialog : public Dialog {
  Q_OBJECT
public:
  SignaturesDialog(PdfDocument* document, QWidget* parent);
  // The kept password is overwritten before it is let go.
  ~SignaturesDialog() override;
  // Runs the dialog: DigSigOnly when a checked certificate was accepted and
  // still exists, None otherwise (Escape, Cancel, a cancelled password box).
  PDFSigningOptions::SigningType Exec();
  QString GetCertificateFilePath() const;
  QString GetCertificatePassword() const { return m_password; }

public slots:
  void OnCertificateFilePathLineEditTextChanged(QString text);
  void OnBrowseButtonClicked();
  void OnSignButtonClicked();

private:
  // Overwrites the kept password (the destructor and a refused password).
  void WipePassword();
  void UpdateControls();

  PdfDocument* m_document;
  CheckBox* m_saveAsDefault;
  Label* m_pathLabel;
  LineEdit* m_path;
  Vyk::StandardButton* m_browse;
  Vyk::StandardButton* m_sign;
  Vyk::StandardButton* m_cancel;
  QString m_password;
};

} // namespace Vyk
} // namespace Brevanteclor
