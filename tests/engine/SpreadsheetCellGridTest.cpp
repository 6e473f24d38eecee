// The cell placement of one page in automatic mode: output rows from the
// page's first row and the row counter, blank rows for wide gaps between
// regions, the column limit, trailing minus signs, European notation,
// blank-grouped numbers, column widths and raised runs.
#include "tests/engine/EngineTestSupport.h"

#include "common/Library.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/templates/VertLine.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <tuple>

#include <memory>
#include <locale>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct PlaceCellsProbe {
  static void Place(PDF2Spreadsheet& writer, PDF2Spreadsheet::ConversionType type, Token* first, int32_t between,
                    CMiniExcel* store) {
    writer.m_type = type;
    PDF2Spreadsheet::PreviewTable preview;
    writer.PlaceCells(first, between, preview, store);
  }
  static void Start(PDF2Spreadsheet& writer) {
    writer.m_lastRow = writer.m_lastColumn = 0;
    writer.m_widths.assign(257, 160);
    writer.m_widestColumn = 0;
    writer.m_superscripts.clear();
    writer.m_pageRowOffset = 0;
    writer.m_rowCounter = 0;
  }
  // Template placement of a page's tokens (the page's tables give the
  // columns).
  static void PlaceTemplate(PDF2Spreadsheet& writer, Token* first, const std::shared_ptr<Page>& page,
                            PDF2Spreadsheet::ConversionType type = PDF2Spreadsheet::DSV, CMiniExcel* store = nullptr) {
    writer.m_type = type;
    PDF2Spreadsheet::PreviewTable preview;
    writer.PlaceTemplateCells(first, 0, page, preview, store);
  }
  static void SetType(PDF2Spreadsheet& writer, PDF2Spreadsheet::ConversionType type) { writer.m_type = type; }
  static FontTrackers& Trackers(PDF2Spreadsheet& writer) { return *writer.m_fontTrackers; }
  static std::string WorkbookFontName(const std::string& converted, const std::wstring& name) {
    return PDF2Spreadsheet::WorkbookFontName(converted, name);
  }
  static std::string Text(const PDF2Spreadsheet& writer) { return writer.m_dsvMemory.str(); }
  static int32_t RowCounter(const PDF2Spreadsheet& writer) { return writer.m_rowCounter; }
  static int32_t PageRowOffset(const PDF2Spreadsheet& writer) { return writer.m_pageRowOffset; }
  static int Width(const PDF2Spreadsheet& writer, size_t c) { return writer.m_widths[c]; }
  static int32_t Widest(const PDF2Spreadsheet& writer) { return writer.m_widestColumn; }
  static size_t Superscripts(const PDF2Spreadsheet& writer) { return writer.m_superscripts.size(); }
  // The SpreadsheetML cells of (row, column, text) as the writer puts them into file.
  static void XMLCells(PDF2Spreadsheet& writer, FILE* file,
                       const std::vector<std::tuple<int32_t, int32_t, std::u16string>>& cells) {
    writer.m_xmlStream = file;
    writer.xmlLastRow = 0;
    for (const auto& c : cells)
      writer.WriteXMLCell(std::get<0>(c), std::get<1>(c), std::get<2>(c));
    writer.FlushXMLCell();
    writer.m_xmlStream = nullptr;
  }
};

