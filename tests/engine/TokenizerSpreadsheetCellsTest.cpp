// Spreadsheet preparation on hand-placed tokens: split words rejoined,
// wrapped rows joined, separator rows dropped, tokens split at the columns
// of a table and pieces of one cell merged.
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

// A token of text at x (step points a character) on row `row`, baseline
// 100 + 12 per row below the first.
TextToken* OnRow(const std::u16string& text, float x, float step, int row, int column = 0, float lineGap = 12) {
  const float bottom = 100.0f + lineGap * static_cast<float>(row - 1);
  TextToken* t = MakeText(text, x, step, bottom);
  t->row = row;
  t->lineY = static_cast<int>(bottom);
  t->column = column;
  return t;
}

std::vector<int> Rows(const Token* first) {
  std::vector<int> r;
  for (const Token* t = first; t; t = t->next)
    r.push_back(t->row);
  return r;
}

TEST(SpreadsheetCells, SplitWordsRejoinedWhereNeighbourRowsAgree) {
  struct Case {
    const char* name;
    Strings above; // the row above: tokens from x 0, one after the other
    Strings below; // the row below
    std::u16string left, right;
    float rightStep;
    Strings result;
  } cases[] = {
      // 0..200 above; the split line runs 0..130 and 135..205.
      {"confirmed above",
       {u"a full width line of text"},
       {},
       u"split long wo",
       u"rds here.",
       7.8f,
       {u"a full width line of text", u"split long wo rds here."}},
      {"confirmed below",
       {},
       {u"a full width line of text"},
       u"split long wo",
       u"rds here.",
       7.8f,
       {u"split long wo rds here.", u"a full width line of text"}},
      {"nothing aligned",
       {u"short"},
       {},
       u"split long wo",
       u"rds here.",
       7.8f,
       {u"short", u"split long wo", u"rds here."}},
      {"too short together",
       {u"a full width line of text"},
       {},
       u"split",
       u"word",
       7.8f,
       {u"a full width line of text", u"split", u"word"}},
  };
  for (const Case& c : cases) {
    std::vector<Token*> chain;
    int row = 1;
    // Texts of more than 10 characters run the full 200 points, others 10 a character.
    auto step = [](const std::u16string& text) {
      return text.size() > 10 ? 200.0f / static_cast<float>(text.size()) : 10.0f;
    };
    for (const auto& text : c.above)
      chain.push_back(OnRow(text, 0, step(text), row));
    if (!c.above.empty())
      ++row;
    TextToken* p4 = OnRow(c.left, 0, 10, row);
    const float x = p4->right + 5;
    TextToken* q = OnRow(c.right, x, (200 - x) / static_cast<float>(c.right.size()), row);
    chain.push_back(p4);
    chain.push_back(q);
    ++row;
    for (const auto& text : c.below)
      chain.push_back(OnRow(text, 0, step(text), row));
    auto tz = SequentialOf(chain);
    tz->CalcTextExtent();
    tz->RejoinSplitWords(tz->sequentialTokens, false, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), c.result) << c.name;
  }

  // A row with a gap at the same place says the gap is a column: no rejoin.
  std::vector<Token*> chain = {OnRow(u"split long wo", 0, 10, 1), OnRow(u"rds here.", 135, 65.0f / 9, 1),
                               OnRow(u"another row o", 0, 10, 2), OnRow(u"f the table", 135, 65.0f / 11, 2)};
  auto tz = SequentialOf(chain);
  tz->CalcTextExtent();
  tz->RejoinSplitWords(tz->sequentialTokens, false, false);
  EXPECT_EQ(Texts(tz->sequentialTokens).size(), 4u);

  // Two split rows, the gaps in other places, each confirmed by the other:
  // the upper joins first, and the lower's search over the upper line steps
  // over the piece the first join freed (a sanitizer build sees any read of
  // it) to the joined token, which confirms the lower join.
  std::vector<Token*> two = {OnRow(u"split long wo", 0, 10, 1), OnRow(u"rds here.", 135, 65.0f / 9, 1),
                             OnRow(u"another lo", 0, 10, 2), OnRow(u"ng word pair.", 105, 95.0f / 13, 2)};
  auto both = SequentialOf(two);
  both->CalcTextExtent();
  both->RejoinSplitWords(both->sequentialTokens, false, false);
  EXPECT_EQ(Texts(both->sequentialTokens), (Strings{u"split long wo rds here.", u"another lo ng word pair."}));
}

