#pragma once
// The agreement of the first start, on the blue licensing frame: the
// agreement text and Accept and Decline. Return presses Decline unless Accept
// has the keyboard; closing or Decline declines; Escape does nothing. Without
// its text the agreement can only be declined.
#include "app/Dialogs/LicensingDialog.h"

namespace Brevanteclor {
namespace Vyk {

class StartupEULADialog : public LicensingDialog {
  Q_OBJECT
public:
  StartupEULADialog(QWidget* parent);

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
