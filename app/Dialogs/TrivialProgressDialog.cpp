#include "app/Dialogs/TrivialProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

TrivialProgressDialog::TrivialProgressDialog(int minimum, int maximum, const QString& message, QWidget* parent)
    : ProgressDialog(message, true, parent) {
  SetRange(minimum, maximum);
  FinishLayout();
}

void TrivialProgressDialog::OnProcessFinished() { accept(); }

} // namespace Vyk
} // namespace Brevanteclor
