// Ruled tables found among a page's ruling lines, and the cells the reading
// chain's text falls into.
#include "tests/engine/PdfInputTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/tokens/TableGrid.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

GraphicLine Rule(double from, double to, double pos) {
  GraphicLine l;
  l.from = from;
  l.to = to;
  l.pos = pos;
  return l;
}

// Horizontal rules at ys over [x0, x1], vertical rules at xs over [y0, y1].
struct Lattice {
  std::vector<GraphicLine> h, v;
  Lattice(const std::vector<double>& xs, const std::vector<double>& ys) {
    for (double y : ys)
      h.push_back(Rule(xs.front(), xs.back(), y));
    for (double x : xs)
      v.push_back(Rule(ys.front(), ys.back(), x));
  }
};

// A token with text "w" whose middle is (x + 5, bottom - 5).
TextToken* Word(const std::u16string& text, float x, float bottom, int row = 1) {
  TextToken* t = MakeText(text, x, 5, bottom, 10);
  t->row = row;
  return t;
}

std::unique_ptr<Tokenizer> With(const Lattice& lines, const std::vector<Token*>& tokens) {
  auto tz = MakeTokenizer(tokens);
  tz->hLines = lines.h;
  tz->vLines = lines.v;
  return tz;
}

const std::vector<double> kXs{100, 200, 300, 400};
const std::vector<double> kYs{100, 130, 160, 190};

TEST(TableGridBuild, PlainRuledTable) {
  auto tz = With(Lattice(kXs, kYs), {Word(u"a", 110, 120), Word(u"b", 210, 150)});
  const std::vector<TableGrid>& grids = tz->BuildTableGrid(false, false);
  ASSERT_EQ(grids.size(), 1u);
  const TableGrid& g = grids[0];
  EXPECT_EQ(g.rowCount, 3);
  EXPECT_EQ(g.columnCount, 3);
  EXPECT_EQ(g.RowYs, (std::vector<int32_t>{100, 130, 160, 190}));
  EXPECT_EQ(g.ColXs, (std::vector<int32_t>{100, 200, 300, 400}));
  EXPECT_EQ(g.LastHLine, 3);
  EXPECT_EQ(g.LastVLine, 3);
  EXPECT_EQ(g.HLineRow, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(g.VLineCol, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(g.open, 1);
  // A second call replaces the grids; the reading chain (empty) validates nothing.
  EXPECT_EQ(tz->BuildTableGrid(false, false).size(), 1u);
  EXPECT_TRUE(tz->BuildTableGrid(false, true).empty());
}

// A lattice whose rules are 90 points long (the minimum rule length is at most 100).
const std::vector<double> kSmallXs{100, 130, 160, 190};

TEST(TableGridBuild, CandidatesThatMakeNoGrid) {
  const struct {
    const char* name;
    std::vector<double> xs, ys;
    std::vector<Token*> tokens;
    double minLength;
  } cases[] = {
      {"a box of two rules each way", {100, 400}, {100, 190}, {Word(u"a", 110, 120)}, 10},
      {"no text inside", kXs, kYs, {}, 10},
      {"text only outside", kXs, kYs, {Word(u"far", 500, 600)}, 10},
      {"a row's text 5 points left of the frame", kXs, kYs, {Word(u"a", 110, 120), Word(u"out", 95, 150)}, 10},
      {"a row's text past the right end", kXs, kYs, {Word(u"a", 110, 120), Word(u"wide", 390, 150)}, 10},
      {"top rule shorter than the minimum", kSmallXs, kYs, {Word(u"a", 110, 120)}, 91},
      {"three rules each way", {100, 200, 400}, {100, 130, 190}, {Word(u"a", 110, 120)}, 10},
  };
  for (const auto& c : cases) {
    auto tz = With(Lattice(c.xs, c.ys), c.tokens);
    tz->Options.SetMSWordTableHLnLenMin(c.minLength);
    EXPECT_TRUE(tz->BuildTableGrid(true, false).empty()) << c.name;
  }
  // The short lattice makes a grid once its rules are long enough.
  auto tz = With(Lattice(kSmallXs, kYs), {Word(u"a", 110, 120)});
  tz->Options.SetMSWordTableHLnLenMin(90);
  EXPECT_EQ(tz->BuildTableGrid(true, false).size(), 1u);
}

TEST(TableGridBuild, TextWithinThreePointsOfTheFrameIsAccepted) {
  auto tz = With(Lattice(kXs, kYs), {Word(u"a", 110, 120), Word(u"x", 97.5f, 150), Word(u"y", 397, 180)});
  EXPECT_EQ(tz->BuildTableGrid(false, false).size(), 1u);
}

TEST(TableGridBuild, NearDuplicateRules) {
  // Two pieces one point apart that do not overlap: both stay on one row
  // boundary (a vertical rule at 250 ends both).
  Lattice split(kXs, kYs);
  split.h[1] = Rule(100, 250, 130);
  split.h.push_back(Rule(250.5, 400, 131));
  split.v.push_back(Rule(100, 190, 250));
  auto a = With(split, {Word(u"a", 110, 120)});
  const auto& ga = a->BuildTableGrid(false, false);
  ASSERT_EQ(ga.size(), 1u);
  EXPECT_EQ(ga[0].HorRules.size(), 5u);
  EXPECT_EQ(ga[0].RowYs, (std::vector<int32_t>{100, 130, 160, 190}));
  EXPECT_EQ(ga[0].HLineRow, (std::vector<int32_t>{0, 1, 1, 2, 3}));

  // Three points apart: the shorter one goes.
  Lattice twice(kXs, kYs);
  twice.h.push_back(Rule(100, 300, 133));
  auto b = With(twice, {Word(u"a", 110, 120)});
  const auto& gb = b->BuildTableGrid(false, false);
  ASSERT_EQ(gb.size(), 1u);
  ASSERT_EQ(gb[0].HorRules.size(), 4u);
  EXPECT_EQ(gb[0].HorRules[1].to, 400);

  // Two vertical rules 1 point apart over the same stretch: the shorter goes.
  Lattice doubled(kXs, kYs);
  doubled.v.push_back(Rule(100, 160, 201));
  auto c = With(doubled, {Word(u"a", 110, 120)});
  const auto& gc = c->BuildTableGrid(false, false);
  ASSERT_EQ(gc.size(), 1u);
  EXPECT_EQ(gc[0].VertRules.size(), 4u);
  EXPECT_EQ(gc[0].columnCount, 3);
}

TEST(TableGridBuild, StrayLinesAreCleanedAway) {
  Lattice lines(kXs, kYs);
  // A rule that reaches no column line, one outside the table's width and a
  // vertical piece that touches no rule.
  lines.h.push_back(Rule(220, 280, 145));
  lines.h.push_back(Rule(50, 450, 175));
  lines.v.push_back(Rule(135, 155, 250));
  auto tz = With(lines, {Word(u"a", 110, 120)});
  const auto& g = tz->BuildTableGrid(false, false);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].HorRules.size(), 4u);
  EXPECT_EQ(g[0].VertRules.size(), 4u);
}

