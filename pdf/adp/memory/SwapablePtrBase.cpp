#include "pdf/adp/memory/SwapablePtrBase.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/memory/ObjRepPtr.h"
#include "pdf/adp/memory/Swapable.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

COS::ObjID SwapablePtrBase::GetObjID() const {
  if (!m_ref)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  return m_ref->IsIndirect() ? m_ref->ID : COS::ObjID();
}

bool SwapablePtrBase::IsIndirect() const {
  if (!m_ref)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  return m_ref->IsIndirect();
}

void SwapablePtrBase::LoadObject(CreatorFunc create) const {
  if (!m_ref || !m_ref->IsIndirect() || m_ref->Object)
    MUZ_THROW(ERR_MM_INCONSISTENCY);
  if (!m_ref->Doc)
    MUZ_THROW(ERR_MM_INCONSISTENCY); // the document is gone
  // Held as the only owner: a stream built from it may keep it instead of
  // copying its data.
  const COS::ConstObjectPtr object = m_ref->Doc->LoadCOSObject(m_ref->ID, m_ref->Dirty);
  Swapable* built = nullptr;
  try {
    built = create(m_ref->Doc, object);
  } catch (...) {
    // A dirty object was taken out of the swap store to be built: put it back
    // so that a failed load never loses the only copy of a change.
    if (m_ref->Dirty)
      m_ref->Doc->ReturnToSwapStore(m_ref->ID, *object);
    throw;
  }
  m_ref->Object = built;
}

void SwapablePtrBase::OnSetNew() const {
  if (!m_ref || !m_ref->IsIndirect() || !m_ref->Doc)
    MUZ_THROW(ERR_MM_INCONSISTENCY);
  m_ref->Doc->BackupObject(m_ref, Document::Modified);
}

Swapable* SwapablePtrBase::Access(CreatorFunc create) const {
  if (!m_ref)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  IncTimeStamp();
  if (!m_ref->Object)
    LoadObject(create);
  return m_ref->Object;
}

void SwapablePtrBase::MarkModifiedBase(CreatorFunc create) const {
  if (!m_ref || !m_ref->IsIndirect())
    return;
  // The backup comes first; a clean record needs no state kept, since the
  // file holds it.
  OnSetNew();
  if (m_ref->Dirty)
    return;
  // Loaded before it is flagged: a dirty record must be in memory or in the
  // swap store.
  IncTimeStamp();
  if (!m_ref->Object)
    LoadObject(create);
  m_ref->Dirty = true;
}

void SwapablePtrBase::ShareReference(Document& document, const COS::ConstObjectPtr& reference) {
  const ObjRepPtr entry = document.GetObjectPtr(reference);
  SetRef(entry.GetRef());
}

COS::ConstObjectPtr SwapablePtrBase::ResolveForKindTest(Document& document, const COS::ConstObjectPtr& reference) {
  return document.GetCOSObjectForKindTest(*reference);
}

Swapable* SwapablePtrBase::Reclass(CreatorFunc create) const {
  if (!m_ref || !m_ref->IsIndirect() || !m_ref->Doc || !m_ref->Object || m_ref->PinCount > 0)
    RaiseWrongClass();
  const COS::ObjectPtr form =
      m_ref->Dirty ? m_ref->Object->SaveSerialize() : m_ref->Doc->LoadCOSObject(m_ref->ID, false);
  Swapable* built = create(m_ref->Doc, form);
  delete m_ref->Object;
  m_ref->Object = built;
  return built;
}

void SwapablePtrBase::RaiseWrongClass() {
  MUZ_THROW(ERR_MM_INCONSISTENCY);
}

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
