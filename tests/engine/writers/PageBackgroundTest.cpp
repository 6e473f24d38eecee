#include "engine/writers/document/PageBackground.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/tokens/GraphicLine.h"
#include "engine/tokens/TableGrid.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/PDF2Document.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/tools/PixelDistance.h"

#include <array>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string WrtprobePath() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }

// The page fixture (make_background_fixture.py with its option) as
// dir/name.pdf: its path, empty when it could not be made.
std::string MakeFixture(const std::string& dir, const std::string& name, const std::string& option) {
  const std::string pdf = dir + "/" + name + ".pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_background_fixture.py' '" + pdf +
                 "' " + option + " 2>&1",
             &status);
  return status == 0 ? pdf : std::string();
}

// Converts pdf into each format as dir/stem-F.F and has LibreOffice turn
// those into dir/lo/stem-F.<target>; the formats that failed, empty when
// none did.
std::string ConvertAndReadBack(const std::string& dir, const std::string& pdf, const std::string& stem,
                               const std::vector<std::string>& formats, const std::string& target = "pdf",
                               const std::string& settings = "") {
  std::string files, failed;
  for (const std::string& f : formats) {
    const std::string out = dir + "/" + stem + "-" + f + "." + f;
    int status = -1;
    RunCommand("'" + WrtprobePath() + "' convert '" + pdf + "' --to " + f + " --out '" + out + "'" + settings, &status);
    if (status != 0)
      failed += f + " ";
    files += " '" + out + "'";
  }
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir + "/profile --headless --convert-to '" +
             target + "' --outdir lo" + files + " >/dev/null 2>&1");
  return failed;
}

// LibreOffice's read-back back.pdf drawn at 72 dpi (its first page) into
// image: false when it could not be drawn or read.
bool DrawnBack(const std::string& back, PixelDistance::Image& image) {
  RunCommand("pdftoppm -r 72 -singlefile '" + back + ".pdf' '" + back + "'");
  return PixelDistance::Read(back + ".ppm", image);
}

TEST(PageBackground, DecisionFollowsWhatThePageDraws) {
  struct Case {
    const char* name;
    PageBackground::Facts facts;
    bool smart;
    bool images, shapes, draw;
  };
  auto facts = [](int64_t images, int64_t points, bool tiny, bool blend) {
    PageBackground::Facts f;
    f.DrawnImageCount = images;
    f.PathPointCount = points;
    f.TinyImageSeen = tiny;
    f.BlendSeen = blend;
    return f;
  };
  const std::vector<Case> cases = {
      {"plain page", facts(50, 9999, false, false), true, false, true, false},
      {"51 images", facts(51, 0, false, false), true, true, false, true},
      {"10000 path points", facts(0, 10000, false, false), true, true, false, true},
      {"tiny image", facts(1, 0, true, false), true, true, false, true},
      {"shading", facts(0, 0, false, true), true, true, false, true},
      {"empty page", facts(0, 0, false, false), true, false, true, false},
      // Without the smart choice ImagesToBkgrnd (on) and LinesToRTF (off) say.
      {"options: vectors", facts(0, 12, false, false), false, true, false, true},
      {"options: nothing drawn", facts(0, 0, false, false), false, true, false, false},
  };
  for (const Case& c : cases) {
    Options options;
    options.SetSmartVectGr(c.smart);
    const PageBackground::Decision d = PageBackground::Decide(c.facts, options, true);
    EXPECT_EQ(d.GraphicsToBackground, c.images) << c.name;
    EXPECT_EQ(d.VectorsAsShapes, c.shapes) << c.name;
    EXPECT_EQ(d.draw, c.draw) << c.name;
    EXPECT_TRUE(d.SplitBackground) << c.name;
    EXPECT_FALSE(PageBackground::Decide(c.facts, options, false).SplitBackground) << c.name;
  }
}

