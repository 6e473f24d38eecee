// The library shut-down steps after the event loop: the exit code names the
// first library whose shut-down failed, a library that is not initialised is
// skipped, and a step that throws does not stop the ones after it.
#include "app/Main/ShutDownSteps.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// What each fake library does when it is shut down.
enum Behaviour { Succeeds, Fails, Throws, NotInitialized };

struct FakeLibrary {
  Behaviour behaviour = Succeeds;
  int shutDowns = 0;
};

FakeLibrary g_libraries[4];

template <int N> bool IsInitialized() { return g_libraries[N].behaviour != NotInitialized; }

template <int N> KOB::Errors UnInitialize() {
  ++g_libraries[N].shutDowns;
  if (g_libraries[N].behaviour == Throws)
    throw std::runtime_error("shut-down broke");
  if (g_libraries[N].behaviour == Fails)
    return KOB::Errors("KOB::ERR_FAILED", "UnInitialize", __LINE__);
  return KOB::Errors();
}

// The four libraries in the order they are taken down, with their codes.
int ShutDownAll() {
  int exitCode = 0;
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &IsInitialized<0>, &UnInitialize<0>, "engine", 327, exitCode);
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &IsInitialized<1>, &UnInitialize<1>, "pdf", 350, exitCode);
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &IsInitialized<2>, &UnInitialize<2>, "text", 373, exitCode);
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &IsInitialized<3>, &UnInitialize<3>, "common", 411, exitCode);
  return exitCode;
}

struct ShutDownCase {
  const char* name;
  Behaviour engine, pdf, text, common;
  int exitCode;
};

const ShutDownCase kCases[] = {
    {"AllSucceed", Succeeds, Succeeds, Succeeds, Succeeds, 0},
    {"EngineThenCommonFail", Fails, Succeeds, Succeeds, Fails, 327},
    {"PdfFails", Succeeds, Fails, Succeeds, Succeeds, 350},
    {"TextThenCommonFail", Succeeds, Succeeds, Fails, Fails, 373},
    {"CommonFails", Succeeds, Succeeds, Succeeds, Fails, 411},
    {"EngineThrowsThenPdfFails", Throws, Fails, Succeeds, Succeeds, 350},
    {"UninitializedEngineThenCommonFails", NotInitialized, Succeeds, Succeeds, Fails, 411},
    {"NoneInitialized", NotInitialized, NotInitialized, NotInitialized, NotInitialized, 0},
};

class ShutDownSteps : public ::testing::TestWithParam<ShutDownCase> {};

TEST_P(ShutDownSteps, TheFirstFailingLibraryNamesTheExitCodeAndEveryStepRuns) {
  const ShutDownCase& c = GetParam();
  const Behaviour behaviours[4] = {c.engine, c.pdf, c.text, c.common};
  for (int i = 0; i < 4; ++i)
    g_libraries[i] = FakeLibrary{behaviours[i], 0};
  EXPECT_EQ(ShutDownAll(), c.exitCode);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(g_libraries[i].shutDowns, behaviours[i] == NotInitialized ? 0 : 1) << "library " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutDownSteps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShutDownCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ShutDownStep, AnExceptionOfAnyKindIsCaughtAndTheNextStepRuns) {
  bool next = false;
  EXPECT_NO_THROW(Vyk::RunShutDownStep(__FILE__, __LINE__, []() { throw 42; }));
  EXPECT_NO_THROW(Vyk::RunShutDownStep(__FILE__, __LINE__, []() { throw std::logic_error("broken"); }));
  Vyk::RunShutDownStep(__FILE__, __LINE__, [&]() { next = true; });
  EXPECT_TRUE(next);
}

} // namespace
