#include "tests/engine/EngineTestSupport.h"

#include "common/Library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace EngineTest {

namespace {

pid_t g_scratchOwner = 0;

std::filesystem::path ScratchRoot(pid_t pid) {
  return std::filesystem::temp_directory_path() / ("tovi-wrt-tests-" + std::to_string(pid));
}

// The run's folders go when the run ends; a forked child that exits leaves
// its parent's folder alone.
void RemoveScratchRoot() {
  if (g_scratchOwner == ::getpid()) {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchRoot(g_scratchOwner), ignored);
  }
}

// The engine runs with the common library started (its initialisation starts
// it first); the tests that use engine classes on their own get the same
// ground: number texts are read with the library's "C" locale object.
class CommonLibraryStarted : public ::testing::Environment {
public:
  void SetUp() override { ASSERT_TRUE(KOB::Initialize().empty()); }
  void TearDown() override { KOB::UnInitialize(); }
};

::testing::Environment* const g_commonLibrary = ::testing::AddGlobalTestEnvironment(new CommonLibraryStarted);

} // namespace

bool MakeDocFixture(const std::string& pdf, const std::string& arguments) {
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf + "' " +
                 arguments + " 2>&1",
             &status);
  return status == 0;
}

std::string MakeScratchDir(const std::string& name) {
  if (g_scratchOwner == 0) {
    g_scratchOwner = ::getpid();
    std::atexit(RemoveScratchRoot);
  }
  const std::filesystem::path dir = ScratchRoot(::getpid()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::vector<std::vector<std::string>> WordsOfLines(std::string text) {
  for (const char* mark : {"\xEF\xBB\xBF", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD",
                           "\xE2\x80\xAE", "\xE2\x80\x8E", "\xE2\x80\x8F"})
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
      text.erase(at, 3);
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;)
      row.push_back(w);
    if (!row.empty())
      lines.push_back(row);
  }
  return lines;
}

} // namespace EngineTest
} // namespace WRT
} // namespace Brevanteclor
