// The layout XML's text regions (paragraphs, tables, column paragraphs),
// the blocks and words of their tokens, the paragraph ends inside a column,
// and the font descriptions.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RegionTokens.h"

#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/xml/PDF2XML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace RegionTokens;

// The page's tokenizer after the converter measured the region of first.
std::shared_ptr<Tokenizer> Measured(const Token* first) {
  auto tokenizer = std::make_shared<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
  tokenizer->CalcLineSpacing(first, true);
  return tokenizer;
}

TEST(XMLRegions, BlocksCarryTheBoxTheTextAndTheWords) {
  struct Case {
    const char16_t* text;
    const char* words;
  };
  // Characters at 10, 15, 20, ...; the token ends at 99.
  const Case cases[] = {
      {u"New York", "<word left=\"10\" right=\"25\">New</word><word left=\"30\" right=\"99\">York</word>"},
      {u"a b", "<word left=\"10\" right=\"15\">a</word><word left=\"20\" right=\"99\">b</word>"},
      // A blank after a blank opens the next word.
      {u"a  b", "<word left=\"10\" right=\"15\">a</word><word left=\"20\" right=\"99\"> b</word>"},
      // A leading blank closes an empty word at its own position.
      {u" x", "<word left=\"10\" right=\"10\"></word><word left=\"15\" right=\"99\">x</word>"},
      {u"R&D <1>", "<word left=\"10\" right=\"25\">R&amp;D</word><word left=\"30\" right=\"99\">&lt;1&gt;</word>"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    RegionList list({Line(c.text, 10.7f, 20.2f, 99.9f, 31.6f)});
    PDF2XML xml;
    xml.WriteTextInfoToStream(0, 8, list[0]);
    std::string text;
    for (const char16_t* p = c.text; *p; ++p)
      text += *p == u'&' ? std::string("&amp;") : *p == u'<' ? "&lt;" : *p == u'>' ? "&gt;" : std::string(1, char(*p));
    EXPECT_EQ(xml.MemoryOutput.str(), "<block >\n<blockvalue left=\"10\" top=\"20\" right=\"99\" bottom=\"31\">" +
                                          text + "</blockvalue>" + c.words + "</block>\n");
    // The wide form appends the same markup.
    std::wstring fonts, out = L"x";
    xml.WriteTextInfoToString(0, fonts, out, 8, list[0]);
    const std::string narrow = xml.MemoryOutput.str();
    EXPECT_EQ(out, L"x" + std::wstring(narrow.begin(), narrow.end()));
    EXPECT_TRUE(fonts.empty());
  }
  PDF2XML xml;
  EXPECT_EQ(ThrownCode([&] { xml.WriteTextInfoToStream(0, 8, nullptr); }), "WRT::wrongParam");
  // A picture has no text to write: the token says so itself.
  BitmapToken bitmap(RectAlt(0, 0, 10, 10).ToRect(), false, KOB::RightAnglesDegs(), 7, nullptr, 0,
                     KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1);
  EXPECT_EQ(ThrownCode([&] { xml.WriteTextInfoToStream(0, 8, &bitmap); }), "WRT::operationNotAvailable");
  FontID current = 0;
  EXPECT_EQ(ThrownCode([&] { xml.WriteMultiFontTextToStream(&bitmap, current, 8); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { xml.WriteTextRuns(&bitmap); }), "WRT::operationNotAvailable");
}

TEST(XMLRegions, BlockTextsStayReadableXML) {
  // A control character XML 1.0 cannot carry is left out of the block and
  // its word (written as it stands, no XML reader would take the document);
  // a letter beyond ASCII comes through both forms whatever the locale.
  const std::string saved = setlocale(LC_CTYPE, nullptr);
  ASSERT_TRUE(setlocale(LC_CTYPE, "C"));
  RegionList list({Line(u"a\u0001b \u00e9t\u00e9", 10, 20, 99, 31)});
  PDF2XML xml;
  xml.WriteTextInfoToStream(0, 8, list[0]);
  std::wstring fonts, out;
  xml.WriteTextInfoToString(0, fonts, out, 8, list[0]);
  setlocale(LC_CTYPE, saved.c_str());
  EXPECT_EQ(xml.MemoryOutput.str(), "<block >\n<blockvalue left=\"10\" top=\"20\" right=\"99\" bottom=\"31\">ab "
                                    "\xc3\xa9t\xc3\xa9</blockvalue><word left=\"10\" right=\"25\">ab</word>"
                                    "<word left=\"30\" right=\"99\">\xc3\xa9t\xc3\xa9</word></block>\n");
  EXPECT_NE(out.find(L">ab \u00e9t\u00e9</blockvalue>"), std::wstring::npos);
  EXPECT_NE(out.find(L">\u00e9t\u00e9</word>"), std::wstring::npos);
  // A lone surrogate has no UTF-8 form: the block is refused, not mended.
  RegionList lone({Line(u"x\xd800y", 10, 20, 99, 31)});
  PDF2XML refused;
  EXPECT_EQ(ThrownCode([&] { refused.WriteTextInfoToStream(0, 8, lone[0]); }), "KOB::wrongFormat");
  EXPECT_EQ(ThrownCode([&] { refused.WriteTextRuns(lone[0]); }), "KOB::wrongFormat");
  // Edges no whole number can hold are written at the range's end, and an
  // undefined one as 0, rather than by an undefined conversion.
  RegionList far({Line(u"x", 3e38f, std::nanf(""), -3e38f, 31)});
  PDF2XML edges;
  edges.WriteTextInfoToStream(0, 8, far[0]);
  EXPECT_NE(edges.MemoryOutput.str().find("<blockvalue left=\"9200000000000000000\" top=\"0\" "
                                          "right=\"-9200000000000000000\" bottom=\"31\">x</blockvalue>"),
            std::string::npos)
      << edges.MemoryOutput.str();
}

TEST(XMLRegions, AParagraphSpansItsTokensAndEndsOnItsLastOne) {
  std::vector<RegionToken> specs = {Line(u"One", 30, 10, 80, 20), Line(u"two", 20, 22, 90, 32),
                                    Line(u"three", 20, 34, 70, 44)};
  // A token of another paragraph, then one of a table, end the region.
  specs.push_back(Line(u"Next", 20, 50, 60, 60));
  specs.back().paragraph = 1;
  RegionList list(specs);
  PDF2XML xml;
  Token* current = list[0];
  xml.ProcessParagraph(current);
  EXPECT_EQ(current, list[2]);
  const std::string out = xml.MemoryOutput.str();
  EXPECT_EQ(out.substr(0, out.find('\n') + 1),
            "      <para left=\"20\" top=\"10\" right=\"90\" bottom=\"44\" indent=\"10\">\n");
  EXPECT_EQ(out.substr(out.size() - 14), "      </para>\n");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2 + 3 * 2);
  // A paragraph of one token at the end of the list: its own box, indent 0,
  // and nothing after it.
  current = list[3];
  PDF2XML last;
  last.ProcessParagraph(current);
  EXPECT_EQ(current, nullptr);
  const std::string one = last.MemoryOutput.str();
  EXPECT_EQ(one.substr(0, one.find('\n') + 1),
            "      <para left=\"20\" top=\"50\" right=\"60\" bottom=\"60\" indent=\"0\">\n");
  // A token that starts no region (not selected) writes no element with an
  // inverted empty box: nothing is written and current ends null.
  list[3]->selected = false;
  for (int kind = 0; kind < 2; ++kind) {
    PDF2XML none;
    current = list[3];
    if (kind == 0)
      none.ProcessParagraph(current);
    else
      none.ProcessTable(current);
    EXPECT_EQ(current, nullptr) << kind;
    EXPECT_EQ(none.MemoryOutput.str(), "") << kind;
  }
  // A null current is each writer's own refusal.
  current = nullptr;
  const std::vector<std::pair<std::string, std::function<void()>>> writers = {
      {"PDF2XML::ProcessParagraph(", [&] { xml.ProcessParagraph(current); }},
      {"PDF2XML::ProcessTable(", [&] { xml.ProcessTable(current); }},
      {"PDF2XML::ProcessColumnParagraph(", [&] { xml.ProcessColumnParagraph(current, Measured(list[0])); }},
  };
  for (const auto& w : writers) {
    std::string code, function;
    try {
      w.second();
    } catch (const KOB::Errors& errors) {
      code = errors.empty() ? "" : errors.front().GetCode();
      function = errors.empty() || !errors.front().GetFunction() ? "" : errors.front().GetFunction();
    }
    EXPECT_EQ(code, "WRT::wrongParam") << w.first;
    EXPECT_NE(function.find(w.first), std::string::npos) << function;
  }
}

TEST(XMLRegions, ATableCountsItsRowsAsTheyComeAndNumbersThemItself) {
  // Rows 4, 4, 7, then 4 again: the row changes three times, so three rows
  // numbered 1 to 3, the last one of stored row 4 again; the widest column is 3.
  const int rows[] = {4, 4, 7, 4};
  const int columns[] = {1, 3, 1, 2};
  std::vector<RegionToken> specs;
  for (int i = 0; i < 4; ++i) {
    RegionToken t = Line(u"c", 10.0f + 30 * columns[i], 10.0f * rows[i], 30.0f + 30 * columns[i], 10.0f * rows[i] + 8);
    t.inParagraph = false;
    t.paragraph = 3;
    t.row = rows[i];
    t.column = columns[i];
    specs.push_back(t);
  }
  specs.push_back(Line(u"after", 0, 100, 10, 110));
  RegionList list(specs);
  PDF2XML xml;
  Token* current = list[0];
  xml.ProcessTable(current);
  EXPECT_EQ(current, list[3]);
  const std::string out = xml.MemoryOutput.str();
  std::string shape;
  for (size_t at = 0; at < out.size();) {
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    if (line.compare(0, 11, "<blockvalue") == 0 || line == "<block >")
      continue;
    shape += line + "\n";
  }
  EXPECT_EQ(shape,
            "      <table left=\"40\" top=\"40\" right=\"120\" bottom=\"78\">\n"
            "        <tgroup rows=\"3\" cols=\"3\">\n"
            "          <tbody>\n"
            "            <row rownum=\"1\">\n"
            "            <entry rownum=\"1\" colnum=\"1\" left=\"40\" top=\"40\" right=\"60\" bottom=\"48\">\n"
            "            </entry>\n"
            "            <entry rownum=\"1\" colnum=\"3\" left=\"100\" top=\"40\" right=\"120\" bottom=\"48\">\n"
            "            </entry>\n"
            "            </row>\n"
            "            <row rownum=\"2\">\n"
            "            <entry rownum=\"2\" colnum=\"1\" left=\"40\" top=\"70\" right=\"60\" bottom=\"78\">\n"
            "            </entry>\n"
            "            </row>\n"
            "            <row rownum=\"3\">\n"
            "            <entry rownum=\"3\" colnum=\"2\" left=\"70\" top=\"40\" right=\"90\" bottom=\"48\">\n"
            "            </entry>\n"
            "            </row>\n"
            "          </tbody>\n"
            "        </tgroup>      </table>\n");
}

// Column-paragraph tokens: column, top.
std::vector<RegionToken> ColumnTokens(const std::vector<std::pair<int, float>>& cells) {
  std::vector<RegionToken> specs;
  for (const auto& c : cells) {
    RegionToken t = Line(u"word", 100.0f * c.first, c.second, 100.0f * c.first + 80, c.second + 10);
    t.inParagraph = false;
    t.colParIndex = 1;
    t.colParColumn = c.first;
    specs.push_back(t);
  }
  return specs;
}

std::vector<std::string> StartTags(const std::string& out) {
  std::vector<std::string> tags;
  for (size_t at = 0; at < out.size();) {
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    if (line.find("<begincolumn") != std::string::npos || line.find("<para") != std::string::npos)
      tags.push_back(line.substr(line.find('<')));
  }
  return tags;
}

TEST(XMLRegions, ColumnParagraphsGroupThinColumnsWithTheColumnBefore) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> cells;
    std::vector<std::string> tags;
  };
  const std::vector<Case> cases = {
      {"two full columns",
       {{1, 10}, {1, 30}, {2, 10}, {2, 30}},
       {"<begincolumn cols=\"2\" paras=\"2\" left=\"100\" top=\"10\" right=\"280\" bottom=\"40\">",
        "<para columnnum=\"1\" paranum=\"1\" left=\"100\" top=\"10\" right=\"180\" bottom=\"40\" indent=\"0\">",
        "<para columnnum=\"2\" paranum=\"2\" left=\"200\" top=\"10\" right=\"280\" bottom=\"40\" indent=\"0\">"}},
      {"a thin third column joins the second",
       {{1, 10}, {1, 30}, {1, 50}, {2, 10}, {2, 30}, {3, 10}},
       {"<begincolumn cols=\"2\" paras=\"2\" left=\"100\" top=\"10\" right=\"380\" bottom=\"60\">",
        "<para columnnum=\"1\" paranum=\"1\" left=\"100\" top=\"10\" right=\"180\" bottom=\"60\" indent=\"0\">",
        "<para columnnum=\"2\" paranum=\"2\" left=\"200\" top=\"10\" right=\"380\" bottom=\"40\" indent=\"0\">"}},
      // A thin first column is written with the group after it rather than lost.
      {"a thin first column",
       {{1, 10}, {2, 10}, {2, 30}, {2, 50}},
       {"<begincolumn cols=\"1\" paras=\"1\" left=\"100\" top=\"10\" right=\"280\" bottom=\"60\">",
        "<para columnnum=\"1\" paranum=\"1\" left=\"100\" top=\"10\" right=\"280\" bottom=\"60\" indent=\"0\">"}},
  };
  for (const Case& c : cases) {
    RegionList list(ColumnTokens(c.cells));
    PDF2XML xml;
    Token* current = list[0];
    xml.ProcessColumnParagraph(current, Measured(current));
    EXPECT_EQ(current, nullptr) << c.what;
    const std::string out = xml.MemoryOutput.str();
    EXPECT_EQ(StartTags(out), c.tags) << c.what << "\n" << out;
    // Every token is written once.
    size_t blocks = 0;
    for (size_t at = out.find("<block >"); at != std::string::npos; at = out.find("<block >", at + 1))
      ++blocks;
    EXPECT_EQ(blocks, c.cells.size()) << c.what;
    EXPECT_EQ(out.substr(out.size() - 21), "      </begincolumn>\n") << c.what;
  }
  // No counted token (all empty remainders): no group and no paragraph.
  RegionList list(ColumnTokens({{1, 10}, {2, 10}}));
  list[0]->empty = list[1]->empty = true;
  PDF2XML xml;
  Token* current = list[0];
  xml.ProcessColumnParagraph(current, Measured(current));
  EXPECT_EQ(StartTags(xml.MemoryOutput.str()),
            std::vector<std::string>{
                "<begincolumn cols=\"0\" paras=\"0\" left=\"100\" top=\"10\" right=\"280\" bottom=\"20\">"});
  // The highest column is the tokenizer's measure of the region: a column
  // beyond it is in no group (the measure of a real page is the tokens').
  {
    RegionList columns(ColumnTokens({{1, 10}, {2, 10}, {3, 10}}));
    std::shared_ptr<Tokenizer> measured = Measured(columns[0]);
    EXPECT_EQ(measured->regionExtent.maxColumn, 3);
    measured->regionExtent.maxColumn = 2;
    PDF2XML two;
    Token* at = columns[0];
    two.ProcessColumnParagraph(at, measured);
    EXPECT_EQ(StartTags(two.MemoryOutput.str()),
              (std::vector<std::string>{
                  "<begincolumn cols=\"2\" paras=\"2\" left=\"100\" top=\"10\" right=\"380\" bottom=\"20\">",
                  "<para columnnum=\"1\" paranum=\"1\" left=\"100\" top=\"10\" right=\"180\" bottom=\"20\" "
                  "indent=\"0\">",
                  "<para columnnum=\"2\" paranum=\"2\" left=\"200\" top=\"10\" right=\"280\" bottom=\"20\" "
                  "indent=\"0\">"}));
  }
  // The column pass marks text rows as columns and leaves their paragraph
  // flag: the column mark decides, the region keeps all its tokens.
  {
    RegionList marked(ColumnTokens({{1, 10}, {2, 10}}));
    marked[0]->inParagraph = marked[1]->inParagraph = true;
    PDF2XML both;
    Token* at = marked[0];
    both.ProcessColumnParagraph(at, Measured(at));
    EXPECT_EQ(at, nullptr);
    EXPECT_EQ(StartTags(both.MemoryOutput.str()),
              (std::vector<std::string>{
                  "<begincolumn cols=\"2\" paras=\"2\" left=\"100\" top=\"10\" right=\"280\" bottom=\"20\">",
                  "<para columnnum=\"1\" paranum=\"1\" left=\"100\" top=\"10\" right=\"180\" bottom=\"20\" "
                  "indent=\"0\">",
                  "<para columnnum=\"2\" paranum=\"2\" left=\"200\" top=\"10\" right=\"280\" bottom=\"20\" "
                  "indent=\"0\">"}));
  }
  // No tokenizer to read the measure from.
  RegionList alone(ColumnTokens({{1, 10}}));
  Token* first = alone[0];
  EXPECT_EQ(ThrownCode([&] { PDF2XML().ProcessColumnParagraph(first, nullptr); }), "WRT::wrongParam");
}

