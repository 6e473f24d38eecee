#pragma once
// Warnings of the typed object model: things that did not stop an object
// from being built (an optional entry whose value was refused and is kept as
// read). They go to standard error unless the application installs a sink.
#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

typedef std::function<void(const std::string& text)> WarningSink;

// Installs sink (an empty one restores standard error); returns the previous.
WarningSink SetWarningSink(WarningSink sink);
void Warn(const std::string& text);

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