TEST(PageBackground, PiecesHoldAllTheInk) {
  // A white 20 by 10 picture (RGB) with dark pixels where asked.
  auto picture = [](const std::vector<std::pair<int, int>>& dark) {
    std::vector<uint8_t> pixels(20 * 10 * 3, 255);
    for (const auto& p : dark)
      pixels[static_cast<size_t>((p.second * 20 + p.first) * 3 + 1)] = 0;
    return ImageConverter(pixels.data(), 20, 10, 24, 60, false, KOB::RightAnglesDegs(), false);
  };
  using R = PageBackground::Rect;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> dark;
    std::vector<R> areas;
    size_t maxPieces;
    std::vector<R> expected;
  };
  const std::vector<Case> cases = {
      {"blank", {}, {R{0, 0, 5, 5}}, 8, {}},
      {"no areas: the ink's box", {{3, 2}, {12, 7}}, {}, 8, {R{3, 2, 10, 6}}},
      {"each area with ink",
       {{1, 1}, {15, 8}},
       {R{0, 0, 4, 4}, R{10, 5, 10, 5}, R{5, 0, 3, 3}},
       8,
       {R{0, 0, 4, 4}, R{10, 5, 10, 5}}},
      {"ink outside the areas: one box", {{1, 1}, {9, 9}}, {R{0, 0, 4, 4}}, 8, {R{1, 1, 9, 9}}},
      {"too many areas: one box", {{1, 1}, {15, 8}}, {R{0, 0, 4, 4}, R{10, 5, 10, 5}}, 1, {R{1, 1, 15, 8}}},
      {"areas cut to the picture", {{19, 9}}, {R{15, 5, 100, 100}, R{-50, -50, 10, 10}}, 8, {R{15, 5, 5, 5}}},
  };
  for (const Case& c : cases) {
    const std::vector<R> got = PageBackground::InkedPieces(picture(c.dark), c.areas, c.maxPieces);
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.expected[i].x) << c.name << " " << i;
      EXPECT_EQ(got[i].y, c.expected[i].y) << c.name << " " << i;
      EXPECT_EQ(got[i].width, c.expected[i].width) << c.name << " " << i;
      EXPECT_EQ(got[i].height, c.expected[i].height) << c.name << " " << i;
    }
  }
}

TEST(PageBackground, ShadingsAndMasksReadBackAsThePageShowsThem) {
  // Page 1: a shading and a half transparent picture over a grey box, with
  // text over the shading; page 2: a picture over a green box and a rule.
  // Every format keeps the words as text; LibreOffice shows each page as the
  // source looks, the picture over its box.
  const std::string dir = MakeScratchDir("page_background");
  const std::string pdf = MakeFixture(dir, "bg", "");
  ASSERT_NE(pdf, "");
  const std::vector<std::string> formats = {"docx", "odt", "rtf", "pptx"};
  ASSERT_EQ(ConvertAndReadBack(dir, pdf, "bg", formats), "");
  // DOCX: page 1's picture holds its graphics, page 2 keeps its objects,
  // the picture between the box under it and the rule drawn after it.
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/bg-docx.docx' word/document.xml | grep -o 'name=\"[A-Z][a-z]* [0-9]*\"'"),
            "name=\"Picture 1\"\nname=\"Shape 2\"\nname=\"Picture 2\"\nname=\"Shape 4\"\n");
  RunCommand("pdftoppm -r 72 '" + pdf + "' '" + dir + "/source'");
  for (const std::string& f : formats) {
    const std::string back = dir + "/lo/bg-" + f;
    const std::string words = RunCommand("pdftotext '" + back + ".pdf' - | tr -s ' \\n\\f' ' '");
    EXPECT_EQ(words, "Shaded report Words over the gradient stay text Plain page ") << f;
    RunCommand("pdftoppm -r 72 '" + back + ".pdf' '" + back + "'");
    PixelDistance::Image source, image;
    ASSERT_TRUE(PixelDistance::Read(dir + "/source-1.ppm", source));
    ASSERT_TRUE(PixelDistance::Read(back + "-1.ppm", image)) << f;
    const PixelDistance::Result diff = PixelDistance::Compare(source, image);
    EXPECT_LT(diff.InkShare(), 5.0) << f << " " << PixelDistance::ToJson(diff);
    // The shading's middle is purple, the masked picture's red quadrant
    // half red over grey.
    auto at = [&](int x, int y) { return image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3; };
    const uint8_t* middle = at(300, 160);
    EXPECT_NEAR(middle[0], 128, 40) << f;
    EXPECT_NEAR(middle[2], 128, 40) << f;
    const uint8_t* masked = at(175, 505);
    EXPECT_NEAR(masked[0], 191, 40) << f;
    EXPECT_NEAR(masked[1], 64, 40) << f;
    // (LibreOffice's RTF import lays a later page's pictures under its
    // shapes whatever their stacking numbers say; a page of its own it
    // stacks right.)
    if (f == "rtf")
      continue;
    ASSERT_TRUE(PixelDistance::Read(back + "-2.ppm", image)) << f;
    const uint8_t* red = at(200, 367);
    EXPECT_GT(red[0], 200) << f;
    EXPECT_LT(red[1], 60) << f;
  }
}

