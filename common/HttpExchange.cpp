#include "common/HttpExchange.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"

#include <dlfcn.h>
#include <map>

namespace Brevanteclor {
namespace KOB {

const HttpModule::Client& LoadHttpModule(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, const HttpModule::Client*> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(path);
  if (found != loaded.end())
    return *found->second;
  // Never closed: the client and the code it runs stay for the process.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    KOB_THROW(externalResourceNotFound, path);
  auto entry = reinterpret_cast<HttpModule::Entry>(::dlsym(handle, HttpModule::kEntryName));
  const HttpModule::Client* client = entry ? entry() : nullptr;
  if (!client) {
    ::dlclose(handle);
    KOB_THROW(externalResourceNotFound, path);
  }
  loaded.emplace(path, client);
  return *client;
}

namespace HttpExchangeDetail {

const HttpModule::Client& Client() {
  // Beside the program (the build's bin folder and an installed program's own).
  std::string folder = WStrToU8Sys(GetModuleFilePath());
  folder.erase(folder.find_last_of('/') + 1);
  return LoadHttpModule(folder + HttpModule::kFileName);
}

} // namespace HttpExchangeDetail

HttpReply HttpExchange(const HttpRequest& request, const HttpModule::Sink& sink, HttpTransfer* transfer) {
  const HttpModule::Client& client = HttpExchangeDetail::Client();
  HttpModule::Outcome outcome;
  client.Exchange(request, sink, transfer, outcome);
  if (outcome.failed)
    throw HttpFailure(outcome.kind, outcome.text);
  return outcome.reply;
}

} // namespace KOB
} // namespace Brevanteclor
