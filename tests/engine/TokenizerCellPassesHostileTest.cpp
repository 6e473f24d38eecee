// The spreadsheet and column passes on pages built to make them slow: many
// tokens on one row or one right edge, many rows of narrow blocks. Each
// must finish with a sound result.
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

TEST(CellPassesHostile, ManyTokensOverOneAnother) {
  // 3000 one-character tokens at one place on one row: one stays.
  std::vector<Token*> chain;
  for (int i = 0; i < 3000; ++i) {
    TextToken* t = MakeText(u"x", 100, 5, 120);
    t->row = 1;
    chain.push_back(t);
  }
  auto tz = MakeTokenizer(chain);
  tz->maxRow = 1;
  tz->ResolveRowOverlaps(2);
  EXPECT_EQ(Texts(tz->tokens).size(), 1u);
}

TEST(CellPassesHostile, ManyRowsOfNarrowBlocks) {
  // 4000 rows of two blocks too narrow to be columns: no split row.
  std::vector<Token*> chain;
  for (int r = 1; r <= 4000; ++r)
    for (float x : {0.0f, 300.0f}) {
      TextToken* t = MakeText(u"ab", x, 5, 100.0f + static_cast<float>(r));
      t->row = r;
      chain.push_back(t);
    }
  auto tz = SequentialOf(chain);
  std::vector<int> pos = {0}, end = {12000};
  EXPECT_EQ(tz->FindColParSplitRow(tz->sequentialTokens, nullptr, 1, 1, 0, pos, end, -1), -1);
}

TEST(CellPassesHostile, ManyAmountsOnOneRightEdge) {
  // 3000 rows ending at one x, each two numbers: every row confirms the next.
  std::vector<Token*> chain;
  for (int r = 1; r <= 3000; ++r) {
    TextToken* t = MakeText(u"1,234  5,678", 0, 5, 100.0f + 12.0f * static_cast<float>(r));
    t->row = r;
    chain.push_back(t);
  }
  auto tz = SequentialOf(chain);
  tz->SplitNumberPairs(tz->sequentialTokens, false);
  EXPECT_EQ(Texts(tz->sequentialTokens).size(), 6000u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
