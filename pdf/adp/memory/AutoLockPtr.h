#pragma once
// Keeps a loaded indirect object in memory for the guard's life: a stream
// load elsewhere in the document may otherwise drop it. Pinning does not load.
#include "pdf/adp/memory/SwapablePtrBase.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

class AutoLockPtr : protected RefPtr {
public:
  // An empty or direct pointer gives an empty guard (direct objects are never
  // swapped). More than 65,535 pins of one record raise
  // "MUZ::ERR_NOT_ENOUGH_RESOURCES".
  explicit AutoLockPtr(const SwapablePtrBase& pointer);
  AutoLockPtr(const AutoLockPtr&) = delete;
  AutoLockPtr& operator=(const AutoLockPtr&) = delete;
  ~AutoLockPtr() override;
};

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
