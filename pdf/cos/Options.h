#pragma once
// Behaviour switches of a file-level document, fixed when it is opened or created.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct Options {
  // Decoded object streams are kept (in private temporary files) for later reads.
  bool CacheObjStms = true;
  // When every object number is taken, a freed number may be handed out again.
  bool ReuseFreeObjNos = true;
  // The writer flushes an object stream once it holds this many objects.
  uint16_t MaxObjStmObjects = 200;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
