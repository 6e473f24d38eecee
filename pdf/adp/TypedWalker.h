#pragma once
// Reaching every typed object behind the members of a typed object, for
// tools and checks that build a whole document (the probe, the corpus tests,
// the typed-document fuzz target) and for rewriting every object through its
// class. Each class tells which typed pointers it holds (WalkMembers on
// Memory::Swapable; the key tables do it for typed dictionaries); the walker
// decides what to do with each pointer it is shown: build it, count it, mark
// it modified, descend into it.
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>
#include <typeinfo>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// What the walker may do with a pointer to class T without knowing T.
struct TypedOps {
  const std::type_info& type;
  // Builds (or finds) the object behind the pointer; raises as the access would.
  Memory::Swapable* (*load)(const Memory::SwapablePtrBase& pointer);
  // Records the object as changed, so that saving rewrites it through its class.
  void (*markModified)(const Memory::SwapablePtrBase& pointer);
};

// The class name without namespaces ("Dictionary_Annotation", "Array<...>").
std::string TypedClassName(const std::type_info& type);

class TypedWalker {
public:
  virtual ~TypedWalker() {}
  // One non-empty typed pointer held by a member of the object being walked.
  virtual void Reach(const Memory::SwapablePtrBase& pointer, const TypedOps& ops) = 0;
};

namespace TypedWalkerSupport {
// The walker keeps plain SwapablePtrBase copies of the pointers it is shown,
// so the typed pointer is made anew on the same record (never a cast).
template <class T> Memory::Swapable* Load(const Memory::SwapablePtrBase& pointer) {
  Memory::SwapablePtr<T> typed(pointer);
  return &*typed;
}
template <class T> void MarkModified(const Memory::SwapablePtrBase& pointer) {
  Memory::SwapablePtr<T>(pointer).MarkModified();
}
template <class T> const TypedOps& OpsOf() {
  static const TypedOps ops{typeid(T), &Load<T>, &MarkModified<T>};
  return ops;
}
} // namespace TypedWalkerSupport

// Shows the walker one member pointer; an empty pointer is nothing to reach.
template <class T> void WalkPointer(TypedWalker& walker, const Memory::SwapablePtr<T>& pointer) {
  if (!pointer.IsEmpty())
    walker.Reach(pointer, TypedWalkerSupport::OpsOf<T>());
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
