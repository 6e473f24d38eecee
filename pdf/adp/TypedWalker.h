#pragma once
// Reaching every typed object behind the members of a typed object, for
// tools and checks that build a whole document (the probe, the corpus tests,
// the typed-document fuzz target) and for rewriting every object through its
// class. The walk reads the public members of the objects from outside: the
// key tables' rows show the pointers of typed dictionaries, the functions
// below those of the containers and of the few classes built without a table
// (TypedWalker.cpp); the walker decides what to do with each pointer it is
// shown: build it, count it, mark it modified, descend into it.
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>
#include <typeinfo>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class TypedWalker;

// What the walker may do with a pointer to class T without knowing T.
struct TypedOps {
  const std::type_info& type;
  // Builds (or finds) the object behind the pointer; raises as the access would.
  Memory::Swapable* (*load)(const Memory::SwapablePtrBase& pointer);
  // Records the object as changed, so that saving rewrites it through its class.
  void (*markModified)(const Memory::SwapablePtrBase& pointer);
  // Shows the walker the typed pointers that the loaded object holds.
  void (*walk)(Memory::Swapable& object, TypedWalker& walker);
};

// The class name without namespaces ("Dictionary_Annotation", "Array<...>").
std::string TypedClassName(const std::type_info& type);

class TypedWalker {
public:
  virtual ~TypedWalker() {}
  // One non-empty typed pointer held by a member of the object being walked.
  virtual void Reach(const Memory::SwapablePtrBase& pointer, const TypedOps& ops) = 0;
};

template <class T> class Array;
template <class T1, class T2> class Array2;
template <class T1, class T2> class FixedArray2;
template <class T> class Dictionary;
template <class T1, class T2> class Dictionary2;
template <class T1, class T2, class T3> class Dictionary3;
template <class T> class Dictionary_NameTreeNode;
template <class T1, class T2> class Dictionary_NameTreeNode2;
template <class T> class Dictionary_NumberTreeNode;

// Shows the walker the typed pointers an object holds, found from its class
// at run time: typed dictionaries through their key table, and the classes
// built without one. False when the object is an array or dictionary whose
// class it does not know (a container reached without its type), so a caller
// that must see every member can refuse; true for every other object.
bool WalkAnyTypedMembers(Memory::Swapable& object, TypedWalker& walker);

// The same for an object whose class is known where it is held; containers
// are shown by their elements or entries.
inline void WalkTypedMembers(Memory::Swapable& object, TypedWalker& walker) { WalkAnyTypedMembers(object, walker); }
template <class T> void WalkTypedMembers(Array<T>& array, TypedWalker& walker);
template <class T1, class T2> void WalkTypedMembers(Array2<T1, T2>& array, TypedWalker& walker);
template <class T1, class T2> void WalkTypedMembers(FixedArray2<T1, T2>& array, TypedWalker& walker);
template <class T> void WalkTypedMembers(Dictionary<T>& dictionary, TypedWalker& walker);
template <class T1, class T2> void WalkTypedMembers(Dictionary2<T1, T2>& dictionary, TypedWalker& walker);
template <class T1, class T2, class T3>
void WalkTypedMembers(Dictionary3<T1, T2, T3>& dictionary, TypedWalker& walker);
template <class T> void WalkTypedMembers(Dictionary_NameTreeNode<T>& node, TypedWalker& walker);
template <class T1, class T2> void WalkTypedMembers(Dictionary_NameTreeNode2<T1, T2>& node, TypedWalker& walker);
template <class T> void WalkTypedMembers(Dictionary_NumberTreeNode<T>& node, TypedWalker& walker);

template <class T> void WalkPointer(TypedWalker& walker, const Memory::SwapablePtr<T>& pointer);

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
// An object held as a T is walked as one; should it be of another class
// (a record shared by members of two classes), its own class decides.
template <class T> void Walk(Memory::Swapable& object, TypedWalker& walker) {
  if (T* typed = dynamic_cast<T*>(&object))
    WalkTypedMembers(*typed, walker);
  else
    WalkAnyTypedMembers(object, walker);
}
template <class T> const TypedOps& OpsOf() {
  static const TypedOps ops{typeid(T), &Load<T>, &MarkModified<T>, &Walk<T>};
  return ops;
}
} // namespace TypedWalkerSupport

// Shows the walker one member pointer; an empty pointer is nothing to reach.
template <class T> void WalkPointer(TypedWalker& walker, const Memory::SwapablePtr<T>& pointer) {
  if (!pointer.IsEmpty())
    walker.Reach(pointer, TypedWalkerSupport::OpsOf<T>());
}

template <class T> void WalkTypedMembers(Array<T>& array, TypedWalker& walker) {
  for (const auto& element : array)
    WalkPointer(walker, element);
}
template <class T1, class T2> void WalkTypedMembers(Array2<T1, T2>& array, TypedWalker& walker) {
  for (const auto& item : array) {
    WalkPointer(walker, item.first);
    WalkPointer(walker, item.second);
  }
}
template <class T1, class T2> void WalkTypedMembers(FixedArray2<T1, T2>& array, TypedWalker& walker) {
  for (const auto& item : array) {
    WalkPointer(walker, item.first);
    WalkPointer(walker, item.second);
  }
}
template <class T> void WalkTypedMembers(Dictionary<T>& dictionary, TypedWalker& walker) {
  for (const auto& entry : dictionary.items)
    WalkPointer(walker, entry.second);
}
template <class T1, class T2> void WalkTypedMembers(Dictionary2<T1, T2>& dictionary, TypedWalker& walker) {
  for (const auto& entry : dictionary.items1)
    WalkPointer(walker, entry.second);
  for (const auto& entry : dictionary.items2)
    WalkPointer(walker, entry.second);
}
template <class T1, class T2, class T3>
void WalkTypedMembers(Dictionary3<T1, T2, T3>& dictionary, TypedWalker& walker) {
  for (const auto& entry : dictionary.items1)
    WalkPointer(walker, entry.second);
  for (const auto& entry : dictionary.items2)
    WalkPointer(walker, entry.second);
  for (const auto& entry : dictionary.items3)
    WalkPointer(walker, entry.second);
}
template <class T> void WalkTypedMembers(Dictionary_NameTreeNode<T>& node, TypedWalker& walker) {
  for (const auto& kid : node.Kids)
    WalkPointer(walker, kid);
  for (const auto& entry : node.Names)
    WalkPointer(walker, entry.Value);
}
template <class T1, class T2> void WalkTypedMembers(Dictionary_NameTreeNode2<T1, T2>& node, TypedWalker& walker) {
  for (const auto& kid : node.Kids)
    WalkPointer(walker, kid);
  for (const auto& entry : node.Names) {
    WalkPointer(walker, entry.Value1);
    WalkPointer(walker, entry.Value2);
  }
}
template <class T> void WalkTypedMembers(Dictionary_NumberTreeNode<T>& node, TypedWalker& walker) {
  for (const auto& kid : node.Kids)
    WalkPointer(walker, kid);
  for (const auto& entry : node.Nums)
    WalkPointer(walker, entry.Value);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