TEST(TableGridBuild, MergeModeAddsTheMissingColumnLine) {
  // Columns 100 | 200 | 400; the line at 200 stops at the first inner rule,
  // and the rule at 160 covers only the right column.
  Lattice lines({100, 200, 400}, {100, 130, 190});
  lines.v[1] = Rule(100, 130, 200);
  lines.h.push_back(Rule(200, 400, 160));
  const struct {
    bool merge;
    std::vector<Token*> tokens;
    size_t grids, vertical;
  } cases[] = {
      {false, {Word(u"a", 110, 120)}, 0, 0},
      {true, {Word(u"a", 110, 120)}, 1, 4},
      // Text across the place of the new line: the rule goes instead.
      {true, {Word(u"a", 110, 120), Word(u"across", 190, 150)}, 0, 0},
  };
  for (const auto& c : cases) {
    auto tz = With(lines, c.tokens);
    const auto& grids = tz->BuildTableGrid(c.merge, false);
    ASSERT_EQ(grids.size(), c.grids) << c.merge;
    if (!c.grids)
      continue;
    EXPECT_EQ(grids[0].VertRules.size(), c.vertical);
    EXPECT_EQ(grids[0].rowCount, 3);
    EXPECT_EQ(grids[0].columnCount, 2);
    // The added line runs from the rule above to the one below.
    bool added = false;
    for (const GraphicLine& v : grids[0].VertRules)
      added = added || (v.pos == 200 && v.from == 130 && v.to == 190);
    EXPECT_TRUE(added);
  }
}

