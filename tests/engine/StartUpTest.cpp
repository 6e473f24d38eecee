#include "tests/engine/EngineTestSupport.h"

#include "common/Library.h"
#include "common/MissingResourceHandler.h"
#include "engine/ErrorCodes.h"
#include "engine/Initialization.h"
#include "common/StringConversions.h"
#include "engine/File.h"
#include "engine/TempFile.h"
#include "engine/input/OCR.h"
#include "engine/properties/ProgressReporter.h"
#include "pdf/dal/Initialization.h"
#include "text/Library.h"

#include <filesystem>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// The test run keeps the common library started (EngineTestSupport.cpp); a test
// of the library counts gives that start back for its own length, so the
// engine's starts and stops are the only ones counted while it runs.
class RunStartGivenBack {
public:
  RunStartGivenBack() : m_given(KOB::IsInitialized() && KOB::UnInitialize().empty()) {}
  ~RunStartGivenBack() {
    if (m_given)
      KOB::Initialize();
  }

private:
  bool m_given;
};

TEST(EngineErrorCodes, NamesByNumber) {
  const std::pair<unsigned, const char*> cases[] = {{0, "WRT::unknown"},
                                                    {3, "WRT::outOfRange"},
                                                    {12, "WRT::aborted"},
                                                    {16, "WRT::featureNotAvailable"},
                                                    {25, "WRT::ocrEngineFailure"},
                                                    {26, ""},
                                                    {27, "WRT::ocrEngineLoad"},
                                                    {35, "WRT::javaScriptEngineFailure"},
                                                    {36, ""},
                                                    {4000000000u, ""}};
  for (const auto& c : cases)
    EXPECT_STREQ(GetErrorCodeName(c.first), c.second) << c.first;
  EXPECT_STREQ(GetErrorName(fileSave), "WRT::fileSave");
}

TEST(EngineProgress, ReporterTellsStageAndMapsPositions) {
  RecordingMonitor monitor;
  {
    ProgressReporter reporter(&monitor, 0, 4, ProgressMonitor::DocumentAnalysis);
    reporter.SetProgress(2);
    reporter.SetMessage(ProgressMonitor::OCR);
    reporter.SetMessage(ProgressMonitor::Saving);
  }
  EXPECT_EQ(monitor.shows, 1);
  EXPECT_EQ(monitor.ends, 1);
  EXPECT_EQ(monitor.positions, std::vector<int64_t>({500}));
  // The OCR stage is announced as generic: the program has no OCR module.
  EXPECT_EQ(monitor.messages, std::vector<int>({8, 0, 6}));
  EXPECT_FALSE(OCR::IsAvailable());
  EXPECT_FALSE(R2V::IsAvailable());
}

TEST(EngineProgress, ConstructorStageUnmappedAndNestedMonitor) {
  RecordingMonitor monitor;
  {
    ProgressReporter reporter(&monitor, 0, 4, ProgressMonitor::OCR);
    EXPECT_EQ(reporter.GetMonitor(), &monitor);
    reporter.SetMessage(ProgressMonitor::R2V);
    reporter.SetMessage(ProgressMonitor::MatchingPatterns);
  }
  {
    ProgressReporter reporter(&monitor, 0, 4, ProgressMonitor::R2V);
  }
  EXPECT_EQ(monitor.messages, std::vector<int>({1, 0, 12, 9}));
  ProgressReporter dropped(&monitor, 2, 2, ProgressMonitor::Generic);
  EXPECT_EQ(dropped.GetMonitor(), nullptr);
  ProgressReporter none(nullptr, 0, 4, ProgressMonitor::Generic);
  EXPECT_EQ(none.GetMonitor(), nullptr);
  none.SetMessage(ProgressMonitor::Saving);
}

TEST(EngineProgress, ZeroUnitsAndRefusedMonitorHearNothing) {
  RecordingMonitor monitor;
  {
    ProgressReporter reporter(&monitor, 3, 3, ProgressMonitor::Generic);
    reporter.SetProgress(3);
    reporter.SetMessage(ProgressMonitor::Saving);
  }
  EXPECT_EQ(monitor.shows + monitor.ends + static_cast<int>(monitor.positions.size() + monitor.messages.size()), 0);
  RecordingMonitor refusing;
  refusing.accept = false;
  {
    ProgressReporter reporter(&refusing, 0, 10, ProgressMonitor::Generic);
    reporter.SetProgress(5);
  }
  EXPECT_EQ(refusing.shows, 1);
  EXPECT_EQ(refusing.ends, 0);
  EXPECT_TRUE(refusing.messages.empty());
}