TEST(SpreadsheetCells, WrappedRowsJoinTheRowAbove) {
  struct Case {
    const char* name;
    float x;       // the wrapped token's left
    float lineGap; // distance of the two lines
    bool joins;
  } cases[] = {
      {"continues beside", 300, 5, true},
      {"overlaps a cell above", 110, 5, false},
      {"within 0.3 x the font size of a cell", 242, 5, false},
      {"lines too far apart", 300, 12, false},
  };
  for (const Case& c : cases) {
    TextToken* name = OnRow(u"Name", 0, 10, 1, 1);
    TextToken* text = OnRow(u"Description of", 100, 10, 1, 2); // 100..240
    TextToken* wrapped = OnRow(u"item", c.x, 10, 2, 3, c.lineGap);
    TextToken* next = OnRow(u"next", 0, 10, 3, 1, 20);
    auto tz = SequentialOf({name, text, wrapped, next});
    tz->JoinWrappedRows(tz->sequentialTokens, false, false);
    if (c.joins) {
      EXPECT_EQ(wrapped->row, 1) << c.name;
      EXPECT_EQ(wrapped->lineY, name->lineY) << c.name;
    } else {
      EXPECT_EQ(wrapped->row, 2) << c.name;
    }
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"Name", u"Description of", u"item", u"next"})) << c.name;
  }
  // The moved token goes into the row in x order and columns rise along it.
  TextToken* name = OnRow(u"Name", 0, 10, 1, 1);
  TextToken* text = OnRow(u"Description", 100, 10, 1, 2);
  TextToken* between = OnRow(u"x", 60, 10, 2, 0, 5);
  auto tz = SequentialOf({name, text, between});
  tz->JoinWrappedRows(tz->sequentialTokens, false, false);
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"Name", u"x", u"Description"}));
  std::vector<int> columns;
  for (const Token* t = tz->sequentialTokens; t; t = t->next)
    columns.push_back(t->column);
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Rows(tz->sequentialTokens), (std::vector<int>{1, 1, 1}));
  // The back links follow the new order.
  EXPECT_EQ(text->prev, between);
  EXPECT_EQ(between->prev, name);

  // With template columns a cell continued in the same column becomes one token.
  TextToken* n2 = OnRow(u"Name", 0, 10, 1, 1);
  TextToken* d2 = OnRow(u"Description of", 100, 10, 1, 2);
  TextToken* more = OnRow(u"more", 250, 10, 2, 2, 5);
  auto templ = SequentialOf({n2, d2, more});
  templ->DrawParams.templateColumns = true;
  templ->JoinWrappedRows(templ->sequentialTokens, true, false);
  EXPECT_EQ(Texts(templ->sequentialTokens), (Strings{u"Name", u"Description of more"}));
  EXPECT_EQ(Rows(templ->sequentialTokens), (std::vector<int>{1, 1}));
}

