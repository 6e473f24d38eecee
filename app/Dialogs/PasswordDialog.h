#pragma once
// Asks for the password of a document or of a certificate file. What is typed
// is shown masked, lives only in the field and in the copy handed to the
// caller, and is wiped when the dialog is cleared or destroyed.
#include "app/Dialogs/Dialog.h"

namespace Brevanteclor {
namespace Vyk {

class Label;
class LineEdit;

class PasswordDialog : public Dialog {
  Q_OBJECT
public:
  PasswordDialog(const QString& filePath, bool forDocument, QWidget* parent);
  ~PasswordDialog() override;

  QString GetPassword() const;
  QString GetFilePath() const { return m_filePath; }
  // Empties the field for another attempt.
  void ClearPassword();
  LineEdit* GetPasswordEdit() const { return m_password; }
  // The last password given did not open the document: say so above the field.
  void ShowWrongPassword();

  // Overwrites the characters of a string in place, then empties it: for the
  // caller's copy once it has been used.
  static void Wipe(QString& secret);

private:
  QString m_filePath;
  LineEdit* m_password;
  Label* m_message = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
