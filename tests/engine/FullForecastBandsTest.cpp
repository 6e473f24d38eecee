// The full forecast's running heads and feet, page-number labels, the
// layout tests, the small page services and the section writer, on
// hand-made pages, and the driver over pages with a running head, a
// "Page N of 3" foot and a table.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/FullForecast.h"
#include "engine/forecast/BandSpots.h"
#include "engine/forecast/BandTally.h"
#include "engine/forecast/FullForecastCallState.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/forecast/LeadLineStarts.h"
#include "engine/forecast/LineStartIndex.h"
#include "engine/options/Options.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"

#include "common/StringConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace TokenTestSupport;

// One line of a hand-made page: its y (bottom, points) and its words at x.
struct HandLine {
  int y;
  std::vector<std::pair<std::u16string, float>> words;
};

// Pages of hand-made reading-order tokens (rows numbered from 1, 10 pt
// text, 6 pt per glyph), with their engine pages.
struct HandPages {
  TestDocument doc;
  FullForecast::PageList pages;
  FullForecast::TokenizerList tokenizers;
  void Add(const std::vector<HandLine>& lines, double height = 792) {
    auto page = doc.AddPage(612, height);
    std::vector<Token*> chain;
    int row = 0;
    for (const HandLine& line : lines) {
      ++row;
      for (const auto& w : line.words) {
        TextToken* t = MakeText(w.first, w.second, 6, static_cast<float>(line.y), 10);
        t->row = row;
        t->lineY = line.y;
        t->isNumber = !w.first.empty() && w.first.find_first_not_of(u"0123456789") == std::u16string::npos;
        chain.push_back(t);
      }
    }
    auto tz = std::shared_ptr<Tokenizer>(SequentialOf(chain).release());
    tz->Page = page;
    pages.push_back(page);
    tokenizers.push_back(tz);
  }
  std::vector<std::u16string> Marked(int page) const {
    std::vector<std::u16string> out;
    for (const Token* t = tokenizers[page]->sequentialTokens; t; t = t->next)
      if (t->headerFooter)
        out.push_back(t->AsText().GetText());
    return out;
  }
};

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Body words that differ from page to page (and hold no numbers, which
// change from page to page like page numbers do).
const std::u16string kWords[] = {u"Apples",  u"Pears",  u"Plums", u"Lemons", u"Figs",   u"Dates", u"Grapes",
                                 u"Cherries", u"Olives", u"Limes", u"Melons", u"Quinces", u"Kiwis"};

TEST(ForecastBands, HeaderOfARepeatedTitle) {
  Options options;
  FullForecast f(options);
  HandPages hp;
  for (int i = 0; i < 3; ++i)
    hp.Add({{40, {{u"ACME", 72}, {u"Annual", 120}}},
            {80, {{kWords[i], 72}, {kWords[i + 3], 300}}},
            {100, {{kWords[i + 6], 72}, {kWords[i + 9], 300}}}});
  int left = -1, right = -1, end = 3, rowY = -1;
  EXPECT_EQ(f.CalcHeaderOrFooterCustE(0, hp.pages, hp.tokenizers, left, right, 0, end, rowY, false, nullptr), 40);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(left, 720);
  EXPECT_EQ(right, 1560);
  EXPECT_EQ(rowY, -1);
  for (int p = 0; p < 3; ++p)
    EXPECT_EQ(hp.Marked(p), (std::vector<std::u16string>{u"ACME", u"Annual"})) << p;
}

TEST(ForecastBands, HeadsThatChangeByAPageNumber) {
  Options options;
  FullForecast f(options);
  HandPages hp;
  for (int i = 1; i <= 3; ++i)
    hp.Add({{30, {{U("- " + std::to_string(i) + " -"), 280}}},
            {80, {{kWords[i], 72}, {kWords[i + 3], 300}}},
            {95, {{kWords[i + 6], 72}, {kWords[i + 9], 300}}}});
  int left = -1, right = -1, end = 3, rowY = -1;
  EXPECT_EQ(f.CalcHeaderOrFooterCustE(0, hp.pages, hp.tokenizers, left, right, 0, end, rowY, true, nullptr), 30);
  for (int p = 0; p < 3; ++p)
    EXPECT_EQ(hp.Marked(p).size(), 1u) << p;
}

TEST(ForecastBands, FootWithPageNOf3) {
  Options options;
  FullForecast f(options);
  HandPages hp;
  for (int i = 1; i <= 3; ++i)
    hp.Add({{100, {{kWords[i], 72}, {kWords[i + 3], 300}}},
            {700, {{kWords[i + 6], 72}, {kWords[i + 9], 300}}},
            {760, {{U("Page " + std::to_string(i) + " of 3"), 280}}}});
  int left = -1, right = -1, end = 3, rowY = -1;
  const int footer =
      f.CalcHeaderOrFooterCustE(1, hp.pages, hp.tokenizers, left, right, 0, end, rowY, true, nullptr);
  // The band reaches from the page foot up to the foot line's top.
  EXPECT_EQ(footer, 792 - 750);
  for (int p = 0; p < 3; ++p)
    EXPECT_EQ(hp.Marked(p), (std::vector<std::u16string>{U("Page " + std::to_string(p + 1) + " of 3")})) << p;
  // The body lines stay out of the band.
  EXPECT_LT(footer, 792 - 700);
}

TEST(ForecastBands, APageNumberBesideTheFootIsToleratedOnEveryPage) {
  // The first page's foot has no number; on the later pages a number
  // stands on the foot's line. Each page may hold one such number inside
  // the band, so the foot goes on over all three pages.
  for (bool mayShorten : {true, false}) {
    Options options;
    FullForecast f(options);
    HandPages hp;
    hp.Add({{100, {{kWords[0], 72}, {kWords[3], 300}}},
            {700, {{kWords[6], 72}, {kWords[9], 300}}},
            {760, {{u"Confidential", 300}}}});
    for (int i = 1; i <= 2; ++i)
      hp.Add({{100, {{kWords[i], 72}, {kWords[i + 3], 300}}},
              {700, {{kWords[i + 6], 72}, {kWords[i + 9], 300}}},
              {760, {{u"Confidential", 72}, {U(std::to_string(i + 1)), 500}}}});
    int left = -1, right = -1, end = 3, rowY = -1;
    const int footer =
        f.CalcHeaderOrFooterCustE(1, hp.pages, hp.tokenizers, left, right, 0, end, rowY, mayShorten, nullptr);
    EXPECT_EQ(footer, 792 - 750) << mayShorten;
    EXPECT_EQ(end, 3) << mayShorten;
    for (int p = 0; p < 3; ++p)
      EXPECT_EQ(hp.Marked(p), (std::vector<std::u16string>{u"Confidential"})) << p << " " << mayShorten;
  }
}

TEST(ForecastBands, HeadsThatAlternateGiveTheSmallerDepthWhereverTheRunStarts) {
  // Odd pages open with one title at y 40, even pages with another at
  // y 50; page 0 is no part of the run. The first comparison fails and
  // makes the alternation pending, counted from the run's first page.
  Options options;
  FullForecast f(options);
  HandPages hp;
  hp.Add({{60, {{u"Cover", 72}, {u"page", 300}}}});
  for (int p = 1; p <= 4; ++p)
    hp.Add({{p % 2 ? 40 : 50, {{p % 2 ? u"OddTitle" : u"EvenHeading", 72}}},
            {80, {{kWords[p], 72}, {kWords[p + 3], 300}}},
            {100, {{kWords[p + 6], 72}, {kWords[p + 8], 300}}}});
  int left = -1, right = -1, end = 5, rowY = -1;
  EXPECT_EQ(f.CalcHeaderOrFooterCustE(0, hp.pages, hp.tokenizers, left, right, 1, end, rowY, false, nullptr), 40);
  EXPECT_EQ(end, 5);
  EXPECT_EQ(hp.Marked(3), (std::vector<std::u16string>{u"OddTitle"}));
  EXPECT_EQ(hp.Marked(4), (std::vector<std::u16string>{u"EvenHeading"}));
}

TEST(ForecastBands, NoBandAndFailures) {
  Options options;
  FullForecast f(options);
  HandPages hp;
  hp.Add({{40, {{u"Title", 72}, {u"Words", 150}}}});
  int left = -1, right = -1, end = 1, rowY = -1;
  // A run of one page has no band and marks nothing.
  EXPECT_EQ(f.CalcHeaderOrFooterCustE(0, hp.pages, hp.tokenizers, left, right, 0, end, rowY, true, nullptr), -1);
  EXPECT_TRUE(hp.Marked(0).empty());
  // Different first lines: no band.
  hp.Add({{40, {{u"Other", 72}, {u"Heading", 150}}}});
  end = 2;
  EXPECT_EQ(f.CalcHeaderOrFooterCustE(0, hp.pages, hp.tokenizers, left, right, 0, end, rowY, true, nullptr), -1);
  FullForecast::TokenizerList shorter(1, hp.tokenizers[0]);
  EXPECT_EQ(ErrorOf([&] { f.CalcHeaderOrFooterCustE(0, hp.pages, shorter, left, right, 0, end, rowY, true, nullptr); }),
            "WRT::wrongParam|2|");
  EXPECT_EQ(
      ErrorOf([&] { f.CalcHeaderOrFooterCustE(-4, hp.pages, hp.tokenizers, left, right, 0, end, rowY, true, nullptr); }),
      "WRT::wrongParam|-4|");
  EXPECT_EQ(ErrorOf([&] { f.CalcHeaderOrFooterCustE(0, {}, {}, left, right, 0, end, rowY, true, nullptr); }),
            "WRT::wrongParam|0|");
}

TEST(ForecastBands, PagesOutOfSequence) {
  TestDocument doc;
  auto a = doc.AddPage();
  auto b = doc.AddPage();
  auto c = doc.AddPage(612, 800);
  auto d = doc.AddPage(612, 792.5);
  auto tokenizerOf = [](const std::shared_ptr<Page>& page) {
    auto tz = std::shared_ptr<Tokenizer>(SequentialOf({}).release());
    tz->Page = page;
    return tz;
  };
  const auto ta = tokenizerOf(a), tb = tokenizerOf(b), tc = tokenizerOf(c), td = tokenizerOf(d);
  EXPECT_FALSE(IsPageOutOfSequence(*ta, *tb, 1, 0, 1));
  EXPECT_TRUE(IsPageOutOfSequence(*ta, *tb, 2, 0, 1));  // a gap in the numbers
  EXPECT_TRUE(IsPageOutOfSequence(*tb, *tc, 1, 0, 1));  // 8 points taller
  EXPECT_FALSE(IsPageOutOfSequence(*ta, *td, 3, 0, 1)); // half a point
  const auto none = tokenizerOf(nullptr);
  EXPECT_TRUE(IsPageOutOfSequence(*ta, *none, 1, 0, 1)) << "a tokenizer without a page follows nothing";
}

TEST(ForecastBands, PageLabelsJoinTheirNumbers) {
  Options options;
  FullForecast f(options);
  HandPages hp;
  for (int i = 1; i <= 2; ++i)
    hp.Add({{760, {{u"Page:", 250}, {U(std::to_string(i)), 290}}}, {770, {{u"PAGE", 250}, {u"7", 280}}}});
  f.MergePageNumberLabels(0, 1, 760, hp.tokenizers);
  for (int p = 0; p < 2; ++p) {
    const std::vector<std::u16string> texts = Texts(hp.tokenizers[p]->sequentialTokens);
    ASSERT_EQ(texts.size(), 3u) << p;
    EXPECT_EQ(texts[0].substr(0, 6), u"Page: ") << p;
    EXPECT_EQ(texts[0].back(), U(std::to_string(p + 1))[0]) << p;
    // Four letters alone are too short a label.
    EXPECT_EQ(texts[1], u"PAGE");
  }
}

ColumnData WidthSet(std::vector<std::pair<int, int>> columns, int textWidth, std::vector<int> flags = {},
               int lineHeight = 100) {
  ColumnData s;
  for (auto& c : columns) {
    s.Lefts.push_back(c.first);
    s.Rights.push_back(c.second);
  }
  s.Resize(columns.size());
  for (size_t i = 0; i < flags.size() && i < columns.size(); ++i)
    s.Flags[i] = flags[i];
  s.TextWidth = textWidth;
  s.LineHeight = lineHeight;
  return s;
}

TEST(ForecastLayoutTests, RunningTextAgainstTables) {
  struct Case {
    const char* name;
    ColumnData set;
    bool twoColumn, label, running;
  } cases[] = {
      {"two text columns", WidthSet({{0, 480}, {520, 1000}}, 1000), true, false, true},
      {"a number column", WidthSet({{0, 480}, {520, 1000}}, 1000, {0, 1}), false, false, false},
      {"label and text", WidthSet({{0, 80}, {120, 1000}}, 1000), false, true, true},
      {"three columns", WidthSet({{0, 200}, {300, 500}, {600, 1000}}, 1000), false, false, false},
      {"one wide column", WidthSet({{0, 900}}, 1000), false, false, true},
      {"one narrow column", WidthSet({{0, 300}}, 1000), false, false, false},
      {"a table of two", WidthSet({{0, 200}, {700, 800}}, 1000, {0, 1}), false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullForecast::IsTwoColumnPageLayout(c.set), c.twoColumn) << c.name;
    EXPECT_EQ(FullForecast::IsLabelTextLayout(c.set), c.label) << c.name;
    EXPECT_EQ(FullForecast::IsRunningTextLayout(c.set), c.running) << c.name;
  }
  const ColumnRow row = FullForecast::MakeColumnRow(3);
  EXPECT_EQ(row.Columns.size(), 3u);
  EXPECT_EQ(row.Tag, 0xFFFFFFFFu);
  EXPECT_EQ(row.Top, -1);
  EXPECT_EQ(row.Bottom, 0);
}

TEST(ForecastLayoutTests, DrawParametersStartFromTheirDefaultsAndTwoOptions) {
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines);
    Options options;
    options.SetLinesToRTF(lines);
    options.SetShadingTilingOn(!lines);
    DrawParams p;
    // Every field set against its default first, so that each is written.
    p.text = p.images = p.vectors = false;
    p.vectorPictures = p.reducedGlyphGapRows = p.plainTokens = p.forSpreadsheet = p.templateColumns = p.Flag10 = true;
    p.formFieldMode = 0;
    p.glyphGeometries = false;
    InitDrawParams(p, options);
    EXPECT_TRUE(p.text && p.images && p.vectors && p.glyphGeometries);
    EXPECT_FALSE(p.vectorPictures || p.reducedGlyphGapRows || p.plainTokens || p.forSpreadsheet || p.templateColumns ||
                 p.Flag10);
    EXPECT_EQ(p.formFieldMode, 2);
    EXPECT_EQ(p.linesToRTF, lines);
    EXPECT_EQ(p.shadingTiling, !lines);
  }
}

