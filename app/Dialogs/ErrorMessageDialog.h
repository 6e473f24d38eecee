#pragma once
// The modal error box: the error list's multi-line text with a copy button.
// One box at a time and only on the GUI thread: from another thread the box is
// posted to the GUI thread; while one is shown a further one is only logged.
#include "common/Errors.h"

#include <QDialog>

namespace Brevanteclor {
namespace Vyk {

class ErrorMessageDialog : public QDialog {
  Q_OBJECT
public:
  ErrorMessageDialog(const QString& text, QWidget* parent);

  static void Exec(const KOB::Errors& errors, QWidget* parent);
  static void Exec(const QString& text, QWidget* parent);
  // A box is being shown now.
  static bool IsShowing();

private slots:
  void CopyText();

private:
  QString m_text;
};

} // namespace Vyk
} // namespace Brevanteclor
