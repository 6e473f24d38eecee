#include "engine/templates/CustEForecast.h"
#include "engine/templates/SubColumnReconciliation.h"
#include "engine/NumberRecognition.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"
#include "engine/pdf/ContentInfo.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/GraphicLine.h"
#include "engine/tokens/TableGrid.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

// A page of hand-placed words: each row a y (its baseline and row position)
// and words at x with a width of 6 points per character.
struct Sheet {
  struct Word {
    std::u16string text;
    float x;
  };
  std::vector<Token*> chain;
  std::unique_ptr<Tokenizer> tz;
  std::shared_ptr<Page> page = EngineTest::DocumentPage(612, 792, 0);
  Options options;

  void Row(int rowNo, int y, const std::vector<Word>& words) {
    for (const Word& w : words) {
      TextToken* t = MakeText(w.text, w.x, 6, static_cast<float>(y), 10);
      t->row = rowNo;
      t->lineY = y;
      t->isNumber = IsNumber(w.text, false, 0, false);
      chain.push_back(t);
    }
  }
  // The tokenizer owns the words from here on.
  Token* Finish() {
    tz = SequentialOf(chain);
    return chain.empty() ? nullptr : chain.front();
  }
};

struct Result {
  bool ok = false;
  std::vector<float> x1s = std::vector<float>(250, -1.0f), x2s = std::vector<float>(250, -1.0f);
  std::vector<float> h1s = std::vector<float>(250, 0.0f), h2s = std::vector<float>(250, 0.0f);
  int count = 0, hCount = 0, headerLast = 0, headerRows = 0, maxIntervals = 0;
};

Result RunForecast(Sheet& sheet, Token* first, int bandTop = 0, int bandBottom = -1, int mode = 2) {
  Result r;
  CustEForecast f(sheet.page, sheet.tz.get(), nullptr, sheet.options);
  r.ok = f.Forecast(first, r.x1s, r.x2s, r.count, r.h1s, r.h2s, r.hCount, r.headerLast, r.headerRows, r.maxIntervals,
                    bandTop, bandBottom, mode);
  return r;
}

// An invoice: a header over numeric rows in three columns.
void Invoice(Sheet& s, int rows) {
  s.Row(1, 100, {{u"Item", 72}, {u"Quantity", 250}, {u"Price", 400}});
  for (int i = 0; i < rows; ++i)
    s.Row(2 + i, 114 + 14 * i, {{u"Widget", 72}, {u"1,200.00", 250}, {u"34.50", 400}});
}

TEST(CustEForecast, ConstructionRefusesMissingPageOrTokenizer) {
  Sheet s;
  s.Finish();
  EXPECT_EQ(ErrorOf([&] { CustEForecast(nullptr, s.tz.get(), nullptr, s.options); }), "WRT::wrongParam||");
  EXPECT_EQ(ErrorOf([&] { CustEForecast(s.page, nullptr, nullptr, s.options); }), "WRT::wrongParam||");
  EXPECT_EQ(ErrorOf([&] { CustEForecast(s.page, s.tz.get(), nullptr, s.options); }), "");
  // The record names the constructor itself, for either refusal.
  for (bool noPage : {true, false}) {
    try {
      CustEForecast f(noPage ? nullptr : s.page, noPage ? s.tz.get() : nullptr, nullptr, s.options);
      ADD_FAILURE() << noPage;
    } catch (const KOB::Errors& e) {
      ASSERT_EQ(e.size(), 1u);
      EXPECT_STREQ(e[0].GetFunction(), "Brevanteclor::WRT::CustEForecast::CustEForecast(std::shared_ptr<Brevanteclor::"
                                       "WRT::Page>, Brevanteclor::WRT::Tokenizer*, Brevanteclor::WRT::"
                                       "ForecastStructCalc*, const Brevanteclor::WRT::Options&)")
          << noPage;
    }
  }
}

TEST(CustEForecast, RowQueries) {
  Sheet s;
  s.Row(1, 100, {{u"Name", 72}});
  s.Row(2, 114, {{u"Alpha", 72}, {u"12", 200}});
  s.Row(3, 128, {{u"Beta", 72}, {u"13", 200}});
  s.Row(4, 142, {{u"Page 7", 72}});
  s.Row(5, 156, {{u"end", 72}});
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  int raw = 0;
  EXPECT_EQ(f.GetLastRowNo(first), 5);
  EXPECT_EQ(f.GetFirstRowNoInBand(first, 114, 142), 2);
  EXPECT_EQ(f.GetFirstRowNoInBand(first, 0, -1), 1);
  // The row before the band's last holds "Page": the band ends two rows earlier.
  EXPECT_EQ(f.GetLastRowNoInBand(raw, first, 0, -1, 5, true), 3);
  EXPECT_EQ(raw, 5);
  EXPECT_EQ(f.GetLastRowNoInBand(raw, first, 0, -1, 5, false), 5);
  // A band that does not reach the last row keeps its rows.
  EXPECT_EQ(f.GetLastRowNoInBand(raw, first, 100, 142, 5, true), 4);
  EXPECT_EQ(f.GetRowTop(first, 2), 104);
  EXPECT_EQ(f.GetRowBottom(first, 2), 114);
  EXPECT_EQ(f.GetRowTop(first, 9), -1);
  // An empty list.
  EXPECT_EQ(f.GetLastRowNo(nullptr), -1);
  EXPECT_EQ(f.GetFirstRowNoInBand(nullptr, 0, -1), -1);
  EXPECT_EQ(f.GetLastRowNoInBand(raw, nullptr, 0, -1, -1, true), 0);
  // Content flags never computed: not bitmap-only.
  EXPECT_FALSE(f.IsBitmapOnlyPage());
}

TEST(CustEForecast, BitmapOnlyPageFromTheContentFlags) {
  // valid 0x01, text 0x02, bitmap 0x04, vector graphics 0x08, pattern
  // 0x10, form 0x20.
  const struct {
    uint8_t flags;
    bool expected;
  } cases[] = {
      {0x01, false}, {0x05, true},  {0x07, false}, {0x25, false}, {0x09, true},
      {0x19, false}, {0x1D, true},  {0x0B, false}, {0x02, false}, // no valid bit: not bitmap-only
  };
  for (const auto& c : cases) {
    Sheet s;
    s.Row(1, 100, {{u"abc", 72}});
    s.Finish();
    ContentInfo info;
    info.flags = c.flags;
    std::static_pointer_cast<GivenTokensPage>(s.page)->SetContentInfo(info);
    s.tz->Page = s.page;
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    EXPECT_EQ(f.IsBitmapOnlyPage(), c.expected) << int(c.flags);
  }
}

