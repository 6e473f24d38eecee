/*
 * Checks error records: how values become text, how data fill the numbered slots, how records and
 * lists print, and which codes arise from error numbers and standard exceptions. A value is
 * wrapped as ErrorData, joined with an ErrorCode into an Error, and collected in an Errors list,
 * which the raise macros throw. Expected texts are compared in full where they are fixed, and by
 * prefix or for being non-empty where the system supplies the wording.
 */
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/Raise.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <limits>
#include <regex>
#include <stdexcept>
#include <system_error>

using namespace Brevanteclor;
using KOB::Error;
using KOB::ErrorCode;
using KOB::ErrorData;
using KOB::Errors;

namespace {

// A type of its own below runtime_error, used to show that an exception outside the known standard
// types keeps its message but gets the code "std:: unknown".
struct DerivedRuntime : std::runtime_error {
  DerivedRuntime() : std::runtime_error("derived message") {}
};

// The casts pick the constructor for each type. Character types count as numbers, so 'A' gives 65.
// Doubles carry 15 significant digits, so 1.0 / 3 ends after fifteen threes and 1e16 switches to
// exponent form. Floats carry 7: 16777217 is stored as 16777216 and printed as 1.677722e+07.
TEST(ErrorData, NumbersAreWrittenInTheCLocale) {
  struct Case {
    ErrorData data;
    const wchar_t* text;
  } cases[] = {
      {ErrorData(static_cast<signed char>(-5)), L"-5"},
      {ErrorData(static_cast<unsigned char>(200)), L"200"},
      {ErrorData('A'), L"65"},
      {ErrorData(false), L"0"},
      {ErrorData(true), L"1"},
      {ErrorData(static_cast<short>(-32768)), L"-32768"},
      {ErrorData(static_cast<unsigned short>(65535)), L"65535"},
      {ErrorData(1234567), L"1234567"},
      {ErrorData(static_cast<unsigned long long>(1000000001)), L"1000000001"},
      {ErrorData(std::numeric_limits<uint64_t>::max()), L"18446744073709551615"},
      {ErrorData(std::numeric_limits<int64_t>::min()), L"-9223372036854775808"},
      {ErrorData(0.1), L"0.1"},
      {ErrorData(100.0), L"100"},
      {ErrorData(1.0 / 3), L"0.333333333333333"},
      {ErrorData(1e-5), L"1e-05"},
      {ErrorData(1e16), L"1e+16"},
      {ErrorData(1e20), L"1e+20"},
      {ErrorData(2.0 / 3), L"0.666666666666667"},
      {ErrorData(-0.0), L"-0"},
      {ErrorData(0.1f), L"0.1"},
      {ErrorData(16777217.0f), L"1.677722e+07"},
      {ErrorData(std::numeric_limits<double>::infinity()), L"inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.data.Get(), c.text);
  }
}

TEST(ErrorData, NumbersIgnoreTheUserLocale) {
  // The name is copied into a string because later setlocale calls may overwrite the buffer it
  // points to.
  const char* old = setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  std::locale previous = std::locale::global(std::locale::classic());
  try {
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::exception&) {
    GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  }
  // German formatting has a decimal comma and groups digits with dots, so a conversion that
  // followed the global locale would not give this text.
  EXPECT_EQ(ErrorData(1234567.5).Get(), L"1234567.5");
  EXPECT_EQ(ErrorData(1234567).Get(), L"1234567");
  std::locale::global(previous);
  setlocale(LC_ALL, saved.c_str());
}

// Null pointers and empty strings both count as no data. Text that cannot be decoded is dumped as
// hex behind a tag for its encoding, so nothing is lost.
TEST(ErrorData, TextsAndDumps) {
  EXPECT_TRUE(ErrorData(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_TRUE(ErrorData(std::string()).IsEmpty());
  EXPECT_TRUE(ErrorData(static_cast<const wchar_t*>(nullptr)).IsEmpty());
  EXPECT_EQ(ErrorData(std::string("plain")).Get(), L"plain");
  EXPECT_EQ(ErrorData(L"wide").Get(), L"wide");
  // A high surrogate must be followed by a low one, and 0041 is not. Each unit is dumped as four
  // digits, d800 and 0041.
  EXPECT_EQ(ErrorData(std::u16string({0xD800, 0x0041})).Get(), L"U16(d8000041)");
  EXPECT_EQ(ErrorData(std::u16string(u"\u00e9t\u00e9")).Get(), L"\u00e9t\u00e9");
  KOB::U8String badU8 = {0xC3, 0x28};
  // C3 announces a two-byte sequence, but 28 is no continuation byte.
  EXPECT_EQ(ErrorData(badU8).Get(), L"U8(c328)");
  // The emoji fits one wchar_t, which is 32 bits wide on this platform.
  EXPECT_EQ(ErrorData(std::u32string({0x1F600})).Get(), std::wstring(1, 0x1F600));
  // Under the "C" locale every byte above 7F is invalid in the system encoding.
  const char* old = setlocale(LC_CTYPE, "C");
  std::string saved = old ? old : "C";
  EXPECT_EQ(ErrorData(std::string("\xC3\x28")).Get(), L"S8(c328)");
  setlocale(LC_CTYPE, saved.c_str());
}

// The first datum is empty and takes no slot, so 7 moves up into Data1.
TEST(Error, DataFillFreeSlotsFromTheFront) {
  Error e(ErrorCode("KOB::wrongParam"), nullptr, 0, ErrorData(), ErrorData(7));
  EXPECT_EQ(e.GetData1(), L"7");
  EXPECT_TRUE(e.GetData2().empty());

  // A bundle from a caught std::future_error keeps its own detail in Data1; with an
  // empty message the caller's first datum lands in Data2.
  std::future_error fe(std::future_errc::no_state);
  ErrorCode fromFuture = ErrorCode::FromException(fe);
  EXPECT_EQ(fromFuture.GetCode(), "std::future_error");
  EXPECT_FALSE(fromFuture.GetData(0).empty());

  std::out_of_range oor("index 9");
  // The exception fills two slots with its own detail and message. The caller's "a" and "b" follow
  // in Data3 and Data4, the last two slots read here.
  Error withTwo(ErrorCode::FromException(std::system_error(std::make_error_code(std::errc::io_error), "ctx")),
                nullptr, 0, ErrorData(L"a"), ErrorData(L"b"), ErrorData(L"c"));
  EXPECT_FALSE(withTwo.GetData1().empty());
  EXPECT_FALSE(withTwo.GetData2().empty());
  EXPECT_EQ(withTwo.GetData3(), L"a");
  EXPECT_EQ(withTwo.GetData4(), L"b");
}

TEST(Error, TextForms) {
  Error bare(ErrorCode("KOB::aborted"), nullptr, 0);
  EXPECT_EQ(bare.ToString(true), L"Code: KOB::aborted");
  EXPECT_EQ(bare.ToString(false), L"Code:     KOB::aborted\n");

  Error full(ErrorCode("MUZ::ERR_PDF_SYNTAX"), "void f()", 12345, ErrorData(L"x"), ErrorData(3));
  EXPECT_EQ(full.ToString(true), L"Code: MUZ::ERR_PDF_SYNTAX, Function: void f(), Line: 12345, Data1: x, Data2: 3");
  EXPECT_EQ(full.ToString(false), L"Code:     MUZ::ERR_PDF_SYNTAX\nFunction: void f()\nLine:     12345\n"
                                  L"Data1:    x\nData2:    3\n");

  // Number 99 has no name, so the code is empty, yet its label is still printed.
  Error emptyCode(ErrorCode(KOB::GetErrorName(99)), nullptr, 0);
  EXPECT_EQ(emptyCode.ToString(true), L"Code: ");
}

TEST(Errors, ListTextFormsAndLastError) {
  // An empty list prints as nothing and matches no error number. wrongParam is number 0, so this
  // also shows that an empty list is not taken for error 0.
  Errors none;
  EXPECT_EQ(none.ToString(true), L"");
  EXPECT_EQ(none.ToString(false), L"");
  EXPECT_FALSE(none.IsLastError(KOB::wrongParam));
  EXPECT_FALSE(none.IsLastError(KOB::aborted));

  Errors list(ErrorCode(KOB::GetErrorName(KOB::wrongParam)), nullptr, 1);
  // Add returns the list, which allows chaining. Records are numbered from #0 in the order they
  // were added.
  list.Add(ErrorCode("MUZ::ERR_FILE_OPEN"), nullptr, 2).Add(ErrorCode("X::y"), nullptr, 0);
  EXPECT_EQ(list.ToString(true), L"#0: Code: KOB::wrongParam, Line: 1; #1: Code: MUZ::ERR_FILE_OPEN, Line: 2; "
                                 L"#2: Code: X::y");
  EXPECT_EQ(list.ToString(false), L"#0:\nCode:     KOB::wrongParam\nLine:     1\n#1:\nCode:     MUZ::ERR_FILE_OPEN\n"
                                  L"Line:     2\n#2:\nCode:     X::y\n");
  // Only the newest record counts.
  EXPECT_FALSE(list.IsLastError(KOB::wrongParam));
  list.Add(ErrorCode(KOB::GetErrorName(KOB::aborted)), nullptr, 0);
  EXPECT_TRUE(list.IsLastError(KOB::aborted));
  EXPECT_FALSE(list.IsLastError(KOB::wrongParam));
}

TEST(Errors, RaiseMacrosCarryFunctionLineAndData) {
  try {
    // The arguments after the code become data in order, the number first being turned into text.
    KOB_THROW(KOB::wrongFormat, 1234, L"obj");
    FAIL();
  } catch (const Errors& e) {
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].GetCode(), "KOB::wrongFormat");
    // The test macro places its code in a method named TestBody, so that name must occur in the
    // recorded function.
    EXPECT_NE(std::string(e[0].GetFunction()).find("TestBody"), std::string::npos);
    EXPECT_GT(e[0].GetLine(), 0);
    EXPECT_EQ(e[0].GetData1(), L"1234");
    EXPECT_EQ(e[0].GetData2(), L"obj");
  }
  try {
    // The system's message takes the first slot and pushes the path into Data2.
    KOB_THROW_ERRNO(ENOENT, L"/nowhere");
    FAIL();
  } catch (const Errors& e) {
    EXPECT_EQ(e.back().GetCode(), "STD::2:ENOENT");
    EXPECT_FALSE(e.back().GetData1().empty()); // the system's message
    EXPECT_EQ(e.back().GetData2(), L"/nowhere");
  }
  // Not a standard exception: a std::exception handler never catches it.
  bool caughtAsErrors = false;
  // Had Errors derived from std::exception, the inner handler would have caught it and failed the
  // test.
  try {
    try {
      KOB_THROW(KOB::aborted);
    } catch (const std::exception&) {
      FAIL();
    }
  } catch (const Errors& e) {
    caughtAsErrors = e.IsLastError(KOB::aborted);
  }
  EXPECT_TRUE(caughtAsErrors);
}

// Numbers 0 to 14 have names. On either side of that range the answer is an empty string and not
// null.
TEST(ErrorNames, Tables) {
  EXPECT_STREQ(KOB::GetErrorName(0), "KOB::wrongParam");
  EXPECT_STREQ(KOB::GetErrorName(13), "KOB::aborted");
  EXPECT_STREQ(KOB::GetErrorName(14), "KOB::javaScriptEngineFailure");
  EXPECT_STREQ(KOB::GetErrorName(15), "");
  EXPECT_STREQ(KOB::GetErrorName(-1), "");

  // GetSystemErrorName answers null for numbers without a name, so this loop counts the named
  // ones. Adding or removing a name means changing the expected 75.
  int named = 0;
  for (int e = -5; e < 200; ++e)
    named += KOB::GetSystemErrorName(e) != nullptr;
  EXPECT_EQ(named, 75);
  // A named number gives "STD::2:ENOENT", an unnamed one just "STD::37". Where two names share a
  // number, as with 11, both appear with a slash between them.
  struct {
    int e;
    const char* code;
  } sys[] = {{2, "STD::2:ENOENT"},   {11, "STD::11:EAGAIN/EWOULDBLOCK"}, {37, "STD::37"}, {0, "STD::0"},
             {35, "STD::35:EDEADLK"}, {95, "STD::95:ENOTSUP/EOPNOTSUPP"}, {-3, "STD::-3"}, {131, "STD::131:ENOTRECOVERABLE"}};
  for (auto& c : sys) {
    EXPECT_EQ(ErrorCode::FromSystemError(c.e).GetCode(), c.code);
  }
}

// Slot 0 holds detail taken from the exception's error value and slot 1 its message, so
// out_of_range, which has no such value, leaves slot 0 empty.
TEST(ErrorCode, FromStandardExceptions) {
  ErrorCode oor = ErrorCode::FromException(std::out_of_range("too far"));
  EXPECT_EQ(oor.GetCode(), "std::out_of_range");
  EXPECT_TRUE(oor.GetData(0).empty());
  EXPECT_EQ(oor.GetData(1), L"too far");

  ErrorCode derived = ErrorCode::FromException(DerivedRuntime());
  EXPECT_EQ(derived.GetCode(), "std:: unknown");
  EXPECT_EQ(derived.GetData(1), L"derived message");

  EXPECT_EQ(ErrorCode::FromException(std::regex_error(std::regex_constants::error_brack)).GetData(0),
            L"4:error_brack");
  EXPECT_EQ(ErrorCode::FromException(std::bad_alloc()).GetCode(), "std::bad_alloc");

  // The number 13 and its separator are compared, while the wording after them is left to the
  // system.
  ErrorCode se = ErrorCode::FromException(std::system_error(std::make_error_code(std::errc::permission_denied)));
  EXPECT_EQ(se.GetCode(), "std::system_error");
  EXPECT_EQ(se.GetData(0).substr(0, 4), L"13: ");
}

} // namespace
