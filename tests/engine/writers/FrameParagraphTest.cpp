#include "engine/writers/document/CharFitting.h"
#include "engine/writers/document/DOCXDocumentWriter.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/FrameParagraph.h"
#include "engine/writers/document/ODTDocumentWriter.h"
#include "engine/writers/document/RTFDocumentWriter.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RtfOfPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// A line of 12-point words (or size points) from left to right with its
// baseline at bottom; its tokens are its words, as wide as the line.
DocLine ParagraphLine(double left, double right, double bottom, const std::u16string& text, int paragraph,
                      double size = 12) {
  DocLine line;
  line.left = left;
  line.right = right;
  line.top = bottom - size;
  line.RowBaseline = bottom;
  line.paragraph = paragraph;
  line.size = size;
  line.runs.push_back(DocRun{text, 0, std::string()});
  line.inked = right - left;
  line.tokens = 1;
  for (char16_t c : text)
    line.tokens += c == u' ';
  line.halfPoints = line.tokens * static_cast<int>(2 * size + 0.4);
  return line;
}

// A paragraph of full lines from 72 to right, the last one lastRight long,
// at a pitch of 14 points; texts name each line's words.
DocPage Paragraph(const std::vector<std::u16string>& texts, double right, double lastRight) {
  DocPage page;
  for (size_t i = 0; i < texts.size(); ++i)
    page.lines.push_back(
        ParagraphLine(72, i + 1 == texts.size() ? lastRight : right, 100 + 14.0 * i, texts[i], 1));
  return page;
}

std::vector<std::u16string> Words(size_t lines) {
  std::vector<std::u16string> out;
  for (size_t i = 0; i < lines; ++i)
    out.push_back(u"words of line " + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  return out;
}

constexpr int kMargin = 720;

// The page written by the DOCX writer to path (exact: its exact layout).
void WriteDocx(const DocPage& page, const std::string& path, bool exact = false) {
  DocumentFonts fonts(nullptr);
  DOCXDocumentWriter docx(fonts, exact, std::wstring(path.begin(), path.end()));
  docx.WritePage(page);
  docx.Finish();
}

TEST(CharFitting, SpacingAndScaleFitARunToItsWidth) {
  struct Case {
    int halfPoints, count;
    bool number;
    double stretch, width;
    double spacing;
    int scale;
  };
  // Ten characters 50 points wide at the default limit 150 (midpoint 125),
  // condensing by at most 0.39 points a character: spacing alone takes a
  // run down to 92.76 %, the scale what is left.
  const Case cases[] = {
      {24, 10, false, 100, 50, -0.3, 100},     // as wide as its font: nothing to do
      {24, 10, false, 90, 50, -8.1, 94},       // condensed: spacing to its limit, then the scale
      {24, 10, false, 140, 50, 3.357, 130},    // expanded past the midpoint: half to the scale
      {24, 10, false, 200, 50, 23.0, 150},     // past the limit: the scale stops at it
      {30, 10, false, 90, 50, 0, 87},          // a size beyond 14 points: the scale alone
      {24, 1, false, 110, 50, 0, 107},         // a single character
      {24, 80, false, 90, 400, -8.1, 95},      // a long run keeps most of its size
      {24, 10, false, 101, 50, 1.29, 100},     // within a percent: spacing alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stretch) + " " + std::to_string(c.count));
    EXPECT_NEAR(CalcCharSpacing(c.halfPoints, c.count, 150, c.stretch, c.width, 0.39), c.spacing, 0.01);
    EXPECT_EQ(CalcCharScale(c.halfPoints, c.count, c.number, 150, c.stretch, c.width, 0.39), c.scale);
  }
  // Nothing to fit: no characters, no width, a run squeezed beyond reason.
  EXPECT_EQ(CalcCharSpacing(24, 0, 150, 90, 50, 0.39), 0);
  EXPECT_EQ(CalcCharSpacing(24, 10, 150, 90, 0, 0.39), 0);
  EXPECT_EQ(CalcCharSpacing(24, 10, 150, 50, 50, 0.39), 0);
  EXPECT_EQ(CalcCharScale(24, 10, false, 150, 50, 50, 0.39), 47);
  EXPECT_EQ(CalcCharSpacing(20, 10, 150, 60, 50, 0.39), 0);
  EXPECT_EQ(CalcCharScale(20, 10, false, 150, 60, 50, 0.39), 57);
  // Any stretch above the limit is set at the limit, whatever the limit.
  EXPECT_EQ(CalcCharScale(20, 10, false, 110, 111, 50, 0.39), 110);
  EXPECT_EQ(CalcCharScale(20, 1, true, 200, 250, 50, 0), 200);
  // A run without width: spacing could condense it without end, so the
  // scale stays whole; when nothing may be condensed either, the scale
  // alone follows the stretch.
  EXPECT_EQ(CalcCharScale(20, 10, false, 150, 90, 0, 0.39), 100);
  EXPECT_EQ(CalcCharScale(20, 10, false, 150, 90, 0, 0), 87);
  EXPECT_EQ(CalcCharScale(20, 0, false, 150, 90, 0, 0.39), 87);
}

TEST(CharFitting, StretchesWithoutEndFitAndNoNumberKeepsTheRun) {
  // Ten characters at the default limit 150 (midpoint 125), condensing by
  // at most 0.39 points a character. A stretch without end above is past
  // the limit; a width without end leaves spacing nothing to condense by;
  // a stretch, width or condensing that is no number, or a stretch without
  // end below, has no whole percent or twips to give: the run stays as it is.
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char* name;
    double stretch, width, condense;
    double spacing;
    int scale;
  } cases[] = {
      {"stretch without end", inf, 50, 0.39, 98, 150},
      {"width without end", 90, inf, 0.39, 0, 87},
      {"stretch without end below", -inf, 50, 0.39, 0, 40},
      {"stretch no number", nan, 50, 0.39, 0, 100},
      {"width no number", 90, nan, 0.39, 0, 87},
      {"condensing no number", 90, 50, nan, 0, 87},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CalcCharSpacing(24, 10, 150, c.stretch, c.width, c.condense), c.spacing, 0.01) << c.name;
    EXPECT_EQ(CalcCharScale(24, 10, false, 150, c.stretch, c.width, c.condense), c.scale) << c.name;
  }
}

