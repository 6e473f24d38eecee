// The presentation writer: text styles that fit a line to its width on the
// page, paragraph boxes and their styles, and whole packages read back by
// python3-odf and LibreOffice beside pdftotext and pdftoppm.
#include "engine/writers/presentation/PDF2OOoImpress.h"
#include "tests/engine/writers/PresentationProbe.h"

#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"
#include "engine/pdf/Document.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"
#include "engine/input/Font.h"
#include "common/FileSystem.h"
#include "engine/tokens/TokenRegions.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RegionTokens.h"
#include "tests/tools/PixelDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace {

using namespace EngineTest;
using namespace RegionTokens;

struct SlideFonts {
  SlideFonts() : trackers(std::make_shared<FontTrackers>()) {
    auto font = std::make_shared<Font>();
    font->isOutlineFont = true;
    Font::Substitute substitute;
    substitute.matchText1[0] = substitute.matchText2[0] = L"Arial";
    font->SetSubstitute(substitute);
    plain = trackers->GetFontID(font, 0x000000, false, 12.0);
    red = trackers->GetFontID(font, 0xFF0000, false, 9.0);
    substitute.matchText1[0] = substitute.matchText2[0] = L"Times New Roman";
    font->SetSubstitute(substitute);
    times = trackers->GetFontID(font, 0x000000, false, 12.0);
    substitute.matchText1[0] = substitute.matchText2[0] = L"Arial Bold";
    font->SetSubstitute(substitute);
    bold = trackers->GetFontID(font, 0x000000, false, 12.0);
  }
  std::shared_ptr<FontTrackers> trackers;
  FontID plain = 0, red = 0, times = 0, bold = 0;
};

std::string SlideBetween(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  if (a == std::string::npos)
    return std::string();
  const size_t b = text.find(to, a + from.size());
  return text.substr(a + from.size(), b == std::string::npos ? std::string::npos : b - a - from.size());
}

TEST(Presentation, TextStylesSqueezeOrSpreadTheLineToItsWidth) {
  SlideFonts fonts;
  Options options;
  // A 100-point wide token whose estimated width is set, so that the ratio
  // of its width to the estimate is the case's.
  struct Case {
    const char16_t* text;
    double ratio;
    double fontSize;
    FontID SlideFonts::*font;
    const char* scale;
    const char* spacing;
  } cases[] = {
      {u"word", 100, 12, &SlideFonts::plain, "100%", "-0.17pt"},
      {u"word", 80, 12, &SlideFonts::plain, "83%", "-0.55pt"},
      {u"word", 60, 12, &SlideFonts::plain, "57%", "0.00pt"},
      {u"word", 110, 12, &SlideFonts::plain, "107%", "0.00pt"},
      // Above 28 half points the band of small changes is left.
      {u"word", 100, 15, &SlideFonts::plain, "97%", "0.00pt"},
      // Times New Roman is wider than its estimate says.
      {u"word", 110, 12, &SlideFonts::times, "105%", "0.00pt"},
      // One character that is no number stays within 80 and 120 per cent.
      {u"x", 40, 12, &SlideFonts::plain, "80%", "0.00pt"},
      {u"x", 150, 12, &SlideFonts::plain, "120%", "0.00pt"},
      {u"7", 40, 12, &SlideFonts::plain, "50%", "0.00pt"},
      // Past 70 units: the smaller offset and the (c - 2.5) spacing.
      {u"a line of running text that is longer than seventy characters, as prose is", 60, 12,
       &SlideFonts::plain, "58%", "0.00pt"},
      {u"a line of running text that is longer than seventy characters, as prose is", 98, 12,
       &SlideFonts::plain, "100%", "-0.23pt"},
  };
  for (const Case& c : cases) {
    RegionList list({Line(c.text, 100, 10, 200, 22)});
    TextToken& t = *list.tokens[0];
    t.SetChars(t.GetText(), FontIDs(t.GetText().size(), fonts.*c.font), t.GetXPoses(), GlyphGeometries());
    t.fontSize = c.fontSize;
    t.measuredLength = 100 * 100 / c.ratio;
    PresentationProbe writer(fonts.trackers, options);
    writer.WriteTextTokenToContentStyles(&t);
    const std::string xml = writer.Text();
    EXPECT_EQ(SlideBetween(xml, "style:text-scale=\"", "\""), c.scale) << c.ratio << " " << c.fontSize << xml;
    EXPECT_EQ(SlideBetween(xml, "fo:letter-spacing=\"", "\""), c.spacing) << c.ratio << " " << c.fontSize;
    EXPECT_EQ(SlideBetween(xml, "<style:style style:name=\"", "\""), "T" + std::to_string(fonts.*c.font));
  }
}

