#include "tests/engine/EngineTestSupport.h"

#include "engine/tokens/Tokenizer.h"
#include "tests/engine/TokenTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

void DocOrderGlyphs(Tokenizer& tk, const std::u16string& text, double x, double y, double size = 10,
                    double advance = 6) {
  for (char16_t c : text) {
    const double box[4] = {x, y, advance, size};
    const double geometry[6] = {x, y, x + advance, y, x, y - size};
    tk.AddChar(c, box, 0, geometry, 0, 0, nullptr, false, false, false, -1, 0, 0);
    x += advance;
  }
}

std::unique_ptr<Tokenizer> DocOrderTokenizer() {
  return std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
}

// Selection and layout of everything fed so far.
void DocOrderLayout(Tokenizer& tk) {
  tk.CompleteTokenization();
  tk.MarkSelectedTokens(Selections(1, UnrotatedRect(0, 0, 5000, 5000)));
  tk.CalcLayout(false, WRT::Options::_OCR::automatic, 0);
}

std::vector<Token*> DocOrderChain(Token* first) {
  std::vector<Token*> out;
  for (Token* t = first; t; t = t->next)
    if (t->GetKind() == Token::Text)
      out.push_back(t);
  return out;
}

// Two columns of prose: rows lines of 18 characters (108 points) at x 50
// and 300, 12 points apart; the texts say L<row> and R<row>.
void DocOrderTwoColumns(Tokenizer& tk, int rows, double top = 30) {
  for (int row = 0; row < rows; ++row) {
    const double y = top + 12.0 * row;
    const std::u16string n = u"" + std::u16string(1, u'A' + static_cast<char16_t>(row % 26)) +
                             std::u16string(1, u'a' + static_cast<char16_t>(row / 26));
    DocOrderGlyphs(tk, u"L" + n + u"_running_text__", 50, y);
    DocOrderGlyphs(tk, u"R" + n + u"_running_text__", 300, y);
  }
}

TEST(DocumentOrder, AddColumnParagraphMergesOnlyInterleavingSets) {
  struct Case {
    const char* name;
    std::vector<int32_t> starts, ends;
    bool merged;
    size_t count;
  };
  // The last paragraph: columns [990, 1990) [2990, 3990) [4990, 5990) as
  // written from texts 1000..2000, 3000..4000, 5000..6000.
  const Case cases[] = {
      {"starts 20 twips right of the previous ends", {1000, 2010, 4010}, {2970, 4970, 7000}, true, 1},
      {"a start only 19 twips right", {1000, 2009, 4010}, {2970, 4970, 7000}, false, 2},
      {"an end reaching past the next start", {1000, 2010, 4010}, {2971, 4970, 7000}, false, 2},
      {"another column count", {1000, 2010}, {2970, 4970}, false, 2},
  };
  for (const Case& c : cases) {
    auto tk = DocOrderTokenizer();
    EXPECT_FALSE(tk->AddColumnParagraph(3, {1000, 3000, 5000}, {2000, 4000, 6000}, true)) << c.name;
    EXPECT_EQ(tk->AddColumnParagraph(static_cast<int32_t>(c.starts.size()), c.starts, c.ends, true), c.merged)
        << c.name;
    EXPECT_EQ(tk->GetColParCount(), c.count) << c.name;
    if (c.merged) {
      // Widened to the union, positions 10 twips before the text.
      EXPECT_EQ(tk->GetColParColPos(0, 0), 990) << c.name;
      EXPECT_EQ(tk->GetColParColWidth(0, 0), 2970 - 990) << c.name;
      EXPECT_EQ(tk->GetColParColPos(0, 1), 2000) << c.name;
      EXPECT_EQ(tk->GetColParColWidth(0, 1), 4970 - 2000) << c.name;
      EXPECT_EQ(tk->GetColParColPos(0, 2), 4000) << c.name;
      EXPECT_EQ(tk->GetColParColWidth(0, 2), 7000 - 4000) << c.name;
    }
  }
  auto tk = DocOrderTokenizer();
  // No merge asked for, an empty set and a single column.
  EXPECT_FALSE(tk->AddColumnParagraph(1, {100}, {400}, false));
  EXPECT_TRUE(tk->AddColumnParagraph(1, {50}, {600}, true));
  EXPECT_EQ(tk->GetColParColPos(0, 0), 40);
  EXPECT_EQ(tk->GetColParColWidth(0, 0), 560);
  EXPECT_FALSE(tk->AddColumnParagraph(0, {}, {}, false));
  EXPECT_TRUE(tk->AddColumnParagraph(0, {}, {}, true));
  EXPECT_EQ(tk->GetColParCount(), 2u);
  EXPECT_EQ(tk->GetColParColNum(1), 0u);
  EXPECT_EQ(ThrownCode([&] { tk->AddColumnParagraph(3, {1, 2}, {3, 4, 5}, false); }), "WRT::wrongParam");
  EXPECT_EQ(tk->GetColParCount(), 2u);
}