namespace {

// One token of the page: its text, row, column, region (paragraph), vertical
// position and size.
struct Given {
  std::u16string text;
  int32_t row;
  int32_t column;
  int paragraph = 0;
  int lineY = 100;
  double size = 10;
};

struct Grid {
  explicit Grid(bool trailMinuses = false, bool europNumbers = false)
      : options(Configured(trailMinuses, europNumbers)) {
    // The workbook cells read numbers in the library's "C" locale.
    EXPECT_TRUE(KOB::Initialize().empty());
    PlaceCellsProbe::Start(writer);
  }
  ~Grid() { KOB::UnInitialize(); }
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;
  static Options Configured(bool trailMinuses, bool europNumbers) {
    Options o;
    o.SetTrailMinusesExcel(trailMinuses);
    o.SetEuropNumbers(europNumbers);
    // Tabs between cells: the commas of the texts stay unquoted.
    o.SetDSVDelimiter(L"\t");
    return o;
  }
  // The tokens in reading order; returns the last one made.
  TextToken* Add(const Given& g) {
    std::unique_ptr<TextToken> t(new TextToken(false, 72, 110, 72, 100));
    for (size_t i = 0; i < g.text.size(); ++i)
      t->AddCharBack(g.text[i], 0, 72 + 5.0f * static_cast<float>(i), GlyphGeometry(), false);
    t->fontSize = g.size;
    t->empty = false;
    t->selected = true;
    t->row = g.row;
    t->column = g.column;
    t->paragraph = g.paragraph;
    t->lineY = g.lineY;
    TextToken* raw = t.get();
    tokenizer->Add(std::move(t));
    return raw;
  }
  void Place(PDF2Spreadsheet::ConversionType type, int32_t between = 0) {
    PlaceCellsProbe::Place(writer, type, tokenizer->tokens, between, type == PDF2Spreadsheet::DSV ? nullptr : &store);
  }
  std::string Text() const { return PlaceCellsProbe::Text(writer); }