TEST(Presentation, ATextStyleIsWrittenOncePerFontWithItsWeightAndColour) {
  SlideFonts fonts;
  Options options;
  RegionList list({Line(u"Arial Bold", 100, 10, 200, 22), Line(u"red", 100, 30, 130, 40),
                   Line(u"again", 100, 50, 300, 62)});
  const FontID ids[] = {fonts.bold, fonts.red, fonts.bold};
  for (size_t i = 0; i < 3; ++i) {
    TextToken& t = *list.tokens[i];
    t.SetChars(t.GetText(), FontIDs(t.GetText().size(), ids[i]), t.GetXPoses(), GlyphGeometries());
    t.measuredLength = 100;
  }
  PresentationProbe writer(fonts.trackers, options);
  for (size_t i = 0; i < 3; ++i)
    writer.WriteTextTokenToContentStyles(list[i]);
  const std::string xml = writer.Text();
  const std::string boldStyle = SlideBetween(xml, "style:name=\"T" + std::to_string(fonts.bold) + "\"", "</style:style>");
  EXPECT_NE(boldStyle.find("fo:font-family=\"Arial\""), std::string::npos) << boldStyle;
  EXPECT_NE(boldStyle.find("fo:font-weight=\"bold\" style:font-weight-asian=\"bold\""), std::string::npos);
  EXPECT_EQ(boldStyle.find("fo:color"), std::string::npos) << "black writes no colour";
  // The first token's width ratio (100) holds, not the third's (200).
  EXPECT_NE(boldStyle.find("style:text-scale=\"100%\""), std::string::npos) << boldStyle;
  const std::string redStyle = SlideBetween(xml, "style:name=\"T" + std::to_string(fonts.red) + "\"", "</style:style>");
  EXPECT_NE(redStyle.find("fo:color=\"#ff0000\""), std::string::npos) << redStyle;
  EXPECT_NE(redStyle.find("fo:font-size=\"9pt\" style:font-size-asian=\"9pt\""), std::string::npos);
  size_t styles = 0;
  for (size_t at = xml.find("<style:style "); at != std::string::npos; at = xml.find("<style:style ", at + 1))
    ++styles;
  EXPECT_EQ(styles, 2u);
}

TEST(Presentation, AParagraphIsOneBoxWithBreaksAfterShortLines) {
  SlideFonts fonts;
  Options options;
  // An indented first line, a full line, a short one, then the last line,
  // nearly full; then a region of one line.
  std::vector<RegionToken> specs = {Line(u"Indented head", 136, 10, 400, 22), Line(u"full line", 100, 24, 400, 36),
                                    Line(u"short", 100, 38, 200, 50), Line(u"last & <end>", 100, 52, 390, 64),
                                    Line(u"alone", 100, 80, 160, 92)};
  specs[4].paragraph = 1;
  for (RegionToken& s : specs)
    s.font = fonts.red;
  RegionList list(specs);
  for (size_t i = 0; i < specs.size(); ++i)
    list.tokens[i]->measuredLength = list.tokens[i]->right - list.tokens[i]->left;
  PresentationProbe styles(fonts.trackers, options);
  Token* t = list[0];
  styles.WriteParagraphTextTokensToContentStyles(t);
  EXPECT_EQ(t, list[3]) << "the region's last token";
  t = list[4];
  styles.WriteParagraphTextTokensToContentStyles(t);
  EXPECT_EQ(t, list[4]);
  const std::string css = styles.Text();
  const std::string first = SlideBetween(css, "style:name=\"P0000000\"", "</style:style>");
  // 36 points of indent; the bottoms 42 points apart over four lines.
  EXPECT_NE(first.find("fo:text-indent=\"1.27cm\" style:line-height-at-least=\"0.37cm\""), std::string::npos) << first;
  const std::string single = SlideBetween(css, "style:name=\"P0000001\"", "</style:style>");
  EXPECT_NE(single.find("fo:text-indent=\"0.00cm\" style:line-height-at-least=\"0.06cm\""), std::string::npos)
      << single;

  PresentationProbe body(fonts.trackers, options);
  t = list[0];
  body.WriteParagraphTextTokensToContentBody(t);
  EXPECT_EQ(t, list[3]);
  const std::string box = body.Text();
  EXPECT_NE(box.find("draw:text-style-name=\"P0000000\""), std::string::npos);
  EXPECT_NE(box.find("svg:width=\"10.583333cm\" svg:height=\"1.905000cm\" svg:x=\"3.527778cm\" svg:y=\"0.352778cm\""),
            std::string::npos)
      << box;
  const std::string T = "<text:span text:style-name=\"T" + std::to_string(fonts.red) + "\">";
  // Lines ending short of nine tenths of the box break, the last one only
  // when it is shorter than a tenth.
  EXPECT_NE(box.find(T + "Indented head<text:line-break /></text:span>\n" + T + "full line</text:span>\n" + T +
                     "short<text:line-break /></text:span>\n" + T + "last &amp; &lt;end&gt;</text:span>\n</text:p>"),
            std::string::npos)
      << box;
  // The lone line in a box of its own, 10 per cent wider, a quarter lower.
  PresentationProbe line(fonts.trackers, options);
  line.WriteTextTokenToContentBody(list[4]);
  EXPECT_NE(line.Text().find("svg:width=\"2.328333cm\" svg:height=\"0.423333cm\" svg:x=\"3.527778cm\" "
                             "svg:y=\"2.928056cm\""),
            std::string::npos)
      << line.Text();
  EXPECT_EQ(ThrownCode([&] {
              Token* none = nullptr;
              body.WriteParagraphTextTokensToContentBody(none);
            }),
            "WRT::wrongParam");
}

