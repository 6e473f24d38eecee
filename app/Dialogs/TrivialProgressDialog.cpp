#include "app/Dialogs/TrivialProgressDialog.h"

#include "app/Widgets/Progress/ProgressBar.h"
#include "app/Widgets/Progress/ProgressLabel.h"

namespace Brevanteclor {
namespace Vyk {

TrivialProgressDialog::TrivialProgressDialog(int minimum, int maximum, const QString& message, QWidget* parent)
    : ProgressDialog(message, false, parent) {
  m_bar->setRange(minimum, maximum);
  // The bar's range as the bar took it: reversed ends make an empty one.
  m_percent->SetRange(m_bar->minimum(), m_bar->maximum());
  FinishLayout();
}

void TrivialProgressDialog::OnProcessFinished() { accept(); }

} // namespace Vyk
} // namespace Brevanteclor
