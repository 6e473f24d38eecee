// The cell store and its Excel 2.1 workbooks: the records' bytes, shared
// styles, table limits, the code page of texts, and that a workbook that
// does not fit or a taken path leaves nothing behind.
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "common/StringConversions.h"
#include "engine/File.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::Exists;
using EngineTest::MakeScratchDir;
using EngineTest::ReadBytes;
using EngineTest::ThrownCode;
using EngineTest::WidePath;

std::string XlsWorkbook(CMiniExcel& store, const std::string& name) {
  const std::string path = MakeScratchDir("xls_" + name) + "/book.xls";
  store.SaveToExcel21File(WidePath(path));
  return ReadBytes(path);
}

// The records of a workbook: (id, body).
std::vector<std::pair<int, std::string>> XlsRecords(const std::string& bytes) {
  std::vector<std::pair<int, std::string>> out;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const int id = static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
    const size_t n = static_cast<uint8_t>(bytes[at + 2]) | (static_cast<uint8_t>(bytes[at + 3]) << 8);
    out.emplace_back(id, bytes.substr(at + 4, n));
    at += 4 + n;
  }
  EXPECT_EQ(at, bytes.size());
  return out;
}

std::string XlsFind(const std::vector<std::pair<int, std::string>>& records, int id, int nth = 0) {
  for (const auto& r : records)
    if (r.first == id && nth-- == 0)
      return r.second;
  return "<none>";
}

TEST(CMiniExcel, TheCellsAloneAreNumbersThenTexts) {
  CMiniExcel store(false);
  store.GetCell(0, 1).SetText(u"abc");
  store.GetCell(1, 0).SetNumber(2.5);
  store.GetCell(2, 2).SetText(u"caf\u00E9");
  store.GetCell(2, 3).SetNumber(-1);
  store.SetCellFont(2, 3, "Times", 240, 1, 0); // no font record: the cell keeps its bytes
  const std::string path = MakeScratchDir("xls_cells") + "/cells.xls";
  {
    auto file = std::make_shared<File>(WidePath(path), true, false, true, true);
    store.SaveToExcel21(file);
    file->Close();
  }
  const auto records = XlsRecords(ReadBytes(path));
  std::vector<int> ids;
  for (const auto& r : records)
    ids.push_back(r.first);
  EXPECT_EQ(ids, (std::vector<int>{0x09, 0x03, 0x03, 0x04, 0x04, 0x0A}));
  EXPECT_EQ(XlsFind(records, 0x03, 0).substr(0, 4), std::string("\x01\x00\x00\x00", 4)); // row 1, column 0
  EXPECT_EQ(XlsFind(records, 0x03, 1).substr(0, 4), std::string("\x02\x00\x03\x00", 4));
  EXPECT_EQ(XlsFind(records, 0x04, 0), std::string("\x00\x00\x01\x00\x00\x00\x00\x03" "abc", 11));
  EXPECT_EQ(XlsFind(records, 0x04, 1).substr(7), std::string("\x04" "caf\xE9", 5));
  EXPECT_EQ(store.GetRows()[2][3].row, 2u);
  EXPECT_EQ(store.GetRows()[2][3].column, 3u);
}

TEST(CMiniExcel, EmptyWorkbookRecords) {
  CMiniExcel store(false);
  const std::string bytes = XlsWorkbook(store, "empty");
  // BOF, REFMODE, four fonts, General, the default XF, two windows, EOF.
  EXPECT_EQ(bytes.size(), 126u);
  const auto records = XlsRecords(bytes);
  std::vector<int> ids;
  for (const auto& r : records)
    ids.push_back(r.first);
  EXPECT_EQ(ids, (std::vector<int>{0x09, 0x0F, 0x31, 0x31, 0x31, 0x31, 0x1E, 0x43, 0x3D, 0x3E, 0x0A}));
  EXPECT_EQ(XlsFind(records, 0x09), std::string("\x02\x00\x10\x00", 4));
  EXPECT_EQ(XlsFind(records, 0x3D), std::string("\xE0\x01\x0C\x00\x40\x2C\x48\x1B\x00\x00", 10));
  EXPECT_EQ(XlsFind(records, 0x3E), std::string("\x00\x01\x01\x00\x01\x00\x00\x00\x00\x01\x00\x00\x00\x00", 14));
  EXPECT_EQ(XlsFind(records, 0x1E), std::string("\x07General"));
  EXPECT_EQ(XlsFind(records, 0x31), std::string("\xC8\x00\x00\x00\x05"
                                                "Arial",
                                                10));
}