TEST(PageBackground, TableCellsRuledAndFilledAsThePageDrawsThem) {
  // A 2 by 2 grid between x 0, 10, 20 and y 0, 10, 20: the sides of each
  // cell (top, left, bottom, right) as the rules across their middles give
  // them, in the rules' colours (0x00BBGGRR in, 0xRRGGBB out).
  auto rule = [](double pos, double from, double to, int32_t bgr = 0) {
    GraphicLine g;
    g.pos = pos;
    g.from = from;
    g.to = to;
    g.color = bgr;
    return g;
  };
  struct Case {
    const char* name;
    std::vector<GraphicLine> vertical, horizontal;
    std::vector<std::array<int32_t, 4>> sides;
  };
  const int32_t red = 0x0000FF, none = -1;
  const std::vector<Case> cases = {
      {"ruled all round",
       {rule(0, 0, 20), rule(10, 0, 20), rule(20, 0, 20)},
       {rule(0, 0, 20), rule(10, 0, 20), rule(20, 0, 20)},
       {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"open top left corner",
       {rule(0, 10, 20), rule(10, 0, 20), rule(20, 0, 20)},
       {rule(0, 10, 20), rule(10, 0, 20), rule(20, 0, 20)},
       {{none, none, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"red rule under the top row",
       {rule(0, 0, 20), rule(10, 0, 20), rule(20, 0, 20)},
       {rule(0, 0, 20), rule(10, 0, 20, red), rule(20, 0, 20)},
       {{0, 0, 0xFF0000, 0}, {0, 0, 0xFF0000, 0}, {0xFF0000, 0, 0, 0}, {0xFF0000, 0, 0, 0}}},
      {"no outer verticals",
       {rule(10, 0, 20)},
       {rule(0, 0, 20), rule(10, 0, 20), rule(20, 0, 20)},
       {{0, none, 0, 0}, {0, 0, 0, none}, {0, none, 0, 0}, {0, 0, 0, none}}},
  };
  for (const Case& c : cases) {
    DocTable table;
    table.columns = {0, 10, 20};
    table.rows = {0, 10, 20};
    table.cells.resize(4);
    PDF2Document::RuleCells(table, c.vertical, c.horizontal);
    ASSERT_EQ(table.looks.size(), 4u) << c.name;
    for (size_t k = 0; k < 4; ++k) {
      const DocTable::Look& l = table.looks[k];
      EXPECT_EQ((std::array<int32_t, 4>{l.top, l.left, l.bottom, l.right}), c.sides[k]) << c.name << " " << k;
      EXPECT_EQ(l.fill, -1) << c.name;
    }
  }
  // Fills: one over the top left cell (grey), one white over the bottom
  // right (no fill), one over the whole page (a page colour, not the
  // table's), and the filled shapes that drew them.
  DocPage page;
  DocTable table;
  table.columns = {100, 110, 120};
  table.rows = {100, 110, 120};
  table.cells.resize(4);
  page.tables.push_back(table);
  auto fill = [](int32_t x, int32_t y, int32_t w, int32_t h, int32_t bgr, int32_t z) {
    FilledRect f;
    f.rect.x = x;
    f.rect.y = y;
    f.rect.width = w;
    f.rect.height = h;
    f.color = bgr;
    f.zOrder = z;
    return f;
  };
  auto box = [](double l, double t, double r, double b) {
    DocShape s;
    s.filled = true;
    s.points = {{l, t}, {r, t}, {r, b}, {l, b}};
    return s;
  };
  page.Shapes = {box(0, 0, 612, 792), box(100, 100, 110, 110), box(110, 110, 120, 120)};
  PDF2Document::ShadeCells(page, {fill(0, 0, 612, 792, 0x00FFFF, 1), fill(100, 100, 10, 10, 0x808080, 2),
                                  fill(110, 110, 10, 10, 0xFFFFFF, 3)});
  ASSERT_EQ(page.tables[0].looks.size(), 4u);
  EXPECT_EQ(page.tables[0].looks[0].fill, 0x808080);
  EXPECT_EQ(page.tables[0].looks[1].fill, -1);
  EXPECT_EQ(page.tables[0].looks[3].fill, -1);
  // The grey box is the table's now; the page colour and the white box stay.
  ASSERT_EQ(page.Shapes.size(), 2u);
  EXPECT_EQ(page.Shapes[0].points[2].first, 612);
  EXPECT_EQ(page.Shapes[1].points[0].first, 110);
}

TEST(PageBackground, AFillCoversACellWhoseEdgesItReachesWithinAMargin) {
  // Cells of 100 x 10 and 100 x 40 points at (100, 100); the margin is a
  // fifth of the cell's height, within 2 to 3 points.
  struct Case {
    const char* name;
    int32_t x, y, w, h;
    double height;
    bool covers;
  } cases[] = {
      {"exactly the cell", 100, 100, 100, 10, 10, true},
      {"larger on every side", 90, 90, 120, 30, 10, true},
      {"short of each edge by under 2 points", 101, 101, 98, 8, 10, true},
      {"short of the left edge by 2 points", 102, 100, 98, 10, 10, false},
      {"short of the bottom by 2 points", 100, 100, 100, 8, 10, false},
      {"a tall cell: short by under 3 points", 102, 102, 96, 36, 40, true},
      {"a tall cell: short by 3 points", 103, 100, 97, 40, 40, false},
      {"four fifths of the cell's width", 100, 100, 80, 10, 10, false},
      {"beside the cell", 200, 100, 100, 10, 10, false},
  };
  for (const Case& c : cases) {
    FilledRect f;
    f.rect.x = c.x;
    f.rect.y = c.y;
    f.rect.width = c.w;
    f.rect.height = c.h;
    EXPECT_EQ(PDF2Document::CoversCell(f, 100, 100, 200, 100 + c.height, 2), c.covers) << c.name;
  }
}

TEST(PageBackground, TableRulesAndFillReadBack) {
  // A table ruled in blue with a grey top row: DOCX, ODT and RTF keep the
  // rules' colour and the fill, and LibreOffice shows them so.
  const std::string dir = MakeScratchDir("page_background_table");
  const std::string pdf = MakeFixture(dir, "t", "--table");
  ASSERT_NE(pdf, "");
  const std::vector<std::string> formats = {"docx", "odt", "rtf"};
  ASSERT_EQ(ConvertAndReadBack(dir, pdf, "t", formats), "");
  // The grey box is the table's fill, no shape of its own.
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/t-docx.docx' word/document.xml | grep -c '<wps:wsp '"), "0\n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir +
                       "/t-docx.docx' word/document.xml | grep -o 'w:fill=\"[0-9A-F]*\"' | "
                       "sort | uniq -c | tr -s ' '"),
            " 3 w:fill=\"CCCCCC\"\n");
  // RTF names the fill and the rules by their places in its colour table,
  // after the fonts' colours: each cell's sides, then its fill, in use order.
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import re,sys\nr=open(sys.argv[1]).read()\n"
                       "t=re.search(r'colortbl;(.*?)}',r).group(1).split(';')\n"
                       "print(' '.join(t[int(n)-1] for n in re.findall(r'\\\\\\\\(?:clcbpat|brdrcf)(\\\\d+)',r)[:5]))\" '" +
                       dir + "/t-rtf.rtf'"),
            "\\red0\\green0\\blue255 \\red0\\green0\\blue255 \\red0\\green0\\blue255 \\red0\\green0\\blue255 "
            "\\red204\\green204\\blue204\n");
  for (const std::string& f : formats) {
    const std::string back = dir + "/lo/t-" + f;
    EXPECT_EQ(RunCommand("pdftotext '" + back + ".pdf' - | tr -s ' \\n\\f' ' '"),
              "Head 1 Head 2 Head 3 r2c1 r2c2 r2c3 r3c1 r3c2 r3c3 ")
        << f;
    PixelDistance::Image image;
    ASSERT_TRUE(DrawnBack(back, image)) << f;
    auto at = [&](size_t x, size_t y) { return image.rgb.data() + (y * image.width + x) * 3; };
    // The table's top: the first dark row down the middle of its second
    // column (the flow may place it higher than the page).
    size_t top = 0;
    while (top + 1 < image.height && at(300, top)[0] > 128 && at(300, top)[2] > 128)
      ++top;
    ASSERT_LT(top, 300u) << f;
    const uint8_t* rule = at(300, top);
    const uint8_t* grey = at(180, top + 10);
    const uint8_t* white = at(180, top + 45);
    EXPECT_EQ(white[0] + white[1] + white[2], 765) << f;
    EXPECT_LT(rule[0], 100) << f;
    EXPECT_GT(rule[2], 150) << f;
    EXPECT_NEAR(grey[0], 204, 10) << f;
    EXPECT_NEAR(grey[2], 204, 10) << f;
  }
}