  Options options;
  ConversionPages none;
  PDF2Spreadsheet writer{none, options, PDF2Spreadsheet::CSCalcParams(), false, false, nullptr};
  std::unique_ptr<Tokenizer> tokenizer = std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
  CMiniExcel store{true};
};

// Template rows that hold no kept token are removed on request: the whole
// next row moves up, the tokens after its first following it (counted from
// their own row alone they would stay below, "12" a row under "pear"). Two
// tokens of one cell keep their row: only rows passed over are removed
// (counting the step back as one removed row less would push the second
// token one row down, out of its cell).
TEST(SpreadsheetCellGrid, TemplateRowsRemovedAsEmptyMoveWholeRowsUp) {
  struct Case {
    bool eliminate;
    bool twoInOneCell;
    const char* expected;
  };
  const Case cases[] = {
      {false, false, "apple\t3\n\npear\t12\n\n\nfig\t5"},
      {true, false, "apple\t3\npear\t12\nfig\t5"},
      {true, true, "apple\t3more\npear\t12\nfig\t5"},
  };
  for (const Case& c : cases) {
    Grid grid;
    grid.options.SetEliminateEmptyRows(c.eliminate);
    const std::shared_ptr<GivenTokensPage> page = EngineTest::DocumentPage(600, 800, 0, 1, true);
    page->GetCSData()->GetTables().push_back(std::make_shared<Section>(0, 800));
    page->GetCSData()->GetTables().front()->GetTS()->GetCols() = {VertLine(0, VertLine::automatic, L"", L""),
                                                                  VertLine(200, VertLine::automatic, L"", L"")};
    grid.Add({u"apple", 1, 1});
    grid.Add({u"3", 1, 2});
    if (c.twoInOneCell)
      grid.Add({u"more", 1, 2});
    grid.Add({u"pear", 3, 1});
    grid.Add({u"12", 3, 2});
    grid.Add({u"fig", 6, 1});
    grid.Add({u"5", 6, 2});
    PlaceCellsProbe::PlaceTemplate(grid.writer, grid.tokenizer->tokens, page);
    EXPECT_EQ(grid.Text(), c.expected) << c.eliminate << c.twoInOneCell;
  }
}

TEST(SpreadsheetCellGrid, SpreadsheetMLCellsRiseWithinTheirRow) {
  // ss:Index must rise within a row (a spreadsheet suite refuses the file
  // otherwise): a cell whose column does not pass the last one joins it. A
  // row number that went back opens a new row.
  Grid grid;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(file);
  PlaceCellsProbe::XMLCells(grid.writer, file.get(),
                            {{1, 2, u"left"}, {1, 1, u"right"}, {1, 2, u"again"}, {1, 3, u"far"}, {2, 1, u"a&b"},
                             {1, 1, u"back"}});
  std::rewind(file.get());
  std::string text;
  for (int c; (c = std::fgetc(file.get())) != EOF;)
    text += static_cast<char>(c);
  auto cell = [](int column, const std::string& t) {
    return "<Cell ss:Index=\"" + std::to_string(column) + "\"><Data ss:Type=\"String\">" + t + "</Data></Cell>";
  };
  EXPECT_EQ(text, "\n<Row>\n" + cell(2, "left right again") + cell(3, "far") + "\n</Row>\n\n<Row>\n" +
                      cell(1, "a&amp;b") + "\n</Row>\n\n<Row>\n" + cell(1, "back"));
  // A lone surrogate fails the UTF-8 conversion.
  std::unique_ptr<FILE, int (*)(FILE*)> other(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(other);
  EXPECT_EQ(EngineTest::ThrownCode([&] {
              PlaceCellsProbe::XMLCells(grid.writer, other.get(), {{1, 1, std::u16string(1, char16_t(0xDC00))}});
            }),
            "KOB::wrongFormat");
}

TEST(SpreadsheetCellGrid, RowsStartAtThePagesFirstRowAndGapsBetweenRegionsAddBlankRows) {
  struct Case {
    const char* name;
    std::vector<Given> tokens;
    std::string text;
    int32_t rowCounter;
    int32_t pageRowOffset = 0;
  };
  const Case cases[] = {
      // Rows numbered from 3 start at the first output row; the counter still
      // grows by the last row index.
      {"first row 3", {{u"a", 3, 1}, {u"b", 4, 1, 0, 112}}, "a\nb", 4},
      {"30 points apart, two regions", {{u"a", 1, 1, 0, 100}, {u"b", 2, 1, 1, 130}}, "a\n\nb", 3, 1},
      {"12 points apart, two regions", {{u"a", 1, 1, 0, 100}, {u"b", 2, 1, 1, 112}}, "a\nb", 2},
      {"30 points apart, one region", {{u"a", 1, 1, 0, 100}, {u"b", 2, 1, 0, 130}}, "a\nb", 2},
      // The larger size of the two decides: 30 is not above 1.5 times 20.
      {"a 20-point neighbour", {{u"a", 1, 1, 0, 100}, {u"b", 2, 1, 1, 130, 20}}, "a\nb", 2},
      // A gap after a token that makes no cell, before anything is placed,
      // moves the page down as well.
      {"gap before the first cell", {{u"", 1, 1, 0, 100}, {u"b", 1, 1, 1, 130}}, "b", 2, 1},
      {"column 256 and beyond", {{u"a", 1, 255}, {u"x", 1, 256}, {u"b", 2, 1, 0, 112}},
       std::string(254, '\t') + "a\nb", 2},
      {"trailing blanks go", {{u"a  ", 1, 1}, {u"b", 1, 2}}, "a\tb", 1},
  };
  for (const Case& c : cases) {
    Grid grid;
    for (const Given& g : c.tokens)
      grid.Add(g);
    grid.Place(PDF2Spreadsheet::DSV);
    EXPECT_EQ(grid.Text(), c.text) << c.name;
    EXPECT_EQ(PlaceCellsProbe::RowCounter(grid.writer), c.rowCounter) << c.name;
    EXPECT_EQ(PlaceCellsProbe::PageRowOffset(grid.writer), c.pageRowOffset) << c.name;
  }
}

TEST(SpreadsheetCellGrid, TheRowCounterKeepsTheRowsBetweenPagesOnlyForAPlacedPage) {
  Grid grid;
  grid.Add({u"a", 2, 1});
  grid.Place(PDF2Spreadsheet::DSV, 5);
  EXPECT_EQ(PlaceCellsProbe::RowCounter(grid.writer), 7);
  Grid empty;
  TextToken* t = empty.Add({u"a", 2, 1});
  t->selected = false;
  empty.Place(PDF2Spreadsheet::DSV, 5);
  EXPECT_EQ(PlaceCellsProbe::RowCounter(empty.writer), 0);
  EXPECT_EQ(empty.Text(), "");
}

TEST(SpreadsheetCellGrid, CellTextsOfTrailingMinusesEuropeanAndBlankGroupedNumbers) {
  struct Case {
    const char* name;
    bool trailMinuses;
    bool europNumbers;
    PDF2Spreadsheet::ConversionType type;
    std::u16string text;
    std::u16string stored;
    bool number;
    double value = 0;
  };
  using P = PDF2Spreadsheet;
  const Case cases[] = {
      {"123-", true, false, P::XLSX, u"123-", u"", true, -123},
      {"abc-", true, false, P::XLSX, u"abc-", u"abc-", false},
      {"12-ab", true, false, P::XLSX, u"12-ab", u"12-ab", false},
      {"two blanks and 5-", true, false, P::DSV, u"  5-", u"  -5", false},
      {"trailing minus off", false, false, P::XLSX, u"123-", u"123-", false},
      // A European amount with its minus behind: the minus moves to the
      // front, then the notation changes.
      {"European 1.234,5-", true, true, P::ODS, u"1.234,5-", u"", true, -1234.5},
      {"European notation swapped", false, true, P::ODS, u"1.234,56", u"", true, 1234.56},
      // The number is read from the text as the sheet gets it, after the
      // blank has gone.
      {"European with a blank", false, true, P::ODS, u"1 234,5", u"", true, 1234.5},
      {"European notation, not one", false, true, P::ODS, u"1.2,3", u"1.2,3", false},
      {"European kept in DSV", false, true, P::DSV, u"1.234,56", u"1.234,56", false},
      {"blank-grouped", false, false, P::DSV, u"1 234", u"1234", false},
      {"two digits after the blank", false, false, P::DSV, u"12 34", u"12 34", false},
      {"words keep their blanks", false, false, P::DSV, u"a b", u"a b", false},
  };
  for (const Case& c : cases) {
    Grid grid(c.trailMinuses, c.europNumbers);
    grid.Add({c.text, 1, 1});
    grid.Place(c.type);
    if (c.type == P::DSV) {
      const std::string text = grid.Text();
      EXPECT_EQ(std::u16string(text.begin(), text.end()), c.stored) << c.name;
      continue;
    }
    const excelCell& cell = grid.store.GetCell(0, 0);
    EXPECT_EQ(cell.kind == excelCell::number, c.number) << c.name;
    if (c.number)
      EXPECT_DOUBLE_EQ(cell.numberValue, c.value) << c.name;
    else
      EXPECT_EQ(cell.textValue, c.stored) << c.name;
  }
}

TEST(SpreadsheetCellGrid, ColumnWidthsFollowTheSizeAndLengthOfTheTexts) {
  struct Case {
    const char* name;
    std::u16string text;
    double size;
    int32_t column;
    int width;
  };
  const Case cases[] = {
      {"12 points, five characters: 144 keeps 160", u"abcde", 12, 2, 160},
      {"20 points, ten characters: unit 40", u"abcdefghij", 20, 3, 440},
      {"thirty characters at most", std::u16string(40, u'a'), 10, 1, 600},
      {"40 points and more: unit 80", u"ab", 40, 4, 240},
      // The token's own characters count, the blanks that the cell drops too.
      {"a blank-grouped number", u"1 234 567", 10, 5, 200},
  };
  for (const Case& c : cases) {
    Grid grid;
    grid.Add({c.text, 1, c.column, 0, 100, c.size});
    grid.Place(PDF2Spreadsheet::XLSX);
    EXPECT_EQ(PlaceCellsProbe::Width(grid.writer, static_cast<size_t>(c.column)), c.width) << c.name;
    EXPECT_EQ(PlaceCellsProbe::Widest(grid.writer), c.column) << c.name;
  }
  // Delimited text keeps no widths.
  Grid dsv;
  dsv.Add({u"abcdefghij", 1, 3, 0, 100, 20});
  dsv.Place(PDF2Spreadsheet::DSV);
  EXPECT_EQ(PlaceCellsProbe::Width(dsv.writer, 3), 160);
}

// Rows and columns are used as the layout numbered them: a column below 1
// changes no width; a text that its trailing blanks were all of still makes
// its (empty) cell; the token's number flag is the grid's own number test.
TEST(SpreadsheetCellGrid, RowsColumnsAndTheNumberFlagAsTheTokensGiveThem) {
  Grid grid;
  TextToken* lowColumn = grid.Add({u"abcdefghijkl", 1, 0, 0, 100, 20});
  TextToken* blanks = grid.Add({u"   ", 1, 2});
  TextToken* number = grid.Add({u"1 234", 1, 3});
  TextToken* word = grid.Add({u"12a", 1, 4});
  number->isNumber = false;
  word->isNumber = true;
  grid.Place(PDF2Spreadsheet::XLSX);
  for (size_t c : {0u, 1u})
    EXPECT_EQ(PlaceCellsProbe::Width(grid.writer, c), 160) << c;
  EXPECT_EQ(grid.store.GetCell(0, 0).textValue, u"abcdefghijkl") << "the store's first column";
  EXPECT_EQ(grid.store.GetCell(0, 1).kind, excelCell::text);
  EXPECT_EQ(grid.store.GetCell(0, 1).textValue, u"");
  EXPECT_TRUE(blanks->GetText().empty());
  EXPECT_TRUE(number->isNumber);
  EXPECT_FALSE(word->isNumber);
  EXPECT_FALSE(lowColumn->isNumber);
  EXPECT_EQ(grid.store.GetCell(0, 2).kind, excelCell::number);
}

TEST(SpreadsheetCellGrid, OneRaisedRunMakesATextCellWithItsRecordInXLSX) {
  struct Case {
    const char* name;
    PDF2Spreadsheet::ConversionType type;
    std::u16string text;
    size_t runs;
    bool number;
    size_t records;
  };
  using P = PDF2Spreadsheet;
  const Case cases[] = {
      // "12" with its "2" raised is a footnote mark, not twelve.
      {"XLSX, one raised run", P::XLSX, u"12", 1, false, 1},
      {"XLSX, two raised runs", P::XLSX, u"12", 2, true, 0},
      {"ODS, one raised run", P::ODS, u"12", 1, true, 0},
      {"XLSX, a blank-grouped number", P::XLSX, u"1 234", 1, true, 0},
      {"XLSX, a word", P::XLSX, u"ab", 1, false, 1},
  };
  for (const Case& c : cases) {
    Grid grid;
    TextToken* t = grid.Add({c.text, 1, 1});
    for (size_t i = 0; i < c.runs; ++i)
      t->scriptRuns.push_back(ScriptRun{c.text.size() - 1, c.text.size() - 1, true});
    grid.Place(c.type);
    EXPECT_EQ(grid.store.GetCell(0, 0).kind == excelCell::number, c.number) << c.name;
    EXPECT_EQ(PlaceCellsProbe::Superscripts(grid.writer), c.records) << c.name;
  }
  // A template cell that a row of row lines collects follows the same rule.
  for (const Case& c : cases) {
    Grid grid;
    TextToken* t = grid.Add({c.text, 1, 1});
    for (size_t i = 0; i < c.runs; ++i)
      t->scriptRuns.push_back(ScriptRun{c.text.size() - 1, c.text.size() - 1, true});
    const std::shared_ptr<GivenTokensPage> page = EngineTest::DocumentPage(600, 800, 0, 1, true);
    page->GetCSData()->GetTables().push_back(std::make_shared<Section>(0, 800));
    page->GetCSData()->GetTables().front()->GetTS()->GetCols() = {VertLine(0, VertLine::automatic, L"", L"")};
    page->EnableCustHorLines({}, nullptr);
    while (page->GetHLsNum(nullptr) > 0)
      page->DeleteHorLine(0);
    page->AddHorLine(95);
    page->AddHorLine(132);
    PlaceCellsProbe::PlaceTemplate(grid.writer, grid.tokenizer->tokens, page, c.type, &grid.store);
    EXPECT_EQ(grid.store.GetCell(0, 0).kind == excelCell::number, c.number) << "row lines, " << c.name;
  }
}

// A locale whose decimal mark is a comma, as a user's may be.
struct CommaDecimals : std::numpunct<wchar_t> {
  wchar_t do_decimal_point() const override { return L','; }
};

TEST(SpreadsheetCellGrid, PercentTextsBecomeFractionsInTheCLocale) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  struct Case {
    std::u16string text;
    std::string code;
    std::u16string fraction;
  } cases[] = {
      {u"12.5%", "0.0%", u"0.125"}, // width 2, one decimal: precision 5
      {u"(5%)", "0%", u"-0.05"},    // the "(" written as "-" is not counted
      {u"50 %", "0%", u"0.5"},
      {u"7%", "General", u"0.07"},
      {u"abc%", "0%", u"0"},
  };
  for (const Case& c : cases) {
    std::u16string out = u"old";
    PercentTextToNumber(out, c.text, c.code);
    EXPECT_EQ(out, c.fraction) << c.code;
  }
  std::locale::global(before);
}

TEST(SpreadsheetCellGrid, ColumnWordsOfTheThreeTypes) {
  EXPECT_EQ(ColumnTypeEnumToStr(VertLine::automatic), "D");
  EXPECT_EQ(ColumnTypeEnumToStr(VertLine::text), "@");
  EXPECT_EQ(ColumnTypeEnumToStr(VertLine::skipped), "-");
  try {
    ColumnTypeEnumToStr(static_cast<VertLine::Type>(7));
    ADD_FAILURE() << "no error for type 7";
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(e.back().GetCode(), "WRT::wrongParam");
    EXPECT_EQ(e.back().GetData(0), L"7");
  }
}

TEST(SpreadsheetCellGrid, TextCellsKeepTheirOwnFormatAndTurnsAreKeptByTheRule) {
  struct Case {
    int rotation;
    int stored;
  } cases[] = {{0, 0}, {90, 90}, {360, 0}, {720, 720}, {-90, -90}};
  for (const Case& c : cases) {
    Grid grid;
    grid.options.SetRotTokensToExcel(true);
    TextToken* t = grid.Add({u"word", 1, 1});
    t->rotation = c.rotation;
    grid.Place(PDF2Spreadsheet::XLSX);
    const excelCell& cell = grid.store.GetCell(0, 0);
    EXPECT_EQ(cell.kind, excelCell::text) << c.rotation;
    EXPECT_EQ(cell.rotation, c.stored) << c.rotation;
    // A text cell records no number format of its own; its font is the
    // texts' default without a tracker.
    EXPECT_EQ(cell.format, 0) << c.rotation;
    ASSERT_LT(static_cast<size_t>(cell.font), grid.store.GetFonts().size());
    EXPECT_EQ(grid.store.GetFonts()[static_cast<size_t>(cell.font)].name, "Times New Roman");
  }
}

// The format code of a cell text and the text it leaves behind. The pound
// and yen are their Latin-1 bytes, the euro its UTF-8 sign (no "E", which
// an Excel 2.1 code reads as an exponent); a euro amount that stays text
// keeps its sign, where dropping it would leave a bare number text.
TEST(SpreadsheetCellGrid, CellTextsGiveTheirNumberFormatCodes) {
  const std::string euro = "\xE2\x82\xAC";
  struct Case {
    std::u16string text;
    std::string column;
    bool automatic;
    std::string code;
    std::u16string cleaned;
  } cases[] = {
      {u"007", "", true, "@", u"007"},
      {u"0", "", true, "0", u"0"},
      {u"0.5", "", true, "0.0", u"0.5"},
      {u"1,234", "", true, "#,##0", u"1,234"},
      {u"1,234.5678", "", true, "#,##0.0000", u"1,234.5678"},
      {u"3.123456789", "", true, "0.0000000", u"3.123456789"},
      {u"12.", "", true, "", u"12."},
      {u"12.5%", "", true, "0.0%", u"12.5%"},
      {u"50%", "", true, "0%", u"50%"},
      {u"$1,234.50", "", true, "$#,##0.00", u"1,234.50"},
      {u"\u00A3 12", "", true, "\xA3#,##0", u"12"},
      {u"\u00A512.5", "", true, "\xA5#,##0.00", u"12.5"},
      {u"\u20AC 100", "", true, euro + "#,##0", u"100"},
      {u"\u20AC100.50", "", true, "@", u"\u20AC100.50"},
      {u"\u00A250", "", true, "@", u"\u00A250"},
      {u"$5%", "", true, "$#,##0", u"5%"},
      {u"1\u00AD2", "", true, "0", u"1-2"},
      {u"1 234", "", true, "0", u"1234"},
      {u"12", "-", true, "@", u"12"},
      {u"12", "@", true, "@", u"12"},
      {u"12", "D", true, "0", u"12"},
      {u"12", "", false, "@", u"12"},
  };
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
    const Case& c = cases[k];
    Grid grid;
    std::u16string text = c.text;
    std::string code = "unset";
    grid.writer.CalcCellNumFormat(text, false, c.column, &code, c.automatic);
    EXPECT_EQ(code, c.code) << "case " << k;
    EXPECT_TRUE(text == c.cleaned) << "case " << k;
  }
  // An empty text leaves the output as it was.
  Grid grid;
  std::u16string empty;
  std::string code = "unset";
  grid.writer.CalcCellNumFormat(empty, true, "", &code, true);
  EXPECT_EQ(code, "unset");
}