TEST(CMiniExcel, CellRecordBytes) {
  CMiniExcel store(false);
  store.GetCell(0, 0).SetNumber(1.5);
  store.GetCell(2, 1).SetText(u"abc");
  const auto records = XlsRecords(XlsWorkbook(store, "cells"));
  EXPECT_EQ(XlsFind(records, 0x03), std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF8\x3F", 15));
  EXPECT_EQ(XlsFind(records, 0x04), std::string("\x02\x00\x01\x00\x00\x00\x00\x03"
                                                "abc",
                                                11));
  EXPECT_EQ(XlsFind(records, 0x44), "<none>");
}

// Readers take a BIFF2 text as the Windows ANSI code page: the locale's
// multibyte form of a UTF-8 locale (two bytes for "\u00e9") would read back
// as "\u00c3\u00a9", so texts leave in Windows-1252 whatever the locale.
TEST(CMiniExcel, TextsInCodePage1252) {
  {
    const std::string saved = setlocale(LC_CTYPE, nullptr);
    if (setlocale(LC_CTYPE, "C.UTF-8")) {
      EXPECT_EQ(KOB::WStrToStr(L"caf\u00e9", '?'), "caf\xC3\xA9");
      CMiniExcel store(false);
      store.GetCell(0, 0).SetText(u"caf\u00e9");
      EXPECT_EQ(XlsFind(XlsRecords(XlsWorkbook(store, "locale")), 0x04).substr(7), std::string("\x04" "caf\xE9", 5));
    }
    setlocale(LC_CTYPE, saved.c_str());
  }
  struct Case {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"\u00e9\u20ac", "\xE9\x80"},
      {u"\u4e2d", "?"},
      {std::u16string(1, char16_t(0xDC00)), "?"},
      {u"\U0001F600", "?"},
      {std::u16string(300, u'x'), std::string(255, 'x')},
  };
  for (const Case& c : cases) {
    CMiniExcel store(false);
    store.GetCell(0, 0).SetText(c.text);
    const std::string label = XlsFind(XlsRecords(XlsWorkbook(store, "text")), 0x04);
    ASSERT_GE(label.size(), 8u);
    EXPECT_EQ(label.substr(8), c.bytes);
    EXPECT_EQ(static_cast<uint8_t>(label[7]), c.bytes.size());
  }
}

// Currency codes reach the FORMAT records in code page 1252 whether the
// sign comes as a Latin-1 byte or as UTF-8.
TEST(CMiniExcel, CurrencyCodesKeepTheirSignsInTheFile) {
  CMiniExcel store(false);
  const std::string codes[] = {"\xA3#,##0.00", "\xA5#,##0", "\xC2\xA3#,##0", "\xE2\x82\xAC#,##0"};
  for (uint32_t i = 0; i < 4; ++i) {
    store.GetCell(i, 0).SetNumber(1);
    store.SetCellFormat(i, 0, codes[i]);
  }
  const auto records = XlsRecords(XlsWorkbook(store, "currency"));
  EXPECT_EQ(XlsFind(records, 0x1E, 1), std::string("\x09\xA3#,##0.00"));
  EXPECT_EQ(XlsFind(records, 0x1E, 2), std::string("\x06\xA5#,##0"));
  EXPECT_EQ(XlsFind(records, 0x1E, 3), std::string("\x06\xA3#,##0"));
  EXPECT_EQ(XlsFind(records, 0x1E, 4), std::string("\x06\x80#,##0"));
}

