#pragma once
// The library's media codes as the wrappers hand them on, unchanged: the
// numbers of its window kinds (0 floating .. 4 none) and of a clip's
// temporary-file permission (the clip's /TF entry).
#include <cstdint>

namespace Brevanteclor {
namespace Vyk {
namespace MUZWrappers {

typedef int32_t WindowType;
typedef int32_t TemporaryFile;

} // namespace MUZWrappers
} // namespace Vyk
} // namespace Brevanteclor
