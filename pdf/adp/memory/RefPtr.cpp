#include "pdf/adp/memory/RefPtr.h"

#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/memory/Swapable.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

RefPtr::RefPtr(Swapable* object) {
  Reset(object);
}

RefPtr::RefPtr(Document* document, const COS::ObjID& id) {
  if (!document || !id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  SwapableRef* ref = new SwapableRef;
  ref->ID = id;
  ref->Doc = document;
  m_ref = ref;
  IncTimeStamp();
}

RefPtr& RefPtr::operator=(RefPtr&& other) noexcept {
  if (this != &other) {
    if (m_ref != other.m_ref) {
      try {
        ReleaseRef();
      } catch (...) {
      }
      m_ref = other.m_ref;
    } else if (other.m_ref) {
      // Same record held twice: one share goes.
      --other.m_ref->RefCount;
    }
    other.m_ref = nullptr;
  }
  return *this;
}

RefPtr::~RefPtr() {
  // A count already at 0 means an earlier fault; a destructor must not throw,
  // so the handle just lets go.
  try {
    ReleaseRef();
  } catch (...) {
    m_ref = nullptr;
  }
}

void RefPtr::SetRef(SwapableRef* ref) {
  if (ref == m_ref)
    return;
  ReleaseRef();
  if (ref) {
    ++ref->RefCount;
    m_ref = ref;
  }
}

void RefPtr::Reset(Swapable* object) {
  ReleaseRef();
  if (object) {
    SwapableRef* ref = new SwapableRef;
    ref->Object = object;
    m_ref = ref;
  }
}

void RefPtr::ReleaseRef() const {
  SwapableRef* ref = m_ref;
  if (!ref)
    return;
  m_ref = nullptr;
  uint32_t count = ref->RefCount.load();
  do {
    if (count == 0)
      MUZ_THROW(ERR_INCONSISTENCY);
  } while (!ref->RefCount.compare_exchange_weak(count, count - 1));
  if (count == 1) {
    delete ref->Object;
    delete ref;
  }
}

void RefPtr::IncTimeStamp() const {
  if (!m_ref)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  if (!m_ref->IsIndirect())
    return;
  if (!m_ref->Doc)
    MUZ_THROW(ERR_MM_INCONSISTENCY);
  m_ref->TimeStamp = m_ref->Doc->NextUse();
}

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