TEST(SpreadsheetCells, SeparatorRowsDropped) {
  auto build = [] {
    return SequentialOf({OnRow(u"Header", 0, 10, 1), OnRow(u"-----", 0, 10, 2), OnRow(u"Value", 0, 10, 3),
                         OnRow(u"--x--", 0, 10, 4), OnRow(u"Last", 0, 10, 5)});
  };
  auto tz = build();
  tz->RemoveSeparatorRows(tz->sequentialTokens, nullptr, nullptr, nullptr);
  std::vector<bool> selected;
  for (const Token* t = tz->sequentialTokens; t; t = t->next)
    selected.push_back(t->selected);
  EXPECT_EQ(selected, (std::vector<bool>{true, false, true, true, true}));
  EXPECT_EQ(Rows(tz->sequentialTokens), (std::vector<int>{1, 2, 2, 3, 4}));
  // Mostly separators: trimmed to the text.
  EXPECT_EQ(TextOf(tz->sequentialTokens->next->next->next), u"x");

  // Without either repeated-characters option the mixed row stays whole.
  auto plain = build();
  plain->Options.SetEliminateRepeatedChars(false);
  plain->Options.SetEliminateRepeatedForExcelOnly(false);
  plain->RemoveSeparatorRows(plain->sequentialTokens, nullptr, nullptr, nullptr);
  EXPECT_EQ(TextOf(plain->sequentialTokens->next->next->next), u"--x--");

  // The reference of the dropped row goes; later references move up a row.
  auto refs = build();
  TableSegment dropped, later;
  dropped.Top = 110;
  dropped.Bottom = 114;
  dropped.ColSet = 1;
  later.Top = 130;
  later.Bottom = 150;
  later.ColSet = 3;
  std::vector<TableSegment> refsA = {dropped, later}, refsB = {later};
  std::vector<int> values = {10, 20, 30, 40};
  refs->RemoveSeparatorRows(refs->sequentialTokens, &refsA, &refsB, &values);
  ASSERT_EQ(refsA.size(), 1u);
  EXPECT_EQ(refsA[0].ColSet, 2);
  EXPECT_EQ(refsB[0].ColSet, 2);
  EXPECT_EQ(values, (std::vector<int>{10, 30, 40}));
  // The trimmed row (at 136) lies in `later`: it stays as it is and the step ends.
  EXPECT_EQ(TextOf(refs->sequentialTokens->next->next->next), u"--x--");
}

// A page whose one table (y 50 to 150) has column lines at 0, 38, 80 and 300.
std::shared_ptr<GivenTokensPage> TablePage() {
  auto page = EngineTest::DocumentPage(600, 800, 0, 1, true);
  auto cs = std::make_shared<CSData>();
  auto section = std::make_shared<Section>(50, 150);
  for (double x : {0.0, 38.0, 80.0, 300.0})
    section->GetTS()->GetCols().push_back(VertLine(x, VertLine::automatic, L"", L""));
  cs->GetTables().push_back(section);
  page->SetCSData(cs);
  return page;
}

TEST(SpreadsheetCells, SplitsWhereTableColumnsLie) {
  // "Total   123" from x 0, 5 a character: blanks at 25..40, '1' at 40.
  auto page = TablePage();
  int spanned = -1;
  {
    TextToken* t = OnRow(u"Total   123", 0, 5, 1, 1);
    auto tz = SequentialOf({t});
    tz->Page = page;
    EXPECT_TRUE(tz->SplitFitsColumns(t, 5, 3, spanned));
    EXPECT_EQ(spanned, 1);
    // A neighbour in the row already in the next column refuses the split.
    TextToken* n = OnRow(u"n", 60, 5, 1, 2);
    t->next = n;
    n->prev = t;
    EXPECT_FALSE(tz->SplitFitsColumns(t, 5, 3, spanned));
    // Blanks where no column line lies.
    EXPECT_FALSE(tz->SplitFitsColumns(t, 1, 1, spanned));
    EXPECT_FALSE(tz->SplitFitsColumns(t, 5, 30, spanned));
  }
  {
    // Outside any table: no page table, no split.
    TextToken* t = OnRow(u"Total   123", 0, 5, 1, 1);
    auto tz = SequentialOf({t});
    EXPECT_FALSE(tz->SplitFitsColumns(t, 5, 3, spanned));
  }

  ColumnData set;
  set.Lefts = {0, 380};
  set.Rights = {300, 800};
  TableSegment ref;
  ref.FirstLineY = 100;
  ref.Top = 95;
  ref.Bottom = 105;
  ref.PageNo = 1;
  struct Case {
    const char* name;
    int pageNo;
    Strings texts;
    std::vector<int> columns;
  } cases[] = {
      {"split at the table's column", 1, {u"Total", u"123"}, {1, 2}},
      {"another page's reference", 2, {u"Total   123"}, {1}},
  };
  for (const Case& c : cases) {
    TextToken* t = OnRow(u"Total   123", 0, 5, 1, 1);
    auto tz = SequentialOf({t});
    tz->Page = page;
    ref.PageNo = c.pageNo;
    EXPECT_EQ(tz->SplitAtTableColumns({ref}, {set}), c.texts.size() == 2) << c.name;
    EXPECT_EQ(Texts(tz->sequentialTokens), c.texts) << c.name;
    std::vector<int> columns;
    for (const Token* p = tz->sequentialTokens; p; p = p->next)
      columns.push_back(p->column);
    EXPECT_EQ(columns, c.columns) << c.name;
  }
}

