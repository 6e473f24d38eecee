#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"

#include "engine/tokens/LineSorter.h"
#include "engine/tokens/TokSection.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::unique_ptr<Tokenizer> Plain() { return std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>()); }

// A selected text token of one character over left..right on baseline bottom.
TextToken* AddCell(Tokenizer& tk, float left, float right, float bottom, bool number = false, double size = 10) {
  std::unique_ptr<TextToken> t(new TextToken(false, left, bottom, right, bottom - static_cast<float>(size)));
  TokenTestSupport::SetTokenText(*t, number ? u"1" : u"x");
  t->left = left;
  t->right = t->textEnd = right;
  t->SetBottom(bottom);
  t->SetTop(bottom - static_cast<float>(size));
  t->fontSize = size;
  t->isNumber = number;
  t->empty = false;
  t->selected = true;
  TextToken* raw = t.get();
  tk.Add(std::move(t));
  return raw;
}

std::vector<int32_t> Values(const LineSorter& s) {
  std::vector<int32_t> out;
  for (const Line& l : *s.GetLines())
    out.push_back(l.Value);
  return out;
}

TEST(EngineTextLayout, SelectionNeedsAnOverlapWithArea) {
  auto tk = Plain();
  TextToken* inside = AddCell(*tk, 10, 20, 30);
  TextToken* flat = AddCell(*tk, 30, 30, 30);
  TextToken* touching = AddCell(*tk, 100, 110, 30);
  TextToken* outside = AddCell(*tk, 300, 310, 30);
  TextToken* empty = AddCell(*tk, 40, 50, 30);
  empty->empty = true;
  tk->MarkSelectedTokens(Selections(1, UnrotatedRect(0, 0, 100, 100)));
  EXPECT_TRUE(inside->selected);
  EXPECT_FALSE(flat->selected);
  EXPECT_FALSE(touching->selected); // shares the edge x = 100 only
  EXPECT_FALSE(outside->selected);
  EXPECT_FALSE(empty->selected);
  tk->MarkSelectedTokens(Selections());
  EXPECT_FALSE(inside->selected);

  // A quarter turn (a = d = 0) maps the selection across.
  Tokenizer turned(KOB::SimpleMatrix<UnrotatedSpace, Space>(0, 1, -1, 0, 200, 0));
  TextToken* t = AddCell(turned, 150, 160, 30);
  turned.MarkSelectedTokens(Selections(1, UnrotatedRect(0, 0, 100, 100)));
  EXPECT_TRUE(t->selected);
}

// The section list keeps the length it was sized to while storing only
// the entries handed out: the others read as empty, a write far out stores
// up to it, and a shorter length drops what lay beyond.
TEST(EngineTextLayout, SectionListReadsUnstoredEntriesAsEmpty) {
  TokSectionList list;
  EXPECT_TRUE(list.empty());
  list.resize(Tokenizer::initialTokSections);
  EXPECT_EQ(list.size(), Tokenizer::initialTokSections);
  const TokSectionList& read = list;
  EXPECT_FALSE(read[0]);
  EXPECT_FALSE(read[Tokenizer::initialTokSections - 1]);
  EXPECT_EQ(list.begin(), list.end());
  list[7].reset(new TokSection(true));
  EXPECT_TRUE(read[7]);
  EXPECT_FALSE(read[6]);
  EXPECT_FALSE(read[8]);
  EXPECT_EQ(list.end() - list.begin(), 8);
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const TokSectionList::Entry& e) { return bool(e); }), 1);
  // Growing past the length keeps what is there.
  list.resize(Tokenizer::initialTokSections + 5);
  list[Tokenizer::initialTokSections + 2].reset(new TokSection(false));
  EXPECT_TRUE(read[7]);
  EXPECT_TRUE(read[Tokenizer::initialTokSections + 2]);
  // Shortening drops the entries beyond, and they stay empty when the list
  // is lengthened again.
  list.resize(5);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(list.end() - list.begin(), 5);
  list.resize(20);
  EXPECT_FALSE(read[7]);
  EXPECT_EQ(list.end() - list.begin(), 5);
  list[3].reset(new TokSection(false));
  list.ResetAll();
  EXPECT_FALSE(read[3]);
  EXPECT_EQ(list.begin(), list.end());
  EXPECT_EQ(list.size(), 20u);
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(read[3]);
}

