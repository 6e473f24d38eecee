/*
 * Counts the users of the library and keeps the device colour settings for the whole process. The
 * first Initialize starts the ADP layer and stores the settings, later ones only raise the count,
 * and the UnInitialize that matches the first shuts ADP down. All of it lives in one ModuleState
 * behind one mutex, which Guarded takes for the two changing calls and the query functions take
 * themselves.
 */
#include "pdf/dal/Initialization.h"
#include "pdf/Raise.h"
#include "pdf/adp/Module.h"

#include <cstddef>
#include <mutex>
#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace InitializationDetail {

// These defaults are what the getters return until an Initialize has succeeded.
struct ModuleState {
  std::mutex lock;
  size_t count = 0;
  bool useDevice = true;
  ColorSpace gray = ColorSpaceGray18;
  ColorSpace rgb = ColorSpaceSRGB;
  ColorSpace cmyk = ColorSpaceCMYK;
};

ModuleState& State() {
  // A local static is built on first use, and the language makes that safe between threads, so
  // other static objects may call in early.
  static ModuleState state;
  return state;
}

// Runs body under the module lock; every failure becomes the result.
template <typename Body> KOB::Errors Guarded(Body body) {
  try {
    // The mutex is not recursive: nothing that body runs, including the handler given to
    // ADP::Initialize, may call this module's functions on the same thread. Taking the lock inside
    // the try turns a failure to lock into a result as well.
    std::lock_guard<std::mutex> guard(State().lock);
    return body(State());
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::bad_alloc&) {
    return MUZ_ERRORS(ERR_NOT_ENOUGH_MEMORY);
  } catch (...) {
    return MUZ_ERRORS(ERR_UNKNOWN);
  }
}

} // namespace InitializationDetail

KOB::Errors Initialize(const std::vector<std::wstring>& fontFolders, const std::wstring& resourceFolder,
                       KOB::MissingResourceHandler* handler, ColorSpace deviceGray, ColorSpace deviceRGB,
                       ColorSpace deviceCMYK, bool useDeviceCS) {
  return InitializationDetail::Guarded([&](InitializationDetail::ModuleState& state) -> KOB::Errors {
    if (state.count > 0) {
      // The settings of the first call stay in force.
      ++state.count;
      return KOB::Errors();
    }
    KOB::Errors errors = ADP::Initialize(fontFolders, resourceFolder, handler);
    // The state is written only after success, so a failed start leaves the count at 0 and the
    // next call tries again with its own arguments.
    if (!errors.empty())
      return errors;
    state.gray = deviceGray;
    state.rgb = deviceRGB;
    state.cmyk = deviceCMYK;
    state.useDevice = useDeviceCS;
    state.count = 1;
    return KOB::Errors();
  });
}

KOB::Errors UnInitialize() {
  return InitializationDetail::Guarded([&](InitializationDetail::ModuleState& state) -> KOB::Errors {
    if (state.count == 0)
      return MUZ_ERRORS(ERR_NOT_INITIALIZED);
    // After three calls of Initialize, the first two of UnInitialize only take the count from 3 to
    // 1; the third goes on to shut ADP down.
    if (state.count > 1) {
      --state.count;
      return KOB::Errors();
    }
    KOB::Errors errors = ADP::UnInitialize();
    // On failure the count stays at 1, so the module still counts as initialized and the call can
    // be repeated.
    if (!errors.empty())
      return errors;
    // The colour settings are not reset, so the getters go on returning the last ones.
    state.count = 0;
    return KOB::Errors();
  });
}

bool IsInitialized() {
  try {
    std::lock_guard<std::mutex> guard(InitializationDetail::State().lock);
    return InitializationDetail::State().count > 0;
  } catch (...) {
    // A lock that cannot be taken reads as not initialized, so no exception leaves this function.
    return false;
  }
}

bool GetUseDeviceCS() {
  // Unlike IsInitialized, this getter and the three below neither look at the count nor catch a
  // failure to lock.
  std::lock_guard<std::mutex> guard(InitializationDetail::State().lock);
  return InitializationDetail::State().useDevice;
}

ColorSpace GetDeviceGrayCS() {
  std::lock_guard<std::mutex> guard(InitializationDetail::State().lock);
  return InitializationDetail::State().gray;
}

ColorSpace GetDeviceRGBCS() {
  std::lock_guard<std::mutex> guard(InitializationDetail::State().lock);
  return InitializationDetail::State().rgb;
}

ColorSpace GetDeviceCMYKCS() {
  std::lock_guard<std::mutex> guard(InitializationDetail::State().lock);
  return InitializationDetail::State().cmyk;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