TEST(ForecastLayoutTests, TheForecastDrawsInTableModeWithoutPicturesOrGlyphGeometries) {
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines);
    Options options;
    options.SetLinesToRTF(lines);
    options.SetShadingTilingOn(!lines);
    DrawParams p;
    FullForecast::InitForecastDrawParams(p, options);
    // Changed from the converters' defaults.
    EXPECT_FALSE(p.images);
    EXPECT_FALSE(p.vectors);
    EXPECT_TRUE(p.forSpreadsheet);
    EXPECT_TRUE(p.Flag10);
    EXPECT_FALSE(p.glyphGeometries);
    // Kept as the defaults give them.
    EXPECT_TRUE(p.text);
    EXPECT_FALSE(p.vectorPictures || p.reducedGlyphGapRows || p.plainTokens || p.templateColumns);
    EXPECT_EQ(p.formFieldMode, 2);
    EXPECT_EQ(p.linesToRTF, lines);
    EXPECT_EQ(p.shadingTiling, !lines);
  }
}

TEST(ForecastPageServices, CopyShiftAndWiden) {
  Options options;
  FullForecast f(options);
  HandPages hp;
  hp.Add({{40, {{u"a", 72}}}, {60, {{u"b", 72}, {u"c", 200}}}, {80, {{u"d", 72}}}});
  Token* head = nullptr;
  Token* tail = nullptr;
  int last = -1;
  // fromY is excluded, toY included.
  f.CopyLineRange(head, *hp.tokenizers[0], 40, 60, 100, 5, last, tail);
  EXPECT_EQ(Texts(head), (std::vector<std::u16string>{u"b", u"c"}));
  EXPECT_EQ(last, 2);
  EXPECT_EQ(head->lineY, 160);
  EXPECT_EQ(head->row, 7);
  EXPECT_FLOAT_EQ(head->bottom, 160);
  EXPECT_EQ(tail->prev, head);
  f.CopyLineRange(head, *hp.tokenizers[0], 60, 80, 0, 0, last, tail);
  EXPECT_EQ(Texts(head), (std::vector<std::u16string>{u"b", u"c", u"d"}));
  DeleteTokenChain(head);

  int shift = -1;
  EXPECT_TRUE(f.IsUniformShift({100, 300, 500}, {140, 335, 545}, shift));
  EXPECT_EQ(shift, 40);
  EXPECT_FALSE(f.IsUniformShift({100, 300, 500}, {140, 380, 545}, shift));
  EXPECT_FALSE(f.IsUniformShift({}, {1}, shift));
  EXPECT_EQ(shift, 0);
  // A second list without an edge gives no shift either, not a read past
  // its end.
  shift = -1;
  EXPECT_FALSE(f.IsUniformShift({100}, {}, shift));
  EXPECT_EQ(shift, 0);
  // The tolerance is three points on the forecast's own grid.
  f.GridFactor = 20;
  EXPECT_TRUE(f.IsUniformShift({100, 300, 500}, {140, 380, 545}, shift));
  f.GridFactor = 10;

  std::vector<ColumnRow> rows(2);
  rows[0].Columns = {{150, 100}, {400, 50}};
  rows[1].Columns = {{50, 100}, {2000, 10}};
  f.WidenRowsToSpan(rows, 0, 2005);
  EXPECT_EQ(rows[0].Columns.front(), (ColumnRow::Column{0, 148}));
  EXPECT_EQ(rows[0].Columns.back(), (ColumnRow::Column{452, 1553}));
  EXPECT_EQ(rows[1].Columns.front(), (ColumnRow::Column{0, 150}));
  EXPECT_EQ(rows[1].Columns.back(), (ColumnRow::Column{2000, 10}));
  std::vector<ColumnRow> unchanged = rows;
  f.WidenRowsToSpan(rows, -1, 500);
  f.WidenRowsToSpan(rows, 600, 500);
  EXPECT_EQ(rows, unchanged);
  // A new last column needs ten points to the span's end on the forecast's
  // own grid: with 20 units a point, 150 units are too few.
  std::vector<ColumnRow> one(1);
  one[0].Columns = {{0, 450}};
  f.GridFactor = 20;
  f.WidenRowsToSpan(one, 0, 600);
  f.GridFactor = 10;
  EXPECT_EQ(one[0].Columns, (std::vector<ColumnRow::Column>{{0, 600}}));
}