// Two lines that overlap would give a negative least line height, a length
// the presentation readers refuse: the height is held at nothing.
TEST(Presentation, OverlappingLinesGiveNoNegativeLineHeight) {
  SlideFonts fonts;
  Options options;
  std::vector<RegionToken> specs = {Line(u"upper", 100, 10, 300, 30), Line(u"lower", 100, 20, 300, 40)};
  for (RegionToken& s : specs)
    s.font = fonts.plain;
  RegionList list(specs);
  PresentationProbe styles(fonts.trackers, options);
  Token* t = list[0];
  styles.WriteParagraphTextTokensToContentStyles(t);
  EXPECT_EQ(t, list[1]);
  EXPECT_NE(styles.Text().find("style:line-height-at-least=\"0.00cm\""), std::string::npos) << styles.Text();
}

TEST(Presentation, RunsOfOneTokenFollowEachOtherWithoutABlank) {
  // A reader folds a line feed between spans into a blank: a letter and its
  // index ("z" and "1" in two fonts) would read as two words.
  SlideFonts fonts;
  Options options;
  std::vector<RegionToken> specs = {Line(u"Sei z1 in X", 100, 10, 390, 22), Line(u"next line", 100, 24, 400, 36),
                                    Line(u"z1", 100, 80, 112, 92)};
  specs[2].paragraph = 1;
  RegionList list(specs);
  const auto twoFonts = [&](TextToken& t, size_t index) {
    FontIDs ids(t.GetText().size(), fonts.plain);
    ids[index] = fonts.red;
    t.SetChars(t.GetText(), ids, t.GetXPoses(), GlyphGeometries());
    t.measuredLength = t.right - t.left;
  };
  twoFonts(*list.tokens[0], 5);
  list.tokens[1]->SetChars(list.tokens[1]->GetText(), FontIDs(9, fonts.plain), list.tokens[1]->GetXPoses(),
                           GlyphGeometries());
  list.tokens[1]->measuredLength = 300;
  twoFonts(*list.tokens[2], 1);
  const std::string P = "<text:span text:style-name=\"T" + std::to_string(fonts.plain) + "\">";
  const std::string R = "<text:span text:style-name=\"T" + std::to_string(fonts.red) + "\">";

  PresentationProbe paragraph(fonts.trackers, options);
  Token* t = list[0];
  paragraph.WriteParagraphTextTokensToContentBody(t);
  EXPECT_EQ(t, list[1]);
  // Between two lines the line feed stays: it is the blank between them.
  EXPECT_NE(paragraph.Text().find(">" + P + "Sei z</text:span>" + R + "1</text:span>" + P + " in X</text:span>\n" +
                                  P + "next line</text:span>\n</text:p>"),
            std::string::npos)
      << paragraph.Text();

  PresentationProbe lone(fonts.trackers, options);
  lone.WriteTextTokenToContentBody(list[2]);
  EXPECT_NE(lone.Text().find(">" + P + "z</text:span>" + R + "1</text:span>\n</text:p>"), std::string::npos)
      << lone.Text();
}

// The estimate of a line: each character's advance at its font's size, a
// trailing blank left out. A character the face cannot measure counts as the
// line's mean advance; taking the line's width in points as its advance per
// point would count it as size times the whole line, and squeeze the box to
// half. A FontID that names no tracker adds nothing and is refused a style.
TEST(Presentation, EstimatesCountUnmeasuredCharactersAsTheLinesMeanAdvance) {
  SlideFonts fonts;
  Options options;
  RegionList list({Line(u"\uE000\uE001 ", 100, 10, 140, 22), Line(u"ab", 100, 30, 112, 42),
                   Line(u"ab", 100, 50, 112, 62), Line(u"ab", 100, 70, 112, 82)});
  for (size_t i = 0; i < 3; ++i)
    list.tokens[i]->SetChars(list.tokens[i]->GetText(), FontIDs(list.tokens[i]->GetText().size(), fonts.plain),
                             list.tokens[i]->GetXPoses(), GlyphGeometries());
  FontIDs mixed = {fonts.plain, 1000};
  list.tokens[2]->SetChars(u"ab", mixed, list.tokens[2]->GetXPoses(), GlyphGeometries());
  list.tokens[3]->SetChars(u"ab", FontIDs(2, 1000), list.tokens[3]->GetXPoses(), GlyphGeometries());
  PresentationProbe writer(fonts.trackers, options);
  // Two unmeasured characters of a 40-point line, the blank not counted.
  EXPECT_NEAR(writer.Experimental_GetTokenLengthInWord(list[0]), 40, 1e-9);
  writer.WriteTextTokenToContentStyles(list[0]);
  EXPECT_EQ(SlideBetween(writer.Text(), "style:text-scale=\"", "\""), "100%") << writer.Text();
  const double ab = writer.Experimental_GetTokenLengthInWord(list[1]);
  EXPECT_GT(ab, 5);
  EXPECT_LT(ab, 24) << "two letters at 12 points";
  EXPECT_NEAR(writer.Experimental_GetTokenLengthInWord(list[2]), ab / 2, ab / 4) << "the unknown FontID adds nothing";
  EXPECT_EQ(writer.Experimental_GetTokenLengthInWord(list[3]), 0);
  EXPECT_EQ(ThrownCode([&] { writer.WriteTextTokenToContentStyles(list[3]); }), "WRT::inconsistency");
  // FontID 1 is below the flags' size but no tracker has it: the usual font.
  list.tokens[3]->SetChars(u"ab", FontIDs(2, 1), list.tokens[3]->GetXPoses(), GlyphGeometries());
  PresentationProbe plain(fonts.trackers, options);
  plain.WriteTextTokenToContentStyles(list[3]);
  EXPECT_NE(plain.Text().find("style:name=\"T1\""), std::string::npos) << plain.Text();
  EXPECT_NE(plain.Text().find("fo:font-family=\"Times New Roman\""), std::string::npos) << plain.Text();
  EXPECT_NE(plain.Text().find("fo:font-size=\"12pt\""), std::string::npos) << plain.Text();
}

