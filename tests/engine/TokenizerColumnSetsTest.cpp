// Column sets of the column-paragraph pass on hand-placed tokens: rules that
// may part columns, whether a set fits running text, where a column splits
// again, and how narrow columns merge.
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

// A token of the given width (points) at x on row `row`, in column `column`.
TextToken* Cell(float x, float width, int row, int column, const std::u16string& text = u"word") {
  const float step = width / static_cast<float>(text.size());
  TextToken* t = MakeText(text, x, step, 100.0f + 12.0f * static_cast<float>(row));
  t->row = row;
  t->lineY = static_cast<int>(t->bottom);
  t->colParColumn = column;
  return t;
}

GraphicLine VLine(double pos, double from, double to) {
  GraphicLine l;
  l.pos = pos;
  l.from = from;
  l.to = to;
  return l;
}

std::vector<double> Positions(const std::vector<GraphicLine>& lines) {
  std::vector<double> r;
  for (const GraphicLine& l : lines)
    r.push_back(l.pos);
  return r;
}

TEST(ColumnSetSteps, VerticalRulesFilteredForColumns) {
  // A token spans 100..200 on the row at y 112.
  TextToken* t = Cell(100, 100, 1, 1);
  auto tz = SequentialOf({t});
  tz->vLines = {VLine(150, 50, 150),   // cuts the token: erased
                VLine(400, 0, 700),    // the longest: kept
                VLine(450, 0, 100),    // within 97.2 of the longest: erased
                VLine(600, 0, 100),    // kept
                VLine(620, 0, 300),    // close to 600, which came first: erased
                VLine(800, 0, 100),    // kept
                VLine(101.5, 50, 150)}; // past the token's left + 1: cuts it, erased
  tz->FilterVLinesForColPars(tz->sequentialTokens);
  EXPECT_EQ(Positions(tz->vLines), (std::vector<double>{400, 600, 800}));

  // A rule on the token's edge (within 1 point) or beside its row does not cut it.
  auto tz2 = SequentialOf({Cell(100, 100, 1, 1)});
  tz2->vLines = {VLine(101, 50, 150), VLine(150, 50, 150), VLine(199.5, 50, 150), VLine(150, 0, 10)};
  tz2->FilterVLinesForColPars(tz2->sequentialTokens);
  EXPECT_EQ(Positions(tz2->vLines), (std::vector<double>{101, 199.5}));

  // Without vertical rules in use nothing changes.
  auto off = SequentialOf({Cell(100, 100, 1, 1)});
  off->Options.SetUseVertGraphicLines(false);
  off->vLines = {VLine(150, 50, 150), VLine(160, 50, 150)};
  off->FilterVLinesForColPars(off->sequentialTokens);
  EXPECT_EQ(off->vLines.size(), 2u);
}

// Rows 1..rows of tokens filling `fill` of each column given by (x, width) in
// points, column numbers 1.. in order; the chain goes row by row.
std::vector<Token*> Filled(const std::vector<std::pair<float, float>>& columns, const std::vector<double>& fill,
                           int rows) {
  std::vector<Token*> chain;
  for (int r = 1; r <= rows; ++r)
    for (size_t c = 0; c < columns.size(); ++c)
      chain.push_back(Cell(columns[c].first, columns[c].second * static_cast<float>(fill[c]), r,
                           static_cast<int>(c) + 1));
  return chain;
}

Token* Last(Token* first) {
  while (first && first->next)
    first = first->next;
  return first;
}