TEST(DocumentOrder, TwoColumnsOfProseReadColumnByColumn) {
  auto tk = DocOrderTokenizer();
  DocOrderTwoColumns(*tk, 30);
  DocOrderLayout(*tk);
  const std::vector<Token*> chain = DocOrderChain(tk->SortTokensForDocument(false, {}, {}));
  ASSERT_EQ(chain.size(), 60u);
  for (size_t i = 0; i < 60; ++i)
    EXPECT_EQ(chain[i]->AsText().GetText()[0], i < 30 ? u'L' : u'R') << i;
  EXPECT_EQ(chain[0]->AsText().GetText().substr(0, 3), u"LAa");
  EXPECT_EQ(chain[30]->AsText().GetText().substr(0, 3), u"RAa");
  ASSERT_EQ(tk->GetColParCount(), 1u);
  ASSERT_EQ(tk->GetColParColNum(0), 2u);
  EXPECT_EQ(tk->GetColParColPos(0, 0), 50 * 20 - 10);
  EXPECT_EQ(tk->GetColParColPos(0, 1), 300 * 20 - 10);
  // 18 characters of 6 points: the text's width, 2160 twips.
  EXPECT_NEAR(tk->GetColParColWidth(0, 0), 18 * 6 * 20, 20);
  EXPECT_NEAR(tk->GetColParColWidth(0, 1), 18 * 6 * 20, 20);
  EXPECT_EQ(chain[0]->colParPosition, 1);
  EXPECT_EQ(chain[30]->colParPosition, 2);
  EXPECT_EQ(chain[59]->colParPosition, 3);
  for (size_t i = 1; i < 59; ++i)
    if (i != 30) {
      EXPECT_EQ(chain[i]->colParPosition, 0) << i;
    }
  for (const Token* t : chain) {
    EXPECT_EQ(t->colParIndex, 1);
    EXPECT_EQ(t->colParColumn, t->AsText().GetText()[0] == u'L' ? 1 : 2);
  }
}

TEST(DocumentOrder, RuleInsideOneColumnLeavesTheSetGoing) {
  auto tk = DocOrderTokenizer();
  DocOrderTwoColumns(*tk, 20);
  // 250 points long (over the minimum of 200) but clear of the right column.
  GraphicLine rule;
  rule.from = 40;
  rule.to = 290;
  rule.pos = 30 + 12.0 * 9 + 3;
  tk->hLines.push_back(rule);
  DocOrderLayout(*tk);
  const std::vector<Token*> chain = DocOrderChain(tk->SortTokensForDocument(false, {}, {}));
  ASSERT_EQ(chain.size(), 40u);
  for (size_t i = 0; i < 40; ++i)
    EXPECT_EQ(chain[i]->AsText().GetText()[0], i < 20 ? u'L' : u'R') << i;
  EXPECT_EQ(tk->GetColParCount(), 1u);
}

TEST(DocumentOrder, FooterAcrossTheColumnsEndsThePass) {
  // The page is 400 points high: a line at 385 lies within FooterDistance
  // (20) of its bottom and spans the gutter; the pass ends there, so the
  // columns drawn below it get no column paragraph. With no footer
  // distance the line is text and the walk goes on to them.
  auto build = [](double footerDistance) {
    auto tk = DocOrderTokenizer();
    tk->Options.SetFooterDistance(footerDistance);
    tk->pageSize[0] = 500;
    tk->pageSize[1] = 400;
    DocOrderTwoColumns(*tk, 20);
    DocOrderGlyphs(*tk, u"footer_line_spanning_the_gutter", 140, 385);
    DocOrderTwoColumns(*tk, 8, 400);
    DocOrderLayout(*tk);
    return tk;
  };
  auto tk = build(20);
  const std::vector<Token*> chain = DocOrderChain(tk->SortTokensForDocument(false, {}, {}));
  ASSERT_EQ(chain.size(), 57u);
  for (size_t i = 0; i < 40; ++i)
    EXPECT_EQ(chain[i]->AsText().GetText()[0], i < 20 ? u'L' : u'R') << i;
  EXPECT_EQ(chain[40]->AsText().GetText()[0], u'f');
  for (size_t i = 40; i < 57; ++i)
    EXPECT_EQ(chain[i]->colParIndex, 0) << i;
  EXPECT_EQ(tk->GetColParCount(), 1u);
  auto text = build(0);
  text->SortTokensForDocument(false, {}, {});
  EXPECT_GT(text->GetColParCount(), 1u);
}

