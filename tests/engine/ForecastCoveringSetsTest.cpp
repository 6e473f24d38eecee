// Column sets of a page's segments brought into line with the long
// segments that cover them.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace CoveringSetsTest {

using namespace TokenTestSupport;
typedef std::vector<std::pair<int, int>> Layout;

ColumnData Cols(const Layout& columns, std::vector<int> flags = {}) {
  ColumnData s;
  for (size_t i = 0; i < columns.size(); ++i) {
    s.Lefts.push_back(columns[i].first);
    s.Rights.push_back(columns[i].second);
    s.Aligns.push_back(1);
    s.Flags.push_back(i < flags.size() ? flags[i] : 0);
    s.Lows.push_back(columns[i].first);
    s.Highs.push_back(columns[i].first);
  }
  s.LineHeight = 100;
  return s;
}

Layout LayoutOf(const ColumnData& s) {
  Layout out;
  for (size_t i = 0; i < s.Count(); ++i)
    out.emplace_back(s.Lefts[i], s.Rights[i]);
  return out;
}

TableSegment Seg(int page, int top, int bottom, int set, int lines) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.Bottom = bottom;
  t.FirstLineY = top + 10;
  t.ColSet = set;
  t.LineCount = lines;
  return t;
}

struct Calc {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  Calc() {
    tz = MakeTokenizer({});
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
};

TEST(ForecastCoveringSets, TwoTextColumnsUnderANarrowColumnJoin) {
  // The covering set has a narrow column at 100..140 pt; the page's segment
  // split its text in two there.
  const std::vector<ColumnData> S{Cols({{500, 700}, {1000, 1400}, {2000, 2200}})};
  const Layout split{{500, 700}, {1050, 1150}, {1200, 1350}, {2000, 2200}};
  struct Case {
    const char* what;
    std::vector<int> flags;
    std::vector<TableSegment> A;
    Layout after;
  };
  const std::vector<Case> cases{
      {"text columns", {}, {Seg(1, 0, 50, 0, 2), Seg(1, 50, 150, 1, 5)}, {{500, 700}, {1050, 1350}, {2000, 2200}}},
      {"a number column stays", {0, 0, 1, 0}, {Seg(1, 0, 50, 0, 2), Seg(1, 50, 150, 1, 5)}, split},
      {"the first segment is never visited", {}, {Seg(1, 50, 150, 1, 5)}, split},
      {"a segment of the next page is not this page's", {}, {Seg(1, 0, 50, 0, 2), Seg(2, 50, 150, 1, 5)}, split},
      {"a segment the record does not hold", {}, {Seg(1, 0, 50, 0, 2), Seg(1, 150, 250, 1, 5)}, split},
  };
  for (const Case& c : cases) {
    Calc p;
    std::vector<ColumnData> T{Cols({{0, 100}}), Cols(split, c.flags)};
    p.calc->AlignSetsToCoveringSegments(S, {Seg(1, 0, 200, 0, 5)}, T, c.A);
    EXPECT_EQ(LayoutOf(T[1]), c.after) << c.what;
    EXPECT_TRUE(T[1].IsConsistent()) << c.what;
    EXPECT_EQ(T[0].Count(), 1u) << c.what;
  }
}

TEST(ForecastCoveringSets, ColumnsWidenTowardsALongTablesNarrowColumn) {
  // A table of twelve lines covers the segment; its column 100..140 pt has
  // a narrow core at 119..121 pt, well inside the page's two columns under
  // it, which widen towards it and keep two units apart.
  ColumnData G = Cols({{500, 700}, {1000, 1400}, {2000, 2200}});
  G.Lows[1] = 1190;
  G.Highs[1] = 1210;
  const std::vector<ColumnData> S{G};
  const Layout split{{500, 700}, {1050, 1150}, {1250, 1350}, {2000, 2200}};
  const std::vector<TableSegment> A{Seg(1, 0, 50, 0, 2), Seg(1, 50, 150, 1, 5)};
  {
    Calc p;
    std::vector<ColumnData> T{Cols({{0, 100}}), Cols(split, {0, 1, 1, 0})};
    p.calc->AlignSetsToCoveringSegments(S, {Seg(1, 0, 200, 0, 12)}, T, A);
    EXPECT_EQ(LayoutOf(T[1]), (Layout{{500, 700}, {1000, 1248}, {1250, 1400}, {2000, 2200}}));
  }
  {
    // The covering set's run ends in a record of five lines: only a record
    // of ten lines or more that ends a run widens.
    Calc p;
    std::vector<ColumnData> T{Cols({{0, 100}}), Cols(split, {0, 1, 1, 0})};
    p.calc->AlignSetsToCoveringSegments(S, {Seg(1, 0, 200, 0, 12), Seg(1, 201, 300, 0, 5)}, T, A);
    EXPECT_EQ(LayoutOf(T[1]), split);
  }
  {
    // Under ten lines the covering table does not widen anything.
    Calc p;
    std::vector<ColumnData> T{Cols({{0, 100}}), Cols(split, {0, 1, 1, 0})};
    p.calc->AlignSetsToCoveringSegments(S, {Seg(1, 0, 200, 0, 9)}, T, A);
    EXPECT_EQ(LayoutOf(T[1]), split);
  }
  {
    // A wide core (text from 101 pt, amounts to 139 pt) is no narrow column.
    ColumnData wide = G;
    wide.Lows[1] = 1010;
    wide.Highs[1] = 1390;
    Calc p;
    std::vector<ColumnData> T{Cols({{0, 100}}), Cols(split, {0, 1, 1, 0})};
    p.calc->AlignSetsToCoveringSegments({wide}, {Seg(1, 0, 200, 0, 12)}, T, A);
    EXPECT_EQ(LayoutOf(T[1]), split);
  }
  {
    // Nothing to align against, or nothing on the page.
    Calc p;
    std::vector<ColumnData> T{Cols({{0, 100}}), Cols(split)};
    p.calc->AlignSetsToCoveringSegments(S, {}, T, A);
    p.calc->AlignSetsToCoveringSegments(S, {Seg(1, 0, 200, 0, 12)}, T, {});
    p.calc->AlignSetsToCoveringSegments(S, {Seg(1, 0, 200, 7, 12)}, T, A);
    EXPECT_EQ(LayoutOf(T[1]), split);
  }
}

// A token from x to right on line y (points).
TextToken* Span(const std::u16string& text, float x, float right, int y) {
  TextToken* t = MakeText(text, x, (right - x) / static_cast<float>(text.size()), static_cast<float>(y), 8);
  t->lineY = y;
  t->row = y;
  return t;
}

struct Paragraph {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  // Three lines 12 pt apart (100, 112, 124) over 72..540 pt; the middle one
  // cut at 290/295 pt (or where asked).
  explicit Paragraph(int belowY = 124, float cutRight = 290, float cutLeft = 295) {
    tz = SequentialOf({Span(u"above the line spans the text", 72, 540, 100), Span(u"the cut line", 72, cutRight, 112),
                       Span(u"goes on here", cutLeft, 540, 112), Span(u"below the line spans it too", 72, 540, belowY)});
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
  size_t Tokens() const {
    size_t n = 0;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      ++n;
    return n;
  }
};

std::vector<TableSegment> Lines(int belowY = 124) {
  TableSegment u = Seg(1, 88, 100, 0, 1), m = Seg(1, 100, 112, 1, 1), v = Seg(1, 112, belowY, 2, 1);
  u.FirstLineY = 100;
  m.FirstLineY = 112;
  v.FirstLineY = belowY;
  return {u, m, v};
}

TEST(ForecastCoveringSets, AParagraphLineCutIntoColumnsIsJoinedAgain) {
  const std::vector<ColumnData> T{Cols({{720, 5400}}), Cols({{720, 2900}, {2950, 5400}}), Cols({{720, 5400}})};
  {
    Paragraph p;
    EXPECT_EQ(p.calc->RejoinSplitParagraphLine(Lines(), T), 1);
    ASSERT_EQ(p.Tokens(), 3u);
    const Token* joined = p.tz->sequentialTokens->next;
    EXPECT_EQ(joined->lineY, 112);
    EXPECT_FLOAT_EQ(joined->left, 72);
    EXPECT_FLOAT_EQ(joined->right, 540);
  }
  {
    // The cut line lies in a band of the page (a running head or foot).
    Paragraph p;
    TableSegment band = Seg(1, 105, 115, 0, 1);
    p.calc->Bands = {band};
    EXPECT_EQ(p.calc->RejoinSplitParagraphLine(Lines(), T), 0);
    EXPECT_EQ(p.Tokens(), 4u);
  }
  {
    // The line below is too far away (1.5 line heights).
    Paragraph p(300);
    EXPECT_EQ(p.calc->RejoinSplitParagraphLine(Lines(300), T), 0);
    EXPECT_EQ(p.Tokens(), 4u);
  }
  {
    // A column gap of a line height or more is a real gap.
    Paragraph p(124, 290, 301);
    const std::vector<ColumnData> wideGap{T[0], Cols({{720, 2900}, {3010, 5400}}), T[2]};
    EXPECT_EQ(p.calc->RejoinSplitParagraphLine(Lines(), wideGap), 0);
    EXPECT_EQ(p.Tokens(), 4u);
  }
  {
    // The lines around are no paragraph lines: narrower than 0.6 of the
    // page.
    Paragraph p;
    const std::vector<ColumnData> narrow{Cols({{720, 3200}}), T[1], Cols({{720, 3200}})};
    EXPECT_EQ(p.calc->RejoinSplitParagraphLine(Lines(), narrow), 0);
    EXPECT_EQ(p.Tokens(), 4u);
  }
  {
    // The first and the last segment are never the cut line.
    Paragraph p;
    std::vector<TableSegment> two = Lines();
    two.pop_back();
    EXPECT_EQ(p.calc->RejoinSplitParagraphLine(two, T), 0);
    EXPECT_EQ(p.Tokens(), 4u);
  }
}

TEST(ForecastCoveringSets, AContinuationLineIsCutWhereTheTableHasAColumnGap) {
  // Page 1's table: a text column and three number columns. On page 2 a
  // one-line set has one column fewer: its second column covers the table's
  // second and third, because the line's amounts came as one token.
  ColumnData X = Cols({{500, 1000}, {1500, 2000}, {2500, 3000}, {3500, 4000}}, {0, 1, 1, 1});
  X.Aligns = {1, 3, 3, 3};
  X.LineCount = 5;
  ColumnData Y = Cols({{500, 1000}, {1500, 3000}, {3500, 4000}}, {0, 1, 1});
  Y.Aligns = {-1, -1, -1};
  Y.LineCount = 1;
  const std::vector<ColumnData> T{X};
  const std::vector<TableSegment> A{Seg(1, 100, 200, 0, 5)};
  const std::vector<ColumnData> S{Y, X};
  auto records = [](int many) {
    std::vector<TableSegment> B;
    for (int r = 0; r < many; ++r)
      B.push_back(Seg(2, 300 + 20 * r, 310 + 20 * r, 1, 1));
    TableSegment line = Seg(2, 190, 200, 0, 1);
    line.FirstLineY = 200;
    B.push_back(line);
    return B;
  };
  struct Case {
    const char* what;
    std::u16string text;
    float x;
    int records;
    bool cut;
  };
  const Case cases[] = {
      {"five blanks at the split", u"12.00     7.00", 150, 10, true},
      {"a single blank at the split", u"12.00 7.00", 175, 10, false},
      {"too few records start a column there", u"12.00     7.00", 150, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextToken* item = MakeText(u"Item", 50, 10, 200, 8);
    TextToken* amounts = MakeText(c.text, c.x, 10, 200, 8);
    TextToken* last = MakeText(u"3.00", 360, 10, 200, 8);
    for (TextToken* t : {item, amounts, last})
      t->lineY = 200;
    auto tz = SequentialOf({item, amounts, last});
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    Options options;
    ForecastStructCalc calc(tz.get(), options);
    EXPECT_EQ(calc.SplitContinuationToken(S, records(c.records), T, A), c.cut);
    size_t n = 0;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      ++n;
    EXPECT_EQ(n, c.cut ? 4u : 3u);
    if (c.cut) {
      EXPECT_EQ(item->next, amounts);
      EXPECT_LE(amounts->right, 226.0f);
      EXPECT_GE(amounts->next->left, 224.0f);
    }
  }
  // Nothing without a following page, with an empty list, or when the
  // one-line set has the table's column count.
  auto tz = MakeTokenizer({});
  tz->Page = EngineTest::DocumentPage(600, 800, 0);
  Options options;
  ForecastStructCalc calc(tz.get(), options);
  std::vector<TableSegment> samePage = records(10);
  for (TableSegment& r : samePage)
    r.PageNo = 1;
  EXPECT_FALSE(calc.SplitContinuationToken(S, samePage, T, A));
  EXPECT_FALSE(calc.SplitContinuationToken({}, records(10), T, A));
  EXPECT_FALSE(calc.SplitContinuationToken(S, records(10), T, {}));
  EXPECT_FALSE(calc.SplitContinuationToken({X, X}, records(10), T, A));
}

} // namespace CoveringSetsTest
} // namespace WRT
} // namespace Brevanteclor
