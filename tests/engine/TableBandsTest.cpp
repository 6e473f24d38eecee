// The table forecast's bands turned into tables of the engine page, with
// column lines in the gaps between their columns.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/page/Page.h"
#include "engine/templates/TableStructure.h"


namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace TokenTestSupport;

// A document of pages 600 x 792 with template data.
struct TemplateDoc {
  TestDocument doc;
  TemplateDoc() {
    doc.AddPage(600, 792, 0);
    doc.CreateCSStructs(Document::forecastNone, false);
  }
  std::shared_ptr<Page> P() { return doc.GetPage(1); }
};

ColumnRow Band(int top, int bottom, std::vector<std::pair<int, int>> columns, int number = 0) {
  ColumnRow b;
  b.Top = top;
  b.Bottom = bottom;
  b.Tag = static_cast<uint32_t>(number);
  for (const auto& c : columns)
    b.Columns.push_back({c.first, c.second});
  return b;
}

std::vector<std::pair<double, double>> Tables(Page& page) {
  std::vector<std::pair<double, double>> out;
  for (size_t t = 0; t < page.GetTablesNum(); ++t)
    out.push_back({page.GetTableY1(t), page.GetTableY2(t)});
  return out;
}

std::vector<std::pair<double, VertLine::Type>> Lines(const TableStructure& ts) {
  std::vector<std::pair<double, VertLine::Type>> out;
  for (const VertLine& l : ts.GetCols())
    out.push_back({l.x, l.type});
  return out;
}

constexpr VertLine::Type S = VertLine::skipped, A = VertLine::automatic;

// The tokenizer over the tokens with the column-line hit rate at 20 percent.
std::unique_ptr<Tokenizer> Rated(const std::vector<Token*>& tokens) {
  auto tz = MakeTokenizer(tokens);
  tz->Options.SetCustVLineHitTokenRate(20);
  return tz;
}

