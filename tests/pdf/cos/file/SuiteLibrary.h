#pragma once
// Starts the object layer for one test suite of the file tests and stops it
// again afterwards, so that the suites that test the layer's own start-up
// still find it down. Other tests of the program set up the library's
// temporary folder on their own and leave it; the layer needs that slot for
// its own folder, so a suite borrows it and gives it back.
#include "common/Errors.h"
#include "pdf/Base.h"
#include "pdf/cos/Library.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace SuiteLibrary {

class Session {
public:
  Session() {
    char pattern[] = "/tmp/tovi-file-lib-XXXXXX";
    if (!mkdtemp(pattern))
      throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    std::filesystem::create_directories(m_folder + "/temp");
    std::filesystem::permissions(m_folder + "/temp", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    if (!COS::IsInitialized()) {
      try {
        m_borrowed = GetTempDirPath();
        UnInitFileSystem();
      } catch (const KOB::Errors&) {
        m_borrowed.clear();
      }
    }
    const KOB::Errors errors = COS::Initialize({Wide(m_folder)}, Wide(m_folder + "/temp"), nullptr, 0);
    if (!errors.empty()) {
      Restore();
      throw errors;
    }
  }
  ~Session() {
    COS::UnInitialize();
    Restore();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

private:
  void Restore() {
    if (!m_borrowed.empty() && !COS::IsInitialized()) {
      try {
        UnInitFileSystem();
        InitFileSystem(m_borrowed);
      } catch (const KOB::Errors&) {
      }
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  std::string m_folder;
  std::wstring m_borrowed;
};

} // namespace SuiteLibrary
} // namespace MUZ
} // namespace Brevanteclor
