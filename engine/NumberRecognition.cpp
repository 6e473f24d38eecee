/*
 * Sorts short texts into numbers, amounts and dates by scanning their UTF-16 units, with no state
 * kept between calls. GetNumberType holds the main rules; IsNumber accepts only its regular
 * answer, and GetSpaceGroupedNumberType strips the spaces before asking it, then judges their
 * places itself. The tests for comma and point decimals scan on their own and look mainly at
 * distances between the last separators and the last digit. ParseDate stands apart, sharing only
 * the digit test.
 */
#include "engine/NumberRecognition.h"

#include "common/NumberParsing.h"
#include "common/StringConversions.h"
#include "engine/TextUtilities.h"

namespace Brevanteclor {
namespace WRT {

namespace NumberRecognitionDetail {

// ASCII digits only: a digit of another script makes GetNumberType answer 0 and ParseDate -1.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// The soft hyphen (00AD) counts as a minus too; other dashes do not and end the number test with
// 0.
bool IsMinus(char16_t c) { return c == u'-' || c == 0x00AD; }

// A field of one to four digits (checked by the caller) as a wide string
// read as a decimal number.
int FieldValue(const char16_t* text, int from, int to) {
  // The end is exclusive: in "1/2/2020" the fields are 0 to 1, 2 to 3 and 4 to 8.
  const std::wstring field = KOB::U16ToWStr(std::u16string(text + from, text + to));
  int value = 0;
  KOB::Str2Int(field, false, 10, value);
  return value;
}

} // namespace NumberRecognitionDetail

int GetNumberType(const std::u16string& text, bool allowTrailingSign, int start, bool europNumbers,
                  bool allowTrailingAsterisk) {
  namespace D = NumberRecognitionDetail;
  const int len = static_cast<int>(text.size());
  // Leading spaces are skipped only for a start of 0 or less; a positive start is taken as it
  // stands, so spaces there count as part of the text.
  if (start <= 0) {
    start = 0;
    while (start < len && text[start] == u' ')
      ++start;
  }
  int last = len - 1;
  while (last >= start && text[last] == u' ')
    --last;
  bool asterisk = false;
  // The asterisk is dropped only when something stands before it, so a lone "*" reaches the
  // character test below and gives 0.
  if (allowTrailingAsterisk && last - start > 0 && text[last] == u'*') {
    --last;
    asterisk = true;
  }
  if (last < start)
    return 0;
  const int remain = last - start + 1;
  // A leading zero followed by a digit is refused when the text ends there or a third digit
  // follows: "05" and "007" give 0, while "0.5" and "05.5" go on.
  if (remain >= 2 && text[start] == u'0' && D::IsDigit(text[start + 1]) &&
      (remain == 2 || D::IsDigit(text[start + 2])))
    return 0;

  // Falls to 2 at the first irregularity and never returns to 1; the scan goes on because a later
  // character can still make the answer 0.
  int result = 1;
  bool digit = false, percent = false, open = false, close = false, minus = false, currency = false;
  bool decimal = false, group = false, trailingSign = false;
  int digits = 0, spaces = 0, decimalPos = -1, lastGroupPos = -1;
  for (int pos = start; pos <= last; ++pos) {
    const int i = pos - start;
    const char16_t c = text[pos];
    // Digits, the most of a number's characters, are no currency sign: the
    // sign table is asked only for the others.
    const bool isDigit = D::IsDigit(c), isMinus = D::IsMinus(c), isCurrency = !isDigit && IsCurrencySymbol(c);
    if (!(isDigit || isMinus || isCurrency || c == u'%' || c == u' ' || c == u',' || c == u'.' || c == u'(' ||
          c == u')'))
      return 0;
    if (isMinus) {
      // A minus is trailing when nothing but spaces follows it, as in "12-".
      trailingSign = true;
      for (int k = pos + 1; k <= last; ++k)
        if (text[k] != u' ') {
          trailingSign = false;
          break;
        }
    }
    if ((isDigit || c == u'(') && (percent || close))
      return 0;
    // Signs and opening parentheses belong before the digits. Two exceptions pass: a currency sign
    // at index 1 after the parenthesis, as in "($5)", and a trailing minus if the caller allows
    // it.
    if ((isMinus || isCurrency || c == u'(') && (digit || open)) {
      const bool currencyInParentheses = isCurrency && pos == 1 && open;
      if (!currencyInParentheses && !(trailingSign && allowTrailingSign))
        return 0;
    }
    if (!europNumbers) {
      if (c == u'.') {
        if (decimal)
          result = 2;
        decimal = true;
        decimalPos = pos;
      } else if (c == u',') {
        // The first comma opens the groups; each later one must stand four
        // places after the one before.
        if (!group) {
          group = true;
          lastGroupPos = pos;
        } else if (pos - lastGroupPos == 4) {
          lastGroupPos = pos;
        } else {
          result = 2;
        }
      }
    } else {
      if (c == u',') {
        decimal = true;
        decimalPos = pos;
      } else if (c == u'.') {
        group = true;
        lastGroupPos = pos;
      }
    }
    digit = digit || isDigit;
    percent = percent || c == u'%';
    open = open || c == u'(';
    close = close || c == u')';
    minus = minus || isMinus;
    currency = currency || isCurrency;
    if (c == u' ')
      ++spaces;
    if (isDigit)
      ++digits;
    // True while a minus is the only character so far besides spaces: "- 12" becomes irregular,
    // not refused.
    if (i > 0 && c == u' ' && minus && spaces == i)
      result = 2;
  }
  if (spaces && group)
    return 0;
  if (currency && percent)
    return 0;
  if (digits > 15 && !decimal)
    return 0;
  if (!digits)
    return 0;
  if (spaces) {
    if (decimal && decimalPos == 0)
      return 0;
    if (decimal && decimalPos > 0)
      digits += start - last + decimalPos;
    // Each space separates groups of at most three digits, so n spaces allow 3n + 3: "1 234 567"
    // has 7 digits against a limit of 9, "1234 5678" has 8 against 6 and gives 0.
    if (digits < 2 || digits > 3 * spaces + 3)
      return 0;
  }
  // The last group needs three digits, a distance of 4 from its comma to the point, the closing
  // parenthesis or the end. "1,234" gives 5 - 1 = 4, "(1,234)" gives 6 - 2 = 4, "1,23" gives 3 and
  // so 2.
  if (!trailingSign && !europNumbers && lastGroupPos > 0) {
    if (decimal) {
      if (decimalPos - lastGroupPos != 4)
        result = 2;
    } else {
      const int end = close ? last : last + 1;
      if (end - lastGroupPos != 4)
        result = 2;
    }
  }
  // Only a regular number earns 3; "1,23*" stays 2.
  if (result == 1 && asterisk)
    return 3;
  return result;
}

bool IsNumber(const std::u16string& text, bool allowTrailingSign, int start, bool europNumbers) {
  return GetNumberType(text, allowTrailingSign, start, europNumbers, false) == 1;
}

int GetSpaceGroupedNumberType(const std::u16string& text, bool allowTrailingSign) {
  if (text.empty())
    return 0;
  std::u16string compact;
  // recorded is the last space found in step, four places after the one before. One space out of
  // step clears valid for good, but the scan goes on, since the answer 2 still needs a number
  // without its spaces.
  int recorded = -1, firstPoint = -1;
  bool anySpace = false, valid = true, hasClose = false;
  const int len = static_cast<int>(text.size());
  for (int i = 0; i < len; ++i) {
    const char16_t c = text[i];
    if (c == u' ') {
      if (!anySpace)
        recorded = i;
      else if (valid && recorded >= 1 && i - recorded == 4)
        recorded = i;
      else
        valid = false;
      anySpace = true;
      continue;
    }
    if (c == u'.') {
      if (firstPoint >= 0)
        return 0;
      firstPoint = i;
    }
    if (c == u')')
      hasClose = true;
    compact += c;
  }
  if (!anySpace)
    return 0;
  if (GetNumberType(compact, allowTrailingSign, 0, false, false) != 1)
    return 0;
  // The last space must stand three digits before the end, the closing parenthesis or the point:
  // in "1 234 567" it is at 5 = 9 - 4, in "1 234.5" at 1 = 5 - 4. "12 34" fails and gives 2.
  if (valid && (recorded == len - (hasClose ? 5 : 4) || (firstPoint >= 0 && recorded == firstPoint - 4)))
    return 1;
  return 2;
}

// Checks only the separator and the place of a minus, not that the text is a number: "a.b" gives
// true. Callers must test that separately.
bool HasDecimalSeparator(const std::u16string& text, bool allowTrailingSign, int start, bool europNumbers) {
  namespace D = NumberRecognitionDetail;
  const int len = static_cast<int>(text.size());
  if (start < 0)
    start = 0;
  if (start >= len)
    return false;
  const char16_t separator = europNumbers ? u',' : u'.';
  int found = -1;
  for (int pos = start; pos < len; ++pos) {
    const char16_t c = text[pos];
    if (D::IsMinus(c) && !allowTrailingSign) {
      if (pos - start > 1)
        return false;
      bool onlySpaces = true;
      for (int k = pos + 1; k < len; ++k)
        if (text[k] != u' ') {
          onlySpaces = false;
          break;
        }
      if (onlySpaces)
        return false;
    }
    if (c == separator) {
      if (found > start)
        return false;
      found = pos;
    }
  }
  return found >= 0;
}

bool HasCommaDecimalSeparator(const std::u16string& text) {
  namespace D = NumberRecognitionDetail;
  if (text.empty())
    return false;
  int commas = 0, lastComma = -1, lastDigit = -1;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const char16_t c = text[i];
    if (IsUnicodeLetter(c) || c == u'.')
      return false;
    if (D::IsDigit(c))
      lastDigit = i;
    if (c == u',') {
      ++commas;
      lastComma = i;
    }
  }
  // An odd count also rules out texts without a comma. Three places from the last comma to the
  // last digit read as thousands, so "1,234" gives false and "1,5" true.
  return lastDigit >= 0 && commas % 2 == 1 && lastDigit - lastComma != 3;
}

int GetCommaDecimalNumberType(const std::u16string& text) {
  namespace D = NumberRecognitionDetail;
  if (text.empty())
    return 0;
  int lastComma = -1, lastPoint = -1, lastDigit = -1;
  bool anyComma = false, commaFrom1 = false, pointAbove0 = false;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const char16_t c = text[i];
    if (IsUnicodeLetter(c))
      return 0;
    if (D::IsDigit(c))
      lastDigit = i;
    if (c == u',') {
      if (lastComma > 0)
        return 0;
      anyComma = true;
      commaFrom1 = commaFrom1 || i >= 1;
      lastComma = i;
    }
    if (c == u'.') {
      pointAbove0 = pointAbove0 || i > 0;
      lastPoint = i;
    }
  }
  if (lastDigit < 0)
    return 0;
  // Without a comma, points can only be group marks here: "1.234" passes with 4 - 1 = 3, "1.5"
  // gives 0.
  if (pointAbove0 && !anyComma && lastDigit - lastPoint != 3)
    return 0;
  if (commaFrom1 && pointAbove0 && lastComma - lastPoint != 4)
    return 0;
  // The tests above have removed misplaced points, so a point past index 0 gives 2, as in
  // "1.234,5"; "12,5" and "12" give 1.
  if (pointAbove0 && (!commaFrom1 || lastComma - lastPoint == 4))
    return 2;
  return 1;
}

