#pragma once
// The RTF of one document page (its flowing layout, or exact), written into
// memory.
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/RTFDocumentWriter.h"

#include <string>

namespace Brevanteclor {
namespace WRT {
namespace EngineTest {

inline std::string RtfOfPage(const DocPage& page, bool exact = false) {
  DocumentFonts fonts(nullptr);
  KOB::U8String memory;
  {
    RTFDocumentWriter rtf(fonts, exact, L"", &memory);
    rtf.WritePage(page);
    rtf.Finish();
  }
  return std::string(memory.begin(), memory.end());
}

} // namespace EngineTest
} // namespace WRT
} // namespace Brevanteclor