TEST(ForecastPageServices, HeaderRowsFitWhenTheTableBelowHasColumnsEnough) {
  Options options;
  FullForecast f(options);
  auto rowOf = [](size_t columns, int32_t top, int32_t bottom) {
    ColumnRow row;
    row.Top = top;
    row.Bottom = bottom;
    for (size_t k = 0; k < columns; ++k)
      row.Columns.push_back({static_cast<int32_t>(100 * k), 80});
    return row;
  };
  struct Case {
    const char* what;
    int depth;
    size_t headerColumns, tableColumns;
    bool secondRow;
    float bodyBottom; // the header token ends at 100; font size 10
    bool accepted;
  };
  const Case cases[] = {
      {"body close below, three columns", 120, 2, 3, false, 120, true},
      {"body close below, two columns", 120, 2, 2, false, 120, false},
      {"body 5 font sizes below, six columns", 120, 4, 6, false, 160, true},
      {"body far below, header too narrow", 120, 3, 6, false, 160, false},
      {"body far below, five columns", 120, 5, 5, false, 200, false},
      {"a first of two rows 100 high", 120, 2, 3, true, 120, false},
      {"no header depth", 0, 2, 3, false, 120, false},
      {"no body token below the header", 120, 2, 3, false, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextToken* head = MakeText(u"Head", 72, 5, 100);
    head->lineY = 100;
    TextToken* body = MakeText(u"12", 72, 5, c.bodyBottom);
    body->lineY = static_cast<int32_t>(c.bodyBottom);
    TextToken* start = MakeText(u"Title", 72, 5, 50);
    start->lineY = 50;
    auto tz = SequentialOf({start, head, body});
    std::vector<ColumnRow> table{rowOf(c.tableColumns, 0, 100)};
    if (c.secondRow)
      table.push_back(rowOf(c.tableColumns, 100, 300));
    tz->SetColSetStructs(table);
    const std::vector<ColumnRow> header{rowOf(c.headerColumns, 0, 100)};
    EXPECT_EQ(f.AcceptsHeaderRows(c.depth, head, header, tz.get(), start, head), c.accepted);
  }
  // Without a tokenizer, a last header token or header rows there is
  // nothing to fit, and nothing is read through them.
  TextToken* head = MakeText(u"Head", 72, 5, 100);
  head->lineY = 100;
  auto tz = SequentialOf({head});
  tz->SetColSetStructs({rowOf(3, 0, 100)});
  const std::vector<ColumnRow> header{rowOf(2, 0, 100)};
  EXPECT_FALSE(f.AcceptsHeaderRows(120, head, header, nullptr, head, head));
  EXPECT_FALSE(f.AcceptsHeaderRows(120, head, header, tz.get(), head, nullptr));
  EXPECT_FALSE(f.AcceptsHeaderRows(120, nullptr, header, tz.get(), head, head));
  EXPECT_FALSE(f.AcceptsHeaderRows(120, head, {}, tz.get(), head, head));
}

TEST(ForecastBandColSets, GroupsInOrderOrNothing) {
  std::vector<ColumnData> sets = {WidthSet({{0, 10}}, 100), WidthSet({{0, 20}}, 100), WidthSet({{0, 30}}, 100)};
  std::vector<TableSegment> segments = {{30, 60, 3, 40, 0, 1}, {70, 90, 2, 80, 2, 1}, {30, 60, 3, 40, 1, 2}};
  auto band = [](int group, int page, int bottom) { return TableSegment{bottom - 1, bottom, 1, bottom, group, page}; };
  std::vector<TableSegment> dest;
  std::vector<ColumnData> destSets;
  Options options;
  FullForecast f(options);
  f.CollectBandColSets({band(0, 1, 40), band(0, 2, 40), band(1, 1, 80), band(2, 2, 50)}, dest, destSets, sets,
                       segments);
  ASSERT_EQ(destSets.size(), 3u);
  EXPECT_EQ(dest.size(), 4u);
  EXPECT_EQ(destSets[0].Rights[0], 10);
  EXPECT_EQ(destSets[1].Rights[0], 30);
  EXPECT_EQ(destSets[2].Rights[0], 20);
  // Group numbers out of order, or a band no segment holds: nothing.
  f.CollectBandColSets({band(0, 1, 40), band(2, 1, 80)}, dest, destSets, sets, segments);
  EXPECT_TRUE(dest.empty());
  EXPECT_TRUE(destSets.empty());
  f.CollectBandColSets({band(0, 3, 40)}, dest, destSets, sets, segments);
  EXPECT_TRUE(dest.empty());
  f.CollectBandColSets({band(0, 1, 40)}, dest, destSets, sets, {});
  EXPECT_TRUE(destSets.empty());
  // The first band's group is a change too: a group -1 there is out of order.
  f.CollectBandColSets({band(-1, 1, 40), band(0, 1, 40)}, dest, destSets, sets, segments);
  EXPECT_TRUE(dest.empty());
  EXPECT_TRUE(destSets.empty());
}

ColumnRow Row(int top, int bottom, std::vector<ColumnRow::Column> columns) {
  ColumnRow r;
  r.Top = top;
  r.Bottom = bottom;
  r.Columns = std::move(columns);
  return r;
}

TEST(ForecastSectionWriter, RowsBandsShiftAndData) {
  StartedEngine engine;
  Options options;
  {
    // One page, one forecast row: its top below the header band and 2
    // points above the first text row, its bottom 2 points lower.
    FullForecast f(options);
    HandPages hp;
    hp.Add({{100, {{u"Item", 72}, {u"12", 300}}}, {114, {{u"Fees", 72}, {u"13", 300}}}});
    hp.tokenizers[0]->tableRows = {Row(20, 114, {{720, 240}, {3000, 120}})};
    Token* tokens = hp.tokenizers[0]->sequentialTokens;
    f.WriteSections(hp.tokenizers[0], tokens, nullptr, 0, 1, 0, 792, 30, -1, {}, {}, hp.pages, 0, 0, nullptr,
                    nullptr);
    ASSERT_NE(hp.pages[0]->GetCSData(), nullptr);
    EXPECT_FALSE(f.NoTableRows);
    EXPECT_EQ(hp.tokenizers[0]->tableRows[0].Top, 88);
    // 2 points lower (the section build may add its own margin).
    EXPECT_GE(hp.tokenizers[0]->tableRows[0].Bottom, 116);
    EXPECT_LE(hp.tokenizers[0]->tableRows[0].Bottom, 118);
    EXPECT_EQ(hp.pages[0]->GetCSData()->GetTables().size(), 1u);
  }
  {
    // The first selected text token is not the first of its row in the
    // list: the row's top is that of its highest text token, selected or
    // not, wherever it stands in the list.
    FullForecast f(options);
    HandPages hp;
    hp.Add({{100, {{u"Item", 72}, {u"12", 300}}}, {114, {{u"Fees", 72}, {u"13", 300}}}});
    Token* head = hp.tokenizers[0]->sequentialTokens;
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->next, nullptr);
    ASSERT_EQ(head->row, head->next->row);
    head->selected = false;
    head->SetTop(80);
    hp.tokenizers[0]->tableRows = {Row(20, 114, {{720, 240}, {3000, 120}})};
    Token* tokens = head;
    f.WriteSections(hp.tokenizers[0], tokens, nullptr, 0, 1, 0, 792, 30, -1, {}, {}, hp.pages, 0, 0, nullptr,
                    nullptr);
    EXPECT_EQ(hp.tokenizers[0]->tableRows[0].Top, 78);
  }
  {
    // An even first page with a shift of 40: the columns move 4 points
    // left, the range's shift is 4 points; a page that has data keeps it.
    FullForecast f(options);
    HandPages hp;
    hp.Add({{100, {{u"x", 72}}}});
    hp.Add({{100, {{u"Item", 72}, {u"12", 300}}}, {114, {{u"Fees", 72}, {u"13", 300}}}});
    hp.Add({{100, {{u"y", 72}}}});
    auto mine = std::make_shared<CSData>();
    hp.pages[2]->SetCSData(mine);
    hp.tokenizers[1]->tableRows = {Row(90, 114, {{720, 240}, {3000, 120}})};
    Token* tokens = hp.tokenizers[1]->sequentialTokens;
    f.WriteSections(hp.tokenizers[1], tokens, nullptr, 1, 3, 1584, 792, -1, 40, {},
                    {Row(752, 780, {{2800, 400}})}, hp.pages, 40, 1, nullptr, nullptr);
    ASSERT_NE(hp.pages[1]->GetCSData(), nullptr);
    EXPECT_DOUBLE_EQ(hp.pages[1]->GetCSData()->GetPageRangeProps().GetEvenPagesShift(), 4);
    EXPECT_EQ(hp.pages[2]->GetCSData(), mine);
    // The run's stacked bodies have served: its reading chain is gone.
    EXPECT_EQ(tokens, nullptr);
    EXPECT_EQ(hp.tokenizers[1]->sequentialTokens, nullptr);
    const auto& rows = hp.tokenizers[1]->tableRows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Columns[0].x, 680);
    // The run's last table row ends 2 points above the footer row.
    EXPECT_EQ(rows[0].Bottom, 750);
    EXPECT_GT(rows[1].Top, rows[0].Bottom);
    EXPECT_GE(rows[1].Bottom, 780);
  }
  {
    // A row above all text (the driver's default structure, 1 to 10) keeps
    // its top: raised to 2 points above the text at y 100 it would end
    // above where it begins.
    FullForecast f(options);
    HandPages hp;
    hp.Add({{100, {{u"Item", 72}, {u"12", 300}}}});
    hp.tokenizers[0]->tableRows = {Row(1, 10, {{0, 50}, {100, 50}})};
    Token* tokens = hp.tokenizers[0]->sequentialTokens;
    f.WriteSections(hp.tokenizers[0], tokens, nullptr, 0, 1, 0, 792, -1, -1, {}, {}, hp.pages, 0, 0, nullptr,
                    nullptr);
    const auto& rows = hp.tokenizers[0]->tableRows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].Top, 1);
    EXPECT_LE(rows[0].Top, rows[0].Bottom);
  }
  {
    // A run over a footer band, without footer rows: a last row that ends
    // above the band keeps its bottom; one reaching into it ends 1 point
    // above it.
    for (const int bottom : {300, 1500}) {
      FullForecast f(options);
      HandPages hp;
      hp.Add({{100, {{u"Item", 72}, {u"12", 300}}}});
      hp.Add({{100, {{u"Fees", 72}, {u"13", 300}}}});
      hp.tokenizers[0]->tableRows = {Row(90, bottom, {{720, 240}, {3000, 120}})};
      Token* tokens = hp.tokenizers[0]->sequentialTokens;
      f.WriteSections(hp.tokenizers[0], tokens, nullptr, 0, 2, 792, 792, -1, 40, {}, {}, hp.pages, 0, 0, nullptr,
                      nullptr);
      const auto& rows = hp.tokenizers[0]->tableRows;
      ASSERT_FALSE(rows.empty());
      // (the section build may add its own margin of 2 points)
      EXPECT_GE(rows.back().Bottom, std::min(bottom, 792 - 40 - 1)) << bottom;
      EXPECT_LE(rows.back().Bottom, std::min(bottom, 792 - 40 - 1) + 2) << bottom;
    }
  }
  {
    // A shift beyond the limits is refused before any data is attached.
    FullForecast f(options);
    HandPages hp;
    hp.Add({{100, {{u"x", 72}}}});
    hp.tokenizers[0]->tableRows = {Row(90, 100, {{720, 60}})};
    Token* tokens = hp.tokenizers[0]->sequentialTokens;
    EXPECT_EQ(ErrorOf([&] {
                f.WriteSections(hp.tokenizers[0], tokens, nullptr, 0, 1, 0, 792, -1, -1, {}, {}, hp.pages, 5000, 0,
                                nullptr, nullptr);
              }).substr(0, 15),
              "WRT::outOfRange");
    EXPECT_EQ(hp.pages[0]->GetCSData(), nullptr);
  }
}

// Three pages: a running head, a table whose names and amounts differ from
// page to page, and "Page N of 3" at the foot.
void AddReportPage(TestDocument& doc, ConversionPages& list, int n, bool head = true) {
  auto page = doc.AddPage();
  if (head)
    page->AddText(u"ACME Holdings quarterly report", UnrotatedRect(72, 42, 300, 52), 1, 1);
  for (int line = 0; line < 6; ++line) {
    const double y = 112 + 14 * line;
    page->AddText(kWords[(n * 6 + line) % 13], UnrotatedRect(72, y, 140, y + 10), 2 + line, 1);
    page->AddText(U(std::to_string(100 + n * 17 + line) + ".50"), UnrotatedRect(250, y, 290, y + 10), 2 + line, 2);
    page->AddText(U(std::to_string(40 + n * 3 + line) + ".25"), UnrotatedRect(400, y, 440, y + 10), 2 + line, 3);
  }
  page->AddText(U("Page " + std::to_string(n) + " of 3"), UnrotatedRect(280, 742, 330, 752), 9, 1);
  list.push_back({page, Selections(1, page->GetUnrotatedRect())});
}

// A section holds the table lines and neither the head nor the foot.
bool HoldsTableBelowHead(const CSData& data) {
  for (const auto& s : data.GetTables()) {
    const Section::Band r = s->GetRect();
    if (r.Y1 <= 112 && r.Y2 >= 192)
      return r.Y1 > 52 && r.Y2 < 742;
  }
  return false;
}

TEST(FullForecastDriver, RunningHeadFootAndTableOverThreePages) {
  StartedEngine engine;
  Options options;
  for (bool wholeRange : {false, true}) {
    TestDocument doc;
    ConversionPages list;
    for (int n = 1; n <= 3; ++n)
      AddReportPage(doc, list, n);
    FullForecast f(options);
    f.Forecast(list, false, nullptr, false, wholeRange, nullptr);
    EXPECT_FALSE(f.NoTableRows) << wholeRange;
    const std::shared_ptr<CSData> data = list[0].page->GetCSData();
    ASSERT_NE(data, nullptr);
    // (Whether the pages form one range depends on the row build's
    // segments, which these hand-given tokens do not carry through: each
    // line becomes a table of its own. The generated ledger PDF checks the
    // runs through wrtprobe.)
    // In sequential mode the first page's tables come from the first run
    // tokenizer (the page drawn a second time): left unprepared, it would
    // hold no selected token and no laid-out line, and the first page no
    // table section.
    ASSERT_FALSE(data->GetTables().empty()) << wholeRange;
    if (wholeRange) {
      // Whole-range mode writes the final tables of each page: sections
      // over the table lines, none over the head (42 to 52) or the foot
      // (742 to 752).
      for (const ConversionPage& p : list) {
        ASSERT_NE(p.page->GetCSData(), nullptr);
        int covered = 0;
        for (const auto& section : p.page->GetCSData()->GetTables()) {
          const Section::Band r = section->GetRect();
          EXPECT_GT(r.Y1, 52);
          EXPECT_LT(r.Y2, 742);
          if (r.Y1 <= 192 && r.Y2 >= 112)
            ++covered;
        }
        EXPECT_GE(covered, 1);
      }
      continue;
    }
    // The head (42 to 52) and the foot (742 to 752) lie outside the
    // section of the table lines (112 to 192), which starts below the head.
    EXPECT_TRUE(HoldsTableBelowHead(*data)) << wholeRange;
  }
  {
    // One range per page.
    TestDocument doc;
    ConversionPages list;
    for (int n = 1; n <= 3; ++n)
      AddReportPage(doc, list, n);
    FullForecast f(options);
    f.Forecast(list, true, nullptr, false, false, nullptr);
    EXPECT_NE(list[0].page->GetCSData(), list[1].page->GetCSData());
    for (const ConversionPage& p : list) {
      ASSERT_NE(p.page->GetCSData(), nullptr);
      EXPECT_TRUE(HoldsTableBelowHead(*p.page->GetCSData()));
    }
  }
}