TEST(FrameParagraph, LoneLinesAtThePageFootArePositioned) {
  // A Letter page (792 points high, the foot zone 80 points, above the
  // half-inch bottom margin): 12-point lines, the last at the given place
  // after a line at 72..300 with its bottom at 640, and whether it (and the
  // line after it, when given) is positioned.
  struct Case {
    const char* what;
    double left, right, bottom;
    bool sameParagraph, positioned;
  };
  const Case cases[] = {
      {"far below the text, in the foot zone", 72, 200, 720, false, true},
      {"in the foot zone right under the line before", 72, 200, 718, false, false},
      {"under the line before but above the foot zone", 72, 200, 700, false, false},
      {"in the foot zone a size below, beside the line before", 320, 400, 718, false, true},
      {"continuing the paragraph of the line before", 72, 200, 720, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    page.height = 792;
    page.lines.push_back(ParagraphLine(72, 300, 640, u"text above it", 0));
    if (std::string(c.what).find("right under") != std::string::npos)
      page.lines.back().RowBaseline = 708;
    if (std::string(c.what).find("beside") != std::string::npos)
      page.lines.back().RowBaseline = 710;
    page.lines.push_back(ParagraphLine(c.left, c.right, c.bottom, u"page foot", c.sameParagraph ? 0 : 1));
    page.lines.push_back(ParagraphLine(72, 200, 730, u"after it", 2));
    FrameParagraph::MarkPositioned(page, 80);
    EXPECT_FALSE(page.lines[0].positioned);
    EXPECT_EQ(page.lines[1].positioned, c.positioned);
    // The page's later lines follow it.
    if (c.positioned) {
      EXPECT_TRUE(page.lines[2].positioned);
    }
    EXPECT_FALSE(page.lines[1].belowFlow);
  }
  // Below the bottom margin (756 points down) no line can flow: whatever
  // its neighbours, a line reaching past it (its baseline and a fifth of
  // its size) is positioned where the page has it, and so are the lines
  // after it; one whose descent ends just above the margin still flows.
  const Case below[] = {
      {"right under the line before", 72, 200, 760, false, true},
      {"continuing the paragraph of the line before", 72, 200, 760, true, true},
      {"descending to just above the margin", 72, 200, 753.5, true, false},
  };
  for (const Case& c : below) {
    SCOPED_TRACE(c.what);
    DocPage page;
    page.height = 792;
    page.lines.push_back(ParagraphLine(72, 300, 748, u"text above it", 0));
    page.lines.push_back(ParagraphLine(c.left, c.right, c.bottom, u"page foot", c.sameParagraph ? 0 : 1));
    FrameParagraph::MarkPositioned(page, 20);
    EXPECT_FALSE(page.lines[0].positioned);
    EXPECT_EQ(page.lines[1].positioned, c.positioned);
    EXPECT_EQ(page.lines[1].belowFlow, c.positioned);
  }
  // A set of side-by-side columns ends the positioned lines.
  DocPage page;
  page.height = 792;
  page.columnSets.push_back({{72, 200}, {300, 200}});
  page.lines.push_back(ParagraphLine(72, 300, 700, u"text above it", 0));
  page.lines.push_back(ParagraphLine(72, 200, 780, u"page foot", 1));
  page.lines.push_back(ParagraphLine(72, 200, 785, u"in a column", 2));
  page.lines.back().columnSet = 1;
  page.lines.push_back(ParagraphLine(300, 400, 786, u"beside it", 3));
  page.lines.back().columnSet = 1;
  page.lines.back().column = 2;
  FrameParagraph::MarkPositioned(page, 20);
  EXPECT_TRUE(page.lines[1].positioned);
  EXPECT_FALSE(page.lines[2].positioned);
  EXPECT_FALSE(page.lines[3].positioned);
}

TEST(FrameParagraph, LinesEndForRealOrWrap) {
  // A five-line paragraph 300 points wide whose full lines reach its right:
  // the full lines wrap, however long the last line is (the reader's font
  // may be wider than the page's).
  const FrameParagraph::Rules rules;
  // Every line but the last ends so in every format.
  const auto endsAll = [](const DocPage& page, DocLine::LineEnd end) {
    for (size_t k = 0; k + 1 < page.lines.size(); ++k) {
      EXPECT_EQ(page.lines[k].rtfEnd, end) << k;
      EXPECT_EQ(page.lines[k].docxEnd, end) << k;
      EXPECT_EQ(page.lines[k].odtEnd, end) << k;
    }
    EXPECT_EQ(page.lines.back().rtfEnd, DocLine::wraps);
  };
  for (double lastRight : {222.0, 122.0, 367.0}) {
    SCOPED_TRACE(lastRight);
    DocPage page = Paragraph(Words(5), 372, lastRight);
    FrameParagraph::MarkParagraphs(page, kMargin, rules);
    endsAll(page, DocLine::wraps);
  }
  // A line ending well short keeps its break in every format; with option
  // LineBreaks off RTF writes none.
  DocPage page = Paragraph(Words(5), 372, 222);
  page.lines[1].right = 300;
  FrameParagraph::MarkParagraphs(page, kMargin, rules);
  EXPECT_EQ(page.lines[0].rtfEnd, DocLine::wraps);
  EXPECT_EQ(page.lines[1].rtfEnd, DocLine::breaks);
  EXPECT_EQ(page.lines[1].docxEnd, DocLine::breaks);
  EXPECT_EQ(page.lines[1].odtEnd, DocLine::breaks);
  EXPECT_EQ(page.lines[2].rtfEnd, DocLine::wraps);
  FrameParagraph::Rules noBreaks;
  noBreaks.lineBreaks = false;
  FrameParagraph::MarkParagraphs(page, kMargin, noBreaks);
  EXPECT_EQ(page.lines[1].rtfEnd, DocLine::wraps);
  // With option LineFeeds 2 the short line wraps too.
  FrameParagraph::Rules fewest;
  fewest.lineFeeds = 2;
  FrameParagraph::MarkParagraphs(page, kMargin, fewest);
  EXPECT_EQ(page.lines[1].rtfEnd, DocLine::wraps);
  // Lines up to the last one holding a link keep their breaks.
  page = Paragraph(Words(5), 372, 222);
  page.lines[2].linked = true;
  FrameParagraph::MarkParagraphs(page, kMargin, rules);
  for (size_t k = 0; k < 4; ++k)
    EXPECT_EQ(page.lines[k].rtfEnd, k <= 2 ? DocLine::breaks : DocLine::wraps) << k;
  // With option LFInEachParRow every row ends in a break in every format,
  // the last one of the paragraph left as it is.
  FrameParagraph::Rules everyRow;
  everyRow.breakEveryRow = true;
  page = Paragraph(Words(5), 372, 222);
  FrameParagraph::MarkParagraphs(page, kMargin, everyRow);
  endsAll(page, DocLine::breaks);
}

TEST(FrameParagraph, RowsOfALabelABulletAndItsTextEndForReal) {
  // Two rows of 11-point Times 13 points apart, a label, a bullet and its
  // text, as one line a row or as two blocks a row (the bullet's close after
  // the label): each row ends for real in every format, a row's blocks run
  // on, and the paragraph is set from the left. The same rows without the
  // bullets read as prose and wrap; with option LineBreaks off they wrap.
  struct Case {
    const char* what;
    std::vector<DocLine> lines;
    bool lineBreaks;
    std::vector<DocLine::LineEnd> ends;
  };
  const Case cases[] = {
      {"a line a row",
       {ParagraphLine(72, 197.8, 100, u"Tools \u2022 a saw and a hammer", 0, 11),
        ParagraphLine(72, 184.4, 113, u"Power \u2022 a drill and its bits", 0, 11)},
       true,
       {DocLine::breaks}},
      {"two blocks a row",
       {ParagraphLine(72, 97.1, 100, u"Tools", 0, 11), ParagraphLine(110, 207.8, 100, u"\u2022 a saw and a hammer", 0, 11),
        ParagraphLine(72, 100.1, 113, u"Power", 0, 11), ParagraphLine(110, 194.4, 113, u"\u2022 a drill and its bits", 0, 11)},
       true,
       {DocLine::wraps, DocLine::breaks, DocLine::wraps}},
      {"prose",
       {ParagraphLine(72, 197.8, 100, u"Tools and a saw and a hammer", 0, 11),
        ParagraphLine(72, 184.4, 113, u"Power and a drill and its bits", 0, 11)},
       true,
       {DocLine::wraps}},
      {"without line breaks",
       {ParagraphLine(72, 197.8, 100, u"Tools \u2022 a saw and a hammer", 0, 11),
        ParagraphLine(72, 184.4, 113, u"Power \u2022 a drill and its bits", 0, 11)},
       false,
       {DocLine::wraps}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    page.lines = c.lines;
    FrameParagraph::Rules rules;
    rules.lineBreaks = c.lineBreaks;
    FrameParagraph::MarkParagraphs(page, kMargin, rules);
    for (size_t k = 0; k < c.ends.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(page.lines[k].rtfEnd, c.ends[k]);
      EXPECT_EQ(page.lines[k].docxEnd, c.ends[k]);
      EXPECT_EQ(page.lines[k].odtEnd, c.ends[k]);
    }
    if (c.lineBreaks && c.ends.back() == DocLine::breaks) {
      EXPECT_EQ(page.lines[0].alignment, DocLine::alignLeft);
    }
  }
}

TEST(FrameParagraph, HyphenatedWordsJoinInRTFAndDOCX) {
  struct Case {
    const char16_t* word;
    bool keepHyphens;
    int rtf;
  };
  const Case cases[] = {
      {u"exam-", false, DocLine::joins},  // a word broken at the line end
      {u"exam-", true, DocLine::wraps},   // option KeepHyphens: the hyphen stays
      {u"12-", false, DocLine::wraps},    // a number's hyphen stays
      {u"a/b-", false, DocLine::wraps},   // a path's too
      {u"e-", false, DocLine::wraps},     // too short a fragment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word)));
    std::vector<std::u16string> texts = Words(5);
    texts[1] = u"a line ending in " + std::u16string(c.word);
    DocPage page = Paragraph(texts, 372, 222);
    FrameParagraph::Rules rules;
    rules.keepHyphens = c.keepHyphens;
    FrameParagraph::MarkParagraphs(page, kMargin, rules);
    EXPECT_EQ(page.lines[1].rtfEnd, c.rtf);
    EXPECT_EQ(page.lines[1].docxEnd, c.rtf);
    // ODT keeps the hyphen and wraps as at the other lines.
    EXPECT_EQ(page.lines[1].odtEnd, DocLine::wraps);
  }
  // A hyphenated word on a line that ends for real keeps hyphen and break.
  std::vector<std::u16string> texts = Words(5);
  texts[1] = u"short exam-";
  DocPage page = Paragraph(texts, 372, 222);
  page.lines[1].right = 200;
  FrameParagraph::MarkParagraphs(page, kMargin, FrameParagraph::Rules());
  EXPECT_EQ(page.lines[1].rtfEnd, DocLine::breaks);
  EXPECT_EQ(page.lines[1].docxEnd, DocLine::breaks);
}

TEST(FrameParagraph, AlignmentFollowsTheLineEdges) {
  const FrameParagraph::Rules rules;
  FrameParagraph::Rules noJustify;
  noJustify.noJustifyAlign = true;
  struct Case {
    std::vector<double> lefts, rights;
    double size;
    const FrameParagraph::Rules* rules;
    int alignment;
    int rightIndent;
  };
  const Case cases[] = {
      // Lines ending at 300, 298 and 299 and a short last line: justified.
      {{72, 72, 72, 72}, {300, 298, 299, 150}, 12, &rules, DocLine::alignJustified, 5328},
      // A line ending at 285 leaves the paragraph ragged: left.
      {{72, 72, 72, 72}, {300, 285, 299, 150}, 12, &rules, DocLine::alignLeft, 5328},
      {{72, 72, 72, 72}, {300, 298, 299, 150}, 12, &noJustify, DocLine::alignLeft, 5328},
      // Lines of different starts ending together: right-aligned when large
      // (24 points), left when small; a right-aligned paragraph is indented
      // from the right margin to its right edge.
      {{100, 200, 150}, {500, 500, 500}, 24, &rules, DocLine::alignRight, 1520},
      {{100, 200, 150}, {500, 500, 500}, 12, &rules, DocLine::alignLeft, 1328},
      // A single line is never justified.
      {{72}, {300}, 12, &rules, DocLine::alignLeft, 0},
  };
  for (const Case& c : cases) {
    // Named by its place in the table: the single-line case has no second line to name it by.
    SCOPED_TRACE("case " + std::to_string(&c - cases));
    DocPage page;
    for (size_t i = 0; i < c.lefts.size(); ++i)
      page.lines.push_back(ParagraphLine(c.lefts[i], c.rights[i], 100 + 2.5 * c.size * i, u"some words", 1, c.size));
    if (page.lines.size() > 1) {
      const FrameParagraph p = FrameParagraph::DetectFrameParagraph(page, 0, page.lines.size(), kMargin, *c.rules);
      EXPECT_EQ(p.Alignment(*c.rules), c.alignment);
    }
    FrameParagraph::MarkParagraphs(page, kMargin, *c.rules);
    EXPECT_EQ(page.lines[0].alignment, c.alignment);
    // Other paragraphs end 8 sizes (8 x 24 twips) past their right edge:
    // 612 - 36 - 72 points less their 228 points and 192 twips.
    EXPECT_EQ(page.lines[0].rightIndent, c.rightIndent);
  }
  // With option NoRightIndent no right indent is written.
  FrameParagraph::Rules noIndent;
  noIndent.noRightIndent = true;
  DocPage page = Paragraph(Words(4), 300, 150);
  FrameParagraph::MarkParagraphs(page, kMargin, noIndent);
  EXPECT_EQ(page.lines[0].rightIndent, 0);
}

TEST(FrameParagraph, NarrowColumnsRunToTheMarginAndKeepTheirLines) {
  // Seven lines ending in the left half of the page: wide, measured
  // against the right margin, every row change a break.
  const FrameParagraph::Rules rules;
  DocPage page = Paragraph(Words(7), 250, 200);
  const FrameParagraph p = FrameParagraph::DetectFrameParagraph(page, 0, page.lines.size(), kMargin, rules);
  EXPECT_TRUE(p.Wide);
  EXPECT_EQ(p.ParWidthTw, (612 - 72 - 36) * 20);
  EXPECT_FALSE(p.RightAligned);
  FrameParagraph::MarkParagraphs(page, kMargin, rules);
  for (size_t k = 0; k + 1 < page.lines.size(); ++k)
    EXPECT_EQ(page.lines[k].rtfEnd, DocLine::breaks) << k;
  EXPECT_EQ(page.lines[0].rightIndent, 0);
  // Five such lines are not.
  page = Paragraph(Words(5), 250, 200);
  EXPECT_FALSE(FrameParagraph::DetectFrameParagraph(page, 0, page.lines.size(), kMargin, rules).Wide);
  // Lines of side-by-side columns are justified when their edges agree and
  // are not taken as wide: their full lines wrap, a short one breaks, a
  // hyphenated word joins.
  std::vector<std::u16string> texts = Words(6);
  texts[2] = u"a line ending in exam-";
  page = Paragraph(texts, 250, 200);
  page.columnSets = {{{72, 178}, {300, 178}}};
  for (DocLine& line : page.lines)
    line.columnSet = 1;
  FrameParagraph::MarkParagraphs(page, kMargin, rules);
  EXPECT_EQ(page.lines[0].alignment, DocLine::alignJustified);
  EXPECT_EQ(page.lines[0].rightIndent, 0);
  EXPECT_EQ(page.lines[0].rtfEnd, DocLine::wraps);
  EXPECT_EQ(page.lines[2].rtfEnd, DocLine::joins);
  EXPECT_EQ(page.lines[2].odtEnd, DocLine::wraps);
  page.lines[3].right = 150;
  FrameParagraph::MarkParagraphs(page, kMargin, rules);
  EXPECT_EQ(page.lines[3].rtfEnd, DocLine::breaks);
  EXPECT_EQ(page.lines[3].odtEnd, DocLine::breaks);
}

TEST(FrameParagraph, ParagraphsKeepTheirLinePitch) {
  // Lines 14 points apart keep that pitch; 10 points apart, at 12 points,
  // are given the least pitch of 9 twips a half-point; one line keeps the
  // reader's own.
  const FrameParagraph::Rules rules;
  struct Case {
    double pitch;
    size_t lines;
    int height;
  };
  for (const Case& c : {Case{14, 5, 280}, Case{10, 5, 216}, Case{14, 1, 0}}) {
    SCOPED_TRACE(c.pitch);
    DocPage page;
    for (size_t i = 0; i < c.lines; ++i)
      page.lines.push_back(ParagraphLine(72, 372, 100 + c.pitch * i, u"words of a line", 1));
    FrameParagraph::MarkParagraphs(page, kMargin, rules);
    EXPECT_EQ(page.lines[0].lineHeight, c.height);
  }
  // A first row of one word 4 points above the next: the pitch counts from
  // the next row (54 points over 4 steps, not 58), unless that falls under
  // the least pitch or the first row holds more words.
  struct Raised {
    std::vector<double> bottoms;
    const char16_t* head;
    int height;
  };
  for (const Raised& c : {Raised{{100, 104, 122, 140, 158}, u"1", 270}, Raised{{100, 104, 118, 132, 146}, u"1", 230},
                          Raised{{100, 104, 122, 140, 158}, u"two words", 290}}) {
    SCOPED_TRACE(c.height);
    DocPage page;
    for (size_t i = 0; i < c.bottoms.size(); ++i)
      page.lines.push_back(ParagraphLine(72, 372, c.bottoms[i], i == 0 ? c.head : u"words of a line", 1));
    FrameParagraph::MarkParagraphs(page, kMargin, rules);
    EXPECT_EQ(page.lines[0].lineHeight, c.height);
  }
  // A line of its own 5 points under the flow above is squeezed no further
  // than 9 twips a half-point of its 12 points, a lone number to 8.5; with
  // room it keeps 115 %.
  struct Squeezed {
    double flowY;
    bool number;
    int height;
  };
  for (const Squeezed& c : {Squeezed{95, false, 216}, Squeezed{95, true, 204}, Squeezed{60, false, 276}}) {
    SCOPED_TRACE(c.height);
    DocLine line = ParagraphLine(72, 90, 100, u"12", 1);
    line.number = c.number;
    int height = 0;
    const int before = BaselineSpace(line, c.flowY, 0, height);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(before, std::max(0, 2000 - static_cast<int>(c.flowY * 20) - static_cast<int>(c.height * 19.0 / 23)));
  }
}

TEST(FrameParagraph, LinesAreFittedToTheirPageWidth) {
  // A line 90 % as wide on the page as in its font is condensed; one as
  // wide is left alone; one unmeasured too.
  const FrameParagraph::Rules rules;
  DocLine line = ParagraphLine(72, 122, 100, u"condensed", 1);
  line.chars = 10;
  line.natural = 50 / 0.9;
  FrameParagraph::FitLine(line, rules);
  EXPECT_EQ(line.charScale, 94);
  EXPECT_EQ(line.charSpacing, -8);
  line.natural = 50;
  FrameParagraph::FitLine(line, rules);
  EXPECT_EQ(line.charScale, 100);
  EXPECT_EQ(line.charSpacing, 0);
  line.natural = 0;
  FrameParagraph::FitLine(line, rules);
  EXPECT_EQ(line.charScale, 100);
  EXPECT_EQ(line.charSpacing, 0);
}

// A page of one justified paragraph whose first line is indented, whose
// second line ends in a hyphenated word, and whose third line is fitted.
DocPage MarkedPage() {
  std::vector<std::u16string> texts = Words(5);
  texts[1] = u"a line ending in exam-";
  texts[2] = u"ple words";
  DocPage page = Paragraph(texts, 372, 222);
  page.lines[0].left = 90;
  page.lines[2].natural = (372 - 72) / 0.9;
  page.lines[2].chars = 60;
  FrameParagraph::MarkParagraphs(page, kMargin, FrameParagraph::Rules());
  return page;
}

TEST(FrameParagraph, CentredLinesKeepTheirParagraph) {
  // Rows sharing a middle, not a left, are a centred paragraph; rows set
  // from the left (ragged or justified) are not, nor is a lone line.
  const std::vector<std::pair<double, double>> centred = {{200, 412}, {280, 332}, {180, 432}, {230, 382}};
  const std::vector<std::u16string> texts = {u"a centred title line", u"short", u"a longer centred line here",
                                             u"and its end"};
  DocPage page;
  for (size_t i = 0; i < centred.size(); ++i)
    page.lines.push_back(ParagraphLine(centred[i].first, centred[i].second, 100 + 14.0 * i, texts[i], 1));
  EXPECT_TRUE(FrameParagraph::Centred(page, 0, 4));
  EXPECT_FALSE(FrameParagraph::Centred(page, 0, 1));
  DocPage ragged = Paragraph(Words(4), 372, 222);
  ragged.lines[1].right = 300;
  EXPECT_FALSE(FrameParagraph::Centred(ragged, 0, 4));
  EXPECT_FALSE(FrameParagraph::Centred(MarkedPage(), 0, 5));
  // Off-centre by more than a quarter of the size: not centred.
  DocPage shifted = page;
  shifted.lines[2].left += 8;
  shifted.lines[2].right += 8;
  EXPECT_FALSE(FrameParagraph::Centred(shifted, 0, 4));

  FrameParagraph::MarkParagraphs(page, kMargin, FrameParagraph::Rules());
  ASSERT_TRUE(page.lines[0].centred);
  const std::string kept = RtfOfPage(page);
  page.lines[0].centred = false;
  const std::string parted = RtfOfPage(page);
  // Its indented rows follow after line breaks, in the one paragraph; set
  // from the left, the same rows start paragraphs of their own.
  EXPECT_EQ(kept.find("\\par\\sb0"), std::string::npos) << kept;
  EXPECT_TRUE(std::regex_search(
      kept, std::regex("title line\\\\line \\\\expndtw[^ ]* \\\\tab short\\\\line \\\\expndtw")))
      << kept;
  EXPECT_TRUE(std::regex_search(
      parted, std::regex("title line\\\\par\\\\sb0\\\\fi0 \\\\expndtw[^ ]* \\\\tab short\\\\")))
      << parted;
}

TEST(FrameParagraph, LinesOfTheirOwnInExactFramesTakeAnExactHeight) {
  // 12-point lines of their own: far from the row above, a frame is 115 %
  // of its size high (276 twips); one whose baseline is 12 points under the
  // first's has less room under the first's descent (232), and one only
  // 8 points under it keeps the least a reader does not clip (90 %, 216).
  // Frames on one row count from the row above them, not from each other.
  DocPage page;
  page.lines.push_back(ParagraphLine(72, 200, 100, u"first line", -1));
  page.lines.push_back(ParagraphLine(300, 400, 100, u"beside it", -1));
  page.lines.push_back(ParagraphLine(72, 200, 112, u"close", -1));
  page.lines.push_back(ParagraphLine(300, 400, 200, u"far below", -1));
  page.lines.push_back(ParagraphLine(72, 200, 200, u"on its row", -1));
  page.lines.push_back(ParagraphLine(72, 200, 208, u"closer", -1));
  const std::string body = RtfOfPage(page, true);
  std::vector<std::string> heights;
  for (size_t at = body.find("\\posx"); at != std::string::npos; at = body.find("\\posx", at + 1)) {
    const size_t sl = body.find("\\sl-", at);
    ASSERT_NE(sl, std::string::npos) << body;
    heights.push_back(body.substr(sl + 4, body.find('\\', sl + 1) - sl - 4));
  }
  EXPECT_EQ(heights, (std::vector<std::string>{"276", "276", "232", "276", "276", "216"})) << body;
  const std::string dir = MakeScratchDir("frame-paragraph-exact-lines");
  const std::string docxPath = dir + "/lines.docx";
  WriteDocx(page, docxPath, true);
  EXPECT_EQ(RunCommand("unzip -p " + docxPath + " word/document.xml | grep -o 'w:line=\"[0-9]*\" w:lineRule=\"[a-z]*\"'"),
            "w:line=\"276\" w:lineRule=\"exact\"\nw:line=\"276\" w:lineRule=\"exact\"\n"
            "w:line=\"232\" w:lineRule=\"exact\"\nw:line=\"276\" w:lineRule=\"exact\"\n"
            "w:line=\"276\" w:lineRule=\"exact\"\nw:line=\"216\" w:lineRule=\"exact\"\n");
  // LibreOffice keeps every line on the one page, each at its height.
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo lines.docx >/dev/null 2>&1");
  EXPECT_NE(RunCommand("pdfinfo '" + dir + "/lo/lines.pdf'").find("Pages:           1\n"), std::string::npos);
  const std::string text = RunCommand("pdftotext '" + dir + "/lo/lines.pdf' - | tr -s '\\n' ' '");
  EXPECT_NE(text.find("first line"), std::string::npos) << text;
  for (const char* words : {"beside it", "close", "far below", "on its row", "closer"})
    EXPECT_NE(text.find(words), std::string::npos) << words << ": " << text;
}

TEST(FrameParagraph, WritersPutTheMeasuresOut) {
  DocPage page = MarkedPage();
  // The writers follow the marks: the fourth line ends for real.
  page.lines[3].rtfEnd = page.lines[3].docxEnd = page.lines[3].odtEnd = DocLine::breaks;
  ASSERT_EQ(page.lines[0].alignment, DocLine::alignJustified);
  ASSERT_EQ(page.lines[1].rtfEnd, DocLine::joins);
  ASSERT_EQ(page.lines[3].rtfEnd, DocLine::breaks);
  ASSERT_NE(page.lines[2].charScale, 100);
  const std::string scale = std::to_string(page.lines[2].charScale);
  const std::string spacing = std::to_string(page.lines[2].charSpacing);

  const std::string body = RtfOfPage(page);
  // Indented from the margin, the first line 18 points more, justified.
  EXPECT_NE(body.find("\\li720\\fi360\\ri"), std::string::npos) << body;
  EXPECT_NE(body.find("\\qj"), std::string::npos);
  EXPECT_NE(body.find("\\sl-280\\slmult0"), std::string::npos);
  EXPECT_EQ(body.find("exam-"), std::string::npos);
  EXPECT_NE(body.find(" exam\\expndtw"), std::string::npos) << body;
  EXPECT_TRUE(std::regex_search(body, std::regex("\\\\expndtw" + spacing + "\\\\charscalex" + scale + "\\\\[^ ]* ple words")))
      << body;
  EXPECT_NE(body.find("line d\\line \\expndtw"), std::string::npos) << body;
  // unrtf reads the joined word and the lines.
  const std::string dir = MakeScratchDir("frame-paragraph-writers");
  const std::string rtfPath = dir + "/p.rtf";
  { std::ofstream(rtfPath, std::ios::binary) << body; }
  const std::string text = RunCommand("unrtf --text " + rtfPath + " 2>/dev/null");
  EXPECT_NE(text.find("example words"), std::string::npos) << text;

  const std::string docxPath = dir + "/p.docx";
  WriteDocx(page, docxPath);
  const std::string document = RunCommand("unzip -p " + docxPath + " word/document.xml");
  EXPECT_NE(document.find("<w:jc w:val=\"both\"/>"), std::string::npos);
  EXPECT_NE(document.find("w:firstLine=\"360\""), std::string::npos);
  EXPECT_NE(document.find("w:line=\"280\" w:lineRule=\"exact\""), std::string::npos);
  EXPECT_NE(document.find("exam</w:t></w:r><w:r><w:rPr>"), std::string::npos) << document;
  EXPECT_NE(document.find("line d</w:t></w:r><w:r><w:br /></w:r>"), std::string::npos) << document;
  EXPECT_NE(document.find("<w:spacing w:val=\"" + spacing + "\"/><w:w w:val=\"" + scale + "\"/>"),
            std::string::npos);
  // python-docx reads the paragraph justified, indented, the word joined.
  const std::string read = RunCommand(
      "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); p=[q for q in d.paragraphs if 'exam' in q.text][0]; "
      "print(p.alignment, p.paragraph_format.first_line_indent.pt, 'example words' in p.text)\" " +
      docxPath);
  EXPECT_NE(read.find("JUSTIFY"), std::string::npos) << read;
  EXPECT_NE(read.find("18.0 True"), std::string::npos) << read;

  DocumentFonts odtFonts(nullptr);
  const std::string odtPath = dir + "/p.odt";
  {
    ODTDocumentWriter odt(odtFonts, std::wstring(odtPath.begin(), odtPath.end()));
    odt.WritePage(page);
    odt.Finish();
  }
  const std::string content = RunCommand("unzip -p " + odtPath + " content.xml");
  EXPECT_NE(content.find("fo:text-align=\"justify\""), std::string::npos);
  EXPECT_NE(content.find("fo:line-height=\"14pt\""), std::string::npos) << content;
  EXPECT_NE(content.find("fo:text-indent=\"18"), std::string::npos) << content;
  EXPECT_NE(content.find("style:text-scale=\"" + scale + "%\""), std::string::npos);
  EXPECT_NE(content.find("line d</text:span><text:line-break />"), std::string::npos) << content;
  EXPECT_NE(content.find("exam-</text:span> "), std::string::npos) << content;
  // python-odf loads it.
  const std::string loaded =
      RunCommand("/usr/bin/python3 -c \"from odf.opendocument import load; import sys; load(sys.argv[1]); print('ok')\" " +
                 odtPath + " 2>&1");
  EXPECT_NE(loaded.find("ok"), std::string::npos) << loaded;
}

TEST(FrameParagraph, TabStopsOfAParagraphStayWithinAWordProcessorsLimit) {
  // A column line of 100 words apart, each at a stop of its own: the
  // paragraph heads hold the first 64 stops, every word is still written,
  // and python-docx reads the stops.
  DocPage page;
  page.columnSets.push_back({{36, 540}, {580, 20}});
  DocLine line = ParagraphLine(36, 560, 100, u"w0", 0, 10);
  line.columnSet = 1;
  line.column = 1;
  for (int i = 1; i < 100; ++i) {
    DocRun run{u"w" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)), 0, std::string()};
    run.tabAt = 36 + 5.0 * i;
    run.tabEnd = run.tabAt + 4;
    line.runs.push_back(run);
  }
  line.tokens = 100;
  line.halfPoints = 100 * 20;
  page.lines.push_back(line);
  const std::vector<int> stops = ParagraphTabStops(page, 0, 720, kMargin);
  ASSERT_EQ(stops.size(), 64u);
  EXPECT_EQ(stops.front(), 100 - 5);
  EXPECT_EQ(stops.back(), 6400 - 5);

  const std::string body = RtfOfPage(page);
  size_t tx = 0, tabs = 0;
  for (size_t at = body.find("\\tx"); at != std::string::npos; at = body.find("\\tx", at + 1))
    ++tx;
  for (size_t at = body.find("\\tab "); at != std::string::npos; at = body.find("\\tab ", at + 1))
    ++tabs;
  EXPECT_EQ(tx, 64u);
  EXPECT_EQ(tabs, 99u);

  const std::string dir = MakeScratchDir("frame-paragraph-tab-limit");
  const std::string docxPath = dir + "/t.docx";
  WriteDocx(page, docxPath);
  const std::string read = RunCommand(
      "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
      "p=[q for q in d.paragraphs if 'w0' in q.text][0]; print(len(p.paragraph_format.tab_stops), "
      "p.text.count(chr(9)))\" " +
      docxPath);
  EXPECT_EQ(read, "64 99\n");
}

