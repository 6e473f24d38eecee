// Cell placement, quoting and escaping of delimiter-separated text and the
// structure preview.
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include "common/Errors.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace Brevanteclor {
namespace WRT {

// Declared in WRT itself, since inside the unnamed namespace it would be a different type from any
// DSVCellsProbe the converter's class names as a friend.
struct DSVCellsProbe {
  static std::string MemoryText(const PDF2Spreadsheet& converter) { return converter.m_dsvMemory.str(); }
  static void SetFile(PDF2Spreadsheet& converter, FILE* file) { converter.SetDSVFile(file); }
};

namespace {

// A converter over no page (the column-line form writes nothing), whose
// delimiter-separated cells go to memory.
struct Converter {
  explicit Converter(const std::wstring& delimiter, bool trailMinuses = false) {
    options.SetDSVDelimiter(delimiter);
    options.SetTrailMinusesExcel(trailMinuses);
    converter.reset(new PDF2Spreadsheet(pages, options, PDF2Spreadsheet::CSCalcParams(), false, false, nullptr));
  }
  // lineBreaks keeps line feeds in the text, which is then quoted; without it they are dropped.
  void Cell(int32_t row, int32_t column, const std::u16string& text, bool lineBreaks) {
    converter->DSVCell(row, column, text, lineBreaks);
  }
  std::string MemoryText() const { return DSVCellsProbe::MemoryText(*converter); }

