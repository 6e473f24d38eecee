#include "engine/EngineInfo.h"

#include "common/Library.h"

namespace Brevanteclor {
namespace WRT {

namespace EngineInfoDetail {
constexpr int kMajor = 10, kMinor = 0, kPatch = 12;
} // namespace EngineInfoDetail

void GetVersion(int& major, int& minor, int& patch) {
  major = EngineInfoDetail::kMajor;
  minor = EngineInfoDetail::kMinor;
  patch = EngineInfoDetail::kPatch;
}

std::string GetLibraryInfo() {
  return KOB::MakeLibraryInfo("Conversion Engine", EngineInfoDetail::kMajor, EngineInfoDetail::kMinor,
                              EngineInfoDetail::kPatch);
}

} // namespace WRT
} // namespace Brevanteclor