// The counterpart of GetCommaDecimalNumberType with the separators' roles exchanged. Several
// commas are allowed, but only the last one's place is checked: "1,234.5" passes with 5 - 1 = 4,
// "1.234,5" fails with 1 - 5 = -4.
bool IsPointDecimalNumber(const std::u16string& text) {
  namespace D = NumberRecognitionDetail;
  if (text.empty())
    return false;
  int lastComma = -1, lastPoint = -1, lastDigit = -1;
  bool anyPoint = false, commaFrom1 = false, pointAbove0 = false;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const char16_t c = text[i];
    if (IsUnicodeLetter(c))
      return false;
    if (D::IsDigit(c))
      lastDigit = i;
    if (c == u'.') {
      if (lastPoint > 0)
        return false;
      anyPoint = true;
      pointAbove0 = pointAbove0 || i > 0;
      lastPoint = i;
    }
    if (c == u',') {
      commaFrom1 = commaFrom1 || i >= 1;
      lastComma = i;
    }
  }
  if (lastDigit < 0)
    return false;
  if (commaFrom1 && !anyPoint && lastDigit - lastComma != 3)
    return false;
  if (pointAbove0 && commaFrom1)
    return lastPoint - lastComma == 4;
  return true;
}

int GetCurrencyType(char16_t ch) {
  switch (ch) {
  case 0x0024: return 1;
  case 0x00A3: return 2;
  case 0x00A5: return 3;
  case 0x20AC: return 4;
  case 0x00A4: return 10;
  case 0x00A2: return 11;
  // The euro sign lies inside this range too, but its own case answers first.
  default: return ch >= 0x20A0 && ch <= 0x20B5 ? 100 : 0;
  }
}