TEST(CMiniExcel, SharedStylesAndRowHeights) {
  CMiniExcel store(false);
  for (uint32_t c = 0; c < 2; ++c) {
    store.GetCell(0, c).SetNumber(c);
    store.SetCellFormat(0, c, "0.00");
    store.SetCellFont(0, c, "Arial", c == 0 ? 160 : 240, 0, 0);
  }
  store.GetCell(1, 0).SetNumber(3);
  store.SetCellFormat(1, 0, "0.00");
  store.SetCellFont(1, 0, "Arial", 160, 0, 0);
  store.GetCell(2, 0).SetText(u"plain");
  // A font equal to a default one still becomes an entry of its own.
  EXPECT_EQ(store.GetCell(0, 0).font, 4);
  EXPECT_EQ(store.GetCell(1, 0).font, 4);
  const auto records = XlsRecords(XlsWorkbook(store, "styles"));
  int xfs = 0, ixfes = 0;
  for (const auto& r : records) {
    xfs += r.first == 0x43;
    ixfes += r.first == 0x44;
  }
  EXPECT_EQ(xfs, 3); // the default and two styles
  EXPECT_EQ(ixfes, 3);
  EXPECT_EQ(XlsFind(records, 0x44, 0), XlsFind(records, 0x44, 2));
  // Font index 4 is FONT record 5 (BIFF2 skips index 4).
  EXPECT_EQ(XlsFind(records, 0x43, 1), std::string("\x05\x00\x01\x00", 4));
  const std::string row = XlsFind(records, 0x08);
  ASSERT_EQ(row.size(), 13u);
  EXPECT_EQ(static_cast<uint8_t>(row[6]) | (static_cast<uint8_t>(row[7]) << 8), 280);
  // The row whose largest custom font is 160 twips gets no ROW record.
  EXPECT_EQ(XlsFind(records, 0x08, 1), "<none>");
}

TEST(CMiniExcel, TablesAndLimits) {
  CMiniExcel store(false);
  store.GetCell(0, 0).SetText(u"x");
  for (int i = 0; i < 300; ++i)
    store.SetCellFont(0, 0, "F" + std::to_string(i), 200, 0, 0);
  EXPECT_EQ(store.GetFonts().size(), 255u);
  EXPECT_EQ(store.GetCell(0, 0).font, 254);
  // A format past BIFF2's 64 shows as General.
  for (int i = 0; i < 70; ++i)
    store.SetCellFormat(0, 0, "0." + std::string(static_cast<size_t>(i + 1), '0'));
  EXPECT_EQ(store.GetCell(0, 0).format, 70);
  const auto records = XlsRecords(XlsWorkbook(store, "tables"));
  EXPECT_EQ(XlsFind(records, 0x43, 1).substr(2, 1), std::string(1, '\0'));
  EXPECT_EQ(ThrownCode([&] { store.SetCellFormat(5, 5, "0"); }), "WRT::wrongParam");

  const std::string dir = MakeScratchDir("xls_limits");
  for (auto cell : {std::make_pair(65536u, 0u), std::make_pair(0u, 256u)}) {
    CMiniExcel big(false);
    big.GetCell(cell.first, cell.second).SetNumber(1);
    EXPECT_EQ(ThrownCode([&] { big.SaveToExcel21File(WidePath(dir + "/big.xls")); }), "WRT::outDocCannotFitData");
    EXPECT_FALSE(Exists(dir + "/big.xls"));
    // The cells-alone save into an open file refuses the grid as well.
    auto file = std::make_shared<File>(WidePath(dir + "/cells.xls"), true, false, true, true);
    EXPECT_EQ(ThrownCode([&] { big.SaveToExcel21(file); }), "WRT::outDocCannotFitData");
  }
  EXPECT_EQ(ThrownCode([&] { store.GetCell(5000000, 0); }), "WRT::outDocCannotFitData");
  // A taken path is refused and kept.
  { std::ofstream(dir + "/old.xls") << "old"; }
  EXPECT_EQ(ThrownCode([&] { store.SaveToExcel21File(WidePath(dir + "/old.xls")); }), "WRT::fileCreate");
  EXPECT_EQ(ReadBytes(dir + "/old.xls"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}


// A font name beyond ASCII, as the cell store holds it (UTF-8), is written in
// the workbook's code page 1252; what the code page lacks is "?".
TEST(CMiniExcel, NonAsciiFontNamesInCodePage1252) {
  const std::pair<std::string, std::string> cases[] = {
      {"Schrift\xC3\xA9", "Schrift\xE9"},
      {"Schrift \xE2\x80\x94", "Schrift \x97"},
      {"Schrift \xE6\x98\x8E", "Schrift ?"},
  };
  for (const auto& c : cases) {
    CMiniExcel store(false);
    store.GetCell(0, 0).SetText(u"Wort");
    store.SetCellFont(0, 0, c.first, 200, 0, 0);
    const std::string font = XlsFind(XlsRecords(XlsWorkbook(store, "font_name")), 0x31, 4);
    EXPECT_EQ(font, std::string("\xC8\x00\x00\x00", 4) + static_cast<char>(c.second.size()) + c.second) << c.first;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