// A paragraph box takes the following lines while they are selected text
// marked as lines of the same paragraph region; a column mark does not part
// them. The text styles put each further attribute group on a line of its
// own.
TEST(Presentation, AParagraphRegionIsItsNumbersSelectedLines) {
  SlideFonts fonts;
  Options options;
  std::vector<RegionToken> specs = {Line(u"one", 100, 10, 300, 22), Line(u"two", 100, 24, 300, 36),
                                    Line(u"three", 100, 38, 300, 50), Line(u"four", 100, 52, 300, 64),
                                    Line(u"five", 100, 66, 300, 78)};
  specs[1].colParIndex = 2;
  specs[3].paragraph = 1;
  for (RegionToken& s : specs)
    s.font = fonts.bold;
  RegionList list(specs);
  Token* t = list[0];
  PresentationProbe writer(fonts.trackers, options);
  writer.WriteParagraphTextTokensToContentBody(t);
  EXPECT_EQ(t, list[2]);
  list.tokens[3]->paragraph = 0;
  list.tokens[3]->inParagraph = false;
  t = list[0];
  writer.WriteParagraphTextTokensToContentStyles(t);
  EXPECT_EQ(t, list[2]) << "a line outside every paragraph region ends it";
  list.tokens[3]->inParagraph = true;
  list.tokens[3]->selected = false;
  t = list[0];
  writer.WriteParagraphTextTokensToContentStyles(t);
  EXPECT_EQ(t, list[2]) << "an unselected line ends it";
  list.tokens[3]->selected = true;
  t = list[0];
  writer.WriteParagraphTextTokensToContentStyles(t);
  EXPECT_EQ(t, list[4]);
  const std::string xml = writer.Text();
  EXPECT_NE(xml.find("fo:text-align=\"start\" fo:text-indent=\"0.00cm\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<style:text-properties fo:font-family=\"Arial\" style:font-family-generic=\"roman\" "
                     "style:font-pitch=\"variable\" fo:font-size=\"12pt\""),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("\"12pt\"\nfo:font-weight=\"bold\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("\"bold\"\nstyle:text-scale=\""), std::string::npos) << xml;
  list.tokens[0]->kind = Token::Bitmap;
  t = list[0];
  EXPECT_EQ(ThrownCode([&] { writer.WriteParagraphTextTokensToContentBody(t); }), "WRT::operationNotAvailable");
}

TEST(Presentation, RegionWritersGatherTheirRegionOrEndTheWalk) {
  std::vector<RegionToken> specs = {Line(u"a", 10, 10, 20, 20), Line(u"b", 10, 22, 20, 32),
                                    Line(u"c", 10, 40, 20, 50)};
  specs[2].paragraph = 1;
  RegionList list(specs);
  std::vector<Token*> tokens = {list[2]};
  Token* current = list[0];
  EXPECT_TRUE(TokenRegions::Gather(current, tokens));
  EXPECT_EQ(tokens, (std::vector<Token*>{list[0], list[1]}));
  EXPECT_EQ(current, list[1]);
  current = list[2];
  EXPECT_TRUE(TokenRegions::Gather(current, tokens));
  EXPECT_EQ(current, nullptr) << "the region ended the list";
  list.tokens[0]->selected = false;
  current = list[0];
  EXPECT_FALSE(TokenRegions::Gather(current, tokens));
  EXPECT_TRUE(tokens.empty());
  EXPECT_EQ(current, nullptr);
  current = nullptr;
  EXPECT_EQ(ThrownCode([&] { TokenRegions::Gather(current, tokens); }), "WRT::wrongParam");
}

std::string SlideProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }
std::string SlideCorpus(const std::string& name) { return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + name; }