TEST(DocumentOrder, DropCapitalAtAColumnStartMovesLeft) {
  // Two columns on row 1 (text at 100 and 300); the row below starts with
  // a tall capital whose right edge lies exactly at the first column's start.
  struct Case {
    double fontSize;
    float left;
  } cases[] = {{16, 78.9f}, {15, 80}};
  for (const Case& c : cases) {
    auto* q = TokenTestSupport::MakeText(u"abcdefghij", 100, 10, 100, 10);
    auto* p = TokenTestSupport::MakeText(u"klmnopqrst", 300, 10, 100, 10);
    auto* d = TokenTestSupport::MakeText(u"X", 80, 20, 112, 22, 0, c.fontSize);
    q->row = p->row = 1;
    d->row = 2;
    auto tz = TokenTestSupport::SequentialOf({q, p, d});
    tz->CalculateColumnParagraphs();
    EXPECT_FLOAT_EQ(d->left, c.left) << c.fontSize;
    EXPECT_FLOAT_EQ(d->right - d->left, 20) << c.fontSize;
  }
}

TEST(DocumentOrder, YoungSetSpannedByAnUnrelatedTokenMergesOrEnds) {
  // Four rows of columns 110 points wide, then a row whose text reaches
  // across the first two: with three columns those two merge, with two the
  // set is dropped and the spanning row starts a new one.
  for (int columns : {3, 2}) {
    std::vector<Token*> chain;
    for (int row = 1; row <= 4; ++row)
      for (int c = 0; c < columns; ++c) {
        auto* t = TokenTestSupport::MakeText(u"abcdefghijk", 100 + 200.0f * c, 10, 100 + 12.0f * row, 10);
        t->row = row;
        chain.push_back(t);
      }
    auto* wide = TokenTestSupport::MakeText(std::u16string(31, u'w'), 100, 10, 160, 10);
    wide->row = 5;
    chain.push_back(wide);
    Token* second = chain[1];
    auto tz = TokenTestSupport::SequentialOf(chain);
    tz->CalculateColumnParagraphs();
    EXPECT_EQ(second->colParColumn, columns == 3 ? 1 : 2) << columns;
    EXPECT_EQ(wide->colParColumn, 1) << columns;
  }
}

TEST(DocumentOrder, ColumnParagraphAndWordTableOptions) {
  Options o;
  EXPECT_FALSE(o.GetNoColPars());
  EXPECT_TRUE(o.GetMSWordTables());
  EXPECT_TRUE(o.GetMSWordTablesExtended());
  EXPECT_DOUBLE_EQ(o.GetMSWordTableHLnLenMin(), 10);
  EXPECT_DOUBLE_EQ(o.GetHorGraphicLineMinLen(), 200);
  EXPECT_DOUBLE_EQ(o.GetFooterDistance(), 20);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (double bad : {4.9, 100.1}) {
    EXPECT_EQ(ThrownCode([&] { o.SetMSWordTableHLnLenMin(bad); }), "WRT::outOfRange");
    EXPECT_DOUBLE_EQ(o.GetMSWordTableHLnLenMin(), 10);
  }
  for (double bad : {-1.0, inf}) {
    EXPECT_EQ(ThrownCode([&] { o.SetMSWordTableHLnLenMin(bad); }), "WRT::outOfRange");
    EXPECT_EQ(ThrownCode([&] { o.SetHorGraphicLineMinLen(bad); }), "WRT::outOfRange");
    EXPECT_EQ(ThrownCode([&] { o.SetFooterDistance(bad); }), "WRT::outOfRange");
  }
  // A NaN is below no limit and above none: it is stored.
  {
    Options stored;
    stored.SetFooterDistance(nan);
    EXPECT_TRUE(std::isnan(stored.GetFooterDistance()));
  }
  EXPECT_DOUBLE_EQ(o.GetFooterDistance(), 20);
  o.SetMSWordTableHLnLenMin(5);
  o.SetFooterDistance(0);
  o.SetHorGraphicLineMinLen(1e6);
  EXPECT_DOUBLE_EQ(o.GetMSWordTableHLnLenMin(), 5);
  EXPECT_DOUBLE_EQ(o.GetFooterDistance(), 0);
  EXPECT_DOUBLE_EQ(o.GetHorGraphicLineMinLen(), 1e6);
}