bool IsCurrencySymbol(char16_t ch) { return GetCurrencyType(ch) > 0; }

bool IsWhitespaceChar(char16_t ch) {
  // Wider than the number tests, which skip plain spaces only: no-break space, tab, line and page
  // breaks and the zero unit count here.
  return ch == 0x20 || ch == 0xA0 || ch == 0x09 || ch == 0x0A || ch == 0x0C || ch == 0x0D || ch == 0;
}

bool IsNumberPunctuation(char16_t ch) { return ch == u'_' || ch == u',' || ch == u'-' || ch == u'.' || ch == u'"'; }

int ParseDate(int length, const char16_t* text, int order) {
  namespace D = NumberRecognitionDetail;
  if (!text || length <= 0)
    return -1;
  while (length > 0 && text[length - 1] == u' ')
    --length;
  // The lower bound also keeps the reads of text[1] and text[2] below inside the given length.
  if (length < 6 || length > 10)
    return -1;
  int first;
  if (text[2] == u'/')
    first = 2;
  else if (text[1] == u'/')
    first = 1;
  else
    return -1;
  int second;
  if (first + 3 < length && text[first + 3] == u'/')
    second = first + 3;
  else if (first + 2 < length && text[first + 2] == u'/')
    second = first + 2;
  else
    return -1;
  const int yearLength = length - second - 1;
  if (yearLength < 2 || yearLength > 4)
    return -1;
  // Must come before the fields are read: it leaves exactly two slashes and digits elsewhere, so
  // FieldValue gets no sign or space.
  for (int i = 0; i < length; ++i)
    if (i != first && i != second && !D::IsDigit(text[i]))
      return -1;
  int year = D::FieldValue(text, second + 1, length);
  // Two-digit years fall in 2000 to 2099; a three-digit one such as 999 fails the range test next.
  if (year < 100)
    year += 2000;
  if (year < 1900 || year > 2099)
    return -1;
  const int a = D::FieldValue(text, 0, first), b = D::FieldValue(text, first + 1, second);
  const int day = order == 1 ? a : b, month = order == 1 ? b : a;
  if (day < 1 || day > 31 || month < 1 || month > 12)
    return -1;
  if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11))
    return -1;
  // Division by 4 is enough within 1900 to 2099, given that 1900 counts as leap: 1 March 1900
  // becomes 31 + 29 + 1 = 61.
  const bool leap = year % 4 == 0;
  if (month == 2 && (day > 29 || (day == 29 && !leap)))
    return -1;
  static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int serial = 0;
  for (int y = 1900; y < year; ++y)
    serial += y % 4 == 0 ? 366 : 365;
  for (int m = 1; m < month; ++m)
    serial += m == 2 && leap ? 29 : monthDays[m - 1];
  return serial + day;
}

} // namespace WRT
} // namespace Brevanteclor
