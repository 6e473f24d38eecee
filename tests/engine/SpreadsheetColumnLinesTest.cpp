// Column lines of template tables computed from the page: separators in the
// gaps between columns (moved out of words, snapped to ruling lines), skipped
// margin columns, the clean-up of leader dots and glued punctuation, and the
// whole calculation through the document's entry points.
#include "common/StringConversions.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"

#include <gtest/gtest.h>

#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::TestDocument;
using EngineTest::ThrownCode;

// A selected text token of row 1 whose characters stand 5 points apart from
// left on; its right edge follows the last character.
TextToken* ColumnLinesText(Tokenizer& tk, const std::u16string& text, float left, int32_t row = 1, float top = 100) {
  std::unique_ptr<TextToken> t(new TextToken(false, left, top + 10, left, top));
  for (size_t i = 0; i < text.size(); ++i)
    t->AddCharBack(text[i], 0, left + 5.0f * static_cast<float>(i), GlyphGeometry(), false);
  t->left = left;
  t->right = t->textEnd = left + 5.0f * static_cast<float>(text.size());
  t->SetTop(top);
  t->SetBottom(top + 10);
  t->fontSize = 10;
  t->empty = false;
  t->selected = true;
  t->row = row;
  TextToken* raw = t.get();
  tk.Add(std::move(t));
  return raw;
}

std::unique_ptr<Tokenizer> ColumnLinesTokenizer() {
  return std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
}

// A converter with nothing to convert: the column operations' host.
struct ColumnLinesHost {
  Options options;
  ConversionPages none;
  PDF2Spreadsheet writer{none, options, PDF2Spreadsheet::CSCalcParams(), false, false, nullptr};
};

GraphicLine Ruling(double x, double length) {
  GraphicLine l;
  l.pos = x;
  l.from = 50;
  l.to = 50 + length;
  return l;
}

TEST(SpreadsheetColumnLines, SeparatorInTheGapMovedOutOfWordsAndSnappedToRulings) {
  // Columns ending at 100 and starting at 131; the second set's gap 90..160
  // encloses it.
  const std::vector<float> a{50, 131}, b{100, 200}, c{50, 160}, d{90, 200};
  struct Case {
    const char* name;
    bool word;
    std::vector<GraphicLine> rulings;
    int32_t expected;
  };
  const Case cases[] = {
      {"middle of the gap, 231 / 2", false, {}, 115},
      // Twelve letters from 60 (the nearest blank on the left is far), a
      // blank at 120: the line moves right until it stands on the blank.
      {"moved out of a word", true, {}, 120},
      {"one long ruling in the gap", false, {Ruling(10, 300), Ruling(500, 300), Ruling(122.7, 300)}, 122},
      {"two long rulings 10 apart", false, {Ruling(10, 300), Ruling(110, 300), Ruling(120, 300)}, 115},
      {"only two rulings on the page", false, {Ruling(10, 300), Ruling(122.7, 300)}, 115},
      {"a ruling of exactly 200 is short", false, {Ruling(10, 300), Ruling(500, 300), Ruling(122.7, 200)}, 115},
  };
  for (const Case& k : cases) {
    ColumnLinesHost host;
    auto tk = ColumnLinesTokenizer();
    if (k.word)
      ColumnLinesText(*tk, u"abcdefghijkl mn", 60);
    tk->vLines = k.rulings;
    host.writer.SetCurrentPage(nullptr, tk.get());
    EXPECT_EQ(host.writer.CalcColumnSeparators(a, b, 2, c, d, 2, 1, 10, tk->tokens, nullptr, true), k.expected)
        << k.name;
  }
  // Outside the rows given, or spanning, the word does not count.
  for (int variant = 0; variant < 2; ++variant) {
    ColumnLinesHost host;
    auto tk = ColumnLinesTokenizer();
    TextToken* t = ColumnLinesText(*tk, u"abcdefghijkl mn", 60, variant == 0 ? 12 : 1);
    t->spanning = variant == 1;
    host.writer.SetCurrentPage(nullptr, tk.get());
    EXPECT_EQ(host.writer.CalcColumnSeparators(a, b, 2, c, d, 2, 1, 10, tk->tokens, nullptr, true), 115) << variant;
  }
}

