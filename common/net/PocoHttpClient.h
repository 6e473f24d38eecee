#pragma once
// The network module's side of HttpExchange: Poco's HTTP and TLS clients.
#include "common/HttpModule.h"

#include <exception>

namespace Brevanteclor {
namespace KOB {
namespace PocoHttpClient {

// The kind of failure an exception of Poco's clients stands for; other for
// anything else.
HttpFailure::Kind KindOf(const std::exception& exception);

} // namespace PocoHttpClient
} // namespace KOB
} // namespace Brevanteclor
