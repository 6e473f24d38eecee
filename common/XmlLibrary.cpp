/*
 * Finds the XML module in the program's own folder, loads it on first request and gives later
 * callers the same library.
 */
#include "common/XmlLibrary.h"

#include "common/FileSystem.h"
#include "common/ModuleLoader.h"
#include "common/Raise.h"
#include "common/StringConversions.h"

#include <mutex>

namespace Brevanteclor {
namespace KOB {

const XmlModule::Library& LoadXmlModule(const std::string& path) {
  return LoadModule<XmlModule::Library>(path, XmlModule::kEntryName);
}

const XmlModule::Library& XmlLibrary() {
  static const XmlModule::Library* library = nullptr;
  static std::mutex mutex;
  // Held during the load, so two threads cannot both load it. If loading throws, the pointer stays
  // null and the next call tries again.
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