TEST(DocumentOrder, JoinConflictOnTheFirstRowPassesOverTheRow) {
  // A ruled-table token above the set (it takes no part) lines up with the
  // second run of row 2 so that joining that run to the first column
  // conflicts while the set has only its first row: the rest of row 2 is
  // passed over and the next set starts on row 3.
  auto* above = TokenTestSupport::MakeText(u"abcdefghij", 300, 10, 100, 10);
  above->row = 1;
  above->wordTable = 0;
  auto* p = TokenTestSupport::MakeText(u"abcdefghij", 100, 10, 105, 10);
  auto* t = TokenTestSupport::MakeText(u"abcd", 150, 10, 105, 10);
  auto* s1 = TokenTestSupport::MakeText(u"abcde", 300, 10, 105, 10);
  auto* s2 = TokenTestSupport::MakeText(u"abcde", 400, 10, 105, 10);
  p->row = t->row = s1->row = s2->row = 2;
  auto* r1 = TokenTestSupport::MakeText(u"abcdefghij", 100, 10, 130, 10);
  auto* r2 = TokenTestSupport::MakeText(u"abcdefghij", 300, 10, 130, 10);
  r1->row = r2->row = 3;
  auto tz = TokenTestSupport::SequentialOf({above, p, t, s1, s2, r1, r2});
  tz->CalculateColumnParagraphs();
  // Passed over: no column of a set was given to them.
  EXPECT_EQ(s1->colParColumn, 1);
  EXPECT_EQ(s2->colParColumn, 1);
  // Row 3 begins a set of two columns.
  EXPECT_EQ(r1->colParColumn, 1);
  EXPECT_EQ(r2->colParColumn, 2);
}

TEST(DocumentOrder, RuleAcrossTheColumnsEndsTheSet) {
  // Eight rows of two columns, a rule across both, then eight rows of three
  // columns: the rule ends the two-column set with the row above it. Without
  // the rules the third column joins the same set.
  auto build = [](bool useRules) {
    auto tk = DocOrderTokenizer();
    tk->Options.SetUseHorGraphicLines(useRules);
    DocOrderTwoColumns(*tk, 8);
    for (int row = 0; row < 8; ++row) {
      const double y = 140 + 12.0 * row;
      DocOrderGlyphs(*tk, u"L_lower_running_te", 50, y);
      DocOrderGlyphs(*tk, u"R_lower_running_te", 300, y);
      DocOrderGlyphs(*tk, u"X_lower_running_te", 550, y);
    }
    GraphicLine rule;
    rule.from = 40;
    rule.to = 460;
    rule.pos = 30 + 12.0 * 7 + 3;
    tk->hLines.push_back(rule);
    DocOrderLayout(*tk);
    tk->SortTokensForDocument(false, {}, {});
    return tk;
  };
  auto ruled = build(true);
  ASSERT_GE(ruled->GetColParCount(), 1u);
  EXPECT_EQ(ruled->GetColParColNum(0), 2u);
  auto plain = build(false);
  ASSERT_GE(plain->GetColParCount(), 1u);
  EXPECT_EQ(plain->GetColParColNum(0), 3u);
}

TEST(DocumentOrder, NoColParsKeepsTheRowOrder) {
  auto tk = DocOrderTokenizer();
  tk->Options.SetNoColPars(true);
  DocOrderTwoColumns(*tk, 30);
  DocOrderLayout(*tk);
  const std::vector<Token*> chain = DocOrderChain(tk->SortTokensForDocument(false, {}, {}));
  ASSERT_EQ(chain.size(), 60u);
  for (size_t i = 0; i < 60; ++i) {
    EXPECT_EQ(chain[i]->AsText().GetText()[0], i % 2 ? u'R' : u'L') << i;
    EXPECT_EQ(chain[i]->colParIndex, 0);
  }
  EXPECT_EQ(tk->GetColParCount(), 0u);
}

