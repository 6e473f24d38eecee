/*
 * Keeps one process-wide handle to the library's temporary folder and answers version queries from
 * constants. InitFileSystem creates the handle, the two path functions ask it for names, and
 * UnInitFileSystem releases it, after which set-up may be done again. These four share one locked
 * state; the version functions touch no state and work before set-up.
 */
#include "pdf/Base.h"

#include "common/FileSystem.h"
#include "common/Library.h"
#include "common/StringConversions.h"
#include "common/TempDirHandle.h"
#include "pdf/Raise.h"

#include <mutex>

namespace Brevanteclor {
namespace MUZ {

namespace BaseDetail {

// Major and minor also go to the temporary folder handle; the patch number is only reported, so
// changing it leaves the handle's arguments alone.
const int kVersionMajor = 3;
const int kVersionMinor = 0;
const int kVersionPatch = 8;
const char *const kDisplayName = "MUZ PDF Library";

// The library's file-system state. The mutex is held across every call into
// the handle, so the handle is never released while a path is being made; it
// is always taken before the handle's own mutex.
struct FileSystemState {
  std::mutex mutex;
  KOB::TempDirHandle *handle = nullptr;
};

// A function-local static is built on first use, even when two threads arrive together.
FileSystemState &GetFileSystemState() {
  static FileSystemState state;
  return state;
}

} // namespace BaseDetail

void InitFileSystem(const std::wstring &tempFolder) {
  BaseDetail::FileSystemState &state = BaseDetail::GetFileSystemState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.handle)
    MUZ_THROW(ERR_INCONSISTENCY);
  std::wstring name;
  KOB::StrToWStr("MUZ", name, L'?');
  // The handle is stored only once Create has returned, so if it throws, the state still counts as
  // not set up and a later call can try again.
  state.handle = KOB::TempDirHandle::Create(KOB::AppendPathSeparator(tempFolder), name, BaseDetail::kVersionMajor,
                                            BaseDetail::kVersionMinor);
}

void UnInitFileSystem() {
  BaseDetail::FileSystemState &state = BaseDetail::GetFileSystemState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.handle)
    return;
  state.handle->Release();
  state.handle = nullptr;
}

std::wstring GetTempDirPath() {
  BaseDetail::FileSystemState &state = BaseDetail::GetFileSystemState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.handle)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  return state.handle->GetDirPath();
}

std::wstring GetTempFilePath(const std::wstring &name, const std::wstring &extension) {
  BaseDetail::FileSystemState &state = BaseDetail::GetFileSystemState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.handle)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  return state.handle->GetFilePath(name, extension);
}

std::string GetLibraryInfo() {
  return KOB::MakeLibraryInfo(BaseDetail::kDisplayName, BaseDetail::kVersionMajor, BaseDetail::kVersionMinor,
                              BaseDetail::kVersionPatch);
}

void GetVersion(int32_t &major, int32_t &minor, int32_t &patch) {
  major = BaseDetail::kVersionMajor;
  minor = BaseDetail::kVersionMinor;
  patch = BaseDetail::kVersionPatch;
}

} // namespace MUZ
} // namespace Brevanteclor
