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
  AboutDialog(QWidget* parent);

  // The maker's mark, 126 by 20 pixels, at the bottom right.
  class Logo : public QWidget {
  public:
    explicit Logo(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
  };
};

} // namespace Vyk
} // namespace Brevanteclor