TEST(TableGridBuild, MergeModeRemovesDecorationsAndMarksTheirFills) {
  // A small framed box inside a big cell: its rules touch no column line.
  Lattice lines({100, 250, 400}, {100, 140, 220, 260});
  lines.h.push_back(Rule(280, 320, 170));
  lines.h.push_back(Rule(280, 320, 190));
  lines.v.push_back(Rule(170, 190, 280));
  lines.v.push_back(Rule(170, 190, 320));
  auto tz = With(lines, {Word(u"a", 110, 120)});
  FilledRect inside;
  inside.rect.x = 285;
  inside.rect.y = 174;
  inside.rect.width = 30;
  inside.rect.height = 12;
  FilledRect outside = inside;
  outside.rect.x = 110;
  tz->rects = {inside, outside};
  const auto& grids = tz->BuildTableGrid(true, false);
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(grids[0].HorRules.size(), 4u);
  EXPECT_EQ(grids[0].VertRules.size(), 3u);
  EXPECT_EQ(tz->rects[0].state, -2);
  EXPECT_EQ(tz->rects[1].state, -1);
}

TEST(TableGridBuild, TwoTablesAndTheRulesOfTheFirstStartNoOther) {
  Lattice first(kXs, kYs), second(kXs, {300, 330, 360, 390});
  Lattice all = first;
  all.h.insert(all.h.end(), second.h.begin(), second.h.end());
  all.v.insert(all.v.end(), second.v.begin(), second.v.end());
  auto tz = With(all, {Word(u"a", 110, 120), Word(u"b", 110, 320)});
  const auto& grids = tz->BuildTableGrid(false, false);
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(grids[0].RowYs.front(), 100);
  EXPECT_EQ(grids[1].RowYs.front(), 300);
}

// A top rule with two bottom rules that each have their own frame: every
// such pair is examined and makes its own grid.
TEST(TableGridBuild, EveryFramedBottomRuleOfATopRuleIsExamined) {
  Lattice lines(kXs, kYs);
  for (double x : kXs)
    lines.v.push_back(Rule(100, 160, x)); // the first two rows drawn again with shorter columns
  auto tz = With(lines, {Word(u"a", 110, 120), Word(u"b", 210, 150)});
  const auto& grids = tz->BuildTableGrid(false, false);
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(grids[0].RowYs, (std::vector<int32_t>{100, 130, 160, 190}));
  EXPECT_EQ(grids[0].ColXs, (std::vector<int32_t>{100, 200, 300, 400}));
  EXPECT_EQ(grids[1].RowYs, (std::vector<int32_t>{100, 130, 160}));
  EXPECT_EQ(grids[1].ColXs, (std::vector<int32_t>{100, 200, 300, 400}));
  // Without the shorter columns only the whole table is framed.
  auto plain = With(Lattice(kXs, kYs), {Word(u"a", 110, 120), Word(u"b", 210, 150)});
  EXPECT_EQ(plain->BuildTableGrid(false, false).size(), 1u);
}

TEST(TableGridBuild, HostileSizesStayBounded) {
  // 1200 columns 5 points wide and a few rows: one grid.
  std::vector<double> xs;
  for (int i = 0; i <= 1200; ++i)
    xs.push_back(10 + 5.0 * i);
  auto wide = With(Lattice(xs, {100, 130, 160, 190}), {Word(u"a", 12, 120)});
  const auto& grids = wide->BuildTableGrid(true, false);
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(grids[0].columnCount, 1200);
  // Thousands of crossing segments packed closer than the duplicate distance:
  // refused once the work limit is spent, or answered with grids no larger
  // than the lines given.
  std::vector<double> dense, denseY;
  for (int i = 0; i <= 3000; ++i) {
    dense.push_back(10 + 1.0 * i);
    denseY.push_back(10 + 1.0 * i);
  }
  auto packed = With(Lattice(dense, denseY), {Word(u"a", 500, 500)});
  const std::string code = ErrorOf([&] { packed->BuildTableGrid(true, false); });
  EXPECT_TRUE(code.empty() || code.rfind("WRT::notEnoughResources", 0) == 0) << code;
  if (code.empty()) {
    EXPECT_LE(packed->gridTables.size(), 3001u);
    for (const TableGrid& grid : packed->gridTables) {
      EXPECT_LE(grid.rowCount, 3000);
      EXPECT_LE(grid.columnCount, 3000);
      EXPECT_LE(grid.HorRules.size(), 3001u);
      EXPECT_LE(grid.VertRules.size(), 3001u);
    }
  }
  // Beyond the line limit: refused at once.
  auto many = MakeTokenizer({});
  many->hLines.assign(200001, Rule(0, 100, 10));
  EXPECT_EQ(ErrorOf([&] { many->BuildTableGrid(false, false); }).substr(0, 23), "WRT::notEnoughResources");
}

