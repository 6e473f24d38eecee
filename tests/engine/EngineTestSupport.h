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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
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

// Whether the page still holds its token descriptions: asking for them draws
// the page only when they were dropped. The page holds them afterwards.
inline bool DescriptionsHeld(Page& page) {
  GivenTokensPage& given = dynamic_cast<GivenTokensPage&>(page);
  const unsigned draws = given.GetDrawCount();
  TokenInfos infos;
  page.GetTokenInfos(infos, nullptr);
  return given.GetDrawCount() == draws;
}

class TestDocument : public Document {
public:
  TestDocument() {}
  explicit TestDocument(const WRT::Options& options) : Document(options, nullptr) {}
  std::shared_ptr<GivenTokensPage> AddPage(double width = 612, double height = 792, int rotation = 0) {
    auto page = std::make_shared<GivenTokensPage>(this, static_cast<PageNo>(Pages.size() + 1), width, height, rotation);
    page->SetSelf(page);
    Pages.push_back(page);
    return page;
  }
};

// Page no of a document of its own whose no pages all have the given size
// (unrotated, in points) and rotation; the answer keeps the document alive.
// With templateMode the document has switched template mode on, so every
// page holds the data of its range.
inline std::shared_ptr<GivenTokensPage> DocumentPage(double width = 600, double height = 800, int rotation = 0,
                                                     PageNo no = 1, bool templateMode = false) {
  auto document = std::make_shared<TestDocument>();
  std::shared_ptr<GivenTokensPage> page;
  for (PageNo k = 1; k <= no; ++k)
    page = document->AddPage(width, height, rotation);
  if (templateMode)
    document->CreateCSStructs(Document::forecastNone, false);
  return std::shared_ptr<GivenTokensPage>(document, page.get());
}

// What a conversion told its monitor. The engine's own threads (a page's
// drawing, a database writer) ask IsAborted while the caller's thread
// reports: each call is recorded under a lock, the fields read once the
// conversion is over.
class RecordingMonitor : public ProgressMonitor {
public:
  bool accept = true;
  // IsAborted answers true from this call on (0: never).
  int abortAtPoll = 0;
  int shows = 0, ends = 0, polls = 0;
  std::vector<int64_t> positions;
  std::vector<int> messages;

  bool Show(int64_t& min, int64_t& max) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++shows;
    if (!accept)
      return false;
    min = 0;
    max = 1000;
    return true;
  }
  void SetProgress(int64_t value) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    positions.push_back(value);
  }
  void End() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++ends;
  }
  bool IsAborted() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return abortAtPoll > 0 && ++polls >= abortAtPoll;
  }
  void SetMessage(Message message) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    messages.push_back(static_cast<int>(message));
  }

protected:
  // Whether the stage was announced so far, while the conversion runs.
  bool Heard(int message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }
  // Counts a poll of a monitor of a test's own IsAborted.
  void CountPoll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++polls;
  }

private:
  std::mutex m_mutex;
};

// The engine, started for one test with the source tree's data folder.
class StartedEngine {
public:
  StartedEngine() {
    // The resources the programs find beside them: the source tree's and
    // the ones the build makes (without the latter, fonts are measured by
    // their stand-ins and a test sees other widths than the product).
    const KOB::Errors errors = Initialize(
        {std::wstring(L"" TOVI_SOURCE_DIR "/res/"), std::wstring(L"" TOVI_BIN_DIR "/../res/")}, L"", nullptr);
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
// The words of each line that has any, without the byte-order mark and
// the direction marks pdftotext puts around runs.
std::vector<std::vector<std::string>> WordsOfLines(std::string text);

} // namespace EngineTest
} // namespace WRT
} // namespace Brevanteclor
