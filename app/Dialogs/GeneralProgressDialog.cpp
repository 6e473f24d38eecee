#include "app/Dialogs/GeneralProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

GeneralProgressDialog::GeneralProgressDialog(const QString& message, QWidget* parent)
    : ProgressDialog(message, false, parent) {
  FinishLayout();
}

void GeneralProgressDialog::OnProcessFinished() { accept(); }

} // namespace Vyk
} // namespace Brevanteclor
