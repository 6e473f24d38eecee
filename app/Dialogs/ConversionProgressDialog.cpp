/*
 * A progress panel that closes as accepted when its operation finishes.
 */
#include "app/Dialogs/ConversionProgressDialog.h"

#include "app/Widgets/Progress/CloseButton.h"
#include "app/Widgets/Progress/StandardButton.h"

namespace Brevanteclor {
namespace Vyk {

ConversionProgressDialog::ConversionProgressDialog(const QString& message, bool cancellable, QWidget* parent)
    : ProgressDialog(message, false, parent) {
  // The cross is hidden along with Cancel, so neither button offers to stop an operation that
  // cannot be stopped.
  if (!cancellable) {
    m_cancel->hide();
    m_close->hide();
  }
  FinishLayout();
}

void ConversionProgressDialog::OnConversionFinished() { accept(); }

} // namespace Vyk
} // namespace Brevanteclor