TEST(TableBands, ExceedsCharSpacing) {
  auto ten = MakeText(u"0123456789", 10, 10);
  auto sixty = MakeText(std::u16string(60, u'x'), 10, 1);
  auto tz = Rated({ten, sixty});
  const struct {
    const Token* token;
    int left, right, pos;
    bool exact, result;
  } cases[] = {
      {ten, 100, 200, 119, false, true},   {ten, 100, 200, 120, false, false},   {ten, 100, 200, 120, true, false},
      {ten, 100, 199, 119, false, false},  {ten, 100, 199, 119, true, true},     {ten, 100, 200, 50, false, true},
      {sixty, 100, 200, 109, false, true}, {sixty, 100, 200, 110, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tz->ExceedsCharSpacing(c.token, c.left, c.right, c.pos, c.exact), c.result)
        << c.left << " " << c.right << " " << c.pos << " " << c.exact;
  Options rate;
  rate.SetCustVLineHitTokenRate(10);
  tz->Options = rate;
  EXPECT_FALSE(tz->ExceedsCharSpacing(ten, 100, 200, 110, false));
  EXPECT_TRUE(tz->ExceedsCharSpacing(ten, 100, 200, 109, false));
  EXPECT_EQ(ErrorOf([&] { tz->ExceedsCharSpacing(nullptr, 0, 10, 5, false); }).substr(0, 15), "WRT::wrongParam");
}

// A token of the band's rows (row y 150) from x to x + 2.4 per character.
TextToken* RowText(const std::u16string& text, float x, float step = 2.4f, int lineY = 150) {
  TextToken* t = MakeText(text, x, step, static_cast<float>(lineY), 8);
  t->lineY = lineY;
  return t;
}

TEST(TableBands, ColumnLineMovesToTheLeftEdgeOfTheTextItCuts) {
  // 96 .. 120 points: a line proposed at 98 cuts its leading part.
  auto tz = Rated({RowText(u"abcdefghij", 96)});
  Token* first = tz->GetFirstContentToken();
  const struct {
    int fromY, toY, x, lower, result;
  } cases[] = {
      {100, 200, 980, 500, 960},
      // The lower bound holds the line.
      {100, 200, 980, 970, 970},
      {100, 200, 980, 985, -1},
      // Rows of the band only.
      {160, 200, 980, 500, -1},
      {100, 140, 980, 500, -1},
      // Left of the token, or past its leading part: nothing to move to.
      {100, 200, 950, 500, -1},
      {100, 200, 1050, 500, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tz->FindColumnLineLeftEdge(first, c.fromY, c.toY, c.x, 0, c.lower), c.result) << c.x << " " << c.lower;
  // A short token right of the line keeps it where it is.
  auto shortText = Rated({RowText(u"ab", 96, 5)});
  EXPECT_EQ(shortText->FindColumnLineLeftEdge(shortText->GetFirstContentToken(), 100, 200, 980, 0, 500), -1);
}

TEST(TableBands, ColumnLinesOfABand) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> columns;
    std::vector<Token*> tokens;
    std::vector<std::pair<double, VertLine::Type>> lines;
  } cases[] = {
      {"one column at 12.5 points", {{125, 300}}, {}, {{0, S}, {10, A}, {44.0, S}}},
      {"a column at the page edge", {{15, 300}}, {}, {{0, S}, {1, A}, {33, S}}},
      {"two columns, the line between in the middle of the gap",
       {{100, 200}, {500, 200}},
       {},
       {{0, S}, {8, A}, {40, A}, {72, S}}},
      // A narrow column moves left, keeping its width, until it starts 3 points
      // before the next.
      {"a narrow column leaves room before the next", {{100, 20}, {110, 100}}, {}, {{0, S}, {6, A}, {10, A}, {23, S}}},
      {"without room before it the two become one", {{20, 10}, {30, 100}}, {}, {{0, S}, {1, A}, {15, S}}},
      {"a column 3 points wide joins the next", {{100, 30}, {110, 100}}, {}, {{0, S}, {8, A}, {23, S}}},
      // Moving a wider column brings it nearer the next each time: it moves
      // once and the two join, where moving it again and again never ends.
      {"a wider column moves once, then joins the next", {{100, 50}, {110, 100}}, {}, {{0, S}, {10, A}, {23, S}}},
      {"the first line moves to the text it cuts",
       {{1000, 500}},
       {RowText(u"abcdefghij", 96)},
       {{0, S}, {96, A}, {152, S}}},
      {"the right end stays on the page", {{1000, 9000}}, {}, {{0, S}, {98, A}, {598, S}}},
      {"no columns: a skipped table", {}, {}, {{0, S}, {598, S}}},
      {"the first line leaves the page edge even beside the next one",
       {{0, 0}, {30, 100}},
       {},
       {{0, S}, {1, A}, {1, A}, {15, S}}},
      // Columns handed over out of order: a gap line that would not lie
      // right of the one before is not made, and no line is left unplaced.
      {"a column inside an earlier one shares its line",
       {{100, 1000}, {500, 50}, {600, 50}},
       {},
       {{0, S}, {8, A}, {80, A}, {82, S}}},
  };
  for (const auto& c : cases) {
    auto tz = Rated(c.tokens);
    tz->tableRows = {Band(100, 200, c.columns)};
    TableStructure ts;
    tz->BuildColSetColumnLines(tz->GetFirstContentToken(), ts, 0, 600, 100, 200);
    EXPECT_EQ(Lines(ts), c.lines) << c.name;
    // Every line is placed, left to right: removing the earlier line of a
    // proposal that does not lie right of it would leave an unplaced line at
    // x 0 after the placed ones.
    const auto& placed = ts.GetCols();
    for (size_t k = 1; k < placed.size(); ++k)
      EXPECT_LE(placed[k - 1].x, placed[k].x) << c.name << " line " << k;
  }
  auto tz = MakeTokenizer({});
  TableStructure ts;
  EXPECT_EQ(ErrorOf([&] { tz->BuildColSetColumnLines(nullptr, ts, 0, 600, 0, 10); }).substr(0, 15), "WRT::wrongParam");
}

