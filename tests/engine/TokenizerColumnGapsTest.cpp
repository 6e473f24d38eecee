// Column gaps from evidence over many rows, on hand-placed runs.
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

TextToken* OnRow(const std::u16string& text, float x, int row) {
  TextToken* t = MakeText(text, x, 5, 100.0f + 12.0f * static_cast<float>(row));
  t->row = row;
  return t;
}

TEST(ColumnGaps, AlignedDoubleSpacesConfirmedOverRows) {
  // Row 1 'Total  Amount' ('A' at x 35) with a neighbour, row 2 'Total' at
  // the same x, row 3 another 'Total  Amount', then rows of amounts ending
  // at 35. With the default of 15 rows: runs from row 1 on are split once
  // 15 rows in a run confirm the gap (the runs' own rows count).
  for (int amounts : {12, 11}) {
    std::vector<Token*> chain = {OnRow(u"Total  Amount", 0, 1), OnRow(u"x", 70, 1), OnRow(u"Total", 0, 2),
                                 OnRow(u"Total  Amount", 0, 3)};
    for (int r = 4; r < 4 + amounts; ++r)
      chain.push_back(OnRow(u"123", 20, r));
    auto tz = SequentialOf(chain);
    tz->SplitAtAlignedDoubleSpaces(tz->sequentialTokens);
    const Strings texts = Texts(tz->sequentialTokens);
    const bool split = amounts + 3 >= 15;
    EXPECT_EQ(texts[0], split ? u"Total" : u"Total  Amount") << amounts;
    if (split) {
      EXPECT_EQ(texts[1], u"Amount");
      EXPECT_EQ(std::count(texts.begin(), texts.end(), u"Amount"), 2) << amounts;
    }
  }
  // Fewer rows asked for: a shorter run suffices.
  std::vector<Token*> chain = {OnRow(u"Total  Amount", 0, 1), OnRow(u"x", 70, 1), OnRow(u"Total", 0, 2)};
  auto tz = SequentialOf(chain);
  tz->options.SetNumOfRowsForGlyphGap(2);
  tz->SplitAtAlignedDoubleSpaces(tz->sequentialTokens);
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"Total", u"Amount", u"x", u"Total"}));
  // Without a close neighbour on its row the run is not examined.
  auto alone = SequentialOf({OnRow(u"Total  Amount", 0, 1), OnRow(u"Total", 0, 2)});
  alone->options.SetNumOfRowsForGlyphGap(2);
  alone->SplitAtAlignedDoubleSpaces(alone->sequentialTokens);
  EXPECT_EQ(Texts(alone->sequentialTokens), (Strings{u"Total  Amount", u"Total"}));
}

TEST(ColumnGaps, HeadersSplitAtRuleGaps) {
  // 'Quantity Price' (blank at 40, 'P' at 45) over rules 0..38 and 44..70.
  struct Case {
    const char* name;
    std::u16string header;
    Strings texts;
  } cases[] = {
      {"over two segments", u"Quantity Price", {u"Quantity", u"Price", u"--------", u"-----"}},
      {"over one segment", u"Qty", {u"Qty", u"--------", u"-----"}},
  };
  for (const Case& c : cases) {
    TextToken* header = OnRow(c.header, 0, 1);
    TextToken* rule1 = MakeText(u"--------", 0, 4.75f, 112);
    rule1->row = 2;
    TextToken* rule2 = MakeText(u"-----", 44, 5.2f, 112);
    rule2->row = 2;
    TextToken* below = OnRow(u"12", 0, 3);
    for (TextToken* t : {header, rule1, rule2, below})
      t->lineY = static_cast<int>(t->bottom);
    auto tz = SequentialOf({header, rule1, rule2, below});
    tz->SplitTextAtRuleGaps(tz->sequentialTokens);
    Strings texts = Texts(tz->sequentialTokens);
    texts.pop_back();
    EXPECT_EQ(texts, c.texts) << c.name;
  }
  // A rule row that ends the chain is not examined.
  TextToken* header = OnRow(u"Quantity Price", 0, 1);
  TextToken* rule1 = MakeText(u"--------", 0, 4.75f, 112);
  rule1->row = 2;
  TextToken* rule2 = MakeText(u"-----", 44, 5.2f, 112);
  rule2->row = 2;
  auto tz = SequentialOf({header, rule1, rule2});
  tz->SplitTextAtRuleGaps(tz->sequentialTokens);
  EXPECT_EQ(Texts(tz->sequentialTokens).front(), u"Quantity Price");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