// The package's structure as python3-odf and zipfile read it: the entries
// in order, the mimetype's compression, the manifest's paths, and for each
// slide its background fill and the pictures its frames show.
std::string SlideStructure(const std::string& odp) {
  const std::string script =
      "import sys, zipfile\n"
      "from odf.opendocument import load\n"
      "from odf import draw\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "print(' '.join(i.filename for i in z.infolist()))\n"
      "print('stored' if z.infolist()[0].compress_type == 0 else 'deflated')\n"
      "doc = load(sys.argv[1])\n"
      "from odf import style\n"
      "styles = {s.getAttribute('name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}\n"
      "for page in doc.getElementsByType(draw.Page):\n"
      "    s = styles[page.getAttribute('stylename')]\n"
      "    fill = s.getElementsByType(style.DrawingPageProperties)[0].getAttribute('fillimagename')\n"
      "    pics = [i.getAttribute('href') for i in page.getElementsByType(draw.Image)]\n"
      "    # odfpy shows a blank of a name as _20_\n"
      "    print(page.getAttribute('name').replace('_20_', ' '), fill, ' '.join(pics))\n"
      "for f in doc.getElementsByType(draw.Frame):\n"
      "    t = f.getAttribute('textstylename')\n"
      "    if t and t != 'P1' and t not in styles: print('missing', t)\n"
      "from odf import text\n"
      "for s in doc.body.getElementsByType(text.Span):\n"
      "    if s.getAttribute('stylename') not in styles: print('missing', s.getAttribute('stylename'))\n";
  const std::string file = odp + ".py";
  KOB::FileWriteContent(WidePath(file), script);
  return RunCommand("/usr/bin/python3 '" + file + "' '" + odp + "' 2>&1");
}

