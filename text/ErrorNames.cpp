#include "text/ErrorNames.h"

namespace Brevanteclor {
namespace JYV {

const char* GetErrorName(unsigned code) {
  static const char* const names[] = {"JYV::unknown",        "JYV::notEnoughMemory",       "JYV::inconsistency",
                                      "JYV::wrongParam",     "JYV::operationNotAvailable", "JYV::cannotMapCharacter",
                                      "JYV::notInitialized", "JYV::notEnoughResources",    "JYV::wrongFormat",
                                      "JYV::fileIO"};
  return code < sizeof(names) / sizeof(names[0]) ? names[code] : "";
}

const char* GetErrorName(ErrorCode code) { return GetErrorName(static_cast<unsigned>(code)); }

} // namespace JYV
} // namespace Brevanteclor
