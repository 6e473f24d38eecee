#pragma once
// One byte of page-content flags: 0x01 valid, 0x02 text, 0x04 bitmaps, 0x08
// vector graphics, 0x10 patterns, 0x20 form fields; 0 means not analysed.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct ContentInfo {
  enum : uint8_t { valid = 0x01, text = 0x02, bitmap = 0x04, vector = 0x08, pattern = 0x10, formFields = 0x20 };
  uint8_t flags = 0;

  // "WRT::notInitialized" for 0; "WRT::inconsistency" (with the value) for
  // flags without the valid bit.
  bool IsValid() const;
  bool HasText() const { return IsValid() && (flags & text); }
  bool HasBitmap() const { return IsValid() && (flags & bitmap); }
  bool HasVG() const { return IsValid() && (flags & vector); }
  bool HasVGPattern() const { return IsValid() && (flags & pattern); }
  bool HasForm() const { return IsValid() && (flags & formFields); }
};

// Bitmaps but neither text nor vector graphics.
bool IsBitmapOnlyContent(const ContentInfo& info);

} // namespace WRT
} // namespace Brevanteclor
