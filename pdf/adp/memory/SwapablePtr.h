#pragma once
// The typed pointer through which every typed object is reached. A pointer to
// an indirect object loads it on first access; an empty pointer is an absent
// value.
//
// The class T provides:
//   T()                                   a new value;
//   T(Document&, const COS::ConstObjectPtr&)  a value read from a COS object;
//   static bool Accepts(Document&, const COS::Object&)  whether a COS object
//     (resolved, streams not decoded) is one T can be built from. The bases
//     give the kind tests; classes with a /Type or similar check narrow them.
#include "pdf/adp/memory/SwapablePtrBase.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Memory {

template <class T>
class SwapablePtr : public SwapablePtrBase {
public:
  SwapablePtr() noexcept {}
  // Shares the other handle's record whatever its type; the type is tested
  // on access only.
  SwapablePtr(const RefPtr& other) : SwapablePtrBase(other) {}
  // Takes ownership of a new object in a direct record.
  explicit SwapablePtr(T* object) : SwapablePtrBase(object) {}

  // The pointer for a value read from a COS dictionary or array. A Reference
  // shares the document's record of the object it names, unread; with
  // checkKind it first resolves it and stays empty unless T accepts it. A
  // direct value that T accepts is built at once; anything else leaves the
  // pointer empty without error (the key counts as absent).
  SwapablePtr(Document& document, const COS::ConstObjectPtr& object, bool checkKind) {
    if (!object)
      return;
    if (object->type == COS::Object::Type::Reference) {
      if (checkKind) {
        COS::ConstObjectPtr resolved = ResolveForKindTest(document, object);
        if (!resolved || !T::Accepts(document, *resolved))
          return;
      }
      ShareReference(document, object);
    } else if (T::Accepts(document, *object)) {
      Reset(new T(document, object));
    }
  }

  static Swapable* Create(Document* document, const COS::ConstObjectPtr& object) {
    return new T(*document, object);
  }

  T* operator->() { return Get(); }
  const T* operator->() const { return Get(); }
  T& operator*() { return *Get(); }
  const T& operator*() const { return *Get(); }

  // Call before changing an indirect object through operator->: the present
  // state goes into the open undo step and the record becomes dirty. Nothing
  // for a direct object, which its indirect owner saves.
  void MarkModified() const { MarkModifiedBase(&Create); }

  // Owns a new default value in a direct record.
  void New() { Reset(new T()); }

private:
  T* Get() const {
    T* typed = dynamic_cast<T*>(Access(&Create));
    if (!typed)
      typed = static_cast<T*>(Reclass(&Create));
    return typed;
  }
};

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
