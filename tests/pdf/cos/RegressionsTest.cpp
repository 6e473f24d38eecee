#include "fuzz/FuzzBodies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

struct RegressionTarget {
  const char* folder;
  void (*body)(const uint8_t*, size_t);
};

std::vector<fs::path> RegressionInputs(const char* folder) {
  std::vector<fs::path> files;
  fs::path dir = fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions" / folder;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file())
        files.push_back(entry.path());
  return files;
}

TEST(Regressions, EveryInputThatOnceFailedNowEndsCleanly) {
  const RegressionTarget targets[] = {{"ObjectParser", &Brevanteclor::FuzzBodies::ObjectParser},
                                      {"ContentReader", &Brevanteclor::FuzzBodies::ContentReader}};
  for (const RegressionTarget& target : targets) {
    for (const fs::path& file : RegressionInputs(target.folder)) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      target.body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
  }
}

// The same bodies on the hostile shapes the fuzzers start from, so that the
// regression harness itself is exercised even while the folders are empty.
TEST(Regressions, HostileShapesEndCleanly) {
  const std::string deep(100000, '[');
  const std::string inlineImage = "BI /W 10 /H 10 /BPC 8 /CS /G ID " + std::string(5000, 'x');
  for (const std::string& input : {deep, inlineImage, std::string("<<") + deep, std::string("(\\")}) {
    Brevanteclor::FuzzBodies::ObjectParser(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    Brevanteclor::FuzzBodies::ContentReader(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

} // namespace
