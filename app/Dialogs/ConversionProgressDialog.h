#pragma once
// The progress panel of an engine operation (copying, searching); without
// cancellable it offers no Cancel.
#include "app/Dialogs/ProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

class ConversionProgressDialog : public ProgressDialog {
  Q_OBJECT
public:
  ConversionProgressDialog(const QString& message, bool cancellable, QWidget* parent);

public slots:
  // The owner's operation ended: the panel closes.
  void OnConversionFinished();
};

} // namespace Vyk
} // namespace Brevanteclor
