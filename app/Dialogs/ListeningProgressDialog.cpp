#include "app/Dialogs/ListeningProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

ListeningProgressDialog::ListeningProgressDialog(bool cancellable, QWidget* parent)
    : ConversionProgressDialog(tr("Opening..."), cancellable, parent) {}

} // namespace Vyk
} // namespace Brevanteclor