TEST(EngineTextLayout, EmptyPageAndNothingSelected) {
  auto tk = Plain();
  tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  ASSERT_TRUE(tk->Rows);
  EXPECT_EQ(tk->Rows->GetLineCount(), 0);
  EXPECT_EQ(tk->TokSections.size(), Tokenizer::initialTokSections);
  EXPECT_FALSE(tk->TokSections[0]);
  AddCell(*tk, 10, 20, 30)->selected = false;
  tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  EXPECT_EQ(tk->Rows->GetLineCount(), 0);
  tk->AssignRowsFromLines();
  EXPECT_EQ(tk->maxRow, 0);
  EXPECT_EQ(tk->GetFirstContentToken()->row, -1);
}

TEST(EngineTextLayout, RowsFromBaselines) {
  auto tk = Plain();
  TextToken* a = AddCell(*tk, 10, 60, 100.4f);
  TextToken* b = AddCell(*tk, 100, 150, 100.9f);
  TextToken* c = AddCell(*tk, 200, 250, 102);
  TextToken* d = AddCell(*tk, 10, 60, 140);
  tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  // 100.4 and 100.9 fall on row 100; 102 joins it when clustered (tolerance 3).
  EXPECT_EQ(Values(*tk->Rows), (std::vector<int32_t>{100, 140}));
  EXPECT_EQ(tk->Rows->GetLines()->front().Count, 3);
  tk->AssignRowsFromLines();
  EXPECT_EQ(a->row, 1);
  EXPECT_EQ(b->row, 1);
  EXPECT_EQ(c->row, 1);
  EXPECT_EQ(d->row, 2);
  EXPECT_EQ(d->lineY, 140);
  EXPECT_EQ(tk->maxRow, 2);
  // A single-token row is text; a row of tokens covering 150 of 240 points is a table row.
  EXPECT_TRUE(d->inParagraph);
  EXPECT_FALSE(a->inParagraph);

  // Running text only: every row is text with the option on.
  Options options;
  options.SetNoTables(true);
  auto page = EngineTest::DocumentPage(612, 792, 0);
  Tokenizer noTables(false, page, options, nullptr, DrawParams());
  TextToken* e = AddCell(noTables, 10, 20, 100);
  AddCell(noTables, 200, 210, 100);
  noTables.CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  EXPECT_TRUE(e->inParagraph);
}

TEST(EngineTextLayout, RowKindsAndRowTolerance) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> cells;
    bool noTables;
    bool text;
  };
  const std::vector<Case> cases = {
      {"one token", {{10, 300}}, false, true},
      {"two tokens covering 98 %", {{0, 49}, {51, 100}}, false, true},
      {"two tokens covering half", {{0, 25}, {75, 100}}, false, false},
      {"half covered without tables", {{0, 25}, {75, 100}}, true, true},
  };
  auto page = EngineTest::DocumentPage(612, 792, 0);
  for (const Case& c : cases) {
    Options options;
    options.SetNoTables(c.noTables);
    Tokenizer tk(false, page, options, nullptr, DrawParams());
    for (const auto& cell : c.cells)
      AddCell(tk, cell.first, cell.second, 100);
    tk.CalcLayout(false, WRT::Options::_OCR::automatic, 0);
    ASSERT_EQ(tk.Rows->GetLineCount(), 1) << c.name;
    EXPECT_EQ(tk.Rows->GetLines()->front().IsText, c.text) << c.name;
  }
  // Baselines 4 apart: two rows at the normal tolerance of 3, one row when
  // OCR is on or the drawing asks for fine rows (tolerance 5).
  for (int variant = 0; variant < 3; ++variant) {
    DrawParams params;
    params.FineRows = variant == 2;
    Tokenizer tk(false, page, Options(), nullptr, params);
    AddCell(tk, 10, 20, 100);
    AddCell(tk, 10, 20, 104);
    tk.CalcLayout(false, variant == 1 ? WRT::Options::_OCR::enabled : WRT::Options::_OCR::automatic, 0);
    EXPECT_EQ(tk.Rows->GetLineCount(), variant == 0 ? 2 : 1) << variant;
    EXPECT_EQ(tk.Rows->GetSizeDependentTolerance(), variant == 2) << variant;
  }
}