TEST(SpreadsheetColumnLines, SeparatorsReplaceTheStructuresLinesUnlessOnlyReturned) {
  ColumnLinesHost host;
  auto tk = ColumnLinesTokenizer();
  host.writer.SetCurrentPage(nullptr, tk.get());
  Section section(0, 500);
  section.SetTS(std::make_shared<TableStructure>(L"T"));
  std::vector<VertLine>& lines = section.GetTS()->GetCols();
  lines = {VertLine(0, VertLine::text, L"a", L""), VertLine(33, VertLine::skipped, L"", L"")};
  const std::vector<float> a{50, 131, 300}, b{100, 250, 400}, none;
  // Return-only: the first separator, nothing changed.
  EXPECT_EQ(host.writer.CalcColumnSeparators(a, b, 3, none, none, 0, 1, 10, nullptr, &section, true), 115);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].GetX1(), 33);
  EXPECT_EQ(host.writer.CalcColumnSeparators(a, b, 3, none, none, 0, 1, 10, nullptr, &section, false), 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].GetX1(), 0);
  EXPECT_EQ(lines[0].GetType(), VertLine::automatic);
  EXPECT_EQ(lines[0].GetName(), L"");
  EXPECT_EQ(lines[1].GetX1(), 115);
  EXPECT_EQ(lines[2].GetX1(), 275);
  // Sets shorter than their counts are refused.
  EXPECT_EQ(ThrownCode([&] { host.writer.CalcColumnSeparators(a, b, 4, none, none, 0, 1, 10, nullptr, nullptr, true); }),
            "WRT::wrongParam");
}

// A template document of one 612-point page whose one table spans the page,
// its structure holding the given lines.
struct PaddingDocument {
  TestDocument doc;
  std::shared_ptr<Page> page;
  explicit PaddingDocument(const std::vector<double>& xs) {
    doc.AddPage()->AddText(u"x", UnrotatedRect(100, 100, 106, 110), 0, 0);
    doc.GetPage(1)->Select();
    doc.CreateCSStructs(Document::forecastConsecutivePages, true);
    page = doc.GetPage(1);
    std::vector<VertLine>& lines = Lines();
    lines.clear();
    for (double x : xs)
      lines.push_back(VertLine(x, VertLine::automatic, L"", L""));
  }
  std::vector<VertLine>& Lines() { return page->GetCSData()->GetTables()[0]->GetTS()->GetCols(); }
  std::vector<std::pair<double, int>> Described() {
    std::vector<std::pair<double, int>> out;
    for (const VertLine& l : Lines())
      out.emplace_back(l.GetX1(), static_cast<int>(l.GetType()));
    return out;
  }
};

