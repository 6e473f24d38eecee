/*
 * Keeps one process-wide start count and one count of live documents, both guarded by a single
 * mutex. Only the first start and the last stop reach the COS layer, and a start or stop that
 * fails leaves the counts as they were. Initialize and UnInitialize return their failures, while
 * the two document calls throw them.
 */
#include "pdf/adp/Module.h"

#include "pdf/Raise.h"
#include "pdf/cos/Library.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace ModuleDetail {
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
uint64_t g_starts = 0;
uint64_t g_documents = 0;

template <typename Body>
KOB::Errors Guarded(Body body) {
  try {
    // Held for the whole body, so a COS start and stop cannot overlap. The mutex is not recursive:
    // a body must not call back into this module.
    std::lock_guard<std::mutex> guard(Lock());
    return body();
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::bad_alloc&) {
    return MUZ_ERRORS(ERR_NOT_ENOUGH_MEMORY);
  } catch (...) {
    return MUZ_ERRORS(ERR_UNKNOWN);
  }
}
} // namespace ModuleDetail

KOB::Errors Initialize(const std::vector<std::wstring>& resourceFolders, const std::wstring& tempFolder,
                       KOB::MissingResourceHandler* handler) {
  using namespace ModuleDetail;
  return Guarded([&]() -> KOB::Errors {
    // After a failed start the count is still 0, so the next call tries again. Above 0, the
    // folders and handler passed in are ignored.
    if (g_starts == 0) {
      KOB::Errors errors = COS::Initialize(resourceFolders, tempFolder, handler, ModuleMemoryReserve);
      if (!errors.empty())
        return errors;
    }
    ++g_starts;
    return KOB::Errors();
  });
}

KOB::Errors UnInitialize() {
  using namespace ModuleDetail;
  return Guarded([&]() -> KOB::Errors {
    if (g_starts == 0)
      return MUZ_ERRORS(ERR_NOT_INITIALIZED);
    // A stop that is not the last succeeds even with documents alive; only going from 1 to 0 needs
    // g_documents to be 0.
    if (g_starts > 1) {
      --g_starts;
      return KOB::Errors();
    }
    if (g_documents > 0)
      return MUZ_ERRORS(ERR_OBJECT_BUSY);
    KOB::Errors errors = COS::UnInitialize();
    if (!errors.empty())
      return errors;
    g_starts = 0;
    return KOB::Errors();
  });
}

void RegisterDocument() {
  using namespace ModuleDetail;
  std::lock_guard<std::mutex> guard(Lock());
  if (g_starts == 0)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  ++g_documents;
}

void UnregisterDocument() {
  using namespace ModuleDetail;
  std::lock_guard<std::mutex> guard(Lock());
  if (g_starts == 0)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  if (g_documents == 0)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  --g_documents;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
