// Pictures and shapes anchored to the paragraphs beside them: which
// paragraph each goes with, how the writers place it from that paragraph's
// top, and where LibreOffice, python-docx and odfpy find it.
#include "engine/tokens/ShapeBlock.h"
#include "engine/writers/document/DOCXDocumentWriter.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/ODTDocumentWriter.h"
#include "engine/writers/document/PDF2Document.h"
#include "engine/writers/document/RTFDocumentWriter.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RtfOfPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// A line of one run from 72 to 300 standing on bottom, 12 points high, of
// paragraph number paragraph (-1: a line of its own).
DocLine AnchoredLine(double bottom, const std::u16string& text, int paragraph) {
  DocLine line;
  line.left = 72;
  line.right = 300;
  line.top = bottom - 12;
  line.RowBaseline = bottom;
  line.paragraph = paragraph;
  line.size = 12;
  line.runs.push_back(DocRun{text, 0, std::string()});
  line.inked = 228;
  line.tokens = 1;
  line.halfPoints = 24;
  return line;
}

DocPicture Picture(double top, double bottom) {
  DocPicture p;
  p.left = 72;
  p.right = 200;
  p.top = top;
  p.bottom = bottom;
  p.pixelWidth = p.pixelHeight = 1;
  p.png = "png";
  return p;
}

DocShape Box(double top, double bottom) {
  DocShape s;
  s.filled = true;
  s.points = {{300, top}, {400, top}, {400, bottom}, {300, bottom}};
  s.color = 0x0000FF;
  return s;
}

// Lines: 0 "first" (paragraph 0, rows at 100 and 114), 2 "second" (100 points
// lower, paragraph 1, rows at 214 and 228), 4 "third" (a line of its own at
// 330), 5 "fourth" (at 430).
DocPage FourParagraphs() {
  DocPage page;
  page.lines = {AnchoredLine(100, u"first", 0), AnchoredLine(114, u"first on", 0), AnchoredLine(214, u"second", 1),
                AnchoredLine(228, u"second on", 1), AnchoredLine(330, u"third", -1), AnchoredLine(430, u"fourth", -1)};
  return page;
}