TEST(TableGridBuild, NonFiniteAndHugeLinesAreIgnored) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  Lattice lines(kXs, kYs);
  for (double bad : {nan, inf, -inf, 1e300, -1e300}) {
    lines.h.push_back(Rule(bad, 400, 120));
    lines.h.push_back(Rule(100, 400, bad));
    lines.h.push_back(Rule(-bad, bad, 150));
    lines.v.push_back(Rule(bad, 190, 250));
    lines.v.push_back(Rule(100, 190, bad));
  }
  auto tz = With(lines, {Word(u"a", 110, 120)});
  for (bool merge : {false, true}) {
    const std::string code = ErrorOf([&] { tz->BuildTableGrid(merge, false); });
    EXPECT_TRUE(code.empty() || code.rfind("WRT::notEnoughResources", 0) == 0) << code;
  }
  // The grid's cells with such a grid given by hand.
  TableGrid grid;
  grid.HorRules = {Rule(nan, inf, 100), Rule(100, 400, nan), Rule(-inf, inf, 1e300)};
  grid.VertRules = {Rule(100, 190, -1e300), Rule(nan, nan, nan), Rule(100, 190, inf)};
  grid.LastHLine = grid.LastVLine = 2;
  auto seq = SequentialOf({Word(u"a", 110, 120, 1)});
  seq->gridTables = {grid};
  const std::string code = ErrorOf([&] { seq->AssignGridTableCells(); });
  EXPECT_TRUE(code.empty() || code.rfind("WRT::notEnoughResources", 0) == 0) << code;
}

// --- cells of the reading chain ---

// The reading chain as texts.
std::vector<std::u16string> ChainTexts(Tokenizer& tz) { return Texts(tz.sequentialTokens); }

TEST(GridTableCells, TextComesTogetherCellByCell) {
  auto tz = With(Lattice(kXs, kYs), {Word(u"a", 110, 120)});
  ASSERT_EQ(tz->BuildTableGrid(false, false).size(), 1u);
  // Reading order by rows: the second line of a cell comes after the first
  // row of the table.
  std::vector<Token*> chain = {Word(u"a1", 110, 115, 1),   Word(u"b1", 210, 115, 1),  Word(u"c1", 310, 115, 1),
                               Word(u"a1x", 110, 127, 2),  Word(u"b1x", 210, 127, 2), Word(u"a2", 110, 150, 3),
                               Word(u"after", 110, 300, 4)};
  auto seq = SequentialOf(chain);
  seq->gridTables = tz->gridTables;
  seq->AssignGridTableCells();
  EXPECT_EQ(ChainTexts(*seq), (std::vector<std::u16string>{u"a1", u"a1x", u"b1", u"b1x", u"c1", u"a2", u"after"}));
  for (const Token* t = seq->sequentialTokens; t; t = t->next)
    EXPECT_EQ(t->table, t->AsText().GetText() == u"after" ? -1 : 0) << t->AsText().GetText().size();
  EXPECT_EQ(seq->gridTables[0].open, 1);
  // Links stay consistent both ways.
  const Token* last = nullptr;
  for (const Token* t = seq->sequentialTokens; t; t = t->next) {
    EXPECT_EQ(t->prev, last);
    last = t;
  }
}

TEST(GridTableCells, OrderWithinACellAndTheHeadOfTheChain) {
  auto tz = With(Lattice(kXs, kYs), {Word(u"a", 110, 120)});
  ASSERT_EQ(tz->BuildTableGrid(false, false).size(), 1u);
  // The cell's tokens arrive right to left and bottom up.
  std::vector<Token*> chain = {Word(u"q", 150, 127, 2), Word(u"p", 110, 127, 2), Word(u"o", 110, 115, 1)};
  auto seq = SequentialOf(chain);
  seq->gridTables = tz->gridTables;
  seq->AssignGridTableCells();
  EXPECT_EQ(ChainTexts(*seq), (std::vector<std::u16string>{u"o", u"p", u"q"}));
  EXPECT_EQ(seq->sequentialTokens->prev, nullptr);
}

