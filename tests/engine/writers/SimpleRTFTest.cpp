// The simple RTF writer: font switches and escapes, the paragraph, table and
// column regions of the engine's page layout, and a two-column article with
// a table read back by unrtf beside pdftotext's text of the source.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RegionTokens.h"

#include "common/StringConversions.h"

#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/document/PDF2RTFOrMSWordAutoSimple.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace RegionTokens;

struct RTFFonts {
  RTFFonts() : trackers(std::make_shared<FontTrackers>()) {
    auto font = std::make_shared<Font>();
    font->isOutlineFont = true;
    Font::Substitute arial;
    arial.matchText1[0] = arial.matchText2[0] = L"Arial";
    font->SetSubstitute(arial);
    nine = trackers->GetFontID(font, 0xFF0000, false, 9.0);
    arial.bold = true;
    font->SetSubstitute(arial);
    ninePointFive = trackers->GetFontID(font, 0x000000, false, 9.5);
  }
  std::shared_ptr<FontTrackers> trackers;
  FontID nine = 0, ninePointFive = 0;
};

TEST(SimpleRTF, FontSwitchesSizesAndEscapes) {
  RTFFonts fonts;
  ASSERT_EQ(fonts.nine, 2u);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  // Nine points and less are written as nine; colour entry k is FontID k + 1.
  rtf.SetFont(fonts.nine);
  EXPECT_EQ(rtf.TakeOutput(), "\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 ");
  rtf.SetFont(fonts.nine);
  EXPECT_EQ(rtf.TakeOutput(), "") << "the current font is not switched to again";
  rtf.SetFont(fonts.ninePointFive);
  EXPECT_EQ(rtf.TakeOutput(), "\\ul0\\nosupersub\\cf2\\f3\\fs19 \\b \\i0 ");

  RegionList list({Line(u"{a}\\ \u00e9\u0100\ufffd split-", 10, 10, 90, 20)});
  list.tokens[0]->SetChars(list.tokens[0]->GetText(), FontIDs(list.tokens[0]->GetText().size(), fonts.nine),
                           list.tokens[0]->GetXPoses(), GlyphGeometries());
  // In running text a line's closing hyphen goes; in a cell it stays, and a
  // cell is a group that sets its font again.
  rtf.GetTokenFontPaddedText_Word_RTF(*list[0], false);
  EXPECT_EQ(rtf.TakeOutput(),
            "\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 \\{a\\}\\\\ \xe9\\u256?\\u-3? split");
  rtf.GetTokenFontPaddedText_Word_RTF(*list[0], true);
  EXPECT_EQ(rtf.TakeOutput(),
            "{\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 \\{a\\}\\\\ \xe9\\u256?\\u-3? split-}");

  // A nul unit is an X; a character beyond the 16-bit range is two groups,
  // one per surrogate; a text opening with a digit stays apart from the
  // font's last control word.
  const std::u16string odd = std::u16string(u"7") + char16_t(0) + u"\U0001F600";
  RegionList more({Line(u"7 ab", 10, 10, 90, 20)});
  more.tokens[0]->SetChars(odd, FontIDs(odd.size(), fonts.nine), more.tokens[0]->GetXPoses(), GlyphGeometries());
  rtf.GetTokenFontPaddedText_Word_RTF(*more[0], true);
  EXPECT_EQ(rtf.TakeOutput(),
            "{\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 7X\\u-10179?\\u-8704?}");
}

// Sizes are twice the points, truncated, however large, up to what an RTF
// number holds.
TEST(SimpleRTF, LargeSizesAreTwiceTheirPointsUpToTheLargestRTFNumber) {
  struct Case {
    double points;
    const char* size;
  };
  const Case cases[] = {
      {9.0, "\\fs18 "}, {12.75, "\\fs25 "}, {1000.3, "\\fs2000 "}, {16383.5, "\\fs32767 "}, {20000, "\\fs32767 "}};
  for (const Case& c : cases) {
    auto trackers = std::make_shared<FontTrackers>();
    auto font = std::make_shared<Font>();
    font->isOutlineFont = true;
    Font::Substitute arial;
    arial.matchText1[0] = arial.matchText2[0] = L"Arial";
    font->SetSubstitute(arial);
    const FontID id = trackers->GetFontID(font, 0, false, c.points);
    PDF2RTFOrMSWordAutoSimple rtf(trackers);
    rtf.SetFont(id);
    const std::string out = rtf.TakeOutput();
    EXPECT_NE(out.find(c.size), std::string::npos) << c.points << " " << out;
  }
}

