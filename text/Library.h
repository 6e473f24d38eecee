#pragma once
// Counted start-up of the text library. The first start starts the common library,
// the last stop stops it; calls in between only count.
#include "common/Errors.h"

#include <string>

namespace Brevanteclor {
namespace JYV {

// The display name inside the library information text.
extern const char kLibraryName[];

// Never throw: failures come back as the list (empty on success). A list made by
// the common library is passed on unchanged.
KOB::Errors Initialize();
KOB::Errors UnInitialize();
bool IsInitialized();

void GetVersion(int& major, int& minor, int& patch);
std::string GetLibraryInfo();

} // namespace JYV
} // namespace Brevanteclor