TEST(FullForecastDriver, AfterAPageWithoutBodyTheNextPageOpensARunWithItsOwnTables) {
  // Sequential mode over three pages of which the first holds only its
  // running head and foot: that run is written without a body, and the
  // second page opens the next run with the rows its own forecast found.
  StartedEngine engine;
  Options options;
  TestDocument doc;
  ConversionPages list;
  {
    auto page = doc.AddPage();
    page->AddText(u"ACME Holdings quarterly report", UnrotatedRect(72, 42, 300, 52), 1, 1);
    page->AddText(u"Page 1 of 3", UnrotatedRect(280, 742, 330, 752), 2, 1);
    list.push_back({page, Selections(1, page->GetUnrotatedRect())});
  }
  for (int n = 2; n <= 3; ++n)
    AddReportPage(doc, list, n);
  FullForecast f(options);
  f.Forecast(list, false, nullptr, false, false, nullptr);
  EXPECT_FALSE(f.WholeRange);
  EXPECT_FALSE(f.NoTableRows);
  ASSERT_NE(list[0].page->GetCSData(), nullptr);
  ASSERT_NE(list[1].page->GetCSData(), nullptr);
  EXPECT_NE(list[0].page->GetCSData(), list[1].page->GetCSData());
  EXPECT_TRUE(HoldsTableBelowHead(*list[1].page->GetCSData()));
}

TEST(FullForecastDriver, RaisedTopsKeepTheTablesOfPagesUnderARunningHead) {
  // Each page's reading order starts with its running head, so each page
  // loses its selection; its table stays, written as a section.
  StartedEngine engine;
  Options options;
  TestDocument doc;
  ConversionPages list;
  for (int n = 1; n <= 3; ++n)
    AddReportPage(doc, list, n);
  FullForecast f(options);
  f.Forecast(list, true, nullptr, true, true, nullptr);
  for (const ConversionPage& p : list) {
    ASSERT_NE(p.page->GetCSData(), nullptr);
    int covered = 0;
    for (const auto& section : p.page->GetCSData()->GetTables()) {
      const Section::Band r = section->GetRect();
      if (r.Y1 <= 192 && r.Y2 >= 112)
        ++covered;
    }
    EXPECT_GE(covered, 1) << p.page->GetNo();
  }
}

TEST(FullForecastDriver, AFootWithoutAHeadIsFoundAgainFromTheChunksFirstPage) {
  // The document-wide search finds the foot alone; the chunk looks for both
  // bands again from its first page on, and the foot stays out of every
  // page's sections.
  StartedEngine engine;
  Options options;
  TestDocument doc;
  ConversionPages list;
  for (int n = 1; n <= 3; ++n)
    AddReportPage(doc, list, n, false);
  FullForecast f(options);
  f.Forecast(list, false, nullptr, false, true, nullptr);
  EXPECT_TRUE(f.WholeRange);
  EXPECT_FALSE(f.NoTableRows);
  for (const ConversionPage& p : list) {
    ASSERT_NE(p.page->GetCSData(), nullptr);
    int covered = 0;
    for (const auto& section : p.page->GetCSData()->GetTables()) {
      const Section::Band r = section->GetRect();
      EXPECT_LT(r.Y2, 742);
      if (r.Y1 <= 192 && r.Y2 >= 112)
        ++covered;
    }
    EXPECT_GE(covered, 1);
  }
}

TEST(FullForecastChunks, AHeaderCutAboveThePageTopStillLooksForAFootBelowIt) {
  // Three pages with a running head at 52 and a two-word line just above
  // the page top (line y -1, its band's top -2), which the second page
  // repeats in its body. The line's bands lie in the header band and in
  // the body, so the header depth is cut back to 1 point above that top:
  // -3. The foot is looked for from a top of at least 1 all the same: the
  // depth + 2, -1, is a request the band search refuses, and on the last
  // page, which has no header search of its own, that refusal would end
  // the whole forecast with no page written.
  StartedEngine engine;
  Options options;
  HandPages hp;
  for (int n = 0; n < 3; ++n) {
    std::vector<HandLine> lines{{-1, {{u"Carried", 72}, {u"forward", 140}}}, {52, {{u"ACME", 72}, {u"Holdings", 150}}}};
    for (int line = 0; line < 4; ++line)
      lines.push_back(
          {112 + 14 * line, {{kWords[(n * 4 + line) % 13], 72}, {U(std::to_string(100 + n * 17 + line)), 250}}});
    if (n == 1)
      lines.push_back({300, {{u"Carried", 72}, {u"forward", 140}}});
    lines.push_back({760, {{kWords[(n + 5) % 13], 72}, {kWords[(n + 9) % 13], 250}}});
    hp.Add(lines);
  }
  ConversionPages list;
  for (const std::shared_ptr<Page>& page : hp.pages)
    list.push_back({page, Selections(1, page->GetUnrotatedRect())});
  FullForecast f(options);
  FullForecast::CallState s;
  s.pages = &list;
  s.drawnPages = hp.pages;
  s.tokenizers = hp.tokenizers;
  ProgressReporter progress(nullptr, 0, 6, ProgressMonitor::Generic);
  s.progress = &progress;
  s.headerLimits.assign(3, -1);
  s.runOffset.assign(3, 0);
  EXPECT_EQ(ErrorOf([&] { f.ForecastChunks(s); }), "");
  // Every page is written.
  for (const ConversionPage& p : list)
    EXPECT_NE(p.page->GetCSData(), nullptr) << p.page->GetNo();
}

struct ForecastProgressLog : ProgressMonitor {
  std::vector<int64_t> values;
  bool Show(int64_t&, int64_t&) override { return true; }
  void SetProgress(int64_t v) override { values.push_back(v); }
  void End() override {}
  bool IsAborted() override { return false; }
  void SetMessage(Message) override {}
};

