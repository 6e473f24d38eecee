#pragma once
// The developer's trace messages of the window's parts. They go through the
// logging category "tovi.debug", which is off unless switched on, e.g.
//   QT_LOGGING_RULES="tovi.debug.debug=true" tovi file.pdf
// (a rule's last ".debug" names the message type, so "tovi.debug=true"
// alone would mean a category "tovi"), so that a normal run prints nothing.
#include <QLoggingCategory>

namespace Brevanteclor {
namespace Vyk {
Q_DECLARE_LOGGING_CATEGORY(DebugMessages)
} // namespace Vyk
} // namespace Brevanteclor

#define VYK_DEBUG qCDebug(::Brevanteclor::Vyk::DebugMessages)
