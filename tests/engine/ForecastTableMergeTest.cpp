// Merging or matching the column layouts of two tables that meet, the
// number column cut in two, and the column match count it starts from.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// tokens with text at x on lines from..to added.
std::vector<Token*> Lines(std::vector<Token*> tokens, const std::u16string& text, float x, int from, int to) {
  for (int line = from; line <= to; ++line)
    tokens.push_back(Cell(text, x, line));
  return tokens;
}

// Tokens in the page's reading order: line by line.
std::vector<Token*> ByLine(std::vector<Token*> tokens) {
  std::stable_sort(tokens.begin(), tokens.end(), [](const Token* a, const Token* b) { return a->lineY < b->lineY; });
  return tokens;
}

struct Calc {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  explicit Calc(const std::vector<Token*>& chain = {}) {
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
};

// Eight lines of five cells, words and amounts by turns, each placed a
// little at random.
std::vector<Token*> RandomCells(std::mt19937& random) {
  std::vector<Token*> chain;
  for (int line = 1; line <= 8; ++line)
    for (int k = 0; k < 5; ++k)
      chain.push_back(Cell(k % 2 ? u"12.00" : u"Cash flow", static_cast<float>(50 + 45 * k + (random() % 30)), line));
  return chain;
}

// The first token of the page below line y (the lower band's first token).
Token* FirstTokenBelow(const Calc& p, int y) {
  Token* t = p.tz->sequentialTokens;
  while (t && t->lineY <= y)
    t = t->next;
  return t;
}

// A segment of the page over top..bottom whose lines use listed set 0.
void AddSegmentOfSetZero(Calc& p, int32_t top, int32_t bottom, int32_t lines) {
  TableSegment g;
  g.Top = top;
  g.Bottom = bottom;
  g.LineCount = lines;
  g.ColSet = 0;
  g.PageNo = static_cast<int32_t>(p.tz->Page->GetNo());
  p.calc->Segments.push_back(g);
}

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
  // A word of Y's band on the boundary: one that starts in Y's column
  // before the cut and reaches on past X's boundary (900..1100 across 1000)
  // would be split by the cut, so the layouts are not reconciled here and
  // nothing moves; a word of Y that ends before the cut, or starts at the
  // boundary, leaves the cut as it is.
  const Layout wordX = {{500, 900}, {1000, 1100}}, wordY = {{500, 1200}, {1300, 1400}};
  cases.push_back({"a word of Y across the boundary refuses the cut", {Cell(u"Cash", 50, 1), Cell(u"abcd", 90, 5)},
                   wordX, wordY, 1, 0, 0, 0, wordX, wordY});
  // A heading of Y that runs on past the boundary by less than its hit
  // tolerance (610..1010, tolerance 80): its end is no cut, the place is
  // accepted as it is.
  cases.push_back({"a word of Y just over the boundary accepts the place",
                   {Cell(u"Cash", 50, 1), Cell(u"abcdefgh", 61, 5)}, wordX, wordY, 1, 2, 1, 1, wordX, wordY});
  cases.push_back({"a word of Y before the boundary keeps the cut", {Cell(u"Cash", 50, 1), Cell(u"ab", 85, 5)},
                   wordX, wordY, 1, 1, 1, 1, {{500, 998}, {1000, 1100}}, {{500, 998}, {1300, 1400}}});
  cases.push_back({"a word of Y from the boundary keeps the cut", {Cell(u"Cash", 50, 1), Cell(u"ab", 100, 5)},
                   wordX, wordY, 1, 1, 1, 1, {{500, 998}, {1000, 1100}}, {{500, 998}, {1300, 1400}}});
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
  // Y was edited, so the place counts as reconciled by an edit.
  cases.push_back({"split at the end of the scan", {Cell(u"12345", 98, 2)}, {{500, 900}, {1000, 1100}},
                   {{500, 1050}}, 2, 1, 1, 1, {{500, 900}, {1000, 1100}}, {{500, 998}, {1000, 1050}}});
  // A word of X's band that starts just before the number (975..1075, its
  // tolerance 20) does not move that split: only a boundary that cuts a
  // token's body collects the starts the end of the scan must clear, and a
  // number asking for a split collects none.
  cases.push_back({"a split asked for by a number is not moved left by a word beside it",
                   {Cell(u"ab", 97.5f, 1), Cell(u"12345", 98, 2)}, {{500, 900}, {1000, 1100}}, {{500, 1050}}, 2, 1,
                   1, 1, {{500, 900}, {1000, 1100}}, {{500, 998}, {1000, 1050}}});
  // The same split would leave a part narrower than 4 points.
  cases.push_back({"no split into a part narrower than 4 points", {Cell(u"12345", 98, 2)},
                   {{500, 900}, {1000, 1100}}, {{500, 1030}}, 1, 0, 1, 1, {{500, 900}, {1000, 1100}},
                   {{500, 1030}}});
  // A word of X's band under Y's column in X's next column asks for a
  // split; a longer word of X's band from 1050 to 1550 starts in X's next
  // column and ends in its column ix + 3 without reaching over three of
  // X's columns, so it decides for the split at X's boundary: Y's column
  // ends at 998, a new one from 1000 keeps its right edge.
  cases.push_back({"a word into X's fourth column that does not span three of them decides a split",
                   {Cell(u"ab", 100.5f, 1), Cell(u"abcdefghij", 105, 2)},
                   {{500, 900}, {1000, 1100}, {1300, 1400}, {1500, 1600}},
                   {{500, 1050}, {1120, 1250}},
                   1,
                   1,
                   1,
                   1,
                   {{500, 998}, {1000, 1100}, {1300, 1400}, {1500, 1600}},
                   {{500, 998}, {1000, 1050}, {1120, 1250}}});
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

TEST(ForecastTableMerge, ResolveColumnOverlapOverAVeryLongBand) {
  // X's band reaches over more than 100 page heights (0..90000 on 800-point
  // pages) below Y's: its tokens are judged by the number column of the
  // listed set they stand in, each such column once. Six amounts 960..1060
  // stand in column 1 (950..1300) of the one listed set and each straddles
  // X's boundary at 1000 without being cut by it (their low end 1000).
  auto run = [](int lines, Layout& xOut, Layout& yOut) {
    std::vector<Token*> tokens;
    for (int line = 1; line <= lines; ++line)
      tokens.push_back(Cell(u"12", 96, line));
    Calc p(tokens);
    ColumnData set;
    set.Lefts = {500, 950};
    set.Rights = {900, 1300};
    set.Aligns = {1, 3};
    set.Flags = {0, 1};
    set.Lows = {510, 1000};
    set.Highs = {900, 1300};
    p.calc->ColSets.push_back(set);
    AddSegmentOfSetZero(p, 0, 200, lines);
    std::vector<int32_t> xl, xr, yl, yr;
    Split({{500, 900}, {1000, 1300}}, xl, xr);
    Split({{500, 1200}}, yl, yr);
    int ix = 0, iy = 0;
    const int r = p.calc->ResolveColumnOverlap(xl, xr, yl, yr, ix, iy, 0, 90000, -100, 0, false, 1,
                                               p.tz->sequentialTokens);
    xOut = Join(xl, xr);
    yOut = Join(yl, yr);
    return r;
  };
  // The column counts as one straddling token, not six: no pull of X's
  // column to Y's end; Y's column is cut at X's boundary instead.
  Layout x, y;
  EXPECT_EQ(run(6, x, y), 1);
  EXPECT_EQ(x, (Layout{{500, 998}, {1000, 1300}}));
  EXPECT_EQ(y, (Layout{{500, 998}}));
}

TEST(ForecastTableMerge, ResolveColumnOverlapWalkOverYWithWiden) {
  // X (lines 1 to 3) lies above Y (line 5), the merge widens: a word of X
  // starting right of X's boundary under Y's column sends the resolver over
  // Y's words. Y's word 1050..1150 (a hundred narrow letters, tolerance 6)
  // starts at Y's column's end inside X's next column and reaches into Y's
  // column iy + 3 without spanning Y's columns iy + 1 to iy + 3: it stops
  // the walk, so X keeps its columns and the boundary goes past Y's column.
  TextToken* u = MakeText(std::u16string(100, u'x'), 105, 0.1f, 100, 8);
  u->row = 5;
  u->lineY = 100;
  Calc p({Cell(u"a", 100.5f, 1), u});
  std::vector<int32_t> xl, xr, yl, yr;
  Split({{500, 900}, {1000, 1100}}, xl, xr);
  Split({{500, 1050}, {1060, 1070}, {1080, 1090}, {1100, 1200}}, yl, yr);
  int ix = 0, iy = 0;
  EXPECT_EQ(p.calc->ResolveColumnOverlap(xl, xr, yl, yr, ix, iy, 0, 60, 80, 120, true, 1, u), 2);
  EXPECT_EQ(ix, 1);
  EXPECT_EQ(iy, 1);
  EXPECT_EQ(Join(xl, xr), (Layout{{500, 900}, {1000, 1100}}));
  EXPECT_EQ(Join(yl, yr), (Layout{{500, 1050}, {1060, 1070}, {1080, 1090}, {1100, 1200}}));
}

TEST(ForecastTableMerge, ResolveColumnOverlapWidenKeepsWordsOfX) {
  // X (lines 1 to 3) lies above Y (line 5), the merge widens and Y's column
  // ends inside X's next column. No word of Y is in the way, but a word of
  // X from 1000 to 1400 fills X's next column: moving X's boundary to Y's
  // end (1100) would split it, so X keeps its columns and the boundary goes
  // past Y's column instead. A word of X that ends before Y's end lets the
  // boundary follow Y.
  struct Case {
    const char* name;
    std::u16string word;
    int result;
    Layout xOut;
  };
  const Layout x = {{500, 900}, {1000, 1400}}, y = {{500, 1100}};
  const std::vector<Case> cases = {
      {"a word across Y's end", u"abcdefgh", 2, x},
      {"a word before Y's end", u"ab", 1, {{500, 1100}, {1102, 1400}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calc p({Cell(c.word, 100, 2)});
    std::vector<int32_t> xl, xr, yl, yr;
    Split(x, xl, xr);
    Split(y, yl, yr);
    int ix = 0, iy = 0;
    EXPECT_EQ(p.calc->ResolveColumnOverlap(xl, xr, yl, yr, ix, iy, 0, 60, 80, 120, true, 1, nullptr), c.result);
    EXPECT_EQ(ix, 1);
    EXPECT_EQ(iy, 1);
    EXPECT_EQ(Join(xl, xr), c.xOut);
    EXPECT_EQ(Join(yl, yr), y);
  }
}

TEST(ForecastTableMerge, ResolveColumnOverlapWholeTakesBackACutWord) {
  // X's band is line 1, Y's line 5 (X lies above Y). Y's last column
  // (500..1200) would be cut at X's boundary (1000): its word 990..1110
  // starts, by its tolerant start 1004, right of the cut, so the resolver
  // cuts Y's column to 998 inside it. The merge's call takes that back:
  // the result is 0 and both layouts and indices are as they were.
  auto word = [] {
    TextToken* t = MakeText(u"ab", 99, 6, 100, 8);
    t->row = 5;
    t->lineY = 100;
    return t;
  };
  const Layout x = {{500, 900}, {1000, 1100}}, y = {{500, 1200}};
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "the merge's call" : "the resolver alone");
    Calc p({Cell(u"Cash", 50, 1), word()});
    std::vector<int32_t> xl, xr, yl, yr;
    Split(x, xl, xr);
    Split(y, yl, yr);
    int ix = 0, iy = 0;
    const int r = whole ? p.calc->ResolveColumnPair(xl, xr, yl, yr, ix, iy, 0, 60, 80, 120, false, 1, nullptr)
                        : p.calc->ResolveColumnOverlap(xl, xr, yl, yr, ix, iy, 0, 60, 80, 120, false, 1, nullptr);
    EXPECT_EQ(r, whole ? 0 : 1);
    EXPECT_EQ(ix, whole ? 0 : 1);
    EXPECT_EQ(iy, whole ? 0 : 1);
    EXPECT_EQ(Join(xl, xr), whole ? x : (Layout{{500, 998}, {1000, 1200}}));
    EXPECT_EQ(Join(yl, yr), whole ? y : (Layout{{500, 998}}));
  }
}

TEST(ForecastTableMerge, ResolveColumnPairKeepsRefusalsAndTakesBackCuts) {
  // Random layouts and places, bands in either order: the merge's call
  // takes over exactly what the resolver made of the lists and indices,
  // its refusals too (edited or advanced as the resolver left them), with no
  // word of either band newly cut by a place it accepts; an accepted place
  // that cuts a word gives 0 with the lists as they were.
  std::mt19937 random(11);
  Calc p(RandomCells(random));
  Token* lowerFirst = FirstTokenBelow(p, 80);
  int half = 0, cut = 0, kept = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<int32_t> xl, xr, yl, yr;
    Split(RandomLayout(random, 1, 8), xl, xr);
    Split(RandomLayout(random, 1, 8), yl, yr);
    int ix = static_cast<int>(random() % xl.size()), iy = static_cast<int>(random() % yl.size());
    const bool xAbove = round % 2 == 0;
    const int xTop = xAbove ? 0 : 80, yTop = xAbove ? 80 : 0;
    const bool widen = round % 3 == 0;
    const int state = 1 + round % 3;
    Token* start = round % 4 ? lowerFirst : nullptr;
    std::vector<int32_t> XL = xl, XR = xr, YL = yl, YR = yr;
    int jx = ix, jy = iy;
    const int raw = p.calc->ResolveColumnOverlap(XL, XR, YL, YR, jx, jy, xTop, xTop + 80, yTop, yTop + 80, widen,
                                                 state, start);
    const std::vector<int32_t> xl0 = xl, xr0 = xr, yl0 = yl, yr0 = yr;
    const int ix0 = ix, iy0 = iy;
    const int r =
        p.calc->ResolveColumnPair(xl, xr, yl, yr, ix, iy, xTop, xTop + 80, yTop, yTop + 80, widen, state, start);
    // Taken back: the lists and indices as they were; kept: the resolver's.
    const bool back = raw != 0 && r == 0;
    ASSERT_TRUE(back || r == raw) << round;
    ASSERT_EQ(xl, back ? xl0 : XL) << round;
    ASSERT_EQ(xr, back ? xr0 : XR) << round;
    ASSERT_EQ(yl, back ? yl0 : YL) << round;
    ASSERT_EQ(yr, back ? yr0 : YR) << round;
    ASSERT_EQ(ix, back ? ix0 : jx) << round;
    ASSERT_EQ(iy, back ? iy0 : jy) << round;
    if (back) {
      ++cut;
    } else if (raw == 0) {
      // A refusal after edits stands as the resolver left it.
      if (XL != xl0 || XR != xr0 || YL != yl0 || YR != yr0 || jx != ix0 || jy != iy0)
        ++half;
    } else {
      EXPECT_FALSE(p.calc->CutsNewWord(xl0, xr0, xl, xr, xTop, xTop + 80)) << round;
      EXPECT_FALSE(p.calc->CutsNewWord(yl0, yr0, yl, yr, yTop, yTop + 80)) << round;
      ++kept;
    }
  }
  // Every road is taken: results kept, refusals after edits kept as they
  // are, word cuts taken back.
  EXPECT_GT(kept, 0);
  EXPECT_GT(half, 0);
  EXPECT_GT(cut, 0);
}