TEST(PageBackground, ShapesOverAPictureStayOverIt) {
  // Two alike green boxes with a picture between them in the drawing order:
  // DOCX does not join the boxes into one shape (it would lie under the
  // picture), and every format shows the picture over the first box and the
  // second box over the picture.
  const std::string dir = MakeScratchDir("page_background_grouped");
  const std::string pdf = MakeFixture(dir, "g", "--grouped");
  ASSERT_NE(pdf, "");
  const std::vector<std::string> formats = {"docx", "odt", "rtf", "pptx"};
  ASSERT_EQ(ConvertAndReadBack(dir, pdf, "g", formats), "");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/g-docx.docx' word/document.xml | grep -o 'name=\"[A-Z][a-z]* [0-9]*\"'"),
            "name=\"Shape 1\"\nname=\"Picture 1\"\nname=\"Shape 3\"\n");
  for (const std::string& f : formats) {
    const std::string back = dir + "/lo/g-" + f;
    PixelDistance::Image image;
    ASSERT_TRUE(DrawnBack(back, image)) << f;
    auto at = [&](size_t x, size_t y) { return image.rgb.data() + (y * image.width + x) * 3; };
    const uint8_t* green = at(275, 367);
    EXPECT_LT(green[0], 60) << f;
    EXPECT_NEAR(green[1], 153, 40) << f;
    const uint8_t* red = at(175, 267);
    EXPECT_GT(red[0], 200) << f;
    EXPECT_LT(red[1], 60) << f;
  }
}

