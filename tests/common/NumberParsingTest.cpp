/*
 * Checks Str2Int and Str2Double on narrow and wide text, both in the form that returns whether the
 * whole text was taken and in the form that raises KOB::Errors instead. The fixture holds a start
 * of the common library and a comma-decimal process locale around each test, so a "C" parse that
 * followed the process locale would give wrong values. Tables drive the parses and compare the
 * output on failure too. The last test works without the fixture, in a child process that has
 * given back its library counts.
 */
#include "common/NumberParsing.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/Library.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>

namespace NumberParsingTests {

using namespace Brevanteclor;

// Widens byte by byte, which is right for ASCII only; the length comes from the iterators, so an
// embedded NUL is carried over.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The common library is started for each test and the process locale is set to a
// comma-decimal one, so that every parse in the "C" locale is shown not to depend
// on it.
class NumberParsing : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(KOB::Initialize().empty());
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the string that old points to.
    m_oldLocale = old ? old : "C";
    // A fatal failure here skips the test body, so no test runs under a locale that would prove
    // nothing.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 locale missing";
  }
  void TearDown() override {
    std::setlocale(LC_ALL, m_oldLocale.c_str());
    EXPECT_TRUE(KOB::UnInitialize().empty());
  }

private:
  std::string m_oldLocale;
};

struct IntCase {
  std::string text;
  int base;
  // False for text left over after the number and for a value out of range alike.
  bool whole;
  // Expected in the output even when whole is false: "12abc" gives 12, an overflow gives the
  // nearer limit.
  int value;
};

TEST_F(NumberParsing, IntegersInTheCLocale) {
  // Leading white space is taken but trailing is not. Base 0 goes by the prefix: "017" is octal, 1
  // * 8 + 7 = 15, while "0x1F" in base 10 stops at the x with 0.
  const IntCase cases[] = {
      {"42", 10, true, 42},
      {" 42", 10, true, 42},
      {"\t\n 5", 10, true, 5},
      {"42 ", 10, false, 42},
      {"+7", 10, true, 7},
      {"-0", 10, true, 0},
      {"-17", 10, true, -17},
      {"12abc", 10, false, 12},
      {"abc", 10, false, 0},
      {"-", 10, false, 0},
      {"@", 10, false, 0},
      {"1@", 10, false, 1},
      {"1.0", 10, false, 1},
      {"1F", 16, true, 31},
      {"0x1F", 16, true, 31},
      {"ff", 16, true, 255},
      {"0x1F", 10, false, 0},
      {"0x1F", 0, true, 31},
      {"017", 0, true, 15},
      {"101", 2, true, 5},
      {"z", 36, true, 35},
      {"5", 1, false, 0}, // no such base
      {"2147483647", 10, true, INT_MAX},
      {"-2147483648", 10, true, INT_MIN},
      {"7fffffff", 16, true, INT_MAX},
      // out of range: a failure with a clamped value, never a wrapped one
      {"2147483648", 10, false, INT_MAX},
      {"-2147483649", 10, false, INT_MIN},
      {"4294967296", 10, false, INT_MAX},
      {"80000000", 16, false, INT_MAX},
      {"99999999999999999999", 10, false, INT_MAX},
      {"-99999999999999999999", 10, false, INT_MIN},
      {"99999999999999999999x", 10, false, INT_MAX},
      {std::string("1\0"
                   "2",
                   3),
       10, false, 1},
      {std::string("\0", 1), 10, false, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " base " + std::to_string(c.base));
    // No row expects 12345, so a call that failed without writing its output would be noticed.
    int value = 12345;
    EXPECT_EQ(KOB::Str2Int(c.text, true, c.base, value), c.whole);
    EXPECT_EQ(value, c.value);
    int wideValue = 12345;
    EXPECT_EQ(KOB::Str2Int(Widen(c.text), true, c.base, wideValue), c.whole);
    EXPECT_EQ(wideValue, c.value);
    if (c.whole) {
      EXPECT_EQ(KOB::Str2Int(c.text, true, c.base), c.value);
      EXPECT_EQ(KOB::Str2Int(Widen(c.text), true, c.base), c.value);
    } else {
      EXPECT_THROW(KOB::Str2Int(c.text, true, c.base), KOB::Errors);
      EXPECT_THROW(KOB::Str2Int(Widen(c.text), true, c.base), KOB::Errors);
    }
  }
}

struct DoubleCase {
  std::string text;
  bool whole;
  double value;
};

// Unlike an integer, a real that overflows counts as whole: "1e999" gives infinity and "1e-400"
// gives 0. "1,5" stops at the comma with 1.0.
TEST_F(NumberParsing, RealsInTheCLocaleUnderACommaDecimalLocale) {
  const double inf = std::numeric_limits<double>::infinity();
  const DoubleCase cases[] = {
      {"1.5", true, 1.5},
      {"1,5", false, 1.0},
      {"-0.25", true, -0.25},
      {".5", true, 0.5},
      {"5.", true, 5.0},
      {" 2.5", true, 2.5},
      {"2.5 ", false, 2.5},
      {"1e3", true, 1000.0},
      {"0x1p3", true, 8.0},
      {"1e999", true, inf},
      {"-1e999", true, -inf},
      {"1e-400", true, 0.0},
      {"inf", true, inf},
      {"-Infinity", true, -inf},
      {"abc", false, 0.0},
      {"1.000,5", false, 1.0},
      {std::string("1.5\0", 4), false, 1.5},
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    double value = 99.0;
    EXPECT_EQ(KOB::Str2Double(c.text, true, value), c.whole);
    // Exact comparison works because the finite values in the table have exact binary forms.
    EXPECT_EQ(value, c.value);
    double wideValue = 99.0;
    EXPECT_EQ(KOB::Str2Double(Widen(c.text), true, wideValue), c.whole);
    EXPECT_EQ(wideValue, c.value);
    if (c.whole) {
      EXPECT_EQ(KOB::Str2Double(c.text, true), c.value);
      EXPECT_EQ(KOB::Str2Double(Widen(c.text), true), c.value);
    }
  }
  // NaN is kept out of the table because it compares unequal even to itself.
  double value = 0;
  EXPECT_TRUE(KOB::Str2Double("nan", true, value));
  EXPECT_TRUE(std::isnan(value));
  EXPECT_TRUE(KOB::Str2Double(L"NAN", true, value));
  EXPECT_TRUE(std::isnan(value));
}

