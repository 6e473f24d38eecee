// Placing one column set's columns into another: insertion, the edge and
// centre rules, loose merges, the neighbour trims of the trimming modes and
// the placement counts.
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace PlacementTest {

using namespace TokenTestSupport;
typedef std::vector<int32_t> Ints;

ColumnData Columns(std::vector<std::pair<int, int>> columns, int flag = 0, int align = -1) {
  ColumnData s;
  for (const auto& c : columns) {
    s.Lefts.push_back(c.first);
    s.Rights.push_back(c.second);
    s.Aligns.push_back(align);
    s.Flags.push_back(flag);
    s.Lows.push_back(c.first);
    s.Highs.push_back(c.second);
  }
  return s; // LineHeight 50: the tolerance
}

struct Calc {
  std::unique_ptr<Tokenizer> tz = MakeTokenizer({});
  Options options;
  ForecastStructCalc calc{tz.get(), options};
};

TEST(ForecastPlacement, PlaceColumn) {
  struct Case {
    const char* name;
    int mode;
    ColumnData T, S;
    int result, p;
    Ints lefts, rights, aligns;
  };
  std::vector<Case> cases;
  cases.push_back({"into an empty target", 0, Columns({}), Columns({{100, 200}}), -1, 0, {}, {}, {}});
  cases.push_back({"clear between two columns: inserted",
                   0,
                   Columns({{100, 200}, {500, 600}}),
                   Columns({{300, 400}}),
                   0,
                   2,
                   {100, 300, 500},
                   {200, 400, 600},
                   {-1, -1, -1}});
  cases.push_back(
      {"left edges agree: left aligned", 0, Columns({{100, 300}}), Columns({{110, 250}}), 1, 1, {100}, {300}, {1}});
  cases.push_back({"both edges agree: alignment stays open",
                   0,
                   Columns({{100, 300}}),
                   Columns({{110, 290}}),
                   1,
                   1,
                   {100},
                   {300},
                   {-1}});
  cases.push_back(
      {"right edges agree: right aligned", 0, Columns({{100, 300}}), Columns({{200, 310}}), 1, 1, {100}, {310}, {3}});
  cases.push_back({"centres agree: centred", 0, Columns({{100, 300}}), Columns({{160, 240}}), 2, 1, {100}, {300}, {2}});
  cases.push_back({"centres agree but the source is left aligned: loose",
                   0,
                   Columns({{100, 300}}),
                   Columns({{160, 240}}, 0, 1),
                   4,
                   1,
                   {100},
                   {300},
                   {0}});
  cases.push_back({"reaching the next column in mode 8: nothing changes",
                   8,
                   Columns({{0, 50}, {100, 200}, {300, 400}}),
                   Columns({{150, 320}}),
                   0,
                   1,
                   {0, 100, 300},
                   {50, 200, 400},
                   {-1, -1, -1}});
  cases.push_back({"reaching the next column in the common mode: conflict",
                   0,
                   Columns({{100, 200}, {300, 400}}),
                   Columns({{150, 320}}),
                   -1,
                   0,
                   {100, 300},
                   {200, 400},
                   {-1, -1}});
  {
    // Mode 9 pushes the next column's left edge past the source, unless
    // that passes the middle of its left edge and its text start.
    ColumnData T = Columns({{100, 200}, {300, 400}});
    T.Lows[1] = 390;
    cases.push_back(
        {"mode 9 trims the next column", 9, T, Columns({{150, 320}}), 4, 1, {100, 341}, {320, 400}, {0, -1}});
    T.Lows[1] = 380;
    cases.push_back(
        {"mode 9 cannot trim past the text", 9, T, Columns({{150, 320}}), -1, 0, {100, 300}, {200, 400}, {-1, -1}});
  }
  for (Case& c : cases) {
    Calc k;
    int p = 0, adjusted = 0;
    EXPECT_EQ(k.calc.PlaceColumn(c.mode, c.S, c.T, 0, p, 20, 50, adjusted), c.result) << c.name;
    EXPECT_EQ(p, c.p) << c.name;
    EXPECT_EQ(c.T.Lefts, c.lefts) << c.name;
    EXPECT_EQ(c.T.Rights, c.rights) << c.name;
    EXPECT_EQ(c.T.Aligns, c.aligns) << c.name;
    EXPECT_TRUE(c.T.IsConsistent()) << c.name;
  }
  Calc k;
  ColumnData same = Columns({{100, 200}});
  int p = 0, adjusted = 0;
  EXPECT_EQ(k.calc.PlaceColumn(0, same, same, 0, p, 20, 50, adjusted), -1) << "a set into itself";
  ColumnData T = Columns({{100, 200}}), S = Columns({{100, 200}});
  p = 5;
  EXPECT_EQ(k.calc.PlaceColumn(0, S, T, 0, p, 20, 50, adjusted), -1) << "a position past the target";
  p = 0;
  EXPECT_EQ(k.calc.PlaceColumn(0, S, T, 3, p, 20, 50, adjusted), -1) << "no source column 3";
}

TEST(ForecastPlacement, PlaceColumns) {
  Calc k;
  {
    ColumnData T = Columns({{100, 200}, {500, 600}, {800, 900}}), S = Columns({{110, 200}, {300, 400}, {510, 600}});
    ForecastStructCalc::PlacementCounts n;
    EXPECT_TRUE(k.calc.PlaceColumns(0, S, T, 20, n));
    EXPECT_EQ(n.Matched, 2);
    // The inserted column and the target's last, beyond the source's end.
    EXPECT_EQ(n.Unmatched, 2);
    EXPECT_EQ(T.Count(), 4u);
  }
  {
    // Mode 8 leaves a reaching column alone: a loose flagged placement.
    for (int flag : {0, 1}) {
      ColumnData T = Columns({{0, 50}, {100, 200}, {300, 400}}, flag), S = Columns({{150, 320}}, flag);
      ForecastStructCalc::PlacementCounts n;
      EXPECT_TRUE(k.calc.PlaceColumns(8, S, T, 20, n));
      EXPECT_EQ(n.FlagLoose, flag);
      EXPECT_EQ(n.Unmatched + n.Matched + n.Centred + n.Contained, 0);
    }
  }
  {
    ColumnData T = Columns({{100, 200}}), S = Columns({{100, 200}});
    T.LineHeight = 50;
    S.LineHeight = 30;
    ForecastStructCalc::PlacementCounts n;
    EXPECT_FALSE(k.calc.PlaceColumns(0, S, T, 20, n)) << "line heights 30 and 50";
    S.LineHeight = 40;
    EXPECT_TRUE(k.calc.PlaceColumns(0, S, T, 20, n));
    ColumnData none;
    EXPECT_FALSE(k.calc.PlaceColumns(0, none, T, 20, n));
  }
  {
    ColumnData T = Columns({{100, 200}, {300, 400}}), S = Columns({{150, 320}});
    ForecastStructCalc::PlacementCounts n;
    EXPECT_FALSE(k.calc.PlaceColumns(0, S, T, 20, n)) << "a conflict";
  }
}

} // namespace PlacementTest
} // namespace WRT
} // namespace Brevanteclor
