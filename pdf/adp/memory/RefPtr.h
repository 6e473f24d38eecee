#pragma once
// A counted handle on a shared object record. Copies share the record; the
// last handle of a record deletes it together with its object.
#include "pdf/adp/memory/SwapableRef.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

class Swapable;

class RefPtr {
public:
  RefPtr() noexcept {}
  // A direct record owning the object; a null object gives an empty handle.
  explicit RefPtr(Swapable* object);
  // A new indirect record of the document, not loaded, stamped with the
  // document's next use. "MUZ::ERR_WRONG_PARAM" for a null document or an
  // invalid identifier.
  RefPtr(Document* document, const COS::ObjID& id);
  RefPtr(const RefPtr& other) { SetRef(other.m_ref); }
  RefPtr(RefPtr&& other) noexcept : m_ref(other.m_ref) { other.m_ref = nullptr; }
  RefPtr& operator=(const RefPtr& other) {
    SetRef(other.m_ref);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept;
  virtual ~RefPtr();

  // Releases the current record, then owns the object in a new direct record.
  void Reset(Swapable* object = nullptr);
  // Drops this handle's share; the handle is empty afterwards. A record whose
  // count is already 0 raises "MUZ::ERR_INCONSISTENCY".
  void ReleaseRef() const;
  // Marks a use of an indirect record with the document's next clock value.
  // "MUZ::ERR_MM_INCONSISTENCY" for an indirect record without document.
  void IncTimeStamp() const;

  bool IsEmpty() const { return m_ref == nullptr; }
  explicit operator bool() const { return m_ref != nullptr; }
  // The shared record (null for an empty handle). For the document and tests.
  SwapableRef* GetRef() const { return m_ref; }
  bool operator==(const RefPtr& other) const { return m_ref == other.m_ref; }
  bool operator!=(const RefPtr& other) const { return m_ref != other.m_ref; }

protected:
  void SetRef(SwapableRef* ref);

  mutable SwapableRef* m_ref = nullptr;
};

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
