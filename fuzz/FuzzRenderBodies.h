#pragma once
// What the page-rendering fuzz target does with one input: open a PDF held in
// memory through the document model and draw its first pages with the page
// renderer at a small resolution, in RGB and in CMYK with alpha. Shared with
// the renderer's regression test. A KOB::Errors ending is a clean refusal;
// anything else (crash, sanitizer report, abort, hang) is a bug.
#include "common/Errors.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/rendering/PageImage.h"
#include "pdf/io/StringBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace FuzzRenderBodies {

// Pages drawn of one input, and the resolution: enough to reach every
// operator without spending the run on pixels.
constexpr uint32_t kPagesAtMost = 3;
constexpr double kDpi = 18;

// The number of pages drawn without error.
inline size_t RenderPages(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = std::make_shared<MUZ::IO::StringBuffer>(bytes);
  MUZ::DAL::Document::Ptr document;
  try {
    document = std::make_shared<MUZ::DAL::Document>(stream, nullptr, MUZ::DAL::Core::Settings{0, false, 0.2}, nullptr);
  } catch (const KOB::Errors&) {
    return 0;
  }
  size_t drawn = 0;
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  // The page tree past page 1 is read when the count is first asked: a
  // damaged rest ends here in its error.
  size_t pages = 0;
  try {
    pages = document->GetPagesCount();
  } catch (const KOB::Errors&) {
    return 0;
  }
  for (uint32_t n = 1; n <= pages && n <= kPagesAtMost; ++n) {
    for (auto format : {MUZ::DAL::Rendering::PageImage::RGB, MUZ::DAL::Rendering::PageImage::RGBA}) {
      try {
        MUZ::DAL::Rendering::PageImage image;
        image.Render(*document->GetPage(n), kDpi, format);
        ++drawn;
      } catch (const KOB::Errors&) {
      }
    }
  }
  return drawn;
}

} // namespace FuzzRenderBodies
} // namespace Brevanteclor