TEST(FullForecastDriver, PagesDrawnBeforeTheChunkLoopReportNoProgressThere) {
  // The drawing reports the first half of the range and the repeated-line
  // search goes on from there; the chunk loop reports only the pages it has
  // to draw itself, so the bar never steps back while the chunk is read.
  StartedEngine engine;
  Options options;
  TestDocument doc;
  ConversionPages list;
  for (int n = 1; n <= 3; ++n)
    AddReportPage(doc, list, n);
  FullForecast f(options);
  ForecastProgressLog log;
  f.Forecast(list, false, &log, false, true, nullptr);
  ASSERT_TRUE(f.WholeRange);
  ASSERT_FALSE(log.values.empty());
  for (size_t i = 1; i < log.values.size(); ++i)
    EXPECT_GE(log.values[i], log.values[i - 1]) << "report " << i;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

// A list of hand-made header-token copies (10 pt text, 4 pt a glyph).
Token* HeaderList(const std::vector<HandLine>& lines, Token*& tail) {
  Token* head = nullptr;
  tail = nullptr;
  int row = 0;
  for (const HandLine& line : lines) {
    ++row;
    for (const auto& w : line.words) {
      TextToken* t = MakeText(w.first, w.second, 4, static_cast<float>(line.y), 10);
      t->row = row;
      t->lineY = line.y;
      if (!head)
        head = t;
      else {
        tail->next = t;
        t->prev = tail;
      }
      tail = t;
    }
  }
  return head;
}

// A page whose table (three columns at 10-20, 30-40 and 50-60 points)
// has its first row below a header band 45 points deep.
struct HeaderFitting {
  Options options;
  FullForecast f{options};
  HandPages hp;
  Token* headerTail = nullptr;
  Token* header = nullptr;
  std::vector<ColumnRow> headerRows = {Row(0, 45, {{100, 700}})};
  int depth = 45;
  explicit HeaderFitting(const std::vector<HandLine>& headerLines) {
    hp.Add({{60, {{u"ab", 10}, {u"cd", 30}, {u"ef", 50}}}, {74, {{u"gh", 10}, {u"ij", 30}, {u"kl", 50}}}});
    hp.tokenizers[0]->tableRows = {Row(45, 74, {{100, 100}, {300, 100}, {500, 100}})};
    header = HeaderList(headerLines, headerTail);
  }
  ~HeaderFitting() { DeleteTokenChain(header); }
  // By default the body is the page's own list, as the header-row test read it.
  void Fit() { Fit(hp.tokenizers[0]->sequentialTokens); }
  void Fit(Token* body) {
    f.FitHeaderRows(*hp.tokenizers[0], headerRows, body, headerTail, depth, 0, 0, hp.pages, hp.tokenizers, 0, header);
  }
  const ColumnRow& Table() const { return hp.tokenizers[0]->tableRows.front(); }
};

TEST(ForecastHeaderRows, HeadingsOverTheColumnsJoinTheTable) {
  StartedEngine engine;
  {
    // Every header row fits: the band is gone, the table starts 5 points
    // above the headings.
    HeaderFitting h({{40, {{u"Name", 10}, {u"Qty", 30}, {u"Cost", 50}}}});
    h.Fit();
    EXPECT_TRUE(h.headerRows.empty());
    EXPECT_EQ(h.depth, 0);
    EXPECT_EQ(h.Table().Top, 35);
    EXPECT_EQ(h.Table().Columns.size(), 3u);
  }
  {
    // A title over the whole width does not fit: the band ends above the
    // headings, which the table takes in.
    HeaderFitting h({{20, {{u"Quarterly report title", 10}}}, {40, {{u"Name", 10}, {u"Qty", 30}, {u"Cost", 50}}}});
    h.Fit();
    EXPECT_EQ(h.depth, 22);
    EXPECT_EQ(h.Table().Top, 35);
  }
  {
    // A row 30 points above the next one, in 10 point text: the walk stops.
    HeaderFitting h({{10, {{u"A", 10}, {u"B", 30}, {u"C", 50}}}, {40, {{u"Name", 10}, {u"Qty", 30}, {u"Cost", 50}}}});
    h.Fit();
    EXPECT_EQ(h.depth, 12);
    EXPECT_EQ(h.Table().Top, 35);
  }
  {
    // Two headings in one column: the row does not fit, nothing is taken.
    // The band then ends just below that row.
    HeaderFitting h({{40, {{u"Name", 10}, {u"Al", 20}, {u"Qty", 30}}}});
    h.Fit();
    EXPECT_EQ(h.depth, 42);
    EXPECT_EQ(h.Table().Top, 45);
  }
  {
    // No header rows (as an even-page rebuild may leave them): the header
    // tokens are still walked and taken in.
    HeaderFitting h({{40, {{u"Name", 10}, {u"Qty", 30}, {u"Cost", 50}}}});
    h.headerRows.clear();
    h.Fit();
    EXPECT_EQ(h.depth, 0);
    EXPECT_EQ(h.Table().Top, 35);
  }
  {
    // A heading too wide for its column widens it only into a gap that no
    // token of the given body list stands in: the page's list has "ef"
    // there, a list without it lets the heading in.
    const std::vector<HandLine> heads = {{40, {{u"Name", 10}, {u"Quantity", 30}, {u"Cost", 50}}}};
    HeaderFitting withBody(heads);
    withBody.Fit();
    EXPECT_EQ(withBody.depth, 42);
    EXPECT_EQ(withBody.Table().Top, 45);
    HeaderFitting withoutBody(heads);
    withoutBody.Fit(nullptr);
    EXPECT_TRUE(withoutBody.headerRows.empty());
    EXPECT_EQ(withoutBody.depth, 0);
    EXPECT_EQ(withoutBody.Table().Top, 35);
  }
}

TEST(ForecastNeighbours, TouchingColumnsAreKeptApart) {
  StartedEngine engine;
  Options options;
  FullForecast f(options);
  HandPages hp;
  // The run's own page, and a body stacked at 792 with a number at 21 pt.
  hp.Add({{60, {{u"ab", 10}}}, {800, {{u"12", 21}}}});
  auto& tz = hp.tokenizers[0];
  Token* body = tz->sequentialTokens->next;
  auto reset = [&] { tz->tableRows = {Row(40, 60, {{0, 0}, {0, 0}})}; };
  {
    reset();
    std::vector<int32_t> L = {100, 300}, R = {200, 400};
    EXPECT_EQ(f.SeparateTouchingColumns(tz, 792, 792, L, R, {90, 310}, {210, 420}, body), 1);
    EXPECT_EQ(tz->tableRows[0].Columns, (std::vector<ColumnRow::Column>{{90, 120}, {300, 120}}));
    EXPECT_EQ(tz->tableRows[0].Bottom, 1584);
  }
  {
    // Combined edges 1 unit apart touch; no token lies between: the left
    // column ends 2 units before the right one.
    reset();
    std::vector<int32_t> L = {100, 211}, R = {210, 300};
    EXPECT_EQ(f.SeparateTouchingColumns(tz, 792, 792, L, R, {100, 211}, {210, 300}, body), 1);
    EXPECT_EQ(R[0], 209);
    EXPECT_EQ(L[1], 211);
  }
  {
    // A number of the stacked body stands where the columns would touch.
    reset();
    std::vector<int32_t> L = {100, 250}, R = {200, 400};
    EXPECT_EQ(f.SeparateTouchingColumns(tz, 792, 792, L, R, {100, 205}, {248, 400}, body), 0);
  }
  std::vector<int32_t> none;
  EXPECT_EQ(f.SeparateTouchingColumns(tz, 0, 10, none, none, none, none, nullptr), 1);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

TEST(ForecastPageBands, DetectedOnceAndBodyBetweenThem) {
  StartedEngine engine;
  Options options;
  FullForecast f(options);
  HandPages hp;
  for (int i = 0; i < 3; ++i)
    hp.Add({{40, {{u"ACME", 72}, {u"Annual", 120}}},
            {80, {{kWords[i], 72}, {kWords[i + 3], 200}, {kWords[i + 6], 300}}},
            {94, {{kWords[i + 1], 72}, {kWords[i + 4], 200}, {kWords[i + 7], 300}}},
            {108, {{kWords[i + 2], 72}, {kWords[i + 5], 200}, {kWords[i + 8], 300}}}});
  FullForecast::PageBandState state;
  EXPECT_TRUE(f.DetectPageBands(0, 500, hp.pages, hp.tokenizers, state, true));
  EXPECT_TRUE(state.changed);
  EXPECT_EQ(state.headerDepth, 40);
  EXPECT_LT(state.footerDepth, 1);
  // No footer: the bands hold for every drawn page.
  EXPECT_EQ(state.lastBandPage, 2);
  // The band's tokens are copied, whether or not it gave rows.
  EXPECT_EQ(Texts(state.headerTokens), (std::vector<std::u16string>{u"ACME", u"Annual"}));
  if (state.headerRows.empty())
    EXPECT_EQ(state.headerRowsPage, -1);
  else
    EXPECT_EQ(state.headerRowsPage, 0);
  // A page the bands cover, with its rows known: nothing is detected.
  state.headerRows = {Row(0, 40, {{720, 480}})};
  state.changed = false;
  EXPECT_FALSE(f.DetectPageBands(1, 500, hp.pages, hp.tokenizers, state, true));
  EXPECT_FALSE(state.changed);
  // Beyond the window nothing is detected either.
  state.lastBandPage = -1;
  EXPECT_FALSE(f.DetectPageBands(2, 2, hp.pages, hp.tokenizers, state, true));
  {
    // A footer without rows yet is detected past the window too; a header
    // depth fitted to a line above the page (below -1) still gives the
    // footer search a top of 1, not a refused negative one.
    FullForecast::PageBandState fitted;
    fitted.headerDepth = -8;
    fitted.footerDepth = 30;
    fitted.lastBandPage = 0;
    EXPECT_NO_THROW(f.DetectPageBands(1, 1, hp.pages, hp.tokenizers, fitted, true));
    EXPECT_TRUE(fitted.changed);
  }

  // The body between the bands: rows below the head, sets given back.
  std::vector<ColumnData> sets;
  std::vector<TableSegment> segments;
  f.ForecastPageBody(state.headerDepth, 792, 1, hp.tokenizers, false, true, sets, segments);
  EXPECT_FALSE(sets.empty());
  EXPECT_FALSE(segments.empty());
  ASSERT_FALSE(hp.tokenizers[1]->tableRows.empty());
  EXPECT_GE(hp.tokenizers[1]->tableRows.front().Top, state.headerDepth);
  EXPECT_EQ(ErrorOf([&] { f.ForecastPageBody(0, 10, 7, hp.tokenizers, false, false, sets, segments); }).substr(0, 15),
            "WRT::wrongParam");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

TableSegment Seg(int top, int bottom, int lines, int firstLine, int set, int page) {
  return TableSegment{top, bottom, lines, firstLine, set, page};
}

TEST(ForecastBandPasses, CompactPruneMergeAbsorb) {
  Options options;
  FullForecast f(options);
  {
    // Group 1 lost its last band: it goes, group 2 becomes 1.
    std::vector<int> groups = {2, 1, 3};
    std::vector<TableSegment> bands = {Seg(39, 40, 1, 40, 0, 1), Seg(79, 80, 1, 80, 2, 1), Seg(39, 40, 1, 40, 0, 2)};
    EXPECT_EQ(f.CompactBandGroups(groups, bands), 2);
    EXPECT_EQ(groups, (std::vector<int>{2, 3}));
    EXPECT_EQ(bands[1].ColSet, 1);
  }
  {
    // A band on the second line of a two-line segment of a set with two of
    // its three columns flagged is a table row; one on the first line is not.
    std::vector<ColumnData> sets = {WidthSet({{0, 100}, {200, 300}, {400, 500}}, 1000, {0, 1, 1})};
    std::vector<TableSegment> segments = {Seg(90, 120, 2, 100, 0, 1)};
    std::vector<int> groups = {1, 1};
    std::vector<TableSegment> bands = {Seg(99, 100, 1, 100, 0, 1), Seg(119, 120, 1, 120, 1, 1)};
    f.PruneBands(groups, bands, 10, segments, sets);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].Bottom, 100);
    EXPECT_EQ(groups.size(), 1u);
  }
  {
    // Two bands of one group in segments of different three-column sets:
    // the first set keeps both sets' lines; a third set's segment moves
    // down with the merge, and so do the links: the third set's link to
    // the merged set goes to the set it was merged into, the first set's
    // link to the third set follows it down.
    std::vector<ColumnData> sets = {WidthSet({{0, 100}, {200, 300}, {400, 500}}, 1000),
                                    WidthSet({{0, 90}, {210, 300}, {400, 520}}, 1000), WidthSet({{0, 900}}, 1000)};
    sets[0].LineCount = 2;
    sets[1].LineCount = 3;
    sets[2].LineCount = 5;
    sets[0].TwinSet = 2;
    sets[2].LinkedSet = 1;
    std::vector<TableSegment> segments = {Seg(90, 120, 2, 100, 0, 1), Seg(90, 120, 2, 100, 1, 2),
                                          Seg(300, 400, 5, 310, 2, 2)};
    std::vector<int> groups = {2};
    std::vector<TableSegment> bands = {Seg(99, 100, 1, 100, 0, 1), Seg(99, 100, 1, 100, 0, 2)};
    EXPECT_TRUE(f.MergeBandSets(bands, groups, sets, segments));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(segments[1].ColSet, 0);
    EXPECT_EQ(segments[2].ColSet, 1);
    EXPECT_EQ(sets[0].LineCount, 5);
    EXPECT_EQ(sets[1].LineCount, 5);
    EXPECT_EQ(sets[0].TwinSet, 1);
    EXPECT_EQ(sets[1].LinkedSet, 0);
    EXPECT_FALSE(f.MergeBandSets(bands, groups, sets, segments));
  }
  {
    // A band on the bound two segments share lies in both: the second
    // one's set, of the same column count, is merged with the first's.
    std::vector<ColumnData> sets = {WidthSet({{0, 100}, {200, 300}, {400, 500}}, 1000),
                                    WidthSet({{0, 90}, {210, 300}, {400, 520}}, 1000)};
    std::vector<TableSegment> segments = {Seg(80, 100, 2, 90, 0, 1), Seg(100, 130, 3, 110, 1, 1)};
    std::vector<int> groups = {1};
    std::vector<TableSegment> bands = {Seg(99, 100, 1, 100, 0, 1)};
    EXPECT_TRUE(f.MergeBandSets(bands, groups, sets, segments));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(segments[1].ColSet, 0);
  }
  {
    // A two-column line right under a table of ten lines joins it, and the
    // band group on that line goes.
    std::vector<ColumnData> sets = {WidthSet({{0, 100}, {300, 400}, {500, 600}}, 1000),
                                    WidthSet({{20, 150}, {180, 250}}, 1000)};
    std::vector<TableSegment> segments = {Seg(90, 240, 10, 100, 0, 3), Seg(241, 250, 1, 250, 1, 3)};
    std::vector<int> groups = {2};
    std::vector<TableSegment> bands = {Seg(249, 250, 1, 250, 0, 3), Seg(249, 250, 1, 250, 0, 4)};
    f.AbsorbSingleLineSegments(segments, sets, bands, groups);
    EXPECT_EQ(segments[1].ColSet, 0);
    EXPECT_TRUE(bands.empty());
    EXPECT_TRUE(groups.empty());
    // Nine lines are not enough.
    segments = {Seg(90, 240, 9, 100, 0, 3), Seg(241, 250, 1, 250, 1, 3)};
    f.AbsorbSingleLineSegments(segments, sets, bands, groups);
    EXPECT_EQ(segments[1].ColSet, 1);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

TEST(ForecastRepeatedLines, BandsAndYears) {
  std::vector<TableSegment> bands;
  std::vector<int> groups;
  int group = -1;
  // No band yet: a group and its first band are made.
  EXPECT_FALSE(FullForecast::FindOrAddBand(group, 1, 2, 40, 41, 1, bands, groups));
  EXPECT_EQ(group, 0);
  EXPECT_EQ(groups, (std::vector<int>{1}));
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0], (TableSegment{39, 40, 1, 40, 0, 1}));
  bands.push_back(TableSegment{40, 41, 1, 41, 0, 2});
  group = -1;
  EXPECT_TRUE(FullForecast::FindOrAddBand(group, 1, 2, 40, 41, 1, bands, groups));
  EXPECT_EQ(group, 0);
  EXPECT_EQ(bands.size(), 2u);
  // A group given on entry makes nothing new.
  group = 5;
  EXPECT_FALSE(FullForecast::FindOrAddBand(group, 3, 4, 40, 40, 1, bands, groups));
  EXPECT_EQ(group, 5);
  EXPECT_EQ(bands.size(), 2u);

  for (const char16_t* year : {u"1991", u"2000", u"2029"})
    EXPECT_TRUE(IsYearText(year)) << KOB::U16ToWStr(year).size();
  for (const char16_t* other : {u"1990", u"2030", u"3000", u"199", u"20001", u"19a1", u"2999", u""})
    EXPECT_FALSE(IsYearText(other));
}

// The repeated-line analysis over hand-made pages: each case's pages, then
// the groups' counts and each band's (page, line y, group).
struct RepeatedLinesResult {
  std::vector<int> groups;
  std::vector<TableSegment> bands;
  std::vector<TableSegment> rules;
};

RepeatedLinesResult FindRepeated(HandPages& hp, bool targetGiven = false) {
  Options options;
  FullForecast f(options);
  RepeatedLinesResult r;
  std::vector<int> groups2;
  std::vector<TableSegment> headers;
  std::vector<ColumnData> headerSets;
  f.FindRepeatedLines(0, static_cast<int>(hp.tokenizers.size()), targetGiven, hp.pages, hp.tokenizers, nullptr, 0,
                      r.bands, r.groups, r.rules, groups2, headers, headerSets);
  return r;
}

TEST(ForecastRepeatedLines, HeadingOnFivePagesIsOneGroup) {
  HandPages hp;
  for (int i = 0; i < 5; ++i)
    hp.Add({{60, {{u"Item", 72}, {u"Qty", 200}, {u"Price", 300}}},
            {80, {{kWords[i], 72}, {kWords[i + 5], 200}}},
            {100, {{kWords[i + 1], 72}}}});
  const RepeatedLinesResult r = FindRepeated(hp);
  EXPECT_EQ(r.groups, (std::vector<int>{5}));
  ASSERT_EQ(r.bands.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(r.bands[static_cast<size_t>(i)], (TableSegment{59, 60, 1, 60, 0, i + 1})) << i;
  EXPECT_TRUE(r.rules.empty());
}

// The line starts near an x, as the index finds them, are those the rule
// |left - x| > reach rejects none of, in list order, over random pages
// (duplicates, far and odd lefts, lefts without a number) and queries.
TEST(ForecastRepeatedLines, LineStartIndexKeepsTheRulesAnswer) {
  std::mt19937 rng(39);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float odd[] = {nan, inf, -inf, 1.0e30f, -1.0e30f, 0.0f, 72.0f, 72.05f};
  std::vector<std::unique_ptr<TextToken>> owned;
  for (int c = 0; c < 300; ++c) {
    std::vector<Token*> starts;
    const int n = static_cast<int>(rng() % 60);
    for (int k = 0; k < n; ++k) {
      float left = static_cast<float>(rng() % 6000) / 10.0f;
      if (rng() % 5 == 0)
        left = 72.0f + static_cast<float>(rng() % 7) * 0.5f;
      if (rng() % 25 == 0)
        left = odd[rng() % 8];
      owned.emplace_back(MakeText(u"Ab", 0, 6));
      owned.back()->left = left;
      starts.push_back(owned.back().get());
    }
    LineStartIndex index;
    index.Build(starts);
    std::vector<size_t> near;
    for (int q = 0; q < 20; ++q) {
      float x = static_cast<float>(rng() % 6000) / 10.0f;
      if (rng() % 10 == 0)
        x = odd[rng() % 8];
      double reach = 1.5 * static_cast<double>(rng() % 20);
      if (q == 0)
        reach = -1;
      else if (q == 1)
        reach = std::nan("");
      else if (q == 2)
        reach = static_cast<double>(inf);
      index.Near(x, reach, near);
      std::vector<size_t> rule;
      for (size_t k = 0; k < starts.size(); ++k)
        if (!(std::fabs(starts[k]->left - x) > reach))
          rule.push_back(k);
      EXPECT_EQ(near, rule) << "case " << c << " x " << x << " reach " << reach;
    }
  }
}

// Walking one lead's list over all pages finds, page by page in page order,
// what each page's own index finds for that lead, also after pages are filed
// again with other words (leads gained and lost) and in any filing order.
TEST(ForecastRepeatedLines, LeadLineStartsWalkMatchesEachPagesIndex) {
  std::mt19937 rng(41);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::u16string words[] = {u"Page 1 of 3", u"Page 2 of 3", u"Line", u"Line 3.1", u"Total", u"Total  12",
                                  u"", u"Notes:", u"Page"};
  std::vector<std::unique_ptr<TextToken>> owned;
  for (int c = 0; c < 40; ++c) {
    const int pageCount = 1 + static_cast<int>(rng() % 12);
    std::vector<std::vector<Token*>> pages(static_cast<size_t>(pageCount));
    auto makePage = [&](std::vector<Token*>& starts) {
      starts.clear();
      const int n = static_cast<int>(rng() % 15);
      for (int k = 0; k < n; ++k) {
        owned.emplace_back(MakeText(words[rng() % 9], 0, 6));
        float left = static_cast<float>(rng() % 40) * 2.5f;
        if (rng() % 20 == 0)
          left = nan;
        owned.back()->left = left;
        starts.push_back(owned.back().get());
      }
    };
    std::unordered_map<std::u16string, int> numbers;
    LeadLineStarts all;
    std::vector<int> order(static_cast<size_t>(pageCount));
    for (int j = 0; j < pageCount; ++j)
      order[static_cast<size_t>(j)] = j;
    std::shuffle(order.begin(), order.end(), rng);
    for (int j : order) {
      makePage(pages[static_cast<size_t>(j)]);
      all.SetPage(j, pages[static_cast<size_t>(j)], numbers);
    }
    // Some pages filed again with new words.
    for (int r = 0; r < 3; ++r) {
      const int j = static_cast<int>(rng() % static_cast<unsigned>(pageCount));
      makePage(pages[static_cast<size_t>(j)]);
      all.SetPage(j, pages[static_cast<size_t>(j)], numbers);
    }
    for (int q = 0; q < 10; ++q) {
      const std::u16string lead = LineStartIndex::Lead(words[rng() % 9]);
      const float x = static_cast<float>(rng() % 40) * 2.5f;
      const double reach = 1.5 * static_cast<double>(rng() % 8);
      const int from = static_cast<int>(rng() % static_cast<unsigned>(pageCount));
      std::vector<std::pair<int, std::vector<size_t>>> expected, walked;
      for (int j = from; j < pageCount; ++j) {
        LineStartIndex index;
        index.Build(pages[static_cast<size_t>(j)]);
        std::vector<size_t> near;
        index.NearWithLead(lead, x, reach, near);
        if (!near.empty())
          expected.emplace_back(j, near);
      }
      const auto number = numbers.find(lead);
      const std::vector<LeadLineStarts::Entry>* list =
          number == numbers.end() ? nullptr : all.ListOf(number->second);
      std::vector<size_t> near;
      for (size_t at = list ? LeadLineStarts::First(*list, from) : 0; list && at < list->size();) {
        const int page = (*list)[at].page;
        at = LeadLineStarts::NearOnPage(*list, at, x, reach, near);
        if (!near.empty())
          walked.emplace_back(page, near);
      }
      EXPECT_EQ(walked, expected) << "case " << c << " query " << q;
    }
  }
}

// The search compares a line only with the lines of its lead: any two
// first words the line comparison lets through (equal, or one the other's
// start before a few blanks and the next word) have one lead, on random
// texts of letters and blanks.
TEST(ForecastRepeatedLines, WordsTheComparisonLetThroughShareTheirLead) {
  std::mt19937 rng(3940);
  const char16_t letters[] = {u'A', u'b', u' ', u' ', u'_'};
  auto randomText = [&](size_t most) {
    std::u16string t;
    for (size_t n = rng() % (most + 1); n > 0; --n)
      t.push_back(letters[rng() % 5]);
    return t;
  };
  int through = 0, splits = 0;
  for (int c = 0; c < 20000; ++c) {
    std::u16string shortText = randomText(5), longText;
    // Often the long text is the short one, blanks and a rest, as a joined word is.
    if (rng() % 2)
      longText = shortText + std::u16string(1 + rng() % 5, u' ') + randomText(4);
    else
      longText = randomText(12);
    const std::u16string rest = randomText(4);
    std::unique_ptr<TextToken> s(MakeText(shortText, 72, 6)), after(MakeText(rest, 200, 6)),
        l(MakeText(longText, 72, 6));
    s->row = after->row = 1;
    s->next = after.get();
    after->prev = s.get();
    // The next word is now and then the rest of the long text.
    const size_t restAt = longText.find_first_not_of(u' ', shortText.size());
    if (rng() % 2 && restAt != std::u16string::npos && restAt > shortText.size())
      TokenTestSupport::SetTokenText(*after, longText.substr(restAt));
    for (int minBlanks = 0; minBlanks < 2; ++minBlanks) {
      const bool split = FullForecast::MatchSplitToken(shortText, longText, s.get(), l.get(), -1, 1, {}, false,
                                                       minBlanks);
      splits += split ? 1 : 0;
      if (split || shortText == longText) {
        ++through;
        EXPECT_EQ(LineStartIndex::Lead(shortText), LineStartIndex::Lead(longText))
            << "\"" << std::string(shortText.begin(), shortText.end()) << "\" \""
            << std::string(longText.begin(), longText.end()) << "\"";
      }
    }
  }
  EXPECT_GT(splits, 100);
  EXPECT_GT(through, splits);
}

// The lead's starts near x are the starts near x whose first word has the
// lead, in the same order, on random pages (odd lefts among them).
TEST(ForecastRepeatedLines, TheLeadsStartsNearXAreTheStartsNearXOfThatLead) {
  std::mt19937 rng(3941);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float odd[] = {nan, inf, -inf, 0.0f, 72.0f};
  const std::u16string texts[] = {u"Total", u"Total  12", u"Total 12", u"Net", u"Net Sales", u"", u" Net", u"_____",
                                  u"Page 1 of 3", u"Page"};
  std::vector<std::unique_ptr<TextToken>> owned;
  for (int c = 0; c < 300; ++c) {
    std::vector<Token*> starts;
    for (int k = static_cast<int>(rng() % 60); k > 0; --k) {
      float left = rng() % 3 ? 72.0f + static_cast<float>(rng() % 9) * 0.75f : static_cast<float>(rng() % 6000) / 10.0f;
      if (rng() % 25 == 0)
        left = odd[rng() % 5];
      owned.emplace_back(MakeText(texts[rng() % 10], 0, 6));
      owned.back()->left = left;
      starts.push_back(owned.back().get());
    }
    LineStartIndex index, numberedIndex;
    index.Build(starts);
    // Numbered with a numbering that other pages began.
    std::unordered_map<std::u16string, int> numbers = {{u"Net", 0}, {u"Other", 1}};
    numberedIndex.Build(starts, numbers);
    std::vector<size_t> all, lead, numbered;
    for (int q = 0; q < 20; ++q) {
      const float x = rng() % 10 ? 72.0f + static_cast<float>(rng() % 20) * 0.5f : odd[rng() % 5];
      const double reach = q == 0 ? std::nan("") : 1.5 * static_cast<double>(rng() % 12);
      const std::u16string& text = texts[rng() % 10];
      index.Near(x, reach, all);
      index.NearWithLead(LineStartIndex::Lead(text), x, reach, lead);
      std::vector<size_t> expected;
      for (size_t k : all)
        if (LineStartIndex::Lead(starts[k]->AsText().GetText()) == LineStartIndex::Lead(text))
          expected.push_back(k);
      EXPECT_EQ(lead, expected) << "case " << c << " x " << x << " reach " << reach;
      const auto number = numbers.find(LineStartIndex::Lead(text));
      numbered.assign(1, 99);
      numberedIndex.NearWithLeadNumber(number == numbers.end() ? 1000 : number->second, x, reach, numbered);
      EXPECT_EQ(numbered, expected) << "case " << c << " numbered";
    }
    // Every lead of the page has a number, and only those are listed.
    std::vector<int> listed;
    numberedIndex.ForEachLeadNumber([&](int n) { listed.push_back(n); });
    std::set<int> present;
    for (const Token* t : starts)
      present.insert(numbers.at(LineStartIndex::Lead(t->AsText().GetText())));
    EXPECT_EQ(listed, std::vector<int>(present.begin(), present.end())) << "case " << c;
  }
}

// Generated multi-page reports: each heading line printed at its own left
// edge (a few points off from page to page) is one group with a band on
// every page that has it; printed far off it repeats nothing. Lines are
// 40 points apart and their words share no prefixes, so no other rule of
// the search takes part.
TEST(ForecastRepeatedLines, GeneratedReportsGroupEachHeadingWhereItStands) {
  std::mt19937 rng(3939);
  for (int c = 0; c < 60; ++c) {
    const int pageCount = 2 + static_cast<int>(rng() % 12);
    const int headingCount = 1 + static_cast<int>(rng() % 4);
    struct Heading {
      std::vector<std::u16string> words;
      int home;
      int far = 0;
      std::vector<std::pair<int, int>> near; // (page number, y) where it stands at home
    };
    std::vector<Heading> headings;
    for (int h = 0; h < headingCount; ++h) {
      Heading hd;
      const int words = 2 + static_cast<int>(rng() % 3);
      for (int w = 0; w < words; ++w)
        hd.words.push_back(U(std::string("H") + static_cast<char>('a' + h) + static_cast<char>('k' + w) + "z"));
      hd.home = 40 + static_cast<int>(rng() % 110);
      headings.push_back(hd);
    }
    HandPages hp;
    std::vector<std::pair<std::pair<int, int>, int>> firstNear; // ((page, y), heading)
    for (int p = 0; p < pageCount; ++p) {
      std::vector<HandLine> lines;
      int y = 60;
      for (int h = 0; h < headingCount; ++h) {
        for (int b = static_cast<int>(rng() % 3); b > 0; --b, y += 40) {
          HandLine body{y, {}};
          const int words = 1 + static_cast<int>(rng() % 3);
          for (int w = 0; w < words; ++w)
            body.words.push_back({U("b" + std::to_string(10 + p) + static_cast<char>('a' + y / 40 % 26) +
                                    std::to_string(w)),
                                  static_cast<float>(40 + 90 * w + static_cast<int>(rng() % 30))});
          lines.push_back(body);
        }
        if (rng() % 10 < 3)
          continue;
        Heading& hd = headings[static_cast<size_t>(h)];
        int left = hd.home + static_cast<int>(rng() % 11) - 5;
        if (rng() % 5 == 0)
          left = hd.home + 40 + 30 * hd.far++;
        else
          hd.near.push_back({p + 1, y});
        HandLine line{y, {}};
        for (size_t w = 0; w < hd.words.size(); ++w)
          line.words.push_back({hd.words[w], static_cast<float>(left + 80 * static_cast<int>(w))});
        lines.push_back(line);
        y += 40;
      }
      hp.Add(lines);
    }
    // The straight answer: groups in the order their first lines are read.
    std::vector<int> order;
    for (int h = 0; h < headingCount; ++h)
      if (headings[static_cast<size_t>(h)].near.size() >= 2)
        order.push_back(h);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      return headings[static_cast<size_t>(a)].near.front() < headings[static_cast<size_t>(b)].near.front();
    });
    std::vector<int> groups;
    std::vector<TableSegment> bands;
    for (size_t g = 0; g < order.size(); ++g) {
      const Heading& hd = headings[static_cast<size_t>(order[g])];
      groups.push_back(static_cast<int>(hd.near.size()));
      for (const auto& at : hd.near)
        bands.push_back(TableSegment{at.second - 1, at.second, 1, at.second, static_cast<int>(g), at.first});
    }
    const RepeatedLinesResult r = FindRepeated(hp);
    EXPECT_EQ(r.groups, groups) << "case " << c;
    EXPECT_EQ(r.bands, bands) << "case " << c;
    EXPECT_TRUE(r.rules.empty()) << "case " << c;
  }
}

