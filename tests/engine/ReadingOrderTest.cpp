#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "tests/engine/GivenTokensPage.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/LineSorter.h"
#include "engine/tokens/TokSection.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <memory>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::unique_ptr<Tokenizer> ReadingTokenizer() {
  return std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
}

// A finished run of text in drawing order: glyphs `advance` wide, `height`
// high, standing on the baseline.
TextToken* AddRun(Tokenizer& tk, const std::u16string& text, float x, float baseline, float advance = 6,
                  float height = 10) {
  auto t = std::make_unique<TextToken>(true, 0, 0, 0, 0);
  t->left = x;
  t->right = t->textEnd = x + advance * static_cast<float>(text.size());
  t->SetBottom(baseline);
  t->SetTop(baseline - height);
  t->rect = RectAlt(t->left, t->top, t->right, t->bottom);
  t->fontSize = height;
  TokenTestSupport::SetTokenText(*t, text);
  for (size_t i = 0; i < text.size(); ++i)
    t->SetXPos(i, x + advance * static_cast<float>(i));
  t->empty = false;
  TextToken* raw = t.get();
  tk.Add(std::move(t));
  return raw;
}

void Layout(Tokenizer& tk) {
  tk.MarkSelectedTokens(Selections(1, UnrotatedRect(0, 0, 5000, 5000)));
  tk.CalcLayout(false, WRT::Options::_OCR::automatic, 0);
}

std::vector<std::u16string> ChainTexts(Token* first) {
  std::vector<std::u16string> out;
  for (Token* t = first; t; t = t->next)
    if (t->GetKind() == Token::Text)
      out.push_back(t->AsText().GetText());
  return out;
}

TEST(EngineReadingOrder, NothingSelectedGivesNoChainAndKeepsWidths) {
  auto empty = ReadingTokenizer();
  Layout(*empty);
  EXPECT_EQ(empty->SortTokensForSequentialAccess(nullptr, false, 0), nullptr);

  auto tk = ReadingTokenizer();
  AddRun(*tk, u"wide cell text", 10, 20);
  Layout(*tk);
  ASSERT_NE(tk->SortTokensForSequentialAccess(nullptr, false, 0), nullptr);
  const std::vector<uint32_t> widths = tk->GetColumnTextWidths();
  EXPECT_EQ(widths[1], 14u);
  // The same page with nothing selected: no chain, the widths as they were.
  tk->MarkSelectedTokens(Selections(1, UnrotatedRect(4000, 4000, 4001, 4001)));
  EXPECT_EQ(tk->SortTokensForSequentialAccess(nullptr, false, 0), nullptr);
  EXPECT_EQ(tk->sequentialTokens, nullptr);
  EXPECT_EQ(tk->GetColumnTextWidths(), widths);
}

TEST(EngineReadingOrder, RunningTextIsNumberedInDrawingOrder) {
  auto tk = ReadingTokenizer();
  TextToken* c = AddRun(*tk, u"C", 200, 20);
  TextToken* a = AddRun(*tk, u"A", 10, 20);
  TextToken* b = AddRun(*tk, u"B", 100, 20);
  Layout(*tk);
  tk->AssignRowsFromLines();
  for (TextToken* t : {a, b, c})
    t->inParagraph = true;
  tk->CalculateTokenPositions_Columns(nullptr);
  EXPECT_EQ(c->column, 1);
  EXPECT_EQ(a->column, 2);
  EXPECT_EQ(b->column, 3);
  EXPECT_EQ(tk->maxColumn, 3);
  // One row: all three tokens share row 1.
  EXPECT_EQ(a->row, 1);
  EXPECT_EQ(b->row, 1);
  EXPECT_EQ(c->row, 1);
}

TEST(EngineReadingOrder, TableRowsReadCellByCell) {
  // A table drawn column by column: the chain gives it row by row, each
  // cell one token, the cells of a row from the left.
  auto tk = ReadingTokenizer();
  AddRun(*tk, u"Name", 10, 20);
  AddRun(*tk, u"Alice", 10, 40);
  AddRun(*tk, u"Bob", 10, 60);
  AddRun(*tk, u"Age", 200, 20);
  AddRun(*tk, u"42", 200, 40);
  AddRun(*tk, u"7", 200, 60);
  Layout(*tk);
  Token* first = tk->SortTokensForSequentialAccess(nullptr, false, 0);
  EXPECT_EQ(ChainTexts(first), (std::vector<std::u16string>{u"Name", u"Age", u"Alice", u"42", u"Bob", u"7"}));
  std::vector<std::pair<int, int>> cells;
  for (Token* t = first; t; t = t->next)
    cells.emplace_back(t->row, t->column);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
  // The chain is made of copies: the page's tokens keep drawing order.
  EXPECT_EQ(ChainTexts(tk->GetFirstContentToken()),
            (std::vector<std::u16string>{u"Name", u"Alice", u"Bob", u"Age", u"42", u"7"}));
  EXPECT_EQ(tk->GetColumnTextWidths()[1], 5u);
  EXPECT_EQ(tk->GetColumnTextWidths()[2], 3u);
  // A second sort of a narrower page keeps the larger widths.
  TokenTestSupport::SetTokenText(tk->GetFirstContentToken()->next->AsText(), u"Al");
  tk->SortTokensForSequentialAccess(nullptr, false, 0);
  EXPECT_EQ(tk->GetColumnTextWidths()[1], 5u);
}

