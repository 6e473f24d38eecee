#pragma once
// The progress panel of a count of steps (printing: 0 to the pages to
// print), the bar and percentage over minimum to maximum.
#include "app/Dialogs/ProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

class TrivialProgressDialog : public ProgressDialog {
  Q_OBJECT
public:
  TrivialProgressDialog(int minimum, int maximum, const QString& message, QWidget* parent);

public slots:
  // The owner's operation ended: the panel closes.
  void OnProcessFinished();
};

} // namespace Vyk
} // namespace Brevanteclor