TEST(ForecastTableMerge, CutsNewWord) {
  // Words of line 1: "abcd" 900..1100, "ab cd" 1500..1750 (its space at
  // 1600..1650).
  Calc p({Cell(u"abcd", 90, 1), Cell(u"ab cd", 150, 1)});
  struct Case {
    const char* name;
    Layout before, after;
    bool cut;
  };
  const Case cases[] = {
      {"a new gap through a word", {{500, 1400}}, {{500, 980}, {1000, 1400}}, true},
      {"a gap the word already crossed", {{500, 980}, {1000, 1400}}, {{500, 970}, {990, 1400}}, false},
      {"one more gap through a word already cut", {{500, 980}, {1000, 1400}}, {{500, 980}, {1000, 1050}, {1052, 1400}},
       true},
      {"a new gap at a space of the token", {{1400, 1800}}, {{1400, 1610}, {1640, 1800}}, false},
      {"a new gap only touching the word's end", {{500, 1400}}, {{500, 1103}, {1105, 1400}}, false},
      {"a last column cut short inside the word", {{500, 1200}}, {{500, 1000}}, true},
      {"a last column cut short past the word", {{500, 1200}}, {{500, 1150}}, false},
      {"a band without the word's line", {{500, 1400}}, {{500, 980}, {1000, 1400}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> ol, orr, nl, nr;
    Split(c.before, ol, orr);
    Split(c.after, nl, nr);
    const bool other = std::string(c.name) == "a band without the word's line";
    EXPECT_EQ(p.calc->CutsNewWord(ol, orr, nl, nr, other ? 20 : 0, other ? 60 : 20), c.cut);
  }
}

TEST(ForecastTableMerge, IsNumberColumnSplit) {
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

TEST(ForecastTableMerge, ColumnTextAnchor) {
  // Column 100..200 pt (1000..2000 on the grid) over lines 1 to 3 (band 0..60).
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    int centre, number;
  };
  std::vector<Case> cases;
  cases.push_back({"no words: the centre stays", {Cell(u"x", 300, 1)}, -7, -1});
  cases.push_back({"two numbers ending alike", {Cell(u"12.00", 150, 1), Cell(u"3.00", 155, 2)}, 1637, 1750});
  cases.push_back({"numbers ending two font sizes apart", {Cell(u"12.00", 110, 1), Cell(u"3.00", 155, 2)}, 1437, -1});
  cases.push_back({"one number is no anchor", {Cell(u"12.00", 150, 1), Cell(u"Cash", 110, 2)}, 1412, -1});
  cases.push_back({"words below the band do not count", {Cell(u"12.00", 150, 1), Cell(u"3.00", 155, 4)}, 1625, -1});
  for (Case& c : cases) {
    Calc p(c.tokens);
    int centre = -7, number = 0;
    p.calc->ColumnTextAnchor(centre, number, {200, 1000, 2500}, {800, 2000, 3000}, 1, 0, 60);
    EXPECT_EQ(centre, c.centre) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST(ForecastTableMerge, CollectAnchors) {
  // Places used by two lines are anchors; a place of one line is none.
  Calc p({Cell(u"ab", 50, 1), Cell(u"cd", 150, 1), Cell(u"ab", 50, 2), Cell(u"cd", 150.5f, 2), Cell(u"far", 300, 2),
          Cell(u"ab", 50, 9)});
  std::vector<int> anchors;
  EXPECT_EQ(p.calc->CollectAnchors(anchors, 0, 100), 2);
  EXPECT_EQ(anchors, (std::vector<int>{550, 1552}));
  // The limit ends the band: line 9 (y 180) joins only with a larger one.
  EXPECT_EQ(p.calc->CollectAnchors(anchors, 30, 100), 0);
  EXPECT_EQ(p.calc->CollectAnchors(anchors, 30, 200), 1);
  EXPECT_EQ(anchors, (std::vector<int>{550}));
}

TEST(ForecastTableMerge, ClassifyBoundary) {
  // x 1000, boundary left 1500, right 2500: a word ending in 1000..1500
  // followed by one starting in 1500..2500 separates the line.
  auto page = [](int n, int separated) {
    std::vector<Token*> tokens;
    for (int line = 1; line <= n; ++line) {
      tokens.push_back(Cell(u"abcd", line <= separated ? 110 : 60, line)); // ends 130 or 80 pt
      tokens.push_back(Cell(u"ef", 160, line));
    }
    return tokens;
  };
  struct Case {
    const char* name;
    int lines, separated, minLines, result;
  };
  const Case cases[] = {
      {"fewer lines than asked", 5, 5, 6, 2},
      {"every line separated", 6, 6, 6, 1},
      {"nine of ten lines is not more than 0.9", 10, 9, 6, 0},
      {"no line separated", 7, 0, 6, 0},
  };
  for (const Case& c : cases) {
    Calc p(page(c.lines, c.separated));
    EXPECT_EQ(p.calc->ClassifyBoundary(c.minLines, 0, 1000, 1000, 1500, 2500), c.result) << c.name;
  }
}

TEST(ForecastTableMerge, ConfirmColumnSplit) {
  // Column 1000..3000 split at 2000 over lines 1 to 3.
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    int nextLeft;
    bool confirmed;
  };
  std::vector<Case> cases;
  cases.push_back({"words on either side, apart", {Cell(u"abcd", 100, 1), Cell(u"ef", 220, 2)}, -1, true});
  cases.push_back({"a word across the place", {Cell(u"abcd", 100, 1), Cell(u"abcdefgh", 180, 2)}, -1, false});
  cases.push_back({"no word right of it", {Cell(u"abcd", 100, 1), Cell(u"ab", 120, 2)}, -1, false});
  cases.push_back(
      {"the right words start beyond the next column", {Cell(u"abcd", 100, 1), Cell(u"ef", 260, 2)}, 2500, false});
  cases.push_back({"the two sides too close", {Cell(u"abcdefghij", 150, 1), Cell(u"ef", 201, 2)}, -1, false});
  for (Case& c : cases) {
    Calc p(c.tokens);
    EXPECT_EQ(p.calc->ConfirmColumnSplit(1000, 3000, 2000, c.nextLeft, 0, 60, 8, nullptr), c.confirmed) << c.name;
  }
  Calc p;
  EXPECT_FALSE(p.calc->ConfirmColumnSplit(1000, 3000, 3500, -1, 0, 60, 8, nullptr));
}

TEST(ForecastTableMerge, GapColumnBefore) {
  // Columns 500..750 and a second one; band lines 1 to 3.
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    int32_t left;
    bool found;
    int32_t l, r;
  };
  std::vector<Case> cases;
  cases.push_back({"a gap wider than 101 units", {}, 900, true, 752, 850});
  cases.push_back({"a narrow gap, the text leaving room", {Cell(u"Cash", 90, 1)}, 800, true, 800, 898});
  cases.push_back({"a narrow gap, the text too close", {Cell(u"Cash", 82, 1)}, 800, false, 0, 0});
  cases.push_back({"a number ending late in the column before",
                   {Cell(u"12.00", 50, 2), Cell(u"Cash", 90, 1)},
                   800,
                   true,
                   800,
                   898});
  cases.push_back({"no word in the column", {}, 800, false, 0, 0});
  for (Case& c : cases) {
    Calc p(c.tokens);
    int32_t l = 0, r = 0;
    EXPECT_EQ(p.calc->GapColumnBefore({500, c.left}, {750, 1200}, 1, 0, 60, l, r), c.found) << c.name;
    EXPECT_EQ(l, c.l) << c.name;
    EXPECT_EQ(r, c.r) << c.name;
  }
}

TEST(ForecastTableMerge, WordsNearTheTables) {
  Calc p({Cell(u"Cash", 100, 1), Cell(u"12.00", 150, 2), Cell(u"Cash", 100, 4), Cell(u"12.00", 150, 5),
          Cell(u"Note", 120, 8), Cell(u"Bank", 200, 9), Cell(u"Foot", 120, 30)});
  // The smallest start inside a column, or the first number's.
  int32_t start = 0;
  EXPECT_TRUE(p.calc->FirstStartInColumn(900, 2000, 0, 60, false, start));
  EXPECT_EQ(start, 1000);
  EXPECT_TRUE(p.calc->FirstStartInColumn(900, 2000, 0, 60, true, start));
  EXPECT_EQ(start, 1500);
  EXPECT_FALSE(p.calc->FirstStartInColumn(2100, 2500, 0, 60, false, start));
  // Words from half a font size to four below the band's bottom (bottom
  // 100, font 10 pt: lines at 160 and 180 count, 600 does not).
  int ending = 0, starting = 0;
  p.calc->CountWordsBelowBand(100, 10, 1200, 1500, 1900, 2100, ending, starting);
  EXPECT_EQ(ending, 1);   // Note ends at 1400
  EXPECT_EQ(starting, 1); // Bank starts at 2000
  // Lower words that repeat upper ones placed alike (lines 4 and 5 against
  // 1 and 2), and words without such a partner (lines 8 and 9).
  EXPECT_TRUE(p.calc->LowerColumnsRepeatUpper(900, 1800, 0, 60, 100, 10));
  EXPECT_FALSE(p.calc->LowerColumnsRepeatUpper(900, 2100, 0, 60, 180, 10));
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

TEST(ForecastTableMerge, InsertedLeftEdge) {
  // Lower column 1 (1700..1900) goes into the upper list before its column 1
  // (1500..2600); upper band lines 1 to 3, lower band lines 6 to 8.
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    int mode;
    int32_t edge;
    bool giveUp;
  };
  std::vector<Case> cases;
  cases.push_back({"no words: the lower column's left", {}, 1, 1700, false});
  cases.push_back({"merging: an upper word of the column starting left of it", {Cell(u"abc", 160, 1)}, 1, 1600, false});
  cases.push_back(
      {"merging: a lower number across that start", {Cell(u"abc", 160, 1), Cell(u"12.00", 155, 6)}, 1, 1700, false});
  cases.push_back({"matching: an upper word up to 50 units left", {Cell(u"abc", 167, 1)}, 2, 1670, false});
  cases.push_back({"matching: a word further left is not taken", {Cell(u"abc", 160, 1)}, 2, 1700, false});
  cases.push_back({"matching: an upper number's hit range holds the edge", {Cell(u"12.00", 169, 1)}, 2, 1690, true});
  for (Case& c : cases) {
    Calc p(c.tokens);
    bool giveUp = false;
    const int32_t edge = p.calc->InsertedLeftEdge({500, 1500}, {1200, 2600}, {500, 1700}, {1200, 1900}, 1, 1, c.mode, 0,
                                                  60, 100, 160, giveUp);
    EXPECT_EQ(edge, c.edge) << c.name;
    EXPECT_EQ(giveUp, c.giveUp) << c.name;
  }
  // An edge inside the upper list's previous column gives up.
  Calc p;
  bool giveUp = false;
  p.calc->InsertedLeftEdge({1680, 2000}, {1750, 2600}, {500, 1700}, {1200, 1900}, 1, 1, 1, 0, 60, 100, 160, giveUp);
  EXPECT_TRUE(giveUp);
}

TEST(ForecastTableMerge, NeighbourAndMirrorChecks) {
  // Upper band lines 1 to 3 (y 0..60), lower band lines 6 to 8 (y 100..160);
  // font 10 pt.
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    Layout upper, lower;
    bool extraLower, extraUpper;
  };
  std::vector<Case> cases;
  // Lower columns 170..190 and 200..260 pt under an upper column 198..260
  // whose text stands over the second.
  cases.push_back({"the upper text stands over the lower neighbour",
                   Lines(Lines({}, u"Amount", 198, 1, 3), u"Ref", 170, 6, 8),
                   {{500, 750}, {1980, 2600}},
                   {{500, 750}, {1700, 1900}, {2000, 2600}},
                   true,
                   false});
  cases.push_back({"the upper text stands nearer the lower column",
                   Lines(Lines(Lines({}, u"Amount", 198, 1, 3), u"Ref", 170, 6, 8), u"Am", 250, 6, 8),
                   {{500, 750}, {1980, 2600}},
                   {{500, 750}, {1700, 1900}, {2000, 2600}},
                   false,
                   false});
  cases.push_back({"the lower text stands under the upper neighbour",
                   Lines(Lines(Lines({}, u"Ref", 170, 1, 3), u"Amount", 198, 1, 3), u"AmountAmount", 185, 6, 8),
                   {{500, 750}, {1700, 1900}, {1980, 2600}},
                   {{500, 750}, {1980, 2600}},
                   false,
                   true});
  cases.push_back({"lists of one length are not checked",
                   Lines(Lines({}, u"Amount", 198, 1, 3), u"Ref", 170, 6, 8),
                   {{500, 750}, {1980, 2600}},
                   {{500, 750}, {1700, 1900}},
                   false,
                   false});
  for (Case& c : cases) {
    Calc p(ByLine(c.tokens));
    std::vector<int32_t> al, ar, bl, br;
    Split(c.upper, al, ar);
    Split(c.lower, bl, br);
    bool extraLower = false, extraUpper = false;
    p.calc->CheckNeighbourColumns(al, ar, bl, br, 1, 1, 0, 60, 100, 160, 10, nullptr, extraLower, extraUpper);
    EXPECT_EQ(extraLower, c.extraLower) << c.name;
    EXPECT_EQ(extraUpper, c.extraUpper) << c.name;
    // Columns apart by more than 2 units are not moved.
    EXPECT_EQ(Join(al, ar), c.upper) << c.name;
    EXPECT_EQ(Join(bl, br), c.lower) << c.name;
  }
}

TEST(ForecastTableMerge, EvidenceStepsOfTheWalk) {
  // Merge mode, font 10 pt (F = 100 units); the upper band holds lines 1 to
  // 5 (y 0..100), the lower band lines 6 to 14 (y 100..300).
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    bool layout; // the tokenizer holds a tall column row
    Layout upper, lower;
    Layout upperOut, lowerOut;
  };
  std::vector<Case> cases;
  // A lower column in the upper list's gap, its neighbour holding the upper
  // column's text: the lower column is one the upper list lacks (the
  // neighbour check says so; NeighbourAndMirrorChecks shows its flags).
  std::vector<Token*> t = Lines(Lines(Lines({}, u"Name", 50, 1, 3), u"Amount", 198, 1, 3), u"Name", 50, 6, 8);
  t = Lines(Lines(t, u"Ref", 170, 6, 8), u"Amount", 200, 6, 8);
  cases.push_back({"neighbour check",
                   t,
                   false,
                   {{500, 750}, {1980, 2600}},
                   {{500, 750}, {1700, 1900}, {2000, 2600}},
                   {{500, 750}, {1700, 1900}, {1980, 2600}},
                   {{500, 750}, {1700, 1900}, {1980, 2600}}});
  // The same seen from the other side: an upper column the lower list lacks.
  t = Lines(Lines(Lines({}, u"Name", 50, 1, 3), u"Ref", 170, 1, 3), u"Amount", 198, 1, 3);
  t = Lines(Lines(t, u"Name", 50, 6, 8), u"AmountAmount", 185, 6, 8);
  cases.push_back({"mirror check",
                   t,
                   false,
                   {{500, 750}, {1700, 1900}, {1980, 2600}},
                   {{500, 750}, {1980, 2600}},
                   {{500, 750}, {1700, 1900}, {1980, 2600}},
                   {{500, 750}, {1700, 1900}, {1980, 2600}}});
  // Six lower lines whose words end in the right half of the upper column
  // and go on in the lower column: the boundary keeps them apart. With five
  // lines the boundary is not judged and the two columns become one.
  auto separated = [](int lastLine) {
    std::vector<Token*> t =
        Lines(Lines(Lines({}, u"abcdefgh", 80, 1, 3), u"Total", 300, 1, 3), u"abcd", 120, 6, lastLine);
    return Lines(Lines(t, u"ef", 170, 6, lastLine), u"Total", 300, 6, lastLine);
  };
  cases.push_back({"boundary class 1",
                   separated(11),
                   false,
                   {{800, 1500}, {3000, 3500}},
                   {{1600, 2500}, {3000, 3500}},
                   {{800, 1500}, {1600, 2500}, {3000, 3500}},
                   {{800, 1500}, {1600, 2500}, {3000, 3500}}});
  cases.push_back({"too few lines to judge the boundary",
                   separated(10),
                   false,
                   {{800, 1500}, {3000, 3500}},
                   {{1600, 2500}, {3000, 3500}},
                   {{800, 2500}, {3000, 3500}},
                   {{800, 2500}, {3000, 3500}}});
  // An upper column reaching into a lower one whose lower text parts where
  // the upper column ends: the lower list receives the upper column and
  // keeps the rest of its own.
  t = Lines(Lines(Lines({}, u"Name", 50, 1, 3), u"Ref", 170, 1, 3), u"Amount", 198, 1, 3);
  t = Lines(Lines(Lines(t, u"Name", 50, 6, 8), u"R", 181, 6, 8), u"Amount", 200, 6, 8);
  cases.push_back({"lower column split where the upper column ends",
                   t,
                   false,
                   {{500, 750}, {1700, 1900}, {1980, 2600}},
                   {{500, 750}, {1810, 2600}},
                   {{500, 750}, {1700, 1900}, {1902, 2600}},
                   {{500, 750}, {1700, 1900}, {1902, 2600}}});
  // Two lower columns inside one upper column whose words repeat the upper
  // words placed alike: joined. A lower word without such a partner, or no
  // layout on the page, keeps them apart.
  t = Lines(Lines(Lines({}, u"Name", 50, 1, 2), u"Long", 100, 1, 2), u"text", 170, 1, 2);
  t = Lines(Lines(Lines(t, u"Name", 50, 6, 7), u"Long", 100, 6, 7), u"text", 170, 6, 7);
  cases.push_back({"lower columns joined",
                   t,
                   true,
                   {{500, 750}, {1000, 2600}},
                   {{500, 750}, {1000, 1500}, {1700, 2600}},
                   {{500, 750}, {1000, 2600}},
                   {{500, 750}, {1000, 2600}}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calc p(ByLine(c.tokens));
    if (c.layout) {
      ColumnRow row;
      row.Top = 0;
      row.Bottom = 300;
      p.tz->tableRows.push_back(row);
    }
    std::vector<int32_t> al, ar, bl, br;
    Split(c.upper, al, ar);
    Split(c.lower, bl, br);
    int mode = 1;
    p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 100, 100, 300, false, false, 10, false, nullptr);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(Join(al, ar), c.upperOut);
    EXPECT_EQ(Join(bl, br), c.lowerOut);
  }
  // Without the layout, or with a lower word that repeats nothing above,
  // the two lower columns stay two.
  for (int variant = 0; variant < 2; ++variant) {
    t = Lines(Lines(Lines({}, u"Name", 50, 1, 2), u"Long", 100, 1, 2), u"text", 170, 1, 2);
    t = Lines(Lines(Lines(t, u"Name", 50, 6, 7), u"Long", 100, 6, 7), variant ? u"other" : u"text", 175, 6, 7);
    Calc p(ByLine(t));
    if (variant) {
      ColumnRow row;
      row.Bottom = 300;
      p.tz->tableRows.push_back(row);
    }
    std::vector<int32_t> al = {500, 1000}, ar = {750, 2600}, bl = {500, 1000, 1700}, br = {750, 1500, 2600};
    int mode = 1;
    p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 100, 100, 300, false, false, 10, false, nullptr);
    EXPECT_EQ(bl.size(), 3u) << variant;
  }
}