TEST(EngineProgress, CancellationCodesAndEndStillSent) {
  RecordingMonitor monitor;
  monitor.abortAtPoll = 1;
  EXPECT_EQ(ThrownCode([&] {
              ProgressReporter reporter(&monitor, 0, 10, ProgressMonitor::Generic);
              reporter.SetProgress(3);
            }),
            "KOB::aborted");
  EXPECT_EQ(monitor.ends, 1);
  RecordingMonitor stage;
  stage.abortAtPoll = 1;
  EXPECT_EQ(ThrownCode([&] {
              ProgressReporter reporter(&stage, 0, 10, ProgressMonitor::Generic);
              reporter.SetMessage(ProgressMonitor::Saving);
            }),
            "WRT::aborted");
  EXPECT_EQ(stage.ends, 1);
  EXPECT_TRUE(stage.messages == std::vector<int>({0})) << "nothing sent after the stop";
  // With the abort check off the stage is sent without a poll.
  RecordingMonitor unchecked;
  unchecked.abortAtPoll = 1;
  {
    ProgressReporter reporter(&unchecked, 0, 10, ProgressMonitor::Generic);
    reporter.SetEnabled(false);
    reporter.SetMessage(ProgressMonitor::Saving);
  }
  EXPECT_EQ(unchecked.messages, std::vector<int>({0, 6}));
  EXPECT_EQ(unchecked.ends, 1);
}

TEST(EngineStartUp, CountedStartsAndStops) {
  const RunStartGivenBack given;
  ASSERT_FALSE(IsInitialized());
  EXPECT_EQ(CodeOf(UnInitialize()), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([] { GetTempDirPath(); }), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([] { GetResourceFullPath(L"Certs/NN-1.crt", false); }), "WRT::notInitialized");
  const std::vector<std::wstring> folders = {L"" TOVI_SOURCE_DIR "/res/"};
  ASSERT_TRUE(Initialize(folders, L"", nullptr).empty());
  // A second start with other arguments only counts.
  ASSERT_TRUE(Initialize({L"/nonexistent"}, L"/nonexistent", nullptr).empty());
  EXPECT_TRUE(IsInitialized());
  const std::wstring full = GetResourceFullPath(L"Certs/NN-1.crt", false);
  EXPECT_EQ(full, L"" TOVI_SOURCE_DIR "/res/Certs/NN-1.crt");
  // Without a handler both lookups are the same handle.
  EXPECT_EQ(GetResourceFullPath(L"Certs/NN-1.crt", true), full);
  EXPECT_EQ(ThrownCode([] { GetResourceFullPath(L"../etc/passwd", false); }), "KOB::wrongParam");
  const std::wstring dir = GetTempDirPath();
  EXPECT_NE(dir.find(L"WRT/10.0/"), std::wstring::npos);
  EXPECT_TRUE(UnInitialize().empty());
  EXPECT_TRUE(IsInitialized());
  EXPECT_EQ(GetTempDirPath(), dir);
  EXPECT_TRUE(UnInitialize().empty());
  EXPECT_FALSE(IsInitialized());
  EXPECT_FALSE(MUZ::DAL::IsInitialized());
  EXPECT_FALSE(JYV::IsInitialized());
  EXPECT_FALSE(KOB::IsInitialized());
}

