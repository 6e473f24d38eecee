// The document forecast's repeated bands applied to a page in template
// mode: each band record of the page cuts the rows below it at its column
// set's gaps, down to the next record; a page without records takes the set
// of the last record before it.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/tokens/Tokenizer.h"

#include <gtest/gtest.h>

#include <array>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

// Columns in points (grid units on the set).
ColumnData DocumentSet(const std::vector<std::pair<int, int>>& cols) {
  ColumnData s;
  for (const auto& c : cols) {
    s.Lefts.push_back(c.first * 10);
    s.Rights.push_back(c.second * 10);
  }
  s.Resize(cols.size());
  return s;
}

TableSegment Band(int page, int top, int bottom, int group) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.Bottom = bottom;
  t.FirstLineY = bottom;
  t.LineCount = 1;
  t.ColSet = group;
  return t;
}

// "ab   cd" at 100 pt, 5 pt a glyph, on line y: its blanks stand at 110 to 125 pt
// (a cut leaves them to neither piece).
TextToken* Row(int y) {
  TextToken* t = MakeText(u"ab   cd", 100, 5, static_cast<float>(y), 8);
  t->row = y / 20;
  t->lineY = y;
  return t;
}

struct PageOf {
  std::unique_ptr<Tokenizer> tz;
  int page = 0;
  explicit PageOf(const std::vector<Token*>& chain) {
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    page = static_cast<int>(tz->Page->GetNo());
  }
  std::vector<std::u16string> Rows() const { return Texts(tz->sequentialTokens); }
};

// Set 0 has its gap at 117 pt, over the blanks; set 1 at 127 pt, over the "c".
const std::vector<ColumnData> kSets = {DocumentSet({{100, 112}, {123, 140}}), DocumentSet({{100, 126}, {128, 140}})};

TEST(TokenizerDocumentColumnSets, EachBandOfThePageCutsTheRowsDownToTheNextBand) {
  const std::u16string whole = u"ab   cd";
  const std::vector<std::u16string> cut = {u"ab", u"cd"};
  struct Case {
    const char* what;
    // Bands as offsets from the page's number: (page offset, top, bottom, group).
    std::vector<std::array<int, 4>> bands;
    int counter;
    int result;
    // Rows on lines 10, 40 and 80 after the pass.
    std::vector<std::vector<std::u16string>> rows;
  };
  const std::vector<Case> cases = {
      {"the band that gave its set is passed over", {{0, 20, 30, 0}}, 2, 0, {{whole}, {whole}, {whole}}},
      {"a band of the page: its lines and those below", {{-1, 0, 20, 0}, {0, 20, 30, 0}}, 2, 2,
       {{whole}, cut, cut}},
      {"the next band stops the first; its own set does not cut", {{-1, 0, 20, 0}, {0, 0, 30, 0}, {0, 50, 70, 1}},
       2, 3, {cut, cut, {whole}}},
      {"bands before the counter are not taken again", {{-1, 0, 20, 0}, {0, 0, 30, 0}}, 3, 0,
       {{whole}, {whole}, {whole}}},
      {"a band of another page", {{-1, 0, 20, 0}, {1, 0, 20, 0}}, 2, 0, {{whole}, {whole}, {whole}}},
      {"a group without a set", {{-1, 0, 20, 0}, {0, 0, 20, 7}}, 2, 0, {{whole}, {whole}, {whole}}},
  };
  for (const Case& c : cases) {
    PageOf p({Row(10), Row(40), Row(80)});
    std::vector<TableSegment> bands;
    for (const auto& b : c.bands)
      bands.push_back(Band(p.page + b[0], b[1], b[2], b[3]));
    EXPECT_EQ(p.tz->ApplyDocumentColumnSets(bands, kSets, c.counter), c.result) << c.what;
    std::vector<std::u16string> want;
    for (const auto& r : c.rows)
      want.insert(want.end(), r.begin(), r.end());
    EXPECT_EQ(p.Rows(), want) << c.what;
  }
}

TEST(TokenizerDocumentColumnSets, APageWithoutBandsTakesTheSetOfTheLastBandBeforeIt) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 2>> bands; // (page offset, group)
    size_t rows;
  };
  const std::vector<Case> cases = {
      {"the last earlier band's set cuts", {{-2, 1}, {-1, 0}}, 4},
      {"the last earlier band's set does not", {{-2, 0}, {-1, 1}}, 2},
      {"no earlier band: the first band's set", {{1, 0}, {2, 1}}, 4},
      {"no band at all", {}, 2},
  };
  for (const Case& c : cases) {
    PageOf p({Row(40), Row(80)});
    std::vector<TableSegment> bands;
    for (const auto& b : c.bands)
      bands.push_back(Band(p.page + b[0], 0, 20, b[1]));
    p.tz->ApplyDefaultColumnSets(bands, kSets);
    EXPECT_EQ(p.Rows().size(), c.rows) << c.what;
  }
  // Pieces of one row inside one column of the set join.
  PageOf p({MakeText(u"ab", 100, 5, 40, 8), MakeText(u"cd", 115, 5, 40, 8)});
  for (Token* t = p.tz->sequentialTokens; t; t = t->next)
    t->row = 2, t->lineY = 40;
  p.tz->ApplyDefaultColumnSets({Band(p.page - 1, 0, 20, 0)}, {DocumentSet({{95, 140}, {150, 200}})});
  ASSERT_EQ(p.Rows().size(), 1u);
  EXPECT_NE(p.Rows()[0].find(u"cd"), std::u16string::npos);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

TEST(TokenizerDocumentColumnSets, SeparatorBandsApplyTheirSetsOnTheirOwnPage) {
  PageOf p({Row(10), Row(40), Row(80)});
  // Every record counts (no counter), only those of this page, each down to
  // the next one.
  p.tz->ApplyDocumentRowSets({Band(p.page - 1, 0, 20, 0), Band(p.page, 20, 30, 0), Band(p.page, 50, 70, 1)}, kSets);
  EXPECT_EQ(p.Rows(), (std::vector<std::u16string>{u"ab   cd", u"ab", u"cd", u"ab   cd"}));
  PageOf q({Row(40)});
  q.tz->ApplyDocumentRowSets({Band(q.page, 0, 20, 0)}, kSets);
  EXPECT_EQ(q.Rows().size(), 2u) << "the first record of the list is taken too";
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