TEST(GridTableCells, MergedCellsShareTheirText) {
  // The column line at 200 is missing in the first row: its first two
  // cells are one.
  Lattice lines(kXs, kYs);
  lines.v[1] = Rule(130, 190, 200);
  auto tz = With(lines, {Word(u"a", 110, 120)});
  ASSERT_EQ(tz->BuildTableGrid(false, false).size(), 1u);
  std::vector<Token*> chain = {Word(u"a1", 110, 115, 1), Word(u"b1", 210, 115, 1), Word(u"c1", 310, 115, 1),
                               Word(u"a1x", 110, 127, 2), Word(u"b1x", 210, 127, 2)};
  auto seq = SequentialOf(chain);
  seq->gridTables = tz->gridTables;
  seq->AssignGridTableCells();
  EXPECT_EQ(ChainTexts(*seq), (std::vector<std::u16string>{u"a1", u"b1", u"a1x", u"b1x", u"c1"}));
}

TEST(GridTableCells, RulesDrawnInPieces) {
  // The bottom rule and the last column line in two pieces each (the grid's
  // last lines): every cell is still closed.
  TableGrid grid;
  grid.HorRules = {Rule(100, 400, 100), Rule(100, 400, 130), Rule(100, 400, 160), Rule(100, 250, 190),
                   Rule(250, 400, 190)};
  grid.VertRules = {Rule(100, 190, 100), Rule(100, 190, 200), Rule(100, 190, 300), Rule(100, 160, 400),
                    Rule(160, 190, 400)};
  grid.LastHLine = grid.LastVLine = 4;
  auto seq = SequentialOf({Word(u"top", 310, 115, 1), Word(u"last", 310, 185, 3), Word(u"left", 110, 185, 3)});
  seq->gridTables = {grid};
  seq->AssignGridTableCells();
  for (const Token* t = seq->sequentialTokens; t; t = t->next)
    EXPECT_EQ(t->table, 0) << t->AsText().GetText().size();
}

TEST(GridTableCells, GridsWithoutTextOrNotFittingTheText) {
  auto tz = With(Lattice(kXs, kYs), {Word(u"a", 110, 120)});
  ASSERT_EQ(tz->BuildTableGrid(false, false).size(), 1u);
  // Nothing inside: the grid is no longer valid.
  auto empty = SequentialOf({Word(u"far", 110, 400, 1)});
  empty->gridTables = tz->gridTables;
  empty->AssignGridTableCells();
  EXPECT_EQ(empty->gridTables[0].open, 0);
  // Text of a table row reaching past the frame: the grid is left alone.
  auto wide = SequentialOf({Word(u"a1", 110, 115, 1), Word(u"wide", 50, 150, 2)});
  wide->gridTables = tz->gridTables;
  wide->AssignGridTableCells();
  EXPECT_EQ(wide->sequentialTokens->table, -1);
  EXPECT_EQ(wide->gridTables[0].open, 1);
  // A token already in a table keeps it.
  auto taken = SequentialOf({Word(u"a1", 110, 115, 1)});
  taken->sequentialTokens->table = 7;
  taken->gridTables = tz->gridTables;
  taken->AssignGridTableCells();
  EXPECT_EQ(taken->sequentialTokens->table, 7);
  EXPECT_EQ(taken->gridTables[0].open, 0);
}

TEST(GridTableCells, TooManyCellsAreRefused) {
  // A grid made by hand with 2100 rules each way.
  TableGrid grid;
  for (int i = 0; i < 2100; ++i) {
    grid.HorRules.push_back(Rule(0, 6300, 3 * i));
    grid.VertRules.push_back(Rule(0, 6300, 3 * i));
  }
  grid.LastHLine = grid.LastVLine = 2099;
  auto seq = SequentialOf({Word(u"a", 10, 20, 1)});
  seq->gridTables = {grid};
  EXPECT_EQ(ErrorOf([&] { seq->AssignGridTableCells(); }).substr(0, 23), "WRT::notEnoughResources");
  EXPECT_EQ(seq->sequentialTokens->table, -1);
}