TEST(SimpleRTF, AnEntryWithoutAPageIsRefusedBeforeAnyFile) {
  const std::string dir = MakeScratchDir("simple_rtf_no_page");
  const std::string path = dir + "/none.rtf";
  ConversionPages pages(1);
  Options options;
  EXPECT_EQ(ThrownCode([&] {
              PDF2RTFOrMSWordAutoSimple(pages, options, PDF2RTFOrMSWordAutoSimple::RTF, WidePath(path), nullptr);
            }),
            "WRT::wrongParam");
  EXPECT_FALSE(Exists(path));
}

// The pages are drawn one after another on the caller's thread, each once,
// also where the other conversions draw ahead on threads of their own.
TEST(SimpleRTF, PagesAreDrawnInTurnOnTheCallersThread) {
  StartedEngine engine;
  for (const bool threaded : {true, false}) {
    Options options;
    options.SetMultithreadedConversion(threaded);
    TestDocument doc(options);
    std::vector<std::shared_ptr<GivenTokensPage>> given;
    for (int k = 0; k < 3; ++k) {
      given.push_back(doc.AddPage(612, 792, 0));
      given.back()->AddText(u"page text", UnrotatedRect(72, 72, 150, 84), 1, 1);
      given.back()->Select();
    }
    const std::string dir = MakeScratchDir("simple_rtf_in_turn");
    doc.ConvertToRTF(WidePath(dir + "/a.rtf"), nullptr, Document::rtfSimple);
    EXPECT_TRUE(Exists(dir + "/a.rtf"));
    for (const auto& page : given) {
      EXPECT_EQ(page->GetDrawCount(), 1u) << threaded;
      EXPECT_EQ(page->GetLastDrawThread(), std::this_thread::get_id()) << threaded;
    }
  }
}

TEST(SimpleRTF, CharactersWithoutAFontKeepTheCurrentOne) {
  RTFFonts fonts;
  // FontID 0 names no tracker and no entry of the font table: such
  // characters switch nothing and take the font in force.
  RegionToken spec = Line(u"ab", 10, 10, 90, 20);
  spec.font = 0;
  RegionList list({spec});
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  rtf.SetFont(fonts.nine);
  rtf.TakeOutput();
  rtf.GetTokenFontPaddedText_Word_RTF(*list[0], false);
  EXPECT_EQ(rtf.TakeOutput(), "ab");
}

TEST(SimpleRTF, ParagraphAlignmentsWriteTheirControlWords) {
  RTFFonts fonts;
  const char* const written[] = {"", "\\ql ", "\\qc ", "\\qr ", "\\qj "};
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  for (int alignment = 0; alignment < 5; ++alignment) {
    RegionList list({Line(u"text", 10, 10, 90, 20)});
    list.tokens[0]->paragraphAlignment = alignment;
    rtf.SetParagraphAlignment(*list[0]);
    EXPECT_EQ(rtf.TakeOutput(), written[alignment]) << alignment;
  }
}

TEST(SimpleRTF, ParagraphLinesJoinAndIndentedLinesStartWithATab) {
  RTFFonts fonts;
  std::vector<RegionToken> specs = {Line(u"first split-", 100, 10, 190, 20), Line(u"ted word", 100, 22, 160, 32),
                                    Line(u"next", 120, 34, 150, 44), Line(u"after", 100, 50, 150, 60)};
  for (RegionToken& s : specs) {
    s.column = 1;
    s.font = fonts.nine;
  }
  specs[3].paragraph = 1; // another region
  RegionList list(specs);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  EXPECT_EQ(rtf.Word_RTF_Paragraph(list[0]), list[2]) << "the region's last token";
  EXPECT_EQ(rtf.TakeOutput(),
            "\\par\\pard\n\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 first splitted word \\par\tnext ");
  EXPECT_EQ(rtf.Word_RTF_Paragraph(list[3]), nullptr) << "the region ended the list";
  EXPECT_EQ(rtf.TakeOutput(), "\\par\\pard\nafter ");
  EXPECT_EQ(ThrownCode([&] { rtf.Word_RTF_Paragraph(nullptr); }), "WRT::wrongParam");
}

