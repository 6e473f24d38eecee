#include "common/XmlLibrary.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"

#include <dlfcn.h>
#include <map>
#include <mutex>

namespace Brevanteclor {
namespace KOB {

const XmlModule::Library& LoadXmlModule(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, const XmlModule::Library*> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(path);
  if (found != loaded.end())
    return *found->second;
  // Never closed: the library and the code it runs stay for the process.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    KOB_THROW(externalResourceNotFound, path);
  auto entry = reinterpret_cast<XmlModule::Entry>(::dlsym(handle, XmlModule::kEntryName));
  const XmlModule::Library* library = entry ? entry() : nullptr;
  if (!library) {
    ::dlclose(handle);
    KOB_THROW(externalResourceNotFound, path);
  }
  loaded.emplace(path, library);
  return *library;
}

const XmlModule::Library& XmlLibrary() {
  static const XmlModule::Library* library = nullptr;
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  if (!library) {
    std::string folder = WStrToU8Sys(GetModuleFilePath());
    folder.erase(folder.find_last_of('/') + 1);
    library = &LoadXmlModule(folder + XmlModule::kFileName);
  }
  return *library;
}

} // namespace KOB
} // namespace Brevanteclor
