#pragma once
// What the libraries opened on first use share: the first of a few file
// names that loads and whose entry points all resolve.
#include <dlfcn.h>
#include <initializer_list>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {
namespace OnDemandLibrary {

template <typename F> bool Resolve(void* handle, const char* name, F& target) {
  target = reinterpret_cast<F>(dlsym(handle, name));
  return target != nullptr;
}

// The handle of the first name that loads (kept to the process, never to the
// symbols of later libraries) and that bind accepts; null when none does. A
// library the program already holds is found under its own name.
template <typename Bind> void* Open(std::initializer_list<const char*> names, Bind bind) {
  for (const char* name : names) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
      continue;
    if (bind(handle))
      return handle;
    dlclose(handle);
  }
  return nullptr;
}

// An entry point of an opened library (handle may be null: not opened), by
// name; missing() throws when the library or the entry point is not there.
template <typename F, typename Missing> F EntryOf(void* handle, const char* name, Missing missing) {
  F entry = handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
  if (!entry)
    missing();
  return entry;
}

// A library's entry points bound from the first of names that loads, or
// null. Set once by the caller and never freed: the library stays mapped
// for the process. Library befriends its Binder for its private
// constructor and Bind(handle).
template <typename Library> struct Binder {
  static Library* Load(std::initializer_list<const char*> names) {
    Library* library = new Library;
    if (Open(names, [library](void* handle) { return library->Bind(handle); }))
      return library;
    delete library;
    return nullptr;
  }
};

} // namespace OnDemandLibrary
} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
