// Positioned lines of the flowing rich text: each is a frame at its place
// that ends the paragraph before it and is ended by what follows; a line
// too low to fit above the paper's bottom gets a frame of the height left.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RtfOfPage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// Builds pages from one-run lines, turns them into RTF with RtfOfPage and matches the frame codes
// with regular expressions. TextLine supplies the lines, 12 points high with the baseline at the
// given bottom, so a bottom of 140 puts the top at 128. The first test pairs frames with
// positioned lines in page order and reads the text back through unrtf, the second looks at the
// frame height, and the third passes true to RtfOfPage and gets frames for lines that are not
// marked positioned.
DocLine TextLine(double left, double right, double bottom, const std::u16string& text, bool positioned) {
  DocLine line;
  line.left = left;
  line.right = right;
  line.top = bottom - 12;
  line.RowBaseline = bottom;
  line.size = 12;
  line.runs.push_back(DocRun{text, 0, std::string()});
  line.tokens = 1;
  line.halfPoints = 24;
  line.positioned = positioned;
  return line;
}

TEST(RTFPositionedLines, FramesEndTheParagraphBeforeThemAndAreEndedByWhatFollows) {
  struct Case {
    const char* what;
    std::vector<bool> positioned;
    // The frames' heads in order: whether each ends a paragraph before it.
    std::vector<bool> endsBefore;
  };
  const std::vector<Case> cases = {
      {"a frame after a flowing line", {false, true, false}, {true}},
      {"two frames in a row", {false, true, true, false}, {true, true}},
      {"a frame opening the page", {true, false}, {false}},
      {"a frame ending the page", {false, false, true}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    for (size_t i = 0; i < c.positioned.size(); ++i)
      page.lines.push_back(TextLine(72 + 10.0 * i, 200 + 10.0 * i, 100 + 40.0 * i,
                                    u"line" + std::u16string(1, static_cast<char16_t>(u'a' + i)), c.positioned[i]));
    const std::string rtf = RtfOfPage(page);
    // Group 1 is optional, so whether it matched tells if a \par directly precedes the frame. The
    // blank right after the \absw digits means a frame that also carries \absh would not match;
    // the bottoms used here, 100 to 220, stay clear of that case.
    const std::regex head("(\\\\par)?\\\\pard\\\\qj\\\\pvpg\\\\phpg\\\\posx(\\d+)\\\\posy(\\d+)\\\\absw(\\d+) \\\\expndtw");
    std::vector<bool> endsBefore;
    size_t frame = 0;
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), head); it != std::sregex_iterator(); ++it) {
      endsBefore.push_back((*it)[1].matched);
      while (frame < c.positioned.size() && !c.positioned[frame])
        ++frame;
      ASSERT_LT(frame, c.positioned.size()) << rtf;
      const DocLine& line = page.lines[frame++];
      EXPECT_EQ((*it)[2].str(), std::to_string(RTFDocumentWriter::Twips(line.left)));
      EXPECT_EQ((*it)[3].str(), std::to_string(RTFDocumentWriter::Twips(line.top)));
      // A little wider than its line.
      EXPECT_GE(std::stoi((*it)[4].str()), RTFDocumentWriter::Twips(line.right - line.left) + 100);
    }
    // Comparing whole vectors also catches a frame that is missing, since the loop above checks
    // just those it finds.
    EXPECT_EQ(endsBefore, c.endsBefore) << rtf;
    // Every line is a paragraph of its own, ended right after its text,
    // and no paragraph is ended twice.
    for (size_t i = 0; i < c.positioned.size(); ++i) {
      const std::string text = "line" + std::string(1, static_cast<char>('a' + i));
      // The blank closes the control word before the text, so the text ends at + size + 1.
      const size_t at = rtf.find(" " + text);
      ASSERT_NE(at, std::string::npos) << text << "\n" << rtf;
      EXPECT_EQ(rtf.compare(at + text.size() + 1, 4, "\\par"), 0) << text << "\n" << rtf;
    }
    // The lookahead lets \par\pard through, which is how a frame after another paragraph begins.
    EXPECT_FALSE(std::regex_search(rtf, std::regex("\\\\par\n?\\\\par(?![a-z])"))) << rtf;

    const std::string dir = MakeScratchDir("rtf-positioned-lines");
    const std::string path = dir + "/lines.rtf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // unrtf reads it.
    std::ofstream(path, std::ios::binary) << rtf;
    const std::string text = RunCommand("unrtf --text '" + path + "' 2>/dev/null");
    size_t at = 0;
    for (size_t i = 0; i < c.positioned.size(); ++i) {
      // Searching on from the last hit checks the order of the lines as well as their presence.
      at = text.find("line" + std::string(1, static_cast<char>('a' + i)), at);
      EXPECT_NE(at, std::string::npos) << i << "\n" << text;
    }
  }
}

