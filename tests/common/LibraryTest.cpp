#include "common/Library.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdlib.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace LibraryTests {

using namespace Brevanteclor;

// Start-up state is process-wide and other tests of this program may hold counts,
// so every counting scenario runs in a forked child that first gives back whatever
// counts it inherited: the child starts as a fresh process would.
void RunInFreshChild(void (*scenario)()) {
  for (int i = 0; i < 1000 && KOB::IsInitialized(); ++i)
    KOB::UnInitialize();
  if (KOB::IsInitialized()) {
    fprintf(stderr, "could not reach the uninitialised state\n");
    _exit(2);
  }
  scenario();
  fflush(stdout);
  _exit(::testing::Test::HasFailure() ? 1 : 0);
}

void ExpectNotInitialized(const KOB::Errors& errors, const char* function) {
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors.IsLastError(KOB::notInitialized));
  EXPECT_STREQ(errors.back().GetFunction(), function);
  EXPECT_TRUE(errors.back().GetData1().empty());
}

void CountingScenario() {
  EXPECT_FALSE(KOB::IsInitialized());
  ExpectNotInitialized(KOB::UnInitialize(), "Brevanteclor::KOB::Errors Brevanteclor::KOB::UnInitialize()");
  EXPECT_FALSE(KOB::IsInitialized()); // the counter never goes negative
  try {
    KOB::GetStdLocale();
    ADD_FAILURE() << "GetStdLocale did not throw";
  } catch (const KOB::Errors& e) {
    ExpectNotInitialized(e, "__locale_struct* Brevanteclor::KOB::GetStdLocale()");
  }

  EXPECT_TRUE(KOB::Initialize().empty());
  EXPECT_TRUE(KOB::IsInitialized());
  locale_t handle = KOB::GetStdLocale();
  EXPECT_NE(handle, static_cast<locale_t>(nullptr));
  EXPECT_TRUE(KOB::Initialize().empty());
  EXPECT_EQ(KOB::GetStdLocale(), handle); // created once

  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_TRUE(KOB::IsInitialized());
  EXPECT_EQ(KOB::GetStdLocale(), handle); // still alive while a count is held
  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_FALSE(KOB::IsInitialized());
  EXPECT_THROW(KOB::GetStdLocale(), KOB::Errors);

  // one UnInitialize too many changes nothing; a new start still works
  ExpectNotInitialized(KOB::UnInitialize(), "Brevanteclor::KOB::Errors Brevanteclor::KOB::UnInitialize()");
  EXPECT_TRUE(KOB::Initialize().empty());
  EXPECT_TRUE(KOB::IsInitialized());
  EXPECT_NO_THROW(KOB::GetStdLocale());
  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_FALSE(KOB::IsInitialized());
}

TEST(KobLibrary, StartsAreCountedAndTheLastStopReleasesTheLocale) {
  EXPECT_EXIT(RunInFreshChild(CountingScenario), ::testing::ExitedWithCode(0), "");
}

void ConcurrentScenario() {
  ASSERT_TRUE(KOB::Initialize().empty());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 2000; ++i) {
        if (!KOB::Initialize().empty())
          _exit(3);
        if (!KOB::GetStdLocale())
          _exit(4);
        if (!KOB::UnInitialize().empty())
          _exit(5);
      }
    });
  for (std::thread& t : threads)
    t.join();
  // only the count taken before the threads is left
  EXPECT_TRUE(KOB::IsInitialized());
  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_FALSE(KOB::IsInitialized());
}

TEST(KobLibrary, CountsStayBalancedAcrossThreads) {
  EXPECT_EXIT(RunInFreshChild(ConcurrentScenario), ::testing::ExitedWithCode(0), "");
}

void LocaleObjectScenario() {
  ASSERT_TRUE(KOB::Initialize().empty());
  // the handle is the "C" locale whatever the process locale says
  const char* old = setlocale(LC_ALL, "de_DE.UTF-8");
  ASSERT_NE(old, nullptr);
  char* end = nullptr;
  EXPECT_EQ(strtod_l("1.5", &end, KOB::GetStdLocale()), 1.5);
  EXPECT_EQ(*end, '\0');
  EXPECT_EQ(strtod("1,5", &end), 1.5); // the process locale really is comma-decimal
  setlocale(LC_ALL, "C");
  EXPECT_TRUE(KOB::UnInitialize().empty());
}

TEST(KobLibrary, TheStdLocaleIsTheCLocale) {
  EXPECT_EXIT(RunInFreshChild(LocaleObjectScenario), ::testing::ExitedWithCode(0), "");
}

TEST(KobLibrary, VersionAndLibraryInformation) {
  int major = -1, minor = -1, patch = -1;
  KOB::GetVersion(major, minor, patch);
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(patch, 2);

  const std::string vendor = KOB::kLibraryVendorText;
  ASSERT_FALSE(vendor.empty());
  EXPECT_EQ(KOB::MakeLibraryInfo("Lib", 3, 0, 8), vendor + " Lib 3.0.8");
  EXPECT_EQ(KOB::MakeLibraryInfo(nullptr, 1, 2, 3), vendor + "  1.2.3");
  EXPECT_EQ(KOB::MakeLibraryInfo("", 0, 0, 0), vendor + "  0.0.0");
  EXPECT_EQ(KOB::MakeLibraryInfo("X", -1, 0, -5), vendor + " X -1.0.-5");
  EXPECT_EQ(KOB::GetLibraryInfo(), vendor + " " + KOB::kLibraryName + " 2.0.2");

  // a global C++ locale with digit grouping does not reach the numbers
  std::locale old = std::locale::global(std::locale("de_DE.UTF-8"));
  std::string text = KOB::MakeLibraryInfo("Lib", 10000, 1, 1234567);
  std::locale::global(old);
  EXPECT_EQ(text, vendor + " Lib 10000.1.1234567");
}

} // namespace LibraryTests