// A date outside automatic detection: its order's code in a workbook that
// wants values, text everywhere else.
TEST(SpreadsheetCellGrid, DatesTakeTheirOrdersCodeOnlyInValueWorkbooks) {
  struct Case {
    PDF2Spreadsheet::ConversionType type;
    bool dataAsText;
    Options::DateFormat order;
    std::string code;
  } cases[] = {{PDF2Spreadsheet::XLSX, false, Options::american, "mm/dd/yyyy"},
               {PDF2Spreadsheet::XLSX, false, Options::british, "dd/mm/yyyy"},
               {PDF2Spreadsheet::XLSX, true, Options::american, "@"},
               {PDF2Spreadsheet::ODS, false, Options::american, "@"}};
  for (const Case& c : cases) {
    Grid grid;
    grid.options.SetDataAsTxt(c.dataAsText);
    grid.options.SetDateFormat(c.order);
    PlaceCellsProbe::SetType(grid.writer, c.type);
    std::u16string text = u"1/2/2020";
    std::string code;
    grid.writer.CalcCellNumFormat(text, true, "", &code, false);
    EXPECT_EQ(code, c.code) << c.type << c.dataAsText << c.order;
  }
}

// Font heights from the size hint, and the default fonts of numbers and
// texts without a tracker.
TEST(SpreadsheetCellGrid, CellFontHeightsFollowTheSizeHint) {
  const std::pair<int, int> heights[] = {{15, 160}, {22, 220}, {23, 225}, {24, 235}, {25, 225}, {40, 360}};
  for (const auto& h : heights) {
    Grid grid;
    PlaceCellsProbe::SetType(grid.writer, PDF2Spreadsheet::XLSX);
    std::u16string number = u"12";
    std::u16string word = u"word";
    grid.writer.ExcelCell(grid.store, 1, 1, number, "0", h.first, 0, nullptr);
    grid.writer.ExcelCell(grid.store, 1, 2, word, "@", h.first, 0, nullptr);
    const excelCell& n = grid.store.GetCell(0, 0);
    const excelCell& w = grid.store.GetCell(0, 1);
    ASSERT_EQ(n.kind, excelCell::number);
    EXPECT_EQ(n.numberValue, 12);
    ASSERT_EQ(w.kind, excelCell::text);
    const excelFont& nf = grid.store.GetFonts()[static_cast<size_t>(n.font)];
    const excelFont& wf = grid.store.GetFonts()[static_cast<size_t>(w.font)];
    EXPECT_EQ(nf.height, h.second) << h.first;
    EXPECT_EQ(nf.name, "Arial");
    EXPECT_EQ(wf.name, "Times New Roman");
    EXPECT_EQ(nf.colour, static_cast<int>(0xFF000000));
  }
}

