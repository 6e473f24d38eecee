#include "pdf/adp/memory/ObjRepPtr.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

ObjRepPtr::ObjRepPtr(Document* document, const COS::ObjID& id, const SwapablePtrBase& pointer) {
  // Checked before anything is shared or changed.
  if (!document || pointer.IsEmpty() || !id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  SetRef(pointer.GetRef());
  m_ref->Dirty = true;
  m_ref->Doc = document;
  m_ref->ID = id;
}

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