TEST(SimpleRTF, ANumberClosingThePageIsLeftOut) {
  RTFFonts fonts;
  struct Case {
    const char16_t* last;
    bool number;
    const char* written;
  };
  // A comma decimal without blank-grouped digits counts as the page number.
  const Case cases[] = {{u"7", true, "\\par\\pard\nclosing "},
                        {u"12,5", true, "\\par\\pard\nclosing "},
                        {u"end", false, "\\par\\pard\nclosing end "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last, c.last + std::char_traits<char16_t>::length(c.last)));
    std::vector<RegionToken> specs = {Line(u"closing", 100, 10, 190, 20), Line(c.last, 200, 10, 230, 20)};
    for (RegionToken& s : specs)
      s.font = fonts.nine;
    specs[0].column = 1;
    specs[1].column = 2;
    RegionList list(specs);
    list.tokens[1]->isNumber = c.number;
    PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
    rtf.SetFont(fonts.nine);
    rtf.TakeOutput();
    EXPECT_EQ(rtf.Word_RTF_Paragraph(list[0]), nullptr);
    EXPECT_EQ(rtf.TakeOutput(), c.written);
  }
}

TEST(SimpleRTF, ATableWritesEmptyCellsForMissingColumns) {
  RTFFonts fonts;
  std::vector<RegionToken> specs = {Line(u"b", 200, 10, 220, 20), Line(u"d", 400, 10, 420, 20),
                                    Line(u"a", 100, 30, 120, 40)};
  const int columns[] = {2, 4, 1}, rows[] = {0, 0, 1};
  for (size_t i = 0; i < specs.size(); ++i) {
    specs[i].inParagraph = false;
    specs[i].column = columns[i];
    specs[i].row = rows[i];
    specs[i].font = fonts.nine;
  }
  RegionList list(specs);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  EXPECT_EQ(rtf.Word_RTF_Table(list[0]), nullptr);
  const std::string font = "\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 ";
  const std::string row = "\n{\\trowd\\trautofit1\\intbl\n\\cltxlrtb\\clftsWidth1\\cellx2160\n\\cltxlrtb\\clftsWidth1"
                          "\\cellx4320\n\\cltxlrtb\\clftsWidth1\\cellx6480\n\\cltxlrtb\\clftsWidth1\\cellx8640\n\\row}";
  EXPECT_EQ(rtf.TakeOutput(), "\\par\\pard{\n\n\\trowd\\trautofit1\\intbl\n{}\\cell{" + font + "b}\\cell\n{}\\cell{" +
                                  font + "d}\\cell" + row + "\n\n\\trowd\\trautofit1\\intbl{" + font +
                                  "a}\\cell\n{}\\cell\n{}\\cell\n{}\\cell" + row + "\n\n}");
}

TEST(SimpleRTF, ASecondTokenOfAColumnKeepsTheRowToItsColumns) {
  RTFFonts fonts;
  // Columns 1, 1 and 3 of three: the second token of column 1 is a cell of
  // its own, and the row still holds the three cells its definition gives.
  std::vector<RegionToken> specs = {Line(u"a", 100, 10, 120, 20), Line(u"b", 130, 10, 150, 20),
                                    Line(u"c", 400, 10, 420, 20)};
  const int columns[] = {1, 1, 3};
  for (size_t i = 0; i < specs.size(); ++i) {
    specs[i].inParagraph = false;
    specs[i].column = columns[i];
    specs[i].row = 0;
    specs[i].font = fonts.nine;
  }
  RegionList list(specs);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  EXPECT_EQ(rtf.Word_RTF_Table(list[0]), nullptr);
  const std::string out = rtf.TakeOutput();
  size_t cells = 0, defined = 0;
  for (size_t at = out.find("\\cell"); at != std::string::npos; at = out.find("\\cell", at + 1))
    out.compare(at, 6, "\\cellx") == 0 ? ++defined : ++cells;
  EXPECT_EQ(defined, 3u) << out;
  EXPECT_EQ(cells, 3u) << out;
  EXPECT_LT(out.find("b}"), out.find("c}")) << out;
}

