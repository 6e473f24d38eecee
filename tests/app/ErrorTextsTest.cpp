/*
 * Checks the exact text that error codes, error lists and numbers become, and the bridges between
 * QString, UTF-16 and UTF-8 strings. The tests call free functions and share no state, so their
 * order does not matter. Two kinds of bridge are told apart: the ordinary ones answer ill-formed
 * text with some string, while the strict one throws KOB::Errors.
 */
#include "app/Common/ErrorTexts.h"
#include "common/StringConversions.h"

#include <gtest/gtest.h>
#include <limits>

namespace Vyk = Brevanteclor::Vyk;

namespace {

TEST(ErrorTexts, CodeNames) {
  // Codes without a name give an empty string, not null: EXPECT_STREQ would fail if null came back
  // here.
  EXPECT_STREQ(Vyk::GetErrorName(0u), "");
  EXPECT_STREQ(Vyk::GetErrorName(20u), "");
  EXPECT_STREQ(Vyk::GetErrorName(1u), "Vyk::ERR_UNKNOWN");
  EXPECT_STREQ(Vyk::GetErrorName(8u), "Vyk::ERR_NOT_INITIALIZED");
  EXPECT_STREQ(Vyk::GetErrorName(19u), "Vyk::ERR_CE_INCONSISTENCY");
  EXPECT_STREQ(Vyk::GetErrorName(Vyk::ERR_FILE_COPY), "Vyk::ERR_FILE_COPY");
}

TEST(ErrorTexts, ErrorListsAsOneLine) {
  EXPECT_EQ(Vyk::ErrorsToQString(Brevanteclor::KOB::Errors()), "");
  // The last argument is the line number; a line of 0 is left out of the text, while 7 and 9 below
  // are written.
  Brevanteclor::KOB::Errors one(Vyk::GetErrorName(Vyk::ERR_UNKNOWN), "int main(int, char**)", 0);
  EXPECT_EQ(Vyk::ErrorsToQString(one), "#0: Code: Vyk::ERR_UNKNOWN, Function: int main(int, char**)");
  Brevanteclor::KOB::Errors two(Vyk::GetErrorName(Vyk::ERR_NOT_FOUND), "f", 7, "a");
  two.Add(Vyk::GetErrorName(Vyk::ERR_WRONG_PARAM), "g", 9);
  EXPECT_EQ(
      Vyk::ErrorsToQString(two),
      "#0: Code: Vyk::ERR_NOT_FOUND, Function: f, Line: 7, Data1: a; #1: Code: Vyk::ERR_WRONG_PARAM, Function: g, "
      "Line: 9");
}

TEST(ErrorTexts, Numbers) {
  EXPECT_EQ(Vyk::IntToQString(-7), "-7");
  EXPECT_EQ(Vyk::UShortToQString(65535), "65535");
  EXPECT_EQ(Vyk::UIntToQString(4294967295u), "4294967295");
  EXPECT_EQ(Vyk::ULongToQString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(Vyk::DoubleToQString(1.5), "1.5");
  // Each number is followed by a comma and preceded by a space, the first and last included.
  EXPECT_EQ(Vyk::DoublesToQString({1.5, 2}), " 1.5, 2,");
  EXPECT_EQ(Vyk::DoublesToQString({}), "");
}

TEST(ErrorTexts, StringBridgesKeepEveryCharacter) {
  // The characters take 1, 2, 3, 4 and 1 bytes in UTF-8; the four-byte one becomes a surrogate
  // pair in UTF-16.
  const QString text = QString::fromUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(Vyk::KOBStringToQString(Vyk::QStringToKOBString(text)), text);
  EXPECT_EQ(Vyk::U8StringToQString(Vyk::QStringToU8String(text)), text);
}

TEST(ErrorTexts, StringBridgesNeverThrowForIllFormedText) {
  namespace KOB = Brevanteclor::KOB;
  // Bytes that are no UTF-8 (as a damaged file may give them) and a lone
  // surrogate: the common library's strict converters refuse both, so a
  // bridge through them would throw; the bridges answer with text instead.
  const unsigned char badBytes[] = {'a', 0xFF, 0xC3, 'b'};
  // 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte sequence that 'b' cannot continue.
  const KOB::U8String bad(badBytes, sizeof badBytes);
  EXPECT_THROW(KOB::U8ToWStr(bad), KOB::Errors);
  QString fromBad;
  EXPECT_NO_THROW(fromBad = Vyk::U8StringToQString(bad));
  EXPECT_TRUE(fromBad.startsWith('a') && fromBad.endsWith('b')) << fromBad.toStdString();
  const QString lone = QString(QChar('x')) + QChar(0xD800) + QChar('y');
  EXPECT_THROW(KOB::WStrToU16(std::wstring{L'x', static_cast<wchar_t>(0xD800), L'y'}), KOB::Errors);
  std::u16string kob;
  EXPECT_NO_THROW(kob = Vyk::QStringToKOBString(lone));
  // The lone unit passes through unchanged, which lets the way back below restore the same
  // QString.
  EXPECT_EQ(kob, (std::u16string{u'x', static_cast<char16_t>(0xD800), u'y'}));
  EXPECT_NO_THROW(Vyk::QStringToU8String(lone));
  EXPECT_EQ(Vyk::KOBStringToQString(kob), lone);
}

TEST(ErrorTexts, TheStrictBridgeJoinsPairsAndRefusesStraySurrogates) {
  namespace KOB = Brevanteclor::KOB;
  const QString text = QString::fromUtf8("a\xC3\xA9\xF0\x9F\x98\x80z");
  EXPECT_EQ(Vyk::KOBStringToQStringStrict(Vyk::QStringToKOBString(text)), text);
  EXPECT_EQ(Vyk::KOBStringToQStringStrict(std::u16string()), QString());
  // A high surrogate before an ordinary character, a low one with no high before it, and a high
  // one at the end.
  const std::u16string stray[] = {
      {u'x', static_cast<char16_t>(0xD800), u'y'},
      {u'x', static_cast<char16_t>(0xDC00)},
      {static_cast<char16_t>(0xD83D)},
  };
  // The lengths 3, 2 and 1 differ, so the printed size tells which case failed.
  for (const auto& units : stray)
    EXPECT_THROW(Vyk::KOBStringToQStringStrict(units), KOB::Errors) << units.size();
}

} // namespace
