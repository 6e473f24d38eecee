#include "tests/engine/EngineTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace EngineTest {

std::string MakeScratchDir(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tovi-wrt-tests-" + std::to_string(::getpid())) / name;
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
