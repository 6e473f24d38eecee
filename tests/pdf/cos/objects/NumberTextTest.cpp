// Strict reading of number texts.
#include "pdf/cos/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace NumberTextTestNs {

using COS::NumberTextResult;
// Checks how number texts are sorted into good, empty, malformed, overflowing and not integral
// ones, and which value a good one gives. Tables cover the single cases for integers and reals,
// and a long random run compares short reals with the standard library's conversion. The tables
// look at the value only when the result is Ok, so its content after a refusal is left open. Where
// zeros matter the sign bit is compared too, because -0.0 == 0.0 holds.
typedef NumberTextResult R;

// A fraction is allowed as long as its digits are all zero: "1.000" gives 1 and "1.01" is
// NotIntegral. A sign or a point without a digit is Malformed, not Empty.
TEST(NumberText, Integers) {
  struct Case {
    std::string text;
    R result;
    int64_t value;
  };
  // The negative range reaches one further than the positive: 9223372036854775808 overflows, but
  // the same digits with a minus are the lowest int64_t. The sign has to be known before the limit
  // is applied.
  const Case cases[] = {
      {"42", R::Ok, 42},
      {"-42", R::Ok, -42},
      {"+0", R::Ok, 0},
      {"1.000", R::Ok, 1},
      {"-7.", R::Ok, -7},
      {".00", R::Ok, 0},
      {"9223372036854775807", R::Ok, std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", R::Ok, std::numeric_limits<int64_t>::min()},
      {"-9223372036854775808.0", R::Ok, std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", R::Overflow, 0},
      {"92233720368547758070", R::Overflow, 0},
      {"1.01", R::NotIntegral, 0},
      {"", R::Empty, 0},
      {"-", R::Malformed, 0},
      {".", R::Malformed, 0},
      {"+.", R::Malformed, 0},
      {"1-", R::Malformed, 0},
      {"1.2.3", R::Malformed, 0},
      {"0x10", R::Malformed, 0},
      {"1e3", R::Malformed, 0},
      {"inf", R::Malformed, 0},
      {"12 ", R::Malformed, 0},
      {std::string("1\0", 2), R::Malformed, 0},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a result of Ok without a value written would be caught.
    int64_t value = -99;
    EXPECT_EQ(COS::ParseIntegerText(c.text, value), c.result) << '"' << c.text << '"';
    if (c.result == R::Ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(NumberText, Reals) {
  struct Case {
    std::string text;
    R result;
    double value;
  };
  // Too small is not an error: 500 zeros after the point and then a 1 give zero, with the sign of
  // the text. Too large is one: 1 with 309 zeros lies above the largest double, about 1.8e308.
  const Case cases[] = {
      {"0.5", R::Ok, 0.5},
      {"-.5", R::Ok, -0.5},
      {"+.5", R::Ok, 0.5},
      {"5.", R::Ok, 5.0},
      {"12", R::Ok, 12.0},
      {"-0", R::Ok, -0.0},
      {"123456789012345678901234567890", R::Ok, 123456789012345678901234567890.0},
      {"0." + std::string(500, '0') + "1", R::Ok, 0.0},
      {"-0." + std::string(500, '0') + "1", R::Ok, -0.0},
      {"1" + std::string(309, '0'), R::Overflow, 0.0},
      {"", R::Empty, 0.0},
      {".", R::Malformed, 0.0},
      {"1e5", R::Malformed, 0.0},
      {"nan", R::Malformed, 0.0},
      {"1,5", R::Malformed, 0.0},
      {"--1", R::Malformed, 0.0},
  };
  for (const Case& c : cases) {
    double value = -99.0;
    // Cuts the text to 20 characters, since some rows are hundreds of digits long.
    EXPECT_EQ(COS::ParseRealText(c.text, value), c.result) << '"' << c.text.substr(0, 20) << '"';
    if (c.result == R::Ok) {
      EXPECT_EQ(value, c.value) << c.text.substr(0, 20);
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text.substr(0, 20);
    }
  }
}

TEST(NumberText, ShortRealsGiveTheCorrectlyRoundedValue) {
  // Texts of up to 15 digits are read by a quicker road than the longer
  // ones: the value must be bit for bit the general conversion's.
  std::mt19937_64 random(11);
  auto reference = [](const std::string& text) {
    std::string body = text;
    bool negative = false;
    // std::from_chars does not accept a leading plus, so the sign is taken off here and applied to
    // the result. Negating a zero magnitude gives the -0.0 that a text such as "-0" needs.
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
      negative = body[0] == '-';
      body.erase(0, 1);
    }
    double magnitude = 0;
    std::from_chars(body.data(), body.data() + body.size(), magnitude, std::chars_format::fixed);
    return negative ? -magnitude : magnitude;
  };
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 15);
    std::string text;
    if (random() % 3 == 0)
      text += random() % 2 ? "-" : "+";
    // May equal the number of digits, a place the loop does not reach, and then no point is
    // written. A place of 0 gives a text like ".123". At least one digit is present either way, so
    // the text has to be Ok.
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && random() % 4 != 0)
        text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    double value = 0;
    ASSERT_EQ(COS::ParseRealText(text, value), COS::NumberTextResult::Ok) << text;
    const double expected = reference(text);
    // Compares the bytes because == would accept 0.0 for -0.0.
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof(double)), 0) << text << ": " << value << " vs " << expected;
  }
  struct Case {
    const char* text;
    COS::NumberTextResult result;
    double value;
  };
  // 9007199254740993 is 2^53 + 1, halfway between two doubles; the tie goes to the even one,
  // 9007199254740992.
  const Case cases[] = {
      {"-0", COS::NumberTextResult::Ok, -0.0},
      {".5", COS::NumberTextResult::Ok, 0.5},
      {"5.", COS::NumberTextResult::Ok, 5.0},
      {"+.0", COS::NumberTextResult::Ok, 0.0},
      {"999999999999999", COS::NumberTextResult::Ok, 999999999999999.0},
      {"0.000000000000001", COS::NumberTextResult::Ok, 1e-15},
      {"9007199254740993", COS::NumberTextResult::Ok, 9007199254740992.0}, // 16 digits: the general road
      {".", COS::NumberTextResult::Malformed, 0},
      {"-", COS::NumberTextResult::Malformed, 0},
      {"1.2.3", COS::NumberTextResult::Malformed, 0},
      {"--1", COS::NumberTextResult::Malformed, 0},
      {"1-", COS::NumberTextResult::Malformed, 0},
      {"1e5", COS::NumberTextResult::Malformed, 0},
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(COS::ParseRealText(c.text, value), c.result) << c.text;
    if (c.result == COS::NumberTextResult::Ok) {
      EXPECT_EQ(value, c.value) << c.text;
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
  }
}

} // namespace NumberTextTestNs
} // namespace MUZ
} // namespace Brevanteclor