// A failed start undoes nothing: the libraries it started stay started, each
// counting that start, and the engine's counter stays 0.
TEST(EngineStartUp, FailedStartLeavesWhatStartedBeforeIt) {
  const RunStartGivenBack given;
  ASSERT_FALSE(KOB::IsInitialized());
  const std::vector<std::wstring> folders = {L"" TOVI_SOURCE_DIR "/res/"};
  // A temporary-folder base that does not exist: the PDF library refuses it,
  // after the common library started.
  EXPECT_FALSE(Initialize(folders, L"/nonexistent/base", nullptr).empty());
  EXPECT_FALSE(IsInitialized());
  EXPECT_EQ(CodeOf(UnInitialize()), "WRT::notInitialized");
  EXPECT_FALSE(MUZ::DAL::IsInitialized());
  EXPECT_TRUE(KOB::IsInitialized());
  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_FALSE(KOB::IsInitialized());
  // No resource folder at all fails in the PDF library's start the same way.
  EXPECT_FALSE(Initialize({}, L"", nullptr).empty());
  EXPECT_FALSE(IsInitialized());
  EXPECT_TRUE(KOB::IsInitialized());
  EXPECT_TRUE(KOB::UnInitialize().empty());
  // With the PDF library already running (it then only counts a start and
  // keeps its own base), the engine's own temporary folder is the step that
  // fails: the text library stays started, the PDF library keeps the
  // engine's count.
  ASSERT_TRUE(KOB::Initialize().empty());
  ASSERT_TRUE(MUZ::DAL::Initialize(folders, L"", nullptr, MUZ::DAL::ColorSpace(1), MUZ::DAL::ColorSpace(3),
                                   MUZ::DAL::ColorSpace(6), true)
                  .empty());
  EXPECT_FALSE(Initialize(folders, L"/nonexistent/base", nullptr).empty());
  EXPECT_FALSE(IsInitialized());
  EXPECT_TRUE(JYV::IsInitialized());
  EXPECT_TRUE(JYV::UnInitialize().empty());
  EXPECT_TRUE(MUZ::DAL::UnInitialize().empty());
  EXPECT_TRUE(MUZ::DAL::IsInitialized()) << "the engine's start of the PDF library is still counted";
  EXPECT_TRUE(MUZ::DAL::UnInitialize().empty());
  EXPECT_FALSE(MUZ::DAL::IsInitialized());
  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_FALSE(KOB::IsInitialized());
  // And a good start afterwards works.
  StartedEngine engine;
  EXPECT_TRUE(engine.ok);
}

TEST(EngineStartUp, NoFileOfTheProcessRemainsAfterLastStop) {
  std::wstring dir, first, second;
  {
    StartedEngine engine;
    ASSERT_TRUE(engine.ok);
    dir = GetTempDirPath();
    first = GetTempFilePath(L"keep", L"txt");
    second = GetTempFilePath(L"", L".bin");
    EXPECT_NE(first, second);
    EXPECT_NE(first.find(L"_keep_"), std::wstring::npos);
    // Files the process made and left behind.
    FILE* f = CreateFileExclusive(first, false, true, true);
    fputs("data", f);
    fclose(f);
    TempFile kept(L"t", L"tmp", true, true);
    kept.Write("abc", 3);
    EXPECT_EQ(kept.GetSize(), 3u);
    EXPECT_EQ((std::filesystem::status(KOB::WStrToU8Sys(kept.GetPath())).permissions() &
               std::filesystem::perms::all),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    FILE* g = CreateFileExclusive(second, false, true, true);
    fclose(g);
  }
  EXPECT_FALSE(Exists(KOB::WStrToU8Sys(first)));
  EXPECT_FALSE(Exists(KOB::WStrToU8Sys(second)));
  const std::string pid = [] {
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(getpid()));
    return std::string(buffer);
  }();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(KOB::WStrToU8Sys(dir), ec))
    EXPECT_EQ(entry.path().filename().string().find(pid), std::string::npos) << entry.path();
}

// Asks the engine for a lookup from inside the handler: that would wait
// forever if the handler ran under the engine's lock.
class ReenteringHandler : public KOB::MissingResourceHandler {
public:
  bool GetMissingResource(const std::wstring&) override {
    ++asked;
    tempDir = GetTempDirPath();
    return false;
  }
  bool GetMissingResource(const KOB::U8String&) override { return false; }
  int asked = 0;
  std::wstring tempDir;
};

TEST(EngineStartUp, MissingResourceHandlerRunsOutsideTheEngineLock) {
  ReenteringHandler handler;
  ASSERT_TRUE(Initialize({L"" TOVI_SOURCE_DIR "/res/"}, L"", &handler).empty());
  EXPECT_EQ(ThrownCode([] { GetResourceFullPath(L"Fonts/missing.ttf", true); }), "KOB::externalResourceNotFound");
  EXPECT_EQ(handler.asked, 1);
  EXPECT_FALSE(handler.tempDir.empty());
  // The plain handle never asks.
  EXPECT_EQ(ThrownCode([] { GetResourceFullPath(L"Fonts/missing.ttf", false); }), "KOB::externalResourceNotFound");
  EXPECT_EQ(handler.asked, 1);
  EXPECT_TRUE(UnInitialize().empty());
}

TEST(EngineStartUp, GenerateName) {
  EXPECT_EQ(GenerateName({}, L"a"), L"a0");
  EXPECT_EQ(GenerateName({L"a0", L"a1", L"a3"}, L"a"), L"a2");
  EXPECT_EQ(GenerateName({L"0"}, L""), L"1");
  EXPECT_EQ(GenerateName({L"A0"}, L"a"), L"a0");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