TEST(SimpleRTF, TextAfterATableSetsItsFontAgain) {
  RTFFonts fonts;
  // The cells' fonts were set inside their own groups; once they close, the
  // paragraph after the table names its font again though it is the same.
  std::vector<RegionToken> specs = {Line(u"cell", 100, 10, 140, 20), Line(u"after", 100, 40, 150, 50)};
  specs[0].inParagraph = false;
  specs[0].column = 1;
  specs[0].row = 0;
  specs[1].column = 1;
  specs[1].paragraph = 1;
  for (RegionToken& r : specs)
    r.font = fonts.nine;
  RegionList list(specs);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  EXPECT_EQ(rtf.Word_RTF_Table(list[0]), list[0]);
  rtf.TakeOutput();
  EXPECT_EQ(rtf.Word_RTF_Paragraph(list[1]), nullptr);
  EXPECT_EQ(rtf.TakeOutput(), "\\par\\pard\n\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 after ");
}

TEST(SimpleRTF, TheRegionExtentOfATable) {
  std::vector<RegionToken> specs = {Line(u"b", 200, 10, 220, 20), Line(u"d", 400, 12, 420, 22),
                                    Line(u"a", 100, 30, 120, 40), Line(u"x", 50, 60, 80, 70)};
  const int columns[] = {2, 4, 2, 1}, rows[] = {0, 0, 1, 2};
  for (size_t i = 0; i < specs.size(); ++i) {
    specs[i].inParagraph = false;
    specs[i].column = columns[i];
    specs[i].row = rows[i];
  }
  specs[3].paragraph = 1; // another region
  RegionList list(specs);
  const RegionExtent e = Tokenizer::MeasureRegion(list[0], true);
  EXPECT_EQ(e.rowCount, 2);
  EXPECT_EQ(e.maxColumn, 4);
  EXPECT_FLOAT_EQ(e.minLeft, 100);
  EXPECT_FLOAT_EQ(e.maxRight, 420);
  EXPECT_FLOAT_EQ(e.minTop, 10);
  EXPECT_FLOAT_EQ(e.maxBottom, 40) << "the token of the next region is not measured";
  ASSERT_EQ(e.columnLefts.size(), 5u);
  EXPECT_FLOAT_EQ(e.columnLefts[2], 100) << "the smallest left of column 2";
  EXPECT_FLOAT_EQ(e.columnRights[2], 220);
  EXPECT_FLOAT_EQ(e.columnLefts[4], 400);
  // Backwards from the region's last token the same region is measured.
  const RegionExtent back = Tokenizer::MeasureRegion(list[2], false);
  EXPECT_EQ(back.rowCount, 2);
  EXPECT_FLOAT_EQ(back.minLeft, 100);
  EXPECT_FLOAT_EQ(back.maxRight, 420);
  EXPECT_EQ(Tokenizer::MeasureRegion(nullptr, true).rowCount, 0);
}

TEST(SimpleRTF, ColumnRegionsAreWrittenColumnAfterColumnWithTheirParagraphEnds) {
  RTFFonts fonts;
  // Two columns of three lines, read row by row; the second line of the
  // left column is short, so its paragraph ends there.
  std::vector<RegionToken> specs = {Line(u"left one", 10, 10, 100, 20),   Line(u"right one", 200, 10, 290, 20),
                                    Line(u"left two", 10, 22, 40, 32),    Line(u"right two", 200, 22, 290, 32),
                                    Line(u"left three", 10, 34, 100, 44), Line(u"right three", 200, 34, 290, 44)};
  for (size_t i = 0; i < specs.size(); ++i) {
    specs[i].inParagraph = false;
    specs[i].colParIndex = 1;
    specs[i].colParColumn = i % 2 == 0 ? 1 : 2;
    specs[i].font = fonts.nine;
  }
  RegionList list(specs);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  EXPECT_EQ(rtf.Word_RTF_ColumnParagraphs(list[0]), nullptr);
  const std::string out = rtf.TakeOutput();
  EXPECT_EQ(out, "\\ul0\\nosupersub\\cf1\\f2\\fs18 \\b0\\i0 left one left two\\par\\par left three right one right "
                 "two right three ")
      << out;
}