TEST(ForecastRepeatedLines, LinesThatNeverMatch) {
  // One token, figures with decimal points, and the same line twice in a row.
  const std::vector<std::vector<HandLine>> cases = {
      {{60, {{u"Heading", 72}}}},
      {{60, {{u"Fees", 72}, {u"1.50", 200}, {u"2.00", 300}}}},
      {{60, {{u"1,250.00", 72}, {u"Fees", 200}, {u"Paid", 300}}}},
      {{60, {{u"Alpha", 72}, {u"Beta", 200}}}, {72, {{u"Alpha", 72}, {u"Beta", 200}}}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    HandPages hp;
    for (int i = 0; i < 3; ++i) {
      std::vector<HandLine> lines = cases[c];
      lines.push_back({200, {{kWords[i], 72}, {kWords[i + 4], 200}}});
      hp.Add(lines);
    }
    const RepeatedLinesResult r = FindRepeated(hp);
    EXPECT_TRUE(r.bands.empty()) << c << " bands " << r.bands.size();
    EXPECT_TRUE(r.groups.empty()) << c;
  }
}

TEST(ForecastRepeatedLines, LongTokenIsSplitToMatchTwoWords) {
  HandPages hp;
  hp.Add({{60, {{u"Total", 72}, {u"Amount", 120}}}, {90, {{u"Apples", 72}}}});
  hp.Add({{60, {{u"Total   Amount", 72}}}, {90, {{u"Pears", 72}}}});
  const RepeatedLinesResult r = FindRepeated(hp);
  EXPECT_EQ(r.groups, (std::vector<int>{2}));
  EXPECT_EQ(r.bands.size(), 2u);
  std::vector<std::u16string> second;
  for (const Token* t = hp.tokenizers[1]->sequentialTokens; t; t = t->next)
    second.push_back(t->AsText().GetText());
  EXPECT_EQ(second, (std::vector<std::u16string>{u"Total", u"Amount", u"Pears"}));
}

// The same heading on many pages, printed as two words on some and as one
// token with blanks on others, beside a line that repeats word for word and
// one led by a figure: every one-token heading is split (also on pages whose
// heading was already banded when the split came), each heading and the
// repeated line are one group with a band on every page, the figures none.
TEST(ForecastRepeatedLines, SplitsOnLaterPagesAndRepeatsOnEveryPage) {
  for (int pageCount : {3, 8, 21}) {
    HandPages hp;
    for (int i = 0; i < pageCount; ++i) {
      const bool joined = i % 3 == 1 || i % 5 == 4;
      std::vector<HandLine> lines;
      if (joined)
        lines.push_back({60, {{u"Total   Amount", 72}}});
      else
        lines.push_back({60, {{u"Total", 72}, {u"Amount", 120}}});
      lines.push_back({90, {{u"Region", 72}, {u"North", 200}, {u"Units", 300}}});
      lines.push_back({120, {{u"12.50", 72}, {u"paid", 200}}});
      lines.push_back({150, {{kWords[i % 5], 72}}});
      hp.Add(lines);
    }
    const RepeatedLinesResult r = FindRepeated(hp);
    EXPECT_EQ(r.groups, (std::vector<int>{pageCount, pageCount})) << pageCount;
    ASSERT_EQ(r.bands.size(), static_cast<size_t>(2 * pageCount)) << pageCount;
    std::vector<int> perGroup(2, 0);
    for (const TableSegment& b : r.bands) {
      ASSERT_TRUE(b.ColSet == 0 || b.ColSet == 1);
      EXPECT_EQ(b.Bottom, b.ColSet == 0 ? 60 : 90) << pageCount;
      ++perGroup[static_cast<size_t>(b.ColSet)];
    }
    EXPECT_EQ(perGroup, (std::vector<int>{pageCount, pageCount}));
    for (int i = 0; i < pageCount; ++i) {
      const Token* t = hp.tokenizers[static_cast<size_t>(i)]->sequentialTokens;
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->AsText().GetText(), u"Total") << "page " << i + 1;
      ASSERT_NE(t->next, nullptr);
      EXPECT_EQ(t->next->AsText().GetText(), u"Amount") << "page " << i + 1;
    }
  }
}

