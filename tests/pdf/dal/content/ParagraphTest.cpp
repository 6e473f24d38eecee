// Paragraph recognition over text tokens of pages made in the tests: rows,
// new rows by spacing and indentation, tokens that start new paragraphs,
// and the properties (sizes, fonts, modes, colours) of a whole paragraph.
#include "tests/pdf/dal/content/ContentSupport.h"

#include "pdf/dal/Page.h"
#include "pdf/dal/content/ContentEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace ParagraphTestDetail {

using ContentSupport::EditPage;
namespace AT = AdpTestSupport;

DAL::RecognizingParams Params() {
  DAL::RecognizingParams p;
  p.keepDropCaps = true;
  p.minRowsNum = 0;
  p.fontSizeTolerance = 0.5;
  p.spacingGrowthFactor = 0.5;
  p.maxRowGapFactor = 2;
  p.sameRowFactor = 0.5;
  p.secondRowIndentFactor = 0.5;
  p.indentTolerance = 5;
  p.dropCapRatio = 2;
  p.fontNameCheck = 0;
  p.enabled = true;
  p.detectDropCaps = false;
  p.checkFontSize = true;
  p.checkRowContinuation = true;
  p.checkVerticalSpacing = true;
  p.checkIndentation = true;
  p.paragraphsToTry = 2;
  return p;
}

struct Recognized : EditPage {
  std::vector<DAL::Paragraph::Ptr> paragraphs;
  Recognized(const std::string& text, const DAL::RecognizingParams& params = Params()) : EditPage(text) {
    document->GetPages()[0]->GetContentEditor()->GetParagraphs(params, paragraphs);
  }
  // Rows of each paragraph, each row's texts joined by '+', rows by '/',
  // paragraphs by '|'.
  std::string Layout() const {
    std::string out;
    for (const DAL::Paragraph::Ptr& p : paragraphs) {
      if (!out.empty())
        out += '|';
      for (uint32_t i = 0; i < p->GetRowsNum(); ++i) {
        DAL::Paragraph::Row row;
        p->GetRow(i, row);
        if (i)
          out += '/';
        for (size_t k = 0; k < row.size(); ++k) {
          if (k)
            out += '+';
          for (wchar_t c : row[k]->GetText())
            out += static_cast<char>(c);
        }
      }
    }
    return out;
  }
};

TEST(Paragraph, RowsAndParagraphsInReadingOrder) {
  const struct {
    const char* content;
    const char* layout;
  } cases[] = {
      // Two rows 12 apart, then a row 40 further down: a new paragraph.
      {"BT /F1 10 Tf 1 0 0 1 20 150 Tm (One) Tj 0 -12 Td (Two) Tj 0 -40 Td (Far) Tj ET", "One/Two|Far"},
      // Drawn bottom up: read top down all the same; one row of two tokens.
      {"BT /F1 10 Tf 1 0 0 1 20 138 Tm (Low) Tj ET BT /F1 10 Tf 1 0 0 1 20 150 Tm (Top) Tj 30 0 Td (Right) Tj ET",
       "Top+Right/Low"},
      // Spaces only never count; a row indented beyond the tolerance starts anew.
      {"BT /F1 10 Tf 1 0 0 1 20 150 Tm (   ) Tj (A long row) Tj 0 -12 Td (B) Tj 30 -12 Td (C) Tj ET", "A long row/B|C"},
      // Another size starts a new paragraph.
      {"BT /F1 10 Tf 1 0 0 1 20 150 Tm (Body) Tj /F1 16 Tf 0 -14 Td (Head) Tj ET", "Body|Head"},
  };
  for (const auto& c : cases) {
    Recognized page(c.content);
    EXPECT_EQ(page.Layout(), c.layout) << c.content;
  }
  DAL::RecognizingParams off = Params();
  off.enabled = false;
  EXPECT_TRUE(Recognized(cases[0].content, off).paragraphs.empty());
  DAL::RecognizingParams twoRows = Params();
  twoRows.minRowsNum = 2;
  EXPECT_EQ(Recognized(cases[0].content, twoRows).Layout(), "One/Two");
  // Everything off: every token joins, in a row or a new row.
  DAL::RecognizingParams all = Params();
  all.checkFontSize = all.checkVerticalSpacing = all.checkIndentation = false;
  EXPECT_EQ(Recognized(cases[0].content, all).Layout(), "One/Two/Far");
}

