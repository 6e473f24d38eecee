// A statement's rows of label, note and year columns go to DOCX, ODT and RTF
// as rows of one paragraph that share one tab stop a column: each amount stands
// under its year, also on rows whose note column is empty (a tab for each
// column passed), rather than at the next stop after the label.
#include "tests/engine/EngineTestSupport.h"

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
      {"docx", "unzip -p '%s' word/document.xml", "<w:tab w:val=", "<w:tab/>", "<w:br/>|</w:p>", "<[^>]*>"},
      {"odt", "unzip -p '%s' content.xml", "<style:tab-stop ", "<text:tab/>", "<text:line-break/>|</text:p>",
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
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
