#pragma once
// What the rich-text fuzz target does with one input: open a PDF held in
// memory, select its first pages and make the in-memory RTF of the copy road.
// Shared with the engine's tests. A KOB::Errors ending is a clean refusal;
// anything else (crash, sanitizer report, abort, hang) is a bug.
#include "common/Errors.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"
#include "pdf/dal/Document.h"
#include "pdf/io/StringBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace FuzzRichTextBodies {

constexpr uint32_t kPagesAtMost = 3;

// The size of the RTF made (0 when the input was refused).
inline size_t RichText(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = std::make_shared<MUZ::IO::StringBuffer>(bytes);
  try {
    auto pdf = std::make_shared<MUZ::DAL::Document>(stream, nullptr, MUZ::DAL::Core::Settings{0, false, 0.2}, nullptr);
    WRT::Options options;
    options.SetMultithreadedConversion(false);
    WRT::PDF::Document document(options, pdf, false, nullptr);
    for (uint32_t n = 1; n <= document.GetPagesNum() && n <= kPagesAtMost; ++n)
      document.GetPage(n)->Select();
    KOB::U8String rtf;
    document.ConvertToRTF(rtf, nullptr);
    return rtf.size();
  } catch (const KOB::Errors&) {
    return 0;
  }
}

} // namespace FuzzRichTextBodies
} // namespace Brevanteclor