// An image-only page (valid, no text, no form, and pictures or vector
// graphics without patterns) clusters its rows at 5 whatever the OCR mode; a
// page whose content information cannot be read counts as having none.
TEST(EngineTextLayout, ImageOnlyPagesClusterRowsWider) {
  const struct {
    uint8_t flags;
    size_t rows;
  } cases[] = {
      {ContentInfo::valid | ContentInfo::bitmap, 1},
      {ContentInfo::valid | ContentInfo::vector, 1},
      {ContentInfo::valid | ContentInfo::vector | ContentInfo::pattern, 2},
      {ContentInfo::valid | ContentInfo::text | ContentInfo::bitmap, 2},
      {ContentInfo::valid | ContentInfo::formFields | ContentInfo::bitmap, 2},
      {ContentInfo::valid, 2},
      {ContentInfo::bitmap, 2}, // no valid bit: the page's own call fails
  };
  for (const auto& c : cases) {
    auto page = EngineTest::DocumentPage(612, 792, 0);
    ContentInfo info;
    info.flags = c.flags;
    page->SetContentInfo(info);
    Tokenizer tk(false, page, Options(), nullptr, DrawParams());
    AddCell(tk, 10, 20, 100);
    AddCell(tk, 10, 20, 104);
    tk.CalcLayout(false, WRT::Options::_OCR::disabled, 0);
    EXPECT_EQ(static_cast<size_t>(tk.Rows->GetLineCount()), c.rows) << int(c.flags);
  }
}

TEST(EngineTextLayout, RotatedTextRowsRunAlongTheirDirection) {
  auto tk = Plain();
  tk->RotatedText = true;
  TextToken* t = AddCell(*tk, 100, 110, 200);
  t->SetTop(150); // height 50
  t->rotation = 270; // reduced angle 90: the extent starts 50 left of its x
  tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  const Line& row = tk->Rows->GetLines()->front();
  EXPECT_EQ(row.Min, 50);
  EXPECT_EQ(row.Max, 100);
  EXPECT_EQ(row.Length, 50);
}

// Sets up rows of table tokens by hand: one table section of the given rows.
void TableRows(Tokenizer& tk, const std::vector<std::vector<TextToken*>>& rows) {
  tk.Rows.reset(new LineSorter(true, false));
  for (const auto& r : rows)
    for (TextToken* t : r) {
      tk.Rows->AddLine(static_cast<int32_t>(t->bottom), 1, static_cast<int32_t>(t->right - t->left),
                       static_cast<int32_t>(t->left), static_cast<int32_t>(t->right), 10, false, 0);
      t->inParagraph = false;
    }
  for (Line& l : *tk.Rows->GetLines())
    l.SectionNo = 0;
  tk.TokSections.resize(Tokenizer::initialTokSections);
}

TEST(EngineTextLayout, NumericColumnAlignment) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> cells; // left, right per row
    bool numbers;
    int expected;
  };
  const std::vector<Case> cases = {
      {"shared right edge", {{100, 200}, {120, 200}, {140, 200}, {160, 200}, {180, 200}}, true, 3},
      {"equal columns count all three alike", {{100, 140}, {100, 140}, {100, 140}, {100, 140}}, true, 2},
      {"three shared left edges are not enough", {{100, 130}, {100, 150}, {100, 170}}, true, 2},
      {"shared left edge of four", {{100, 130}, {100, 150}, {100, 170}, {100, 190}}, true, 1},
      {"words get none", {{100, 200}, {120, 200}, {140, 200}, {160, 200}, {180, 200}}, false, 0},
  };
  for (const Case& c : cases) {
    auto tk = Plain();
    std::vector<std::vector<TextToken*>> rows;
    float y = 100;
    for (const auto& cell : c.cells) {
      rows.push_back({AddCell(*tk, cell.first, cell.second, y, c.numbers)});
      y += 12;
    }
    TableRows(*tk, rows);
    tk->AssignTableColumnAlignment(false);
    for (const auto& r : rows)
      EXPECT_EQ(r[0]->columnAlignment, c.expected) << c.name;
    for (const auto& s : tk->TokSections)
      EXPECT_FALSE(s) << c.name;
    // The candidates: each numeric token marks the edge of its alignment.
    tk->PopulateVerticalLines(false);
    ASSERT_TRUE(tk->TokSections[0]) << c.name;
    const TokSection& s = *tk->TokSections[0];
    EXPECT_EQ(s.Left->GetLineCount() > 0, true);
    bool leftMarked = false, rightMarked = false;
    for (const Line& l : *s.Left->GetLines())
      leftMarked = leftMarked || l.Marked;
    for (const Line& l : *s.Right->GetLines())
      rightMarked = rightMarked || l.Marked;
    EXPECT_EQ(leftMarked, c.expected == 1) << c.name;
    EXPECT_EQ(rightMarked, c.expected == 3) << c.name;
    EXPECT_FALSE(s.IsProse);
  }
}