TEST(ColumnSetSteps, WideGapsOnPortraitPages) {
  struct Case {
    const char* name;
    std::vector<int> pos, end;
    bool result;
  } cases[] = {
      // 1500 units of gap (more than an inch) holding the page's middle (6120).
      {"gap at the middle", {1000, 7000}, {5500, 11500}, true},
      // The same gap left of the middle: the average gap is above 1440.
      {"gap left of the middle", {0, 4000}, {2500, 11000}, false},
      // A gap of one inch exactly is no wide gap.
      {"one inch", {0, 4440}, {3000, 11000}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<float, float>> columns;
    for (size_t i = 0; i < c.pos.size(); ++i)
      columns.emplace_back(c.pos[i] / 20.0f, (c.end[i] - c.pos[i]) / 20.0f);
    auto tz = SequentialOf(Filled(columns, {0.9, 0.9}, 4));
    tz->SetPageSize(612, 792);
    int n = 2;
    std::vector<int> pos = c.pos, end = c.end;
    EXPECT_EQ(tz->IsColumnParagraph(tz->sequentialTokens, Last(tz->sequentialTokens), n, pos, end), c.result)
        << c.name;
  }
  // On a landscape page the wide gap is not judged.
  std::vector<std::pair<float, float>> columns = {{0, 125}, {200, 350}};
  auto landscape = SequentialOf(Filled(columns, {0.9, 0.9}, 4));
  landscape->SetPageSize(792, 612);
  int n = 2;
  std::vector<int> pos = {0, 4000}, end = {2500, 11000};
  EXPECT_TRUE(landscape->IsColumnParagraph(landscape->sequentialTokens, Last(landscape->sequentialTokens), n, pos,
                                           end));
}

TEST(ColumnSetSteps, ColumnsJudgedLikeRunningText) {
  // Three columns of 150 points at 0, 200 and 400.
  const std::vector<std::pair<float, float>> three = {{0, 150}, {200, 150}, {400, 150}};
  struct Case {
    const char* name;
    std::vector<double> fill;
    bool result;
    int n;
  } cases[] = {
      {"all filled", {0.9, 0.9, 0.9}, true, 3},
      {"only the last fails", {0.9, 0.9, 0.1}, true, 3},
      // The middle one fails: it joins its right neighbour, and of the two
      // left the first passes.
      {"only the middle fails", {0.9, 0.1, 0.9}, true, 2},
      {"two fail", {0.1, 0.1, 0.9}, false, 3},
  };
  for (const Case& c : cases) {
    auto tz = SequentialOf(Filled(three, c.fill, 5));
    tz->SetPageSize(612, 792);
    int n = 3;
    std::vector<int> pos = {0, 4000, 8000}, end = {3000, 7000, 11000};
    EXPECT_EQ(tz->IsColumnParagraph(tz->sequentialTokens, Last(tz->sequentialTokens), n, pos, end), c.result)
        << c.name;
    EXPECT_EQ(n, c.n) << c.name;
    if (c.n == 2) {
      EXPECT_EQ(end, (std::vector<int>{3000, 11000}));
      // The right column's tokens now belong to the merged second column.
      int maxColumn = 0;
      for (const Token* t = tz->sequentialTokens; t; t = t->next)
        maxColumn = std::max(maxColumn, t->colParColumn);
      EXPECT_EQ(maxColumn, 2);
    }
  }

  // Two columns: true unless neither passes; a column of numbers fails.
  const std::vector<std::pair<float, float>> two = {{0, 150}, {200, 150}};
  auto sparse = SequentialOf(Filled(two, {0.1, 0.1}, 5));
  int n = 2;
  std::vector<int> pos = {0, 4000}, end = {3000, 7000};
  EXPECT_FALSE(sparse->IsColumnParagraph(sparse->sequentialTokens, Last(sparse->sequentialTokens), n, pos, end));
  std::vector<Token*> numbers = Filled(two, {0.9, 0.9}, 5);
  for (Token* t : numbers)
    t->AsText().isNumber = true;
  auto numeric = SequentialOf(numbers);
  n = 2;
  EXPECT_FALSE(numeric->IsColumnParagraph(numeric->sequentialTokens, Last(numeric->sequentialTokens), n, pos, end));
  // More than five tokens nearly as wide as the column pass whatever else.
  std::vector<Token*> wide = Filled(two, {0.95, 0.95}, 6);
  for (Token* t : wide)
    t->AsText().isNumber = true;
  auto wideNumbers = SequentialOf(wide);
  n = 2;
  EXPECT_TRUE(
      wideNumbers->IsColumnParagraph(wideNumbers->sequentialTokens, Last(wideNumbers->sequentialTokens), n, pos, end));
  // The judging counts every selected text token of the range, also those
  // already given a column paragraph number.
  for (Token* t = wideNumbers->sequentialTokens; t; t = t->next)
    t->colParIndex = 1;
  n = 2;
  EXPECT_TRUE(
      wideNumbers->IsColumnParagraph(wideNumbers->sequentialTokens, Last(wideNumbers->sequentialTokens), n, pos, end));

  // A narrow column joins a neighbour; one column left is no column paragraph.
  auto narrow = SequentialOf(Filled({{0, 150}, {160, 40}}, {0.9, 0.9}, 3));
  n = 2;
  pos = {0, 3200};
  end = {3000, 4000};
  EXPECT_FALSE(narrow->IsColumnParagraph(narrow->sequentialTokens, Last(narrow->sequentialTokens), n, pos, end));
  EXPECT_EQ(n, 1);
  n = 0;
  EXPECT_FALSE(narrow->IsColumnParagraph(narrow->sequentialTokens, nullptr, n, pos, end));
  // A set longer than its arrays is cut to them.
  n = 7;
  pos = {0};
  end = {3000};
  EXPECT_TRUE(narrow->IsColumnParagraph(narrow->sequentialTokens, nullptr, n, pos, end));
  EXPECT_EQ(n, 1);
}

// A column's fill is weighed against its row changes, not the rows it holds:
// k rows are held to k - 1 rows' worth of text, and the looser measure for
// long columns needs more than 20 changes.
TEST(ColumnSetSteps, FillWeighedByRowChanges) {
  const std::vector<std::pair<float, float>> two = {{0, 150}, {200, 150}};
  struct Case {
    const char* name;
    double fill;
    int rows;
    bool result;
  } cases[] = {
      {"5 rows at 0.55: 412.5 against 4 changes (360)", 0.55, 5, true},
      {"5 rows at 0.45: 337.5 against 4 changes (360)", 0.45, 5, false},
      {"one row: no change, nothing to fill", 0.1, 1, true},
      {"2 rows at 0.3: 90 against 1 change (90)", 0.3, 2, true},
      {"2 rows at 0.29: 87 against 1 change (90)", 0.29, 2, false},
      {"22 rows at 0.54: 21 changes allow 0.55 (1732.5)", 0.54, 22, true},
      {"21 rows at 0.54: 20 changes hold to 0.6 (1800)", 0.54, 21, false},
  };
  for (const Case& c : cases) {
    auto tz = SequentialOf(Filled(two, {c.fill, c.fill}, c.rows));
    tz->SetPageSize(612, 792);
    int n = 2;
    std::vector<int> pos = {0, 4000}, end = {3000, 7000};
    EXPECT_EQ(tz->IsColumnParagraph(tz->sequentialTokens, Last(tz->sequentialTokens), n, pos, end), c.result)
        << c.name;
  }
  // Two tokens on one row make no change between them.
  std::vector<Token*> chain;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) {
      chain.push_back(Cell(200.0f * static_cast<float>(c - 1), 40, r, c));
      chain.push_back(Cell(200.0f * static_cast<float>(c - 1) + 50, 40, r, c));
    }
  // 240 points per column against 2 changes (180), not 5 (450).
  auto tz = SequentialOf(chain);
  int n = 2;
  std::vector<int> pos = {0, 4000}, end = {3000, 7000};
  EXPECT_TRUE(tz->IsColumnParagraph(tz->sequentialTokens, Last(tz->sequentialTokens), n, pos, end));
}

