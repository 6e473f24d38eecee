// Merging or matching the column layouts of two tables that meet, the
// number column cut in two, and the column match count it starts from.
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <random>

namespace Brevanteclor {
namespace WRT {
namespace TableMergeTest {

using namespace TokenTestSupport;

typedef std::vector<std::pair<int32_t, int32_t>> Layout;

void Split(const Layout& l, std::vector<int32_t>& lefts, std::vector<int32_t>& rights) {
  lefts.clear();
  rights.clear();
  for (const auto& c : l) {
    lefts.push_back(c.first);
    rights.push_back(c.second);
  }
}

Layout Join(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights) {
  Layout out;
  for (size_t i = 0; i < lefts.size() && i < rights.size(); ++i)
    out.push_back({lefts[i], rights[i]});
  return out;
}

// From `least` to `least` + `spread` - 1 columns in order, each at least a
// unit wide, with gaps of at least 2.
Layout RandomLayout(std::mt19937& random, int least, int spread) {
  Layout l;
  int32_t x = static_cast<int32_t>(random() % 300);
  const int n = least + static_cast<int>(random() % static_cast<unsigned>(spread));
  for (int i = 0; i < n; ++i) {
    const int32_t left = x + 2 + static_cast<int32_t>(random() % 400);
    const int32_t right = left + 1 + static_cast<int32_t>(random() % 600);
    l.push_back({left, right});
    x = right;
  }
  return l;
}

TextToken* Cell(const std::u16string& text, float x, int line) {
  TextToken* t = MakeText(text, x, 5, 20.0f * line, 8);
  t->row = line;
  t->lineY = 20 * line;
  return t;
}

struct Calc {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  explicit Calc(const std::vector<Token*>& chain = {}) {
    tz = SequentialOf(chain);
    tz->page = std::make_shared<GivenTokensPage>(600, 800, 0);
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
};

TEST(ForecastTableMerge, CountColumnMatches) {
  struct Case {
    const char* name;
    Layout a, b;
    int count;
  };
  const Case cases[] = {
      {"column for column", {{0, 100}, {200, 300}}, {{10, 90}, {210, 290}}, 2},
      {"two in one cell count once", {{0, 100}, {200, 300}}, {{10, 40}, {50, 90}}, 1},
      {"beyond the last cell", {{0, 100}}, {{500, 600}}, 0},
      {"in the gap's right half", {{0, 100}, {300, 400}}, {{220, 260}}, 1},
      {"empty", {}, {{0, 10}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> al, ar, bl, br;
    Split(c.a, al, ar);
    Split(c.b, bl, br);
    EXPECT_EQ(Tokenizer::CountColumnMatches(al, ar, bl, br), c.count) << c.name;
  }
}

TEST(ForecastTableMerge, FindTokenInYRange) {
  Calc p({Cell(u"a", 10, 1), Cell(u"b", 10, 2), Cell(u"c", 10, 3)});
  p.tz->sequentialTokens->next->selected = false;
  EXPECT_EQ(TextOf(Tokenizer::FindTokenInYRange(p.tz->sequentialTokens, 0, 100)), u"a");
  EXPECT_EQ(TextOf(Tokenizer::FindTokenInYRange(p.tz->sequentialTokens, 20, 100)), u"c");
  EXPECT_EQ(Tokenizer::FindTokenInYRange(p.tz->sequentialTokens, 60, 100), nullptr);
}

TEST(ForecastTableMerge, FindGapStart) {
  Calc p({Cell(u"abc", 10, 1), Cell(u"12.00", 80, 2), Cell(u"7.5", 95, 3), Cell(u"far", 300, 3)});
  struct Case {
    const char* name;
    int top, bottom, left, right, bound, start;
  };
  const Case cases[] = {
      {"the leftmost start of the column's text", 0, 100, 1000, 1100, 700, 800},
      {"text starting left of the bound is not the column's", 0, 100, 1000, 1100, 900, 950},
      {"only the lines of the band", 40, 100, 1000, 1100, 700, 950},
      {"no text ends in the column", 0, 100, 1200, 1300, 0, 0},
      {"no line in the band", 60, 100, 1000, 1100, 700, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tokenizer::FindGapStart(p.tz->sequentialTokens, c.top, c.bottom, c.left, c.right, c.bound), c.start)
        << c.name;
  EXPECT_EQ(Tokenizer::FindGapStart(nullptr, 0, 100, 0, 100, 0), 0);
}

TEST(ForecastTableMerge, ResolveColumnOverlap) {
  // X's band is lines 1 to 3 (0..60), Y's lines 5 and 6 (80..120): X lies
  // above Y. X's column ix ends before Y's column iy, which reaches into
  // X's next column.
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    Layout x, y;
    int state, result, ix, iy;
    Layout xOut, yOut;
  };
  std::vector<Case> cases;
  // ix at X's last column: no next column to reconcile with.
  cases.push_back({"X without a next column", {Cell(u"Cash", 50, 1)}, {{500, 900}}, {{500, 1050}}, 1, 0, 0, 0,
                   {{500, 900}}, {{500, 1050}}});
  // A number of X's band cut by X's boundary (950..1200 against 1000), no
  // partner in Y and no column ix + 2: X's next column starts 3 units after
  // the number and is at least 8 points wide.
  // In merge state (1) the boundary moves the same way, and Y's column is
  // cut at it with X's column following Y's end.
  const Layout cutX = {{500, 900}, {1000, 1100}}, cutY = {{500, 1050}};
  for (int state : {2, 1})
    cases.push_back({state == 2 ? "a cut number with no partner moves the boundary past it"
                                : "the same in merge state cuts Y at the moved boundary",
                     {Cell(u"Cash", 50, 1), Cell(u"12345", 95, 2)}, cutX, cutY, state, 1, 1, 1,
                     {{500, state == 2 ? 900 : 1201}, {1203, 1283}}, state == 2 ? cutY : Layout{{500, 1201}}});
  // Y's column starts less than 5 points before the boundary: accepted as
  // it is.
  cases.push_back({"Y's column starts just before the boundary", {Cell(u"Cash", 50, 1)}, {{500, 900}, {1000, 1100}},
                   {{980, 1050}}, 1, 2, 1, 1, {{500, 900}, {1000, 1100}}, {{980, 1050}}});
  // No token decides: Y's column is cut at X's boundary, X's column
  // follows Y's new end.
  cases.push_back({"nothing in the way: Y ends at X's boundary", {Cell(u"Cash", 50, 1)}, {{500, 900}, {1000, 1100}},
                   {{500, 1050}, {1300, 1400}}, 1, 1, 1, 1, {{500, 998}, {1000, 1100}},
                   {{500, 998}, {1300, 1400}}});
  // A number of X's band that covers X's whole gap, with Y's column over
  // both of X's columns and X's column ix + 2 too near to move into: X's
  // two columns are joined into Y's one.
  cases.push_back({"a number across X's gap joins X's columns into Y's",
                   {Cell(u"Cash", 50, 1), Cell(u"12345", 85, 2)},
                   {{500, 900}, {1000, 1100}, {1150, 1400}},
                   {{500, 1120}, {1150, 1400}},
                   1,
                   1,
                   1,
                   1,
                   {{500, 1120}, {1150, 1400}},
                   {{500, 1120}, {1150, 1400}}});
  // A number that starts right of X's boundary (its tolerant start 1020)
  // and ends in X's next column wants Y's column split at the boundary:
  // Y's old column ends 2 units before it, the new one keeps the old right
  // edge, and iy names the new column.
  cases.push_back({"split at the end of the scan", {Cell(u"12345", 98, 2)}, {{500, 900}, {1000, 1100}},
                   {{500, 1050}}, 2, 2, 1, 1, {{500, 900}, {1000, 1100}}, {{500, 998}, {1000, 1050}}});
  // The same split would leave a part narrower than 4 points.
  cases.push_back({"no split into a part narrower than 4 points", {Cell(u"12345", 98, 2)},
                   {{500, 900}, {1000, 1100}}, {{500, 1030}}, 1, 0, 1, 1, {{500, 900}, {1000, 1100}},
                   {{500, 1030}}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calc p(c.tokens);
    std::vector<int32_t> xl, xr, yl, yr;
    Split(c.x, xl, xr);
    Split(c.y, yl, yr);
    int ix = 0, iy = 0;
    EXPECT_EQ(p.calc->ResolveColumnOverlap(xl, xr, yl, yr, ix, iy, 0, 60, 80, 120, false, c.state, nullptr),
              c.result);
    EXPECT_EQ(ix, c.ix);
    EXPECT_EQ(iy, c.iy);
    EXPECT_EQ(Join(xl, xr), c.xOut);
    EXPECT_EQ(Join(yl, yr), c.yOut);
  }
}

TEST(ForecastTableMerge, MatchOverlappingColumns) {
  // X's column 500..3000 (lines 1 to 3, band 0..60) passes the end of Y's
  // column 500..750 and reaches Y's next column 2700..3000.
  const Layout wide = {{500, 3000}}, narrow = {{500, 750}, {2700, 3000}};
  const std::u16string across(50, u'x'); // 500..3000 on the grid
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    bool widen;
    int state, result, ix, iy;
    Layout xOut, yOut;
  };
  std::vector<Case> cases;
  cases.push_back({"a gap no text crosses cuts the wide column",
                   {Cell(u"Cash", 50, 1), Cell(u"12.00", 280, 2)},
                   false,
                   1,
                   1,
                   1,
                   1,
                   narrow,
                   narrow});
  cases.push_back({"cut in match mode", {Cell(u"Cash", 50, 1)}, false, 2, 2, 1, 1, narrow, narrow});
  cases.push_back({"text reaching into the gap moves the cut's ends",
                   {Cell(u"Cashflow", 50, 1), Cell(u"12.00", 250, 2)}, // 500..900 and 2500..2750
                   false,
                   1,
                   1,
                   1,
                   1,
                   {{500, 900}, {2500, 3000}},
                   {{500, 900}, {2500, 3000}}});
  cases.push_back({"a title across the gap: matched", {Cell(across, 50, 1)}, false, 1, 2, 0, 1, wide, narrow});
  cases.push_back({"a wide column of its own table cannot be merged",
                   {Cell(across, 50, 1), Cell(across, 50, 2)},
                   false,
                   1,
                   0,
                   0,
                   0,
                   wide,
                   narrow});
  cases.push_back(
      {"asked for a result: matched", {Cell(across, 50, 1), Cell(across, 50, 2)}, true, 1, 2, 0, 1, wide, narrow});
  cases.push_back(
      {"text of the other band is not looked at", {Cell(across, 50, 5)}, false, 1, 1, 1, 1, narrow, narrow});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calc p(c.tokens);
    std::vector<int32_t> xl, xr, yl, yr;
    Split(wide, xl, xr);
    Split(narrow, yl, yr);
    int ix = 0, iy = 0;
    EXPECT_EQ(p.calc->MatchOverlappingColumns(xl, xr, yl, yr, ix, iy, 0, 60, c.widen, c.state),
              c.result);
    EXPECT_EQ(ix, c.ix);
    EXPECT_EQ(iy, c.iy);
    EXPECT_EQ(Join(xl, xr), c.xOut);
    EXPECT_EQ(Join(yl, yr), c.yOut);
  }
  {
    // X's column begins right of Y's column end: merging takes Y's column
    // into X; matching moves on in Y.
    const Layout late = {{800, 3000}};
    for (int state : {1, 2}) {
      SCOPED_TRACE(state);
      Calc p;
      std::vector<int32_t> xl, xr, yl, yr;
      Split(late, xl, xr);
      Split(narrow, yl, yr);
      int ix = 0, iy = 0;
      EXPECT_EQ(p.calc->MatchOverlappingColumns(xl, xr, yl, yr, ix, iy, 0, 60, true, state), state);
      EXPECT_EQ(iy, 1);
      EXPECT_EQ(ix, state == 1 ? 1 : 0);
      EXPECT_EQ(Join(xl, xr), state == 1 ? (Layout{{500, 750}, {800, 3000}}) : late);
      EXPECT_EQ(Join(yl, yr), narrow);
    }
  }
  // Indices the walk never hands over, or columns that do not overlap.
  Calc p;
  std::vector<int32_t> xl = {500}, xr = {700}, yl = {500, 2700}, yr = {750, 3000};
  int ix = 0, iy = 1;
  EXPECT_EQ(p.calc->MatchOverlappingColumns(xl, xr, yl, yr, ix, iy, 0, 60, true, 1), 0);
  iy = 0;
  EXPECT_EQ(p.calc->MatchOverlappingColumns(xl, xr, yl, yr, ix, iy, 0, 60, true, 1), 0);
  ix = -1;
  EXPECT_EQ(p.calc->MatchOverlappingColumns(xl, xr, yl, yr, ix, iy, 0, 60, true, 1), 0);
}

TEST(ForecastTableMerge, NumberColumnSplit) {
  // Column k 50..70, column k + 1 100..150 (points); the upper band holds
  // lines 1 to 4, the lower band lines 5 and 6.
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    bool split;
  };
  std::vector<Case> cases;
  cases.push_back({"a label above three amounts",
                   {Cell(u"Cash", 50, 1), Cell(u"12.00", 120, 2), Cell(u"13.00", 120, 3), Cell(u"14.00", 120, 4)},
                   true});
  cases.push_back({"text instead of amounts",
                   {Cell(u"Cash", 50, 1), Cell(u"abcde", 120, 2), Cell(u"fghij", 120, 3), Cell(u"klmno", 120, 4)},
                   false});
  cases.push_back({"no label", {Cell(u"12.00", 120, 2), Cell(u"13.00", 120, 3), Cell(u"14.00", 120, 4)}, false});
  cases.push_back({"a lower number across both columns", {Cell(u"1234567890.00", 85, 5)}, true}); // 85..150
  cases.push_back({"a lower text across both columns", {Cell(u"abcdefghijklm", 85, 5)}, false});
  for (Case& c : cases) {
    Calc p(c.tokens);
    EXPECT_EQ(p.calc->IsNumberColumnSplit({500, 1000}, {700, 1500}, 0, 0, 80, 200), c.split) << c.name;
  }
  Calc p;
  EXPECT_FALSE(p.calc->IsNumberColumnSplit({500}, {700}, 0, 0, 80, 200));
}

TEST(ForecastTableMerge, MergeAndMatch) {
  struct Case {
    const char* name;
    Layout upper, lower;
    int modeIn;
    bool lowerNotWider;
    int modeOut;
    Layout upperOut, lowerOut;
  };
  const Layout three = {{500, 750}, {2700, 3000}, {3800, 4000}};
  const Case cases[] = {
      {"equal layouts", three, three, 1, false, 1, three, three},
      {"equal layouts, matched", three, three, 2, false, 2, three, three},
      {"a lower column in a wide upper gap", {{500, 750}, {3800, 4000}}, three, 1, false, 1, three, three},
      {"the lower layout may not be wider",
       {{500, 750}, {3800, 4000}},
       three,
       1,
       true,
       0,
       {{500, 750}, {3800, 4000}},
       three},
      {"a last lower column left of the upper one: merged",
       {{500, 750}, {3800, 4000}},
       {{500, 750}, {2700, 3000}},
       1,
       false,
       1,
       three,
       three},
      {"a last lower column left of the upper one: the match ends",
       {{500, 750}, {3800, 4000}},
       {{500, 750}, {2700, 3000}},
       2,
       false,
       2,
       {{500, 750}, {3800, 4000}},
       {{500, 750}, {2700, 3000}}},
      // The walk ends with the shorter layout: the upper column beyond it stays
      // the upper layout's own.
      {"an upper column beyond the lower layout",
       three,
       {{500, 750}, {2700, 3000}},
       1,
       false,
       1,
       three,
       {{500, 750}, {2700, 3000}}},
      {"right edges widened",
       {{500, 700}, {2700, 3000}},
       {{500, 750}, {2750, 2950}},
       1,
       false,
       1,
       {{500, 750}, {2700, 3000}},
       {{500, 750}, {2700, 3000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calc p;
    std::vector<int32_t> al, ar, bl, br;
    Split(c.upper, al, ar);
    Split(c.lower, bl, br);
    int mode = c.modeIn;
    p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 100, 100, 200, c.lowerNotWider, false, 10, false, nullptr);
    EXPECT_EQ(mode, c.modeOut);
    EXPECT_EQ(Join(al, ar), c.upperOut);
    EXPECT_EQ(Join(bl, br), c.lowerOut);
  }
}

TEST(ForecastTableMerge, AnyLayoutsEndInAResult) {
  // Random layouts, both modes, with and without token evidence: the walk
  // ends; a result other than 0 leaves both layouts in order.
  std::mt19937 random(42);
  Calc p({Cell(u"Cash", 50, 1), Cell(u"12.00", 120, 2), Cell(u"13.00", 120, 6)});
  auto layout = [&]() { return RandomLayout(random, 0, 12); };
  int merged = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<int32_t> al, ar, bl, br;
    Split(layout(), al, ar);
    Split(layout(), bl, br);
    int mode = 1 + round % 2;
    const int font = round % 3 == 0 ? 1 : 10;
    const std::string error = ErrorOf([&] {
      p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 60, 60, 200, false, round % 5 == 0, font, round % 7 == 0,
                                 nullptr);
    });
    ASSERT_TRUE(error.empty() || error.substr(0, 18) == "WRT::inconsistency") << error;
    if (error.empty() && mode != 0) {
      ++merged;
      EXPECT_EQ(ForecastStructCalc::FindColumnOrderError(al, ar), -1) << round;
      EXPECT_EQ(ForecastStructCalc::FindColumnOrderError(bl, br), -1) << round;
    }
  }
  EXPECT_GT(merged, 0);
}

TEST(ForecastTableMerge, ResolveColumnOverlapOnAnyLayouts) {
  // Random layouts and places, bands in either order, with and without the
  // lower band's first token: every call ends, the results are 0, 1 or 2,
  // the edge lists keep equal lengths and 1 and 2 advance both indices.
  std::mt19937 random(7);
  std::vector<Token*> chain;
  for (int line = 1; line <= 8; ++line)
    for (int k = 0; k < 5; ++k)
      chain.push_back(Cell(k % 2 ? u"12.00" : u"Cash flow", static_cast<float>(50 + 45 * k + (random() % 30)), line));
  Calc p(chain);
  auto layout = [&]() { return RandomLayout(random, 1, 8); };
  Token* lowerFirst = p.tz->sequentialTokens;
  for (int i = 0; i < 20 && lowerFirst && lowerFirst->lineY <= 80; ++i)
    lowerFirst = lowerFirst->next;
  for (int round = 0; round < 3000; ++round) {
    std::vector<int32_t> xl, xr, yl, yr;
    Split(layout(), xl, xr);
    Split(layout(), yl, yr);
    int ix = static_cast<int>(random() % xl.size()), iy = static_cast<int>(random() % yl.size());
    const int ix0 = ix, iy0 = iy;
    const bool xAbove = round % 2 == 0;
    const int r = xAbove ? p.calc->ResolveColumnOverlap(xl, xr, yl, yr, ix, iy, 0, 80, 80, 160, round % 3 == 0,
                                                        1 + round % 3, round % 4 ? lowerFirst : nullptr)
                         : p.calc->ResolveColumnOverlap(xl, xr, yl, yr, ix, iy, 80, 160, 0, 80, round % 3 == 0,
                                                        1 + round % 3, round % 4 ? lowerFirst : nullptr);
    ASSERT_TRUE(r >= 0 && r <= 2) << round;
    ASSERT_EQ(xl.size(), xr.size()) << round;
    ASSERT_EQ(yl.size(), yr.size()) << round;
    if (r != 0) {
      EXPECT_EQ(ix, ix0 + 1) << round;
      EXPECT_GE(iy, iy0 + 1) << round;
    }
  }
}

} // namespace TableMergeTest
} // namespace WRT
} // namespace Brevanteclor