TEST(SpreadsheetCells, SplitsAtTheColumnsOfASet) {
  // Columns at 0..80 and 100..200 points; boundary at 90.
  ColumnData set;
  set.Lefts = {0, 1000};
  set.Rights = {800, 2000};
  struct Case {
    const char* name;
    std::u16string text;
    int minLineY;
    Strings texts;
  } cases[] = {
      // Blanks at 40..88, 'B' at 88: they lie between the columns.
      {"blanks between the columns", u"Alpha      Beta", 0, {u"Alpha", u"Beta"}},
      {"above the first line asked for", u"Alpha      Beta", 100, {u"Alpha      Beta"}},
      // Within the first column only.
      {"inside one column", u"One two", 0, {u"One two"}},
      // Crossing the boundary without blanks between the columns.
      // Crossing the boundary; its blank (112..120) lies in the second column.
      {"no blanks at the boundary", u"Alphabetically ordered", 0, {u"Alphabetically ordered"}},
  };
  for (const Case& c : cases) {
    auto tz = SequentialOf({OnRow(c.text, 0, 8, 1)});
    tz->SplitTokensAtColumns(set, c.minLineY, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), c.texts) << c.name;
  }
  // Section columns: the reference's rows on this page, through its set.
  auto page = TablePage();
  auto tz = SequentialOf({OnRow(u"Alpha      Beta", 0, 8, 1)});
  tz->Page = page;
  TableSegment ref;
  ref.Top = 95;
  ref.Bottom = 105;
  ref.PageNo = 1;
  tz->SplitTokensAtSectionColumns({ref}, {set});
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"Alpha", u"Beta"}));
}

TEST(SpreadsheetCells, PiecesOfOneCellMerged) {
  ColumnData set;
  set.Lefts = {0, 1000, 2000, 3000};
  set.Rights = {800, 1800, 2800, 3800};
  auto row = [](int r, bool full) {
    std::vector<Token*> tokens = {OnRow(u"a", 0, 10, r), OnRow(u"b", 30, 10, r), OnRow(u"c", 100, 10, r)};
    if (full) {
      tokens.push_back(OnRow(u"d", 200, 10, r));
      tokens.push_back(OnRow(u"e", 300, 10, r));
    }
    return tokens;
  };
  {
    auto tz = SequentialOf(row(1, true));
    tz->MergeTokensInColumnCells(set, 0, {});
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"a b", u"c", u"d", u"e"}));
  }
  {
    // Half the columns held: not a table row.
    auto tz = SequentialOf(row(1, false));
    tz->MergeTokensInColumnCells(set, 0, {});
    EXPECT_EQ(Texts(tz->sequentialTokens).size(), 3u);
  }
  {
    // A row reference just above the row ends the step.
    auto tz = SequentialOf(row(1, true));
    TableSegment ref;
    ref.Top = 98;
    ref.PageNo = 0;
    tz->MergeTokensInColumnCells(set, 0, {ref});
    EXPECT_EQ(Texts(tz->sequentialTokens).size(), 5u);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
