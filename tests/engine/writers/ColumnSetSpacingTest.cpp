#include "engine/writers/document/DOCXDocumentWriter.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RtfOfPage.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// One line of text (size points) from left to right, its top and baseline
// where the page has them.
DocLine SetLine(double left, double right, double top, double baseline, double size, const std::u16string& text,
                int paragraph) {
  DocLine line;
  line.left = left;
  line.right = right;
  line.top = top;
  line.RowBaseline = baseline;
  line.paragraph = paragraph;
  line.size = size;
  line.runs.push_back(DocRun{text, 0, std::string()});
  line.inked = right - left;
  line.tokens = 1;
  line.halfPoints = static_cast<int>(2 * size + 0.4);
  return line;
}

// A line above a set of two columns whose lowest line is a large one, in
// the first or in the second column, and a line below the set.
DocPage TwoColumnPage(bool largeFirst) {
  DocPage page;
  page.width = 612;
  page.height = 792;
  page.lines.push_back(SetLine(72, 500, 88, 100, 12, u"above", 0));
  page.columnSets.push_back({{72, 200}, {300, 200}});
  // Both columns start at the set's top; the large line reaches deepest.
  DocLine large = SetLine(largeFirst ? 72 : 300, largeFirst ? 250 : 480, 170, 205, 30, u"large", 1);
  DocLine small = SetLine(largeFirst ? 300 : 72, largeFirst ? 480 : 250, 170, 200, 8, u"small", 2);
  large.columnSet = small.columnSet = 1;
  large.column = largeFirst ? 1 : 2;
  small.column = largeFirst ? 2 : 1;
  page.lines.push_back(largeFirst ? large : small);
  page.lines.push_back(largeFirst ? small : large);
  page.lines.push_back(SetLine(72, 500, 248, 260, 12, u"below", 3));
  return page;
}

// The space before (twips) of the paragraph whose text is marker, as the
// format writes its head (the last space before ahead of the text).
int SpaceBeforeOf(const std::string& body, const std::string& marker, const std::regex& word) {
  const size_t at = body.find(marker);
  if (at == std::string::npos)
    return -1;
  const std::string head = body.substr(0, at);
  int last = -1;
  for (auto it = std::sregex_iterator(head.begin(), head.end(), word); it != std::sregex_iterator(); ++it)
    last = std::stoi((*it)[1]);
  return last;
}

TEST(ColumnSetSpacing, TextBelowASetKeepsTheDescentOfItsLowestLine) {
  // The line below a set of columns is spaced from the set's lowest line
  // and the room that line reaches under its baseline, whichever column it
  // stands in: the reader ends the set below its deepest column.
  const std::regex rtfWord("\\\\sb(\\d+)\\\\sa0");
  const int largeFirst = SpaceBeforeOf(RtfOfPage(TwoColumnPage(true)), "below", rtfWord);
  const int largeLast = SpaceBeforeOf(RtfOfPage(TwoColumnPage(false)), "below", rtfWord);
  ASSERT_GT(largeLast, 0);
  EXPECT_EQ(largeFirst, largeLast);

  const std::string dir = MakeScratchDir("column-set-spacing");
  const std::regex docxWord("<w:spacing w:before=\"(\\d+)\"");
  int docx[2] = {-1, -1};
  for (const bool first : {true, false}) {
    const std::string path = dir + (first ? "/first.docx" : "/last.docx");
    {
      DocumentFonts fonts(nullptr);
      DOCXDocumentWriter writer(fonts, false, std::wstring(path.begin(), path.end()));
      writer.WritePage(TwoColumnPage(first));
      writer.Finish();
    }
    docx[first ? 0 : 1] =
        SpaceBeforeOf(RunCommand("unzip -p '" + path + "' word/document.xml"), "below</w:t>", docxWord);
  }
  ASSERT_GT(docx[1], 0);
  EXPECT_EQ(docx[0], docx[1]);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
