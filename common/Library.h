#pragma once
// Counted start-up of the common library and the information text that every
// library of the program publishes about itself.
#include "common/Errors.h"

#include <locale.h>
#include <string>

namespace Brevanteclor {
namespace KOB {

// The company name that heads every library information text, and the common
// library's display name.
extern const char kLibraryVendorText[];
extern const char kLibraryName[];

// Counted start and stop; the first start creates the process-wide "C" locale
// object, the last stop frees it. Both return the failure list instead of throwing.
Errors Initialize();
Errors UnInitialize();
bool IsInitialized();

// The "C" locale object for the locale-taking number conversions. Throws
// "KOB::notInitialized" while the library is not initialised. Read without a lock:
// callers keep the library initialised for as long as they use the handle.
locale_t GetStdLocale();

void GetVersion(int& major, int& minor, int& patch);
std::string GetLibraryInfo();

// "<vendor> <name> <major>.<minor>.<patch>", numbers in the "C" locale; a null
// name counts as the empty text.
std::string MakeLibraryInfo(const char* name, int major, int minor, int patch);

} // namespace KOB
} // namespace Brevanteclor
