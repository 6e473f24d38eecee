#include "engine/pdf/ContentInfo.h"

#include "engine/Raise.h"

#include <string>

namespace Brevanteclor {
namespace WRT {

bool ContentInfo::IsValid() const {
  if (flags == 0)
    return false;
  if (!(flags & valid))
    WRT_THROW(inconsistency, std::to_string(flags));
  return true;
}

bool ContentInfo::Has(uint8_t bit) const {
  if (!IsValid())
    WRT_THROW(notInitialized);
  return (flags & bit) != 0;
}

bool IsBitmapOnlyContent(const ContentInfo& info) {
  return info.HasBitmap() && !(info.flags & (ContentInfo::text | ContentInfo::vector));
}

} // namespace WRT
} // namespace Brevanteclor
