#pragma once
// Modules opened on first use: a shared object beside the program whose one
// extern "C" entry point hands out the object the program talks to.
#include "common/Raise.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace Brevanteclor {
namespace KOB {

// The object that the module at path gives from its entry point entryName,
// loaded once per path and kept for the process; "KOB::externalResourceNotFound"
// (path) when the file does not load, lacks the entry point or gives nothing.
template <typename Object> const Object& LoadModule(const std::string& path, const char* entryName) {
  typedef const Object* (*Entry)();
  static std::mutex mutex;
  static std::map<std::string, const Object*> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(path);
  if (found != loaded.end())
    return *found->second;
  // Never closed: the object and the code it runs stay for the process.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    KOB_THROW(externalResourceNotFound, path);
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, entryName));
  const Object* object = entry ? entry() : nullptr;
  if (!object) {
    ::dlclose(handle);
    KOB_THROW(externalResourceNotFound, path);
  }
  loaded.emplace(path, object);
  return *object;
}

} // namespace KOB
} // namespace Brevanteclor