// A token's column is found at its centre computed in single precision: the
// centre of 899.99884..1100.0011 is 1000 there (999.99997 in double), the
// line at 1010 rather than the one at 989, the line of the row's other token.
TEST(EngineTextLayout, ConflictTestTakesTheCentreInSinglePrecision) {
  const struct {
    float left, right;
    bool conflict;
  } cases[] = {
      {899.9988403320312f, 1100.0010986328125f, true},
      {899.9975f, 1099.9995f, false}, // centre 999.9985: the line at 989
  };
  for (const auto& c : cases) {
    auto tk = Plain();
    AddCell(*tk, c.left, c.right, 100)->paragraph = 0;
    AddCell(*tk, 1000, 1020, 100)->paragraph = 0;
    tk->Rows = std::make_unique<LineSorter>(true, false);
    tk->Rows->AddLine(100, 1, 0, 90, 100, 10, false, 0);
    LineSorter candidates(true, true);
    candidates.AddLine(989, 1, 0, 90, 100, 10, false, 0);
    candidates.AddLine(1010, 1, 0, 90, 100, 10, false, 0);
    EXPECT_EQ(tk->HasColumnConflicts(candidates, 0), c.conflict) << c.left;
  }
}

TEST(EngineTextLayout, ColumnLinesWithoutConflicts) {
  // Two columns of one token a row, three rows: lines 150 and 350 at once.
  {
    auto tk = Plain();
    for (float y : {100.f, 112.f, 124.f}) {
      AddCell(*tk, 100, 200, y);
      AddCell(*tk, 300, 400, y);
    }
    tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
    ASSERT_TRUE(tk->TokSections[0]);
    EXPECT_FALSE(tk->TokSections[1]);
    EXPECT_EQ(Values(*tk->TokSections[0]->Left), (std::vector<int32_t>{150, 350}));
    EXPECT_FALSE(tk->HasColumnConflicts(*tk->TokSections[0]->Left, 0));
    // Once more: the same rows and lines.
    const std::vector<int32_t> rows = Values(*tk->Rows);
    tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
    EXPECT_EQ(Values(*tk->Rows), rows);
    EXPECT_EQ(Values(*tk->TokSections[0]->Left), (std::vector<int32_t>{150, 350}));
  }
  // Three narrow columns: the first attempt chains them into two lines; the
  // narrower attempts that follow give each token of a row a line of its own.
  {
    auto tk = Plain();
    for (float y : {100.f, 112.f, 124.f})
      for (float x : {0.f, 60.f, 120.f})
        AddCell(*tk, x, x + 40, y);
    tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
    ASSERT_TRUE(tk->TokSections[0]);
    const LineSorter& lines = *tk->TokSections[0]->Left;
    EXPECT_GE(lines.GetLineCount(), 3);
    EXPECT_FALSE(tk->HasColumnConflicts(*tk->TokSections[0]->Left, 0));
    const std::vector<int32_t> v = Values(lines);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  }
  // One token a row (every token a table token in the spreadsheet mode): no
  // conflict is possible, and the whole extent clusters into one line.
  {
    auto tk = Plain();
    AddCell(*tk, 100, 120, 100);
    AddCell(*tk, 130, 150, 112);
    AddCell(*tk, 160, 180, 124);
    tk->CalcLayout(false, WRT::Options::_OCR::automatic, 2);
    ASSERT_TRUE(tk->TokSections[0]);
    EXPECT_EQ(tk->TokSections[0]->Left->GetLineCount(), 1);
  }
}