TEST(ColumnSetSteps, RowWhereAColumnSplits) {
  // One column 0..500 points: rows 1-3 full width, rows 4-8 two blocks at
  // 0..100 and 300..400.
  auto build = [](int bridgeRow) {
    std::vector<Token*> chain;
    for (int r = 1; r <= 8; ++r) {
      if (r <= 3 || r == bridgeRow) {
        chain.push_back(Cell(0, 450, r, 1));
      } else {
        chain.push_back(Cell(0, 100, r, 1));
        chain.push_back(Cell(300, 100, r, 1));
      }
    }
    return SequentialOf(chain);
  };
  std::vector<int> pos = {0}, end = {10000};
  struct Case {
    const char* name;
    int minTokens, minRow, startColumn, bridgeRow;
    int row;
  } cases[] = {
      {"splits at row 4", 4, 0, -1, 0, 4},
      {"too few tokens per block", 5, 0, -1, 0, -1},
      {"rows from 6 on", 2, 5, 0, 0, 6},
      {"no such column", 1, 0, 3, 0, -1},
      {"two tokens per block", 2, 0, -1, 0, 4},
      // A full-width row at 6 ends the blocks of row 4 early: rows 4-5 and
      // rows 7-8 hold two tokens per block, not more.
      {"a bridging row ends the split", 2, 0, -1, 6, -1},
  };
  for (const Case& c : cases) {
    auto tz = build(c.bridgeRow);
    EXPECT_EQ(tz->FindColParSplitRow(tz->sequentialTokens, nullptr, 1, c.minTokens, c.minRow, pos, end,
                                     c.startColumn),
              c.row)
        << c.name;
  }
  // The last column is passed over when at most twice the narrowest column wide.
  auto tz = build(0);
  std::vector<int> lastPos = {0}, lastEnd = {3888};
  EXPECT_EQ(tz->FindColParSplitRow(tz->sequentialTokens, nullptr, 1, 1, 0, lastPos, lastEnd, -1), -1);
  // A column is passed over when its pitch is at most twice the narrowest
  // column plus 20 units.
  for (Token* t = tz->sequentialTokens; t; t = t->next)
    t->colParColumn = 2;
  std::vector<int> nearPos = {-3800, 0}, nearEnd = {-3700, 10000};
  std::vector<int> farPos = {-4000, 0}, farEnd = {-3900, 10000};
  EXPECT_EQ(tz->FindColParSplitRow(tz->sequentialTokens, nullptr, 2, 1, 0, nearPos, nearEnd, 1), -1);
  EXPECT_EQ(tz->FindColParSplitRow(tz->sequentialTokens, nullptr, 2, 1, 0, farPos, farEnd, 1), 4);
}