TEST(ForecastTableMerge, UpperColumnIntoTouchingLowerColumn) {
  // An upper column the lower list lacks, reaching into a lower column that
  // starts inside it (font 10 pt, F = 100 units; upper band lines 1 to 5,
  // lower band lines 6 to 14).
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    int rows; // rows of the page's table over the lower band (0: none)
    Layout upper, lower;
    int modeIn, modeOut;
    // The first columns of each list when the walk ends (the walk goes on
    // with the lower list's rest after the rules looked at here).
    Layout upperOut, lowerOut;
  };
  std::vector<Case> cases;
  // The lower column reaches past the middle of the upper column after
  // next and is wider than 10 F: lower words starting where the upper
  // column ends, with no upper word starting there, end the upper column
  // before the lower one begins; the lower list takes that column. The
  // lower column's rest reaches into the upper column after next with no
  // word in the way: it ends 2 units before it, and the upper column
  // follows.
  const Layout upperThree = {{500, 1700}, {1800, 2200}, {2300, 2700}};
  std::vector<Token*> t = Lines(Lines({}, u"Name", 60, 1, 3), u"abcdefgh", 165, 6, 8);
  cases.push_back({"wide lower column, lower words at the upper column's end",
                   t,
                   0,
                   upperThree,
                   {{1600, 2800}},
                   1,
                   1,
                   {{500, 1598}, {1600, 2298}},
                   {{500, 1598}, {1600, 2298}}});
  // An upper word starting there keeps the upper column's end; the lower
  // list's rest starts where the upper list's next column does. That rest
  // (1800..2800) reaches into the upper column after it with no word in
  // the way: it is cut short 2 units before that column (2298), and the
  // upper column follows its new end.
  t = Lines(Lines(Lines({}, u"Name", 60, 1, 3), u"ab", 165, 1, 3), u"abcdefgh", 165, 6, 8);
  cases.push_back({"wide lower column, an upper word at the upper column's end",
                   t,
                   0,
                   upperThree,
                   {{1600, 2800}},
                   1,
                   1,
                   {{500, 1700}, {1800, 2298}},
                   {{500, 1700}, {1800, 2298}}});
  // A number of the lower band starting in the wide column keeps it whole:
  // matching gives up at once. (The number lies across the upper column's
  // end, which keeps the mirror check from ending that column before the
  // lower one.)
  t = Lines(Lines({}, u"Name", 60, 1, 3), u"1.50", 160, 6, 8);
  cases.push_back(
      {"wide lower column holding a number, matched", t, 0, upperThree, {{1600, 2800}}, 2, 0, upperThree, {{1600, 2800}}});
  // The page's table over the lower band keeps a column covering the upper
  // one for more than 4 rows: the two columns are one (same start). With 4
  // rows, or no table, the lower column is cut before its start, which
  // fails for a first column.
  // (Each case owns its tokens: the page deletes them.)
  auto fewWords = []() { return Lines(Lines({}, u"Name", 60, 1, 3), u"abc", 165, 6, 8); };
  const Layout upperTwo = {{500, 1700}, {1800, 2200}};
  cases.push_back({"the page's table holds the upper column",
                   fewWords(),
                   6,
                   upperTwo,
                   {{1600, 1790}},
                   1,
                   1,
                   {{500, 1790}, {1800, 2200}},
                   {{500, 1790}}});
  cases.push_back(
      {"the page's table holds too few rows", fewWords(), 4, upperTwo, {{1600, 1790}}, 1, 0, upperTwo, {{1600, 1790}}});
  cases.push_back(
      {"no table of the page over the lower band", fewWords(), 0, upperTwo, {{1600, 1790}}, 1, 0, upperTwo, {{1600, 1790}}});
  // Cutting before the lower column's start: 2 units before it, or, when
  // lower words lie across that place, in the middle of the first gap the
  // lower words leave (wider than a point, ending more than 5 points before
  // the column's right). A lower word across the upper column's end keeps
  // the lower column from being split there.
  const Layout upperCut = {{100, 300}, {400, 1500}}, lowerCut = {{100, 300}, {1400, 2400}};
  auto cut = [&](const char* name, std::vector<Token*> tokens, Layout lowerOut) {
    cases.push_back({name, std::move(tokens), 0, upperCut, lowerCut, 1, 2, upperCut, std::move(lowerOut)});
  };
  // The cut ends the column the lower list receives; the walk matches.
  const Layout before = {{100, 300}, {402, 1398}, {1400, 2400}};
  cut("no lower word across the lower column's start", Lines({}, u"abcdefghij", 145, 6, 8), before);
  auto across = [](float xyAt) {
    return Lines(Lines(Lines({}, u"abcd", 130, 6, 8), u"abcdefghij", 145, 6, 8), u"xy", xyAt, 6, 8);
  };
  cut("lower words across it: the first gap after them", across(210), {{100, 300}, {402, 2025}, {2027, 2400}});
  cut("lower words across it: a gap too near the column's right", across(236), before);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calc p(ByLine(c.tokens));
    if (c.rows > 0) {
      ColumnData set;
      set.Lefts = {450, 1800};
      set.Rights = {1720, 2200};
      p.calc->ColSets.push_back(set);
      AddSegmentOfSetZero(p, 90, 200, c.rows);
    }
    std::vector<int32_t> al, ar, bl, br;
    Split(c.upper, al, ar);
    Split(c.lower, bl, br);
    int mode = c.modeIn;
    p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 100, 100, 300, false, false, 10, false, nullptr);
    EXPECT_EQ(mode, c.modeOut);
    Layout upper = Join(al, ar), lower = Join(bl, br);
    upper.resize(std::min(upper.size(), c.upperOut.size()));
    lower.resize(std::min(lower.size(), c.lowerOut.size()));
    EXPECT_EQ(upper, c.upperOut);
    EXPECT_EQ(lower, c.lowerOut);
  }
  // Merging a wide lower column that holds a number: both columns take the
  // smaller start and nothing goes into the lower list before it.
  Calc p(ByLine(Lines(Lines({}, u"Name", 60, 1, 3), u"1.50", 160, 6, 8)));
  std::vector<int32_t> al, ar, bl, br;
  Split(upperThree, al, ar);
  Split({{1600, 2800}}, bl, br);
  int mode = 1;
  p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 100, 100, 300, false, false, 10, false, nullptr);
  ASSERT_FALSE(bl.empty());
  EXPECT_EQ(bl[0], 500);
  EXPECT_EQ(al[0], 500);
  EXPECT_NE(br[0], 1598);
}

