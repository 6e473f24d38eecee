#include "text/Library.h"

#include "common/Library.h"
#include "text/Raise.h"

#include <cstdint>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>
#include <new>

namespace Brevanteclor {
namespace JYV {

const char kLibraryName[] = "JYV Text Library";

namespace TextLibraryDetail {

// Made during static initialisation, before the main routine runs. Lock order:
// this lock, then the common library's.
boost::mutex g_textLibraryMutex;
int64_t g_textStartCount = 0;

} // namespace TextLibraryDetail

KOB::Errors Initialize() {
  using namespace TextLibraryDetail;
  try {
    boost::lock_guard<boost::mutex> lock(g_textLibraryMutex);
    if (g_textStartCount != 0) {
      ++g_textStartCount;
      return KOB::Errors();
    }
    KOB::Errors errors = KOB::Initialize();
    if (errors.empty())
      g_textStartCount = 1;
    return errors;
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::bad_alloc&) {
    return JYV_ERRORS(notEnoughMemory);
  } catch (...) {
    return JYV_ERRORS(unknown);
  }
}

KOB::Errors UnInitialize() {
  using namespace TextLibraryDetail;
  try {
    boost::lock_guard<boost::mutex> lock(g_textLibraryMutex);
    if (g_textStartCount == 0)
      return JYV_ERRORS(notInitialized);
    if (g_textStartCount == 1) {
      KOB::Errors errors = KOB::UnInitialize();
      if (errors.empty())
        g_textStartCount = 0;
      return errors;
    }
    --g_textStartCount;
    return KOB::Errors();
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::bad_alloc&) {
    return JYV_ERRORS(notEnoughMemory);
  } catch (...) {
    return JYV_ERRORS(unknown);
  }
}

bool IsInitialized() {
  using namespace TextLibraryDetail;
  try {
    boost::lock_guard<boost::mutex> lock(g_textLibraryMutex);
    return g_textStartCount != 0;
  } catch (...) {
    return false;
  }
}

void GetVersion(int& major, int& minor, int& patch) {
  major = 3;
  minor = 0;
  patch = 3;
}

std::string GetLibraryInfo() {
  int major, minor, patch;
  GetVersion(major, minor, patch);
  return KOB::MakeLibraryInfo(kLibraryName, major, minor, patch);
}

} // namespace JYV
} // namespace Brevanteclor
