// The text of the ODT flow's paragraphs: each paragraph is written closed
// and its spans go in before its end, byte by byte, so blanks, markup
// characters and row ends must come out as a reader takes them.
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/ODTDocumentWriter.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// A line of one run from 72 to 300 standing on bottom, of paragraph 0.
DocLine OdtFlowLine(double bottom, const std::u16string& text) {
  DocLine line;
  line.left = 72;
  line.right = 300;
  line.top = bottom - 12;
  line.RowBaseline = bottom;
  line.paragraph = 0;
  line.size = 12;
  line.runs.push_back(DocRun{text, 0, std::string()});
  line.inked = 228;
  line.tokens = 1;
  line.halfPoints = 24;
  return line;
}

// The body of content.xml for a page of the lines.
std::string OdtFlowBody(const std::vector<DocLine>& lines, const std::string& name,
                        std::shared_ptr<FontTrackers> trackers = nullptr) {
  DocPage page;
  page.lines = lines;
  const std::string path = MakeScratchDir("odt-paragraph-text-" + name) + "/page.odt";
  {
    DocumentFonts fonts(trackers);
    ODTDocumentWriter odt(fonts, std::wstring(path.begin(), path.end()));
    odt.WritePage(page);
    odt.Finish();
  }
  const std::string content = RunCommand("unzip -p '" + path + "' content.xml");
  const size_t body = content.find("<office:body>");
  return body == std::string::npos ? std::string() : content.substr(body);
}

TEST(ODTParagraphText, SpansTakeTheirTextAsReadersKeepIt) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string span;
  } cases[] = {
      // A second blank and every further one in a row are spaces of their own.
      {"blanks", u"a  b   c", "a <text:s/>b <text:s/><text:s/>c</text:span>"},
      {"markup", u"x&<>\"'y", "x&amp;&lt;&gt;&quot;'y</text:span>"},
      {"tab", u"left\tright", "left<text:tab />right</text:span>"},
      // What XML cannot carry is left out, the letters around it kept.
      {"control", std::u16string(u"p") + char16_t(1) + u"q", ">pq</text:span>"},
      {"wide", u"caf\u00e9 \U0001D49C", "caf\xC3\xA9 \xF0\x9D\x92\x9C</text:span>"},
  };
  for (const Case& c : cases) {
    const std::string body = OdtFlowBody({OdtFlowLine(100, c.text)}, c.name);
    EXPECT_NE(body.find(c.span + "</text:p>\n"), std::string::npos) << c.name << "\n" << body;
  }
}

TEST(ODTParagraphText, RowsOfOneParagraphJoinInsideIt) {
  // Two rows of one paragraph: a row that wraps goes on after a blank, one
  // that ends for real keeps a line break; nothing of either is left after
  // the paragraph's end.
  for (const DocLine::LineEnd end : {DocLine::wraps, DocLine::breaks}) {
    std::vector<DocLine> lines = {OdtFlowLine(100, u"first"), OdtFlowLine(114, u"second")};
    lines[0].odtEnd = end;
    const std::string body = OdtFlowBody(lines, end == DocLine::breaks ? "breaks" : "wraps");
    const std::string between = end == DocLine::breaks ? "<text:line-break />" : " ";
    const size_t first = body.find("first</text:span>" + between + "<text:span");
    ASSERT_NE(first, std::string::npos) << body;
    const size_t second = body.find("second</text:span></text:p>\n", first);
    EXPECT_NE(second, std::string::npos) << body;
    // One paragraph holds both.
    EXPECT_EQ(body.substr(first, second - first).find("</text:p>"), std::string::npos) << body;
  }
}

