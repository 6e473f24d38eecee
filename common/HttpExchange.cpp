#include "common/HttpExchange.h"

#include "common/FileSystem.h"
#include "common/ModuleLoader.h"
#include "common/Raise.h"
#include "common/StringConversions.h"

namespace Brevanteclor {
namespace KOB {

const HttpModule::Client& LoadHttpModule(const std::string& path) {
  return LoadModule<HttpModule::Client>(path, HttpModule::kEntryName);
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

bool SplitUrl(const std::string& url, HttpModule::UrlParts& parts) {
  return HttpExchangeDetail::Client().SplitUrl(url, parts);
}

std::string QueryUri(const std::vector<std::pair<std::string, std::string>>& parameters) {
  return HttpExchangeDetail::Client().QueryUri(parameters);
}

} // namespace KOB
} // namespace Brevanteclor
