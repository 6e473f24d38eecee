// The whole-range forecast's token marks: repeated-band membership and the
// table cell each token fills.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/FullForecast.h"
#include "engine/forecast/ForecastPassObserver.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"

#include "common/StringConversions.h"

#include <gtest/gtest.h>

#include <regex>

namespace Brevanteclor {
namespace WRT {
namespace CellMarksTest {

using namespace EngineTest;
using namespace TokenTestSupport;

ColumnData Set(const std::vector<std::pair<int, int>>& cols) {
  ColumnData s;
  for (const auto& c : cols) {
    s.Lefts.push_back(c.first * 10);
    s.Rights.push_back(c.second * 10);
  }
  s.Resize(cols.size());
  return s;
}

TableSegment Seg(int page, int top, int bottom, int set) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.Bottom = bottom;
  t.FirstLineY = top + 1;
  t.ColSet = set;
  return t;
}

// A token of 5 pt a character on line y.
TextToken* At(const std::u16string& text, float x, int y) {
  TextToken* t = MakeText(text, x, 5, static_cast<float>(y), 8);
  t->lineY = y;
  t->row = y / 20;
  return t;
}

struct Page1 {
  std::unique_ptr<Tokenizer> tz;
  int page = 0;
  explicit Page1(const std::vector<Token*>& chain) {
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    page = static_cast<int>(tz->Page->GetNo());
  }
  std::vector<Token*> Tokens() const {
    std::vector<Token*> out;
    for (Token* t = tz->sequentialTokens; t; t = t->next)
      out.push_back(t);
    return out;
  }
};

TEST(ForecastCellMarks, BandListsMarkTheTokensOfTheirLines) {
  // A heading on line 20, a row on line 40, a rule band around line 60.
  Page1 p({At(u"Item", 100, 20), At(u"Amount", 300, 20), At(u"Fees", 100, 40), At(u"12.50", 300, 40),
           At(u"Note", 100, 60)});
  std::vector<Token*> t = p.Tokens();
  t[3]->selected = false;
  const std::vector<TableSegment> bands = {Seg(p.page, 10, 20, 1), Seg(p.page + 1, 30, 40, 0),
                                           Seg(p.page, 30, 40, 7)};
  const std::vector<TableSegment> rules = {Seg(p.page, 50, 60, 0)};
  p.tz->ApplyBandLists(p.tz->sequentialTokens, bands, rules, {0, 0});
  EXPECT_EQ(t[0]->bandGroup, 1);
  EXPECT_EQ(t[1]->bandGroup, 1);
  EXPECT_EQ(t[2]->bandGroup, -1) << "the band on line 40 is another page's, or names no group";
  EXPECT_FALSE(t[3]->inSeparatorBand);
  EXPECT_TRUE(t[4]->inSeparatorBand);
  EXPECT_FALSE(t[0]->inSeparatorBand);
  // Applied again without bands, the marks go.
  p.tz->ApplyBandLists(p.tz->sequentialTokens, {}, {}, {});
  for (const Token* k : t) {
    EXPECT_EQ(k->bandGroup, -1);
    EXPECT_FALSE(k->inSeparatorBand);
  }
  // Only the list handed in (from its token on) is marked.
  p.tz->ApplyBandLists(t[1], bands, rules, {0, 0});
  EXPECT_EQ(t[0]->bandGroup, -1);
  EXPECT_EQ(t[1]->bandGroup, 1);
}

TEST(ForecastCellMarks, TokensFillTheCellsOfTheirSegments) {
  // Columns 95-150 and 280-340 pt; a heading band on line 20, rows on
  // lines 40 and 60, a word between the columns on line 60, a line 80
  // outside every segment.
  Page1 p({At(u"Item", 100, 20), At(u"Amount", 300, 20), At(u"Fees", 100, 40), At(u"12.50", 300, 40),
           At(u"Rent", 100, 60), At(u"x", 200, 60), At(u"7.00", 300, 60), At(u"After", 100, 80)});
  const std::vector<Token*> t = p.Tokens();
  const std::vector<ColumnData> sets = {Set({{95, 150}, {280, 340}})};
  const std::vector<TableSegment> segments = {Seg(p.page, 10, 60, 0), Seg(p.page + 1, 60, 100, 0)};
  const std::vector<TableSegment> bands = {Seg(p.page, 10, 20, 0)};
  int cells = -1, inCells = -1, between = -1;
  p.tz->MarkTableCells(sets, {0}, segments, bands, cells, inCells, between);
  struct Expect {
    int segment, column;
  } want[] = {{-1, -1}, {-1, -1}, {0, 0}, {0, 1}, {0, 0}, {0, -1}, {0, 1}, {-1, -1}};
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i]->cellSegment, want[i].segment) << "token " << i;
    EXPECT_EQ(t[i]->cellColumn, want[i].column) << "token " << i;
  }
  EXPECT_EQ(cells, 4) << "two lines of two columns";
  EXPECT_EQ(inCells, 4);
  EXPECT_EQ(between, 1);
  // Without the band, the heading's words fill the same cells; a segment
  // naming no set marks nothing and a previous marking is cleared.
  p.tz->MarkTableCells(sets, {0}, segments, {}, cells, inCells, between);
  EXPECT_EQ(t[0]->cellColumn, 0);
  EXPECT_EQ(inCells, 6);
  EXPECT_EQ(cells, 6);
  p.tz->MarkTableCells(sets, {0}, {Seg(p.page, 10, 100, 3)}, {}, cells, inCells, between);
  for (const Token* k : t)
    EXPECT_EQ(k->cellSegment, -1);
  EXPECT_EQ(cells + inCells + between, 0);
}

// Through the whole-range forecast: the rows of a two-column table on two
// pages fill the cells of their page's table.
TEST(ForecastCellMarks, TheWholeRangeForecastMarksEachPagesCells) {
  StartedEngine engine;
  TestDocument doc;
  ConversionPages list;
  for (int i = 0; i < 2; ++i) {
    auto page = doc.AddPage();
    for (int line = 0; line < 6; ++line) {
      const double y = 700 - 14 * line;
      const std::u16string n = KOB::WStrToU16(std::to_wstring(10 * (i + 1) + line) + L".50");
      page->AddText(line % 2 ? u"Fees" : u"Item", UnrotatedRect(72, y, 100, y + 10), 1 + line, 1);
      page->AddText(n, UnrotatedRect(300, y, 330, y + 10), 1 + line, 2);
    }
    list.push_back({page, Selections(1, page->GetUnrotatedRect())});
  }
  Options options;
  struct Marks : ForecastPassObserver {
    std::vector<std::vector<int>> pages;
    void CellsMarked(PageNo page, int cells, int inCells, int between) override {
      pages.push_back({static_cast<int>(page), cells, inCells, between});
    }
  } marks;
  FullForecast f(options);
  f.Observer = &marks;
  f.Forecast(list, false, nullptr, false, true, nullptr);
  ASSERT_TRUE(f.WholeRange);
  ASSERT_EQ(marks.pages.size(), 2u);
  for (size_t i = 0; i < marks.pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(marks.pages[i][0], static_cast<int>(i + 1));
    EXPECT_EQ(marks.pages[i][1], 12);
    EXPECT_EQ(marks.pages[i][2], 12);
    EXPECT_EQ(marks.pages[i][3], 0);
  }
}

} // namespace CellMarksTest
} // namespace WRT
} // namespace Brevanteclor