// Headings joined into one token (two blanks) on the first two pages and in
// two words on the third: both joined headings end split into the two words
// (one by the restart that splits the line being searched for, one as the
// candidate), and the three are one group.
TEST(ForecastRepeatedLines, BandedLinesOfOtherWordsAreStillSplit) {
  HandPages hp;
  hp.Add({{60, {{u"Total  Amount", 72}}}, {90, {{u"Apples", 72}}}});
  hp.Add({{60, {{u"Total  Amount", 72}}}, {90, {{u"Pears", 72}}}});
  hp.Add({{60, {{u"Total", 72}, {u"Amount", 120}}}, {90, {{u"Plums", 72}}}});
  const RepeatedLinesResult r = FindRepeated(hp);
  EXPECT_EQ(r.groups, (std::vector<int>{3}));
  EXPECT_EQ(r.bands.size(), 3u);
  for (size_t i = 0; i < hp.tokenizers.size(); ++i) {
    const Token* t = hp.tokenizers[i]->sequentialTokens;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->AsText().GetText(), u"Total") << "page " << i + 1;
    ASSERT_NE(t->next, nullptr);
    EXPECT_EQ(t->next->AsText().GetText(), u"Amount") << "page " << i + 1;
  }
}

// A line led by the words of a heading but ending in a figure repeats word
// for word on page after page (it never makes a band: its figure fails
// every comparison), and on some pages, the last among them, its heading
// is one token with blanks. The search for the first page's line passes by
// the repeats of its own words but must still reach each joined heading
// behind them and split it: the last page's has no later page whose search
// could split it instead. A heading above stays one group on every page.
TEST(ForecastRepeatedLines, RepeatsOfALineAreJumpedButJoinedHeadingsBehindThemSplit) {
  for (int pageCount : {2, 6, 17}) {
    HandPages hp;
    for (int i = 0; i < pageCount; ++i) {
      const bool joined = i == pageCount - 1 || i % 4 == 3;
      std::vector<HandLine> lines;
      lines.push_back({60, {{u"Region", 72}, {u"North", 200}, {u"Units", 300}}});
      if (joined)
        lines.push_back({90, {{u"Total   Amount", 72}, {u"12.50", 300}}});
      else
        lines.push_back({90, {{u"Total", 72}, {u"Amount", 120}, {u"12.50", 300}}});
      lines.push_back({120, {{kWords[i % 7], 72}}});
      hp.Add(lines);
    }
    const RepeatedLinesResult r = FindRepeated(hp);
    EXPECT_EQ(r.groups, (std::vector<int>{pageCount})) << pageCount;
    ASSERT_EQ(r.bands.size(), static_cast<size_t>(pageCount)) << pageCount;
    for (const TableSegment& b : r.bands)
      EXPECT_EQ(b.Bottom, 60) << pageCount;
    for (int i = 0; i < pageCount; ++i) {
      std::vector<std::u16string> words;
      for (const Token* t = hp.tokenizers[static_cast<size_t>(i)]->sequentialTokens; t; t = t->next)
        if (t->lineY == 90)
          words.push_back(t->AsText().GetText());
      EXPECT_EQ(words, (std::vector<std::u16string>{u"Total", u"Amount", u"12.50"}))
          << pageCount << " pages, page " << i + 1;
    }
  }
}