TEST(SpreadsheetColumnLines, PaddingColumnsCoverTheEmptyMargins) {
  const int S = VertLine::skipped, A = VertLine::automatic;
  struct Case {
    const char* name;
    float from, to;
    std::vector<double> lines;
    std::vector<std::pair<double, int>> expected;
  };
  const double T = 200; // a table line's top inside the band
  (void)T;
  const Case cases[] = {
      {"both margins", 57.3f, 510, {0, 300}, {{0, S}, {56, A}, {300, A}, {512, S}}},
      {"content from 2: no left margin", 2, 510, {0, 300}, {{0, A}, {300, A}, {512, S}}},
      {"last line right of the content", 57.3f, 510, {0, 520}, {{0, S}, {56, A}, {520, A}}},
      {"content to the page's edge", 57.3f, 611, {0, 300}, {{0, S}, {56, A}, {300, A}}},
  };
  for (const Case& c : cases) {
    PaddingDocument d(c.lines);
    ColumnLinesHost host;
    auto tk = ColumnLinesTokenizer();
    ColumnLinesText(*tk, u"a", c.from, 1, 150)->right = c.from + 5;
    ColumnLinesText(*tk, u"b", c.to - 5, 1, 150)->right = c.to;
    // Outside the band, unselected or ignored tokens do not count.
    ColumnLinesText(*tk, u"c", 1, 1, 150)->selected = false;
    ColumnLinesText(*tk, u"d", 1, 1, 150)->empty = true;
    host.writer.SetCurrentPage(d.page, tk.get());
    host.writer.CalcOrAddPaddingColumns(0, false, 0, 0);
    EXPECT_EQ(d.Described(), c.expected) << c.name;
  }
  // Given edges: a left edge moves the first line and adds the left margin;
  // 0 and the page width add nothing.
  {
    PaddingDocument d({0, 300});
    ColumnLinesHost host;
    host.writer.SetCurrentPage(d.page, nullptr);
    host.writer.CalcOrAddPaddingColumns(0, true, 0, 612);
    EXPECT_EQ(d.Described(), (std::vector<std::pair<double, int>>{{0, A}, {300, A}}));
    host.writer.CalcOrAddPaddingColumns(0, true, 40, 450);
    EXPECT_EQ(d.Described(), (std::vector<std::pair<double, int>>{{0, S}, {40, A}, {300, A}, {450, S}}));
  }
  // A right margin for a structure without lines is an inconsistency; a
  // table past the last is refused.
  {
    PaddingDocument d({});
    ColumnLinesHost host;
    auto tk = ColumnLinesTokenizer();
    ColumnLinesText(*tk, u"b", 1, 1, 150);
    host.writer.SetCurrentPage(d.page, tk.get());
    EXPECT_EQ(ThrownCode([&] { host.writer.CalcOrAddPaddingColumns(0, false, 0, 0); }), "WRT::inconsistency");
    EXPECT_EQ(ThrownCode([&] { host.writer.CalcOrAddPaddingColumns(1, false, 0, 0); }), "WRT::wrongParam");
  }
}

TEST(SpreadsheetColumnLines, LeaderDotsAndGluedPunctuationLeaveTheCells) {
  struct Case {
    std::u16string text;
    bool flagged;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"...", false, u"..."}, {u"..Total", false, u"Total"}, {u"..Total", true, u"Total"},
      {u"Total", true, u"Total"}, {u".Total", false, u".Total"}, {u".Total", true, u"Total"},
  };
  for (const Case& c : cases) {
    ColumnLinesHost host;
    auto tk = ColumnLinesTokenizer();
    TextToken* t = ColumnLinesText(*tk, c.text, 10);
    t->followsLeader = c.flagged;
    host.writer.RemoveLeaderDots(tk->tokens);
    EXPECT_EQ(t->GetText(), c.expected) << KOB::U16ToWStr(c.text) << c.flagged;
  }
  struct Glued {
    std::u16string text;
    float gap;
    int32_t nextRow;
    bool kept;
  };
  const Glued glued[] = {
      {u",", 0.5f, 1, false}, {u",", 1.0f, 1, true}, {u",", 0.5f, 2, true},
      {u"_", 0.0f, 1, false}, {u"a", 0.5f, 1, true}, {u",,", 0.5f, 1, true},
  };
  for (const Glued& g : glued) {
    ColumnLinesHost host;
    auto tk = ColumnLinesTokenizer();
    TextToken* t = ColumnLinesText(*tk, g.text, 10);
    TextToken* word = ColumnLinesText(*tk, u"word", t->right + g.gap, g.nextRow);
    host.writer.DropGluedPunctuation(tk->tokens);
    EXPECT_EQ(t->selected, g.kept) << KOB::U16ToWStr(g.text) << " " << g.gap << " " << g.nextRow;
    EXPECT_TRUE(word->selected);
  }
}