TEST(GridTableCells, ManyColumnsAreWalkedOnce) {
  std::vector<double> xs;
  for (int i = 0; i <= 1500; ++i)
    xs.push_back(10 + 4.0 * i);
  std::vector<Token*> tokens;
  for (int i = 0; i < 1500; i += 7)
    tokens.push_back(Word(u"n", 10.5f + 4.0f * i, 125, 1));
  auto tz = With(Lattice(xs, {100, 130, 160}), {Word(u"a", 11, 125)});
  tz->Options.SetMSWordTableHLnLenMin(10);
  // Three rules: enough with more than three column lines.
  const auto& grids = tz->BuildTableGrid(false, false);
  ASSERT_EQ(grids.size(), 1u);
  auto seq = SequentialOf(tokens);
  seq->gridTables = tz->gridTables;
  seq->AssignGridTableCells();
  for (const Token* t = seq->sequentialTokens; t; t = t->next)
    EXPECT_EQ(t->table, 0);
}

// --- a drawn ruled table ---

TEST(TableGridBuild, DrawnRuledTable) {
  PdfInputTest::Engine engine;
  // Three by three cells of 100 x 30 points, stroked rules, a word in each
  // cell of the first row.
  std::string content = "0 G 1 w ";
  for (int i = 0; i < 4; ++i) {
    const int y = 700 - 30 * i, x = 100 + 100 * i;
    content += "100 " + std::to_string(y) + " m 400 " + std::to_string(y) + " l S ";
    content += std::to_string(x) + " 610 m " + std::to_string(x) + " 700 l S ";
  }
  content += "BT /F1 10 Tf 110 680 Td (one) Tj 100 0 Td (two) Tj 100 0 Td (three) Tj ET";
  auto doc = PdfInputTest::Open(PdfInputTest::OnePage(content));
  PdfInputTest::Drawn d = PdfInputTest::DrawPage(*doc, 1, PdfInputTest::NoTurn(), DrawParams());
  Tokenizer& tz = *d.tokenizer;
  ASSERT_EQ(tz.hLines.size(), 4u);
  ASSERT_EQ(tz.vLines.size(), 4u);
  for (Token* t = tz.GetFirstContentToken(); t; t = t->next)
    t->selected = t->kind == Token::Text && !t->empty;
  const auto& grids = tz.BuildTableGrid(false, false);
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(grids[0].rowCount, 3);
  EXPECT_EQ(grids[0].columnCount, 3);
  // Page space from the top: the first rule at 792 - 700.
  EXPECT_EQ(grids[0].RowYs.front(), 92);
  EXPECT_EQ(grids[0].ColXs, (std::vector<int32_t>{100, 200, 300, 400}));
}

TEST(TableGridBuild, DrawnCellByCell) {
  PdfInputTest::Engine engine;
  // Every cell its own stroked rectangle: shared edges drawn twice.
  std::string content = "0 G 0.5 w ";
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      content += std::to_string(100 + 100 * c) + " " + std::to_string(670 - 30 * r) + " 100 30 re S ";
  content += "BT /F1 10 Tf 110 680 Td (one) Tj 0 -30 Td (two) Tj ET";
  auto doc = PdfInputTest::Open(PdfInputTest::OnePage(content));
  PdfInputTest::Drawn d = PdfInputTest::DrawPage(*doc, 1, PdfInputTest::NoTurn(), DrawParams());
  Tokenizer& tz = *d.tokenizer;
  for (Token* t = tz.GetFirstContentToken(); t; t = t->next)
    t->selected = t->kind == Token::Text && !t->empty;
  // The pieces of each rule become one line.
  ASSERT_EQ(tz.hLines.size(), 4u);
  ASSERT_EQ(tz.vLines.size(), 4u);
  for (bool merge : {false, true}) {
    const auto& grids = tz.BuildTableGrid(merge, false);
    ASSERT_EQ(grids.size(), 1u) << merge;
    EXPECT_EQ(grids[0].RowYs, (std::vector<int32_t>{92, 122, 152, 182})) << merge;
    EXPECT_EQ(grids[0].ColXs, (std::vector<int32_t>{100, 200, 300, 400})) << merge;
  }
  // The page's words in a reading chain of their own: both fall in the
  // first column's cells.
  Token* last = nullptr;
  int row = 0;
  for (Token* t = tz.GetFirstContentToken(); t; t = t->next) {
    if (!t->selected)
      continue;
    Token* c = t->Clone();
    c->row = ++row;
    c->prev = last;
    c->next = nullptr;
    if (last)
      last->next = c;
    else
      tz.sequentialTokens = c;
    last = c;
  }
  ASSERT_EQ(row, 2);
  tz.AssignGridTableCells();
  EXPECT_EQ(Texts(tz.sequentialTokens), (std::vector<std::u16string>{u"one", u"two"}));
  for (const Token* t = tz.sequentialTokens; t; t = t->next)
    EXPECT_EQ(t->table, 0);
  EXPECT_EQ(tz.gridTables[0].open, 1);
}
// The words pdftotext places on the page: text and centre.
struct PeerWord {
  std::string text;
  double x, y;
};
std::vector<PeerWord> PeerWords(const std::string& file) {
  const std::string xml = EngineTest::RunCommand("pdftotext -f 1 -l 1 -bbox-layout '" + file + "' - 2>/dev/null");
  std::vector<PeerWord> out;
  for (size_t at = xml.find("<word "); at != std::string::npos; at = xml.find("<word ", at + 1)) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(xml.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1,
                    &y1) != 4)
      continue;
    const size_t open = xml.find('>', at), close = xml.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos)
      break;
    out.push_back({xml.substr(open + 1, close - open - 1), (x0 + x1) / 2, (y0 + y1) / 2});
  }
  return out;
}

