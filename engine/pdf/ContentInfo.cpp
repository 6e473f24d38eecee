/*
 * Answers questions about a page's content from one flag byte: a query first passes IsValid, then
 * tests its own bit. An unanalysed page therefore makes a query throw rather than answer false.
 * For 0x05, HasBitmap is true and HasText false.
 */
#include "engine/pdf/ContentInfo.h"

#include "engine/Raise.h"

#include <string>

namespace Brevanteclor {
namespace WRT {

bool ContentInfo::IsValid() const {
  // Loaded once, so that both checks judge the same byte even if another thread stores new flags
  // meanwhile.
  const uint8_t value = flags.load();
  if (value == 0)
    return false;
  if (!(value & valid))
    WRT_THROW(inconsistency, std::to_string(value));
  return true;
}

// A macro, so that the refusal names the query that was asked.
#define WRT_CONTENT_FLAG(bit)                                                                                          \
  if (!IsValid())                                                                                                      \
    WRT_THROW(notInitialized);                                                                                         \
  return (flags & (bit)) != 0

bool ContentInfo::HasText() const { WRT_CONTENT_FLAG(text); }
bool ContentInfo::HasBitmap() const { WRT_CONTENT_FLAG(bitmap); }
bool ContentInfo::HasVG() const { WRT_CONTENT_FLAG(vector); }
bool ContentInfo::HasVGPattern() const { WRT_CONTENT_FLAG(pattern); }
bool ContentInfo::HasForm() const { WRT_CONTENT_FLAG(formFields); }

#undef WRT_CONTENT_FLAG

} // namespace WRT
} // namespace Brevanteclor
