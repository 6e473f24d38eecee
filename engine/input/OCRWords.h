#pragma once
// Where recognised words come from when a recognition engine is plugged in
// from outside (tests, or a later module). The product installs none, so
// OCR::IsAvailable stays false and every consumer refuses.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class OCRWords {
public:
  // One word in page points, origin at the top left of the visible page box,
  // y growing downwards (top < bottom).
  struct Word {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::u16string text;
  };
  // The words of page pageNo (1-based); an empty list when the page has none.
  typedef std::function<std::vector<Word>(uint32_t pageNo)> Provider;

  static void SetProvider(Provider provider);
  static const Provider& GetProvider();
  static bool HasProvider() { return static_cast<bool>(GetProvider()); }
};

} // namespace WRT
} // namespace Brevanteclor
