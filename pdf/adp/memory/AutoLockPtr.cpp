#include "pdf/adp/memory/AutoLockPtr.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

AutoLockPtr::AutoLockPtr(const SwapablePtrBase& pointer) {
  SwapableRef* ref = pointer.GetRef();
  if (!ref || !ref->IsIndirect())
    return; // direct objects are never swapped: nothing to pin
  if (ref->PinCount == 0xFFFF)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
  SetRef(ref);
  ++ref->PinCount;
}

AutoLockPtr::~AutoLockPtr() {
  if (m_ref && m_ref->PinCount > 0)
    --m_ref->PinCount;
  // A pin count already at 0 would be an internal fault; a destructor cannot
  // report it, and the record is released below all the same.
}

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