TEST(SpreadsheetColumnLines, TextInABandIgnoresRowZeroAndLonePunctuation) {
  struct Case {
    std::u16string text;
    int32_t row;
    int32_t a, b;
    bool expected;
  };
  // The token stands from 100 to 110 (centre 105).
  const Case cases[] = {
      {u"ab", 1, 100, 110, true}, {u"ab", 1, 110, 100, true}, {u"ab", 1, 106, 200, false},
      {u"ab", 1, 300, -1, true},  {u"ab", 0, 100, 110, false}, {u",", 1, 100, 110, false},
      {u"a", 1, 100, 110, true},  {u"-", 1, 0, -1, false},
  };
  for (const Case& c : cases) {
    auto tk = ColumnLinesTokenizer();
    ColumnLinesText(*tk, c.text, 10, c.row);
    EXPECT_EQ(PDF2Spreadsheet::HasTextInBand(tk->tokens, c.a, c.b), c.expected)
        << KOB::U16ToWStr(c.text) << " row " << c.row << " " << c.a << ".." << c.b;
  }
  EXPECT_FALSE(PDF2Spreadsheet::HasTextInBand(nullptr, 0, -1));
  auto tk = ColumnLinesTokenizer();
  ColumnLinesText(*tk, u"ab", 10)->selected = false;
  EXPECT_FALSE(PDF2Spreadsheet::HasTextInBand(tk->tokens, 0, -1));
}


// A page of 10-point texts (6 points a character), template mode on, one
// table over the page.
void ColumnLinesPage(TestDocument& doc, const std::vector<std::pair<std::u16string, std::pair<double, double>>>& cells,
                     double shift = 0) {
  const std::shared_ptr<GivenTokensPage> page = doc.AddPage();
  for (const auto& c : cells)
    page->AddText(c.first,
                  UnrotatedRect(c.second.first + shift, c.second.second,
                                c.second.first + shift + 6.0 * c.first.size(), c.second.second + 10),
                  0, 0);
}

const std::vector<std::pair<std::u16string, std::pair<double, double>>> kColumnLinesGrid = {
    {u"Item", {72, 100}}, {u"Qty", {250, 100}}, {u"Note", {400, 100}}, {u"apple", {72, 120}}, {u"3", {250, 120}},
    {u"red", {400, 120}}, {u"pear", {72, 140}}, {u"12", {250, 140}},   {u"green", {400, 140}},
};

std::string ColumnLinesDSV(TestDocument& doc) {
  Options options = doc.GetOptions();
  options.SetDSVDelimiter(L",");
  doc.SetOptions(options);
  KOB::U8String out;
  doc.ConvertToDSV(out, nullptr);
  return std::string(out.begin(), out.end());
}

std::vector<VertLine>& ColumnLinesOf(TestDocument& doc, PageNo no, size_t t = 0) {
  return doc.GetPage(no)->GetCSData()->GetTables()[t]->GetTS()->GetCols();
}

void ColumnLinesTemplate(TestDocument& doc) {
  for (PageNo p = 1; p <= doc.GetPagesNum(); ++p)
    doc.GetPage(p)->Select();
  doc.CreateCSStructs(Document::forecastConsecutivePages, true);
}

TEST(SpreadsheetColumnLines, CalcVLsPutsALineInEachGapWithSkippedMargins) {
  TestDocument doc;
  ColumnLinesPage(doc, kColumnLinesGrid);
  ColumnLinesTemplate(doc);
  ColumnLinesOf(doc, 1) = {VertLine(0, VertLine::text, L"kept name?", L"")};
  doc.CalcVLs(DocSelections(), 1, std::numeric_limits<size_t>::max(), true, false, nullptr);
  const std::vector<VertLine>& lines = ColumnLinesOf(doc, 1);
  ASSERT_EQ(lines.size(), 5u);
  // Left margin up to 2 points before the content, right margin from 2
  // points after it; the separators in the middle of the gaps.
  EXPECT_EQ(lines[0].GetX1(), 0);
  EXPECT_EQ(lines[0].GetType(), VertLine::skipped);
  EXPECT_EQ(lines[1].GetX1(), 70);
  EXPECT_GT(lines[2].GetX1(), 102);
  EXPECT_LT(lines[2].GetX1(), 250);
  EXPECT_GT(lines[3].GetX1(), 268);
  EXPECT_LT(lines[3].GetX1(), 400);
  EXPECT_EQ(lines[4].GetX1(), 432);
  EXPECT_EQ(lines[4].GetType(), VertLine::skipped);
  for (size_t i = 1; i < 4; ++i)
    EXPECT_EQ(lines[i].GetType(), VertLine::automatic) << i;
  // The lines carry the conversion.
  EXPECT_EQ(ColumnLinesDSV(doc), "Item,Qty,Note\napple,3,red\npear,12,green");
}