TEST(FrameParagraph, WordsWiderApartKeepTwoBlanks) {
  // A word set apart on its paragraph's first line by more than a blank but
  // less than a tab (a run marked wide after a run ending in its blank):
  // RTF and DOCX keep two blanks before it, a plain run one.
  DocPage page;
  DocLine line = ParagraphLine(72, 300, 100, u"Name ", 0, 12);
  DocRun wide{u"value ", 0, std::string()};
  wide.wide = true;
  line.runs.push_back(wide);
  line.runs.push_back(DocRun{u"end", 0, std::string()});
  page.lines.push_back(line);

  const std::string body = RtfOfPage(page);
  // The blank after the control words delimits them; the text's blanks follow.
  const size_t value = body.find("value");
  ASSERT_NE(value, std::string::npos) << body;
  const size_t name = body.find("Name ");
  ASSERT_NE(name, std::string::npos);
  const std::string between = body.substr(name + 4, value - name - 4);
  // Blanks that are text: the one ending "Name " and the one after the
  // delimiter of the wide run's control words.
  EXPECT_EQ(between.substr(0, 2), " \\") << between;
  EXPECT_EQ(between.substr(between.find_last_not_of(' ') + 1), "  ") << between;

  const std::string dir = MakeScratchDir("frame-paragraph-wide");
  const std::string docxPath = dir + "/w.docx";
  WriteDocx(page, docxPath);
  const std::string read = RunCommand(
      "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
      "print([repr(q.text) for q in d.paragraphs if 'Name' in q.text][0])\" " + docxPath);
  EXPECT_EQ(read, "'Name  value end'\n");
}