TEST(EngineReadingOrder, ColumnPositionsStayBelowTheLimit) {
  auto tk = ReadingTokenizer();
  TextToken* cell = AddRun(*tk, u"x", 10, 20);
  Layout(*tk);
  ASSERT_NE(tk->SortTokensForSequentialAccess(nullptr, false, 0), nullptr);
  Token* const chain = tk->sequentialTokens;
  // A table section of 1000 column lines, 10 points apart.
  tk->TokSections[0].reset(new TokSection(false));
  for (int i = 0; i < 1000; ++i)
    tk->TokSections[0]->Left->AddLine(10 * i, 1, 1, 10 * i, 10 * i, 10, false, 0);
  cell->inParagraph = false;
  cell->paragraph = 0;
  auto move = [&](float x) {
    cell->left = x - 1;
    cell->textEnd = x + 1;
  };
  auto place = [&](float x) {
    move(x);
    return ThrownCode([&] { tk->CalculateTokenPositions_Columns(nullptr); });
  };
  // Line 998 gives position 999: accepted.
  EXPECT_EQ(place(9980), "");
  EXPECT_EQ(cell->column, 999);
  EXPECT_EQ(tk->maxColumn, 999);
  // Line 999 gives position 1000: refused, with the position as its datum.
  move(9990);
  try {
    tk->CalculateTokenPositions_Columns(nullptr);
    ADD_FAILURE() << "position 1000 accepted";
  } catch (const KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().GetCode(), "WRT::notEnoughResources");
    EXPECT_EQ(errors.back().GetData1(), L"1000");
  }
  // The whole sort fails the same way and leaves the last chain in place.
  EXPECT_EQ(ThrownCode([&] { tk->SortTokensForSequentialAccess(nullptr, false, 0); }), "WRT::notEnoughResources");
  EXPECT_EQ(tk->sequentialTokens, chain);
  // A table token whose section has no entry is an inconsistency.
  cell->paragraph = 5;
  EXPECT_EQ(place(10), "WRT::inconsistency");
  cell->paragraph = -1;
  EXPECT_EQ(place(10), "WRT::inconsistency");
}

TEST(EngineReadingOrder, ClearingTheLayoutKeepsTheSectionSlotsAndClearingTheTableDropsThem) {
  auto tk = ReadingTokenizer();
  AddRun(*tk, u"one", 10, 20);
  AddRun(*tk, u"two", 200, 20);
  Layout(*tk);
  const size_t slots = tk->TokSections.size();
  ASSERT_GE(slots, Tokenizer::initialTokSections);
  ASSERT_TRUE(tk->Rows);
  tk->ClearRows();
  EXPECT_EQ(tk->TokSections.size(), slots);
  EXPECT_TRUE(std::all_of(tk->TokSections.begin(), tk->TokSections.end(), [](const auto& e) { return !e; }));
  EXPECT_FALSE(tk->Rows);
  Layout(*tk);
  tk->ClearRowTable();
  EXPECT_TRUE(tk->TokSections.empty());
  EXPECT_TRUE(tk->Rows); // the rows are not the table's
  // A later layout grows the table again and lays the page out as before.
  Layout(*tk);
  EXPECT_GE(tk->TokSections.size(), Tokenizer::initialTokSections);
  EXPECT_EQ(ChainTexts(tk->SortTokensForSequentialAccess(nullptr, false, 0)),
            (std::vector<std::u16string>{u"one", u"two"}));
}

TEST(EngineReadingOrder, SectionsAreReleasedOnlyWhenAskedAndAllowed) {
  auto make = [] {
    auto tk = ReadingTokenizer();
    AddRun(*tk, u"one", 10, 20);
    AddRun(*tk, u"two", 200, 20);
    Layout(*tk);
    return tk;
  };
  auto kept = make();
  kept->SortTokensForSequentialAccess(nullptr, false, 0);
  EXPECT_FALSE(kept->TokSections.empty());
  auto released = make();
  released->SortTokensForSequentialAccess(nullptr, true, 0);
  EXPECT_TRUE(released->TokSections.empty());
  // A later layout makes them again and the page sorts as before.
  Layout(*released);
  EXPECT_FALSE(released->TokSections.empty());
  EXPECT_EQ(ChainTexts(released->SortTokensForSequentialAccess(nullptr, false, 0)),
            (std::vector<std::u16string>{u"one", u"two"}));
  auto option = make();
  option->Options.SetDeleteTokSections(false);
  option->SortTokensForSequentialAccess(nullptr, true, 0);
  EXPECT_FALSE(option->TokSections.empty());
}

