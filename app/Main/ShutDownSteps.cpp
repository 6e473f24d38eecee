#include "app/Main/ShutDownSteps.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MessagesLogger.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
// Shut-down lines carry the entry function as their function part.
const char kMain[] = "int main(int, char**)";
} // namespace

void RunShutDownStep(const char* file, int line, const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    LogStream(MessagesLogger::BeginEntry(file, line, kMain))
        << ErrorsToQString(KOB::Errors(GetErrorName(ERR_UNKNOWN), kMain, line));
  }
}

void ShutDownLibrary(const char* file, int line, bool (*isInitialized)(), KOB::Errors (*unInitialize)(),
                     const char* logLine, int failureCode, int& exitCode) {
  RunShutDownStep(file, line, [&]() {
    if (!isInitialized())
      return;
    LogStream(MessagesLogger::BeginEntry(file, line, kMain)) << QString(logLine);
    const KOB::Errors errors = unInitialize();
    if (!errors.empty()) {
      LogStream(MessagesLogger::BeginEntry(file, line, kMain)) << ErrorsToQString(errors);
      if (exitCode == 0)
        exitCode = failureCode;
    }
  });
}

} // namespace Vyk
} // namespace Brevanteclor