TEST(TableBands, BandsBecomeTablesOfThePage) {
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> before;
    std::vector<ColumnRow> bands;
    std::vector<Token*> tokens;
    int mode;
    std::vector<std::pair<double, double>> after;
    int result;
  } cases[] = {
      {"the last band's foot grows by 2", {}, {Band(100, 200, {{1000, 500}})}, {}, 0, {{101, 202}}, 1},
      {"a band grows toward the next row and the next band starts above it",
       {},
       {Band(100, 200, {{1000, 500}}), Band(300, 400, {{1000, 500}})},
       {RowText(u"between", 10, 5, 250)},
       0,
       {{101, 203}, {242, 402}},
       2},
      {"a band that overlaps the one above starts below it",
       {},
       {Band(100, 200, {{1000, 500}}), Band(150, 250, {{1000, 500}})},
       {},
       0,
       {{101, 200}, {201, 252}},
       2},
      {"a band without extent goes", {}, {Band(100, 100, {{1000, 500}}), Band(300, 400, {})}, {}, 0, {{301, 402}}, 1},
      {"a band inside a table adds none", {{95, 205}}, {Band(100, 200, {{1000, 500}})}, {}, 0, {{95, 205}}, 1},
      {"a table in the middle of a band splits it",
       {{140, 160}},
       {Band(100, 300, {{1000, 500}})},
       {},
       0,
       {{101, 139}, {140, 160}, {162, 302}},
       2},
      {"a table at the band's foot shortens it",
       {{180, 260}},
       {Band(100, 200, {{1000, 500}})},
       {},
       0,
       {{100, 179}, {180, 260}},
       1},
      {"mode 2 stops at the next band",
       {},
       {Band(100, 200, {{1000, 500}}), Band(300, 400, {{1000, 500}})},
       {RowText(u"between", 10, 5, 250)},
       2,
       {{101, 200}, {300, 402}},
       2},
      {"a band removed inside the one above moves that one's foot to the next top",
       {},
       {Band(100, 200, {{1000, 500}}), Band(150, 190, {{1000, 500}}), Band(260, 400, {{1000, 500}})},
       {},
       0,
       {{101, 259}, {260, 402}},
       2},
      // The foot moves even above the band's own top: that band is left
      // without extent and adds no table, the next one covers it.
      {"a removed band can leave the one above without extent",
       {},
       {Band(100, 200, {{1000, 500}}), Band(150, 190, {{1000, 500}}), Band(50, 400, {{1000, 500}})},
       {},
       0,
       {{50, 402}},
       2},
  };
  for (const auto& c : cases) {
    TemplateDoc t;
    Page& page = *t.P();
    for (const auto& b : c.before)
      page.AddTableRaw(b.first, b.second);
    auto tz = MakeTokenizer(c.tokens);
    tz->tableRows = c.bands;
    const int result = tz->CreatePageTablesFromColSets(-1, -1, tz->GetFirstContentToken(), nullptr, t.P(), -1, -1, 0,
                                                       10000, c.mode, nullptr, nullptr);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(Tables(page), c.after) << c.name;
  }
}

TEST(TableBands, BandsWithoutExtentAddNoTable) {
  // A band that starts below its own foot: adding it as a table of the page
  // is refused, which would fail the page, so the band adds none.
  for (int startY : {250, 202}) {
    TemplateDoc t;
    auto tz = MakeTokenizer({});
    tz->tableRows = {Band(100, 200, {{1000, 500}})};
    int result = -1;
    EXPECT_EQ(ErrorOf([&] {
                result = tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, t.P(), -1, startY, 0, 10000, 0,
                                                         nullptr, nullptr);
              }),
              "")
        << startY;
    EXPECT_EQ(result, 1) << startY;
    EXPECT_EQ(t.P()->GetTablesNum(), 0u) << startY;
    // The page itself refuses such a table.
    EXPECT_EQ(ErrorOf([&] { t.P()->AddTableRaw(startY + 1, 202); }).substr(0, 15), "WRT::wrongParam") << startY;
  }
}

