#include "app/Dialogs/ConversionProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

ConversionProgressDialog::ConversionProgressDialog(const QString& message, bool cancellable, QWidget* parent)
    : ProgressDialog(message, cancellable, parent) {
  FinishLayout();
}

void ConversionProgressDialog::OnConversionFinished() { accept(); }

} // namespace Vyk
} // namespace Brevanteclor
