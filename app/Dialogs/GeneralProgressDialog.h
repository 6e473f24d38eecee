#pragma once
// The progress panel of a background job of the application (a form
// submission among them).
#include "app/Dialogs/ProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

class GeneralProgressDialog : public ProgressDialog {
  Q_OBJECT
public:
  GeneralProgressDialog(const QString& message, QWidget* parent);

public slots:
  // The owner's operation ended: the panel closes.
  void OnProcessFinished();
};

} // namespace Vyk
} // namespace Brevanteclor