TEST(Paragraph, SameRowIsStrict) {
  // Tops 5 apart with size 10 and a factor of 0.5: not one row.
  DAL::RecognizingParams loose = Params();
  loose.checkIndentation = false;
  Recognized page("BT /F1 10 Tf 1 0 0 1 20 150 Tm (A) Tj ET BT /F1 10 Tf 1 0 0 1 60 145 Tm (B) Tj ET", loose);
  ASSERT_EQ(page.paragraphs.size(), 1u);
  DAL::Paragraph::Row row;
  page.paragraphs[0]->GetRow(0, row);
  DAL::Paragraph::Row second;
  page.paragraphs[0]->GetRow(1, second);
  EXPECT_FALSE(DAL::Paragraph::IsSameRow(row[0], second[0], Params()));
  DAL::RecognizingParams wider = Params();
  wider.sameRowFactor = 0.51;
  EXPECT_TRUE(DAL::Paragraph::IsSameRow(row[0], second[0], wider));
  EXPECT_EQ(AT::CodeOf([&] { page.paragraphs[0]->GetRow(2, row); }), "MUZ::ERR_OUT_OF_RANGE");
}

// A token that continues its text line is placed by the line's matrix,
// which starts where the line does: its position is where its own first
// character stands. So a row of two tokens on one line is as wide as both,
// and a second row under the start of the second token's text counts as
// under the first row, within half its width.
TEST(Paragraph, ATokenThatContinuesItsLineStandsWhereItsTextStarts) {
  Recognized page("BT /F1 10 Tf 1 0 0 1 20 150 Tm (Left part ) Tj (and more) Tj ET");
  ASSERT_EQ(page.paragraphs.size(), 1u);
  DAL::Paragraph::Row row;
  page.paragraphs[0]->GetRow(0, row);
  ASSERT_EQ(row.size(), 2u);
  const auto widthOf = [](const DAL::TextToken::ConstPtr& token) {
    const RectAltUTS box = token->GetBoundingRectOUTS();
    return (box.x2 - box.x1) * token->GetTransMtxF().a;
  };
  const double first = widthOf(row[0]), second = widthOf(row[1]);
  ASSERT_GT(first, second / 2);
  EXPECT_NEAR(page.paragraphs[0]->GetRowWidth(0), first + second, 1e-6);
  // The second row starts under the second token's text: within half the
  // whole row's width of its start, beyond half the second token's width.
  const double dx = (first + second) / 2 - 1;
  ASSERT_GT(dx, second / 2);
  const std::string content = "BT /F1 10 Tf 1 0 0 1 20 150 Tm (Left part ) Tj (and more) Tj ET BT /F1 10 Tf 1 0 0 1 " +
                              std::to_string(20 + dx) + " 138 Tm (Below) Tj ET";
  EXPECT_EQ(Recognized(content).Layout(), "Left part +and more/Below");
}