TEST(SpreadsheetColumnLines, ARangeWithoutTextKeepsOneLineAtZero) {
  for (bool textColumns : {false, true}) {
    // A picture and no text.
    TestDocument doc;
    doc.AddPage()->AddToken(Token::Bitmap, UnrotatedRect(100, 100, 200, 200));
    ColumnLinesTemplate(doc);
    Options options = doc.GetOptions();
    options.SetExcelColumnsText(textColumns);
    doc.SetOptions(options);
    ColumnLinesOf(doc, 1) = {VertLine(0, VertLine::automatic, L"", L""), VertLine(300, VertLine::automatic, L"", L"")};
    doc.CalcVLs(DocSelections(), 1, 0, false, false, nullptr);
    const std::vector<VertLine>& lines = ColumnLinesOf(doc, 1);
    ASSERT_EQ(lines.size(), 1u) << textColumns;
    EXPECT_EQ(lines[0].GetX1(), 0);
    EXPECT_EQ(lines[0].GetType(), textColumns ? VertLine::text : VertLine::automatic);
  }
}

// The column lines are those of a page's template tables: a page given
// without template data (or no page at all) is refused before it is drawn,
// where its tables could not be read.
TEST(SpreadsheetColumnLines, APageWithoutTemplateDataIsRefused) {
  TestDocument doc;
  ColumnLinesPage(doc, kColumnLinesGrid);
  const std::shared_ptr<GivenTokensPage> page = std::static_pointer_cast<GivenTokensPage>(doc.GetPage(1));
  page->Select();
  ASSERT_FALSE(page->GetCSData());
  for (const bool withPage : {true, false}) {
    ConversionPages pages(1);
    if (withPage)
      pages[0].page = page;
    for (const bool shift : {false, true}) {
      EXPECT_EQ(ThrownCode([&] {
                  PDF2Spreadsheet(pages, doc.GetOptions(), PDF2Spreadsheet::CSCalcParams(), !shift, shift, nullptr);
                }),
                "WRT::operationNotAvailable")
          << withPage << shift;
    }
  }
  EXPECT_EQ(page->GetDrawCount(), 0u);
}

TEST(SpreadsheetColumnLines, CalcVLsShiftRecordsTheEvenPagesShift) {
  // The first page's content starts at 2 (no left margin), so its second
  // line is the first separator; page 2 is the same table moved right.
  std::vector<std::pair<std::u16string, std::pair<double, double>>> grid;
  for (const auto& c : kColumnLinesGrid)
    grid.push_back({c.first, {c.second.first - 70, c.second.second}});
  struct Case {
    double moved;
    double expectedShift;
  };
  for (const Case& c : {Case{30, 30}, Case{0, 0}}) {
    TestDocument doc;
    ColumnLinesPage(doc, grid);
    ColumnLinesPage(doc, grid, c.moved);
    ColumnLinesTemplate(doc);
    doc.GetPage(1)->ExtendRange(PageRange{1, 2});
    ASSERT_EQ(doc.GetPage(2)->GetPageRange(), (PageRange{1, 2}));
    doc.CalcVLsShift(PageRange{1, 2}, nullptr);
    const std::vector<VertLine>& lines = ColumnLinesOf(doc, 1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].GetType(), VertLine::automatic);
    EXPECT_GT(lines[1].GetX1(), 32);
    EXPECT_LT(lines[1].GetX1(), 180);
    EXPECT_NEAR(doc.GetPage(1)->GetCSData()->GetPageRangeProps().GetEvenPagesShift(), c.expectedShift, 1.0)
        << c.moved;
  }
}