TEST(FrameParagraph, NarrowerLinesTakeRoomTowardsARuleBesideThem) {
  // Three lines from 72 to 300 (the last to 280) at 100, 114 and 128, set
  // fillMin points narrower than their fonts, a vertical rule beside them
  // (its distance right of 300, spanning 80 to 140; none when negative):
  // the extra width (Slack) the measure keeps and the widths it gives.
  struct Case {
    const char* what;
    double fillMin, rule;
    bool adjust;
    int slack, parWidth, frameWidth;
    double ruleDistance;
  };
  const int width = 228 * 20;
  const Case cases[] = {
      {"no rule: the lines keep their width", -20, -1, false, 0, width, width + 3 * 20 + 3 * 20, -1},
      {"a rule 20 points away: 3 points more (a narrow paragraph)", -20, 20, false, 3, width + 60, width + 120, 20},
      {"only as much as the lines lack", -2, 20, false, 3, width + 40, width + 40 + 60, 20},
      {"a rule 8 points away: 3 points", -20, 8, false, 3, width + 60, width + 60, 8},
      {"a rule 4 points away: none", -20, 4, false, 0, width, width + 60, 4},
      {"lines as wide as their fonts take nothing", 0, 20, false, 3, width, width, 20},
      {"the option asks it without a rule: still none", -20, -1, true, 0, width, width + 120, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page = Paragraph(Words(3), 300, 280);
    for (DocLine& line : page.lines)
      line.fillMin = c.fillMin;
    if (c.rule >= 0) {
      DocShape rule;
      rule.points = {{300 + c.rule, 80}, {300 + c.rule, 140}};
      rule.width = 1;
      page.Shapes.push_back(rule);
      // A rule too short to span the lines and a filled box change nothing.
      DocShape shortRule;
      shortRule.points = {{302, 90}, {302, 110}};
      page.Shapes.push_back(shortRule);
    }
    FrameParagraph::Rules rules;
    rules.adjustParWidth = c.adjust;
    const auto verticals = FrameParagraph::VerticalRules(page);
    const FrameParagraph p = FrameParagraph::DetectFrameParagraph(page, 0, 3, kMargin, rules, &verticals);
    EXPECT_DOUBLE_EQ(p.FillMin, c.fillMin);
    EXPECT_DOUBLE_EQ(p.RuleDistance, c.ruleDistance);
    EXPECT_EQ(p.Slack, c.slack);
    EXPECT_EQ(p.ParWidthTw, c.parWidth);
    EXPECT_EQ(p.FrameWidthTw, c.frameWidth);
  }
}

// A paragraph of three 12-point lines from 72 on a page 612 wide, each
// line's text set fill percent as wide on the page as in its fonts: a
// block whose lines differ only in how full they are.
DocPage FilledParagraph(const std::vector<double>& rights, const std::vector<double>& fills) {
  DocPage page;
  page.width = 612;
  for (size_t i = 0; i < rights.size(); ++i) {
    DocLine line = ParagraphLine(72, rights[i], 100 + 14.0 * i, Words(rights.size())[i], 1);
    line.chars = 40;
    line.natural = line.inked * 100 / fills[i];
    line.wideInked = line.inked;
    line.wideNatural = line.natural;
    line.headFontSize = line.minFontSize = line.maxFontSize = 12;
    page.lines.push_back(line);
  }
  return page;
}

TEST(FrameParagraph, UniformBlocksShareOneFit) {
  // Lines 504 points wide (to 576, the margin being 36) set 104 % and 98 %
  // wide and a last line of 228 set 99 %: the block's own fit is their
  // summed page widths over their summed font widths. A line keeps its own
  // fit where the block's would set it wider into the margin, into what
  // follows it on its row or up to a rule just right of it; mixed sizes
  // and the option off keep every line's own.
  const std::vector<double> rights = {576, 576, 300};
  const std::vector<double> fills = {104, 98, 99};
  enum Kind { uniform, off, mixedSizes, wordBeside, ruleBeside };
  struct Case {
    const char* what;
    Kind kind;
    bool block[3];
  };
  const Case cases[] = {
      {"narrower block fit always, wider only with room", uniform, {true, false, true}},
      {"the option off: each line its own", off, {false, false, false}},
      {"a line 2 points larger: no shared fit", mixedSizes, {false, false, false}},
      {"a word on the last row 2 points after it", wordBeside, {true, false, false}},
      {"a rule 4 points right of the last line", ruleBeside, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page = FilledParagraph(rights, fills);
    if (c.kind == mixedSizes)
      page.lines[1].maxFontSize = 14;
    if (c.kind == wordBeside) {
      DocLine beside = ParagraphLine(302, 340, page.lines[2].RowBaseline, u"next", 2);
      page.lines.push_back(beside);
    }
    if (c.kind == ruleBeside) {
      DocShape rule;
      rule.points = {{304, 80}, {304, 140}};
      rule.width = 1;
      page.Shapes.push_back(rule);
    }
    double inked = 0, natural = 0;
    for (size_t i = 0; i < 3; ++i) {
      inked += page.lines[i].wideInked;
      natural += page.lines[i].wideNatural;
    }
    const double blockFit = inked * 100 / natural;
    FrameParagraph::Rules rules;
    rules.keepFontScale = c.kind != off;
    const DocPage unfitted = page;
    FrameParagraph::MarkParagraphs(page, kMargin, rules);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      DocLine own = unfitted.lines[i], shared = unfitted.lines[i];
      FrameParagraph::FitLine(own, rules);
      FrameParagraph::FitLine(shared, rules, blockFit);
      // The two fits tell apart.
      ASSERT_TRUE(own.charScale != shared.charScale || own.charSpacing != shared.charSpacing);
      const DocLine& want = c.block[i] ? shared : own;
      EXPECT_EQ(page.lines[i].charScale, want.charScale);
      EXPECT_EQ(page.lines[i].charSpacing, want.charSpacing);
    }
  }
}

TEST(FrameParagraph, SharedFitReachesTheWriters) {
  // The uniform block's first and last lines carry the block's fit in RTF
  // and DOCX (their spacing in proportion to their widths), the full line
  // set narrower its own.
  const FrameParagraph::Rules rules;
  DocPage page = FilledParagraph({576, 576, 300}, {104, 98, 102});
  const DocPage unfitted = page;
  FrameParagraph::MarkParagraphs(page, kMargin, rules);
  const double blockFit = (504.0 + 504 + 228) / (504 / 1.04 + 504 / 0.98 + 228 / 1.02) * 100;
  std::string spacing[3];
  for (size_t i = 0; i < 3; ++i) {
    DocLine want = unfitted.lines[i];
    if (i == 1)
      FrameParagraph::FitLine(want, rules);
    else
      FrameParagraph::FitLine(want, rules, blockFit);
    ASSERT_EQ(page.lines[i].charSpacing, want.charSpacing) << i;
    ASSERT_NE(want.charSpacing, 0);
    spacing[i] = std::to_string(want.charSpacing);
  }
  const std::string shared = spacing[0], own = spacing[1], last = spacing[2];

  const std::string body = RtfOfPage(page);
  for (const auto& [spacing, text] : {std::pair<std::string, std::string>{shared, " words of line a"},
                                      {own, " words of line b"}, {last, " words of line c"}})
    EXPECT_TRUE(std::regex_search(body, std::regex("\\\\expndtw" + spacing + "\\\\charscalex[^ ]*" + text)))
        << text << "\n" << body;

  const std::string dir = MakeScratchDir("frame-paragraph-shared-fit");
  const std::string docxPath = dir + "/p.docx";
  WriteDocx(page, docxPath);
  // python-docx reads each run's spacing back, in twentieths of a point.
  const std::string script = dir + "/read.py";
  {
    std::ofstream(script) << "import docx, sys\n"
                             "from docx.oxml.ns import qn\n"
                             "for p in docx.Document(sys.argv[1]).paragraphs:\n"
                             "  for r in p.runs:\n"
                             "    s = r._r.rPr.find(qn('w:spacing')) if r._r.rPr is not None else None\n"
                             "    print(r.text.strip(), s.get(qn('w:val')) if s is not None else 0)\n";
  }
  const std::string runs = RunCommand("/usr/bin/python3 " + script + " " + docxPath);
  for (const auto& [spacing, text] : {std::pair<std::string, std::string>{shared, "words of line a"},
                                      {own, "words of line b"}, {last, "words of line c"}})
    EXPECT_NE(runs.find(text + " " + spacing + "\n"), std::string::npos) << text << "\n" << runs;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