TEST(DocumentOrder, NoHundredAndFirstColumnParagraph) {
  auto tk = DocOrderTokenizer();
  tk->Options.SetNoColPars(true);
  DocOrderTwoColumns(*tk, 30);
  DocOrderLayout(*tk);
  tk->SortTokensForDocument(false, {}, {});
  for (int i = 0; i < 100; ++i)
    tk->AddColumnParagraph(1, {10 * i}, {10 * i + 5}, false);
  tk->CalculateColumnParagraphs();
  EXPECT_EQ(tk->GetColParCount(), 100u);
  for (const Token* t : DocOrderChain(tk->sequentialTokens))
    EXPECT_EQ(t->colParIndex, 0);
  // Without the earlier ones the same chain gets its column paragraph.
  tk->colPars.clear();
  tk->CalculateColumnParagraphs();
  EXPECT_EQ(tk->GetColParCount(), 1u);
}

TEST(DocumentOrder, ProseThatIsOneColumnGetsNoColumnParagraph) {
  auto tk = DocOrderTokenizer();
  for (int row = 0; row < 20; ++row)
    DocOrderGlyphs(*tk, u"one long line of running text in a single column", 50, 30 + 12.0 * row);
  DocOrderLayout(*tk);
  EXPECT_EQ(DocOrderChain(tk->SortTokensForDocument(false, {}, {})).size(), 20u);
  EXPECT_EQ(tk->GetColParCount(), 0u);
}

TEST(DocumentOrder, TextOfARuledTableGetsItsWordTable) {
  auto build = [](bool wordTables) {
    auto tk = DocOrderTokenizer();
    tk->Options.SetMSWordTables(wordTables);
    DocOrderGlyphs(*tk, u"cell", 110, 120);
    DocOrderGlyphs(*tk, u"next", 210, 150);
    DocOrderGlyphs(*tk, u"below", 110, 300);
    // A ruled table of three rows and columns, 100 by 30 points a cell.
    for (double y : {100.0, 130.0, 160.0, 190.0}) {
      GraphicLine h;
      h.from = 100;
      h.to = 400;
      h.pos = y;
      tk->hLines.push_back(h);
    }
    for (double x : {100.0, 200.0, 300.0, 400.0}) {
      GraphicLine v;
      v.from = 100;
      v.to = 190;
      v.pos = x;
      tk->vLines.push_back(v);
    }
    DocOrderLayout(*tk);
    return tk;
  };
  auto on = build(true);
  const std::vector<Token*> chain = DocOrderChain(on->SortTokensForDocument(false, {}, {}));
  EXPECT_EQ(on->gridTables.size(), 1u);
  ASSERT_EQ(chain.size(), 3u);
  for (const Token* t : chain)
    EXPECT_EQ(t->wordTable, t->AsText().GetText() == u"below" ? -1 : 0) << t->AsText().GetText().size();
  auto off = build(false);
  for (const Token* t : DocOrderChain(off->SortTokensForDocument(false, {}, {})))
    EXPECT_EQ(t->wordTable, -1);
}

TEST(DocumentOrder, WordTableIsCopiedWithTheToken) {
  TextToken token(false, 1, 2, 3, 4);
  token.wordTable = 5;
  std::unique_ptr<Token> copy(token.Clone());
  EXPECT_EQ(copy->wordTable, 5);
  TextToken other(false, 1, 2, 3, 4);
  EXPECT_EQ(other.wordTable, -1);
  other.Assign(token);
  EXPECT_EQ(other.wordTable, 5);
}

TEST(DocumentOrder, ManyNarrowColumnsAndSetsStayBounded) {
  // 100 column sets of 100 columns: narrow runs of digits in a grid, each
  // band of rows shifted so that no two bands share their columns.
  auto tk = DocOrderTokenizer();
  for (int band = 0; band < 100; ++band)
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 100; ++column)
        DocOrderGlyphs(*tk, u"12", 20 + 30.0 * column + (band % 2) * 15, 20 + 8.0 * (band * 3 + row), 4, 2);
  DocOrderLayout(*tk);
  const std::vector<Token*> chain = DocOrderChain(tk->SortTokensForDocument(false, {}, {}));
  size_t glyphs = 0;
  for (const Token* t : chain)
    glyphs += t->AsText().GetText().size() - static_cast<size_t>(std::count(t->AsText().GetText().begin(),
                                                                             t->AsText().GetText().end(), u' '));
  EXPECT_EQ(glyphs, 2u * 100 * 3 * 100);
  EXPECT_LE(tk->GetColParCount(), 100u);
  for (size_t i = 0; i < tk->GetColParCount(); ++i)
    EXPECT_LE(tk->GetColParColNum(i), 100u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
