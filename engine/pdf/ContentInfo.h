#pragma once
// One byte of page-content flags: 0x01 valid, 0x02 text, 0x04 bitmaps, 0x08
// vector graphics, 0x10 patterns, 0x20 form fields; 0 means not analysed.
#include <atomic>
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct ContentInfo {
  enum : uint8_t { valid = 0x01, text = 0x02, bitmap = 0x04, vector = 0x08, pattern = 0x10, formFields = 0x20 };
  // Read and written whole: the page drawer's threads read a page's flags
  // while another thread may store its analysis.
  std::atomic<uint8_t> flags{0};

  ContentInfo() = default;
  ContentInfo(const ContentInfo& other) : flags(other.flags.load()) {}
  ContentInfo& operator=(const ContentInfo& other) {
    flags.store(other.flags.load());
    return *this;
  }

  // False for 0 (nothing analysed); "WRT::inconsistency" (with the value)
  // for flags without the valid bit.
  bool IsValid() const;
  // Each "WRT::notInitialized", naming the query, while the flags are not
  // valid.
  bool HasText() const;
  bool HasBitmap() const;
  bool HasVG() const;
  bool HasVGPattern() const;
  bool HasForm() const;
};

static_assert(sizeof(ContentInfo) == 1, "the content flags are one byte");

} // namespace WRT
} // namespace Brevanteclor
