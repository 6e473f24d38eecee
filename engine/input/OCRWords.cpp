/*
 * Keeps one process-wide provider in a function-local static, built on first use, which
 * SetProvider replaces and GetProvider returns by reference.
 */
#include "engine/input/OCRWords.h"

namespace Brevanteclor {
namespace WRT {

namespace OCRWordsDetail {
OCRWords::Provider& Slot() {
  static OCRWords::Provider provider;
  return provider;
}
} // namespace OCRWordsDetail

void OCRWords::SetProvider(Provider provider) { OCRWordsDetail::Slot() = std::move(provider); }

const OCRWords::Provider& OCRWords::GetProvider() { return OCRWordsDetail::Slot(); }

} // namespace WRT
} // namespace Brevanteclor