TEST(AnchoredObjects, PicturesGoWithTheParagraphOfTheFirstLineBelowTheirTop) {
  // Per picture top: the line (of the four paragraphs) whose paragraph takes
  // it; -1 when no line lies below it.
  struct Case {
    const char* what;
    double top;
    int anchor;
  };
  const Case cases[] = {
      {"above the page's text", 20, 0},
      {"between the first and second paragraphs", 150, 2},
      // The first line below it is the second row of a paragraph: the
      // paragraph it is in takes it.
      {"beside the first row of the second paragraph", 205, 2},
      {"between the third and fourth lines", 400, 5},
      {"below all text", 500, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page = FourParagraphs();
    page.pictures.push_back(Picture(c.top, c.top + 30));
    PDF2Document::AnchorPictures(page);
    EXPECT_EQ(page.pictures[0].anchor, c.anchor);
  }
  // A table, a frame of its own and lines in side-by-side columns hold
  // none: the next flowing line takes it.
  DocPage page = FourParagraphs();
  page.lines[2].table = 0;
  page.lines[3].table = 0;
  page.lines[3].runs.clear();
  page.lines[4].positioned = true;
  page.columnSets.push_back({{72, 200}, {300, 200}});
  page.lines[5].columnSet = 1;
  page.lines[5].column = 2;
  page.lines.push_back(AnchoredLine(520, u"fifth", -1));
  page.pictures.push_back(Picture(150, 180));
  PDF2Document::AnchorPictures(page);
  EXPECT_EQ(page.pictures[0].anchor, 6);
  // A page without text keeps its pictures on the page.
  DocPage bare;
  bare.pictures.push_back(Picture(150, 180));
  PDF2Document::AnchorPictures(bare);
  EXPECT_EQ(bare.pictures[0].anchor, -1);
}

TEST(AnchoredObjects, ShapeBandsGoWithTheFirstParagraphReachingThem) {
  // Bands of the shape list (twips): each goes with the first paragraph whose
  // last row's baseline lies less than 5 points above the band's top; a
  // shape takes its band's paragraph.
  DocPage page = FourParagraphs();
  // In the band 2200-2400 (the first paragraph ends at 2280): first.
  page.Shapes.push_back(Box(110, 120));
  // Band 2420-2900: 2420 is past 2280 + 100, so the second paragraph (its
  // rows end at 4560) takes it.
  page.Shapes.push_back(Box(121, 145));
  // In no band but below the second's top: the last band starting above it.
  page.Shapes.push_back(Box(150, 160));
  // Band 9000-9100: below every paragraph (the last ends at 8600): on the
  // page.
  page.Shapes.push_back(Box(450, 455));
  const std::list<ShapeBlock> blocks = {{2200, 2400}, {2420, 2900}, {9000, 9100}};
  PDF2Document::AnchorShapes(page, blocks);
  EXPECT_EQ(page.Shapes[0].anchor, 0);
  EXPECT_EQ(page.Shapes[1].anchor, 2);
  EXPECT_EQ(page.Shapes[2].anchor, 2);
  EXPECT_EQ(page.Shapes[3].anchor, -1);
  // Without bands nothing is anchored.
  PDF2Document::AnchorShapes(page, {});
  for (const DocShape& s : page.Shapes)
    EXPECT_EQ(s.anchor, -1);
}

TEST(AnchoredObjects, WritersPlaceThemFromTheirParagraphsTop) {
  // A picture from 150 to 180 points goes with the second paragraph, a box
  // with the first; each is written in its paragraph, before its text,
  // placed from the paragraph's top.
  DocPage page = FourParagraphs();
  page.pictures.push_back(Picture(150, 180));
  page.Shapes.push_back(Box(110, 120));
  page.pictures[0].anchor = 2;
  page.Shapes[0].anchor = 0;
  const std::string rtf = RtfOfPage(page);
  // The paragraph top the writer works to: the second paragraph starts
  // where the first's last row ends (its baseline and descent).
  const std::regex pictureRe("\\\\shptop(-?[0-9]+)\\\\shpright4000\\\\shpbottom(-?[0-9]+)"
                             "\\\\shpbxpage\\\\shpbypara\\\\shpwr3\\\\shpfblwtxt1\\\\shpz");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(rtf, m, pictureRe)) << rtf;
  const int top = std::atoi(m[1].str().c_str()), bottom = std::atoi(m[2].str().c_str());
  EXPECT_EQ(bottom - top, 600);
  // 3000 twips down the page, less a paragraph top under the first
  // paragraph's last baseline (2280) and above the second's first row
  // (4040; the empty lines that fill the gap come before it).
  EXPECT_GT(3000 - top, 2280);
  EXPECT_LT(3000 - top, 4040);
  const size_t picture = rtf.find("\\shpbypara", rtf.find("pngblip") - 400);
  const size_t second = rtf.find(" second ");
  const size_t firstOn = rtf.find(" first on\\par");
  ASSERT_NE(second, std::string::npos) << rtf;
  ASSERT_NE(firstOn, std::string::npos) << rtf;
  EXPECT_LT(firstOn, picture);
  EXPECT_LT(picture, second);
  EXPECT_NE(rtf.find("{\\sp{\\sn posrelv}{\\sv 2}}"), std::string::npos);
  // The box goes with the first paragraph: before its text.
  const size_t box = rtf.find("\\shpleft6000");
  ASSERT_NE(box, std::string::npos) << rtf;
  EXPECT_LT(box, rtf.find("first}"));
  EXPECT_NE(rtf.substr(box, 200).find("\\shpbypara"), std::string::npos);

  // DOCX: drawings in their paragraphs, placed from them.
  const std::string dir = MakeScratchDir("anchored-objects-writers");
  const std::string docxPath = dir + "/page.docx";
  {
    DocumentFonts fonts(nullptr);
    DOCXDocumentWriter docx(fonts, false, std::wstring(docxPath.begin(), docxPath.end()));
    docx.WritePage(page);
    docx.Finish();
  }
  const std::string held =
      RunCommand("/usr/bin/python3 -c \"import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs:\n"
                 " x = p._p.xml\n if '<wp:anchor' in x: print(p.text, x.count('relativeFrom=\\\"paragraph\\\"'))\" '" +
                 docxPath + "'");
  EXPECT_EQ(held, "first first on 1\nsecond second on 1\n");
  // ODT: the picture in its paragraph (shapes stay on the page there).
  const std::string odtPath = dir + "/page.odt";
  {
    DocumentFonts fonts(nullptr);
    ODTDocumentWriter odt(fonts, std::wstring(odtPath.begin(), odtPath.end()));
    odt.WritePage(page);
    odt.Finish();
  }
  const std::string frames = RunCommand(
      "/usr/bin/python3 -c \"import sys\nfrom odf.opendocument import load\nfrom odf import text, draw, teletype\n"
      "for p in load(sys.argv[1]).getElementsByType(text.P):\n"
      " for f in p.getElementsByType(draw.Frame): print(teletype.extractText(p), f.getAttribute('anchortype'))\" '" +
      odtPath + "'");
  EXPECT_EQ(frames, "second second on paragraph\n");
}