TEST(ColumnSetSteps, NarrowColumnsMerge) {
  // Columns 0..3000, a narrow one 3200..4200 (50 points), 4700..8000.
  struct Case {
    const char* name;
    std::vector<int> refA, refB;
    std::vector<GraphicLine> rules;
    bool merged;
    std::vector<int> pos, end;
  } cases[] = {
      // The left gap (200) is smaller than the right one (500): left.
      {"to the nearer side", {}, {}, {}, true, {0, 4700}, {4200, 8000}},
      // A pair (0, 1) refuses the left side.
      {"a pair refuses the left side", {0}, {1}, {}, true, {0, 3200}, {3000, 8000}},
      // A long rule at x 155 points (between pos[0] and end[1]) refuses the left side.
      {"a rule refuses the left side", {}, {}, {VLine(155, 0, 400)}, true, {0, 3200}, {3000, 8000}},
      // A short rule says nothing.
      {"a short rule", {}, {}, {VLine(155, 0, 150)}, true, {0, 4700}, {4200, 8000}},
      // Two long rules closer than the narrowest column say nothing either.
      {"two rules close together", {}, {}, {VLine(155, 0, 400), VLine(165, 0, 400)}, true, {0, 4700}, {4200, 8000}},
      // Both sides refused: nothing merges.
      {"both sides refused", {0, 1}, {1, 2}, {}, false, {0, 3200, 4700}, {3000, 4200, 8000}},
  };
  for (const Case& c : cases) {
    auto tz = SequentialOf({Cell(0, 140, 1, 1), Cell(160, 40, 1, 2), Cell(235, 150, 1, 3)});
    tz->vLines = c.rules;
    int n = 3;
    std::vector<int> pos = {0, 3200, 4700}, end = {3000, 4200, 8000};
    std::vector<int> refA = c.refA, refB = c.refB;
    Token* first = tz->sequentialTokens;
    const int count = static_cast<int>(refA.size());
    EXPECT_EQ(tz->MergeNarrowColParColumns(first, Last(first), first, n, pos, end, count, refA, refB), c.merged)
        << c.name;
    EXPECT_EQ(pos, c.pos) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
    EXPECT_EQ(n, static_cast<int>(c.pos.size())) << c.name;
  }
  {
    // References past the count given are not read: the pair that would
    // refuse the left side is not counted, so the narrow column merges left.
    auto tz = SequentialOf({Cell(0, 140, 1, 1), Cell(160, 40, 1, 2), Cell(235, 150, 1, 3)});
    int n = 3;
    std::vector<int> pos = {0, 3200, 4700}, end = {3000, 4200, 8000};
    std::vector<int> refA = {0, 1}, refB = {1, 2};
    Token* first = tz->sequentialTokens;
    EXPECT_TRUE(tz->MergeNarrowColParColumns(first, Last(first), first, n, pos, end, 0, refA, refB));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(refA, (std::vector<int>{0, 1}));
    EXPECT_EQ(refB, (std::vector<int>{1, 2}));
  }
  // A narrow first column can only merge right; a set without narrow columns stays.
  auto tz = SequentialOf({Cell(0, 40, 1, 1), Cell(100, 150, 1, 2)});
  int n = 2;
  std::vector<int> pos = {0, 2000}, end = {1000, 5000}, none, none2;
  EXPECT_TRUE(tz->MergeNarrowColParColumns(tz->sequentialTokens, nullptr, nullptr, n, pos, end, 0, none, none2));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(end, (std::vector<int>{5000}));
  EXPECT_EQ(tz->sequentialTokens->next->colParColumn, 1);
  EXPECT_FALSE(tz->MergeNarrowColParColumns(tz->sequentialTokens, nullptr, nullptr, n, pos, end, 0, none, none2));
}

TEST(ColumnSetSteps, OptionsOfColumnParagraphs) {
  Options o;
  EXPECT_DOUBLE_EQ(o.GetColParMinWidth(), 97.2);
  EXPECT_DOUBLE_EQ(o.GetColParMinWidthShifted(), 3);
  EXPECT_TRUE(o.GetUseVertGraphicLines());
  EXPECT_DOUBLE_EQ(o.GetVertGraphicLineMinLen(), 200);
  EXPECT_EQ(ErrorOf([&] { o.SetColParMinWidth(0); }), "WRT::outOfRange||");
  EXPECT_EQ(ErrorOf([&] { o.SetColParMinWidthShifted(HUGE_VAL); }), "WRT::outOfRange||");
  EXPECT_EQ(ErrorOf([&] { o.SetVertGraphicLineMinLen(-1); }), "WRT::outOfRange||");
  o.SetColParMinWidth(50);
  EXPECT_DOUBLE_EQ(o.GetColParMinWidth(), 50);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
