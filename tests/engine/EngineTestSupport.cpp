#include "tests/engine/EngineTestSupport.h"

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

} // namespace EngineTest
} // namespace WRT
} // namespace Brevanteclor
