// Cell placement, quoting and formula guarding of delimiter-separated text and
// the structure preview.
#include "engine/writers/spreadsheet/DSVWriter.h"

#include "common/Errors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace Brevanteclor {
namespace WRT {
namespace {

// Feeds cells one at a time to a DSVWriter and compares the text it gathers with an exact expected
// string. The writer remembers where the last cell went, so each result depends on the calls
// before it, and every table case starts with a fresh writer. Output collects in memory until a
// test hands over an open file. The preview test fills a table of rows that it passes in itself.
struct PlacedCell {
  // Both count from 1.
  int32_t row, column;
  std::u16string text;
  bool lineBreaks;
};

// Separators come from the distance to the previous cell: going from row 1, column 3 to row 3,
// column 2 gives two line feeds, then one delimiter. A first cell on row 2 gets no leading line
// feed, while a first cell in column 2 does get its leading delimiter.
TEST(DSVWriter, CellsLandAtTheirRowsAndColumns) {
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
    DSVWriter writer(c.delimiter, false);
    for (const PlacedCell& cell : c.cells)
      writer.Cell(cell.row, cell.column, cell.text, cell.lineBreaks);
    EXPECT_EQ(writer.MemoryText(), c.text) << c.name;
  }
}

TEST(DSVWriter, QuotingAndFormulaGuard) {
  struct Case {
    const char* name;
    std::wstring delimiter;
    std::u16string text;
    // True keeps a line feed, which forces quotes; false drops it together with the carriage
    // return.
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
      {"formula guarded", L",", u"=cmd|' /C calc'!A0", false, "'=cmd|' /C calc'!A0"},
      {"plus guarded", L"\t", u"+SUM(A1)", false, "'+SUM(A1)"},
      {"at guarded", L"\t", u"@x", false, "'@x"},
      {"minus text guarded", L"\t", u"-x", false, "'-x"},
      {"negative number kept", L"\t", u"-12.5", false, "-12.5"},
      {"a plus sign is no number sign here", L"\t", u"+3", false, "'+3"},
      {"non-ASCII as UTF-8", L",", u"\u00e9 & < >", false, "\xC3\xA9 & < >"},
      {"pair kept", L",", u"\U0001F600", false, "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    DSVWriter writer(c.delimiter, false);
    writer.Cell(1, 1, c.text, c.lineBreaks);
    EXPECT_EQ(writer.MemoryText(), c.out) << c.name;
  }
}

TEST(DSVWriter, ALoneSurrogateIsRefusedAfterThePlacement) {
  DSVWriter writer(L",", false);
  writer.Cell(1, 1, u"a", false);
  std::string code;
  try {
    writer.Cell(1, 3, std::u16string(1, char16_t(0xD800)) + u"x", false);
  } catch (const KOB::Errors& errors) {
    code = errors.back().GetCode();
  }
  EXPECT_EQ(code, "KOB::wrongFormat");
  // Moving from column 1 to 3 has already written two delimiters when the text is refused; the
  // valid "x" behind the surrogate is not written either.
  EXPECT_EQ(writer.MemoryText(), "a,,");
}

TEST(DSVWriter, ACellHoldingTheTabStaysOneCellOfItsRow) {
  // Unquoted, the tab inside the first cell would split the row into three
  // fields and push "b" into the third column.
  DSVWriter writer(L"\t", false);
  writer.Cell(1, 1, u"x\ty", false);
  writer.Cell(1, 2, u"b", false);
  EXPECT_EQ(writer.MemoryText(), "\"x\ty\"\tb");
}

TEST(DSVWriter, AnOpenFileTakesEachLineAsItEnds) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  DSVWriter writer(L",", false);
  writer.WriteInto(file);
  writer.Cell(1, 1, u"a", false);
  writer.Cell(2, 2, u"b", false);
  // The line end is flushed: the file holds the first line already.
  char got[8] = {};
  const int fd = fileno(file);
  // Reads through the descriptor, past the stdio buffer, so only flushed bytes count: "a" and the
  // line feed, with nothing of row 2 yet.
  EXPECT_EQ(pread(fd, got, sizeof got, 0), 2);
  EXPECT_EQ(std::string(got), "a\n");
  writer.WriteInto(nullptr);
  EXPECT_EQ(writer.MemoryText(), "");
  writer.Cell(2, 3, u"c", false);
  // Detaching the file keeps the position at row 2, column 2, so column 3 needs just one
  // delimiter.
  EXPECT_EQ(writer.MemoryText(), ",c");
  std::fclose(file);
}

TEST(DSVWriter, PreviewRows) {
  DSVWriter writer(L",", false);
  std::vector<std::vector<std::wstring>> table;
  writer.PreviewCell(table, 1, 1, u"a");
  writer.PreviewCell(table, 1, 3, u"b");
  writer.PreviewCell(table, 2, 2, u"c");
  writer.PreviewCell(table, 4, 1, u"d");
  // Rows are only as wide as their last cell, and the skipped row 3 is present but empty.
  const std::vector<std::vector<std::wstring>> want = {{L"a", L"", L"b"}, {L"", L"c"}, {}, {L"d"}};
  EXPECT_EQ(table, want);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