TEST(ODTParagraphText, ARunOfTheSameLookGoesOnInTheOpenSpan) {
  // A line of "one" in Arial 10 black and "two" apart from it: the second
  // run opens a span of its own only when its look differs from the open
  // span's; a tenth of a point more is the same look. A bold or italic
  // word of the same face, size and colour is a look of its own: the
  // span's style is the first run's, so joining it would drop the style.
  struct Case {
    const char* name;
    const wchar_t* face;
    bool bold;
    bool italic;
    int32_t color;
    double size;
    bool stop; // "two" at a tab stop, not after a blank
    std::string link;
    bool ownSpan;
  } cases[] = {
      {"same", L"Arial", false, false, 0x000000, 10, false, "", false},
      {"tenth", L"Arial", false, false, 0x000000, 10.1, false, "", false},
      {"tab", L"Arial", false, false, 0x000000, 10, true, "", false},
      {"larger", L"Arial", false, false, 0x000000, 10.5, false, "", true},
      {"red", L"Arial", false, false, 0xFF0000, 10, false, "", true},
      {"bold", L"Arial", true, false, 0x000000, 10, false, "", true},
      {"italic", L"Arial", false, true, 0x000000, 10, false, "", true},
      {"bold italic", L"Arial", true, true, 0x000000, 10, false, "", true},
      {"face", L"Courier New", false, false, 0x000000, 10, false, "", true},
      {"link", L"Arial", false, false, 0x000000, 10, false, "https://example.com/", true},
  };
  for (const Case& c : cases) {
    auto trackers = std::make_shared<FontTrackers>();
    auto font = std::make_shared<Font>();
    font->isOutlineFont = true;
    Font::Substitute look;
    look.matchText1[0] = look.matchText2[0] = L"Arial";
    font->SetSubstitute(look);
    const FontID first = trackers->GetFontID(font, 0x000000, false, 10);
    auto other = std::make_shared<Font>();
    other->isOutlineFont = true;
    other->italic = c.italic;
    look.matchText1[0] = look.matchText2[0] = c.face;
    look.bold = c.bold;
    other->SetSubstitute(look);
    const FontID second = trackers->GetFontID(other, c.color, false, c.size);
    DocLine line = OdtFlowLine(100, u"one");
    line.runs[0].font = first;
    DocRun two{u"two", second, c.link};
    // At the line's left edge the word has no stop and follows a blank.
    two.tabAt = c.stop ? 200 : 72;
    two.tabEnd = two.tabAt + 30;
    line.runs.push_back(two);
    const std::string body = OdtFlowBody({line}, std::string("look-") + c.name, trackers);
    const std::string between = c.stop ? "<text:tab />" : " ";
    const bool joined = body.find("one" + between + "two</text:span>") != std::string::npos;
    const bool apart = body.find("one</text:span>") != std::string::npos &&
                       body.find(">two</text:span>") != std::string::npos;
    EXPECT_EQ(apart, c.ownSpan) << c.name << "\n" << body;
    EXPECT_EQ(joined, !c.ownSpan) << c.name << "\n" << body;
  }
}

TEST(ODTParagraphText, StyleAttributesGoIntoTheParagraphProperties) {
  // A justified paragraph of two wrapping rows, its first row indented:
  // the attributes added to its style after the margins stand in the
  // style's paragraph properties, where a reader looks for them.
  std::vector<DocLine> lines = {OdtFlowLine(100, u"first row"), OdtFlowLine(114, u"second row")};
  lines[0].left = 90;
  lines[0].paragraphLeft = 72;
  lines[1].paragraphLeft = 72;
  for (DocLine& line : lines)
    line.alignment = DocLine::alignJustified;
  DocPage page;
  page.lines = lines;
  const std::string path = MakeScratchDir("odt-paragraph-text-style") + "/page.odt";
  {
    DocumentFonts fonts(nullptr);
    ODTDocumentWriter odt(fonts, std::wstring(path.begin(), path.end()));
    odt.WritePage(page);
    odt.Finish();
  }
  const std::string found = RunCommand(
      "/usr/bin/python3 -c \"import sys\nfrom odf.opendocument import load\nfrom odf import text, style, teletype\n"
      "d = load(sys.argv[1])\nnames = {s.getAttribute('name'): s for s in d.automaticstyles.getElementsByType(style.Style)}\n"
      "for p in d.getElementsByType(text.P):\n"
      " if 'first' not in teletype.extractText(p): continue\n"
      " s = names[p.getAttribute('stylename')]\n"
      " pp = s.getElementsByType(style.ParagraphProperties)[0]\n"
      " print(s.getAttribute('parentstylename'), pp.getAttribute('textalign'), pp.getAttribute('textindent'),"
      " pp.getAttribute('marginleft'), len(s.getElementsByType(style.TextProperties)))\" '" +
      path + "'");
  // The page falls back to half-inch margins: the paragraph at an inch
  // is indented by the other half.
  EXPECT_EQ(found, "Standard justify 18pt 36pt 1\n");
}