TEST(XMLRegions, ParagraphEndsInAColumn) {
  // Lines of column 1 (column 2 lines between them are not looked at).
  struct LineSpec {
    float bottom;
    float width;
    double size;
    FontID font;
    // The text's right edge from the left one, when not the box's.
    float text = -1;
  };
  struct Case {
    const char* what;
    std::vector<LineSpec> lines;
    std::vector<bool> ends;
  };
  const std::vector<Case> cases = {
      {"even lines", {{10, 100, 10, 2}, {22, 100, 10, 2}, {34, 100, 10, 2}, {46, 100, 10, 2}},
       {false, false, false, false}},
      {"a short last line of a paragraph", {{10, 100, 10, 2}, {22, 50, 10, 2}, {34, 100, 10, 2}},
       {false, true, false}},
      {"a heading in a larger size", {{10, 100, 14, 2}, {22, 100, 14, 2}, {34, 100, 10, 2}},
       {false, true, false}},
      {"a change of font", {{10, 100, 10, 2}, {22, 100, 10, 2}, {34, 100, 10, 3}}, {false, true, false}},
      {"a wider gap", {{10, 100, 10, 2}, {22, 100, 10, 2}, {50, 100, 10, 2}, {62, 100, 10, 2}},
       {false, true, false, false}},
      // The width is the text's, whatever the box: a line whose text ends
      // where it starts is short.
      {"a line without text extent", {{10, 100, 10, 2}, {22, 100, 10, 2, 0}, {34, 100, 10, 2}},
       {false, true, false}},
  };
  for (const Case& c : cases) {
    std::vector<RegionToken> specs;
    for (const LineSpec& l : c.lines) {
      RegionToken t = Line(u"text", 10, l.bottom - 8, 10 + l.width, l.bottom);
      t.inParagraph = false;
      t.colParIndex = 2;
      t.fontSize = l.size;
      t.font = l.font;
      specs.push_back(t);
      RegionToken other = t;
      other.colParColumn = 2;
      other.left = 300, other.right = 310;
      specs.push_back(other);
    }
    RegionList list(specs);
    for (size_t i = 0; i < c.lines.size(); ++i)
      if (c.lines[i].text >= 0)
        list[2 * i]->textEnd = list[2 * i]->left + c.lines[i].text;
    PDF2XML xml;
    xml.BreakColumnParagraphs(list[0], 1);
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(list[2 * i]->paragraphEnd, c.ends[i]) << c.what << " line " << i;
      EXPECT_FALSE(list[2 * i + 1]->paragraphEnd) << c.what;
    }
  }
  // A null first is the writer's own refusal.
  PDF2XML xml;
  std::string code, function;
  try {
    xml.BreakColumnParagraphs(nullptr, 1);
  } catch (const KOB::Errors& errors) {
    code = errors.empty() ? "" : errors.front().GetCode();
    function = errors.empty() || !errors.front().GetFunction() ? "" : errors.front().GetFunction();
  }
  EXPECT_EQ(code, "WRT::wrongParam");
  EXPECT_NE(function.find("PDF2XML::BreakColumnParagraphs("), std::string::npos) << function;
}

