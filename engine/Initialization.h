#pragma once
// Counted start-up and shut-down of the engine: the libraries under it, its
// resource folders, its temporary folder and the font catalogue. The first
// start does the work, the last stop undoes it.
#include "common/Errors.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class MissingResourceHandler;
}
namespace WRT {

typedef std::vector<std::wstring> Names;

// resourceFolders: searched in order, each ending with the path separator (a
// resource name is joined to it as it stands); tempBase: empty for the
// private per-user folder under the system's temporary folder. A failed
// start leaves started what started before the failure. Never throws.
KOB::Errors Initialize(const std::vector<std::wstring>& resourceFolders, const std::wstring& tempBase,
                       KOB::MissingResourceHandler* handler);
// The last stop releases the engine's own state, then stops the libraries;
// the first library that fails ends it, the counter left at 1.
KOB::Errors UnInitialize();
// Read under the start-up lock; false when the lock cannot be taken.
bool IsInitialized() noexcept;

// "WRT::notInitialized" before start-up. The handler, when asked, runs
// without the engine's lock.
std::wstring GetResourceFullPath(const std::wstring& name, bool useHandler);
std::wstring GetTempDirPath();
// A path in the engine's temporary folder at which nothing exists yet.
std::wstring GetTempFilePath(const std::wstring& prefix, const std::wstring& extension);

// prefix followed by the first number from 0 not in names; "WRT::outOfRange" when none is free.
std::wstring GenerateName(const Names& names, const std::wstring& prefix);

} // namespace WRT
} // namespace Brevanteclor