TEST(CustEForecast, PageWordsOfEveryCase) {
  struct Case {
    std::u16string text;
    int last;
  };
  for (const Case& c :
       std::vector<Case>{{u"Page", 1}, {u"Pages", 1}, {u"PAGE 2", 1}, {u"homepage", 1}, {u"pAge", 3}, {u"pg", 3}}) {
    Sheet s;
    s.Row(1, 100, {{u"a", 72}});
    s.Row(2, 114, {{c.text, 72}});
    s.Row(3, 128, {{u"b", 72}});
    Token* first = s.Finish();
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    int raw = 0;
    EXPECT_EQ(f.GetLastRowNoInBand(raw, first, 0, -1, 3, true), c.last) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(CustEForecast, ColumnEdgeHelpers) {
  Sheet s;
  s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s = {0, 100, 200, 300}, x2s = {50, 150, 250, 350};
  int count = 4;
  f.RemoveColumnEdge(3, x1s, x2s, count);
  f.RemoveColumnEdge(-1, x1s, x2s, count);
  EXPECT_EQ(count, 4);
  f.RemoveColumnEdge(1, x1s, x2s, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(x1s[1], 100);
  EXPECT_EQ(x2s[1], 250);
  EXPECT_EQ(x1s[2], 300);
  TextToken* t = MakeText(u"wide", 10, 100);
  EXPECT_TRUE(f.FitsColumn(t, 0, x1s, x2s, 1));
  delete t;
  EXPECT_EQ(f.CountTokensAcrossGap(0, 1000, nullptr, 0, 10, 0, 10), 0);
  EXPECT_EQ(f.CountTokensAcrossGap(0, 1000, nullptr, 20, 10, 0, 10), 0);
  // One column always fills; small gaps and no tokens do not.
  EXPECT_TRUE(f.CheckRowFillsColumns(0.15, nullptr, x1s, x2s, 1, 1, 0, 5, false, 0, -1, -1));
  std::vector<float> a1 = {0, 101}, a2 = {100, 200};
  EXPECT_FALSE(f.CheckRowFillsColumns(0.15, nullptr, a1, a2, 2, 1, 0, 5, false, 0, -1, -1));
  // No room for a candidate: nothing moves.
  f.FindBestSplitX(a1, a2, 2, 0, 1, 0, 10, nullptr);
  EXPECT_EQ(a2[0], 100);
  EXPECT_EQ(a1[1], 101);
}

TEST(CustEForecast, BuildColumnsStopsAtTheLimit) {
  Sheet s;
  for (int i = 0; i < 260; ++i)
    s.Row(1 + i % 3, 100 + 14 * (i % 3), {{u"x", static_cast<float>(10 + 10 * i)}});
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s(250, -1), x2s(250, -1), h1s(250, 0), h2s(250, 0);
  int count = 0;
  f.BuildColumns(0, 10000, x1s, x2s, count, h1s, h2s, 0, 0, 0, 1, 3, first, true);
  EXPECT_EQ(count, 250);
  for (int i = 1; i < count; ++i)
    EXPECT_LT(x2s[static_cast<size_t>(i) - 1], x1s[static_cast<size_t>(i)] + 0.02f);
  f.BuildColumns(0, 10000, x1s, x2s, count, h1s, h2s, 0, 0, 0, 1, 3, nullptr, true);
  EXPECT_EQ(count, 0);
}

// A one-row header over two body rows, with rules across the page at y
// 103, between the header and the first body row.
struct RuledSheet {
  Sheet s;
  Token* first = nullptr;
  std::vector<float> seg1 = std::vector<float>(250, 0), seg2 = std::vector<float>(250, 0);
  std::vector<float> h1 = std::vector<float>(250, 0), h2 = std::vector<float>(250, 0);
  int segCount = 0, hCount = 2, headerLast = 1, headerRows = 1;
  float ruleY = -1;

  explicit RuledSheet(const std::vector<std::pair<double, double>>& rules, bool strayBodyWord = false) {
    s.Row(1, 100, {{u"Name", 72}, {u"Amount", 300}});
    s.Row(2, 114, {{u"Alpha", 72}, {u"12.50", 300}});
    s.Row(3, 128, {{u"Beta", 72}, {u"13.50", 300}});
    if (strayBodyWord)
      s.Row(3, 128, {{u"and", 205}});
    first = s.Finish();
    for (const auto& r : rules) {
      GraphicLine g;
      g.from = r.first;
      g.to = r.second;
      g.pos = 103;
      s.tz->hLines.push_back(g);
    }
    h1[0] = 72, h2[0] = 96, h1[1] = 300, h2[1] = 336;
  }
  int FromRule(CustEForecast& f) {
    return f.ColumnsFromHeaderRule(seg1, seg2, segCount, ruleY, h1, h2, hCount, headerLast, headerRows, first);
  }
};

TEST(CustEForecast, RulesUnderTheHeaderGiveAndCheckTheColumns) {
  {
    RuledSheet r({{60, 200}, {250, 400}});
    CustEForecast f(r.s.page, r.s.tz.get(), nullptr, r.s.options);
    EXPECT_EQ(r.FromRule(f), 2);
    EXPECT_EQ(r.ruleY, 103);
    ASSERT_EQ(r.segCount, 2);
    EXPECT_EQ(r.h1[0], 60);
    EXPECT_EQ(r.h2[1], 400);
    EXPECT_EQ(r.headerLast, 1) << "the rule is not between two header rows";
    // The body rows put one word under each rule segment.
    EXPECT_EQ(f.CheckColumnsAgainstRule(r.seg1, r.seg2, r.segCount, r.ruleY, r.h1, r.h2, r.hCount, r.headerLast,
                                        r.headerRows, 3, r.first),
              2);
    EXPECT_EQ(r.hCount, 2);
    EXPECT_EQ(r.headerLast, 0) << "a rule below the header's row position closes the header";
    EXPECT_EQ(r.headerRows, 1);
    // Two body columns under the first segment, their words on different
    // rows, become one column.
    std::vector<float> x1s(250, 0), x2s(250, 0);
    x1s[0] = 72, x2s[0] = 102, x1s[1] = 120, x2s[1] = 140, x1s[2] = 300, x2s[2] = 330;
    int count = 3;
    f.MergeColumnsByRule(r.ruleY, x1s, x2s, count, r.seg1, r.seg2, r.segCount, 3, r.first);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(x2s[0], 140);
    EXPECT_EQ(x1s[1], 300);
  }
  {
    // A body word between the two segments hits neither.
    RuledSheet r({{60, 200}, {250, 400}}, true);
    CustEForecast f(r.s.page, r.s.tz.get(), nullptr, r.s.options);
    ASSERT_EQ(r.FromRule(f), 2);
    EXPECT_EQ(f.CheckColumnsAgainstRule(r.seg1, r.seg2, r.segCount, r.ruleY, r.h1, r.h2, r.hCount, r.headerLast,
                                        r.headerRows, 3, r.first),
              0);
  }
  {
    // Segments that touch are no rule.
    RuledSheet r({{60, 200}, {200, 400}});
    CustEForecast f(r.s.page, r.s.tz.get(), nullptr, r.s.options);
    EXPECT_EQ(r.FromRule(f), 0);
  }
  // A rule of 250 segments is too many; 249 are only more than the header's
  // columns.
  for (int n : {250, 249}) {
    std::vector<std::pair<double, double>> rules;
    for (int i = 0; i < n; ++i)
      rules.push_back({2.0 + 4 * i, 4.0 + 4 * i});
    RuledSheet r(rules);
    CustEForecast f(r.s.page, r.s.tz.get(), nullptr, r.s.options);
    EXPECT_EQ(r.FromRule(f), n == 250 ? 0 : 1) << n;
  }
}

// A ruled grid of two cells, [60, 200] and [200, 400], whose column lines
// run from y 80 to y lineBottom.
TableGrid TwoCellGrid(double lineBottom) {
  TableGrid grid;
  grid.columnCount = 2;
  grid.ColXs = {60, 200, 400};
  for (int k = 0; k < 3; ++k) {
    GraphicLine g;
    g.from = 80;
    g.to = lineBottom;
    g.pos = grid.ColXs[static_cast<size_t>(k)];
    grid.VertRules.push_back(g);
    grid.VLineCol.push_back(k);
  }
  return grid;
}

TEST(CustEForecast, RuledGridTrimsTheHeaderAndJoinsBodyColumns) {
  struct Case {
    const char* what;
    double lineBottom;
    int result;
  } cases[] = {
      {"the lower header row in every cell", 140, 1},
      {"column lines that hardly overlap", 83, 0},
  };
  for (const Case& c : cases) {
    Sheet s;
    s.Row(1, 75, {{u"Sales", 72}});
    s.Row(2, 100, {{u"Name", 72}, {u"Amount", 300}});
    s.Row(3, 114, {{u"Alpha", 72}, {u"12.50", 300}});
    Token* first = s.Finish();
    s.tz->gridTables = {TwoCellGrid(c.lineBottom)};
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> h1(250, 0), h2(250, 0);
    h1[0] = 62, h2[0] = 190, h1[1] = 210, h2[1] = 390;
    int headerRows = 2;
    EXPECT_EQ(f.ColumnsFromTableGrid(first, h1, h2, 2, 2, headerRows), c.result) << c.what;
    if (c.result == 1) {
      EXPECT_EQ(headerRows, 1) << c.what;
      EXPECT_EQ(h1[0], 72) << c.what;
      EXPECT_EQ(h2[0], 96) << c.what;
      EXPECT_EQ(h1[1], 300) << c.what;
      EXPECT_EQ(h2[1], 336) << c.what;
    }
  }
  // Two body columns in one cell whose header fills the cell: joined when
  // nothing stands in the second of them.
  for (bool wordInSecond : {false, true}) {
    Sheet s;
    s.Row(1, 100, {{u"Name", 72}, {u"Amount", 300}});
    s.Row(2, 114, {{u"Alpha", 72}, {u"12.50", 300}});
    if (wordInSecond)
      s.Row(3, 128, {{u"b", 122}});
    Token* first = s.Finish();
    s.tz->gridTables = {TwoCellGrid(140)};
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> h1(250, 0), h2(250, 0), x1s(250, 0), x2s(250, 0);
    h1[0] = 61, h2[0] = 199, h1[1] = 201, h2[1] = 399;
    x1s[0] = 72, x2s[0] = 102, x1s[1] = 120, x2s[1] = 140, x1s[2] = 300, x2s[2] = 330;
    int count = 3;
    f.MatchTableGridColumns(x1s, x2s, count, h1, h2, 2, 1, 3, first);
    EXPECT_EQ(count, wordInSecond ? 3 : 2) << wordInSecond;
    if (!wordInSecond) {
      EXPECT_EQ(x2s[0], 140);
    }
  }
}

TEST(CustEForecast, RowsBelowTheTableWidenTheColumnEdgesByLessThanTwoFontSizes) {
  Sheet s;
  s.Row(2, 100, {{u"xx", 96}});                  // not among the rows asked for
  s.Row(5, 160, {{u"ab", 95}, {u"wid", 345}});   // 10 pt words: a reach of 20 points
  s.Row(5, 160, {{u"far", 10}});                 // starts within the reach of the page edge
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s(250, 0), x2s(250, 0);
  x1s[0] = 100, x2s[0] = 150, x1s[1] = 300, x2s[1] = 350;
  f.SnapColumnsToRows(first, x1s, x2s, 2, 5, 4);
  EXPECT_EQ(x1s[0], 95);
  EXPECT_EQ(x2s[0], 150);
  EXPECT_EQ(x1s[1], 300);
  EXPECT_EQ(x2s[1], 363);
}

TEST(CustEForecast, LongVerticalLinesSplitColumns) {
  struct Case {
    const char* what;
    double lineFrom, lineTo;
    int yFrom, count;
  } cases[] = {
      {"a long line inside the column", 0, 300, 0, 2},
      {"a line no longer than the shortest rule", 0, 200, 0, 1},
      {"no band", 0, 300, -1, 1},
  };
  for (const Case& c : cases) {
    Sheet s;
    s.Finish();
    GraphicLine g;
    g.from = c.lineFrom;
    g.to = c.lineTo;
    g.pos = 150;
    s.tz->vLines.push_back(g);
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> x1s(250, 0), x2s(250, 0), h1(250, 0), h2(250, 0);
    x1s[0] = 50, x2s[0] = 300;
    int count = 1;
    f.SplitColumnsByVertLines(x1s, x2s, count, h1, h2, 0, c.yFrom, 0);
    ASSERT_EQ(count, c.count) << c.what;
    if (count == 2) {
      EXPECT_EQ(x2s[0], 149) << c.what;
      EXPECT_EQ(x1s[1], 150) << c.what;
      EXPECT_EQ(x2s[1], 300) << c.what;
    }
  }
}

struct HeaderPass {
  std::vector<float> h1 = std::vector<float>(250, 0), h2 = std::vector<float>(250, 0);
  int hCount = -1, headerLast = -1, headerRows = -1, maxIntervals = -1;
  int counts[2] = {-1, -1};
  bool ok = false;
  void Run(Sheet& s, Token* first) {
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    ok = f.FindHeaderColumns(first, h1, h2, hCount, headerLast, headerRows, maxIntervals, 0, -1, counts);
  }
};

TEST(CustEForecast, HeaderPassTrimsAndRefines) {
  {
    // A word of the second row ending on the left edge of a word above
    // gives up a third of its last character, its right-edge copy too.
    Sheet s;
    s.Row(1, 100, {{u"aaaa", 100}, {u"bbbb", 200}});
    s.Row(2, 114, {{u"cccc", 176}, {u"dd", 300}});
    Token* first = s.Finish();
    HeaderPass h;
    h.Run(s, first);
    EXPECT_TRUE(h.ok);
    const Token* trimmed = s.chain[2];
    EXPECT_EQ(trimmed->right, 198);
    EXPECT_EQ(trimmed->textEnd, trimmed->right);
  }
  {
    // A one-row header of five columns over a number that reaches from the
    // fourth column into the last: one-row headers are not refined, so the
    // two columns stay apart.
    Sheet s;
    s.Row(1, 100, {{u"Item", 50}, {u"2019", 150}, {u"2020", 250}, {u"Total", 350}, {u"Note", 450}});
    s.Row(2, 114, {{u"x", 50}, {u"7.50", 150}, {u"12345678901234567.50", 360}});
    Token* first = s.Finish();
    HeaderPass h;
    h.Run(s, first);
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(h.headerRows, 1);
    EXPECT_EQ(h.headerLast, 1);
    EXPECT_EQ(h.hCount, 5);
  }
  {
    // A second-row word that a space cuts just after the cell above, its
    // cut falling short of that cell's right edge: the merge still moves on
    // (without the step past the cut it would add the same interval again
    // and again until the row passes 249 intervals and the pass fails).
    Sheet s;
    s.Row(1, 100, {{u"aaaaaaaa", 50}, {u"bbbbbbbb", 200}});
    s.Row(2, 114, {{u"abcde fghijklmnopqrstuvwx", 64}, {u"z", 300}});
    s.Row(3, 128, {{u"end", 50}, {u"of", 300}});
    Token* first = s.Finish();
    HeaderPass h;
    h.Run(s, first);
    EXPECT_TRUE(h.ok);
    EXPECT_GE(h.hCount, 0);
  }
  {
    // A two-row header whose lower row holds only the outer cells, over a
    // number that reaches across three boundaries of the empty middle
    // cells: every boundary it crosses joins its two columns.
    Sheet s;
    s.Row(1, 100, {{u"Item", 50}, {u"2018", 150}, {u"2019", 250}, {u"2020", 350}});
    s.Row(2, 114, {{u"2019", 50}, {u"Note", 450}});
    s.Row(3, 128, {{u"7.50", 50}, {std::u16string(50, u'1') + u".50", 160}});
    Token* first = s.Finish();
    HeaderPass h;
    h.Run(s, first);
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(h.headerRows, 2);
    ASSERT_EQ(h.hCount, 3);
    EXPECT_EQ(h.h1[1], 150);
    EXPECT_EQ(h.h2[1], 274);
    EXPECT_EQ(h.h1[2], 350);
    EXPECT_EQ(h.h2[2], 474);
  }
  {
    // A number of the second row standing wholly left of the next cell
    // above, in line with the rows below it, widens the merged cell before
    // it rather than opening a cell of its own: the merge gives the five
    // columns of the first row again, and that row stays the header.
    Sheet s;
    s.Row(1, 100, {{u"Name", 50}, {u"East", 300}, {u"West", 400}, {u"North", 500}, {u"South", 550}});
    s.Row(2, 114, {{u"Name", 50}, {u"12", 150}});
    s.Row(3, 128, {{u"34", 150}, {u"z", 400}});
    Token* first = s.Finish();
    HeaderPass h;
    h.Run(s, first);
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(h.headerRows, 1);
    ASSERT_EQ(h.hCount, 5);
    for (int i = 0; i < h.hCount; ++i)
      EXPECT_LT(h.h1[static_cast<size_t>(i)], h.h2[static_cast<size_t>(i)]) << i;
  }
  for (bool wideWordsBelow : {false, true}) {
    // A number of the second row starting on the right edge of a word above
    // trims that word when a number below ends with it and few words below
    // start right of it. Each word below is placed by its own hit
    // tolerance: ten wide words starting 9 points left of the number reach
    // past its left edge (a tolerance of 12 points) and keep the word above
    // whole; by the number's own tolerance (6 points) they would not.
    Sheet s;
    s.Row(1, 100, {{u"aaaa", 100}, {u"bbbb", 300}});
    s.Row(2, 114, {{u"12.50", 124}, {u"x", 400}});
    s.Row(3, 128, {{u"7.25", 130}, {u"y", 500}});
    if (wideWordsBelow)
      for (int r = 0; r < 10; ++r)
        s.Row(4 + r, 142 + 14 * r, {{u"wwwwwwwwww", 115}, {u"y", 500}});
    Token* first = s.Finish();
    HeaderPass h;
    h.Run(s, first);
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(s.chain[0]->right, wideWordsBelow ? 124 : 122) << wideWordsBelow;
  }
  // A two-row header whose lower row holds more than 249 words fails the
  // pass when rules may make that row the header alone; 249 words do not.
  for (int words : {250, 249}) {
    Sheet s;
    s.Row(1, 100, {{u"Item", 50}, {u"2018", 150}, {u"2019", 250}, {u"2020", 350}});
    for (int i = 0; i < words; ++i)
      s.Row(2, 114, {{u"a", 100 + 0.1f * static_cast<float>(i)}});
    s.Row(3, 128, {{u"7.50", 50}, {u"8.50", 450}});
    Token* first = s.Finish();
    for (double y : {20.0, 40.0}) {
      GraphicLine g;
      g.from = 0;
      g.to = 600;
      g.pos = y;
      s.tz->hLines.push_back(g);
    }
    HeaderPass h;
    h.Run(s, first);
    EXPECT_EQ(h.ok, words == 249) << words;
    EXPECT_EQ(h.headerRows, 2) << words;
  }
}

TEST(CustEForecast, HeaderOverNumericRows) {
  Sheet s;
  Invoice(s, 5);
  Token* first = s.Finish();
  Result r = RunForecast(s, first);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(r.hCount, 3);
  EXPECT_EQ(r.headerLast, 1);
  EXPECT_EQ(r.headerRows, 1);
  // Each source column's words lie in one column, the columns in order.
  const float lefts[] = {72, 250, 400};
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(r.x1s[static_cast<size_t>(i)], lefts[i]);
    EXPECT_GE(r.x2s[static_cast<size_t>(i)], lefts[i] + 6 * 5 - 0.5f);
    if (i > 0) {
      EXPECT_LT(r.x2s[static_cast<size_t>(i) - 1], r.x1s[static_cast<size_t>(i)]);
    }
  }
}

TEST(CustEForecast, ShortBandsAndDroppedHeaders) {
  // Fewer than three rows: no header pass, the columns from the tokens alone.
  Sheet s;
  Invoice(s, 1);
  Token* first = s.Finish();
  Result r = RunForecast(s, first);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.hCount, 0);
  EXPECT_EQ(r.headerLast, 0);
  EXPECT_EQ(r.count, 3);
  // An empty list gives no column and no header.
  Sheet e;
  Result none = RunForecast(e, e.Finish());
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.hCount, 0);
}

