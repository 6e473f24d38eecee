#pragma once
// Shared pieces of the engine tests: a document over given pages, a monitor
// that records what it is told, an engine started for a test, and a runner
// for the peer tools.
#include "common/Errors.h"
#include "engine/Document.h"
#include "engine/Initialization.h"
#include "engine/ProgressMonitor.h"
#include "tests/engine/GivenTokensPage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace EngineTest {

inline std::string CodeOf(const KOB::Errors& errors) { return errors.empty() ? std::string() : errors.back().GetCode(); }

// Runs body and returns the code of the KOB::Errors it threw ("" when none).
template <class Body> std::string ThrownCode(Body body) {
  try {
    body();
  } catch (const KOB::Errors& errors) {
    return CodeOf(errors);
  }
  return std::string();
}

class TestDocument : public Document {
public:
  TestDocument() {}
  explicit TestDocument(const Options& options) : Document(options, nullptr) {}
  std::shared_ptr<GivenTokensPage> AddPage(double width = 612, double height = 792, int rotation = 0) {
    auto page = std::make_shared<GivenTokensPage>(this, static_cast<PageNo>(Pages.size() + 1), width, height, rotation);
    Pages.push_back(page);
    return page;
  }
};

// What a conversion told its monitor. Only IsAborted is asked from the
// engine's own threads too (a page's drawing, a database writer), at the same
// time as the caller's thread reports: it counts atomically and reads nothing
// the caller's calls write.
class RecordingMonitor : public ProgressMonitor {
public:
  bool accept = true;
  // IsAborted answers true from this call on (0: never).
  int abortAtPoll = 0;
  int shows = 0, ends = 0;
  std::atomic<int> polls{0};
  std::vector<int64_t> positions;
  std::vector<int> messages;

  bool Show(int64_t& min, int64_t& max) override {
    ++shows;
    if (!accept)
      return false;
    min = 0;
    max = 1000;
    return true;
  }
  void SetProgress(int64_t value) override { positions.push_back(value); }
  void End() override { ++ends; }
  bool IsAborted() override { return abortAtPoll > 0 && ++polls >= abortAtPoll; }
  void SetMessage(Message message) override { messages.push_back(static_cast<int>(message)); }
};

// The engine, started for one test with the source tree's data folder.
class StartedEngine {
public:
  StartedEngine() {
    // The resources the programs find beside them: the source tree's and
    // the ones the build makes (without the latter, fonts are measured by
    // their stand-ins and a test sees other widths than the product).
    const KOB::Errors errors = Initialize(
        {std::wstring(L"" TOVI_SOURCE_DIR "/res"), std::wstring(L"" TOVI_BIN_DIR "/../res")}, L"", nullptr);
    ok = errors.empty();
    if (!ok)
      ADD_FAILURE() << "engine start: " << CodeOf(errors);
  }
  ~StartedEngine() {
    if (ok) {
      EXPECT_TRUE(UnInitialize().empty());
    }
  }
  bool ok = false;
};

inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.append(buffer, n);
  const int rc = pclose(pipe);
  if (status)
    *status = rc;
  return out;
}

// Test paths are ASCII.
inline std::wstring WidePath(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A fresh folder under the build tree for one test's files.
std::string MakeScratchDir(const std::string& name);
// Writes the document writers' report fixture (tests/tools/make_doc_fixture.py)
// with its arguments; false when the script fails.
bool MakeDocFixture(const std::string& pdf, const std::string& arguments);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);

} // namespace EngineTest
} // namespace WRT
} // namespace Brevanteclor
