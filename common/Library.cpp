#include "common/Library.h"

#include "common/Locale.h"
#include "common/Raise.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <new>
#include <sstream>

namespace Brevanteclor {
namespace KOB {

const char kLibraryVendorText[] = "Brevanteclor Software";
const char kLibraryName[] = "KOB Common Library";

namespace LibraryDetail {

// Constant-initialised, so usable from other libraries' static start-up.
std::mutex g_libraryMutex;
int64_t g_startCount = 0;
// Written under the mutex, read without it by GetStdLocale.
std::atomic<locale_t> g_stdLocale(static_cast<locale_t>(nullptr));

} // namespace LibraryDetail

Errors Initialize() {
  using namespace LibraryDetail;
  try {
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    if (g_startCount != 0) {
      ++g_startCount;
      return Errors();
    }
    errno = 0;
    locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!locale) {
      int errorNumber = errno;
      return Errors(ErrorCode::FromSystemError(errorNumber), __PRETTY_FUNCTION__, __LINE__);
    }
    g_stdLocale.store(locale);
    // A file-size limit must make a write fail (and the file be given up
    // cleanly), not end the process; a handler the host set stays.
    struct sigaction current = {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      signal(SIGXFSZ, SIG_IGN);
    g_startCount = 1;
    return Errors();
  } catch (const Errors& errors) {
    // A count this call may have taken before it failed is given back.
    UnInitialize();
    return errors;
  } catch (const std::bad_alloc&) {
    UnInitialize();
    return KOB_ERRORS(notEnoughMemory);
  } catch (...) {
    UnInitialize();
    return KOB_ERRORS(unknown);
  }
}

Errors UnInitialize() {
  using namespace LibraryDetail;
  try {
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    if (g_startCount == 0)
      return KOB_ERRORS(notInitialized);
    if (g_startCount == 1) {
      locale_t locale = g_stdLocale.exchange(static_cast<locale_t>(nullptr));
      if (locale)
        freelocale(locale);
      g_startCount = 0;
      return Errors();
    }
    --g_startCount;
    return Errors();
  } catch (const Errors& errors) {
    return errors;
  } catch (const std::bad_alloc&) {
    return KOB_ERRORS(notEnoughMemory);
  } catch (...) {
    return KOB_ERRORS(unknown);
  }
}

bool IsInitialized() {
  using namespace LibraryDetail;
  try {
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    return g_startCount != 0;
  } catch (...) {
    return false;
  }
}

locale_t GetStdLocale() {
  locale_t locale = LibraryDetail::g_stdLocale.load();
  if (!locale)
    KOB_THROW(notInitialized);
  return locale;
}

void GetVersion(int& major, int& minor, int& patch) {
  major = 2;
  minor = 0;
  patch = 2;
}

std::string GetLibraryInfo() {
  int major, minor, patch;
  GetVersion(major, minor, patch);
  return MakeLibraryInfo(kLibraryName, major, minor, patch);
}

std::string MakeLibraryInfo(const char* name, int major, int minor, int patch) {
  std::ostringstream out;
  ImbueStdLocale(out);
  out << kLibraryVendorText << ' ' << (name ? name : "") << ' ' << major << '.' << minor << '.' << patch;
  return out.str();
}

} // namespace KOB
} // namespace Brevanteclor