// The margins of the styles of the first paragraph in each column of a
// two-column set below a line of text (its baseline at aboveBottom), as
// "first-column-top first-column-bottom second-column-top", read back from
// content.xml (an empty text when it does not parse).
std::string OdtColumnHeadMargins(double aboveBottom, double secondBottom, const std::string& name) {
  DocPage page;
  page.width = 612;
  page.height = 792;
  page.columnSets.push_back({{72, 200}, {300, 200}});
  page.lines.push_back(OdtFlowLine(aboveBottom, u"above the set"));
  for (const double bottom : {112.0, secondBottom}) {
    DocLine line = OdtFlowLine(bottom, bottom == 112.0 ? u"first column" : u"second column");
    line.columnSet = 1;
    line.column = page.lines.size() == 1 ? 1 : 2;
    line.paragraph = static_cast<int>(page.lines.size());
    if (line.column == 2) {
      line.left = 300;
      line.right = 500;
    }
    page.lines.push_back(line);
  }
  const std::string path = MakeScratchDir("odt-column-heads-" + name) + "/page.odt";
  {
    DocumentFonts fonts(nullptr);
    ODTDocumentWriter odt(fonts, std::wstring(path.begin(), path.end()));
    odt.WritePage(page);
    odt.Finish();
  }
  return RunCommand(
      "/usr/bin/python3 -c \"import zipfile,sys,xml.dom.minidom as m\nd=m.parseString(zipfile.ZipFile(sys.argv[1])."
      "read('content.xml'))\nst={s.getAttribute('style:name'):s.getElementsByTagName('style:paragraph-properties')[0]"
      " for s in d.getElementsByTagName('style:style') if s.getElementsByTagName('style:paragraph-properties')}\n"
      "ps=[p for p in d.getElementsByTagName('text:p') if 'column' in p.toxml()]\n"
      "a,b=[st[p.getAttribute('text:style-name')] for p in ps]\nprint(a.getAttribute('fo:margin-top'),"
      "a.getAttribute('fo:margin-bottom'),b.getAttribute('fo:margin-top'))\" '" +
      path + "'");
}

TEST(ODTParagraphText, TheColumnsOfASetStartLevel) {
  // The first column's first line stands 0.6 points below the line above
  // the set (its descent and the line's pitch above its baseline counted),
  // or 7 points more when the page has that gap; a later column's first
  // paragraph keeps only the space it has beyond the first column's, and
  // one that starts higher takes none and gives the first column its own
  // margin, the rest below.
  struct Case {
    double aboveBottom, secondBottom;
    const char* margins;
  };
  const std::vector<Case> cases = {
      {97.6, 130, "0.6pt 0pt 18pt\n"},
      {97.6, 112, "0.6pt 0pt 0pt\n"},
      {97.6, 106, "0.00pt 0.60pt 0pt\n"},
      {90.6, 130, "7.6pt 0pt 18pt\n"},
      {90.6, 112, "7.6pt 0pt 0pt\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OdtColumnHeadMargins(c.aboveBottom, c.secondBottom,
                                   std::to_string(static_cast<int>(c.aboveBottom * 10)) + "-" +
                                       std::to_string(static_cast<int>(c.secondBottom))),
              c.margins)
        << c.aboveBottom << " " << c.secondBottom;
}

TEST(ODTParagraphText, TextBelowASetKeepsTheDescentOfItsLowestLine) {
  // A 30-point line reaching deepest in one column and an 8-point line in
  // the other: the line below the set keeps the large line's descent (6
  // points) below its baseline, whichever column was written last.
  for (const bool largeFirst : {true, false}) {
    DocPage page;
    page.width = 612;
    page.height = 792;
    page.columnSets.push_back({{72, 200}, {300, 200}});
    page.lines.push_back(OdtFlowLine(100, u"above"));
    DocLine large = OdtFlowLine(205, u"large");
    large.size = 30;
    large.halfPoints = 60;
    DocLine small = OdtFlowLine(200, u"small");
    small.size = 8;
    small.halfPoints = 16;
    large.columnSet = small.columnSet = 1;
    large.column = largeFirst ? 1 : 2;
    small.column = largeFirst ? 2 : 1;
    (largeFirst ? small : large).left = 300;
    (largeFirst ? small : large).right = 480;
    page.lines.push_back(largeFirst ? large : small);
    page.lines.push_back(largeFirst ? small : large);
    page.lines.push_back(OdtFlowLine(240, u"below"));
    for (size_t i = 0; i < page.lines.size(); ++i)
      page.lines[i].paragraph = static_cast<int>(i);
    const std::string path =
        MakeScratchDir(std::string("odt-below-set-") + (largeFirst ? "first" : "second")) + "/page.odt";
    {
      DocumentFonts fonts(nullptr);
      ODTDocumentWriter odt(fonts, std::wstring(path.begin(), path.end()));
      odt.WritePage(page);
      odt.Finish();
    }
    const std::string found = RunCommand(
        "/usr/bin/python3 -c \"import zipfile,sys,xml.dom.minidom as m\nd=m.parseString(zipfile.ZipFile(sys.argv[1])."
        "read('content.xml'))\nst={s.getAttribute('style:name'):s.getElementsByTagName('style:paragraph-properties')[0]"
        " for s in d.getElementsByTagName('style:style') if s.getElementsByTagName('style:paragraph-properties')}\n"
        "p=[p for p in d.getElementsByTagName('text:p') if 'below' in p.toxml()][0]\n"
        "print(st[p.getAttribute('text:style-name')].getAttribute('fo:margin-top'))\" '" +
        path + "'");
    // 35 points below the large baseline, less its 6-point descent and the
    // 11.4 points the 12-point line's pitch puts above its baseline.
    EXPECT_EQ(found, "17.6pt\n") << largeFirst;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