  Options options;
  ConversionPages pages;
  std::unique_ptr<PDF2Spreadsheet> converter;
};

struct PlacedCell {
  int32_t row, column;
  std::u16string text;
  bool lineBreaks;
};

// From (1,1) to (1,3) two delimiters are written, then to (3,2) two line ends and one delimiter. A
// first cell in row 2 opens no line above it, but a first cell in column 2 does write its
// delimiter.
TEST(SpreadsheetDSVCells, CellsLandAtTheirRowsAndColumns) {
  struct Case {
    const char* name;
    std::wstring delimiter;
    std::vector<PlacedCell> cells;
    std::string text;
  } cases[] = {
      {"first cell writes nothing before it", L",", {{1, 1, u"a", false}}, "a"},
      {"columns and rows skipped", L",", {{1, 1, u"a", false}, {1, 3, u"b", false}, {3, 2, u"c", false}}, "a,,b\n\n,c"},
      {"a lower row restarts the field count on the line", L",", {{2, 1, u"a", false}, {1, 2, u"b", false}}, "a,b"},
      {"a column not past the last joins the field", L",", {{1, 2, u"a", false}, {1, 2, u"b", false}}, ",ab"},
      {"tab delimiter", L"\t", {{1, 1, u"x", false}, {1, 2, u"y", false}, {2, 1, u"z", false}}, "x\ty\nz"},
      {"long delimiter", L"::", {{1, 1, u"x", false}, {1, 3, u"y", false}}, "x::::y"},
  };
  for (const Case& c : cases) {
    Converter writer(c.delimiter);
    for (const PlacedCell& cell : c.cells)
      writer.Cell(cell.row, cell.column, cell.text, cell.lineBreaks);
    EXPECT_EQ(writer.MemoryText(), c.text) << c.name;
  }
}

// Quotes go round a text that holds the delimiter, a double quote or a kept line feed. 1,234 is
// read as a number, loses its comma and so needs none. Inner quotes are doubled inside the outer
// pair, so the field with "hi" ends in three.
TEST(SpreadsheetDSVCells, QuotingAndEscaping) {
  struct Case {
    const char* name;
    std::wstring delimiter;
    std::u16string text;
    bool lineBreaks;
    std::string out;
  } cases[] = {
      {"number with commas loses them", L",", u"1,234", false, "1234"},
      {"text with a comma is quoted", L",", u"a,b", false, "\"a,b\""},
      {"tab keeps commas unquoted", L"\t", u"a,b", false, "a,b"},
      {"text holding the tab is quoted", L"\t", u"a\tb", false, "\"a\tb\""},
      {"double quote doubled", L",", u"say \"hi\"", false, "\"say \"\"hi\"\"\""},
      {"line feed kept and quoted", L",", u"a\nb", true, "\"a\nb\""},
      {"line feed dropped", L",", u"a\r\nb", false, "ab"},
      // A copied cell is the document's text as it stands, whatever it begins with.
      {"equals sign kept", L",", u"=cmd|' /C calc'!A0", false, "=cmd|' /C calc'!A0"},
      {"plus sign kept", L"\t", u"+SUM(A1)", false, "+SUM(A1)"},
      {"at sign kept", L"\t", u"@x", false, "@x"},
      {"minus text kept", L"\t", u"-x", false, "-x"},
      {"negative number kept", L"\t", u"-12.5", false, "-12.5"},
      {"text with the tab and a comma", L"\t", u"a,\tb", false, "\"a,\tb\""},
      {"non-ASCII as UTF-8", L",", u"\u00e9 & < >", false, "\xC3\xA9 & < >"},
      {"pair kept", L",", u"\U0001F600", false, "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    Converter writer(c.delimiter);
    writer.Cell(1, 1, c.text, c.lineBreaks);
    EXPECT_EQ(writer.MemoryText(), c.out) << c.name;
  }
  // A trailing minus makes a number only with TrailMinusesExcel.
  Converter trailing(L",", true);
  // Read as a number, the text loses only its comma and keeps the minus at the end; as plain text
  // below, it still holds the delimiter and is quoted.
  trailing.Cell(1, 1, u"1,234-", false);
  EXPECT_EQ(trailing.MemoryText(), "1234-");
  Converter plain(L",");
  plain.Cell(1, 1, u"1,234-", false);
  EXPECT_EQ(plain.MemoryText(), "\"1,234-\"");
}

TEST(SpreadsheetDSVCells, ALoneSurrogateIsRefusedAfterThePlacement) {
  Converter writer(L",");
  writer.Cell(1, 1, u"a", false);
  std::string code;
  try {
    // A high surrogate followed by x has no UTF-8 form. It is built from a number because a
    // universal character name may not stand for a surrogate.
    writer.Cell(1, 3, std::u16string(1, char16_t(0xD800)) + u"x", false);
  } catch (const KOB::Errors& errors) {
    code = errors.back().GetCode();
  }
  EXPECT_EQ(code, "KOB::wrongFormat");
  // The two delimiters leading to column 3 are out before the text is refused, and they stay; of
  // the text itself nothing is written, not even the x.
  EXPECT_EQ(writer.MemoryText(), "a,,");
}

TEST(SpreadsheetDSVCells, ACellHoldingTheTabStaysOneCellOfItsRow) {
  // Unquoted, the tab inside the first cell would split the row into three
  // fields and push "b" into the third column.
  Converter writer(L"\t");
  writer.Cell(1, 1, u"x\ty", false);
  writer.Cell(1, 2, u"b", false);
  EXPECT_EQ(writer.MemoryText(), "\"x\ty\"\tb");
}

TEST(SpreadsheetDSVCells, AnOpenFileTakesEachLineAsItEnds) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Converter writer(L",");
  DSVCellsProbe::SetFile(*writer.converter, file);
  writer.Cell(1, 1, u"a", false);
  writer.Cell(2, 2, u"b", false);
  // The line end is flushed: the file holds the first line already.
  char got[8] = {};
  const int fd = fileno(file);
  // pread goes through the descriptor, past the stream's buffer, so it sees only flushed bytes,
  // and it leaves the file offset alone. Row 2's text is not there yet, hence 2 bytes.
  EXPECT_EQ(pread(fd, got, sizeof got, 0), 2);
  EXPECT_EQ(std::string(got), "a\n");
  // Taken back before fclose below, so that the converter is not left with a closed stream.
  DSVCellsProbe::SetFile(*writer.converter, nullptr);
  EXPECT_EQ(writer.MemoryText(), "");
  writer.Cell(2, 3, u"c", false);
  // The position outlives the switch to memory: after (2,2) in the file, (2,3) needs one delimiter
  // and no line end.
  EXPECT_EQ(writer.MemoryText(), ",c");
  std::fclose(file);
}

TEST(SpreadsheetDSVCells, PreviewRows) {
  Converter writer(L",");
  std::vector<std::vector<std::wstring>> table;
  writer.converter->PreviewCell(table, 1, 1, u"a");
  writer.converter->PreviewCell(table, 1, 3, u"b");
  writer.converter->PreviewCell(table, 2, 2, u"c");
  writer.converter->PreviewCell(table, 4, 1, u"d");
  // The table grows to the cell's row and the row to its column: the gap at (1,2) is an empty
  // string and row 3 an empty row. Rows are not padded to one width, so row 2 ends after two
  // cells.
  const std::vector<std::vector<std::wstring>> want = {{L"a", L"", L"b"}, {L"", L"c"}, {}, {L"d"}};
  EXPECT_EQ(table, want);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