TEST(Paragraph, PropertiesOfTheWholeParagraph) {
  Recognized page("BT /F1 10 Tf 1 0 0 1 20 150 Tm (One) Tj /F1 10.25 Tf 0 -12 Td (Two) Tj ET");
  ASSERT_EQ(page.paragraphs.size(), 1u);
  const DAL::Paragraph::Ptr p = page.paragraphs[0];
  double size = 0;
  EXPECT_FALSE(p->GetFontSize(size));
  page.document->TakeSnapshot();
  p->SetFontSize(12);
  EXPECT_TRUE(p->GetFontSize(size));
  EXPECT_EQ(size, 12);
  EXPECT_TRUE(p->GetFont());
  EXPECT_EQ(p->GetFont()->GetName(), "Helvetica");
  EXPECT_FALSE(p->GetStrokeMode());
  EXPECT_EQ(p->GetFillMode(), DAL::FillMode::NonZeroWinding);
  p->SetStrokeMode(true);
  EXPECT_TRUE(p->GetStrokeMode());
  const RectAltUS box = p->GetBoundingRect();
  EXPECT_EQ(box.x1, 20);
  EXPECT_EQ(box.y1, 138) << "the last row's baseline";
  EXPECT_GT(box.x2, 30);
  // A deleted token: the properties fail, the rows are still there.
  DAL::Paragraph::Row row;
  p->GetRow(1, row);
  std::const_pointer_cast<DAL::TextToken>(row[0])->Delete();
  EXPECT_EQ(AT::CodeOf([&] { p->GetRowsNum(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  p->GetRow(1, row);
  EXPECT_EQ(row.size(), 1u);
}

// A missing token is refused where it comes in, not kept to fail later.
TEST(Paragraph, AnEmptyTokenIsRefused) {
  Recognized page("BT /F1 10 Tf 1 0 0 1 20 150 Tm (One) Tj ET");
  ASSERT_EQ(page.paragraphs.size(), 1u);
  const DAL::Content::Ptr content = page.Core()->GetContent(page.Core()->GetPages()[0]);
  EXPECT_EQ(AT::CodeOf([&] { DAL::Paragraph(page.Core(), content, nullptr); }), "MUZ::ERR_WRONG_PARAM");
  DAL::RecognizingParams names = Params();
  names.fontNameCheck = 1;
  for (const DAL::RecognizingParams& params : {Params(), names})
    EXPECT_EQ(AT::CodeOf([&] { page.paragraphs[0]->AddToken(nullptr, params); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.paragraphs[0]->IsNewIndentationOk(nullptr, Params()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.paragraphs[0]->SameFontAsLastToken(nullptr); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page.paragraphs[0]->GetRowsNum(), 1u);
}

// A new font goes to every token through the token's own font change,
// which names it in the resources; a standard font not yet in the document
// is added first; a font of another document is refused before anything
// changes.
TEST(Paragraph, SetFontChangesEveryToken) {
  Recognized page("BT /F1 10 Tf 1 0 0 1 20 150 Tm (One) Tj 0 -12 Td (Two) Tj ET");
  ASSERT_EQ(page.paragraphs.size(), 1u);
  const DAL::Paragraph::Ptr p = page.paragraphs[0];
  EditPage other("");
  const DAL::Font::Ptr foreign = other.document->AddStandardFont(DAL::StandardFontCourier);
  EXPECT_EQ(AT::CodeOf([&] { p->SetFont(foreign); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(AT::CodeOf([&] { p->SetFont(nullptr); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(p->GetFont()->GetName(), "Helvetica");
  // A standard font the document does not hold yet is added for it.
  const DAL::Font::Ptr courier = std::make_shared<DAL::Font>(page.Core(), DAL::StandardFontCourier);
  ASSERT_FALSE(courier->GetFontADP());
  page.document->TakeSnapshot();
  p->SetFont(courier);
  ASSERT_TRUE(p->GetFont());
  EXPECT_EQ(p->GetFont()->GetName(), "Courier");
  for (uint32_t i = 0; i < 2; ++i) {
    DAL::Paragraph::Row row;
    p->GetRow(i, row);
    ASSERT_TRUE(row[0]->GetTffs().font);
    EXPECT_EQ(row[0]->GetTffs().font->BaseFont, "Courier") << i;
    EXPECT_EQ(row[0]->GetFontSize(), 10) << i;
  }
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
}

// Stroke and fill count as one only while every token paints as the first
// does, in the same colour (compared in sRGB, so one gray set by g and by a
// named gray space agrees); a colour change joins the paragraph all the
// same but clears the common colour.
TEST(Paragraph, ColoursOfTheWholeParagraph) {
  const std::string rows = "1 0 0 1 20 150 Tm (One) Tj 0 -12 Td (Two) Tj ET";
  const struct {
    std::string content;
    bool sameFill, sameStroke;
    const char* why;
  } cases[] = {
      {"1 0 0 rg BT /F1 10 Tf " + rows, true, true, "one colour"},
      {"BT /F1 10 Tf 1 0 0 rg 1 0 0 1 20 150 Tm (One) Tj 0 0 1 rg 0 -12 Td (Two) Tj ET", false, true, "fill changes"},
      {"BT /F1 10 Tf 1 0 0 rg 1 0 0 1 20 150 Tm (One) Tj 0 0 0 0 k 1 1 1 rg 0 -12 Td (Two) Tj ET", false, true,
       "white after red"},
      {"BT /F1 10 Tf 0.5 g 1 0 0 1 20 150 Tm (One) Tj /CS0 cs 0.5 sc 0 -12 Td (Two) Tj ET", true, true,
       "one gray through another operator"},
      {"BT /F1 10 Tf 1 Tr 1 0 0 RG 1 0 0 1 20 150 Tm (One) Tj 0 1 0 RG 0 -12 Td (Two) Tj ET", true, false,
       "stroked in two colours"},
      {"BT /F1 10 Tf 1 0 0 RG 1 0 0 1 20 150 Tm (One) Tj 0 1 0 RG 0 -12 Td (Two) Tj ET", true, true,
       "unstroked: stroke colours do not count"},
      {"BT /F1 10 Tf 3 Tr 1 0 0 rg 1 0 0 1 20 150 Tm (One) Tj 0 0 1 rg 0 -12 Td (Two) Tj ET", true, true,
       "invisible: fill colours do not count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EditPage page(c.content, "/ColorSpace << /CS0 /DeviceGray >>");
    std::vector<DAL::Paragraph::Ptr> paragraphs;
    page.document->GetPages()[0]->GetContentEditor()->GetParagraphs(Params(), paragraphs);
    ASSERT_EQ(paragraphs.size(), 1u) << "a colour change does not split the paragraph";
    ASSERT_EQ(paragraphs[0]->GetRowsNum(), 2u);
    const DAL::Paragraph& p = *paragraphs[0];
    EXPECT_EQ(!p.GetFillColor(DAL::ColorSpaceSRGB).empty(), c.sameFill);
    EXPECT_EQ(!p.GetStrokeColor(DAL::ColorSpaceSRGB).empty(), c.sameStroke);
    if (!c.sameFill) {
      EXPECT_EQ(p.GetFillMode(), DAL::FillMode::NonZeroWinding);
    }
    if (!c.sameStroke) {
      EXPECT_TRUE(p.GetStrokeMode());
    }
  }
  // The common colour is the first token's, in the space asked for.
  EditPage page("1 0 0 rg BT /F1 10 Tf " + rows);
  std::vector<DAL::Paragraph::Ptr> paragraphs;
  page.document->GetPages()[0]->GetContentEditor()->GetParagraphs(Params(), paragraphs);
  ASSERT_EQ(paragraphs.size(), 1u);
  const std::vector<double> red = paragraphs[0]->GetFillColor(DAL::ColorSpaceSRGB);
  ASSERT_EQ(red.size(), 3u);
  EXPECT_NEAR(red[0], 1, 0.02);
  EXPECT_NEAR(red[1], 0, 0.02);
  EXPECT_NEAR(red[2], 0, 0.02);
  // Setting a colour paints every token in it; nothing else on the page
  // changes.
  page.document->TakeSnapshot();
  paragraphs[0]->SetFillColor(DAL::ColorSpaceSRGB, {0, 0, 1});
  EXPECT_EQ(AT::CodeOf([&] { paragraphs[0]->SetFillColor(DAL::ColorSpaceSRGB, {0, 1}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] {
              paragraphs[0]->SetStrokeColor(DAL::ColorSpaceSRGB, {0, std::nan(""), 0});
            }),
            "MUZ::ERR_WRONG_PARAM");
  DAL::Paragraph::Row row;
  for (uint32_t i = 0; i < 2; ++i) {
    paragraphs[0]->GetRow(i, row);
    const std::vector<double> blue = row[0]->GetFillColor(DAL::ColorSpaceSRGB);
    ASSERT_EQ(blue.size(), 3u);
    EXPECT_NEAR(blue[0], 0, 0.02);
    EXPECT_NEAR(blue[2], 1, 0.02);
  }
  paragraphs[0]->SetStrokeColor(DAL::ColorSpaceGray22, {0.5});
  paragraphs[0]->GetRow(1, row);
  EXPECT_EQ(row[0]->GetStrokeColor(DAL::ColorSpaceSRGB).size(), 3u);
  EXPECT_NE(page.Text().find("0 0 1 rg"), std::string::npos) << page.Text();
  // A pattern colour cannot be compared: the paragraph forms, without a
  // common fill.
  EditPage pattern("BT /F1 10 Tf /Pattern cs /P0 scn 1 0 0 1 20 150 Tm (One) Tj 0 -12 Td (Two) Tj ET");
  pattern.document->GetPages()[0]->GetContentEditor()->GetParagraphs(Params(), paragraphs);
  ASSERT_EQ(paragraphs.size(), 1u);
  EXPECT_EQ(paragraphs[0]->GetFillMode(), DAL::FillMode::NonZeroWinding);
}

// A paragraph built by hand from the page's tokens in content order, with
// every test switched off so each token joins.
struct Built : EditPage {
  std::vector<DAL::TextToken::Ptr> tokens;
  DAL::Paragraph::Ptr paragraph;
  DAL::RecognizingParams params = Params();
  Built(const std::string& text, size_t joined) : EditPage(text) {
    params.checkFontSize = params.checkVerticalSpacing = params.checkIndentation = false;
    tokens = DAL::TextToken::List(Core(), content);
    paragraph = std::make_shared<DAL::Paragraph>(Core(), content, tokens.at(0));
    for (size_t i = 1; i < joined; ++i)
      EXPECT_TRUE(paragraph->AddToken(tokens.at(i), params)) << i;
  }
};

// Each joining token is held against what the paragraph reports so far:
// a property once found to differ stays uncommon, even when a later token
// agrees with the first again.
TEST(Paragraph, AJoiningTokenUpdatesTheCommonProperties) {
  const std::string rows = "1 0 0 1 20 150 Tm (A) Tj 0 -12 Td (B) Tj 0 -12 Td (C) Tj ET";
  const struct {
    std::string content;
    bool sameSize, sameStroke, sameFill;
    const char* why;
  } cases[] = {
      {"BT /F1 10 Tf " + rows, true, true, true, "one appearance"},
      {"BT /F1 10 Tf 1 0 0 1 20 150 Tm (A) Tj /F1 12 Tf 0 -12 Td (B) Tj /F1 10 Tf 0 -12 Td (C) Tj ET", false, true, true,
       "another size between"},
      {"BT /F1 10 Tf 1 0 0 rg 1 0 0 1 20 150 Tm (A) Tj 0 0 1 rg 0 -12 Td (B) Tj 1 0 0 rg 0 -12 Td (C) Tj ET", true,
       true, false, "another fill between"},
      {"BT /F1 10 Tf 1 Tr 1 0 0 RG 1 0 0 1 20 150 Tm (A) Tj 0 1 0 RG 0 -12 Td (B) Tj 1 0 0 RG 0 -12 Td (C) Tj ET", true,
       false, true, "another stroke between"},
      {"BT /F1 10 Tf 1 0 0 1 20 150 Tm (A) Tj 1 Tr 0 -12 Td (B) Tj 0 Tr 0 -12 Td (C) Tj ET", true, false, false,
       "stroked instead of filled between"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Built page(c.content, 3);
    const DAL::Paragraph& p = *page.paragraph;
    ASSERT_EQ(p.GetRowsNum(), 3u);
    double size = 0;
    EXPECT_EQ(p.GetFontSize(size), c.sameSize);
    EXPECT_EQ(!p.GetStrokeColor(DAL::ColorSpaceSRGB).empty(), c.sameStroke);
    EXPECT_EQ(!p.GetFillColor(DAL::ColorSpaceSRGB).empty(), c.sameFill);
    if (!c.sameStroke) {
      EXPECT_TRUE(p.GetStrokeMode());
    }
    if (!c.sameFill) {
      EXPECT_EQ(p.GetFillMode(), DAL::FillMode::NonZeroWinding);
    }
  }
}

// A token of the paragraph deleted since it joined is noticed when the next
// token joins: the stroke and fill of the paragraph are read through its
// own getters, which fail then as every property operation does. The new
// token is already in its row by then. Once neither stroke nor fill is
// common there is nothing to read, and the token joins.
TEST(Paragraph, ATokenJoiningAfterADeletedOneFails) {
  const struct {
    std::string content;
    const char* code;
    const char* why;
  } cases[] = {
      {"BT /F1 10 Tf 1 0 0 1 20 150 Tm (A) Tj 0 -12 Td (B) Tj 0 -12 Td (C) Tj (D) Tj ET", "MUZ::ERR_OBJECT_NOT_FOUND",
       "stroke and fill common"},
      {"BT /F1 10 Tf 1 0 0 rg 1 0 0 1 20 150 Tm (A) Tj 0 0 1 rg 0 -12 Td (B) Tj 0 -12 Td (C) Tj (D) Tj ET",
       "MUZ::ERR_OBJECT_NOT_FOUND", "only stroke common"},
      {"BT /F1 10 Tf 2 Tr 1 0 0 rg 1 0 0 RG 1 0 0 1 20 150 Tm (A) Tj 0 0 1 rg 0 0 1 RG 0 -12 Td (B) Tj 0 -12 Td (C) Tj "
       "(D) Tj ET",
       "", "neither common"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Built page(c.content, 3);
    ASSERT_EQ(page.tokens.size(), 4u);
    page.tokens[1]->Delete();
    EXPECT_EQ(AT::CodeOf([&] { EXPECT_TRUE(page.paragraph->AddToken(page.tokens[3], page.params)); }), c.code);
    DAL::Paragraph::Row row;
    page.paragraph->GetRow(2, row);
    ASSERT_EQ(row.size(), 2u) << "the token joins the last row before the update";
    EXPECT_EQ(row[1], page.tokens[3]);
    EXPECT_EQ(AT::CodeOf([&] { page.paragraph->GetRowsNum(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  }
}

} // namespace ParagraphTestDetail
} // namespace MUZ
} // namespace Brevanteclor
