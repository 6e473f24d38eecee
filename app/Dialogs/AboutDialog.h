#pragma once
// The about box: the program's name and version (its tool tip names the four
// libraries and their versions), a short notice, and a close button in the
// corner; Escape closes it too. Neutral texts of our own.
#include "app/Dialogs/LicensingDialog.h"

namespace Brevanteclor {
namespace Vyk {

class AboutDialog : public LicensingDialog {
  Q_OBJECT
public:
  explicit AboutDialog(QWidget* parent);
  // One line a library: common, conversion engine, PDF, text.
  static QString LibrariesText();
  QLabel* GetVersionLabel() const { return m_version; }

private:
  QLabel* m_version;
};

} // namespace Vyk
} // namespace Brevanteclor