TEST(Presentation, SlidesCarryThePageDrawnWithoutItsText) {
  const std::string dir = MakeScratchDir("presentation_shapes");
  const std::string pdf = dir + "/shapes.pdf", odp = dir + "/shapes.odp";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --shapes 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  RunCommand("'" + SlideProbe() + "' convert '" + pdf + "' --to odp '" + odp + "' 2>&1", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(SlideStructure(odp), "mimetype styles.xml content.xml Pictures/bg000001.jpg META-INF/manifest.xml\n"
                            "stored\nSlide 1 bg1 \n");
  EXPECT_EQ(RunCommand("unzip -p '" + odp + "' META-INF/manifest.xml | grep -o 'full-path=\"[^\"]*\"' | tr '\\n' ' '"),
            "full-path=\"/\" full-path=\"styles.xml\" full-path=\"content.xml\" "
            "full-path=\"Pictures/bg000001.jpg\" ");
  // The stored mimetype first is what tells the file's type to those that
  // sniff it (file managers, mail programs), as the package format asks.
  EXPECT_EQ(RunCommand("file -b '" + odp + "'"), "OpenDocument Presentation\n");
  EXPECT_NE(RunCommand("unzip -p '" + odp + "' styles.xml").find("fo:page-width=\"21.590cm\" "
                                                                   "fo:page-height=\"27.940cm\" "
                                                                   "style:print-orientation=\"portrait\""),
            std::string::npos);
  // The background is the page at 150 dpi without its title.
  RunCommand("unzip -p '" + odp + "' Pictures/bg000001.jpg | convert jpg:- '" + dir + "/bg.ppm'; pdftoppm -r "
             "150 -singlefile '" + pdf + "' '" + dir + "/page'");
  PixelDistance::Image background, page;
  ASSERT_TRUE(PixelDistance::Read(dir + "/bg.ppm", background));
  ASSERT_TRUE(PixelDistance::Read(dir + "/page.ppm", page));
  const PixelDistance::Result diff = PixelDistance::Compare(page, background);
  EXPECT_TRUE(diff.sameSize);
  EXPECT_LT(diff.InkShare(), 4.0) << PixelDistance::ToJson(diff);
  size_t titleInk = 0, backgroundInk = 0;
  for (size_t y = 90; y < 140; ++y)
    for (size_t x = 100; x < 600; ++x) {
      const size_t at = (y * page.width + x) * 3;
      titleInk += page.rgb[at] < 128;
      backgroundInk += background.rgb[at] < 200;
    }
  EXPECT_GT(titleInk, 300u);
  EXPECT_EQ(backgroundInk, 0u) << "the title is a text box, not part of the picture";
  // LibreOffice draws the slide as the page: the shapes where they are,
  // the title as text.
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo '" + odp + "' >/dev/null 2>&1");
  const std::string back = dir + "/lo/shapes.pdf";
  EXPECT_NE(RunCommand("pdfinfo '" + back + "'").find("Page size:       612 x 792 pts"), std::string::npos);
  EXPECT_EQ(RunCommand("pdftotext '" + back + "' - | tr -s ' \\n' ' '"), RunCommand("pdftotext '" + pdf +
                                                                                     "' - | tr -s ' \\n' ' '"));
  RunCommand("pdftoppm -r 72 -singlefile '" + back + "' '" + dir + "/slide'; pdftoppm -r 72 -singlefile '" + pdf +
             "' '" + dir + "/source'");
  PixelDistance::Image slide, source;
  ASSERT_TRUE(PixelDistance::Read(dir + "/slide.ppm", slide));
  ASSERT_TRUE(PixelDistance::Read(dir + "/source.ppm", source));
  const PixelDistance::Result drawn = PixelDistance::Compare(source, slide);
  EXPECT_LT(drawn.InkShare(), 8.0) << PixelDistance::ToJson(drawn);
  struct Sample {
    int x, y;
    uint8_t r, g, b;
  };
  for (const Sample& s : std::vector<Sample>{{200, 350, 255, 0, 0},
                                             {200, 540, 0, 153, 0},
                                             {435, 380, 0, 0, 255},
                                             {450, 330, 255, 255, 255},
                                             {130, 620, 255, 255, 255}}) {
    const uint8_t* p = slide.rgb.data() + (static_cast<size_t>(s.y) * slide.width + static_cast<size_t>(s.x)) * 3;
    EXPECT_LE(std::abs(p[0] - s.r) + std::abs(p[1] - s.g) + std::abs(p[2] - s.b), 90) << s.x << "," << s.y;
  }
}

TEST(Presentation, PicturesAreNumberedBitmapsAcrossTheSlides) {
  const std::string dir = MakeScratchDir("presentation_pictures");
  const std::string odp = dir + "/six.odp";
  int status = -1;
  RunCommand("'" + SlideProbe() + "' convert '" + SlideCorpus("007-imagemagick-images/imagemagick-images.pdf") +
                 "' --to odp '" + odp + "' 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  std::string entries = "mimetype styles.xml content.xml", slides, pictures, backgrounds;
  for (int i = 0; i < 6; ++i) {
    const std::string bmp = "Pictures/100000000" + std::to_string(i) + ".bmp";
    entries += " Pictures/bg00000" + std::to_string(i + 1) + ".jpg " + bmp;
    pictures += bmp + " ";
    backgrounds += " Pictures/bg00000" + std::to_string(i + 1) + ".jpg";
    slides += "Slide " + std::to_string(i + 1) + " bg" + std::to_string(i + 1) + " " + bmp + "\n";
  }
  EXPECT_EQ(SlideStructure(odp), entries + " META-INF/manifest.xml\nstored\n" + slides);
  EXPECT_EQ(RunCommand("unzip -p '" + odp + "' META-INF/manifest.xml | grep -c 'image/bmp'"), "6\n");
  // A reader that takes a package's parts from its manifest finds every
  // picture, and meets no entry the package lacks.
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import sys\nfrom odf.opendocument import load\n"
                       "print(' '.join(sorted(load(sys.argv[1]).Pictures)))\" '" +
                       odp + "' 2>&1"),
            pictures + backgrounds.substr(1) + "\n");
  EXPECT_EQ(RunCommand("unzip -p '" + odp + "' Pictures/1000000003.bmp | identify -format '%m %wx%h' -"), "BMP3 8x8");
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo '" + odp + "' >/dev/null 2>&1");
  EXPECT_NE(RunCommand("pdfinfo '" + dir + "/lo/six.pdf'").find("Pages:           6\n"), std::string::npos);

  // A picture of text: the page's picture is a frame of its own, the
  // background white, and LibreOffice shows both with the text.
  const std::string image = dir + "/image.odp";
  const std::string pdf = SlideCorpus("003-pdflatex-image/pdflatex-image.pdf");
  RunCommand("'" + SlideProbe() + "' convert '" + pdf + "' --to odp '" + image + "' 2>&1", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("unzip -p '" + image + "' Pictures/1000000000.bmp | identify -format '%wx%h' -"), "300x200");
  EXPECT_EQ(RunCommand("unzip -p '" + image + "' Pictures/bg000001.jpg | convert - -format '%[fx:minima]' info:"),
            "1");
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo '" + image + "' >/dev/null 2>&1");
  EXPECT_EQ(RunCommand("pdfimages -list '" + dir + "/lo/image.pdf' | tail -n +3 | awk '{print $4 \"x\" $5}'"),
            "1240x1754\n300x200\n");
  EXPECT_EQ(RunCommand("pdftotext '" + dir + "/lo/image.pdf' - | tr -s ' \\n' ' '"),
            RunCommand("pdftotext '" + pdf + "' - | tr -s ' \\n' ' '"));
}

TEST(Presentation, SideBySideColumnsAreReadColumnByColumn) {
  // A two-column article: each column's lines are boxes of their own in
  // column order, so LibreOffice gives back the text in the order the
  // source holds it; every box and span names a style that exists.
  const std::string dir = MakeScratchDir("presentation_columns");
  const std::string odp = dir + "/columns.odp", pdf = SlideCorpus("026-latex-multicolumn/multicolumn.pdf");
  int status = -1;
  RunCommand("'" + SlideProbe() + "' convert '" + pdf + "' --to odp '" + odp + "' 2>&1", &status);
  ASSERT_EQ(status, 0);
  const std::string structure = SlideStructure(odp);
  EXPECT_EQ(structure.find("missing"), std::string::npos) << structure;
  EXPECT_NE(structure.find("Slide 3 bg3"), std::string::npos) << structure;
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo '" + odp + "' >/dev/null 2>&1");
  const std::string ratio = RunCommand(
      "/usr/bin/python3 -c \"import sys,re,difflib,subprocess\n"
      "t=lambda p: re.sub(r'\\s+','',subprocess.run(['pdftotext','-raw',p,'-'],capture_output=True).stdout.decode())\n"
      "print(round(difflib.SequenceMatcher(None,t(sys.argv[1]),t(sys.argv[2]),autojunk=False).ratio(),2))\" '" +
      pdf + "' '" + dir + "/lo/columns.pdf'");
  EXPECT_GE(std::atof(ratio.c_str()), 0.9) << ratio;
}

