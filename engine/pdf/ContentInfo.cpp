#include "engine/pdf/ContentInfo.h"

#include "engine/Raise.h"

#include <string>

namespace Brevanteclor {
namespace WRT {

bool ContentInfo::IsValid() const {
  const uint8_t value = flags.load();
  if (value == 0)
    return false;
  if (!(value & valid))
    WRT_THROW(inconsistency, std::to_string(value));
  return true;
}

bool ContentInfo::Has(uint8_t bit) const {
  if (!IsValid())
    WRT_THROW(notInitialized);
  return (flags & bit) != 0;
}

} // namespace WRT
} // namespace Brevanteclor
