#pragma once
// Helpers shared by the byte-stream tests: a scratch folder per test, the PDF
// library's temporary folder, and the code text of a raised error list.
#include "common/Errors.h"
#include "pdf/Base.h"
#include "pdf/ErrorNames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace IoTestSupport {

// Code text of the newest record when f raises KOB::Errors, "" when it returns.
// Any other exception escapes, so the test fails loudly.
template <class F> std::string CodeOf(F f) {
  try {
    f();
  } catch (const KOB::Errors &errors) {
    return errors.empty() ? std::string("<empty list>") : errors.back().GetCode();
  }
  return std::string();
}

inline std::string Code(ErrorCode code) { return GetErrorName(code); }

// A fresh folder under the system temporary folder, removed with its content.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovi-io-XXXXXX").string();
    if (!mkdtemp(&pattern[0]))
      throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

  std::string Path(const std::string &name) const { return m_path + "/" + name; }
  std::wstring WPath(const std::string &name) const {
    const std::string p = Path(name);
    return std::wstring(p.begin(), p.end()); // the folder names are ASCII
  }
  void Write(const std::string &name, const std::string &bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
      throw std::runtime_error("cannot write test file");
  }
  static std::string Read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string m_path;
};

// Sets up the PDF library's temporary folder once per test program (another
// test may already have done so, which is fine) so that TempFile can work.
inline void EnsureLibraryTempFolder() {
  try {
    (void)GetTempDirPath();
    return;
  } catch (const KOB::Errors &) {
  }
  static ScratchFolder folder; // removed at the end of the program
  // The library accepts only a folder that no one else may enter.
  std::filesystem::create_directories(folder.Path("lib"));
  std::filesystem::permissions(folder.Path("lib"), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  InitFileSystem(folder.WPath("lib"));
}

} // namespace IoTestSupport
} // namespace MUZ
} // namespace Brevanteclor
