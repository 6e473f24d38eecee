#include "engine/Initialization.h"

#include "common/DataDirsHandle.h"
#include "common/FileSystem.h"
#include "common/Library.h"
#include "common/TempDirHandle.h"
#include "engine/Raise.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/input/OCR.h"
#include "pdf/dal/Initialization.h"
#include "text/Library.h"

#include <exception>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace Brevanteclor {
namespace WRT {

namespace InitializationDetail {

struct ReleaseHandle {
  template <class T> void operator()(T* handle) const {
    if (handle)
      handle->Release();
  }
};

struct State {
  std::mutex lock;
  int64_t counter = 0;
  // Shared so that a lookup with the handler can ask its handle without the
  // engine lock while a stop runs: the handle then lives until it is done.
  std::shared_ptr<KOB::DataDirsHandle> plainDirs;
  std::shared_ptr<KOB::DataDirsHandle> handlerDirs;
  std::shared_ptr<KOB::TempDirHandle> tempDir;
};

State& GetState() {
  static State state;
  return state;
}

KOB::Errors FromException(const char* function, int line) {
  try {
    throw;
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::exception& e) {
    return KOB::Errors(KOB::ErrorCode::FromException(e), function, line);
  } catch (...) {
    return KOB::Errors(KOB::ErrorCode(GetErrorCodeName(unknown)), function, line);
  }
}

} // namespace InitializationDetail

KOB::Errors Initialize(const std::vector<std::wstring>& resourceFolders, const std::wstring& tempBase,
                       KOB::MissingResourceHandler* handler) {
  namespace D = InitializationDetail;
  D::State& s = D::GetState();
  std::unique_lock<std::mutex> guard(s.lock, std::defer_lock);
  try {
    guard.lock();
    if (s.counter != 0) {
      ++s.counter;
      return KOB::Errors();
    }
    // A failing step ends the start where it is: what started before it stays
    // started (the libraries count their own starts) and the counter stays 0.
    KOB::Errors result = KOB::Initialize();
    if (!result.empty())
      return result;
    result = MUZ::DAL::Initialize(resourceFolders, tempBase, handler, MUZ::DAL::ColorSpaceGray18,
                                  MUZ::DAL::ColorSpaceSRGB, MUZ::DAL::ColorSpaceCMYK, true);
    if (!result.empty())
      return result;
    result = JYV::Initialize();
    if (!result.empty())
      return result;
    // Each folder ends with its separator: a resource name is joined to it as it stands.
    s.plainDirs.reset(KOB::DataDirsHandle::Create(nullptr, resourceFolders), D::ReleaseHandle());
    s.handlerDirs = handler ? std::shared_ptr<KOB::DataDirsHandle>(KOB::DataDirsHandle::Create(handler, resourceFolders),
                                                                   D::ReleaseHandle())
                            : s.plainDirs;
    s.tempDir.reset(KOB::TempDirHandle::Create(tempBase, L"WRT", 10, 0), D::ReleaseHandle());
    InitializeCommonFontsWithLinuxSubstitues(true);
    s.counter = 1;
    return KOB::Errors();
  } catch (...) {
    return D::FromException(__PRETTY_FUNCTION__, __LINE__);
  }
}

KOB::Errors UnInitialize() {
  namespace D = InitializationDetail;
  D::State& s = D::GetState();
  try {
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.counter == 0)
      return WRT_ERRORS(notInitialized);
    if (s.counter > 1) {
      --s.counter;
      return KOB::Errors();
    }
    // The recognition hook is stopped with the engine even though it holds
    // nothing today, so a real module plugged in later is released here too.
    OCR::UnInitialize();
    UnInitializeCommonFonts();
    // Releasing the temporary folder deletes the temporary files of this
    // process, unless a lookup still holds the handle; then the last holder does.
    s.tempDir.reset();
    s.handlerDirs.reset();
    s.plainDirs.reset();
    // A library that fails to stop keeps the ones below it running and the
    // counter at 1; a later stop runs this again.
    KOB::Errors result = JYV::UnInitialize();
    if (!result.empty())
      return result;
    result = MUZ::DAL::UnInitialize();
    if (!result.empty())
      return result;
    result = KOB::UnInitialize();
    if (!result.empty())
      return result;
    s.counter = 0;
    return KOB::Errors();
  } catch (...) {
    return D::FromException(__PRETTY_FUNCTION__, __LINE__);
  }
}

bool IsInitialized() noexcept {
  InitializationDetail::State& s = InitializationDetail::GetState();
  std::unique_lock<std::mutex> guard(s.lock, std::defer_lock);
  try {
    guard.lock();
  } catch (...) {
    return false;
  }
  return s.counter != 0;
}

std::wstring GetResourceFullPath(const std::wstring& name, bool useHandler) {
  InitializationDetail::State& s = InitializationDetail::GetState();
  std::shared_ptr<KOB::DataDirsHandle> handle;
  {
    // A handle without the application's handler downloads nothing and calls
    // nothing back: it is asked under the lock. Only the handler, which may
    // download, runs off it.
    std::lock_guard<std::mutex> guard(s.lock);
    if (!useHandler || s.handlerDirs == s.plainDirs) {
      if (!s.plainDirs)
        WRT_THROW(notInitialized);
      return s.plainDirs->GetResourceFullPath(name);
    }
    handle = s.handlerDirs;
    if (!handle)
      WRT_THROW(notInitialized);
  }
  return handle->GetResourceFullPath(name);
}

std::wstring GetTempDirPath() {
  InitializationDetail::State& s = InitializationDetail::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.tempDir)
    WRT_THROW(notInitialized);
  return s.tempDir->GetDirPath();
}

std::wstring GetTempFilePath(const std::wstring& prefix, const std::wstring& extension) {
  InitializationDetail::State& s = InitializationDetail::GetState();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.tempDir)
    WRT_THROW(notInitialized);
  return s.tempDir->GetFilePath(prefix, extension);
}

std::wstring GenerateName(const Names& names, const std::wstring& prefix) {
  // A set makes each candidate one look-up, so a long list costs linear time.
  const std::unordered_set<std::wstring> taken(names.begin(), names.end());
  for (int64_t n = 0; n <= 2147483646; ++n) {
    std::wstring candidate = prefix + std::to_wstring(n);
    if (!taken.count(candidate))
      return candidate;
  }
  WRT_THROW(outOfRange);
}

} // namespace WRT
} // namespace Brevanteclor
