// The typed cells of the workbook outputs: the number-format code of a cell
// text, percent texts as fractions, and one cell into the cell store.
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include "common/Errors.h"
#include "common/NumberParsing.h"
#include "common/StringConversions.h"
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"
#include "engine/tokens/Token.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"

#include <cmath>
#include <cstdio>
#include <cwctype>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

void PDF2Spreadsheet::CalcCellNumFormat(std::u16string& text, bool date, const std::string& column, std::string* out,
                                        bool automatic) {
  std::string code;
  if (text.empty())
    return;
  if (!column.empty() && column != "D") {
    code = "@";
  } else if (automatic) {
    const std::u16string shown = text;
    int digits = 0, decimals = 0, currency = 0;
    bool comma = false, point = false, percent = false;
    for (size_t i = 0; i < text.size();) {
      if (text[i] == 0x00AD)
        text[i] = u'-';
      const char16_t ch = text[i];
      if (ch >= u'0' && ch <= u'9') {
        ++digits;
        if (point)
          ++decimals;
      }
      if (ch == u',')
        comma = true;
      if (ch == u'.')
        point = true;
      if (ch == u'%')
        percent = true;
      const int c = GetCurrencyType(ch);
      if (c >= 1 && c <= 4) {
        text.erase(i, 1);
        currency = c;
      } else if (c > 4) {
        currency = c;
        ++i;
      } else if (ch == u' ') {
        text.erase(i, 1);
      } else {
        ++i;
      }
    }
    const int n = std::min(decimals, 7);
    if (!currency && !percent) {
      if (!text.empty() && text[0] == u'0' && digits > 1 && !point)
        code = "@"; // leading zeros stay
      else if (!point)
        code = comma ? "#,##0" : "0";
      else if (n > 0)
        code = (comma ? "#,##0." : "0.") + std::string(static_cast<size_t>(n), '0');
    }
    if (percent)
      code = point && n > 0 ? "0." + std::string(static_cast<size_t>(n), '0') + "%" : "0%";
    if (currency) {
      // The pound and yen as their Latin-1 bytes, which every workbook
      // writer turns into its own form of the sign. The euro keeps its
      // UTF-8 sign: the Excel 2.1 file takes the code as it is, and there
      // the letter "E" is the exponent mark of a number format.
      static const char* const kSymbols[] = {"", "$", "\xA3", "\xA5", "\xE2\x82\xAC"};
      if (currency <= 3 || (currency == 4 && !point))
        code = std::string(kSymbols[currency]) + (point ? "#,##0.00" : "#,##0");
      else
        code = "@";
      // A currency amount left as text keeps the symbol it was shown with.
      if (code == "@" && currency <= 4)
        text = shown;
    }
  } else if (m_type == XLSX && !m_options.GetDataAsTxt() && date) {
    // A workbook that wants values shows a date as one.
    const Options::DateFormat order = m_options.GetDateFormat();
    code = order == Options::american ? "mm/dd/yyyy" : order == Options::british ? "dd/mm/yyyy" : "@";
  } else {
    code = "@";
  }
  if (out)
    *out = code;
}

void PercentTextToNumber(std::u16string& out, const std::u16string& text, const std::string& code) {
  std::wstring number;
  int width = 0;
  bool pointSeen = false;
  for (char16_t c : text) {
    if (c == u' ' || c == u')' || c == u',')
      continue;
    if (c == u'(' || c == 0x00AD) {
      number += L'-';
      continue;
    }
    if (c == u'.')
      pointSeen = true;
    else if (!pointSeen)
      ++width;
    number += static_cast<wchar_t>(c);
  }
  if (width == 0)
    width = 1;
  int precision = width + 7;
  if (code == "0%") {
    precision = width;
  } else if (code.size() > 2 && code.back() == '%' && code[code.size() - 2] == '0') {
    int k = 0;
    for (size_t i = code.size() - 1; i-- > 0 && code[i] == '0';)
      ++k;
    precision = width + k + 2;
  }
  // Read and written in the "C" locale whatever the user's: a decimal comma
  // locale would stop the reading at the point and write "0,125".
  std::wistringstream in(number);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  std::wostringstream shown;
  shown.imbue(std::locale::classic());
  shown.precision(precision);
  shown << value / 100;
  out.clear();
  for (wchar_t c : shown.str())
    out += static_cast<char16_t>(c);
}

