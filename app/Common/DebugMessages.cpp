#include "app/Common/DebugMessages.h"

namespace Brevanteclor {
namespace Vyk {
// Warnings and worse only, unless the rules switch the debug level on.
Q_LOGGING_CATEGORY(DebugMessages, "tovi.debug", QtWarningMsg)
} // namespace Vyk
} // namespace Brevanteclor