TEST(ForecastTableMerge, AWalkPastFiveHundredLowerColumnsIsAnInconsistency) {
  // Two equal layouts of 600 columns: the walk passes lower column 500 and
  // gives up with the page and the lower band's bottom as its one datum.
  Calc p;
  std::vector<int32_t> al, ar;
  for (int k = 0; k < 600; ++k) {
    al.push_back(100 * k + 10);
    ar.push_back(100 * k + 60);
  }
  std::vector<int32_t> bl = al, br = ar;
  int mode = 1;
  try {
    p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 100, 100, 300, false, false, 1, false, nullptr);
    ADD_FAILURE() << "the walk ended with mode " << mode;
  } catch (const KOB::Errors& e) {
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e.IsLastErrorText("WRT::inconsistency"));
    const std::wstring& datum = e[0].GetData1();
    EXPECT_EQ(datum.substr(0, 6), L"PageN=");
    EXPECT_NE(datum.find(L"   YBotNew=300"), std::wstring::npos) << std::string(datum.begin(), datum.end());
    EXPECT_TRUE(e[0].GetData2().empty());
  }
}

TEST(ForecastTableMerge, ARefusalStandsAsTheResolverLeftIt) {
  // X (the upper layout) ends its column 0 before Y's, which reaches into
  // X's column 1 (500..1030 against 1000); a number of X's band (980..1230)
  // asks for a split of Y's column at 1000 that would leave a part under 4
  // points. The resolver refuses after advancing both indices, Y's past its
  // only column; the merge's call keeps that refusal as it is, and the merge
  // ends its walk there with mode 0 and the layouts unchanged.
  Calc p({Cell(u"12345", 98, 2)});
  const Layout upper = {{500, 900}, {1000, 1100}}, lower = {{500, 1030}};
  std::vector<int32_t> al, ar, bl, br;
  Split(upper, al, ar);
  Split(lower, bl, br);
  int ix = 0, iy = 0;
  EXPECT_EQ(p.calc->ResolveColumnPair(al, ar, bl, br, ix, iy, 0, 60, 80, 120, false, 1, nullptr), 0);
  EXPECT_EQ(ix, 1);
  EXPECT_EQ(iy, 1);
  EXPECT_EQ(Join(al, ar), upper);
  EXPECT_EQ(Join(bl, br), lower);
  int mode = 1;
  p.calc->MergeOrMatchTables(al, ar, bl, br, mode, 0, 60, 80, 120, false, false, 10, false, nullptr);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(Join(al, ar), upper);
  EXPECT_EQ(Join(bl, br), lower);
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
  Calc p(RandomCells(random));
  auto layout = [&]() { return RandomLayout(random, 1, 8); };
  Token* lowerFirst = FirstTokenBelow(p, 80);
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