TEST(PageBackground, ShapesAnchoredToTheTextKeepTheirStacking) {
  // A grey box, a red box over it reaching above it, a blue rule at the top:
  // anchored to the paragraphs, the shapes go top first, yet the red box
  // still lies over the grey one and every piece is still drawn.
  const std::string dir = MakeScratchDir("page_background_stacked");
  const std::string pdf = MakeFixture(dir, "s", "--stacked");
  ASSERT_NE(pdf, "");
  const std::vector<std::string> formats = {"docx", "rtf"};
  ASSERT_EQ(ConvertAndReadBack(dir, pdf, "s", formats, "pdf", " --set AnchorVGrToPar=1"), "");
  for (const std::string& f : formats) {
    const std::string back = dir + "/lo/s-" + f;
    PixelDistance::Image image;
    ASSERT_TRUE(DrawnBack(back, image)) << f;
    auto at = [&](size_t x, size_t y) { return image.rgb.data() + (y * image.width + x) * 3; };
    // Red over grey (x 200, y 792 - 420), red alone above the grey box
    // (y 792 - 530), grey alone (x 350), the blue rule (y 792 - 700).
    const uint8_t* over = at(200, 372);
    EXPECT_GT(over[0], 200) << f;
    EXPECT_LT(over[1], 60) << f;
    const uint8_t* above = at(200, 262);
    EXPECT_GT(above[0], 200) << f;
    EXPECT_LT(above[1], 60) << f;
    const uint8_t* grey = at(350, 440);
    EXPECT_NEAR(grey[0], 128, 20) << f;
    EXPECT_NEAR(grey[2], 128, 20) << f;
    const uint8_t* rule = at(300, 92);
    EXPECT_LT(rule[0], 60) << f;
    EXPECT_GT(rule[2], 200) << f;
  }
}