// The workbooks that carry the page's fonts (XLSX, ODS) read the store's
// names as UTF-8. The locale's bytes go in as they are when they read as
// UTF-8 (a UTF-8 locale, or "?" under the C locale); the bytes of a Latin-1
// or other 8-bit locale would be read as other characters, swallowing the
// ones after them, so there the characters beyond ASCII stay "?".
std::string PDF2Spreadsheet::WorkbookFontName(const std::string& converted, const std::wstring& name) {
  try {
    std::u16string check;
    KOB::U8SysToU16(converted, check);
    return converted;
  } catch (const KOB::Errors&) {
  }
  std::string ascii;
  for (wchar_t ch : name)
    ascii += ch >= 0 && ch < 0x80 ? static_cast<char>(ch) : '?';
  return ascii;
}

void PDF2Spreadsheet::ExcelCell(CMiniExcel& store, int32_t row, int32_t column, std::u16string& text,
                                const std::string& code, int sizeHint, int style, const Token* token,
                                int32_t* textRow, int32_t* textColumn) {
  const uint32_t r = row > 0 ? static_cast<uint32_t>(row - 1) : 0;
  const uint32_t c = static_cast<uint32_t>(std::max(1, column) - 1);
  const TextToken* textToken = token && token->GetKind() == Token::Text ? &token->AsText() : nullptr;
  int height;
  if (m_type == ODS) {
    // The sheet's own size for the token's font, in twentieths of a point.
    height = textToken ? static_cast<int>(20 * textToken->fontSize * static_cast<double>(0.83333f)) : 266;
  } else if (sizeHint <= 15) {
    height = 160;
  } else if (sizeHint <= 22) {
    height = 10 * sizeHint;
  } else if (sizeHint <= 24) {
    height = 10 * sizeHint - 5;
  } else {
    height = 9 * sizeHint;
  }
  std::shared_ptr<FontTracker> tracker;
  if ((m_type == XLSX || m_type == ODS) && textToken && !textToken->GetFontIDs().empty())
    tracker = m_fontTrackers->Get(textToken->GetFontIDs().front());
  // The token's font and colour; without one the numbers' and the texts'
  // own defaults.
  auto setFont = [&](const char* fallback) {
    std::string fontName = fallback;
    int colour = static_cast<int>(0xFF000000);
    if (tracker) {
      const std::wstring name = tracker->GetName();
      fontName = WorkbookFontName(KOB::WStrToStr(name, '?'), name);
      colour = tracker->GetColor();
    }
    store.SetCellFont(r, c, fontName, height, style, colour);
  };
  excelCell& cell = store.GetCell(r, c);
  bool stored = false;
  if (code != "@" && IsNumber(text, false, 0, m_europNumbers)) {
    std::wstring number;
    for (char16_t ch : text) {
      if (IsCurrencySymbol(ch) || ch == u' ' || ch == u')' || ch == u',')
        continue;
      number += ch == u'(' ? L'-' : static_cast<wchar_t>(ch);
    }
    double value = 0;
    if (KOB::Str2Double(number, true, value) && std::isfinite(value)) {
      cell.SetNumber(value);
      stored = true;
    }
  }
  if (stored) {
    store.SetCellFormat(r, c, code);
    setFont("Arial");
  } else {
    // A date the tokenizer read is the day number in a workbook that wants
    // values; elsewhere the text.
    if (m_type == XLSX && !m_options.GetDataAsTxt() && textToken && textToken->dateSerial >= 1 && code != "@" &&
        !code.empty()) {
      cell.SetNumber(textToken->dateSerial);
      store.SetCellFormat(r, c, code);
    } else {
      cell.SetText(text);
      if (textRow && textColumn) {
        *textRow = static_cast<int32_t>(r);
        *textColumn = static_cast<int32_t>(c);
      }
    }
    setFont("Times New Roman");
  }
  // Turned text keeps its turn only when the turned tokens are converted.
  if (token && m_options.GetRotTokensToExcel() && !token->IsUpright())
    store.SetCellRotation(r, c, token->rotation);
}

} // namespace WRT
} // namespace Brevanteclor