TEST(Presentation, ReportersReachTheMonitorFromTwoPagesOn) {
  // Two pages: the drawing stage (2), then the writing stage (0) with the
  // backgrounds drawn (3) under it; one page: neither stage is announced.
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::string dir = MakeScratchDir("presentation_progress");
  for (uint32_t pages : {2u, 1u}) {
    auto file = std::make_shared<MUZ::IO::File>(
        WidePath(SlideCorpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf")), false, true);
    auto pdf = std::make_shared<MUZ::DAL::Document>(file, nullptr, MUZ::DAL::Core::Settings(), nullptr);
    auto doc = std::make_shared<PDF::Document>(Options(), pdf, false, nullptr);
    for (uint32_t p = 1; p <= pages; ++p)
      doc->GetPage(p)->Select();
    RecordingMonitor monitor;
    const std::string out = dir + "/p" + std::to_string(pages) + ".odp";
    ASSERT_EQ(ThrownCode([&] { doc->ConvertToODP(WidePath(out), &monitor); }), "");
    const std::vector<int>& m = monitor.messages;
    const auto at = [&](int message) { return std::find(m.begin(), m.end(), message) - m.begin(); };
    const long n = static_cast<long>(m.size());
    if (pages == 2) {
      EXPECT_LT(at(ProgressMonitor::PreConversion), at(ProgressMonitor::Generic));
      EXPECT_LT(at(ProgressMonitor::Generic), at(ProgressMonitor::BackgroundImage));
      EXPECT_LT(at(ProgressMonitor::BackgroundImage), n);
    } else {
      EXPECT_EQ(at(ProgressMonitor::PreConversion), n);
      EXPECT_EQ(at(ProgressMonitor::Generic), n);
      EXPECT_EQ(at(ProgressMonitor::BackgroundImage), n);
    }
    EXPECT_EQ(RunCommand("zipinfo -1 '" + out + "' | grep -c '^Pictures/bg'"), std::to_string(pages) + "\n");
  }
}

TEST(Presentation, RefusalsLeaveTheTargetAsItWas) {
  const std::string dir = MakeScratchDir("presentation_refusals");
  const std::string target = dir + "/old.odp";
  KOB::FileWriteContent(WidePath(target), std::string("old bytes"));
  int status = -1;
  const std::string pdf = SlideCorpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  // Cancelled part way: the old file stays, nothing beside it.
  std::string said = RunCommand("'" + SlideProbe() + "' convert '" + pdf + "' --to odp '" + target +
                                    "' --abort-after 3 2>&1",
                                &status);
  EXPECT_NE(said.find("KOB::aborted"), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(target), "old bytes");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "old.odp\n");
  // A page whose background would pass the rendering cap: the renderer's
  // refusal ends the conversion, nothing is left beside the target.
  const std::string huge = dir + "/huge.pdf";
  {
    std::string page = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count "
                       "1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 14400 14400]>>endobj\ntrailer<</Root "
                       "1 0 R>>\n%%EOF\n";
    KOB::FileWriteContent(WidePath(huge), page);
  }
  said = RunCommand("'" + SlideProbe() + "' convert '" + huge + "' --to odp '" + target + "' 2>&1", &status);
  EXPECT_EQ(WEXITSTATUS(status), 1) << said;
  EXPECT_NE(said.find("WRT::wrongParam"), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(target), "old bytes");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "huge.pdf\nold.odp\n");
  // A page of more pictures than a presentation takes: refused, no file.
  const std::string many = dir + "/many.pdf";
  const std::string script =
      "import sys\n"
      "n, w = int(sys.argv[2]), 11\n"
      "img = bytes((i * 7) % 256 for i in range(w * w * 3))\n"
      "content = ''.join(f'q 1 0 0 1 {i % 600} {(i // 600) % 780} cm /Im0 Do Q\\n' for i in range(n)).encode()\n"
      "objs = [b'<</Type/Catalog/Pages 2 0 R>>', b'<</Type/Pages/Kids[3 0 R]/Count 1>>',\n"
      "        b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Resources<</XObject<</Im0 5 0 R>>>>/Contents 4 0 R>>',\n"
      "        b'<</Length %d>>stream\\n' % len(content) + content + b'\\nendstream',\n"
      "        b'<</Type/XObject/Subtype/Image/Width 11/Height 11/ColorSpace/DeviceRGB/BitsPerComponent 8/Length %d>>"
      "stream\\n' % len(img) + img + b'\\nendstream']\n"
      "out, offs = b'%PDF-1.4\\n', []\n"
      "for i, o in enumerate(objs):\n"
      "    offs.append(len(out)); out += b'%d 0 obj\\n' % (i + 1) + o + b'\\nendobj\\n'\n"
      "x = len(out)\n"
      "out += b'xref\\n0 6\\n0000000000 65535 f \\n' + b''.join(b'%010d 00000 n \\n' % o for o in offs)\n"
      "out += b'trailer<</Size 6/Root 1 0 R>>\\nstartxref\\n%d\\n%%%%EOF\\n' % x\n"
      "open(sys.argv[1], 'wb').write(out)\n";
  KOB::FileWriteContent(WidePath(dir + "/many.py"), script);
  RunCommand("/usr/bin/python3 '" + dir + "/many.py' '" + many + "' 100001", &status);
  ASSERT_EQ(status, 0);
  said = RunCommand("'" + SlideProbe() + "' convert '" + many + "' --to odp '" + target + "' 2>&1", &status);
  EXPECT_NE(said.find("WRT::notEnoughResources"), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(target), "old bytes");
  // Thousands are written, each a frame and a bitmap.
  RunCommand("/usr/bin/python3 '" + dir + "/many.py' '" + many + "' 3000", &status);
  ASSERT_EQ(status, 0);
  said = RunCommand("'" + SlideProbe() + "' convert '" + many + "' --to odp '" + dir + "/many.odp' 2>&1", &status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_EQ(RunCommand("zipinfo -1 '" + dir + "/many.odp' | grep -c '^Pictures/1[0-9]*\\.bmp$'"), "3000\n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/many.odp' content.xml | grep -c '<draw:image '"), "3000\n");
  RunCommand("rm -f '" + dir + "/many.odp' '" + dir + "/many.pdf' '" + dir + "/many.py'");
  // A smaller resolution draws it.
  said = RunCommand("'" + SlideProbe() + "' convert '" + huge + "' --to odp '" + target + "' --option ImageSPI=18 2>&1",
                    &status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_EQ(RunCommand("unzip -p '" + target + "' Pictures/bg000001.jpg | identify -format '%wx%h' -"), "3600x3600");
}

TEST(Presentation, TheSlideSizeIsTheLargestWidthAndHeightOfThePages) {
  // Pages of given sides, nothing selected on them: each slide holds its
  // forms element alone, and the one layout takes the widest width and the
  // tallest height (whole points), portrait only when taller than wide.
  const std::string dir = MakeScratchDir("presentation_sizes");
  struct Case {
    std::vector<std::pair<double, double>> sides;
    const char* layout;
  };
  const std::vector<Case> cases = {
      {{{612, 792}}, "fo:page-width=\"21.590cm\" fo:page-height=\"27.940cm\" style:print-orientation=\"portrait\""},
      {{{500.7, 500.2}}, "fo:page-width=\"17.639cm\" fo:page-height=\"17.639cm\" style:print-orientation=\"landscape\""},
      {{{595, 842}, {842, 595}},
       "fo:page-width=\"29.704cm\" fo:page-height=\"29.704cm\" style:print-orientation=\"landscape\""}};
  int n = 0;
  for (const Case& c : cases) {
    auto document = std::make_shared<TestDocument>();
    ConversionPages pages;
    for (const auto& side : c.sides)
      pages.push_back({document->AddPage(side.first, side.second), {}});
    const std::string odp = dir + "/s" + std::to_string(++n) + ".odp";
    ASSERT_EQ(ThrownCode([&] { PDF2OOoImpress writer(pages, Options(), WidePath(odp), nullptr); }), "");
    const std::string styles = RunCommand("unzip -p '" + odp + "' styles.xml");
    EXPECT_NE(styles.find(c.layout), std::string::npos) << styles;
    const std::string content = RunCommand("unzip -p '" + odp + "' content.xml");
    // These pages draw no background picture: their fill images and slide
    // styles name pictures that the package does not hold.
    EXPECT_EQ(RunCommand("zipinfo -1 '" + odp + "' | tr '\\n' ' '"),
              "mimetype styles.xml content.xml META-INF/manifest.xml ");
    for (size_t i = 1; i <= c.sides.size(); ++i) {
      const std::string slide = SlideBetween(content, "<draw:page draw:name=\"Slide " + std::to_string(i) + "\"",
                                             "</draw:page>");
      EXPECT_EQ(slide.substr(slide.find('\n') + 1),
                "<office:forms form:automatic-focus=\"false\" form:apply-design-mode=\"false\"/>\n")
          << content;
      EXPECT_NE(styles.find("<draw:fill-image draw:name=\"bg" + std::to_string(i) + "\" xlink:href=\"Pictures/bg00000" +
                            std::to_string(i) + ".jpg\""),
                std::string::npos)
          << styles;
      EXPECT_NE(content.find("draw:fill-image-name=\"bg" + std::to_string(i) + "\""), std::string::npos) << content;
    }
  }
}

TEST(Presentation, AListWithoutPagesOrWithAMissingPageMakesNoFile) {
  const std::string dir = MakeScratchDir("presentation_no_page");
  const std::string odp = dir + "/none.odp";
  struct Case {
    size_t entries;
    const char* code;
  };
  for (const Case& c : std::vector<Case>{{0, "WRT::operationNotAvailable"}, {1, "WRT::wrongParam"}}) {
    const ConversionPages pages(c.entries);
    EXPECT_EQ(ThrownCode([&] { PDF2OOoImpress writer(pages, Options(), WidePath(odp), nullptr); }), c.code);
    EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