TEST(XMLRegions, FontDescriptions) {
  PDF2XML xml;
  xml.Trackers = std::make_shared<FontTrackers>();
  auto font = std::make_shared<Font>();
  font->isOutlineFont = true;
  Font::Substitute substitute;
  substitute.matchText1[0] = substitute.matchText2[0] = L"Arial-BoldMT";
  font->SetSubstitute(substitute);
  const FontID red = xml.Trackers->GetFontID(font, 0xFF0000, false, 11.6);
  substitute.matchText1[0] = L"Verdana&Co";
  font->SetSubstitute(substitute);
  font->italic = true;
  const FontID other = xml.Trackers->GetFontID(font, 0x0080FF, false, 9.4);
  EXPECT_EQ(xml.GetFontInfoElements(red),
            L"        <font-family>Arial,serif</font-family>\n"
            L"        <font-size>12px</font-size>\n"
            L"        <color>\n"
            L"          <R>255</R>\n"
            L"          <G>0</G>\n"
            L"          <B>0</B>\n"
            L"        </color>\n"
            L"        <font-weight>bold</font-weight>\n"
            L"        <font-style>normal</font-style>\n");
  xml.WriteFontAttributesToStream(other);
  EXPECT_EQ(xml.MemoryOutput.str(), "font-family=\"&apos;Verdana&amp;Co&apos;,serif\" font-size=\"9px\" font-color=\"#0080ff\" "
                                    "font-weight=\"normal\" font-style=\"italic\"");
  std::wstring out = L">";
  xml.WriteFontAttributesToString(red, out);
  EXPECT_EQ(out, L">font-family=\"Arial,serif\" font-size=\"12px\" font-color=\"#ff0000\" font-weight=\"bold\" "
                 L"font-style=\"normal\"");
  // A FontID that names no font of the conversion describes an unnamed
  // font of size 0 in black instead of reading a font that is not there.
  PDF2XML bare;
  for (PDF2XML* writer : {&xml, &bare}) {
    std::wstring unnamed;
    writer->WriteFontAttributesToString(9999, unnamed);
    EXPECT_EQ(unnamed, L"font-family=\"&apos;&apos;,serif\" font-size=\"0px\" font-color=\"#000000\" "
                       L"font-weight=\"normal\" font-style=\"normal\"");
  }
  // A size that no integer holds reads 0 rather than an undefined value.
  for (double size : {double(std::nan("")), 1e30, -1e30, HUGE_VAL}) {
    const FontID odd = xml.Trackers->GetFontID(font, 0, false, size);
    std::wstring described;
    xml.WriteFontAttributesToString(odd, described);
    EXPECT_NE(described.find(L" font-size=\"0px\" "), std::wstring::npos) << size;
  }
  // A run of text per font.
  RegionList list({Line(u"ab<c", 0, 0, 40, 10)});
  list.tokens[0]->SetFontID(2, other);
  list.tokens[0]->SetFontID(3, other);
  PDF2XML runs;
  runs.WriteTextRuns(list[0]);
  EXPECT_EQ(runs.MemoryOutput.str(), "        <Text>ab</Text>\n        <Text>&lt;c</Text>\n");
  // No token, no runs: refused instead of read through a null pointer.
  EXPECT_EQ(ThrownCode([&] { runs.WriteTextRuns(nullptr); }), "WRT::wrongParam");
  // The multi-font forms write the token's block once per change of font.
  FontID current = 2;
  PDF2XML multi;
  multi.WriteMultiFontTextToStream(list[0], current, 8);
  EXPECT_EQ(current, other);
  std::wstring text, blocks;
  current = 0;
  multi.WriteMultiFontTextToString(list[0], current, text, blocks, 8);
  EXPECT_EQ(text, L"ab&lt;c");
  size_t count = 0;
  for (size_t at = blocks.find(L"<block >"); at != std::wstring::npos; at = blocks.find(L"<block >", at + 1))
    ++count;
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(multi.MemoryOutput.str().find("<block >", 1), std::string::npos);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

// A real two-column article: its columns come as a column paragraph of two
// paragraphs, and the document's words are those pdftotext reads.
TEST(XMLRegions, ATwoColumnArticleKeepsItsColumnsAndItsWords) {
  const std::string pdf = std::string(TOVI_CORPUS_DIR) + "/sample-files/026-latex-multicolumn/multicolumn.pdf";
  const std::string dir = EngineTest::MakeScratchDir("xml_regions_columns");
  const std::string xml = dir + "/article.xml";
  int status = -1;
  const std::string said = EngineTest::RunCommand(
      "'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf + "' --to xml '" + xml + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << said;
  const std::string check = EngineTest::RunCommand(
      "/usr/bin/python3 -c \"\n"
      "import sys, subprocess, collections, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "page = root.find('body/section/beginpage')\n"
      "columns = page.findall('begincolumn')\n"
      "print('columns', [(c.get('cols'), c.get('paras'), len(c.findall('para'))) for c in columns])\n"
      "mine = collections.Counter(c for v in root.iter('blockvalue') for c in (v.text or '') if not c.isspace())\n"
      "ref = collections.Counter(c for c in subprocess.run(['pdftotext', '-raw', sys.argv[2], '-'],"
      " capture_output=True).stdout.decode() if not c.isspace())\n"
      "print('missing', sum((ref - mine).values()), 'extra', sum((mine - ref).values()))\n"
      "\" '" + xml + "' '" + pdf + "' 2>&1",
      &status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_NE(check.find("columns [('2', '2', 2)]"), std::string::npos) << check;
  EXPECT_NE(check.find("missing 0 extra 0"), std::string::npos) << check;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