TEST(EngineReadingOrder, ColumnLinesFlagWithoutLinesUsesTheRowChain) {
  // Three left-aligned lines of running text: the chain numbers them as
  // one paragraph; with the column-lines flag set (no page, so no lines)
  // the same chain comes without column merging and paragraph alignment.
  auto make = [](bool flag) {
    auto tk = ReadingTokenizer();
    tk->DrawParams.templateColumns = flag;
    AddRun(*tk, u"A first line of running text that fills the row", 10, 20);
    AddRun(*tk, u"a second line of running text filling the row", 10, 32);
    AddRun(*tk, u"and the third line of the same paragraph ends", 10, 44);
    Layout(*tk);
    for (Token* t = tk->GetFirstContentToken(); t; t = t->next)
      t->inParagraph = true;
    return tk;
  };
  auto plain = make(false);
  Token* first = plain->SortTokensForSequentialAccess(nullptr, false, 0);
  ASSERT_EQ(ChainTexts(first).size(), 3u);
  EXPECT_NE(first->AsText().paragraphAlignment, 0);
  auto flagged = make(true);
  Token* same = flagged->SortTokensForSequentialAccess(nullptr, false, 0);
  EXPECT_EQ(ChainTexts(same), ChainTexts(first));
  for (Token* t = same; t; t = t->next)
    EXPECT_EQ(t->AsText().paragraphAlignment, 0);
}

TEST(EngineReadingOrder, SpreadsheetModeCleansRowsFirst) {
  // The same word drawn twice over itself: the spreadsheet layout's row
  // clean-up leaves one copy in the chain; the other callers keep both.
  auto make = [] {
    auto tk = ReadingTokenizer();
    AddRun(*tk, u"Total", 10, 20);
    AddRun(*tk, u"Total", 10, 20);
    AddRun(*tk, u"12", 200, 20);
    Layout(*tk);
    return tk;
  };
  auto plain = make();
  const std::vector<std::u16string> both = ChainTexts(plain->SortTokensForSequentialAccess(nullptr, false, 0));
  auto cleaned = make();
  const std::vector<std::u16string> once = ChainTexts(cleaned->SortTokensForSequentialAccess(nullptr, false, 2));
  EXPECT_EQ(once.back(), u"12");
  size_t plainChars = 0, cleanedChars = 0;
  for (const std::u16string& s : both)
    plainChars += s.size();
  for (const std::u16string& s : once)
    cleanedChars += s.size();
  EXPECT_LT(cleanedChars, plainChars);
}

TEST(EngineReadingOrder, TemplateColumnLinesChooseTheCells) {
  // One template table (y 50 to 150) with column lines at 0, 100 and 300.
  auto page = EngineTest::DocumentPage(600, 800, 0, 1, true);
  auto cs = std::make_shared<CSData>();
  auto section = std::make_shared<Section>(50, 150);
  for (double x : {0.0, 100.0, 300.0})
    section->GetTS()->GetCols().push_back(VertLine(x, VertLine::automatic, L"", L""));
  cs->GetTables().push_back(section);
  page->SetCSData(cs);
  auto make = [](bool flag) {
    auto tk = ReadingTokenizer();
    tk->DrawParams.templateColumns = flag;
    AddRun(*tk, u"right", 310, 100);
    AddRun(*tk, u"left", 10, 100);
    AddRun(*tk, u"more", 200, 100);
    AddRun(*tk, u"mid", 150, 100);
    Layout(*tk);
    return tk;
  };
  auto lines = make(true);
  Token* first = lines->SortTokensForSequentialAccess(page, false, 0);
  const std::vector<std::u16string> texts = ChainTexts(first);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], u"left");
  EXPECT_EQ(texts[1], u"mid more");
  EXPECT_EQ(texts[2], u"right");
  std::vector<int> columns;
  for (Token* t = first; t; t = t->next)
    columns.push_back(t->column);
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(lines->maxColumn, 3);
  // Without the flag the same page reads by the layout's own cells: the
  // template lines play no part, so the two middle runs stay apart.
  auto own = make(false);
  EXPECT_EQ(ChainTexts(own->SortTokensForSequentialAccess(page, false, 0)).size(), 4u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
