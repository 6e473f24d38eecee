#pragma once
// The modal error box: what failed in plain words, with a copy button.
// One box at a time and only on the GUI thread: from another thread the box is
// posted to the GUI thread; while one is shown a further one is only logged.
#include "common/Errors.h"

#include "app/Dialogs/MessageDialog.h"

namespace Brevanteclor {
namespace Vyk {

class ErrorMessageDialog : public MessageDialog {
  Q_OBJECT
public:
  ErrorMessageDialog(const QString& text, QWidget* parent);

  // The list in plain words (the codes, functions and lines go to the log);
  // lead names the action or the file that failed, above them.
  static void Exec(const KOB::Errors& errors, QWidget* parent);
  static void Exec(const QString& lead, const KOB::Errors& errors, QWidget* parent);
  static void Exec(const QString& text, QWidget* parent);
  // A box is being shown now.
  static bool IsShowing();
  QPushButton* GetCopyButton() const { return m_copy; }

public slots:
  // Puts exactly the shown text on the clipboard.
  void CopyErrorToClipboard();

private:
  QString m_text;
  StandardButton* m_copy;
};

} // namespace Vyk
} // namespace Brevanteclor
