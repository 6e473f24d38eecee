#pragma once
// The agreement of the first start. Return accepts; Escape, closing or
// Decline declines.
#include <QDialog>

namespace Brevanteclor {
namespace Vyk {

class StartupEULADialog : public QDialog {
  Q_OBJECT
public:
  explicit StartupEULADialog(QWidget* parent);
  static QString AgreementText();
};

} // namespace Vyk
} // namespace Brevanteclor