TEST(AnchoredObjects, WhatNoParagraphTakesIsStillWritten) {
  // Anchored to a line that is written as a frame of its own (no paragraph
  // of the flow starts there), the picture and the box go with a paragraph
  // a point high after the text: nothing is lost.
  DocPage page = FourParagraphs();
  page.lines[4].positioned = true;
  page.pictures.push_back(Picture(300, 320));
  page.Shapes.push_back(Box(300, 320));
  page.pictures[0].anchor = 4;
  page.Shapes[0].anchor = 4;
  const std::string rtf = RtfOfPage(page);
  size_t count = 0;
  for (size_t at = rtf.find("\\shpbypara"); at != std::string::npos; at = rtf.find("\\shpbypara", at + 1))
    ++count;
  EXPECT_EQ(count, 2u) << rtf;
  ASSERT_NE(rtf.find(" fourth\\par"), std::string::npos) << rtf;
  EXPECT_GT(rtf.find("\\shpbypara"), rtf.find(" fourth\\par"));

  // DOCX: both wait for a paragraph of their own after the page's text,
  // inside it (a drawing between paragraphs is lost to the readers).
  const std::string dir = MakeScratchDir("anchored-objects-untaken");
  const std::string docxPath = dir + "/page.docx";
  {
    DocumentFonts fonts(nullptr);
    DOCXDocumentWriter docx(fonts, false, std::wstring(docxPath.begin(), docxPath.end()));
    docx.WritePage(page);
    docx.Finish();
  }
  const std::string paragraphs =
      RunCommand("/usr/bin/python3 -c \"import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs:\n"
                 " print(repr(p.text), p._p.xml.count('<wp:anchor'))\" '" +
                 docxPath + "'");
  EXPECT_NE(paragraphs.find("'fourth' 0\n'' 2\n"), std::string::npos) << paragraphs;
}

TEST(AnchoredObjects, WhatNoParagraphTakesKeepsAFullPageOnItsPage) {
  // A page of lines down to its bottom margin and a picture that no
  // paragraph takes: the paragraph after the text that carries the
  // picture is a point high, so LibreOffice keeps it on the page.
  DocPage page;
  page.width = 612;
  page.height = 792;
  page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = 1440;
  for (int i = 0; i < 48; ++i)
    page.lines.push_back(AnchoredLine(101 + 13.0 * i, u"line " + std::u16string(1, char16_t(u'a' + i % 26)), -1));
  page.lines[10].positioned = true;
  page.pictures.push_back(Picture(200, 220));
  page.pictures[0].anchor = 10;
  const std::string dir = MakeScratchDir("anchored-objects-full-page");
  const std::string docxPath = dir + "/full.docx";
  {
    DocumentFonts fonts(nullptr);
    DOCXDocumentWriter docx(fonts, false, std::wstring(docxPath.begin(), docxPath.end()));
    docx.WritePage(page);
    docx.Finish();
  }
  RunCommand("cd '" + dir + "' && rm -rf lo && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo full.docx >/dev/null 2>&1");
  EXPECT_EQ(RunCommand("pdfinfo '" + dir + "/lo/full.pdf' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
}

// The box (points, at 72 dpi) of the pixels of one colour on page 1 of a
// PDF, as "left top right bottom"; an empty line when there are none.
std::string ColourBox(const std::string& pdf, const char* colour) {
  return RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/colour_box.py' '" + pdf +
                    "' " + colour);
}

// The page of make_doc_fixture.py --anchored (and the extra arguments) as
// a PDF at pdf; false when it fails.
bool AnchoredFixture(const std::string& pdf, const std::string& extra) {
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --anchored" + extra + " 2>&1",
             &status);
  return status == 0;
}

