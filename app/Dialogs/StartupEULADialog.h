#pragma once
// The agreement of the first start, on the blue licensing frame: the
// agreement text and Accept and Decline. Return accepts; Escape, closing or
// Decline declines. Without its text the agreement can only be declined.
#include "app/Dialogs/LicensingDialog.h"

namespace Brevanteclor {
namespace Vyk {

class StartupEULADialog : public LicensingDialog {
  Q_OBJECT
public:
  // document: the agreement as HTML (the program's own by default).
  explicit StartupEULADialog(QWidget* parent, const QString& document = DocumentPath());
  static QString DocumentPath() { return QStringLiteral(":/Docs/EULA.html"); }

  TextEdit* GetTextView() const { return m_text; }
  StandardButton* GetAcceptButton() const { return m_accept; }
  StandardButton* GetDeclineButton() const { return m_decline; }

public slots:
  void OnAcceptButtonClicked();
  void OnDeclineButtonClicked();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  TextEdit* m_text;
  StandardButton* m_accept;
  StandardButton* m_decline;
};

} // namespace Vyk
} // namespace Brevanteclor