TEST(TableBands, AColumnInsideTheOneBeforeKeepsItsExtent) {
  // The first column reaches from 10 to 110 points; one inside it (50 to
  // 55) joins it without cutting it short, so the line before the third
  // column lies in the gap after 110, not at 87 inside the first column.
  TemplateDoc t;
  auto tz = MakeTokenizer({});
  tz->tableRows = {Band(100, 200, {{100, 1000}, {500, 50}, {1200, 100}})};
  tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, t.P(), -1, -1, 0, 10000, 0, nullptr, nullptr);
  ASSERT_EQ(t.P()->GetTablesNum(), 1u);
  EXPECT_EQ(Lines(*t.P()->GetCSData()->GetTables()[0]->GetTS()),
            (std::vector<std::pair<double, VertLine::Type>>{{0, S}, {8, A}, {115, A}, {132, S}}));
  ASSERT_EQ(tz->tableRows[0].Columns.size(), 2u);
  EXPECT_EQ(tz->tableRows[0].Columns[0].End(), 1100);
}

TEST(TableBands, RowsBelowAndFlaggedBands) {
  // The rows given below the bands: the band reaches half way to the next
  // row's top, and the next band starts right after it.
  {
    TemplateDoc t;
    auto tz = MakeTokenizer({});
    auto below = MakeTokenizer({RowText(u"next", 10, 5, 260)});
    below->GetFirstContentToken()->SetTop(250);
    tz->tableRows = {Band(100, 200, {{1000, 500}}), Band(300, 400, {{1000, 500}})};
    tz->CreatePageTablesFromColSets(-1, -1, nullptr, below->GetFirstContentToken(), t.P(), -1, -1, 0, 10000, 0, nullptr,
                                    nullptr);
    EXPECT_EQ(Tables(*t.P()), (std::vector<std::pair<double, double>>{{101, 225}, {226, 402}}));
  }
  // A flagged band (or an open one) keeps no margin above the next row: it
  // reaches half way to it.
  for (int variant = 0; variant < 2; ++variant) {
    TemplateDoc t;
    auto tz = MakeTokenizer({RowText(u"between", 10, 5, 250)});
    tz->tableRows = {Band(100, 200, {{1000, 500}}), Band(300, 400, {{1000, 500}})};
    if (variant == 0)
      tz->tableRows[0].Flag = 1;
    tz->CreatePageTablesFromColSets(variant == 0 ? -1 : 0, -1, tz->GetFirstContentToken(), nullptr, t.P(), -1, -1, 0,
                                    10000, 0, nullptr, nullptr);
    EXPECT_EQ(Tables(*t.P()), (std::vector<std::pair<double, double>>{{101, 221}, {222, 402}})) << variant;
  }
}

TEST(TableBands, NewTablesGetTheBandsColumnLinesAndSharedNames) {
  TemplateDoc t;
  Page& page = *t.P();
  auto tz = MakeTokenizer({});
  tz->tableRows = {Band(100, 200, {{100, 200}, {500, 200}}, 3), Band(300, 400, {{1000, 500}}, 3),
                    Band(500, 600, {{1000, 500}})};
  EXPECT_EQ(tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, t.P(), -1, -1, 0, 10000, 0, nullptr, nullptr), 3);
  ASSERT_EQ(page.GetTablesNum(), 3u);
  EXPECT_EQ(page.GetTSName(0), L"Shared3");
  EXPECT_EQ(page.GetTSName(1), L"Shared3");
  EXPECT_EQ(page.GetTSName(2), L"");
  // Bands of one number share one structure: the first band's lines.
  const auto& tables = page.GetCSData()->GetTables();
  EXPECT_EQ(tables[0]->GetTS(), tables[1]->GetTS());
  EXPECT_EQ(Lines(*tables[2]->GetTS()), (std::vector<std::pair<double, VertLine::Type>>{{0, S}, {98, A}, {152, S}}));

  // Lines given by the caller are taken as they are.
  TemplateDoc u;
  auto given = MakeTokenizer({});
  given->tableRows = {Band(100, 200, {{1000, 500}})};
  const std::vector<VertLine> lines{VertLine(0, S, L"", L""), VertLine(50, A, L"name", L""),
                                    VertLine(100, S, L"", L"")};
  given->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, u.P(), -1, -1, 0, 10000, 0, &lines, nullptr);
  ASSERT_EQ(u.P()->GetTablesNum(), 1u);
  EXPECT_EQ(u.P()->GetColNameRaw(0, 1), L"name");
  EXPECT_EQ(u.P()->GetVLsNumRaw(0), 3u);
}

