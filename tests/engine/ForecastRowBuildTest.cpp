// The structure calculator's row build (tables, totals lines, dash
// placeholders, dropped first lines, centred columns), its structure pass
// and the save of row structures.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

// A text token on line `line` at y = 20 * line, 5 points a character, font
// size 10 (grid font 100).
TextToken* Cell(const std::u16string& text, float x, int line) {
  TextToken* t = MakeText(text, x, 5, 20.0f * line, 8);
  t->row = line;
  t->lineY = 20 * line;
  return t;
}
// The same, its right edge at right.
TextToken* RightCell(const std::u16string& text, float right, int line) {
  return Cell(text, right - 5.0f * static_cast<float>(text.size()), line);
}

struct RowBuildPage {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  explicit RowBuildPage(const std::vector<Token*>& chain) {
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    tz->SetPageSize(600, 800);
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
};

// Three lines of an item column and two right-aligned amount columns
// (rights 300 and 400), then the given lines.
std::vector<Token*> Amounts(std::vector<Token*> more) {
  std::vector<Token*> chain = {
      Cell(u"Alpha", 50, 1), RightCell(u"12.50", 300, 1),  RightCell(u"3.00", 400, 1),
      Cell(u"Beta", 50, 2),  RightCell(u"7.25", 300, 2),   RightCell(u"1.00", 400, 2),
      Cell(u"Gamma", 50, 3), RightCell(u"100.00", 300, 3), RightCell(u"2.00", 400, 3),
  };
  chain.insert(chain.end(), more.begin(), more.end());
  return chain;
}

TEST(ForecastRowBuild, AWorkingSetStoredIntoAStructure) {
  const struct {
    const char* what;
    int count;
    std::vector<int32_t> lefts, rights;
    std::vector<ColSetColumn> columns;
  } cases[] = {
      {"every column", 2, {100, 300}, {200, 450}, {{100, 100}, {300, 150}}},
      {"the count cuts the set", 1, {100, 300}, {200, 450}, {{100, 100}}},
      {"a count past the lists", 5, {100}, {200, 450}, {{100, 100}}},
      {"no columns", 0, {100}, {200}, {}},
      {"a negative count", -3, {100}, {200}, {}},
      {"a width past the 2e9 cap", 1, {INT32_MIN}, {INT32_MAX}, {{INT32_MIN, 2000000000}}},
  };
  for (const auto& c : cases) {
    ColSetStruct s;
    s.Top = 40;
    s.Bottom = 90;
    s.Columns = {{1, 1}, {2, 2}, {3, 3}};
    ForecastStructCalc::StoreColSet(c.count, c.lefts, c.rights, s);
    EXPECT_EQ(s.Columns, c.columns) << c.what;
    EXPECT_EQ(s.Top, 40) << c.what << ": only the columns change";
    EXPECT_EQ(s.Bottom, 90) << c.what;
  }
}

TEST(ForecastRowBuild, TotalsLinesAreCutOffAndRecorded) {
  struct Case {
    const char* name;
    float amountRight; // of the totals line's first amount (the second 100 further)
    std::u16string word;
    bool withTotals;
    size_t totals, rejected;
    int32_t bottom; // of the first segment
  };
  const Case cases[] = {
      {"under the amounts", 300, u"Total", true, 1, 0, 80},
      {"under no number column", 350, u"Total", true, 0, 1, 60},
      {"a word containing the word", 300, u"Subtotal", true, 1, 0, 80},
      {"the word in capitals", 300, u"TOTAL", true, 1, 0, 80},
      {"another case is no totals word", 300, u"tOTAL", true, 0, 0, 80},
      {"without the lists", 300, u"Total", false, 0, 0, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowBuildPage p(Amounts({Cell(c.word, 50, 4), RightCell(u"119.75", c.amountRight, 4),
                    RightCell(u"6.00", c.amountRight + 100, 4), Cell(u"Note", 50, 6)}));
    std::vector<TableSegment> totals, rejected;
    EXPECT_TRUE(p.calc->CalcTotalsRows(0, 100000, p.calc->ColSets, p.calc->Segments, -1, -1, false, true,
                                       c.withTotals ? &totals : nullptr, c.withTotals ? &rejected : nullptr));
    EXPECT_EQ(totals.size(), c.totals);
    EXPECT_EQ(rejected.size(), c.rejected);
    ASSERT_FALSE(p.calc->Segments.empty());
    const TableSegment& table = p.calc->Segments[0];
    // A totals line cut off its table joins the table's segment again when
    // its columns fold into the table's set.
    EXPECT_EQ(table.Top, 12);
    EXPECT_EQ(table.Bottom, c.bottom);
    EXPECT_EQ(table.FirstLineY, 20);
    EXPECT_EQ(table.PageNo, 1);
    for (const TableSegment& r : totals.empty() ? rejected : totals) {
      EXPECT_EQ(r.Top, 61);
      EXPECT_EQ(r.Bottom, 80);
      EXPECT_EQ(r.LineCount, 1);
      EXPECT_EQ(r.PageNo, 1);
    }
    EXPECT_EQ(p.calc->CheckLists(p.calc->ColSets, p.calc->Segments), "");
  }
}

TEST(ForecastRowBuild, ColumnsKindsAndAlignments) {
  // A dash placeholder inside the amount column widens nothing; a percentage
  // aligns on its sign.
  RowBuildPage p(Amounts({Cell(u"Delta", 50, 4), Cell(u"$ -", 277, 4), RightCell(u"12.5%", 400, 4)}));
  p.calc->CalcTotalsRows(0, 100000, p.calc->ColSets, p.calc->Segments, -1, -1, false, true, nullptr, nullptr);
  ASSERT_EQ(p.calc->Segments.size(), 1u);
  const ColumnData& s = p.calc->ColSets[0];
  ASSERT_EQ(s.Count(), 3u);
  EXPECT_EQ(s.Lefts, (std::vector<int32_t>{500, 2700, 3750}));
  EXPECT_EQ(s.Rights, (std::vector<int32_t>{750, 3000, 4000}));
  EXPECT_EQ(s.Aligns, (std::vector<int32_t>{1, 3, 3}));
  EXPECT_EQ(s.Flags, (std::vector<int32_t>{0, 1, 1}));
  // The percentage's sign stands at 395: that is its number right.
  EXPECT_EQ(s.Highs[2], 4000);
  EXPECT_EQ(s.LineHeight, 100);
  EXPECT_EQ(p.calc->Segments[0].LineCount, 4);
}

TEST(ForecastRowBuild, NumbersInATextColumn) {
  struct Case {
    std::u16string number;
    size_t segments;
  };
  // An account number of ten digits or more joins the text column at its
  // left edge; a shorter number closes the table before its line.
  for (const Case& c : {Case{u"1234567890", 1}, Case{u"12345", 2}}) {
    RowBuildPage p({Cell(u"Name", 50, 1), Cell(u"Street", 200, 1), Cell(u"Mary", 50, 2), Cell(u"Main", 200, 2),
            Cell(c.number, 50, 3), Cell(u"High", 200, 3)});
    p.calc->CalcTotalsRows(0, 100000, p.calc->ColSets, p.calc->Segments, -1, -1, false, true, nullptr, nullptr);
    EXPECT_EQ(p.calc->Segments.size(), c.segments) << std::string(c.number.begin(), c.number.end());
  }
}

TEST(ForecastRowBuild, AFirstLineThatCannotBeLaidOutEndsTheBuild) {
  // Two tokens of the first line overlap with neither edge near the other's:
  // the build stops there, saving nothing of the band, not even the lines
  // below that would make a table.
  RowBuildPage p({Cell(u"Overlapping", 50, 1), Cell(u"zzzzzz", 80, 1), Cell(u"Beta", 50, 2), RightCell(u"7.25", 300, 2),
          Cell(u"Gamma", 50, 3), RightCell(u"2.00", 300, 3)});
  EXPECT_FALSE(
      p.calc->CalcTotalsRows(0, 100000, p.calc->ColSets, p.calc->Segments, -1, -1, false, true, nullptr, nullptr));
  EXPECT_TRUE(p.calc->Segments.empty());
  EXPECT_TRUE(p.calc->ColSets.empty());
}

TEST(ForecastRowBuild, EmptyBandsAndUnselectedText) {
  RowBuildPage empty({});
  EXPECT_TRUE(empty.calc->CalcTotalsRows(0, 100000, empty.calc->ColSets, empty.calc->Segments, -1, -1, true, false,
                                         nullptr, nullptr));
  EXPECT_TRUE(empty.calc->Segments.empty());
  EXPECT_EQ(empty.calc->GapMark, -1);
  // Unselected text marks the barrier; a band below every line finds nothing.
  TextToken* hidden = Cell(u"hidden", 50, 5);
  hidden->selected = false;
  RowBuildPage p(Amounts({hidden}));
  p.calc->CalcTotalsRows(0, 100000, p.calc->ColSets, p.calc->Segments, -1, -1, false, true, nullptr, nullptr);
  EXPECT_EQ(p.calc->GapMark, 100);
  EXPECT_EQ(p.calc->Segments.size(), 1u);
  RowBuildPage below(Amounts({}));
  below.calc->CalcTotalsRows(60, 100000, below.calc->ColSets, below.calc->Segments, -1, -1, false, true, nullptr,
                             nullptr);
  EXPECT_TRUE(below.calc->Segments.empty());
}

TEST(ForecastRowBuild, CentredNumberColumns) {
  struct Case {
    const char* name;
    float left; // of each 20-point cell in the column 100..200
    int32_t align;
  };
  for (const Case& c : {Case{"centred", 140, 2}, Case{"left", 100, -1}, Case{"right", 180, -1}}) {
    SCOPED_TRACE(c.name);
    RowBuildPage p({Cell(u"1111", c.left, 1), Cell(u"2222", c.left, 2), Cell(u"3333", c.left, 3)});
    ColumnData set;
    set.Lefts = {1000};
    set.Rights = {2000};
    set.Aligns = {-1};
    set.Flags = {1};
    set.Lows = {1000};
    set.Highs = {2000};
    set.LineHeight = 100;
    std::vector<ColumnData> sets = {set};
    TableSegment g;
    g.Top = 0;
    g.Bottom = 60;
    g.LineCount = 3;
    g.ColSet = 0;
    g.PageNo = 1;
    std::vector<TableSegment> segments = {g};
    p.calc->MarkCentredColumns(0, 1000, sets, segments);
    EXPECT_EQ(sets[0].Aligns[0], c.align);
  }
}

TEST(ForecastStructs, SaveChecksOrderAndStores) {
  RowBuildPage p({Cell(u"a", 50, 1)});
  Tokenizer& tz = *p.tz;
  ForecastStructCalc& calc = *p.calc;
  // The layouts are stored as given (no refinement from tokens).
  calc.MayBuildStruct = false;
  // Nothing to save.
  int count = 0;
  std::vector<int32_t> L, R;
  EXPECT_EQ(calc.SaveColSetStruct(count, L, R, -10000, -10000, 100, false), -1);
  EXPECT_TRUE(tz.tableRows.empty());
  // Touching columns are pulled apart by two units.
  count = 2;
  L = {100, 300};
  R = {300, 400};
  calc.SaveColSetStruct(count, L, R, -10000, -10000, 100, false);
  ASSERT_EQ(tz.tableRows.size(), 1u);
  EXPECT_EQ(tz.tableRows[0].Columns, (std::vector<ColumnRow::Column>{{100, 198}, {300, 100}}));
  EXPECT_EQ(tz.tableRows[0].Bottom, 100);
  EXPECT_EQ(tz.tableRows[0].Top, -10000);
  EXPECT_EQ(calc.SavedRows.size(), 1u);
  // Overlapping columns are refused with the page and the bottom.
  count = 2;
  L = {100, 250};
  R = {300, 400};
  const std::string error = ErrorOf([&] { calc.SaveColSetStruct(count, L, R, -10000, -10000, 512, false); });
  // One datum: the page and the bottom.
  EXPECT_EQ(error, "WRT::inconsistency|PageN=1   YBot=512|");
  EXPECT_EQ(tz.tableRows.size(), 1u);
  // The same bottom changes nothing.
  count = 1;
  L = {700};
  R = {900};
  calc.SaveColSetStruct(count, L, R, -10000, -10000, 100, false);
  EXPECT_EQ(tz.tableRows[0].Columns.size(), 2u);
  // A set that ends within the last structure replaces its columns and top.
  calc.SaveColSetStruct(count, L, R, -10000, 40, 80, false);
  ASSERT_EQ(tz.tableRows.size(), 1u);
  EXPECT_EQ(tz.tableRows[0].Columns, (std::vector<ColumnRow::Column>{{700, 200}}));
  EXPECT_EQ(tz.tableRows[0].Top, 100);
  // Below it, a new structure.
  count = 1;
  L = {700};
  R = {900};
  calc.SaveColSetStruct(count, L, R, -10000, 40, 200, false);
  ASSERT_EQ(tz.tableRows.size(), 2u);
  EXPECT_EQ(tz.tableRows[1].Top, 80);
  EXPECT_EQ(tz.tableRows[1].Bottom, 200);
}

TEST(ForecastStructs, GrowingASetUpwards) {
  const std::vector<int32_t> three = {500, 2700, 3800}, threeRights = {750, 3000, 4000};
  auto row = [](int top, int bottom, std::vector<ColumnRow::Column> columns) {
    ColumnRow r;
    r.Top = top;
    r.Bottom = bottom;
    r.Columns = std::move(columns);
    return r;
  };
  {
    // Without a structure: the page's first token and its rounded size.
    RowBuildPage p(Amounts({}));
    int count = 3;
    std::vector<int32_t> L = three, R = threeRights;
    const auto g = p.calc->GrowColSetUpwards(count, L, R, L, R, -10000, -10000, 60, false);
    EXPECT_EQ(g.First, p.tz->sequentialTokens);
    EXPECT_EQ(g.FontSize, 10);
    EXPECT_FALSE(g.Done);
  }
  {
    // No text between the structure and the set's bottom: no first token.
    RowBuildPage p(Amounts({}));
    p.tz->tableRows = {row(-10000, 60, {{500, 250}, {2700, 300}, {3800, 200}})};
    int count = 3;
    std::vector<int32_t> L = three, R = threeRights;
    const auto g = p.calc->GrowColSetUpwards(count, L, R, L, R, -10000, -10000, 70, false);
    EXPECT_EQ(g.First, nullptr);
    EXPECT_EQ(g.FontSize, -1);
    EXPECT_FALSE(g.Done);
    EXPECT_EQ(p.tz->tableRows.size(), 1u);
    EXPECT_EQ(p.tz->tableRows[0].Bottom, 60);
  }
  {
    // A one-column structure over a title and the first table lines: the
    // table lines join the set below, the structure keeps the title.
    std::vector<Token*> chain = {Cell(u"Report", 50, 1)};
    const std::u16string items[] = {u"Alpha", u"Beta", u"Gamma", u"Delta"};
    for (int line = 2; line <= 5; ++line) {
      chain.push_back(Cell(items[line - 2], 50, line));
      chain.push_back(RightCell(u"12.50", 300, line));
      chain.push_back(RightCell(u"3.00", 400, line));
    }
    RowBuildPage p(chain);
    p.tz->tableRows = {row(-10000, 60, {{500, 3500}})};
    int count = 3;
    std::vector<int32_t> L = three, R = threeRights;
    const auto g = p.calc->GrowColSetUpwards(count, L, R, L, R, -10000, -10000, 100, false);
    ASSERT_EQ(p.tz->tableRows.size(), 1u);
    EXPECT_EQ(p.tz->tableRows[0].Bottom, 20);
    ASSERT_NE(g.First, nullptr);
    EXPECT_EQ(TextOf(g.First), u"Alpha");
    EXPECT_EQ(g.FontSize, 10);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(L, three);
  }
  {
    // The lines above do not share the set's columns: nothing joins.
    std::vector<Token*> chain = {Cell(u"A long first paragraph line of prose", 50, 1),
                                 Cell(u"and its second line of prose", 50, 2)};
    for (int line = 4; line <= 5; ++line) {
      chain.push_back(Cell(u"Item", 50, line));
      chain.push_back(RightCell(u"12.50", 300, line));
      chain.push_back(RightCell(u"3.00", 400, line));
    }
    RowBuildPage p(chain);
    p.tz->tableRows = {row(-10000, 40, {{500, 1900}})};
    int count = 3;
    std::vector<int32_t> L = three, R = threeRights;
    const auto g = p.calc->GrowColSetUpwards(count, L, R, L, R, -10000, -10000, 100, false);
    ASSERT_EQ(p.tz->tableRows.size(), 1u);
    EXPECT_EQ(p.tz->tableRows[0].Bottom, 40);
    ASSERT_NE(g.First, nullptr);
    EXPECT_EQ(TextOf(g.First), u"Item");
    EXPECT_EQ(L, three);
  }
  {
    // A first token that is none or no text takes nothing.
    RowBuildPage p(Amounts({}));
    Token* first = nullptr;
    int lineY = 60, count = 3;
    std::vector<int32_t> L = three, R = threeRights;
    EXPECT_FALSE(p.calc->ExtendColSetUpwards(first, lineY, count, L, R, 0, 100, false));
    EXPECT_EQ(lineY, 60);
    EXPECT_EQ(L, three);
  }
}

TEST(ForecastStructs, MergeCandidateFromTheRowBuild) {
  RowBuildPage p({Cell(u"a", 50, 1)});
  ForecastStructCalc& calc = *p.calc;
  ColumnData set;
  set.Lefts = {500, 2000};
  set.Rights = {1500, 3000};
  set.Resize(2);
  calc.ColSets = {set};
  TableSegment g;
  g.Top = 10;
  g.Bottom = 60;
  g.LineCount = 3;
  g.ColSet = 0;
  g.PageNo = 1;
  calc.Segments = {g};
  struct Case {
    const char* name;
    int top, bottom;
    std::vector<int32_t> lefts, rights;
    int result;
  };
  const Case cases[] = {
      {"inside", 0, 100, {600, 2100}, {1400, 2900}, 0},
      {"the first range is a candidate", 5, 60, {600}, {1400}, 0},
      {"a column outside", 0, 100, {600, 3100}, {1400, 3200}, -1},
      {"the range reaches above the span", 20, 100, {600, 2100}, {1400, 2900}, -1},
      {"the range reaches below the span", 0, 50, {600, 2100}, {1400, 2900}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int count = static_cast<int>(c.lefts.size());
    std::vector<int32_t> L = c.lefts, R = c.rights;
    EXPECT_EQ(calc.FindMergeCandidate(count, L, R, c.top, c.bottom), c.result);
    EXPECT_EQ(L, c.result >= 0 ? set.Lefts : c.lefts);
    EXPECT_EQ(R, c.result >= 0 ? set.Rights : c.rights);
    EXPECT_EQ(count, static_cast<int>(L.size()));
  }
  // A one-line range is no candidate.
  calc.Segments[0].LineCount = 1;
  int count = 1;
  std::vector<int32_t> L = {600}, R = {1400};
  EXPECT_EQ(calc.FindMergeCandidate(count, L, R, 0, 100), -1);
}

std::vector<std::vector<std::pair<int, int>>> Columns(const Tokenizer& tz) {
  std::vector<std::vector<std::pair<int, int>>> out;
  for (const ColumnRow& row : tz.tableRows) {
    out.emplace_back();
    for (const ColumnRow::Column& c : row.Columns)
      out.back().push_back({c.x, static_cast<int>(c.End())});
  }
  return out;
}

TEST(ForecastStructs, StructurePass) {
  {
    // A table of three lines: one structure of three columns.
    RowBuildPage p(Amounts({}));
    p.calc->CalcColSetStructs(-10000, 1000000, -10000);
    EXPECT_EQ(p.calc->TopLimitY, -10000);
    ASSERT_EQ(p.tz->tableRows.size(), 1u);
    EXPECT_EQ(p.tz->tableRows[0].Bottom, 60);
    EXPECT_EQ(Columns(*p.tz),
              (std::vector<std::vector<std::pair<int, int>>>{{{500, 750}, {2700, 3000}, {3800, 4000}}}));
    // Every token knows its column.
    std::vector<int> columns;
    for (const Token* t = p.tz->sequentialTokens; t; t = t->next)
      columns.push_back(t->column);
    EXPECT_EQ(columns, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
  }
  {
    // A heading alone on its line that reaches into the next column does not
    // break the set; the template search then takes the item column back to
    // the data under it, the heading starting in it.
    RowBuildPage p(Amounts({Cell(u"Heading across the item and the amount columns", 50, 4), Cell(u"Delta", 50, 5),
                    RightCell(u"1.25", 300, 5), RightCell(u"4.00", 400, 5)}));
    p.calc->CalcColSetStructs(-10000, 1000000, -10000);
    ASSERT_EQ(p.tz->tableRows.size(), 1u);
    EXPECT_EQ(p.tz->tableRows[0].Bottom, 100);
    EXPECT_EQ(Columns(*p.tz)[0][0], (std::pair<int, int>{500, 920}));
    EXPECT_LT(Columns(*p.tz)[0][0].second, Columns(*p.tz)[0][1].first);
  }
  {
    // A step more than twice the one before and more than 2.5 font sizes
    // starts a new structure.
    RowBuildPage p(Amounts({Cell(u"Other", 50, 7), Cell(u"Table", 200, 7), Cell(u"More", 50, 8), Cell(u"Rows", 200, 8)}));
    p.calc->CalcColSetStructs(-10000, 1000000, -10000);
    ASSERT_EQ(p.tz->tableRows.size(), 2u);
    EXPECT_EQ(p.tz->tableRows[0].Bottom, 60);
    EXPECT_EQ(p.tz->tableRows[1].Bottom, 160);
    EXPECT_EQ(p.tz->tableRows[1].Columns.size(), 2u);
  }
  {
    // An empty range changes nothing.
    RowBuildPage p(Amounts({}));
    p.calc->TopLimitY = 7;
    p.calc->CalcColSetStructs(100, 100, -10000);
    EXPECT_EQ(p.calc->TopLimitY, 7);
    EXPECT_TRUE(p.tz->tableRows.empty());
  }
  {
    // Too many column paragraphs: nothing is placed, even over amounts
    // that would otherwise make a structure.
    RowBuildPage p(Amounts({Cell(u"Other", 50, 7), Cell(u"Table", 200, 7), Cell(u"More", 50, 8), Cell(u"Rows", 200, 8)}));
    p.tz->colPars.resize(100);
    p.calc->CalcColSetStructs(-10000, 1000000, -10000);
    EXPECT_TRUE(p.tz->tableRows.empty());
  }
}

TEST(ForecastStructs, TheRowBuildsTableEndBeforeRunningText) {
  // The row build's lists as the copy-table road hands them over: its
  // table of the three amount lines (column set 0), then one-column lines
  // (set 1) whose right edge is given, and optionally a later table that
  // goes on with set 0.
  struct Case {
    const char* what;
    std::vector<Token*> more;
    int32_t textRight; // grid units; 0: no row build lists given
    bool tableGoesOnLater;
    std::vector<int> bottoms;
  };
  const std::vector<Case> cases = {
      {"notes and a page foot under the table stand outside its structure",
       {Cell(u"Amounts are in dollars and cents.", 50, 4), Cell(u"Page 1 of 2", 50, 5)}, 2150, false, {60, 100}},
      {"without the row build's lists the lines stay in the table",
       {Cell(u"Amounts are in dollars and cents.", 50, 4), Cell(u"Page 1 of 2", 50, 5)}, 0, false, {100}},
      {"entries within the first column go on as rows",
       {Cell(u"Delta", 50, 4), Cell(u"Epsilon", 50, 5)}, 750, false, {100}},
      {"a later table of the same columns keeps the lines between as rows",
       {Cell(u"Amounts are in dollars and cents.", 50, 4), Cell(u"Page 1 of 2", 50, 5)}, 2150, true, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowBuildPage p(Amounts(c.more));
    std::vector<ColumnData> sets(2);
    sets[0].Lefts = {500, 2700, 3800};
    sets[0].Rights = {750, 3000, 4000};
    sets[1].Lefts = {500};
    sets[1].Rights = {c.textRight};
    const int page = static_cast<int>(p.tz->GetPage()->GetNo());
    std::vector<TableSegment> tables = {{0, 60, 3, 20, 0, page}, {60, 100, 2, 80, 1, page}};
    if (c.tableGoesOnLater)
      tables.push_back({100, 160, 3, 120, 0, page});
    if (c.textRight > 0) {
      p.calc->ColSets = sets;
      p.calc->Segments = tables;
    }
    p.calc->CalcColSetStructs(-10000, 1000000, -10000);
    std::vector<int> bottoms;
    for (const ColumnRow& row : p.tz->tableRows)
      bottoms.push_back(row.Bottom);
    EXPECT_EQ(bottoms, c.bottoms);
    ASSERT_FALSE(p.tz->tableRows.empty());
    EXPECT_EQ(p.tz->tableRows[0].Columns.size(), 3u);
    if (bottoms.size() == 2) {
      EXPECT_EQ(p.tz->tableRows[1].Columns.size(), 1u);
    }
  }
}

TEST(ForecastStructs, ContinuingTheStructureAbove) {
  // A layout of two more lines whose columns meet the structure above, just
  // below it, is merged into that structure.
  RowBuildPage p(Amounts({Cell(u"Delta", 50, 4), RightCell(u"1.00", 300, 4), RightCell(u"2.00", 400, 4), Cell(u"Eps", 50, 5),
                  RightCell(u"3.00", 300, 5), RightCell(u"4.00", 400, 5)}));
  ForecastStructCalc& calc = *p.calc;
  calc.MayBuildStruct = false;
  int count = 3;
  std::vector<int32_t> L = {500, 2700, 3800}, R = {750, 3000, 4000};
  calc.SaveColSetStruct(count, L, R, -10000, -10000, 60, false);
  ASSERT_EQ(p.tz->tableRows.size(), 1u);
  count = 3;
  L = {500, 2800, 3800};
  R = {700, 3000, 4000};
  calc.SaveColSetStruct(count, L, R, -10000, -10000, 100, false);
  ASSERT_EQ(p.tz->tableRows.size(), 1u);
  EXPECT_EQ(p.tz->tableRows[0].Bottom, 100);
  EXPECT_EQ(Columns(*p.tz), (std::vector<std::vector<std::pair<int, int>>>{{{500, 750}, {2700, 3000}, {3800, 4000}}}));
  EXPECT_EQ(p.tz->LastLineY, 100);
  EXPECT_EQ(p.tz->SecondLastLineY, 80);
  EXPECT_EQ(p.tz->ThirdLastLineY, -1); // counted from the set's first line on
  // Far below (more than 2.5 font sizes), a layout is a structure of its own.
  RowBuildPage q(Amounts({Cell(u"Delta", 50, 9), RightCell(u"1.00", 300, 9), RightCell(u"2.00", 400, 9)}));
  q.calc->MayBuildStruct = false;
  count = 3;
  L = {500, 2700, 3800};
  R = {750, 3000, 4000};
  q.calc->SaveColSetStruct(count, L, R, -10000, -10000, 60, false);
  count = 3;
  q.calc->SaveColSetStruct(count, L, R, -10000, -10000, 180, false);
  EXPECT_EQ(q.tz->tableRows.size(), 2u);
}

TEST(ForecastStructs, ListMergeAndContinuationTests) {
  {
    int count = 0;
    std::vector<int32_t> L, R, bl = {90, 300}, br = {210, 400};
    ForecastStructCalc::MergeColSetLists(count, L, R, {100}, {200}, bl, br);
    EXPECT_EQ(L, (std::vector<int32_t>{90, 300}));
    EXPECT_EQ(R, (std::vector<int32_t>{210, 400}));
    EXPECT_EQ(count, 2);
    std::vector<int32_t> shortL = {90}, shortR = {210};
    ForecastStructCalc::MergeColSetLists(count, L, R, {100, 300}, {200, 400}, shortL, shortR);
    EXPECT_EQ(L, (std::vector<int32_t>{100, 300}));
    EXPECT_EQ(count, 2);
  }
  RowBuildPage p(Amounts({}));
  Token* line3 = p.tz->sequentialTokens->next->next->next->next->next->next;
  struct Case {
    const char* name;
    std::vector<int32_t> setL, setR;
    int structBottom;
    bool continues;
  };
  const Case cases[] = {
      {"same columns, next line", {500, 2700, 3800}, {750, 3000, 4000}, 40, true},
      {"same columns, far below", {500, 2700, 3800}, {750, 3000, 4000}, 10, false},
      {"one column", {500}, {4000}, 40, false},
      {"other columns", {1000, 5000, 6000}, {1200, 5500, 6500}, 40, false},
  };
  std::vector<int32_t> SL = {500, 2700, 3800}, SR = {750, 3000, 4000};
  for (const Case& c : cases) {
    std::vector<int32_t> l = c.setL, r = c.setR;
    EXPECT_EQ(p.calc->IsTableContinuation(l, r, SL, SR, 0, c.structBottom, c.structBottom, 60, 10, false, line3),
              c.continues)
        << c.name;
  }
}

TEST(ForecastStructs, ManyColumnsAndLinesStayBounded) {
  // 1,000 cells on one line, then 200 lines of 50 words at shifting places:
  // the passes end, every structure's columns in order.
  std::vector<Token*> chain;
  for (int c = 0; c < 1000; ++c)
    chain.push_back(Cell(u"7", 10.0f + 6.0f * c, 1));
  for (int line = 2; line <= 201; ++line)
    for (int w = 0; w < 50; ++w)
      chain.push_back(Cell(u"word", 10.0f + 25.0f * w + static_cast<float>(line % 7), line));
  RowBuildPage p(chain);
  p.tz->SetPageSize(6100, 4100);
  p.calc->CalcTotalsRows(0, 100000, p.calc->ColSets, p.calc->Segments, -1, -1, false, false, nullptr, nullptr);
  p.calc->CalcColSetStructs(-10000, 1000000, -10000);
  EXPECT_FALSE(p.tz->tableRows.empty());
  for (const ColumnRow& row : p.tz->tableRows)
    for (size_t i = 0; i < row.Columns.size(); ++i) {
      EXPECT_GT(row.Columns[i].width, 0);
      if (i) {
        EXPECT_LT(row.Columns[i - 1].End(), row.Columns[i].x);
      }
    }
}

TEST(ForecastStructs, MergedSetsAreCarriedBackToTheStructuresAbove) {
  // Two structures over one amounts table (lines 20 to 60 and 80 to 100).
  auto page = [] {
    return std::unique_ptr<RowBuildPage>(new RowBuildPage(Amounts({Cell(u"Delta", 50, 4), RightCell(u"1.00", 300, 4),
                                                   RightCell(u"2.00", 400, 4), Cell(u"Eps", 50, 5),
                                                   RightCell(u"3.00", 300, 5), RightCell(u"4.00", 400, 5)})));
  };
  auto twoRows = [](Tokenizer& tz, uint8_t flag) {
    ColumnRow upper, lower;
    upper.Top = -10000;
    upper.Bottom = 60;
    upper.Flag = flag;
    upper.Columns = {{500, 250}, {2700, 300}, {3800, 200}};
    lower.Top = 60;
    lower.Bottom = 100;
    lower.Columns = upper.Columns;
    tz.tableRows = {upper, lower};
  };
  const std::vector<int32_t> L0 = {500, 2700, 3800}, R0 = {750, 3000, 4000};
  {
    SCOPED_TRACE("merged in mode 1: one structure over both parts");
    auto p = page();
    twoRows(*p->tz, 0);
    int count = 3, mode = 1;
    std::vector<int32_t> L = L0, R = R0;
    p->calc->ReconcileEarlierColSetStructs(count, L, R, mode, -10000, 60, 100, 10);
    ASSERT_EQ(p->tz->tableRows.size(), 1u);
    EXPECT_EQ(p->tz->tableRows[0].Top, -10000);
    EXPECT_EQ(p->tz->tableRows[0].Bottom, 100) << "the removed structure's lines stay in the table";
    EXPECT_EQ(Columns(*p->tz), (std::vector<std::vector<std::pair<int, int>>>{{{500, 750}, {2700, 3000}, {3800, 4000}}}));
  }
  {
    SCOPED_TRACE("entered after a match: both stay, the upper one rematched");
    auto p = page();
    twoRows(*p->tz, 0);
    int count = 3, mode = 2;
    std::vector<int32_t> L = L0, R = R0;
    p->calc->ReconcileEarlierColSetStructs(count, L, R, mode, -10000, 60, 100, 10);
    ASSERT_EQ(p->tz->tableRows.size(), 2u);
    EXPECT_EQ(p->tz->tableRows[0].Flag, 1);
    EXPECT_EQ(p->tz->tableRows[0].Bottom, 60);
    EXPECT_EQ(p->tz->tableRows[1].Bottom, 100);
  }
  {
    SCOPED_TRACE("a rematched structure whose text the row build's tables confirm");
    auto p = page();
    twoRows(*p->tz, 1);
    ColumnData set;
    set.Lefts = L0;
    set.Rights = R0;
    set.Resize(3);
    TableSegment g;
    g.Top = 0;
    g.Bottom = 100;
    g.ColSet = 0;
    g.PageNo = 1;
    p->calc->ColSets = {set};
    p->calc->Segments = {g};
    int count = 3, mode = 1;
    std::vector<int32_t> L = L0, R = R0;
    p->calc->ReconcileEarlierColSetStructs(count, L, R, mode, -10000, 60, 100, 10);
    ASSERT_EQ(p->tz->tableRows.size(), 2u);
    EXPECT_EQ(p->tz->tableRows[0].Flag, 0) << "a table of its own again";
    EXPECT_EQ(p->tz->tableRows[0].Bottom, 60);
  }
  {
    SCOPED_TRACE("one structure: nothing");
    auto p = page();
    twoRows(*p->tz, 0);
    p->tz->tableRows.pop_back();
    const std::vector<ColumnRow> before = p->tz->tableRows;
    int count = 0, mode = 1;
    std::vector<int32_t> L, R;
    p->calc->ReconcileEarlierColSetStructs(count, L, R, mode, -10000, 60, 100, 10);
    EXPECT_EQ(p->tz->tableRows, before);
  }
}

TEST(ForecastStructs, BandsAgainstTheRowBuildsTables) {
  RowBuildPage p(Amounts({}));
  ForecastStructCalc& calc = *p.calc;
  EXPECT_FALSE(calc.CheckBandAgainstPageTables(0, 40, 40, 60, nullptr)) << "no tables";
  ColumnData set;
  set.Lefts = {500, 2700, 3700};
  set.Rights = {750, 3000, 4000};
  set.Resize(3);
  TableSegment g;
  g.Top = 0;
  g.Bottom = 60;
  g.ColSet = 0;
  g.PageNo = 1;
  calc.ColSets = {set};
  calc.Segments = {g};
  EXPECT_TRUE(calc.CheckBandAgainstPageTables(0, 40, 40, 60, nullptr));
  EXPECT_FALSE(calc.CheckBandAgainstPageTables(100, 140, 140, 160, nullptr)) << "no text in the bands";
  calc.ColSets[0].Rights[2] = 3800; // the amounts of the third column end at 400
  EXPECT_FALSE(calc.CheckBandAgainstPageTables(0, 40, 40, 60, nullptr));
  calc.Segments[0].PageNo = 2;
  calc.ColSets[0].Rights[2] = 4000;
  EXPECT_FALSE(calc.CheckBandAgainstPageTables(0, 40, 40, 60, nullptr)) << "a table of another page";
}

TEST(ForecastStructs, UnselectedTextStopsTheCarryingBack) {
  TextToken* a = Cell(u"Alpha", 50, 1);
  TextToken* b = Cell(u"Beta", 50, 2);
  TextToken* c = Cell(u"Gamma", 50, 3);
  RowBuildPage p({a, b, c});
  EXPECT_TRUE(ForecastStructCalc::NoUnselectedTextBelow(c, 30)) << "selected text up to a line above";
  b->selected = false;
  EXPECT_FALSE(ForecastStructCalc::NoUnselectedTextBelow(c, 30));
  EXPECT_TRUE(ForecastStructCalc::NoUnselectedTextBelow(c, 40)) << "the unselected line lies above y";
  EXPECT_TRUE(ForecastStructCalc::NoUnselectedTextBelow(nullptr, 0));
}

TEST(ForecastRowBuild, TablesOfOnePageShareTheSetTheirColumnsFoldInto) {
  // Two tables of the same columns on one page under each other, a caption
  // line between them, the lower one without the last column: at the end of
  // the row build the lower table takes the upper table's set; with that
  // step skipped each keeps its own.
  std::vector<Token*> chain;
  const auto row = [&](int line, bool fourth) {
    chain.push_back(Cell(u"Item", 50, line));
    chain.push_back(RightCell(u"12.50", 200, line));
    chain.push_back(RightCell(u"3.00", 300, line));
    if (fourth)
      chain.push_back(RightCell(u"4.75", 400, line));
  };
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "run");
    chain.clear();
    for (int line : {1, 2, 3, 4})
      row(line, true);
    chain.push_back(Cell(u"The same items on the second list of the quarter", 50, 12));
    for (int line : {20, 21, 22})
      row(line, false);
    RowBuildPage p(chain);
    ASSERT_TRUE(p.calc->CalcTotalsRows(0, 100000, p.calc->ColSets, p.calc->Segments, -1, -1, false, skip, nullptr,
                                       nullptr));
    const std::vector<TableSegment>& g = p.calc->Segments;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[1].LineCount, 1) << "the caption";
    ASSERT_EQ(p.calc->ColSets.size(), skip ? 3u : 2u);
    EXPECT_EQ(g[2].ColSet == g[0].ColSet, !skip);
    EXPECT_EQ(p.calc->ColSets[static_cast<size_t>(g[2].ColSet)].Count(), skip ? 3u : 4u);
    EXPECT_EQ(ForecastStructCalc::CheckLists(p.calc->ColSets, g), "");
  }
}

// The structure bottoms of a page after the row build and the structure
// pass as the copy-table road runs them.
std::vector<int> CopyTableBottoms(RowBuildPage& p) {
  ForecastStructCalc& calc = *p.calc;
  EXPECT_TRUE(
      calc.CalcTotalsRows(0, 100000, calc.ColSets, calc.Segments, -1, -1, false, false, nullptr, nullptr));
  calc.CalcColSetStructs(-10000, 1000000, -10000);
  std::vector<int> bottoms;
  for (const ColumnRow& row : p.tz->tableRows)
    bottoms.push_back(row.Bottom);
  return bottoms;
}

TEST(ForecastStructs, ANoteAndAPageFootUnderATableAreNoRowsOfIt) {
  // A table of three amount lines, then a note and a page foot in running
  // text: the table's structure ends at its last amount line, and the
  // running text below gets a one-column structure of its own rather than
  // becoming two more rows of the three-column table.
  RowBuildPage p(Amounts({Cell(u"Amounts are in dollars and cents.", 50, 4), Cell(u"Page 1 of 24", 50, 5)}));
  EXPECT_EQ(CopyTableBottoms(p), (std::vector<int>{60, 100}));
  ASSERT_EQ(p.tz->tableRows.size(), 2u);
  EXPECT_EQ(p.tz->tableRows[0].Columns.size(), 3u);
  EXPECT_EQ(p.tz->tableRows[1].Columns.size(), 1u);
  // Lines that stay in the first column still go on as the table's rows.
  RowBuildPage q(Amounts({Cell(u"Delta", 50, 4), Cell(u"Eta", 50, 5)}));
  EXPECT_EQ(CopyTableBottoms(q), (std::vector<int>{100}));
}

TEST(ForecastStructs, AWordReachingOverTwoColumnsOfASetsFirstLineEndsThePass) {
  // The first line of a set holds three words and then one reaching from the
  // gap after the first over the second and third. Cutting before that line
  // would start the same set on the same line again and again; the word
  // stays in the column it covers first, and the save of the overlapping
  // columns ends the pass with its error for that line.
  RowBuildPage p({Cell(u"A", 50, 1), Cell(u"B", 200, 1), Cell(u"C", 300, 1), MakeText(u"across", 100, 37, 20, 8),
                  Cell(u"D", 50, 2), Cell(u"E", 200, 2), Cell(u"F", 300, 2)});
  Token* across = p.tz->sequentialTokens->next->next->next;
  across->row = 1;
  across->lineY = 20;
  std::wstring data;
  try {
    p.calc->CalcColSetStructs(-10000, 1000000, -10000);
  } catch (const KOB::Errors& e) {
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back().GetCode(), "WRT::inconsistency");
    data = e.back().GetData1();
  }
  EXPECT_EQ(data, L"PageN=" + std::to_wstring(p.tz->GetPage()->GetNo()) + L"   YBot=20");
  EXPECT_EQ(across->column, 2);
}

TEST(ForecastStructs, AFarStartOnASetsFirstLineIsPlacedAfterOneRetry) {
  // A long first word makes a wide first column; after a word of the second
  // column a word starts inside the first, more than 25 font sizes right of
  // its left edge. The break retries the line once without snapping; a
  // second retry would meet the same break forever, so the word then stays
  // in the first column.
  TextToken* wide = MakeText(u"a", 50, 350, 20, 8, 0, 1.0);
  TextToken* second = MakeText(u"b", 500, 10, 20, 8, 0, 1.0);
  TextToken* far = MakeText(u"c", 350, 10, 20, 8, 0, 1.0);
  for (TextToken* t : {wide, second, far}) {
    t->row = 1;
    t->lineY = 20;
  }
  RowBuildPage p({wide, second, far});
  EXPECT_NO_THROW(p.calc->CalcColSetStructs(-10000, 1000000, -10000));
  ASSERT_EQ(p.tz->tableRows.size(), 1u);
  EXPECT_EQ(far->column, 1);
  EXPECT_EQ(second->column, 2);
}

TEST(ForecastStructs, TwoCloseWordsTooLongToMergeAreBothKept) {
  // A word starting inside the word before it on a set's first line, less
  // than 3 points past its end, merges with it into one token, unless the
  // merged text would pass the per-glyph arrays: then the merge is refused
  // and the second word must stay, not be removed as if it had been merged.
  const std::u16string half(Tokenizer::charArraySize / 2, u'x');
  TextToken* a = MakeText(half, 50, 0.2f, 20, 8);
  TextToken* b = MakeText(half, a->left + 40.0f, 0.2f, 20, 8);
  for (TextToken* t : {a, b}) {
    t->row = 1;
    t->lineY = 20;
  }
  RowBuildPage p({a, b});
  EXPECT_NO_THROW(p.calc->CalcColSetStructs(-10000, 1000000, -10000));
  size_t characters = 0, tokens = 0;
  for (const Token* t = p.tz->sequentialTokens; t; t = t->next, ++tokens)
    characters += t->AsText().GetText().size();
  EXPECT_EQ(tokens, 2u);
  EXPECT_EQ(characters, 2 * half.size());
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
