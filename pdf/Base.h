#pragma once
// Base of the PDF library: its temporary folder and file names, its name and
// version. (Its error names are in pdf/ErrorNames.h.)
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {

// Sets up the library's temporary folder: tempFolder when given (it must exist
// and be private to the user), else a per-user folder of the library's own.
// Raises "MUZ::ERR_INCONSISTENCY" when already set up (the old folder stays).
void InitFileSystem(const std::wstring &tempFolder);
// Releases the folder handle, deleting the files this process named in it.
// Harmless when not set up.
void UnInitFileSystem();
// Both raise "MUZ::ERR_NOT_INITIALIZED" before InitFileSystem.
std::wstring GetTempDirPath();
// A new unique path in the folder; name and extension are optional. Create the
// file with KOB::FileCreatePrivate.
std::wstring GetTempFilePath(const std::wstring &name, const std::wstring &extension);

std::string GetLibraryInfo();
void GetVersion(int32_t &major, int32_t &minor, int32_t &patch);

} // namespace MUZ
} // namespace Brevanteclor