TEST(CustEForecast, SpanningTitleAboveTheHeaderStaysOutOfTheColumns) {
  Sheet s;
  s.Row(1, 86, {{u"Quarterly results for all regions", 72}});
  s.Row(2, 100, {{u"Region", 72}, {u"Q1", 200}, {u"Q2", 280}, {u"Q3", 360}, {u"Q4", 440}});
  for (int i = 0; i < 6; ++i)
    s.Row(3 + i, 114 + 14 * i, {{u"North", 72}, {u"10.50", 200}, {u"11.25", 280}, {u"9.75", 360}, {u"12.00", 440}});
  Token* first = s.Finish();
  Result r = RunForecast(s, first);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.count, 5);
  EXPECT_EQ(r.hCount, 5);
  EXPECT_EQ(r.headerLast, 2);
}

TEST(CustEForecast, ColumnEdgePlacementAndStackedSplits) {
  Sheet s;
  s.Row(2, 114, {{u"12.50", 72}, {u"7.25", 150}});
  s.Row(3, 128, {{u"13.50", 72}, {u"8.25", 150}, {u"x", 180}});
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  // A gap of two grid units: the edge moves one unit right, nothing else.
  std::vector<int> lefts = {0, 102}, rights = {100, 200};
  f.PlaceColumnEdge(first, 0, 1000, 0, lefts, rights);
  EXPECT_EQ(rights[0], 101);
  EXPECT_EQ(lefts[1], 102);
  // A token of column 0 reaching into the gap: the edge goes past its end.
  lefts = {0, 1500};
  rights = {850, 2000};
  f.PlaceColumnEdge(first, 0, 1000, 0, lefts, rights);
  EXPECT_EQ(rights[0], 1021);
  EXPECT_EQ(lefts[1], 1500);
  // The widest row of side-by-side tokens splits the column: the first row
  // of two is taken, the walk ends at the next row.
  std::vector<float> x1s(250, -1), x2s(250, -1);
  x1s[0] = 70;
  x2s[0] = 300;
  x1s[1] = 320;
  x2s[1] = 400;
  int count = 2;
  EXPECT_TRUE(f.SplitColumnByStackedTokens(0, 10000, x1s, x2s, count, first, 0, 2, 3));
  ASSERT_EQ(count, 3);
  EXPECT_EQ(x1s[0], 70);
  EXPECT_EQ(x2s[0], 102);
  EXPECT_EQ(x1s[1], 150);
  EXPECT_EQ(x2s[1], 300);
  EXPECT_EQ(x1s[2], 320);
  EXPECT_EQ(x2s[2], 400);
  // One token per row: nothing to split.
  std::vector<float> y1s(250, -1), y2s(250, -1);
  y1s[0] = 140;
  y2s[0] = 300;
  count = 1;
  EXPECT_FALSE(f.SplitColumnByStackedTokens(0, 10000, y1s, y2s, count, first, 0, 2, 2));
  EXPECT_EQ(count, 1);
}