// A date token in a workbook that wants values is its day number with the
// date's code; with texts wanted, or without a code that would show it as a
// date (the bare day number would read as an amount), it stays text. A
// number text too long for a double stays text as well: the workbooks
// cannot hold an infinite value.
TEST(SpreadsheetCellGrid, DateTokensAndOverlongNumbersAsTheCellsHoldThem) {
  struct Case {
    bool dataAsText;
    std::u16string text;
    int serial;
    std::string code;
    int kind;
    double number;
  } cases[] = {
      {false, u"1/2/2020", 43832, "mm/dd/yyyy", excelCell::number, 43832},
      {true, u"1/2/2020", 43832, "@", excelCell::text, 0},
      {false, u"1/2/2020", 43832, "", excelCell::text, 0},
      {false, u"1/2/2020", -1, "mm/dd/yyyy", excelCell::text, 0},
      {false, std::u16string(400, u'9'), -1, "0", excelCell::text, 0},
  };
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
    const Case& c = cases[k];
    Grid grid;
    grid.options.SetDataAsTxt(c.dataAsText);
    PlaceCellsProbe::SetType(grid.writer, PDF2Spreadsheet::XLSX);
    TextToken* t = grid.Add({c.text, 1, 1});
    t->dateSerial = c.serial;
    std::u16string text = c.text;
    grid.writer.ExcelCell(grid.store, 1, 1, text, c.code, 20, 0, t);
    const excelCell& cell = grid.store.GetCell(0, 0);
    EXPECT_EQ(cell.kind, c.kind) << "case " << k;
    EXPECT_EQ(cell.numberValue, c.number) << "case " << k;
    const bool dated = c.kind == excelCell::number;
    EXPECT_EQ(cell.format > 0, dated) << "case " << k;
    if (dated) {
      EXPECT_EQ(grid.store.GetFormats()[static_cast<size_t>(cell.format)], c.code);
    }
  }
}


