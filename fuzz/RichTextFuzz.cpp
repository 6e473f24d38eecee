#include "engine/Initialization.h"
#include "fuzz/FuzzRichTextBodies.h"
#include "fuzz/FuzzTypedBodies.h"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace Brevanteclor;
  // The engine starts the PDF library itself, with the build's data folder
  // beside bin/ (CMaps, substitute fonts, the CMYK profile).
  std::error_code ignored;
  const std::string res =
      (std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "res").string();
  const KOB::Errors errors = WRT::Initialize({std::wstring(res.begin(), res.end())}, L"", nullptr);
  if (!errors.empty())
    return FuzzTypedBodies::StartTypedLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Brevanteclor::FuzzRichTextBodies::RichText(data, size);
  return 0;
}