TEST(RTFPositionedLines, ALineTooLowForItsSizeGetsTheHeightLeft) {
  struct Case {
    double bottom;
    bool heightGiven;
  };
  for (const Case& c : {Case{700, false}, Case{792, true}}) {
    SCOPED_TRACE(c.bottom);
    DocPage page;
    page.lines.push_back(TextLine(72, 200, 100, u"text", false));
    page.lines.push_back(TextLine(300, 320, c.bottom, u"7", true));
    const std::string rtf = RtfOfPage(page);
    std::smatch m;
    // A negative \absh is an exact height in RTF; the group captures its digits without the sign.
    const bool found = std::regex_search(rtf, m, std::regex("\\\\absw\\d+\\\\absh-(\\d+) "));
    EXPECT_EQ(found, c.heightGiven) << rtf;
    if (found) {
      // Less than the paper's height, more than what is left below the
      // line's top.
      const int height = std::stoi(m[1].str());
      EXPECT_LT(height, RTFDocumentWriter::Twips(page.height));
      // For the bottom 792 the line's top is 780, so the height must be at least the page's twips
      // less 15600.
      EXPECT_GE(height, RTFDocumentWriter::Twips(page.height) - RTFDocumentWriter::Twips(c.bottom - 12));
    }
  }
}

TEST(RTFPositionedLines, ExactFramesOpenWithTheirAlignmentThenTheirPlace) {
  struct Case {
    const char* what;
    size_t rows;
    DocLine::Alignment alignment;
    const char* head;
  };
  const std::vector<Case> cases = {
      {"justified rows", 3, DocLine::alignJustified, "\\\\pard\\\\qj\\\\pvpg\\\\phpg\\\\posx\\d+\\\\posy\\d+\\\\absw\\d+"
                                                      "\\\\wrapthrough\\\\fi\\d+\\\\sl-\\d+\\\\slmult0 "},
      {"right-aligned rows", 2, DocLine::alignRight, "\\\\pard\\\\qr\\\\pvpg\\\\phpg\\\\posx\\d+\\\\posy\\d+\\\\absw\\d+"
                                                     "\\\\wrapthrough\\\\fi\\d+\\\\sl-\\d+\\\\slmult0 "},
      {"a line of its own", 1, DocLine::alignJustified, "\\\\pard\\\\ql\\\\pvpg\\\\phpg\\\\posx\\d+\\\\posy\\d+\\\\absw\\d+"
                                                        "\\\\wrapthrough\\\\sl-\\d+\\\\slmult0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    for (size_t r = 0; r < c.rows; ++r) {
      DocLine line = TextLine(72, 300, 100 + 14.0 * r, u"row" + std::u16string(1, static_cast<char16_t>(u'a' + r)), false);
      // Rows sharing paragraph 0 come out as one frame; a single row gets -1, and its head is
      // expected to have \ql and no \fi although the line asks for justified.
      line.paragraph = c.rows > 1 ? 0 : -1;
      line.alignment = c.alignment;
      page.lines.push_back(line);
    }
    const std::string rtf = RtfOfPage(page, true);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(rtf, m, std::regex(c.head))) << rtf;
    // The head is followed by the rows, one break apart.
    std::string rows = "\\\\expndtw[^ ]* rowa";
    for (size_t r = 1; r < c.rows; ++r)
      rows += "\\\\line \\\\expndtw[^ ]* row" + std::string(1, static_cast<char>('a' + r));
    // Searching from the end of the head with ^ leaves no room for anything between head and first
    // row. The match points into rtf, which must therefore outlive it.
    EXPECT_TRUE(std::regex_search(m.suffix().first, rtf.cend(), std::regex("^" + rows + "\\\\par"))) << rtf;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