TEST(SimpleRTF, AThinColumnBeforeTheFirstFullOneIsWrittenWithIt) {
  RTFFonts fonts;
  // Column 1 holds one line, column 2 four: the thin column starts no
  // group of its own, yet its text is written, ahead of the full column.
  std::vector<RegionToken> specs = {Line(u"note", 10, 10, 40, 20),       Line(u"body one", 200, 10, 290, 20),
                                    Line(u"body two", 200, 22, 290, 32), Line(u"body three", 200, 34, 290, 44),
                                    Line(u"body four", 200, 46, 290, 56)};
  for (size_t i = 0; i < specs.size(); ++i) {
    specs[i].inParagraph = false;
    specs[i].colParIndex = 1;
    specs[i].colParColumn = i == 0 ? 1 : 2;
    specs[i].font = fonts.nine;
  }
  RegionList list(specs);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  EXPECT_EQ(rtf.Word_RTF_ColumnParagraphs(list[0]), nullptr);
  const std::string out = rtf.TakeOutput();
  EXPECT_NE(out.find("note"), std::string::npos) << out;
  EXPECT_LT(out.find("note"), out.find("body one")) << out;
  EXPECT_NE(out.find("body four"), std::string::npos) << out;
}

TEST(SimpleRTF, ATwoColumnArticleWithATableReadsBackAsItsText) {
  const std::string pdf = std::string(TOVI_CORPUS_DIR) + "/sample-files/026-latex-multicolumn/multicolumn.pdf";
  const std::string dir = EngineTest::MakeScratchDir("simple_rtf_columns");
  const std::string rtf = dir + "/article.rtf";
  int status = -1;
  const std::string said = EngineTest::RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf +
                                                      "' --to rtf-simple --out '" + rtf + "' 2>&1",
                                                  &status);
  ASSERT_EQ(status, 0) << said;
  const std::string bytes = EngineTest::ReadBytes(rtf);
  EXPECT_EQ(bytes.compare(0, 16, "{\\rtf1{\\fonttbl\n"), 0);
  EXPECT_NE(bytes.find("\n{\\f1000000 Times New Roman;}"), std::string::npos);
  EXPECT_NE(bytes.find("\\trowd\\trautofit1\\intbl{"), std::string::npos) << "the countries table is a table";
  // Characters but blanks and hyphens (those closing a line are joined)
  // against pdftotext's; the page number closing the document is left out.
  const std::string check = EngineTest::RunCommand(
      "/usr/bin/python3 -c \"\n"
      "import sys, subprocess, collections\n"
      "t = subprocess.run(['unrtf', '--text', sys.argv[1]], capture_output=True).stdout.decode('utf-8', 'replace')\n"
      "t = chr(10).join(l for l in t.splitlines() if not l.startswith('###'))\n"
      "keep = lambda s: collections.Counter(c for c in s if not c.isspace() and c != '-')\n"
      "ref = subprocess.run(['pdftotext', '-raw', sys.argv[2], '-'], capture_output=True).stdout.decode()\n"
      "mine, want = keep(t), keep(ref)\n"
      "print('missing', dict(want - mine), 'extra', dict(mine - want))\n"
      "print('order', 0 <= t.find('Donec nonummy') < t.find('pellentesque ante') < t.find('Austria'))\n"
      "print('joined', 'consectetuer adipiscing elit' in ' '.join(t.split()))\n"
      "print('one column', 'consectetuer adipiscing elit. Ut purus elit, vestibulum ut, placerat ac,' in "
      "' '.join(t.split()))\n"
      "\" '" +
          rtf + "' '" + pdf + "' 2>&1",
      &status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_NE(check.find("missing {'3': 1} extra {}"), std::string::npos) << check;
  EXPECT_NE(check.find("order True"), std::string::npos) << check;
  EXPECT_NE(check.find("joined True"), std::string::npos) << check;
  // Read row by row across both columns, a line's broken word would be
  // joined to the start of the other column's line ("adip" + "nec,").
  EXPECT_NE(check.find("one column True"), std::string::npos) << check;
}

