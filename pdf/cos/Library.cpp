#include "pdf/cos/Library.h"

#include "common/DataDirsHandle.h"
#include "common/DataDirsHandleImpl.h"
#include "common/ErrorCode.h"
#include "common/ErrorNames.h"
#include "common/FileSystem.h"
#include "common/Library.h"
#include "common/MissingResourceHandler.h"
#include "pdf/Base.h"
#include "pdf/Raise.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/TiffLibrary.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace COSLibraryDetail {

// The scratch buffer's size when Initialize is given 0: 50 MiB.
const size_t kDefaultBufferSize = 52428800;
// At most this many documents hold an ID at a time.
const size_t kDocumentIDSlots = 100;

// Everything here is guarded by `mutex`, the layer's module lock. Lock order:
// module lock, then the common library's lock, the PDF library's file-system
// lock, the scratch buffer. The missing-resource handler runs with none of them.
struct State {
  std::mutex mutex;
  std::condition_variable handlerDone;
  int64_t counter = 0;
  KOB::DataDirsHandle* dataDirs = nullptr;
  KOB::MissingResourceHandler* handler = nullptr;
  std::vector<std::wstring> resourceDirs;
  std::vector<uint32_t> documentIDs; // empty while not initialised; 0 marks a free slot
  int handlerCalls = 0;              // missing-resource requests under way
};

State& GetState() {
  static State state;
  return state;
}

std::unique_lock<std::mutex> LockState(State& state) {
  try {
    return std::unique_lock<std::mutex>(state.mutex);
  } catch (const std::system_error& e) {
    throw KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
  }
}

// The TIFF decoding behind the CCITT filter must not print on its own. A
// process without libtiff has no TIFF decoding and nothing to silence.
void SilenceTiff() {
  const Filter::TiffLibrary* tiff = nullptr;
  try {
    tiff = &Filter::TiffLibrary::Get();
  } catch (const KOB::Errors& errors) {
    if (!errors.IsLastError(ERR_PDF_UNSUPPORTED_FEATURE))
      throw;
    return;
  }
  tiff->SetErrorHandler(nullptr);
  tiff->SetWarningHandler(nullptr);
  tiff->SetErrorHandlerExt(nullptr);
  tiff->SetWarningHandlerExt(nullptr);
}

// What a first Initialize has done so far, for undoing it when a later step fails.
struct StartProgress {
  bool common = false;
  bool fileSystem = false;
  bool buffer = false;
};

void RollBack(State& state, const StartProgress& done) {
  if (state.dataDirs) {
    state.dataDirs->Release();
    state.dataDirs = nullptr;
  }
  state.handler = nullptr;
  if (done.buffer)
    ScratchBufferControl::Free();
  if (done.fileSystem) {
    try {
      UnInitFileSystem();
    } catch (...) {
    }
  }
  state.documentIDs.clear();
  if (done.common)
    KOB::UnInitialize();
  state.counter = 0;
}

