#pragma once
// The steps that take the program down after its event loop. Each is guarded
// on its own: whatever it throws is logged as an unknown error of the entry
// function, and the next step runs.
#include "common/Errors.h"

#include <functional>

namespace Brevanteclor {
namespace Vyk {

// Runs one step; an exception of any kind is logged with the step's source
// file and line. The log lines are the entry function's: the caller passes
// where it stands in it.
void RunShutDownStep(const char* file, int line, const std::function<void()>& step);

// One library's shut-down: skipped without a log line when the library is not
// initialised; otherwise the log line, then its shut-down, whose errors are
// logged and set exitCode to failureCode only while it is still 0, so that the
// code names the first library that failed.
void ShutDownLibrary(const char* file, int line, bool (*isInitialized)(), KOB::Errors (*unInitialize)(),
                     const char* logLine, int failureCode, int& exitCode);

} // namespace Vyk
} // namespace Brevanteclor
