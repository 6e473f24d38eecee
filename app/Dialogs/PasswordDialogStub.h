#pragma once
// Stand-in for the password dialog of the dialogs work: a plain input box
// under the dialog's class name, asking for the password of one file.
#include <QDialog>

class QLineEdit;

namespace Brevanteclor {
namespace Vyk {

class PasswordDialog : public QDialog {
  Q_OBJECT
public:
  // wrongBefore: the last password given did not open the file.
  PasswordDialog(const QString& fileName, bool wrongBefore, QWidget* parent);
  QString GetPassword() const;

private:
  QLineEdit* m_edit;
};

} // namespace Vyk
} // namespace Brevanteclor