// A cell's font name from the page's font, in the locale's 8-bit encoding:
// a UTF-8 locale keeps the name's letters, the C locale has "?" for them.
// Bytes of another 8-bit encoding would be read by the XML workbooks as
// other characters: there the letters beyond ASCII stay "?".
TEST(SpreadsheetCellGrid, CellFontNamesInTheLocaleEncoding) {
  struct Case {
    const char* locale;
    PDF2Spreadsheet::ConversionType type;
    const char* name;
  } cases[] = {
      {"de_DE.UTF-8", PDF2Spreadsheet::XLSX, "Schrift\xC3\xA9 \xE2\x80\x94 \xE6\x98\x8E"},
      {"de_DE.UTF-8", PDF2Spreadsheet::ODS, "Schrift\xC3\xA9 \xE2\x80\x94 \xE6\x98\x8E"},
      {"C", PDF2Spreadsheet::XLSX, "Schrift? ? ?"},
      {"C", PDF2Spreadsheet::ODS, "Schrift? ? ?"},
  };
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
    const Case& c = cases[k];
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_CTYPE, c.locale))
      GTEST_SKIP() << "no " << c.locale << " locale (scripts/install-deps makes it)";
    Grid grid;
    PlaceCellsProbe::SetType(grid.writer, c.type);
    auto font = std::make_shared<Font>();
    Font::Substitute substitute;
    substitute.matchText1[0] = substitute.matchText2[0] = L"Schrift\u00E9 \u2014 \u660E";
    font->SetSubstitute(substitute);
    const FontID id = PlaceCellsProbe::Trackers(grid.writer).GetFontID(font, 0x102030, false, 10);
    TextToken* t = grid.Add({u"Wort", 1, 1});
    for (size_t i = 0; i < 4; ++i)
      t->SetFontID(i, id);
    std::u16string text = u"Wort";
    grid.writer.ExcelCell(grid.store, 1, 1, text, "", 20, 0, t);
    std::setlocale(LC_CTYPE, saved.c_str());
    const int index = grid.store.GetCell(0, 0).font;
    ASSERT_GE(index, 4) << "case " << k;
    EXPECT_EQ(grid.store.GetFonts()[static_cast<size_t>(index)].name, c.name) << "case " << k;
  }
}

TEST(SpreadsheetCellGrid, FontNameBytesTheWorkbooksReadAsUtf8) {
  const std::wstring wide = L"Schrift\u00E9 \u660E";
  const std::pair<std::string, std::string> cases[] = {
      {"Schrift\xC3\xA9 \xE6\x98\x8E", "Schrift\xC3\xA9 \xE6\x98\x8E"}, // a UTF-8 locale
      {"Schrift? ?", "Schrift? ?"},                                     // the C locale
      {"Schrift\xE9 ?", "Schrift? ?"},                                  // Latin-1
      {"Schrift\xA4\xD1 \xA9\xFA", "Schrift? ?"},                       // an East Asian encoding
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceCellsProbe::WorkbookFontName(c.first, wide), c.second) << c.first;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