// The refinement pass on a hand-made column set: each case gives the words,
// the columns and header columns the earlier steps would have found, and the
// column set the pass must leave.
struct RefineCase {
  const char* name;
  std::function<void(Sheet&)> words;
  std::vector<std::pair<float, float>> columns, headers;
  int headerLast, headerRows, firstRow, lastRow;
  std::vector<std::pair<float, float>> expected;
  bool ruleInGap = false;
  // The long words of a wide split may pass the new edge.
  bool wordsInside = true;
  // Another column set's columns, in grid units.
  std::vector<std::pair<int, int>> hints = {};
  // The header columns left, when the case is about them.
  int expectedHeaders = -1;
};

TEST(CustEForecast, RefineColumnsSplitsAndJoins) {
  const std::vector<RefineCase> cases = {
      // Two long numbers side by side under one header cell: two columns.
      {"numbers side by side",
       [](Sheet& s) {
         s.Row(1, 100, {{u"Amounts", 250}});
         for (int i = 0; i < 6; ++i)
           s.Row(2 + i, 114 + 14 * i, {{u"1,200.00", 250}, {u"3,400.00", 320}});
       },
       {{250, 368}},
       {{250, 292}},
       1,
       1,
       1,
       7,
       {{250, 298}, {320, 368}}},
      // Left edges spread over more than 30 font sizes in one sub-column:
      // the far-right starts become a column 5 points clear of the first.
      {"wide split",
       [](Sheet& s) {
         s.Row(1, 100, {{u"Head", 72}});
         for (int i = 0; i < 3; ++i) {
           s.Row(2 + 2 * i, 114 + 28 * i, {{std::u16string(60, u'a'), 72}});
           s.Row(3 + 2 * i, 128 + 28 * i, {{u"bbbbbbbbbb", 400}});
         }
       },
       {{72, 460}},
       {{72, 96}},
       1,
       1,
       1,
       7,
       {{72, 395}, {400, 460}},
       false,
       false},
      // A column holding only a header word, 4 points left of a column
      // without header: the two join.
      {"lone header word",
       [](Sheet& s) {
         s.Row(1, 100, {{u"Item", 72}, {u"Qty", 200}});
         for (int i = 0; i < 5; ++i)
           s.Row(2 + i, 114 + 14 * i, {{u"Widget", 72}, {u"12", 222}});
       },
       {{72, 108}, {200, 218}, {222, 234}},
       {{72, 96}, {200, 218}},
       1,
       1,
       1,
       6,
       {{72, 108}, {200, 234}}},
      // The same with a long drawn line in the gap: no join.
      {"lone header word, ruled",
       [](Sheet& s) {
         s.Row(1, 100, {{u"Item", 72}, {u"Qty", 200}});
         for (int i = 0; i < 5; ++i)
           s.Row(2 + i, 114 + 14 * i, {{u"Widget", 72}, {u"12", 222}});
       },
       {{72, 108}, {200, 218}, {222, 234}},
       {{72, 96}, {200, 218}},
       1,
       1,
       1,
       6,
       {{72, 108}, {200, 218}, {222, 234}},
       true},
      // Two hint columns inside one column split it where they lie.
      {"hint columns",
       [](Sheet& s) {
         for (int i = 0; i < 3; ++i) {
           s.Row(2 + 2 * i, 114 + 28 * i, {{std::u16string(28, u'a'), 80}});
           s.Row(3 + 2 * i, 128 + 28 * i, {{u"bbbbb", 200}});
         }
       },
       {{72, 300}},
       {},
       1,
       0,
       2,
       7,
       {{72, 180}, {195, 300}},
       false,
       false,
       {{800, 1800}, {1950, 3000}}},
      // Two header cells stacked in one column over aligned amounts: the
      // two header columns join and the column stays whole.
      {"stacked header cells",
       [](Sheet& s) {
         s.Row(1, 86, {{u"Unit", 204}});
         s.Row(2, 100, {{u"Item", 72}, {u"Price", 196}});
         for (int i = 0; i < 6; ++i)
           s.Row(3 + i, 114 + 14 * i, {{u"Widget", 72}, {u"12.50", 196}});
       },
       {{72, 108}, {196, 230}},
       {{72, 96}, {196, 226}, {204, 228}},
       2,
       2,
       1,
       8,
       {{72, 108}, {196, 230}},
       false,
       true,
       {},
       2},
      // A column where no token starts, under no header column: unchanged.
      {"empty column",
       [](Sheet& s) {
         s.Row(1, 100, {{u"Item", 72}});
         for (int i = 0; i < 5; ++i)
           s.Row(2 + i, 114 + 14 * i, {{u"Widget", 72}});
       },
       {{72, 108}, {300, 320}},
       {{72, 96}},
       1,
       1,
       1,
       6,
       {{72, 108}, {300, 320}}},
  };
  for (const RefineCase& c : cases) {
    Sheet s;
    c.words(s);
    Token* first = s.Finish();
    if (c.ruleInGap) {
      GraphicLine line;
      line.from = 50;
      line.to = 500;
      line.pos = 220;
      s.tz->vLines.push_back(line);
    }
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<int> hintLefts, hintRights;
    for (const auto& h : c.hints) {
      hintLefts.push_back(h.first);
      hintRights.push_back(h.second);
    }
    f.hintColX1s = hintLefts;
    f.hintColX2s = hintRights;
    std::vector<float> x1s(250, -1), x2s(250, -1), h1s(250, -1), h2s(250, -1);
    int count = static_cast<int>(c.columns.size()), hCount = static_cast<int>(c.headers.size());
    for (size_t i = 0; i < c.columns.size(); ++i) {
      x1s[i] = c.columns[i].first;
      x2s[i] = c.columns[i].second;
    }
    for (size_t i = 0; i < c.headers.size(); ++i) {
      h1s[i] = c.headers[i].first;
      h2s[i] = c.headers[i].second;
    }
    const int counts[2] = {0, 0};
    ASSERT_TRUE(f.RefineColumns(false, x1s, x2s, count, h1s, h2s, hCount, c.headerLast, c.headerRows, c.firstRow,
                                c.lastRow, first, 0, -1, counts, 0, false))
        << c.name;
    ASSERT_EQ(count, static_cast<int>(c.expected.size())) << c.name;
    if (c.expectedHeaders >= 0) {
      EXPECT_EQ(hCount, c.expectedHeaders) << c.name;
    }
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // The edges of a split may move into the gap, never onto a word.
      const float tolerance = c.expected.size() > c.columns.size() ? 20.0f : 0.01f;
      EXPECT_NEAR(x1s[i], c.expected[i].first, i == 0 ? 0.01f : tolerance) << c.name << " column " << i;
      EXPECT_NEAR(x2s[i], c.expected[i].second, i + 1 == c.expected.size() ? 0.01f : tolerance)
          << c.name << " column " << i;
    }
    // Every word of the table lies inside one column.
    for (Token* t = c.wordsInside ? first : nullptr; t; t = t->next) {
      int inside = 0;
      for (int i = 0; i < count; ++i)
        if (t->left >= x1s[static_cast<size_t>(i)] - 0.01f && t->right <= x2s[static_cast<size_t>(i)] + 0.01f)
          ++inside;
      EXPECT_EQ(inside, 1) << c.name << " word at " << t->left;
    }
  }
}

