// A statement's rows of label, note and year columns go to DOCX, ODT and RTF
// as rows of one paragraph that share one tab stop a column: each amount stands
// under its year, also on rows whose note column is empty (a tab for each
// column passed), rather than at the next stop after the label.
#include "engine/writers/document/FrameParagraph.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RtfOfPage.h"

#include <regex>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// How a format writes what the check reads: the command that gives its main
// part, a paragraph's tab stop, a tab in the text, a line break or a
// paragraph's end, and what is markup rather than text.
struct StatementFormat {
  const char* format;
  const char* read;
  const char* stop;
  const char* tab;
  const char* breaks;
  const char* markup;
};

// The main part's text: a tab as '\t', a line break or a paragraph's end as
// '\n'; the paragraphs' stops are counted apart.
std::string StatementText(const std::string& xml, const StatementFormat& f, size_t* stops) {
  *stops = 0;
  for (size_t at = xml.find(f.stop); at != std::string::npos; at = xml.find(f.stop, at + 1))
    ++*stops;
  std::string body = std::regex_replace(xml, std::regex("<w:tabs>.*?</w:tabs>"), "");
  body = std::regex_replace(body, std::regex(f.tab), "\t");
  body = std::regex_replace(body, std::regex(f.breaks), "\n");
  return std::regex_replace(body, std::regex(f.markup), "");
}

TEST(StatementColumns, AmountsStayUnderTheirHeadings) {
  const std::string dir = MakeScratchDir("statement-columns");
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_lost_text_fixtures.py' '" + dir +
             "'");
  const std::string pdf = dir + "/statement.pdf";
  ASSERT_TRUE(Exists(pdf));
  const StatementFormat formats[] = {
      {"docx", "unzip -p '%s' word/document.xml", "<w:tab w:val=", "<w:tab/>", "<w:br />|</w:p>", "<[^>]*>"},
      {"odt", "unzip -p '%s' content.xml", "<style:tab-stop ", "<text:tab />", "<text:line-break />|</text:p>",
       "<[^>]*>"},
      // The body after the head's tables; a control word ends at its
      // delimiting blank, which is no text.
      {"rtf", "sed -n '/^\\\\pard/,$p' '%s'", "\\tx", "\\\\tab(?![a-z]) ?", "\\\\line ?|\\\\par(?![a-z])\n?",
       "\\\\[a-z]+-?[0-9]* ?|\\\\'[0-9a-f]{2}|[{}]"},
  };
  // Each row as the tabs place it: the pieces of a row in the columns of
  // the page (the headings' row starts at the note column).
  const char* const rows[] = {
      "\tNote\t2024\t2023\n",
      "Revenue\t4\t1,204,330\t1,118,002\n",
      "Cost of sales\t5\t(804,112)\t(751,430)\n",
      "Gross profit\t\t400,218\t366,572\n",
      "Other income\t\t12,004\t-\n",
      "Income tax\t8\t(70,838)\t(64,623)\n",
      "Profit for the year\t\t212,513\t193,869",
  };
  for (const StatementFormat& f : formats) {
    SCOPED_TRACE(f.format);
    const std::string out = dir + "/statement." + f.format;
    int status = -1;
    RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf + "' --to " + f.format + " --out '" +
                   out + "' >/dev/null 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    std::string read = f.read;
    read.replace(read.find("%s"), 2, out);
    const std::string xml = RunCommand(read);
    size_t stops = 0;
    const std::string text = StatementText(xml, f, &stops);
    // The note column and the two years.
    EXPECT_EQ(stops, 3u) << xml;
    for (const char* row : rows)
      EXPECT_NE(text.find(row), std::string::npos) << row << " in\n" << text;
    // A plain-text reader of RTF keeps a row's pieces apart.
    if (std::string(f.format) == "rtf") {
      const std::string plain =
          std::regex_replace(RunCommand("unrtf --text '" + out + "' 2>/dev/null"), std::regex("\\s+"), " ");
      for (const char* row : {"Revenue 4 1,204,330 1,118,002", "Gross profit 400,218 366,572"})
        EXPECT_NE(plain.find(row), std::string::npos) << row << " in\n" << plain;
    }
  }
}

// A piece of a row: its text from left to right at baseline, in column.
DocLine StatementPiece(double left, double right, double baseline, const std::u16string& text, int column) {
  DocLine line;
  line.left = left;
  line.right = right;
  line.top = baseline - 10;
  line.RowBaseline = baseline;
  line.paragraph = 0;
  line.size = 10;
  line.column = column;
  line.beside = column > 1;
  line.rtfEnd = line.docxEnd = line.odtEnd = DocLine::breaks;
  line.runs.push_back(DocRun{text, 0, std::string()});
  line.inked = right - left;
  line.tokens = 1;
  line.halfPoints = 20;
  return line;
}

