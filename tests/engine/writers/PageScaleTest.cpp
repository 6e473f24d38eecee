// Pages beyond the largest paper of a format are scaled as a whole: one
// factor for the paper, the lines and their measures, tables, pictures,
// shapes, text art and column sets; a page that fits is left as it is.
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/PDF2Document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

TEST(PageScale, FactorFitsTheLongerSideWithinTheLimit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double width, height, limit, factor;
  } cases[] = {
      {612, 792, 1584, 1},            // letter: untouched
      {1584, 1584, 1584, 1},          // exactly the limit
      {2448, 3168, 1584, 0.5},        // a poster twice the paper high
      {3370, 2384, 1584, 1584 / 3370.0},  // A0 lying: its width decides
      {2384, 3370, 4032, 1},          // within the slides' limit
      {5000, 100, 4032, 4032 / 5000.0},   // a banner
      {nan, 792, 1584, 1},            // sizes that are not sizes change nothing
      {612, inf, 1584, 1},
      {0, 792, 1584, 1},
      {-3000, 792, 1584, 1},
      {3000, 3000, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PDF2Document::FitScale(c.width, c.height, c.limit), c.factor)
        << c.width << " x " << c.height << " within " << c.limit;
}

DocPage PosterPage() {
  DocPage page;
  page.width = 2448;
  page.height = 3168;
  DocLine line;
  line.left = 288;
  line.top = 400;
  line.right = 1800;
  line.RowBaseline = 444;
  line.size = 44;
  line.halfPoints = 88;
  line.tokens = 1;
  line.inked = 1500;
  line.natural = 1480;
  line.headSize = 44;
  line.headRight = -1;
  line.tokenEdges = {{1800, 88}};
  DocRun run;
  run.text = u"Poster words";
  run.tabAt = 600;
  run.tabEnd = 900;
  run.tabLead = 400;
  run.shift = 1;
  line.runs.push_back(run);
  DocRun plain;
  plain.text = u" more";
  line.runs.push_back(plain);
  page.lines.push_back(line);
  DocTable table;
  table.columns = {288, 848, 1408};
  table.rows = {640, 760};
  table.cells.resize(2, std::vector<DocLine>(1, line));
  page.tables.push_back(table);
  DocPicture picture;
  picture.left = 100;
  picture.top = 200;
  picture.right = 500;
  picture.bottom = 600;
  picture.pixelWidth = 40;
  page.pictures.push_back(picture);
  page.footerPictures.push_back(picture);
  DocShape shape;
  shape.points = {{100, 3000}, {2400, 3100}};
  shape.width = 6;
  page.Shapes.push_back(shape);
  DocTextArt art;
  art.left = 1000;
  art.top = 1000;
  art.right = 1400;
  art.bottom = 1200;
  art.size = 80;
  art.angle = 30;
  page.textArt.push_back(art);
  page.columnSets.push_back({{288, 900}, {1260, 900}});
  return page;
}