TEST(PageBackground, CheckBoxLabelsStayLinesOfTheirOwn) {
  // The corpus form's two check boxes, one under the other, each before its
  // label: the labels are paragraphs of their own in every word-processor
  // format (not one flowing paragraph), as pdftotext reads them.
  const std::string dir = MakeScratchDir("page_background_labels");
  const std::string pdf = std::string(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf";
  const std::string source =
      RunCommand("pdftotext -layout '" + pdf + "' - | grep -o 'Agree to privacy policy\\|Other'");
  ASSERT_EQ(source, "Agree to privacy policy\nOther\n");
  ASSERT_EQ(ConvertAndReadBack(dir, pdf, "form", {"docx", "odt", "rtf"}, "txt:Text (encoded):UTF8"), "");
  for (const std::string f : {"docx", "odt", "rtf"})
    EXPECT_EQ(
        RunCommand("grep -x ' *Agree to privacy policy *\\| *Other *' '" + dir + "/lo/form-" + f + ".txt' | tr -s ' '"),
        "Agree to privacy policy\nOther\n")
        << f;
}

TEST(PageBackground, TableRulesAndShadingsLeaveThePicture) {
  // A grid of two columns (100 to 200 to 300) and two rows (100 to 120 to
  // 140), ruled along every boundary.
  const auto rule = [](double from, double to, double pos, int32_t z) {
    GraphicLine l;
    l.from = from;
    l.to = to;
    l.pos = pos;
    l.zOrder = z;
    return l;
  };
  TableGrid grid;
  grid.HorRules = {rule(100, 300, 100, -1), rule(100, 300, 120, -1), rule(100, 300, 140, -1)};
  grid.VertRules = {rule(100, 140, 100, -1), rule(100, 140, 200, -1), rule(100, 140, 300, -1)};
  grid.RowYs = {100, 120, 140};
  grid.ColXs = {100, 200, 300};
  using Path = PDF2Document::ExcludedPath;
  struct Case {
    const char* name;
    std::vector<GraphicLine> h, v;
    std::vector<Path> excluded;
  } cases[] = {
      {"a border drawn as its own path", {rule(100, 300, 120, 5)}, {}, {{5, -1, -1}}},
      {"a border 2.5 points off its rule", {rule(100, 300, 122.5, 5)}, {}, {{5, -1, -1}}},
      {"a line 4 points off every rule", {rule(100, 300, 124, 5)}, {}, {}},
      {"a line reaching 2 points past the table", {rule(98, 300, 120, 5)}, {}, {}},
      {"a line of no drawn path", {rule(100, 300, 120, -1)}, {}, {}},
      {"one path ruling two boundaries", {rule(100, 300, 100, 7), rule(100, 300, 140, 7)}, {}, {{7, -1, -1}}},
      {"a path also underlining text below the table",
       {rule(100, 300, 140, 7), rule(100, 300, 400, 7)},
       {},
       {{7, -1, 140}}},
      {"a column rule", {}, {rule(100, 140, 200, 9)}, {{9, -1, -1}}},
      {"a vertical line longer than the table", {}, {rule(90, 140, 200, 9)}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Path> excluded;
    PDF2Document::ExcludeTableBorders(grid, c.h, c.v, excluded);
    EXPECT_EQ(excluded, c.excluded) << c.name;
  }

  const auto fill = [](int32_t x, int32_t y, int32_t w, int32_t h, int32_t z, int32_t state) {
    FilledRect f;
    f.rect.x = x;
    f.rect.y = y;
    f.rect.width = w;
    f.rect.height = h;
    f.zOrder = z;
    f.state = state;
    return f;
  };
  // A cell, a whole row 1 point off, a fill between the boundaries, one
  // marked not to be matched, and a page-wide one.
  std::vector<FilledRect> fills = {fill(100, 100, 100, 20, 1, -1), fill(101, 119, 199, 21, 2, -1),
                                   fill(150, 100, 50, 20, 3, -1), fill(100, 100, 100, 20, 4, -2),
                                   fill(0, 0, 612, 792, 5, -1)};
  std::vector<Path> excluded = {{2, -1, -1}};
  PDF2Document::ExcludeTableShadings({TableGrid(), grid}, {1}, fills, excluded);
  EXPECT_EQ(excluded, (std::vector<Path>{{2, -1, -1}, {1, -1, -1}}));
  EXPECT_EQ(fills[0].state, 1);
  EXPECT_EQ(fills[1].state, 1);
  EXPECT_EQ(fills[2].state, -1);
  EXPECT_EQ(fills[3].state, -2);
  EXPECT_EQ(fills[4].state, -1);
  // A table not written claims no fill.
  std::vector<Path> none;
  PDF2Document::ExcludeTableShadings({TableGrid(), grid}, {0}, fills, none);
  EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