// The band of boundaries holding v, or -1.
int BandOf(const std::vector<int32_t>& bounds, double v) {
  for (size_t i = 0; i + 1 < bounds.size(); ++i)
    if (bounds[i] < v && v < bounds[i + 1])
      return static_cast<int>(i);
  return -1;
}

TEST(TableGridBuild, CorpusTableAgainstPdftotext) {
  PdfInputTest::Engine engine;
  const std::string file = TOVI_CORPUS_DIR "/sample-files/011-google-doc-document/google-doc-document.pdf";
  if (!EngineTest::Exists(file))
    GTEST_SKIP() << "corpus not found";
  const std::vector<PeerWord> words = PeerWords(file);
  if (words.empty())
    GTEST_SKIP() << "pdftotext not found";
  auto doc = PdfInputTest::Open(EngineTest::ReadBytes(file), PdfInputTest::NoTurn());
  PdfInputTest::Drawn d = PdfInputTest::DrawPage(*doc, 1, PdfInputTest::NoTurn(), DrawParams());
  Tokenizer& tz = *d.tokenizer;
  tz.MarkSelectedTokens(Selections(1, doc->GetPage(1)->GetUnrotatedRect()));
  const auto& grids = tz.BuildTableGrid(true, false);
  ASSERT_EQ(grids.size(), 1u);
  const TableGrid& g = grids[0];
  EXPECT_EQ(g.rowCount, 5);
  EXPECT_EQ(g.columnCount, 6);
  // The row labels down the first column, the countries along the first row,
  // where pdftotext puts them.
  int labels = 0, countries = 0;
  const std::vector<std::string> rowLabels{"Continent", "Capital", "Currency", "Population"};
  const std::vector<std::string> header{"Indonesia", "Germany", "Austria", "France", "Vatican"};
  for (const PeerWord& w : words) {
    for (size_t i = 0; i < rowLabels.size(); ++i)
      if (w.text == rowLabels[i]) {
        EXPECT_EQ(BandOf(g.ColXs, w.x), 0) << w.text;
        EXPECT_EQ(BandOf(g.RowYs, w.y), static_cast<int>(i) + 1) << w.text;
        ++labels;
      }
    for (size_t i = 0; i < header.size(); ++i)
      if (w.text == header[i] && BandOf(g.RowYs, w.y) == 0) {
        EXPECT_EQ(BandOf(g.ColXs, w.x), static_cast<int>(i) + 1) << w.text;
        ++countries;
      }
  }
  EXPECT_EQ(labels, 4);
  EXPECT_EQ(countries, 5);
  // The reading chain's table text gathered cell by cell: cells never come
  // back once left.
  tz.CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  ASSERT_TRUE(tz.SortTokensForSequentialAccess(doc->GetPage(1), 0, 0));
  tz.AssignGridTableCells();
  std::vector<std::pair<int, int>> cells;
  for (const Token* t = tz.sequentialTokens; t; t = t->next) {
    if (t->table != 0)
      continue;
    const std::pair<int, int> cell(BandOf(g.RowYs, (t->top + t->bottom) / 2.0),
                                   BandOf(g.ColXs, (t->left + t->right) / 2.0));
    if (cells.empty() || cells.back() != cell)
      cells.push_back(cell);
  }
  std::vector<std::pair<int, int>> seen = cells;
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_GE(cells.size(), 20u);
  EXPECT_EQ(tz.gridTables[0].open, 1);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