TEST_F(NumberParsing, TheCurrentLocaleIsUsedOnlyWhenAskedFor) {
  double value = 0;
  EXPECT_TRUE(KOB::Str2Double("1,5", false, value));
  EXPECT_EQ(value, 1.5);
  // Under the German locale the dot ends the number, so 1 is read and ".5" is left over.
  EXPECT_FALSE(KOB::Str2Double("1.5", false, value));
  EXPECT_EQ(value, 1.0);
  EXPECT_TRUE(KOB::Str2Double(L"1,5", false, value));
  EXPECT_EQ(value, 1.5);
  int number = 0;
  EXPECT_TRUE(KOB::Str2Int("123", false, 10, number));
  EXPECT_EQ(number, 123);
  EXPECT_FALSE(KOB::Str2Int(L"3000000000", false, 10, number));
}

TEST_F(NumberParsing, RaisingFormsAndEmptyTexts) {
  // Demands exactly one record with the given code. A failed ASSERT leaves only this lambda, so
  // the later calls are still tried.
  auto expectCode = [](KOB::ErrorCodes code, const std::function<void()>& f) {
    try {
      f();
      ADD_FAILURE() << "nothing raised";
    } catch (const KOB::Errors& e) {
      ASSERT_EQ(e.size(), 1u);
      EXPECT_TRUE(e.IsLastError(code)) << e.back().GetCode();
    }
  };
  expectCode(KOB::wrongFormat, [] { KOB::Str2Int("abc", true, 10); });
  expectCode(KOB::wrongFormat, [] { KOB::Str2Int(L"2147483648", true, 10); });
  expectCode(KOB::wrongFormat, [] { KOB::Str2Double("1,5", true); });
  expectCode(KOB::wrongFormat, [] { KOB::Str2Double(L"x", true); });
  // An empty text is a wrong parameter, not a wrong format, and it raises even from the forms that
  // otherwise answer with a bool.
  expectCode(KOB::wrongParam, [] { KOB::Str2Int("", true, 10); });
  expectCode(KOB::wrongParam, [] { KOB::Str2Int(L"", false, 10); });
  expectCode(KOB::wrongParam, [] { KOB::Str2Double("", true); });
  expectCode(KOB::wrongParam, [] { KOB::Str2Double(L"", false); });
  int number = 77;
  expectCode(KOB::wrongParam, [&] { KOB::Str2Int(std::string(), true, 10, number); });
  expectCode(KOB::wrongParam, [&] { KOB::Str2Int(std::wstring(), true, 10, number); });
  EXPECT_EQ(number, 77); // an empty text leaves the output alone
  double real = 7.5;
  expectCode(KOB::wrongParam, [&] { KOB::Str2Double(std::string(), true, real); });
  expectCode(KOB::wrongParam, [&] { KOB::Str2Double(std::wstring(), true, real); });
  EXPECT_EQ(real, 7.5);
}

TEST_F(NumberParsing, ErrnoIsLeftAsItWas) {
  int value = 0;
  // The C library's own conversions set errno to ERANGE on overflow; a caller's earlier value must
  // survive both a failed parse and a successful one.
  errno = EINTR;
  EXPECT_FALSE(KOB::Str2Int("99999999999999999999", true, 10, value));
  EXPECT_EQ(errno, EINTR);
  double real = 0;
  EXPECT_TRUE(KOB::Str2Double("1e999", true, real));
  EXPECT_EQ(errno, EINTR);
}

// Needs a process without a start of the common library: a forked child that
// gives back what it inherited.
void NumberParsingUninitialisedScenario() {
  // The bound keeps the loop from running forever if the count does not reach zero.
  for (int i = 0; i < 1000 && KOB::IsInitialized(); ++i)
    KOB::UnInitialize();
  int value = 5;
  try {
    KOB::Str2Int("1", true, 10, value);
    ADD_FAILURE() << "no error";
  } catch (const KOB::Errors& e) {
    EXPECT_TRUE(e.IsLastError(KOB::notInitialized));
  }
  // A missing start sets the output to 0, whereas an empty text leaves it alone.
  EXPECT_EQ(value, 0);
  double real = 5;
  EXPECT_THROW(KOB::Str2Double(L"1", true, real), KOB::Errors);
  EXPECT_EQ(real, 0.0);
  // the current-locale parse needs no start
  EXPECT_TRUE(KOB::Str2Int("12", false, 10, value));
  EXPECT_EQ(value, 12);
  // _exit does not flush stdio, so failure messages still in the buffer would be lost.
  fflush(stdout);
  // The parent cannot see the child's test failures; the exit code carries them.
  _exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(NumberParsingStartUp, TheCLocaleNeedsAStartedLibrary) {
  EXPECT_EXIT(NumberParsingUninitialisedScenario(), ::testing::ExitedWithCode(0), "");
}

} // namespace NumberParsingTests