TEST(EngineTextLayout, SectionTableGrowsAndLimits) {
  auto tk = Plain();
  TextToken* t = AddCell(*tk, 10, 20, 30);
  t->inParagraph = false;
  tk->TokSections.resize(Tokenizer::initialTokSections);
  TokSection& far = tk->GetTokSection(25000, false);
  EXPECT_EQ(tk->TokSections.size(), 25001u);
  EXPECT_EQ(&far, tk->TokSections[25000].get());
  EXPECT_EQ(ThrownCode([&] { tk->GetTokSection(-1, false); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { tk->GetTokSection(static_cast<int32_t>(Tokenizer::maxTokSections), false); }),
            "WRT::notEnoughResources");
  // A lone numeric table token: every edge counts 1, so it reads as centred.
  tk->Rows.reset(new LineSorter(true, false));
  tk->Rows->AddLine(30, 1, 10, 10, 20, 10, false, 0);
  t->isNumber = true;
  for (auto& entry : tk->TokSections)
    entry.reset();
  tk->Rows->GetLines()->front().SectionNo = 0;
  EXPECT_EQ(ThrownCode([&] { tk->AssignTableColumnAlignment(false); }), "");
  EXPECT_EQ(t->columnAlignment, 2);
}

TEST(EngineTextLayout, ManySectionsAndColumns) {
  // 30,000 rows alternating between a two-cell table row and a text row:
  // 15,000 table sections, past the table's first size.
  {
    auto tk = Plain();
    AddCell(*tk, 10, 300, 8);
    float y = 20;
    for (int i = 0; i < 15000; ++i) {
      AddCell(*tk, 10, 20, y);
      AddCell(*tk, 200, 210, y);
      AddCell(*tk, 10, 300, y + 12);
      y += 24;
    }
    tk->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
    EXPECT_GT(tk->TokSections.size(), Tokenizer::initialTokSections);
    size_t sections = 0;
    while (sections < tk->TokSections.size() && tk->TokSections[sections])
      ++sections;
    EXPECT_EQ(sections, 15000u);
  }
  // Rows of 1,200 cells.
  {
    auto tk = Plain();
    for (float y : {100.f, 112.f})
      for (int i = 0; i < 1200; ++i)
        AddCell(*tk, 10 + 8.f * i, 13 + 8.f * i, y);
    tk->CalcLayout(true, WRT::Options::_OCR::automatic, 2);
    ASSERT_TRUE(tk->TokSections[0]);
    EXPECT_GE(tk->TokSections[0]->Left->GetLineCount(), 1200);
    EXPECT_FALSE(tk->HasColumnConflicts(*tk->TokSections[0]->Left, 0));
  }
}

TEST(EngineTextLayout, HostileCoordinatesAndRepeatedRuns) {
  auto tk = Plain();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  AddCell(*tk, -3e38f, 3e38f, 1e30f);
  AddCell(*tk, nan, 10, nan);
  AddCell(*tk, 10, inf, -inf);
  TextToken* turned = AddCell(*tk, 1e9f, 2e9f, 3e9f);
  turned->rotation = 90;
  turned->SetTop(-3e38f);
  AddCell(*tk, 10, 20, 30, true);
  tk->RotatedText = true;
  for (int mode : {0, 1, 2}) {
    EXPECT_EQ(ThrownCode([&] { tk->CalcLayout(mode == 2, static_cast<WRT::Options::_OCR::Mode>(mode), mode); }), "") << mode;
    EXPECT_EQ(ThrownCode([&] { tk->AssignRowsFromLines(); }), "") << mode;
  }

  // A run after the tokens moved gives the moved rows, not the first run's.
  auto moved = Plain();
  TextToken* a = AddCell(*moved, 10, 20, 100);
  TextToken* b = AddCell(*moved, 10, 20, 200);
  moved->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  moved->AssignRowsFromLines();
  EXPECT_EQ(a->row, 1);
  EXPECT_EQ(b->row, 2);
  a->SetBottom(300);
  a->SetTop(290);
  moved->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  moved->AssignRowsFromLines();
  EXPECT_EQ(b->row, 1);
  EXPECT_EQ(a->row, 2);
  EXPECT_EQ(a->lineY, 300);
}

TEST(EngineTextLayout, ColumnSetsAreCopiedInAndOut) {
  auto tk = Plain();
  std::vector<ColumnRow> out;
  tk->GetColSetStructs(out);
  EXPECT_TRUE(out.empty());
  ColumnRow set;
  set.Columns = {{100, 700}, {900, 600}};
  set.Top = 10;
  set.Bottom = 400;
  std::vector<ColumnRow> sets(2, set);
  tk->SetColSetStructs(sets);
  sets[0].Top = 99; // the tokenizer keeps its own copy
  tk->GetColSetStructs(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0] == set);
  EXPECT_TRUE(tk->tableRows[1] == set);
}