// Two header cells over a column whose one three-word row has its first gap
// crossed by most body rows: the first two words are one cell, joined into
// one token, and the column becomes two columns. Where the joined text would
// pass the glyph arrays the join is refused and the two words stay apart;
// the pass still succeeds with ordered columns inside the old one.
TEST(CustEForecast, ThreeWordRowWhoseFirstGapTheBodyCrossesJoinsThePair) {
  for (const bool tooLong : {false, true}) {
    Sheet s;
    s.Row(1, 100, {{u"Name", 60}, {u"Value", 300}});
    const int bodyRows = 8;
    for (int i = 0; i < bodyRows; ++i)
      s.Row(2 + i, 114 + 14 * i, {{u"wwwwwwwwwwwwwwwwwwwwwwww", 60}});
    const int bestRow = 2 + bodyRows, y = 114 + 14 * bodyRows;
    const size_t firstLength = tooLong ? Tokenizer::charArraySize - 10 : 2;
    TextToken* a = MakeText(std::u16string(firstLength, u'a'), 60, 12.0f / static_cast<float>(firstLength),
                            static_cast<float>(y), 10);
    TextToken* b = MakeText(std::u16string(tooLong ? 20 : 2, u'b'), 150, tooLong ? 0.6f : 6.0f,
                            static_cast<float>(y), 10);
    for (TextToken* t : {a, b}) {
      t->row = bestRow;
      t->lineY = y;
      s.chain.push_back(t);
    }
    s.Row(bestRow, y, {{u"cc", 300}});
    Token* first = s.Finish();
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> x1s(250, -1), x2s(250, -1), h1s(250, -1), h2s(250, -1);
    x1s[0] = 55;
    x2s[0] = 320;
    h1s[0] = 60;
    h2s[0] = 84;
    h1s[1] = 300;
    h2s[1] = 330;
    int n = 1, hCount = 2;
    const int counts[2] = {0, 0};
    ASSERT_TRUE(f.RefineColumns(false, x1s, x2s, n, h1s, h2s, hCount, 1, 1, 1, bestRow, first, 0, -1, counts, 0, false))
        << tooLong;
    EXPECT_EQ(a->next == b, tooLong);
    EXPECT_FLOAT_EQ(x1s[0], 55);
    EXPECT_FLOAT_EQ(x2s[static_cast<size_t>(n - 1)], 320);
    for (int i = 0; i + 1 < n; ++i)
      EXPECT_LT(x2s[static_cast<size_t>(i)], x1s[static_cast<size_t>(i) + 1]) << tooLong << " column " << i;
    if (tooLong)
      continue;
    ASSERT_EQ(n, 2);
    EXPECT_EQ(a->AsText().GetText(), u"aa bb");
    EXPECT_LE(x1s[1], 300);
  }
}

// Word pairs that always stand where single words of the column stand are
// joined into one token each; a pair whose joined text would pass the glyph
// arrays stays two tokens with both texts, never losing the second word. Rows
// of three words make two pairs that share the middle word: all three become
// one token, and the chain stays whole both ways.
TEST(CustEForecast, ColumnPairsJoinAndARefusedJoinKeepsBothWords) {
  struct Case {
    const char* name;
    // The words of each pair row, left to right.
    std::vector<float> xs;
    // The first word of the first row is too long to take another.
    bool tooLong;
    // The lone words of the column: each spans a pair.
    std::vector<std::pair<float, std::u16string>> lone;
    // The text of each joined row, and what follows the long word.
    std::u16string joined, rest;
  };
  const std::vector<Case> cases = {
      {"two words", {60, 90}, false, {{60, u"ccccccc"}}, u"aa bb", u""},
      {"two words, first too long", {60, 90}, true, {{60, u"ccccccc"}}, u"aa bb", u"bb"},
      // The third word touches the second, so the rows still hold two
      // stretches of text side by side.
      {"three words", {60, 90, 102}, false, {{60, u"ccccccc"}, {90, u"dddd"}}, u"aa bbcc", u""},
      {"three words, first too long", {60, 90, 102}, true, {{60, u"ccccccc"}, {90, u"dddd"}}, u"aa bbcc",
       u"bbcc"},
  };
  const std::u16string texts[] = {u"aa", u"bb", u"cc"};
  for (const Case& c : cases) {
    Sheet s;
    s.Row(1, 100, {{u"Name", 60}});
    std::vector<std::vector<TextToken*>> rows;
    int row = 2, y = 114;
    for (int i = 0; i < 6; ++i, ++row, y += 14) {
      rows.emplace_back();
      for (size_t w = 0; w < c.xs.size(); ++w) {
        const size_t length = c.tooLong && i == 0 && w == 0 ? Tokenizer::charArraySize - 2 : 2;
        TextToken* t = MakeText(w == 0 ? std::u16string(length, u'a') : texts[w], c.xs[w],
                                12.0f / static_cast<float>(length), static_cast<float>(y), 10);
        t->row = row;
        t->lineY = y;
        s.chain.push_back(t);
        rows.back().push_back(t);
      }
    }
    // Five of each, as the first one follows the last pair row and so does
    // not count for it.
    for (const auto& word : c.lone)
      for (int i = 0; i < 5; ++i, ++row, y += 14)
        s.Row(row, y, {{word.second, word.first}});
    Token* first = s.Finish();
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> x1s(250, -1), x2s(250, -1), h1s(250, -1), h2s(250, -1);
    x1s[0] = 55;
    x2s[0] = 320;
    h1s[0] = 60;
    h2s[0] = 84;
    int n = 1, hCount = 1;
    const int counts[2] = {0, 0};
    ASSERT_TRUE(f.RefineColumns(false, x1s, x2s, n, h1s, h2s, hCount, 1, 1, 1, row - 1, first, 0, -1, counts, 2, false))
        << c.name;
    for (size_t i = 0; i < rows.size(); ++i) {
      TextToken* x = rows[i].front();
      if (c.tooLong && i == 0) {
        // The refused join keeps both words; the next pair still joins.
        ASSERT_EQ(x->next, rows[i][1]) << c.name;
        EXPECT_EQ(x->AsText().GetText().size(), Tokenizer::charArraySize - 2) << c.name;
        EXPECT_EQ(x->next->AsText().GetText(), c.rest) << c.name;
      } else {
        EXPECT_EQ(x->AsText().GetText(), c.joined) << c.name << " row " << i;
      }
    }
    // Every token left in the chain links back to the one before it.
    for (Token* t = s.tz->sequentialTokens; t && t->next; t = t->next)
      EXPECT_EQ(t->next->prev, t) << c.name;
  }
}

