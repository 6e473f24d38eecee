#pragma once
// The modal error box: the text of what failed, with a copy button.
#include "common/Errors.h"

#include "app/Dialogs/MessageDialog.h"
#include "app/Widgets/StandardButton.h"

#include <QString>
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class ErrorMessageDialog : public MessageDialog {
  Q_OBJECT
public:
  ErrorMessageDialog(const QString& text, QWidget* parent);

  // The list's multi-line text: per error, newest last, "#n:" and its code,
  // function, line and data lines.
  static void Exec(const KOB::Errors& errors, QWidget* parent);
  static void Exec(const QString& text, QWidget* parent);

public slots:
  // Puts exactly the shown text on the clipboard.
  void CopyErrorToClipboard();

private:
  QString m_text;
  StandardButton* m_copy;
};

} // namespace Vyk
} // namespace Brevanteclor