TEST(EngineTextLayout, OcrAndRasterEntriesRefuse) {
  auto tk = Plain();
  AddCell(*tk, 10, 20, 30);
  bool recognised = false;
  EXPECT_EQ(ThrownCode([&] { tk->SaveTokensAndDoOCR(Selections(), recognised, nullptr); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { tk->SaveTokensAndDoR2V(Selections(), nullptr); }), "WRT::inconsistency");
  size_t count = 0;
  for (Token* t = tk->GetFirstContentToken(); t; t = t->next)
    ++count;
  EXPECT_EQ(count, 1u);
}

// A drawn page: a paragraph of four full lines, then a table of three
// right-aligned number columns. The paragraph rows are text, the table rows
// one table section whose column lines give each cell of a row its own line.
TEST(EngineTextLayout, ParagraphAndNumberTableOfADrawnPage) {
  PdfInputTest::Engine engine;
  std::string content = "BT /F1 10 Tf 12 TL 72 700 Td\n";
  for (int i = 0; i < 4; ++i)
    content += "(Lorem ipsum dolor sit amet, consectetur adipiscing elit sed do) '\n";
  content += "ET\n";
  const char* numbers[5][3] = {{"12.50", "1,234.00", "7"},
                               {"3.25", "88.00", "1,000"},
                               {"100.75", "5.00", "42"},
                               {"9.99", "12,345.67", "3"},
                               {"0.50", "6.10", "250"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) {
      const std::string n = numbers[r][c];
      // Courier glyphs are 6 points wide at size 10: right edges at 200, 320, 440.
      const double x = 200 + 120 * c - 6.0 * static_cast<double>(n.size());
      content += "BT /F1 10 Tf " + std::to_string(x) + " " + std::to_string(620 - 12 * r) + " Td (" + n + ") Tj ET\n";
    }
  auto doc = PdfInputTest::Open(PdfInputTest::OnePage(content), PdfInputTest::NoTurn());
  PdfInputTest::Drawn drawn = PdfInputTest::DrawPage(*doc, 1, PdfInputTest::NoTurn());
  Tokenizer& tk = *drawn.tokenizer;
  tk.MarkSelectedTokens(Selections(1, doc->GetPDFPage(1)->GetUnrotatedRect()));
  tk.CalcLayout(true, WRT::Options::_OCR::automatic, 0);
  ASSERT_TRUE(tk.Rows);
  EXPECT_EQ(tk.Rows->GetLineCount(), 9);
  int text = 0, table = 0;
  for (Token* t = tk.GetFirstContentToken(); t; t = t->next) {
    if (t->GetKind() != Token::Text || !t->selected)
      continue;
    if (t->inParagraph) {
      ++text;
      continue;
    }
    ++table;
    EXPECT_EQ(t->paragraph, 0);
    // The first column's centres (182 to 188) chain into one centre line
    // under the centre tolerance of 3, so its centre count equals its right
    // count and the column reads as centred; the wider spread of the other
    // columns leaves them right-aligned.
    if (t->AsText().isNumber) {
      EXPECT_EQ(t->AsText().columnAlignment, t->left < 200 ? 2 : 3)
          << std::string(t->AsText().GetText().begin(), t->AsText().GetText().end());
    }
  }
  EXPECT_EQ(text, 4);
  EXPECT_EQ(table, 15);
  ASSERT_TRUE(tk.TokSections[0]);
  EXPECT_FALSE(tk.TokSections[1]);
  EXPECT_GE(tk.TokSections[0]->Left->GetLineCount(), 3);
  EXPECT_FALSE(tk.HasColumnConflicts(*tk.TokSections[0]->Left, 0));
  // The reading chain holds each table row as three cells, columns 1 to 3
  // by the section's column lines, the numbers in the order of their columns.
  std::map<int32_t, std::vector<int32_t>> perRow;
  for (Token* t = tk.SortTokensForSequentialAccess(nullptr, false, 0); t; t = t->next)
    if (t->GetKind() == Token::Text && t->selected && !t->inParagraph)
      perRow[t->row].push_back(t->column);
  EXPECT_EQ(perRow.size(), 5u);
  for (const auto& r : perRow)
    EXPECT_EQ(r.second, (std::vector<int32_t>{1, 2, 3})) << r.first;
  EXPECT_EQ(tk.maxColumn, 3);
  // Column text widths by column position: "12,345.67" is the longest of column 2.
  EXPECT_EQ(tk.GetColumnTextWidths()[2], 9u);
  EXPECT_EQ(tk.GetColumnTextWidths()[3], 5u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