TEST(SpreadsheetColumnLines, ATokenRightOfTheHundredAndFirstLineStaysInItsColumn) {
  // 110 lines 5 points apart; narrow tokens right of line 3 and of lines
  // 100, 101 and 102 (indexes 99 to 101); by the token rows and by row lines
  // (the row buffer, which ends at the hundredth column).
  for (bool rowLines : {false, true})
  for (int line : {2, 99, 100, 101}) {
    TestDocument doc;
    const std::shared_ptr<GivenTokensPage> page = doc.AddPage();
    page->AddText(u"a", UnrotatedRect(5.0 * line + 1, 100, 5.0 * line + 3, 110), 0, 0);
    ColumnLinesTemplate(doc);
    if (rowLines) {
      doc.GetPage(1)->EnableCustHorLines({}, nullptr);
      while (doc.GetPage(1)->GetHLsNum(nullptr) > 0)
        doc.GetPage(1)->DeleteHorLine(0);
      doc.GetPage(1)->AddHorLine(90);
      doc.GetPage(1)->AddHorLine(120);
    }
    std::vector<VertLine>& lines = ColumnLinesOf(doc, 1);
    lines.clear();
    for (int i = 0; i < 110; ++i)
      lines.push_back(VertLine(5.0 * i, VertLine::automatic, L"", L""));
    // A row made of row lines holds a hundred columns: beyond them the
    // conversion ends.
    if (rowLines && line >= 100)
      EXPECT_EQ(ThrownCode([&] { ColumnLinesDSV(doc); }), "WRT::outDocCannotFitData") << line;
    else
      EXPECT_EQ(ColumnLinesDSV(doc), std::string(static_cast<size_t>(line), ',') + "a") << line << " " << rowLines;
  }
}
TEST(SpreadsheetColumnLines, TheConversionDropsLeaderDotsBeforeTheCells) {
  for (bool templateMode : {false, true}) {
    TestDocument doc;
    ColumnLinesPage(doc, {{u"..Total", {72, 100}}, {u"...", {250, 100}}, {u"12", {400, 100}}});
    if (templateMode)
      ColumnLinesTemplate(doc);
    else
      doc.GetPage(1)->Select();
    const std::string dsv = ColumnLinesDSV(doc);
    EXPECT_NE(dsv.find("Total"), std::string::npos) << templateMode;
    EXPECT_EQ(dsv.find("..Total"), std::string::npos) << dsv;
    EXPECT_NE(dsv.find("..."), std::string::npos) << dsv;
  }
}

TEST(SpreadsheetColumnLines, TheCalculateFormRebuildsTheTablesFromTheForecast) {
  TestDocument doc;
  ColumnLinesPage(doc, kColumnLinesGrid);
  ColumnLinesTemplate(doc);
  doc.CalcVLs(DocSelections(), 1, std::numeric_limits<size_t>::max(), true, true, nullptr);
  const std::shared_ptr<Page> page = doc.GetPage(1);
  ASSERT_GE(page->GetTablesNum(), 1u);
  // The rebuilt table holds the grid, and its columns part the three columns.
  EXPECT_LE(page->GetTableY1(0), 100);
  EXPECT_GE(page->GetTableY2(0), 150);
  EXPECT_EQ(ColumnLinesDSV(doc), "Item,Qty,Note\napple,3,red\npear,12,green");
}

TEST(SpreadsheetColumnLines, AHostileGapEndsTheMovesAtTheWidestPage) {
  // A gap of a hundred million points and a token over most of it whose
  // right edge stays nearer than its left: the line moves 14,400 points.
  ColumnLinesHost host;
  auto tk = ColumnLinesTokenizer();
  ColumnLinesText(*tk, u"ab", 1e6f)->right = 6e7f;
  host.writer.SetCurrentPage(nullptr, tk.get());
  const std::vector<float> a{0, 1e8f}, b{100, 2e8f}, c{0, 1e8f}, d{50, 2e8f};
  const int32_t start = static_cast<int32_t>(100.0f + 1e8f) / 2;
  EXPECT_EQ(host.writer.CalcColumnSeparators(a, b, 2, c, d, 2, 1, 10, tk->tokens, nullptr, true), start + 14400);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