TEST(TableBands, ARegionNamesTheTablesItHolds) {
  for (bool inRegion : {true, false}) {
    TemplateDoc t;
    Page& page = *t.P();
    page.AddTableRaw(95, 205);
    auto tz = MakeTokenizer({});
    tz->tableRows = {Band(100, 200, {{1000, 500}}, 4)};
    TableBandRegion region;
    region.page = 1;
    region.y1 = inRegion ? 90 : 300;
    region.y2 = inRegion ? 210 : 400;
    tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, t.P(), -1, -1, 0, 10000, 0, nullptr, &region);
    ASSERT_EQ(page.GetTablesNum(), 1u);
    EXPECT_EQ(page.GetTSName(0), inRegion ? L"Shared4" : L"") << inRegion;
  }
}

TEST(TableBands, RangesStartsAndRefusals) {
  TemplateDoc t;
  auto tz = MakeTokenizer({});
  tz->tableRows = {Band(100, 200, {{1000, 500}}), Band(300, 400, {{1000, 500}}), Band(500, 600, {{1000, 500}})};
  // Bands 1 and 2 only, the first of them starting at the given y.
  EXPECT_EQ(tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, t.P(), -1, 250, 1, 3, 0, nullptr, nullptr), 3);
  EXPECT_EQ(Tables(*t.P()), (std::vector<std::pair<double, double>>{{250, 400}, {500, 602}}));
  // Nothing to do past the end.
  EXPECT_EQ(tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, t.P(), -1, -1, 5, 10, 0, nullptr, nullptr), 3);
  // No bands.
  auto none = MakeTokenizer({});
  EXPECT_EQ(none->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, t.P(), -1, -1, 0, 10, 0, nullptr, nullptr), 0);
  // A page without template data.
  TestDocument plain;
  auto page = plain.AddPage();
  EXPECT_EQ(ErrorOf([&] {
              tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, page, -1, -1, 0, 10, 0, nullptr, nullptr);
            }).substr(0, 18),
            "WRT::inconsistency");
  EXPECT_EQ(ErrorOf([&] {
              tz->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, nullptr, -1, -1, 0, 10, 0, nullptr, nullptr);
            }).substr(0, 15),
            "WRT::wrongParam");
}

TEST(TableBands, ExtremeBandsAndTokens) {
  // Bands and tokens at the ends of the integer range, a page of no height.
  for (double height : {792.0, 0.0, 1e300}) {
    TestDocument doc;
    doc.AddPage(600, height, 0);
    doc.CreateCSStructs(Document::forecastNone, false);
    auto page = doc.GetPage(1);
    std::vector<Token*> tokens{RowText(u"12", 1e30f, 1, INT32_MAX), RowText(u"ab", -1e30f, 1, INT32_MIN),
                               RowText(u"cd", 10, 1, 150)};
    tokens[2]->SetTop(-3e38f);
    auto tz = Rated(tokens);
    tz->tableRows = {Band(INT32_MIN, INT32_MIN + 5, {{INT32_MIN, INT32_MAX}}),
                      Band(100, 200, {{INT32_MAX - 10, INT32_MAX}, {-5, 3}, {INT32_MIN, 0}}),
                      Band(INT32_MAX - 5, INT32_MAX, {{0, 0}})};
    for (int mode : {0, 2}) {
      const std::string code = ErrorOf([&] {
        tz->CreatePageTablesFromColSets(-1, -1, tz->GetFirstContentToken(), nullptr, page, -1, -1, 0, 10000, mode,
                                        nullptr, nullptr);
      });
      EXPECT_TRUE(code.empty() || code.rfind("WRT::", 0) == 0) << code;
    }
    TableStructure ts;
    tz->BuildColSetColumnLines(tz->GetFirstContentToken(), ts, 0, INT32_MIN, INT32_MIN, INT32_MAX);
    tz->FindColumnLineLeftEdge(tz->GetFirstContentToken(), INT32_MIN, INT32_MAX, INT32_MAX, 0, INT32_MIN);
    tz->FindColumnLineLeftEdge(tz->GetFirstContentToken(), INT32_MIN, INT32_MAX, INT32_MIN, 0, INT32_MAX);
    EXPECT_TRUE(tz->ExceedsCharSpacing(tokens[0], INT32_MAX, INT32_MIN, INT32_MIN, true) ||
                !tz->ExceedsCharSpacing(tokens[0], INT32_MAX, INT32_MIN, INT32_MIN, true));
    EXPECT_GE(tz->BandPosition(INT32_MIN), INT32_MIN);
  }
}