TEST(AnchoredObjects, ReadersFindThemInTheirParagraphsWhereThePageHasThem) {
  // The page of a red picture between two paragraphs and a blue box beside
  // a third: with both options each goes into the paragraph the page has
  // beside or below it (python-docx, odfpy), and LibreOffice shows every
  // word as pdftotext reads the page and the picture and the box where the
  // page has them (a point either way), on one page.
  const std::string dir = MakeScratchDir("anchored-objects-readers");
  for (const char* variant : {"", " --anchored-long"}) {
    SCOPED_TRACE(variant);
    const std::string pdf = dir + "/anchored.pdf";
    ASSERT_TRUE(AnchoredFixture(pdf, variant));
    const std::string words = RunCommand("pdftotext '" + pdf + "' - | tr -d ' \\n\\f'");
    const std::string red = ColourBox(pdf, "red"), blue = ColourBox(pdf, "blue");
    ASSERT_NE(red, "\n");
    ASSERT_NE(blue, "\n");
    for (const char* format : {"docx", "rtf", "odt"}) {
      SCOPED_TRACE(format);
      const std::string name = std::string("anchored.") + format;
      int status = -1;
      RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf + "' --to " + format + " --out '" +
                     dir + "/" + name + "' --set AnchorGraphicsToPar=1 --set AnchorVGrToPar=1 2>&1",
                 &status);
      ASSERT_EQ(status, 0);
      if (std::string(format) == "docx") {
        const std::string held = RunCommand(
            "/usr/bin/python3 -c \"import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs:\n"
            " x = p._p.xml\n if 'relativeFrom=\\\"paragraph\\\"' in x: print(p.text.split()[0], x.count('<wp:anchor'))\" '" +
            dir + "/" + name + "'");
        EXPECT_EQ(held, "Caption 1\nBeside 1\n");
      } else if (std::string(format) == "odt") {
        const std::string held = RunCommand(
            "/usr/bin/python3 -c \"import sys\nfrom odf.opendocument import load\nfrom odf import text, draw, teletype\n"
            "for p in load(sys.argv[1]).getElementsByType(text.P):\n"
            " for f in p.getElementsByType(draw.Frame):\n"
            "  if f.getAttribute('anchortype') == 'paragraph': print(teletype.extractText(p).split()[0])\" '" +
            dir + "/" + name + "'");
        EXPECT_EQ(held, "Caption\n");
      } else {
        EXPECT_EQ(RunCommand("grep -o 'shpbypara' '" + dir + "/" + name + "' | wc -l"), "2\n");
      }
      RunCommand("cd '" + dir + "' && rm -rf lo && soffice -env:UserInstallation=file://" + dir +
                 "/profile --headless --convert-to pdf --outdir lo '" + name + "' >/dev/null 2>&1");
      const std::string back = dir + "/lo/anchored.pdf";
      EXPECT_EQ(RunCommand("pdfinfo '" + back + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
      EXPECT_EQ(RunCommand("pdftotext '" + back + "' - | tr -d ' \\n\\f'"), words);
      for (const char* colour : {"red", "blue"}) {
        SCOPED_TRACE(colour);
        std::istringstream want(ColourBox(pdf, colour)), got(ColourBox(back, colour));
        for (int k = 0; k < 4; ++k) {
          double a = 0, b = -1000;
          want >> a;
          got >> b;
          EXPECT_NEAR(a, b, 1.0) << "edge " << k;
        }
      }
    }
  }
}

TEST(AnchoredObjects, RichTextPicturesTakeTheBackgroundOrThePicturesForm) {
  // The page's background (below everything), a picture of the page, an
  // empty background and an empty picture: each picture's words in the
  // order of its form, shape ids counted over the pictures written, the
  // data on one line of hexadecimal digits.
  DocPage page;
  page.width = 612;
  page.height = 792;
  DocPicture background = Picture(0, 792);
  background.left = 0;
  background.right = 612;
  background.ZOrder = -3;
  background.png = std::string("\x01\xAB\xff", 3);
  DocPicture own = Picture(150, 180);
  own.png = std::string(100, '\x5a');
  own.ZOrder = 1;
  DocPicture emptyBackground = background;
  emptyBackground.png.clear();
  emptyBackground.ZOrder = -2;
  DocPicture emptyPicture = own;
  emptyPicture.png.clear();
  emptyPicture.ZOrder = 2;
  std::string digits;
  for (int k = 0; k < 100; ++k)
    digits += "5a";
  page.pictures = {background, own, emptyBackground, emptyPicture};
  const std::string rtf = RtfOfPage(page);
  EXPECT_NE(rtf.find("{\\shp\n{\\*\\shpinst\\shpleft0\\shptop0\\shpright12240\\shpbottom15840"
                     "\\shpwr3\\shpfblwtxt0\\shpbxpage\\shpbypage\\shpz1\\shplid0"
                     "\n{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}"
                     "\n{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\n01abff}}}}}\n"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("{\\shp{\\*\\shpinst\\shpleft1440\\shptop3000\\shpright4000\\shpbottom3600"
                     "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz3\\shplid2"
                     "\n{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}"
                     "\n{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\n" +
                     digits + "}}}}}\n"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\shpwr3\\shpfblwtxt0\\shpbxpage\\shpbypage\\shpz2\\shplid1"
                     "\n{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}"
                     "\n{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\nNO PIC IN BASIC RUN (1)!!!}}}}}\n"),
            std::string::npos)
      << rtf;
  // A picture of the page without data is not written at all.
  EXPECT_EQ(rtf.find("\\shplid3"), std::string::npos) << rtf;
}

TEST(AnchoredObjects, BackgroundPiecesGoOnceWithTheBandTheyLieIn) {
  // Header area above 100, footer area below 700 (points from the top); the
  // first three pictures are pieces of the page's background picture, the
  // last a picture of the page's own, which the bands never take here.
  struct Case {
    double top, bottom;
    int band; // -1 header, 0 body, 1 footer
  };
  const std::vector<Case> cases = {
      {20, 80, -1}, {99.5, 150, -1}, {100, 150, 0}, {300, 400, 0}, {650, 700.9, 0}, {650, 701, 1}, {20, 760, -1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    DocPage page;
    page.width = 612;
    page.height = 792;
    page.bands = true;
    PDF2Document::MoveBandObjects(page, 100, 700);
    DocPicture piece = Picture(c.top, c.bottom);
    piece.ZOrder = -5;
    page.pictures.push_back(piece);
    page.pictures.push_back(Picture(c.top, c.bottom));
    PDF2Document::TakeBandBackgroundPieces(page, 1);
    ASSERT_EQ(page.BackgroundPieces.size() + page.pictures.size(), 2u) << i;
    EXPECT_EQ(page.BackgroundPieces.size(), c.band ? 1u : 0u) << i;
    EXPECT_EQ(page.pictures.back().ZOrder, 0) << i;
    if (!page.BackgroundPieces.empty()) {
      EXPECT_EQ(page.BackgroundPieces.front().ZOrder, -5) << i;
      EXPECT_EQ(page.BackgroundPieces.front().Picture, "png") << i;
    }
    const std::string rtf = RtfOfPage(page);
    const size_t footerAt = rtf.find("{\\footer");
    ASSERT_NE(footerAt, std::string::npos) << rtf;
    auto pictures = [&](size_t from, size_t to) {
      size_t count = 0;
      for (size_t at = rtf.find("{\\shp", from); at < to; at = rtf.find("{\\shp", at + 1))
        ++count;
      return count;
    };
    EXPECT_EQ(pictures(rtf.find("{\\header"), footerAt), c.band < 0 ? 1u : 0u) << i << rtf;
    EXPECT_EQ(pictures(footerAt, rtf.find('}', rtf.find("\\par", footerAt))), c.band > 0 ? 1u : 0u) << i << rtf;
    const std::string dir = MakeScratchDir("anchored-objects-band-pieces-" + std::to_string(i));
    const std::string docxPath = dir + "/page.docx";
    for (BackgroundPiece& p : page.BackgroundPieces) {
      p.Picture = "png";
      p.Written = false;
    }
    {
      DocumentFonts fonts(nullptr);
      DOCXDocumentWriter docx(fonts, false, std::wstring(docxPath.begin(), docxPath.end()));
      docx.WritePage(page);
      docx.Finish();
    }
    const std::string counts =
        RunCommand("/usr/bin/python3 -c \"import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nprint(*[z.read(n)."
                   "count(b'<wp:anchor') for n in ('word/header1.xml','word/footer1.xml')])\" '" +
                   docxPath + "'");
    EXPECT_EQ(counts, std::string(c.band < 0 ? "1 0\n" : c.band > 0 ? "0 1\n" : "0 0\n")) << i;
  }
}

TEST(AnchoredObjects, BandsTakeThePicturesAndShapesOfTheirAreas) {
  // Header area above 100, footer area below 700 (points from the top).
  struct Case {
    double top, bottom;
    int band; // -1 header, 0 body, 1 footer
  };
  const std::vector<Case> cases = {
      {20, 80, -1},                                // wholly in the header
      {90, 150, -1},                               // the top decides the header
      {100, 150, 0},                               // the area's edge belongs to the body
      {300, 400, 0}, {650, 720, 1},                // the bottom decides the footer
      {650, 700, 0}, {710, 760, 1}, {20, 760, -1}, // over the whole page: the header first
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    for (const bool banded : {true, false}) {
      DocPage page;
      DocPicture picture;
      picture.top = c.top;
      picture.bottom = c.bottom;
      page.pictures.push_back(picture);
      DocShape shape;
      shape.points = {{10, c.top}, {50, c.bottom}};
      page.Shapes.push_back(shape);
      DocShape area;
      area.filled = true;
      area.points = {{10, c.bottom}, {50, c.bottom}, {50, c.top}, {10, c.top}};
      page.Shapes.push_back(area);
      // A page without bands passes limits that nothing reaches.
      PDF2Document::MoveBandObjects(page, banded ? 100 : -1, banded ? 700 : 1e300);
      auto band = [](size_t header, size_t body, size_t footer, size_t count) {
        EXPECT_EQ(header + body + footer, count);
        return header ? -1 : footer ? 1 : 0;
      };
      const int want = banded ? c.band : 0;
      EXPECT_EQ(band(page.headerPictures.size(), page.pictures.size(), page.footerPictures.size(), 1), want) << i;
      EXPECT_EQ(band(page.headerShapes.size(), page.Shapes.size(), page.footerShapes.size(), 2), want) << i;
      EXPECT_TRUE(page.headerShapes.size() == 2 || page.Shapes.size() == 2 || page.footerShapes.size() == 2) << i;
    }
  }
  // A stroke goes by its first segment: one that starts in the body and
  // turns up into the header stays in the body; one that starts in the
  // header goes there however far down it runs.
  struct Stroke {
    std::vector<std::pair<double, double>> points;
    int band;
  };
  const std::vector<Stroke> strokes = {
      {{{10, 300}, {50, 300}, {50, 40}}, 0},
      {{{10, 40}, {50, 40}, {50, 300}}, -1},
      {{{10, 300}, {50, 300}, {50, 750}}, 0},
      {{{10, 710}, {50, 750}, {50, 300}}, 1},
  };
  for (size_t i = 0; i < strokes.size(); ++i) {
    DocPage page;
    DocShape shape;
    shape.points = strokes[i].points;
    page.Shapes.push_back(shape);
    PDF2Document::MoveBandObjects(page, 100, 700);
    EXPECT_EQ(page.headerShapes.size(), strokes[i].band == -1 ? 1u : 0u) << i;
    EXPECT_EQ(page.footerShapes.size(), strokes[i].band == 1 ? 1u : 0u) << i;
    EXPECT_EQ(page.Shapes.size(), strokes[i].band == 0 ? 1u : 0u) << i;
  }
  // The footer zone that leaves out what starts in the header.
  DocShape tall;
  tall.points = {{10, 40}, {10, 760}};
  EXPECT_TRUE(PDF2Document::IsShapeInZone(2, tall, 100, 700));
  EXPECT_FALSE(PDF2Document::IsShapeInZone(3, tall, 100, 700));
  EXPECT_FALSE(PDF2Document::IsShapeInZone(0, tall, 100, 700));
  tall.points = {{10, 400}, {10, 760}};
  EXPECT_TRUE(PDF2Document::IsShapeInZone(3, tall, 100, 700));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