// The font table names each font in the system's 8-bit encoding; what
// would end its entry or the table is escaped or dropped, and a character
// no encoding holds (which would fail the conversion of the whole name) is
// a "?".
TEST(SimpleRTF, FontTableNamesAreInTheSystemEncoding) {
  struct Case {
    std::wstring name;
    std::string written;
  };
  const Case cases[] = {
      {L"Arial", "Arial"},
      {L"Caf\u00e9 Sans", "Caf\xc3\xa9 Sans"},
      {L"\u660e\u671d", "\xe6\x98\x8e\xe6\x9c\x9d"},
      {L"Ar{ial}\\x", "Ar\\{ial\\}\\\\x"},
      {L"A;B", "AB"},
      {std::wstring(L"A\x01\nB\x7f"), "AB"},
      {std::wstring(L"A") + wchar_t(0xD800) + L"B", "A?B"},
      {std::wstring(L"A") + wchar_t(0x110000) + L"B", "A?B"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkupText::RTFSystemName(c.name), c.written) << c.written;
  EXPECT_THROW(KOB::WStrToU8Sys(std::wstring(1, wchar_t(0xD800))), KOB::Errors);
}

// A column region whose text keeps the font in force writes its first word
// at once, so the paragraph break before it must end its control word; run
// together ("\pardBeweis:") a reader drops the word. GeoTopo has such
// regions after its proofs' paragraphs.
TEST(SimpleRTF, TextAfterAPageLevelParagraphBreakStaysApartFromIt) {
  RTFFonts fonts;
  std::vector<RegionToken> specs = {Line(u"lead", 10, 10, 100, 20), Line(u"left one", 10, 30, 100, 40),
                                    Line(u"right one", 200, 30, 290, 40)};
  specs[0].column = 1;
  for (size_t i = 1; i < specs.size(); ++i) {
    specs[i].inParagraph = false;
    specs[i].colParIndex = 1;
    specs[i].colParColumn = static_cast<int>(i);
  }
  for (RegionToken& s : specs)
    s.font = fonts.nine;
  RegionList list(specs);
  PDF2RTFOrMSWordAutoSimple rtf(fonts.trackers);
  EXPECT_EQ(rtf.Word_RTF_Paragraph(list[0]), list[0]);
  rtf.TakeOutput();
  EXPECT_EQ(rtf.Word_RTF_ColumnParagraphs(list[1]), nullptr);
  EXPECT_EQ(rtf.TakeOutput().compare(0, 8, "left one"), 0) << "no font switch comes first";

  const std::string pdf = std::string(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
  const std::string dir = EngineTest::MakeScratchDir("simple_rtf_breaks");
  const std::string out = dir + "/geotopo.rtf";
  int status = -1;
  const std::string said = EngineTest::RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf +
                                                      "' --to rtf-simple --out '" + out + "' 2>&1",
                                                  &status);
  ASSERT_EQ(status, 0) << said;
  const std::string bytes = EngineTest::ReadBytes(out);
  size_t joined = 0;
  for (size_t at = bytes.find("\\pard"); at != std::string::npos; at = bytes.find("\\pard", at + 1))
    if (at + 5 < bytes.size() && std::isalnum(static_cast<unsigned char>(bytes[at + 5])))
      ++joined;
  EXPECT_EQ(joined, 0u);
  const std::string check = EngineTest::RunCommand(
      "/usr/bin/python3 -c \"\n"
      "import sys, subprocess\n"
      "t = subprocess.run(['unrtf', '--text', sys.argv[1]], capture_output=True).stdout.decode('utf-8', 'replace')\n"
      "ref = subprocess.run(['pdftotext', '-raw', sys.argv[2], '-'], capture_output=True).stdout.decode()\n"
      "print('proofs', t.count('Beweis:'), ref.count('Beweis:'))\n"
      "\" '" +
          out + "' '" + pdf + "' 2>&1",
      &status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_NE(check.find("proofs 93 93"), std::string::npos) << check;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