TEST(StatementColumns, RtfStopIsFlushRightOnlyUnderAmountsEndingTogether) {
  struct Case {
    const char* name;
    // The right ends of the three amounts.
    double rights[3];
    const char* stop;
    // The middle amount is negative, its closing parenthesis past the
    // figures by a third of the size.
    bool negative;
  };
  const Case cases[] = {
      {"flush right", {400, 400, 400}, "\\tqr\\tx", false},
      {"ragged", {400, 380, 390}, "\\tx", false},
      {"negative hangs its parenthesis", {400, 400 + 10.0 / 3, 400}, "\\tqr\\tx", true},
      {"ragged, with a parenthesis", {400, 380 + 10.0 / 3, 390}, "\\tx", true},
  };
  const std::u16string labels[] = {u"Sales", u"Costs", u"Net"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string amounts[] = {u"1,000", c.negative ? u"(200)" : u"200", u"800"};
    DocPage page;
    for (int r = 0; r < 3; ++r) {
      page.lines.push_back(StatementPiece(72, 110, 100 + 14.0 * r, labels[r], 1));
      page.lines.push_back(StatementPiece(c.rights[r] - 5 * static_cast<double>(amounts[r].size()), c.rights[r],
                                          100 + 14.0 * r, amounts[r], 2));
    }
    const std::string rtf = RtfOfPage(page);
    // One stop for the amounts' column, at the paragraph's head.
    const size_t head = rtf.find(c.stop);
    ASSERT_NE(head, std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\tx", rtf.find("\\tx", head) + 1), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\tqr") != std::string::npos, std::string(c.stop) == "\\tqr\\tx") << rtf;
    // Each amount follows its label after a tab, its format written again
    // after the tab.
    for (int r = 0; r < 3; ++r) {
      const std::string label(labels[r].begin(), labels[r].end());
      std::string amount(amounts[r].begin(), amounts[r].end());
      amount = std::regex_replace(amount, std::regex("([()])"), "\\$1");
      const std::regex row(label + "\\\\tab \\\\expndtw[^ ]* " + amount + "\\\\");
      EXPECT_TRUE(std::regex_search(rtf, row)) << label << " in\n" << rtf;
    }
  }
}

// Rows of a label and an amount 15.5 points apart in 10-point type, the
// third row's label out to the left (a total under indented items).
TEST(StatementColumns, RowsKeepTheirPitchAndATotalStartsItsOwnParagraph) {
  DocPage page;
  page.width = 612;
  page.height = 792;
  const double lefts[] = {90, 90, 72, 72};
  const std::u16string labels[] = {u"Sales", u"Services", u"Total", u"Profit"};
  for (int r = 0; r < 4; ++r) {
    page.lines.push_back(StatementPiece(lefts[r], lefts[r] + 40, 100 + 15.5 * r, labels[r], 1));
    page.lines.push_back(StatementPiece(370, 400, 100 + 15.5 * r, u"1,000", 2));
  }
  FrameParagraph::MarkParagraphs(page, 1440, FrameParagraph::Rules());
  // The items and the totals: a paragraph each, both at the rows' pitch.
  EXPECT_EQ(page.lines[1].paragraph, page.lines[0].paragraph);
  EXPECT_EQ(page.lines[2].paragraph, page.lines[0].paragraph);
  EXPECT_NE(page.lines[4].paragraph, page.lines[0].paragraph);
  EXPECT_EQ(page.lines[7].paragraph, page.lines[4].paragraph);
  EXPECT_EQ(page.lines[0].lineHeight, 310);
  EXPECT_EQ(page.lines[4].lineHeight, 310);
}

// An amount set near its cell's right rule is set flush right there; one
// near the left rule, or filling the cell, is set from the left.
TEST(StatementColumns, CellFlushRightOnlyNearTheRightRule) {
  struct Case {
    const char* name;
    double left, right;
    int want;
  };
  const Case cases[] = {
      {"amount at the right rule", 150, 196, 80},
      {"label at the left rule", 103, 150, -1},
      {"filling the cell", 103, 197, -1},
      {"past the rule", 150, 201, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<DocLine> lines = {StatementPiece(c.left, c.right, 110, u"12.50", 1)};
    CellFlow::Paragraph par;
    par.end = 1;
    EXPECT_EQ(CellFlushRight(lines, par, 100, 200), c.want);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
