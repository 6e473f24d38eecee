#pragma once
// The untyped part of every typed pointer: identity, loading and the undo
// announcement of a change. SwapablePtr<T> adds the typed access.
#include "pdf/adp/memory/RefPtr.h"
#include "pdf/cos/ObjectPtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

class SwapablePtrBase : public RefPtr {
public:
  typedef Swapable* (*CreatorFunc)(Document* document, const COS::ConstObjectPtr& object);

  SwapablePtrBase() noexcept {}
  explicit SwapablePtrBase(Swapable* object) : RefPtr(object) {}
  SwapablePtrBase(const RefPtr& other) : RefPtr(other) {}

  // {0, 0} for a direct record. "MUZ::ERR_MM_GENERAL_FAILURE" when empty.
  COS::ObjID GetObjID() const;
  bool IsIndirect() const;
  bool IsDirect() const { return !IsIndirect(); }
  // True when the object is in memory now (an empty handle is not).
  bool IsLoaded() const { return m_ref && m_ref->Object; }

  // Builds the object of an indirect record from its current COS form (the
  // swap store for a dirty record, the file otherwise). The record owns the
  // object only once create succeeded. "MUZ::ERR_MM_INCONSISTENCY" for an
  // empty handle, a direct record or a record already loaded.
  void LoadObject(CreatorFunc create) const;
  // Records the object's present state in the open undo step before a change.
  // "MUZ::ERR_MM_INCONSISTENCY" for an empty handle or a direct record.
  void OnSetNew() const;

protected:
  // The object, loaded when needed; each call is a use of the record.
  // "MUZ::ERR_MM_GENERAL_FAILURE" for an empty handle.
  Swapable* Access(CreatorFunc create) const;
  // MarkModified without the type: backup, then load and flag dirty once.
  void MarkModifiedBase(CreatorFunc create) const;
  // Creator steps that need the document: the record of the object a
  // Reference names (shared, not read).
  void ShareReference(Document& document, const COS::ConstObjectPtr& reference);
  // The COS object a Reference names, read without decoding stream data so
  // that a kind test costs no filter run; null when it cannot be read.
  static COS::ConstObjectPtr ResolveForKindTest(Document& document, const COS::ConstObjectPtr& reference);
  // The loaded indirect object is of another class than the pointer's (one
  // PDF object reached from members of two classes: a function that is also
  // a plain stream, a structure element that is also a marked-content
  // parent): rebuilds it with create from its present COS form (as read, or
  // as changed when dirty) and puts the new object in the record, so that
  // every holder reaches the same object and a change is never lost; the
  // next holder of the other class rebuilds it again. When create fails the
  // old object stays. "MUZ::ERR_MM_INCONSISTENCY" for a direct record (it has
  // no document to build with) or a pinned object (a guard holds it in
  // place). The record is kept either way, so other holders are unaffected.
  Swapable* Reclass(CreatorFunc create) const;
  [[noreturn]] static void RaiseWrongClass();
};

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