// The band spots answer as FindOrAddBand's walk over the list, through
// random questions, additions by both, and a list cut short.
TEST(ForecastRepeatedLines, BandSpotsAnswerAsTheWalkOverTheList) {
  std::mt19937 rng(3942);
  for (int c = 0; c < 40; ++c) {
    std::vector<TableSegment> walked, spotted;
    std::vector<int> walkedGroups, spottedGroups;
    BandSpots spots(spotted);
    for (int q = 0; q < 400; ++q) {
      if (q == 200 && c % 4 == 0) {
        walked.resize(walked.size() / 2);
        spotted.resize(spotted.size() / 2);
      }
      const int pageA = 1 + static_cast<int>(rng() % 6), pageB = 1 + static_cast<int>(rng() % 6);
      const int yA = 40 + 10 * static_cast<int>(rng() % 8), yB = rng() % 4 ? 40 + 10 * static_cast<int>(rng() % 8) : yA;
      if (rng() % 7 == 0) {
        // Added by the search itself.
        const TableSegment band{yA - 1, yA, 1, yA, static_cast<int>(rng() % 5), pageA};
        walked.push_back(band);
        spotted.push_back(band);
        continue;
      }
      const int start = rng() % 3 ? -1 : static_cast<int>(rng() % 4);
      const int height = 1 + static_cast<int>(rng() % 3);
      int walkedGroup = start, spottedGroup = start;
      const bool w = FullForecast::FindOrAddBand(walkedGroup, pageA, pageB, yA, yB, height, walked, walkedGroups);
      const bool sp = spots.FindOrAddBand(spottedGroup, pageA, pageB, yA, yB, height, spottedGroups);
      ASSERT_EQ(sp, w) << "case " << c << " question " << q;
      ASSERT_EQ(spottedGroup, walkedGroup) << "case " << c << " question " << q;
      ASSERT_EQ(spotted, walked) << "case " << c << " question " << q;
      ASSERT_EQ(spottedGroups, walkedGroups) << "case " << c << " question " << q;
      const int first = spots.First(pageB, yB);
      int expected = -1;
      for (size_t k = 0; k < walked.size() && expected < 0; ++k)
        if (walked[k].PageNo == pageB && walked[k].Bottom == yB)
          expected = static_cast<int>(k);
      ASSERT_EQ(first, expected) << "case " << c << " question " << q;
    }
  }
}

// The band tally answers as counting over the list does, through a list
// that grows between questions (groups negative too) and one cut short.
TEST(ForecastRepeatedLines, BandTallyAnswersAsCountingOverTheList) {
  std::mt19937 rng(3943);
  for (int c = 0; c < 30; ++c) {
    std::vector<TableSegment> bands;
    BandTally tally(bands);
    for (int q = 0; q < 300; ++q) {
      if (q == 150 && c % 3 == 0)
        bands.resize(bands.size() / 3);
      for (int added = static_cast<int>(rng() % 3); added > 0; --added) {
        const int y = 40 + 10 * static_cast<int>(rng() % 6);
        bands.push_back(TableSegment{y - 1, y, 1, y, static_cast<int>(rng() % 7) - 1, 1 + static_cast<int>(rng() % 4)});
      }
      const int set = static_cast<int>(rng() % 8) - 1;
      int count = 0;
      for (const TableSegment& b : bands)
        count += b.ColSet == set ? 1 : 0;
      ASSERT_EQ(tally.Count(set), count) << "case " << c << " question " << q;
      const int page = 1 + static_cast<int>(rng() % 5), y = 40 + 10 * static_cast<int>(rng() % 7);
      std::vector<int> sets;
      for (const TableSegment& b : bands)
        if (b.PageNo == page && b.FirstLineY == y)
          sets.push_back(b.ColSet);
      const std::vector<int>* at = tally.SetsAt(page, y);
      if (sets.empty())
        ASSERT_EQ(at, nullptr) << "case " << c << " question " << q;
      else {
        ASSERT_NE(at, nullptr) << "case " << c << " question " << q;
        ASSERT_EQ(*at, sets) << "case " << c << " question " << q;
      }
    }
  }
}

TEST(ForecastRepeatedLines, YearLinesGetAGroupEachWithoutTarget) {
  for (bool target : {false, true}) {
    HandPages hp;
    for (int i = 0; i < 3; ++i)
      hp.Add({{60, {{u"2024", 72}, {u"Annual", 120}, {u"Report", 200}}}, {90, {{kWords[i], 72}}}});
    const RepeatedLinesResult r = FindRepeated(hp, target);
    ASSERT_EQ(r.bands.size(), 3u) << target;
    if (target) {
      EXPECT_EQ(r.groups, (std::vector<int>{3}));
    } else {
      EXPECT_EQ(r.groups, (std::vector<int>{1, 1, 1}));
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.bands[static_cast<size_t>(i)].ColSet, i);
    }
  }
}

TEST(ForecastRepeatedLines, UnderscoreRuleUnderColumnsIsASeparator) {
  HandPages hp;
  for (int i = 0; i < 3; ++i)
    hp.Add({{60, {{kWords[i], 72}, {U(std::to_string(10 + i)), 200}, {U(std::to_string(20 + i)), 300}}},
            {72, {{u"______", 72}, {u"____", 195}, {u"____", 295}}},
            {120, {{kWords[i + 3], 72}}}});
  const RepeatedLinesResult r = FindRepeated(hp);
  EXPECT_TRUE(r.bands.empty());
  ASSERT_EQ(r.rules.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(r.rules[static_cast<size_t>(i)], (TableSegment{62, 72, 1, 72, 0, i + 1})) << i;
}

// Three pages: a header set holds the repeated line at y 80 on pages 1 and
// 2 (a band run 80 deep), page 3 prints the line under a 50 deep band in a
// body set with the same columns.
struct SettleCase {
  std::vector<ColumnData> sets;
  std::vector<TableSegment> segments;
  std::vector<TableSegment> bands{{79, 80, 1, 80, 0, 1}, {79, 80, 1, 80, 0, 2}, {79, 80, 1, 80, 0, 3}};
  std::vector<int> groups{3};
  std::vector<FullForecast::BandRun> runs;
  std::vector<int> depths{80, 80, 50};
  SettleCase() {
    ColumnData head;
    head.Lefts = {720, 2500};
    head.Rights = {900, 2900};
    head.Zone = -1;
    ColumnData body;
    body.Lefts = {720, 2000, 3000};
    body.Rights = {1500, 2900, 3500};
    head.LineCount = 2;
    body.LineCount = 30;
    body.LinkedSet = 2;
    ColumnData same = head;
    same.Zone = 0;
    same.LineCount = 1;
    sets = {head, body, same};
    for (int p = 1; p <= 3; ++p) {
      segments.push_back(TableSegment{71, 80, 1, 80, p == 3 ? 2 : 0, p});
      segments.push_back(TableSegment{81, 300, 10, 96, 1, p});
    }
    FullForecast::BandRun deep, shallow;
    deep.first = 0, deep.last = 1, deep.depth = 80;
    shallow.first = 2, shallow.last = 2, shallow.depth = 50;
    runs = {deep, shallow};
  }
  void Run(const std::vector<TableSegment>& rules = {}) {
    Options options;
    FullForecast f(options);
    const std::vector<int> ruleGroups(rules.empty() ? 0 : 1, static_cast<int>(rules.size()));
    f.SettleBandZones({}, {}, segments, sets, bands, groups, rules, ruleGroups, runs, 0, depths);
  }
};

TEST(ForecastBandPasses, SettleZonesCutsTheDeepHeaderBack) {
  SettleCase c;
  c.Run();
  ASSERT_EQ(c.sets.size(), 2u);
  EXPECT_EQ(c.sets[0].Zone, 0);
  EXPECT_EQ(c.segments[4].ColSet, 0);
  EXPECT_EQ(c.segments[5].ColSet, 1);
  // The header set keeps both sets' lines; the body set's link to the
  // merged set goes to the one it was merged into.
  EXPECT_EQ(c.sets[0].LineCount, 3);
  EXPECT_EQ(c.sets[1].LinkedSet, 0);
  EXPECT_EQ(c.depths, (std::vector<int>{71, 71, 50}));
  EXPECT_EQ(c.runs[0].depth, 71);
  EXPECT_EQ(c.bands.size(), 3u);
  EXPECT_EQ(c.groups, (std::vector<int>{3}));
}

TEST(ForecastBandPasses, SettleZonesDropsGroupsTheBandsAbsorb) {
  {
    // No band run: the header holds the line for good.
    SettleCase c;
    c.runs.clear();
    c.Run();
    EXPECT_TRUE(c.bands.empty());
    EXPECT_TRUE(c.groups.empty());
    EXPECT_EQ(c.sets.size(), 3u);
    EXPECT_EQ(c.sets[0].Zone, -1);
  }
  {
    // The other page's band is as deep: nothing to cut back to.
    SettleCase c;
    c.depths = {80, 80, 79};
    c.Run();
    EXPECT_TRUE(c.bands.empty());
    EXPECT_EQ(c.sets[0].Zone, -1);
    EXPECT_EQ(c.depths, (std::vector<int>{80, 80, 79}));
  }
  {
    // A header table of two lines is not the repeated line alone.
    SettleCase c;
    c.segments[2].LineCount = 2;
    c.Run();
    EXPECT_TRUE(c.bands.empty());
    EXPECT_EQ(c.sets[0].Zone, -1);
  }
}

TEST(ForecastBandPasses, SettleZonesSeparatorAboveTheFooter) {
  for (bool rule : {false, true}) {
    SettleCase c;
    c.bands.clear();
    c.bands.push_back(TableSegment{300, 310, 1, 310, 0, 9});
    c.groups = {1};
    c.sets[1].Zone = 1;
    c.sets[1].LineHeight = 100;
    c.segments = {TableSegment{81, 300, 10, 96, 1, 1}};
    if (rule)
      c.Run({TableSegment{62, 72, 1, 72, 0, 1}});
    else
      c.Run({TableSegment{40, 50, 1, 50, 0, 1}});
    EXPECT_EQ(c.sets[1].Zone, rule ? 0 : 1) << rule;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