// A column whose tokens leave a wide empty stretch between the first one's
// end and the last one's start is split there; with a full set of 250
// columns the split fails the pass instead of being left out.
TEST(CustEForecast, GapSplitFailsThePassOnAFullColumnSet) {
  for (const int count : {249, 250}) {
    Sheet s;
    for (int i = 0; i < 2; ++i) {
      s.Row(1 + 3 * i, 114 + 42 * i, {{std::u16string(65, u'a'), 10}});
      s.Row(2 + 3 * i, 128 + 42 * i, {{u"bbbbb", 300}});
      s.Row(3 + 3 * i, 142 + 42 * i, {{u"ccccc", 10}});
    }
    Token* first = s.Finish();
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> x1s(250, -1), x2s(250, -1), h1s(250, -1), h2s(250, -1);
    x1s[0] = 5;
    x2s[0] = 420;
    for (int i = 1; i < count; ++i) {
      x1s[static_cast<size_t>(i)] = 430.0f + 2.0f * static_cast<float>(i - 1);
      x2s[static_cast<size_t>(i)] = x1s[static_cast<size_t>(i)] + 1;
    }
    int n = count, hCount = 0;
    const int counts[2] = {0, 0};
    const bool ok = f.RefineColumns(false, x1s, x2s, n, h1s, h2s, hCount, 0, 0, 1, 6, first, 0, -1, counts, 0, false);
    if (count == 250) {
      EXPECT_FALSE(ok);
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_GE(x2s[0], 40.0f - 0.01f);
    EXPECT_LT(x2s[0], x1s[1]);
    EXPECT_LE(x1s[1], 300.0f + 0.01f);
  }
}

// Two header columns counted in a column that overlaps the column before
// it, one of them starting inside the overlap: the header walk lays out only
// one of the two new columns. The unlaid one folds into the laid one rather
// than keeping the edges of whatever stood at its place before the shift.
TEST(CustEForecast, HeaderWalkShortOfTheNewColumnsLeavesNoStaleColumn) {
  Sheet s;
  s.Row(1, 100, {{u"Name", 20}, {u"Aa", 194}, {u"Bb", 270}});
  for (int i = 0; i < 6; ++i)
    s.Row(2 + i, 114 + 14 * i, {{u"Widget", 20}, {u"1234567890123456", 196}});
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s(250, -1), x2s(250, -1), h1s(250, -1), h2s(250, -1);
  x1s[0] = 10;
  x2s[0] = 195;
  x1s[1] = 190;
  x2s[1] = 320;
  h1s[0] = 20;
  h2s[0] = 56;
  h1s[1] = 194;
  h2s[1] = 206;
  h1s[2] = 270;
  h2s[2] = 282;
  int n = 2, hCount = 3;
  const int counts[2] = {0, 0};
  ASSERT_TRUE(f.RefineColumns(false, x1s, x2s, n, h1s, h2s, hCount, 1, 1, 1, 7, first, 0, -1, counts, 2, false));
  ASSERT_GE(n, 1);
  for (int c = 0; c < n; ++c) {
    EXPECT_GE(x1s[static_cast<size_t>(c)], 0.0f) << "column " << c;
    EXPECT_LE(x1s[static_cast<size_t>(c)], x2s[static_cast<size_t>(c)]) << "column " << c;
  }
  for (int c = 1; c < n; ++c)
    EXPECT_LT(x1s[static_cast<size_t>(c - 1)], x1s[static_cast<size_t>(c)]) << "column " << c;
  EXPECT_FLOAT_EQ(x2s[static_cast<size_t>(n - 1)], 320.0f);
}

// The sub-column list against the widest confirmed row: ranges the row does
// not hold move onto the number tokens that explain them, or give way to the
// row's own ranges. The row's lists are 250-entry arrays cleared to -1.
TEST(CustEForecast, SubColumnsReconcileWithTheBestRow) {
  using CustEForecastTokens::NumberSpan;
  struct Case {
    const char* name;
    std::vector<float> bestLefts, bestRights, lefts, rights;
    std::vector<NumberSpan> numbers;
    int budget;
    bool ok;
    std::vector<float> wantLefts, wantRights;
  };
  const std::vector<Case> cases = {
      {"an unexplained range stands", {100, 200}, {140, 240}, {100, 200, 300}, {140, 240, 340}, {}, 10, true,
       {100, 200, 300}, {140, 240, 340}},
      // Left of the row: the edge moves 2 points before the number's hit
      // point, then past its right edge; the walk starts again each time.
      {"edges move onto a number", {100}, {140}, {50, 100}, {80, 140}, {{51, 79}}, 10, true, {49, 100}, {81, 140}},
      // Once the row's index has passed the row's own ranges, no range is
      // taken for extra: the number under the third range moves nothing.
      {"past the row's count",
       {100, 150},
       {120, 170},
       {50, 100, 200, 300},
       {80, 140, 240, 340},
       {{220, 239}},
       10,
       true,
       {50, 100, 200, 300},
       {80, 140, 240, 340}},
      // The number reaches the next range, but the row's index has reached
      // the list's end: the edge moves instead of the row being adopted.
      {"no adoption past the last range",
       {100, 150},
       {120, 170},
       {50, 200, 300},
       {80, 240, 340},
       {{220, 299}},
       10,
       true,
       {50, 200, 300},
       {80, 301, 340}},
      // Within the list the same reach adopts the row's ranges.
      {"adoption",
       {100, 150},
       {120, 170},
       {50, 100, 200},
       {80, 140, 240},
       {{70, 99}},
       10,
       true,
       {100, 150},
       {120, 170}},
      {"restarts past the budget", {100}, {140}, {50, 100}, {80, 140}, {{51, 79}}, 0, false, {49, 100}, {80, 140}},
  };
  for (const Case& c : cases) {
    std::vector<float> A(250, -1.0f), B(250, -1.0f);
    std::copy(c.bestLefts.begin(), c.bestLefts.end(), A.begin());
    std::copy(c.bestRights.begin(), c.bestRights.end(), B.begin());
    std::vector<float> L = c.lefts, R = c.rights;
    EXPECT_EQ(CustEForecastTokens::ReconcileSubColumns(L, R, A, B, static_cast<int>(c.bestLefts.size()), c.numbers,
                                                       c.budget),
              c.ok)
        << c.name;
    EXPECT_EQ(L, c.wantLefts) << c.name;
    EXPECT_EQ(R, c.wantRights) << c.name;
  }
}

// The calculator's column sets: a label column and a number column (grid
// units) used by the segment of lines 100 < y <= 200 on page 1.
void GiveNumberColumn(ForecastStructCalc& calc, std::vector<int> segmentSets) {
  ColumnData set;
  set.Lefts = {1000, 2700};
  set.Rights = {1150, 3200};
  set.Aligns = {1, 3};
  set.Flags = {0, 1};
  set.Lows = set.Lefts;
  set.Highs = set.Rights;
  calc.ColSets = {set, set};
  int top = 0;
  for (int s : segmentSets) {
    TableSegment seg;
    seg.Top = top;
    seg.Bottom = top + 100;
    seg.LineCount = 5;
    seg.FirstLineY = top + 1;
    seg.ColSet = s;
    seg.PageNo = 1;
    calc.Segments.push_back(seg);
    top += 100;
  }
}

TEST(CustEForecast, TokenRangeWidensToTheCalculatorsNumberColumn) {
  Sheet sheet;
  sheet.Row(1, 150, {{u"abc", 100}, {u"12.50", 280}});
  Token* first = sheet.Finish();
  sheet.tz->Page = sheet.page;
  ForecastStructCalc calc(sheet.tz.get(), sheet.options);
  GiveNumberColumn(calc, {0, 0});
  Token* word = first;
  Token* number = first->next;
  CustEForecast with(sheet.page, sheet.tz.get(), &calc, sheet.options);
  CustEForecast without(sheet.page, sheet.tz.get(), nullptr, sheet.options);
  int index = -1;
  float x1 = 0, x2 = 0;
  with.GetTokenXRange(number, index, x1, x2);
  EXPECT_FLOAT_EQ(x1, 270.0f);
  EXPECT_FLOAT_EQ(x2, 320.0f);
  EXPECT_EQ(index, 1); // the cursor names the segment that holds the line
  index = -1;
  without.GetTokenXRange(number, index, x1, x2);
  EXPECT_FLOAT_EQ(x1, 280.0f);
  EXPECT_FLOAT_EQ(x2, 310.0f);
  // A label column is no number column; a line outside every segment keeps
  // the token's own edges.
  index = -1;
  with.GetTokenXRange(word, index, x1, x2);
  EXPECT_FLOAT_EQ(x1, 100.0f);
  EXPECT_FLOAT_EQ(x2, 118.0f);
  number->lineY = 250;
  index = -1;
  with.GetTokenXRange(number, index, x1, x2);
  EXPECT_FLOAT_EQ(x1, 280.0f);
  EXPECT_FLOAT_EQ(x2, 310.0f);
}

TEST(CustEForecast, RowInsideTheSameCalculatorTableFillsTheColumns) {
  // Two narrow columns far apart from each other would need a wide row gap;
  // rows 2 and 3 hold one word each and so confirm nothing by themselves.
  Sheet sheet;
  sheet.Row(1, 120, {{u"Head", 100}});
  sheet.Row(2, 150, {{u"abc", 100}});
  sheet.Row(3, 170, {{u"abd", 100}});
  Token* first = sheet.Finish();
  sheet.tz->Page = sheet.page;
  const std::vector<float> X1s = {100, 200}, X2s = {190, 290};
  struct Case {
    const char* name;
    std::vector<int> segmentSets; // segments of lines 0..100, 100..200, ...
    int setIndex;
    bool calculator;
    bool expected;
  } cases[] = {
      {"no calculator", {0, 0}, 1, false, false},
      {"no set index", {0, 0}, -1, true, false},
      {"the row's segment is of the same table", {1, 0}, 1, true, true},
      {"the row's segment is of another table", {0, 1}, 0, true, false},
      {"a set index past the segments", {0, 0}, 5, true, false},
  };
  for (const Case& c : cases) {
    ForecastStructCalc calc(sheet.tz.get(), sheet.options);
    GiveNumberColumn(calc, c.segmentSets);
    CustEForecast f(sheet.page, sheet.tz.get(), c.calculator ? &calc : nullptr, sheet.options);
    EXPECT_EQ(f.CheckRowFillsColumns(0.15, first, X1s, X2s, 2, 1, 0, 5, false, 0, 0, c.setIndex), c.expected)
        << c.name;
  }
}

TEST(CustEForecast, AlignNumberColumnsTakesTheRowWithMoreNumbers) {
  Sheet s;
  s.Row(2, 114, {{u"abc", 100}, {u"def", 200}});
  s.Row(3, 128, {{u"12.50", 110}, {u"99.00", 210}});
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s(250, -1), x2s(250, -1);
  x1s[0] = 100;
  x2s[0] = 120;
  x1s[1] = 130;
  x2s[1] = 300;
  int count = 2, index = 0;
  const std::vector<float> lefts = {100, 200}, rights = {118, 218};
  f.AlignNumberColumns(first, x1s, x2s, count, lefts, 100, 300, 2, rights, 2, 2, 0, index, 2, 0, 3);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(count, 2);
  // The row of two numbers gives the edge between the columns; the word
  // between them stays in the second column.
  EXPECT_FLOAT_EQ(x1s[0], 100);
  EXPECT_FLOAT_EQ(x2s[0], 140);
  EXPECT_FLOAT_EQ(x1s[1], 200);
  EXPECT_FLOAT_EQ(x2s[1], 300);
  // A row with as many numbers as columns keeps the given edges.
  Sheet t;
  t.Row(2, 114, {{u"1.50", 100}, {u"2.50", 200}});
  t.Row(3, 128, {{u"12.50", 110}, {u"99.00", 210}});
  Token* tFirst = t.Finish();
  CustEForecast g(t.page, t.tz.get(), nullptr, t.options);
  x1s.assign(250, -1);
  x2s.assign(250, -1);
  x1s[0] = 100;
  x2s[0] = 120;
  x1s[1] = 130;
  x2s[1] = 300;
  index = 0;
  const std::vector<float> numLefts = {100, 200}, numRights = {124, 224};
  g.AlignNumberColumns(tFirst, x1s, x2s, count, numLefts, 100, 300, 2, numRights, 2, 2, 0, index, 2, 0, 3);
  EXPECT_FLOAT_EQ(x1s[1], 200);
  EXPECT_GE(x2s[0], 140);
  EXPECT_LT(x2s[0], 200);
}

TEST(CustEForecast, AlignNumberColumnsLaysOutTheFirstNewColumnAfterEarlierOnes) {
  // The new columns start at column 1: the row of numbers gives the left
  // edge of column 1 too, since only column 0 keeps its left edge.
  Sheet s;
  s.Row(2, 114, {{u"Total", 400}});
  s.Row(3, 128, {{u"12.50", 110}, {u"99.00", 210}});
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s(250, -1), x2s(250, -1);
  x1s[0] = 10;
  x2s[0] = 50;
  x1s[1] = 100;
  x2s[1] = 120;
  x1s[2] = 130;
  x2s[2] = 300;
  int count = 3, index = 1;
  const std::vector<float> lefts = {100, 200}, rights = {118, 218};
  f.AlignNumberColumns(first, x1s, x2s, count, lefts, 100, 300, 2, rights, 2, 2, 1, index, 2, 0, 3);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(count, 3);
  EXPECT_FLOAT_EQ(x1s[0], 10);
  EXPECT_FLOAT_EQ(x2s[0], 50);
  EXPECT_FLOAT_EQ(x1s[1], 110);
  EXPECT_FLOAT_EQ(x2s[1], 140);
  EXPECT_FLOAT_EQ(x1s[2], 210);
}

TEST(CustEForecast, AlignNumberColumnsMakesAGapWordAColumnAfterTwoWordsOfTheLeftColumn) {
  // A word between the columns, followed on its row by a word of the right
  // column, becomes a column when the token before the last one looked at
  // (not the word's own neighbour) stands on its row in the left column.
  struct Case {
    const char* name;
    std::vector<Sheet::Word> row3;
    int count;
    int controlBefore; // a control token before this word of row 3, or -1
  } cases[] = {
      {"one word of the left column before the gap word", {{u"ab", 110}, {u"word", 200}, {u"cd", 310}}, 2, -1},
      {"two words of the left column before the gap word",
       {{u"ab", 100}, {u"ab", 125}, {u"word", 200}, {u"cd", 310}},
       3,
       -1},
      // A number running on into the right column: the new column ends
      // before the right column's old left edge, which moves past the number.
      {"a gap number reaching into the right column",
       {{u"ab", 100}, {u"ab", 125}, {u"1234", 280}, {u"cd", 320}},
       3,
       -1},
      // The row's next text token is looked for past the control.
      {"a control between the gap word and the right column's word",
       {{u"ab", 100}, {u"ab", 125}, {u"word", 200}, {u"cd", 310}},
       3,
       3},
  };
  for (const Case& c : cases) {
    Sheet s;
    s.Row(2, 114, {{u"1.00", 100}, {u"2.00", 300}});
    s.Row(3, 128, c.row3);
    if (c.controlBefore >= 0) {
      auto* control = new ControlToken(RectAlt(250, 120, 255, 128).ToRect(), 1, 1, 0, 0, {});
      control->row = 3;
      control->lineY = 128;
      control->selected = true;
      s.chain.insert(s.chain.begin() + 2 + c.controlBefore, control);
    }
    Token* first = s.Finish();
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> x1s(250, -1), x2s(250, -1);
    x1s[0] = 100;
    x2s[0] = 150;
    x1s[1] = 300;
    x2s[1] = 350;
    int count = 2, index = 0;
    const std::vector<float> lefts = {100, 300}, rights = {150, 350};
    // Row 2 holds as many numbers as columns and no number lies below
    // row position 10000: only the gap words can change the columns.
    f.AlignNumberColumns(first, x1s, x2s, count, lefts, 100, 400, 2, rights, 2, 2, 0, index, 2, 10000, 3);
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_EQ(index, c.count - 1) << c.name;
    if (c.count == 3 && c.row3[2].x == 280) {
      EXPECT_FLOAT_EQ(x1s[1], 280) << c.name;
      EXPECT_FLOAT_EQ(x2s[1], 299) << c.name;
      // Column 2 started at 305, past the number; the smoothing then moves it
      // to 303 for the row-2 amount at 300 that ends its row in the gap.
      EXPECT_FLOAT_EQ(x1s[2], 303) << c.name;
    } else if (c.count == 3) {
      EXPECT_FLOAT_EQ(x1s[1], 200) << c.name;
      EXPECT_FLOAT_EQ(x2s[1], 224) << c.name;
      EXPECT_FLOAT_EQ(x1s[2], 300) << c.name;
    }
  }
}

TEST(CustEForecast, AlignNumberColumnsNeverMakesAColumnThatEndsBeforeItBegins) {
  // A gap token that starts less than a point before the right column, cut
  // at that column's left edge, would give a column whose right edge lies
  // left of its left edge: no column is made of it.
  struct Piece {
    std::u16string text;
    float x, step;
  };
  struct Case {
    const char* name;
    std::vector<Piece> row3;
  } cases[] = {
      {"after two words of the left column", {{u"ab", 100, 6}, {u"ab", 125, 6}, {u"x", 299.5f, 0.5f}, {u"cd", 310, 6}}},
      {"a number reaching into the right column", {{u"1", 299.2f, 1.5f}, {u"c", 300.5f, 0.5f}}},
  };
  for (const Case& c : cases) {
    Sheet s;
    s.Row(2, 114, {{u"1.00", 100}, {u"2.00", 300}});
    for (const Piece& piece : c.row3) {
      TextToken* t = MakeText(piece.text, piece.x, piece.step, 128, 10);
      t->row = 3;
      t->lineY = 128;
      t->isNumber = IsNumber(piece.text, false, 0, false);
      s.chain.push_back(t);
    }
    Token* first = s.Finish();
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    std::vector<float> x1s(250, -1), x2s(250, -1);
    x1s[0] = 100;
    x2s[0] = 150;
    x1s[1] = 300;
    x2s[1] = 350;
    int count = 2, index = 0;
    const std::vector<float> lefts = {100, 300}, rights = {150, 350};
    f.AlignNumberColumns(first, x1s, x2s, count, lefts, 100, 400, 2, rights, 2, 2, 0, index, 2, 10000, 3);
    EXPECT_EQ(count, 2) << c.name;
    EXPECT_EQ(index, 1) << c.name;
    for (int k = 0; k < count; ++k)
      EXPECT_LT(x1s[static_cast<size_t>(k)], x2s[static_cast<size_t>(k)]) << c.name << " column " << k;
  }
}

TEST(CustEForecast, AlignNumberColumnsSmoothsAfterTheLastTokenItLookedAt) {
  // A token left out of the smoothing (it ends left of column 0's right
  // edge) does not stand between a gap word and the word of column 0 before
  // it: the gap word opens column 1.
  Sheet s;
  s.Row(2, 114, {{u"1.00", 100}, {u"2.00", 300}});
  s.Row(3, 128, {{u"abcdefgh", 110}});
  s.Row(4, 142, {{u"s", 50}});
  s.Row(3, 128, {{u"word", 200}});
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s(250, -1), x2s(250, -1);
  x1s[0] = 100;
  x2s[0] = 150;
  x1s[1] = 300;
  x2s[1] = 350;
  int count = 2, index = 0;
  const std::vector<float> lefts = {100, 300}, rights = {150, 350};
  f.AlignNumberColumns(first, x1s, x2s, count, lefts, 100, 400, 2, rights, 2, 2, 0, index, 2, 10000, 4);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(index, 1);
  EXPECT_FLOAT_EQ(x1s[0], 50);
  EXPECT_FLOAT_EQ(x2s[0], 150);
  EXPECT_FLOAT_EQ(x1s[1], 200);
  EXPECT_FLOAT_EQ(x2s[1], 350);
}

TEST(CustEForecast, ColumnOperationsTakeTheHitPointFromTheLeftEdgeAsItStands) {
  // "b" starts 0.3 points past the column's right edge: with the left edge
  // cut to a whole point it would lie in the column and split it.
  Sheet s;
  s.Row(2, 114, {{u"a", 110}});
  TextToken* b = MakeText(u"b", 150.6f, 0.5f, 114, 10);
  b->row = 2;
  b->lineY = 114;
  s.chain.push_back(b);
  Token* first = s.Finish();
  CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
  std::vector<float> x1s(250, -1), x2s(250, -1);
  x1s[0] = 100;
  x2s[0] = 150.3f;
  int count = 1, last = 0;
  f.SplitColumnsAtTokenPairs(first, x1s, x2s, count, last, 0, 2, 2);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(last, 0);
  EXPECT_FLOAT_EQ(x2s[0], 150.3f);
}

TEST(CustEForecast, RowTestsReadOnlySelectedTokens) {
  struct Case {
    const char* name;
    bool selected;
    bool headerLike;
    bool fills;
  } cases[] = {
      // A number first in the span ends the header test; a filled row
      // confirms the columns.
      {"the tokens of row 2 selected", true, false, true},
      // Left out, the number neither ends the header test nor fills a row.
      {"the first tokens of row 2 outside the selection", false, true, false},
  };
  for (const Case& c : cases) {
    Sheet s;
    s.Row(1, 100, {{u"Head", 100}});
    s.Row(2, 114, {{u"12.50", 100}, {u"def", 200}});
    s.chain[1]->selected = c.selected;
    s.chain[2]->selected = c.selected;
    s.Row(2, 114, {{u"Total", 160}});
    s.Row(3, 128, {{u"abd", 100}});
    Token* first = s.Finish();
    CustEForecast f(s.page, s.tz.get(), nullptr, s.options);
    const std::vector<float> lefts = {100, 200}, lefts2 = {150, 250}, rights = {190, 290};
    EXPECT_EQ(f.IsHeaderLikeRow(first, lefts, lefts2, rights, 1, 1, false, 1, 0), c.headerLike) << c.name;
    const std::vector<float> X1s = {100, 200}, X2s = {190, 290};
    EXPECT_EQ(f.CheckRowFillsColumns(0.15, first, X1s, X2s, 2, 1, 0, 5, false, 0, 0, -1), c.fills) << c.name;
  }
}

TEST(CustEForecast, NumberGroupings) {
  struct Case {
    std::u16string text;
    int plain, europ;
  };
  for (const Case& c : std::vector<Case>{{u"", 0, 0},
                                         {u"1234", 1, 1},
                                         {u"1,234", 1, 1},
                                         {u"1,23", 0, 1},
                                         {u"1,234.50", 1, 0},
                                         {u"12,34.5", 0, 0},
                                         {u"1.2.3", 0, 0},
                                         {u"1.234", 1, 2},
                                         {u"1.234,50", 0, 2},
                                         {u"12.34", 1, 0},
                                         {u"1.234.567,8", 0, 2},
                                         {u"1,2,3", 0, 0},
                                         {u"abc", 0, 0},
                                         {u"12a", 0, 0}}) {
    const std::string name(c.text.begin(), c.text.end());
    EXPECT_EQ(IsPointDecimalNumber(c.text) ? 1 : 0, c.plain) << name;
    EXPECT_EQ(GetCommaDecimalNumberType(c.text), c.europ) << name;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