// The state locked for a look-up of name in the resource folders, once the
// name is checked (a name from a document must not pick a path of its own)
// and the layer is up.
std::unique_lock<std::mutex> LockForLookUp(State& state, const std::wstring& name) {
  if (!KOB::DataDirsHandleImpl::IsSafeResourceName(name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  std::unique_lock<std::mutex> lock = LockState(state);
  if (state.counter == 0 || !state.dataDirs)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  return lock;
}

} // namespace COSLibraryDetail

KOB::Errors Initialize(const std::vector<std::wstring>& resourceDirs, const std::wstring& tempBase,
                       KOB::MissingResourceHandler* handler, size_t bufferSize) {
  COSLibraryDetail::State& state = COSLibraryDetail::GetState();
  std::unique_lock<std::mutex> lock;
  try {
    lock = COSLibraryDetail::LockState(state);
  } catch (const KOB::Errors& errors) {
    return errors;
  }
  if (state.counter > 0) {
    ++state.counter;
    return KOB::Errors();
  }

  COSLibraryDetail::StartProgress done;
  // The folder list and the temporary folder are refused by throwing, once what
  // was started is stopped again.
  KOB::Errors refusal;
  try {
    KOB::Errors common = KOB::Initialize();
    if (!common.empty())
      return common;
    done.common = true;
    state.documentIDs.assign(COSLibraryDetail::kDocumentIDSlots, 0);
    try {
      InitFileSystem(tempBase);
      done.fileSystem = true;
    } catch (const KOB::Errors& errors) {
      refusal = errors;
    }
    if (refusal.empty()) {
      const size_t size = bufferSize == 0 ? COSLibraryDetail::kDefaultBufferSize : bufferSize;
      if (!ScratchBufferControl::Allocate(size)) {
        COSLibraryDetail::RollBack(state, done);
        return MUZ_ERRORS(ERR_NOT_ENOUGH_MEMORY);
      }
      done.buffer = true;
      COSLibraryDetail::SilenceTiff();
      std::vector<std::wstring> folders;
      for (const std::wstring& dir : resourceDirs)
        if (!dir.empty())
          folders.push_back(KOB::AppendPathSeparator(dir));
      if (folders.empty()) {
        refusal = MUZ_ERRORS(ERR_WRONG_PARAM);
      } else {
        state.resourceDirs = folders;
        state.dataDirs = KOB::DataDirsHandle::Create(nullptr, folders);
        state.handler = handler;
        state.counter = 1;
        return KOB::Errors();
      }
    }
  } catch (const KOB::Errors& errors) {
    COSLibraryDetail::RollBack(state, done);
    return errors;
  } catch (const std::bad_alloc&) {
    COSLibraryDetail::RollBack(state, done);
    return MUZ_ERRORS(ERR_NOT_ENOUGH_MEMORY);
  } catch (const std::exception& e) {
    COSLibraryDetail::RollBack(state, done);
    return KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
  }
  COSLibraryDetail::RollBack(state, done);
  throw refusal;
}

KOB::Errors UnInitialize() {
  COSLibraryDetail::State& state = COSLibraryDetail::GetState();
  std::unique_lock<std::mutex> lock;
  try {
    lock = COSLibraryDetail::LockState(state);
    // The handler's requests run without the lock; the folders they come back to
    // must still be there.
    state.handlerDone.wait(lock, [&state] { return state.handlerCalls == 0; });
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::exception& e) {
    return KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
  }
  if (state.counter == 0)
    return MUZ_ERRORS(ERR_NOT_INITIALIZED);
  if (state.counter > 1) {
    --state.counter;
    return KOB::Errors();
  }

  size_t held = 0;
  for (uint32_t id : state.documentIDs)
    if (id != 0)
      ++held;
  if (held != 0)
    return MUZ_ERRORS(ERR_OBJECT_BUSY);
  if (!ScratchBufferControl::Free())
    return MUZ_ERRORS(ERR_OBJECT_BUSY);

  if (state.dataDirs) {
    state.dataDirs->Release();
    state.dataDirs = nullptr;
  }
  state.handler = nullptr;
  try {
    UnInitFileSystem();
  } catch (...) {
    // Releasing the folder handle only deletes our own files; nothing to report.
  }
  state.documentIDs.clear();
  // The layer is down whatever the common library answers: say so, and pass its
  // answer on.
  state.counter = 0;
  return KOB::UnInitialize();
}

bool IsInitialized() {
  try {
    COSLibraryDetail::State& state = COSLibraryDetail::GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.counter > 0;
  } catch (...) {
    return false;
  }
}

std::wstring GetResourceFullPath(const std::wstring& name, bool useHandler) {
  COSLibraryDetail::State& state = COSLibraryDetail::GetState();
  std::unique_lock<std::mutex> lock = COSLibraryDetail::LockForLookUp(state, name);
  KOB::Errors missing;
  try {
    return state.dataDirs->GetResourceFullPath(name);
  } catch (const KOB::Errors& errors) {
    if (!useHandler || !state.handler || !errors.IsLastError(KOB::externalResourceNotFound))
      throw;
    missing = errors;
  }

  // The handler may download for a while: it runs without the module lock, and
  // shut-down waits for it.
  KOB::MissingResourceHandler* handler = state.handler;
  ++state.handlerCalls;
  lock.unlock();
  bool supplied = false;
  try {
    supplied = handler->GetMissingResource(name);
  } catch (...) {
    supplied = false;
  }
  lock.lock();
  --state.handlerCalls;
  state.handlerDone.notify_all();
  if (!supplied)
    throw missing;
  if (state.counter == 0 || !state.dataDirs)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  return state.dataDirs->GetResourceFullPath(name);
}

void GetResourceDirs(std::vector<std::wstring>& dirs) {
  COSLibraryDetail::State& state = COSLibraryDetail::GetState();
  std::unique_lock<std::mutex> lock = COSLibraryDetail::LockState(state);
  dirs = state.resourceDirs;
}

uint32_t GetDocumentID() {
  COSLibraryDetail::State& state = COSLibraryDetail::GetState();
  std::unique_lock<std::mutex> lock = COSLibraryDetail::LockState(state);
  if (state.documentIDs.empty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  uint32_t candidate = 1;
  for (;;) {
    if (candidate == 0xFFFFFFFFu)
      MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
    bool taken = false;
    for (uint32_t id : state.documentIDs)
      if (id == candidate) {
        taken = true;
        break;
      }
    if (!taken)
      break;
    ++candidate;
  }
  for (uint32_t& slot : state.documentIDs)
    if (slot == 0) {
      slot = candidate;
      return candidate;
    }
  MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
}

void ReleaseDocumentID(uint32_t id) {
  try {
    COSLibraryDetail::State& state = COSLibraryDetail::GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (uint32_t& slot : state.documentIDs)
      if (slot == id) {
        slot = 0;
        return;
      }
  } catch (...) {
  }
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