TEST(PageScale, EveryGeometryTakesTheOneFactor) {
  DocPage page = PosterPage();
  PDF2Document::ScalePage(page, PDF2Document::FitScale(page.width, page.height, 1584));
  EXPECT_DOUBLE_EQ(page.scale, 0.5);
  EXPECT_DOUBLE_EQ(page.width, 1224);
  EXPECT_DOUBLE_EQ(page.height, 1584);
  const DocLine& line = page.lines[0];
  EXPECT_DOUBLE_EQ(line.left, 144);
  EXPECT_DOUBLE_EQ(line.top, 200);
  EXPECT_DOUBLE_EQ(line.right, 900);
  EXPECT_DOUBLE_EQ(line.RowBaseline, 222);
  EXPECT_DOUBLE_EQ(line.size, 22);
  EXPECT_EQ(line.halfPoints, 44);
  EXPECT_DOUBLE_EQ(line.inked, 750);
  EXPECT_DOUBLE_EQ(line.natural, 740);
  EXPECT_DOUBLE_EQ(line.headSize, 22);
  // Marks stay marks.
  EXPECT_DOUBLE_EQ(line.headRight, -1);
  EXPECT_DOUBLE_EQ(line.runs[1].tabAt, -1);
  EXPECT_EQ(line.runs[1].tabLead, -1);
  EXPECT_DOUBLE_EQ(line.tokenEdges[0].first, 900);
  EXPECT_EQ(line.tokenEdges[0].second, 44);
  EXPECT_DOUBLE_EQ(line.runs[0].tabAt, 300);
  EXPECT_DOUBLE_EQ(line.runs[0].tabEnd, 450);
  EXPECT_EQ(line.runs[0].tabLead, 200);
  // A raise of a half-point stays a raise.
  EXPECT_EQ(line.runs[0].shift, 1);
  ASSERT_EQ(page.tables.size(), 1u);
  EXPECT_EQ(page.tables[0].columns, (std::vector<double>{144, 424, 704}));
  EXPECT_EQ(page.tables[0].rows, (std::vector<double>{320, 380}));
  EXPECT_DOUBLE_EQ(page.tables[0].cells[1][0].size, 22);
  for (const DocPicture* p : {&page.pictures[0], &page.footerPictures[0]}) {
    EXPECT_DOUBLE_EQ(p->left, 50);
    EXPECT_DOUBLE_EQ(p->top, 100);
    EXPECT_DOUBLE_EQ(p->right, 250);
    EXPECT_DOUBLE_EQ(p->bottom, 300);
    // Its pixels are the page's own.
    EXPECT_EQ(p->pixelWidth, 40u);
  }
  EXPECT_EQ(page.Shapes[0].points, (std::vector<std::pair<double, double>>{{50, 1500}, {1200, 1550}}));
  EXPECT_DOUBLE_EQ(page.Shapes[0].width, 3);
  EXPECT_DOUBLE_EQ(page.textArt[0].left, 500);
  EXPECT_DOUBLE_EQ(page.textArt[0].bottom, 600);
  EXPECT_DOUBLE_EQ(page.textArt[0].size, 40);
  EXPECT_EQ(page.textArt[0].angle, 30);
  EXPECT_EQ(page.columnSets[0], (std::vector<std::pair<double, double>>{{144, 450}, {630, 450}}));
}

TEST(PageScale, APageThatFitsIsLeftAsItIs) {
  for (double factor : {1.0, 1.5, 0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
    DocPage page = PosterPage();
    PDF2Document::ScalePage(page, factor);
    EXPECT_DOUBLE_EQ(page.scale, 1) << factor;
    EXPECT_DOUBLE_EQ(page.width, 2448) << factor;
    EXPECT_DOUBLE_EQ(page.lines[0].size, 44) << factor;
    EXPECT_DOUBLE_EQ(page.Shapes[0].width, 6) << factor;
  }
}

TEST(PageScale, FontsOfAScaledPageAreEntriesOfTheirOwn) {
  // Without trackers every font is the writers' fallback at 12 points.
  DocumentFonts fonts(nullptr);
  const size_t plain = fonts.Use(5);
  fonts.SetScale(0.5);
  const size_t half = fonts.Use(5);
  EXPECT_NE(plain, half);
  EXPECT_EQ(fonts.Use(5), half);
  fonts.SetScale(1);
  EXPECT_EQ(fonts.Use(5), plain);
  // A factor that is no factor is none.
  fonts.SetScale(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(fonts.Use(5), plain);
  ASSERT_EQ(fonts.GetEntries().size(), 2u);
  EXPECT_DOUBLE_EQ(fonts.GetEntries()[plain].size, 12);
  EXPECT_DOUBLE_EQ(fonts.GetEntries()[half].size, 6);
  EXPECT_EQ(fonts.GetFamilies().size(), 1u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
