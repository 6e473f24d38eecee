#pragma once
// One HTTP or HTTPS request and its answer. The HTTP and TLS stack lives in a
// module of its own (libtovi_net.so beside the program), opened at the first
// exchange: a program that never goes on the network never maps it, nor the
// TLS libraries behind it.
#include "common/HttpFailure.h"
#include "common/HttpModule.h"
#include "common/HttpRequest.h"
#include "common/HttpTransfer.h"

#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {

// Sends request and hands the answer's body to sink chunk by chunk. Throws
// HttpFailure when no answer comes; "KOB::externalResourceNotFound" (the
// module's file) when the network module cannot be loaded.
HttpReply HttpExchange(const HttpRequest& request, const HttpModule::Sink& sink, HttpTransfer* transfer = nullptr);

// url's parts as the exchange would read them (the network module reads them);
// false when it is not a URL.
bool SplitUrl(const std::string& url, HttpModule::UrlParts& parts);

// The text of an empty URI with parameters as its query parameters, made by
// the network module ("?a=1&b=x%20y"; "" for none).
std::string QueryUri(const std::vector<std::pair<std::string, std::string>>& parameters);

// The network module loaded from path: its client, or "KOB::externalResourceNotFound"
// (path) when the file does not load or lacks the entry point. Kept loaded.
const HttpModule::Client& LoadHttpModule(const std::string& path);

} // namespace KOB
} // namespace Brevanteclor