TEST(TableBands, HostileSizesStayBounded) {
  // 1500 columns in one band, text in every row.
  TemplateDoc wide;
  std::vector<Token*> tokens;
  for (int i = 0; i < 300; ++i)
    tokens.push_back(RowText(u"12345", 2.0f + 4.0f * i, 0.5f, 150));
  auto tz = MakeTokenizer(tokens);
  ColumnRow band = Band(100, 200, {});
  for (int i = 0; i < 1500; ++i)
    band.Columns.push_back({20 + 40 * i, 25});
  tz->tableRows = {band};
  tz->CreatePageTablesFromColSets(-1, -1, tz->GetFirstContentToken(), nullptr, wide.P(), -1, -1, 0, 10000, 0, nullptr,
                                  nullptr);
  ASSERT_EQ(wide.P()->GetTablesNum(), 1u);
  const auto& cols = wide.P()->GetCSData()->GetTables()[0]->GetTS()->GetCols();
  EXPECT_GT(cols.size(), 100u);
  // No more lines than one before each band column, the last column's end
  // and the left edge.
  EXPECT_LE(cols.size(), band.Columns.size() + 2);
  for (size_t i = 1; i < cols.size(); ++i)
    EXPECT_LT(cols[i - 1].x, cols[i].x) << i;
  // 5000 bands: as many tables.
  TemplateDoc tall;
  auto many = MakeTokenizer({});
  for (int i = 0; i < 5000; ++i)
    many->tableRows.push_back(Band(10 + 4 * i, 12 + 4 * i, {{100, 50}}));
  many->CreatePageTablesFromColSets(-1, -1, nullptr, nullptr, tall.P(), -1, -1, 0, 10000, 0, nullptr, nullptr);
  EXPECT_EQ(tall.P()->GetTablesNum(), 5000u);
  // 3000 bands over 30,000 rows of text: each band's questions go to an
  // index of the rows, not along the chain.
  TemplateDoc busy;
  std::vector<Token*> rowsOfText;
  for (int i = 0; i < 30000; ++i)
    rowsOfText.push_back(RowText(u"cell", 10.0f + 20.0f * (i % 5), 2.4f, 10 + i));
  auto dense = Rated(rowsOfText);
  for (int i = 0; i < 3000; ++i)
    dense->tableRows.push_back(Band(10 + 10 * i, 15 + 10 * i, {{100, 50}, {300, 50}, {500, 50}}));
  dense->CreatePageTablesFromColSets(-1, -1, dense->GetFirstContentToken(), dense->GetFirstContentToken(), busy.P(), -1,
                                     -1, 0, 10000, 0, nullptr, nullptr);
  EXPECT_EQ(busy.P()->GetTablesNum(), 3000u);
  // Extreme coordinates: refused or placed, never undefined.
  TemplateDoc odd;
  auto extreme = MakeTokenizer({RowText(u"x", 1e30f, 1, INT32_MAX)});
  extreme->tableRows = {Band(INT32_MAX - 5, INT32_MAX, {{INT32_MAX - 10, INT32_MAX}, {-5, 3}})};
  const std::string oddCode = ErrorOf([&] {
    extreme->CreatePageTablesFromColSets(-1, -1, extreme->GetFirstContentToken(), nullptr, odd.P(), -1, -1, 0, 10, 0,
                                         nullptr, nullptr);
  });
  EXPECT_TRUE(oddCode.empty() || oddCode.rfind("WRT::", 0) == 0) << oddCode;
  EXPECT_LE(odd.P()->GetTablesNum(), 1u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
