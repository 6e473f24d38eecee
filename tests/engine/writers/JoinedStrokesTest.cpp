// Strokes drawn one after the other into a line of many segments reach RTF
// as one free-form polyline each: a page of thousands of lines is then a
// few shapes, which LibreOffice reads in moments, and it draws them where
// the page has them; DOCX box outlines keep every side.
#include "engine/writers/document/DocPage.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/writers/RtfOfPage.h"
#include "tests/tools/PixelDistance.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// The RTF of a page holding the shapes alone.
std::string ShapesRtf(const std::vector<DocShape>& shapes) {
  DocPage page;
  page.Shapes = shapes;
  return RtfOfPage(page);
}

DocShape Stroke(const std::vector<std::pair<double, double>>& points) {
  DocShape s;
  s.points = points;
  s.width = 1;
  s.color = 0x0000FF;
  return s;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(JoinedStrokes, RtfWritesAPolylineAsOneOpenFreeForm) {
  // Four points from (100,100): a free form of its vertices from the box's
  // corner (100,100)-(200,150) in twips, one move and three lines, not
  // closed, not filled, drawn in the stroke's colour and width.
  const std::string rtf = ShapesRtf({Stroke({{100, 100}, {150, 150}, {200, 100}, {200, 120}})});
  EXPECT_EQ(Count(rtf, "{\\shp{"), 1u);
  EXPECT_NE(rtf.find("{\\sp{\\sn shapeType}{\\sv 0}}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\sp{\\sn geoRight}{\\sv 2000}}{\\sp{\\sn geoBottom}{\\sv 1000}}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\sp{\\sn pVerticies}{\\sv 8;4;(0,0);(1000,1000);(2000,0);(2000,400)}}"), std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("{\\sp{\\sn pSegmentInfo}{\\sv 2;3;16384;3;32768}}{\\sp{\\sn fFilled}{\\sv 0}}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("{\\sp{\\sn lineColor}{\\sv 16711680}}{\\sp{\\sn lineWidth}{\\sv 12700}}"), std::string::npos)
      << rtf;
  // A stroke of two points stays a line shape.
  const std::string line = ShapesRtf({Stroke({{100, 100}, {200, 150}})});
  EXPECT_NE(line.find("{\\sp{\\sn shapeType}{\\sv 20}}"), std::string::npos) << line;
  // A polyline of 9000 points: its 8999 lines in entries of at most 8191.
  std::vector<std::pair<double, double>> many;
  for (int i = 0; i < 9000; ++i)
    many.emplace_back(10 + i * 0.05, i % 2 ? 100 : 110);
  const std::string long_ = ShapesRtf({Stroke(many)});
  EXPECT_NE(long_.find("{\\sp{\\sn pSegmentInfo}{\\sv 2;4;16384;8191;808;32768}}"), std::string::npos);
  EXPECT_NE(long_.find("{\\sp{\\sn pVerticies}{\\sv 8;9000;"), std::string::npos);
}

TEST(JoinedStrokes, AZigzagOfManySegmentsIsAFewShapesLibreOfficeDrawsWhereThePageHasIt) {
  // A blue zigzag of 600 segments, 3 points wide, drawn as one path across
  // the page, and under it a black one of 80 segments, 1.5 points wide,
  // drawn segment by segment (a path each), and ten green ticks (1.5 points
  // wide) apart from
  // one another, under a title: the RTF holds the zigzags as a polyline
  // each and the ticks as one shape of ten pieces, and LibreOffice's page
  // shows them all where the page has them, the whole page within the pixel
  // rule of the source's.
  const std::string dir = MakeScratchDir("joined-strokes-zigzag");
  std::string ps = "%!PS\n<< /PageSize [612 792] >> setpagedevice\n/Times-Roman findfont 14 scalefont setfont\n"
                   "72 740 moveto (Zigzags of many segments) show\n0 0 1 setrgbcolor 3 setlinewidth\n72 600 moveto\n";
  for (int i = 0; i < 600; ++i)
    ps += "0.8 " + std::string(i % 2 ? "-40" : "40") + " rlineto\n";
  ps += "stroke\n0 0 0 setrgbcolor 1.5 setlinewidth\n";
  for (int i = 0; i < 80; ++i)
    ps += std::to_string(72 + 6 * i) + " " + (i % 2 ? "400" : "394") + " moveto " + std::to_string(72 + 6 * (i + 1)) +
          " " + (i % 2 ? "394" : "400") + " lineto stroke\n";
  ps += "0 0.8 0 setrgbcolor 1.5 setlinewidth\n";
  for (int i = 0; i < 10; ++i)
    ps += std::to_string(100 + 40 * i) + " 300 moveto " + std::to_string(120 + 40 * i) + " 320 lineto stroke\n";
  ps += "showpage\n";
  {
    std::ofstream out(dir + "/zigzag.ps");
    out << ps;
  }
  int status = -1;
  RunCommand("ps2pdf '" + dir + "/zigzag.ps' '" + dir + "/zigzag.pdf' 2>&1", &status);
  ASSERT_EQ(status, 0);
  RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + dir + "/zigzag.pdf' --to rtf --out '" + dir +
                 "/zigzag.rtf' 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  const std::string rtf = ReadBytes(dir + "/zigzag.rtf");
  EXPECT_EQ(Count(rtf, "{\\shp{"), 3u);
  EXPECT_EQ(Count(rtf, "{\\sp{\\sn fFilled}{\\sv 0}}"), 3u);
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo zigzag.rtf >/dev/null 2>&1");
  RunCommand("pdftoppm -r 72 -singlefile '" + dir + "/zigzag.pdf' '" + dir + "/source'");
  RunCommand("pdftoppm -r 72 -singlefile '" + dir + "/lo/zigzag.pdf' '" + dir + "/back'");
  PixelDistance::Image source, back;
  ASSERT_TRUE(PixelDistance::Read(dir + "/source.ppm", source));
  ASSERT_TRUE(PixelDistance::Read(dir + "/back.ppm", back));
  ASSERT_EQ(back.width, source.width);
  ASSERT_EQ(back.height, source.height);
  EXPECT_EQ(RunCommand("pdfinfo '" + dir + "/lo/zigzag.pdf' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
  // Inside the band the blue zigzag fills (its segments lie closer than
  // their width), the black one's corners, and white between them (points
  // from the top left).
  struct Sample {
    unsigned x, y;
    int r, g, b;
  };
  const Sample samples[] = {{72 + 8 * 10, 192, 0, 0, 255},  {72 + 8 * 10 + 4, 172, 0, 0, 255},
                            {72 + 8 * 30, 192, 0, 0, 255},  {72 + 60, 398, 0, 0, 0},
                            {72 + 66, 392, 0, 0, 0}, {300, 300, 255, 255, 255},
                            {110, 482, 0, 204, 0},   {270, 482, 0, 204, 0},  {470, 482, 0, 204, 0}};
  for (const Sample& s : samples) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    // The nearest pixel of the colour within a pixel of the place.
    int best = 1000;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const uint8_t* p = back.rgb.data() + ((s.y + dy) * static_cast<size_t>(back.width) + s.x + dx) * 3;
        best = std::min(best, std::abs(p[0] - s.r) + std::abs(p[1] - s.g) + std::abs(p[2] - s.b));
      }
    EXPECT_LE(best, 150);
  }
  const PixelDistance::Result diff = PixelDistance::Compare(source, back);
  EXPECT_LT(diff.InkShare(), 15.0) << PixelDistance::ToJson(diff);
}

TEST(JoinedStrokes, DocxBoxOutlinesKeepEverySideInLibreOffice) {
  // Three stroked box outlines (a closed path of four segments each) and
  // a stroked circle, each drawn over a white box: in the DOCX LibreOffice
  // draws every side of each outline and the circle over their white
  // boxes, as the page has them.
  const std::string dir = MakeScratchDir("joined-strokes-docx-boxes");
  const std::string ps =
      "%!PS\n<< /PageSize [612 792] >> setpagedevice\n/Times-Roman findfont 14 scalefont setfont\n"
      "72 740 moveto (Boxes and a ring) show\n1.5 setlinewidth\n"
      "1 setgray 100 600 200 50 rectfill 0 setgray\n"
      "100 600 moveto 300 600 lineto 300 650 lineto 100 650 lineto closepath stroke\n"
      "1 setgray 350 600 150 80 rectfill 0 setgray\n"
      "350 600 moveto 500 600 lineto 500 680 lineto 350 680 lineto closepath stroke\n"
      "1 setgray 100 400 150 100 rectfill 0 setgray\n"
      "100 400 moveto 250 400 lineto 250 500 lineto 100 500 lineto closepath stroke\n"
      "1 setgray 360 390 120 120 rectfill 0 setgray\n"
      "420 450 50 0 360 arc closepath stroke\nshowpage\n";
  {
    std::ofstream out(dir + "/boxes.ps");
    out << ps;
  }
  int status = -1;
  RunCommand("ps2pdf '" + dir + "/boxes.ps' '" + dir + "/boxes.pdf' 2>&1", &status);
  ASSERT_EQ(status, 0);
  RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + dir + "/boxes.pdf' --to docx --out '" + dir +
                 "/boxes.docx' 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo boxes.docx >/dev/null 2>&1");
  RunCommand("pdftoppm -r 72 -singlefile '" + dir + "/boxes.pdf' '" + dir + "/source'");
  RunCommand("pdftoppm -r 72 -singlefile '" + dir + "/lo/boxes.pdf' '" + dir + "/back'");
  PixelDistance::Image source, back;
  ASSERT_TRUE(PixelDistance::Read(dir + "/source.ppm", source));
  ASSERT_TRUE(PixelDistance::Read(dir + "/back.ppm", back));
  ASSERT_EQ(back.width, source.width);
  ASSERT_EQ(back.height, source.height);
  // A point on every side of each box and on the ring's left, top and
  // bottom (pixels from the top left at 72 dpi).
  const std::pair<unsigned, unsigned> samples[] = {
      {200, 192}, {200, 142}, {100, 167}, {300, 167}, // first box: bottom, top, left, right
      {425, 192}, {425, 112}, {350, 152}, {500, 152}, // second box
      {175, 392}, {175, 292}, {100, 342}, {250, 342}, // third box
      {370, 342}, {420, 292}, {420, 392}};            // the ring
  for (const auto& s : samples) {
    SCOPED_TRACE(std::to_string(s.first) + "," + std::to_string(s.second));
    // The darkest pixel within two pixels of the place.
    int best = 1000;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint8_t* p = back.rgb.data() + ((s.second + dy) * static_cast<size_t>(back.width) + s.first + dx) * 3;
        best = std::min(best, p[0] + p[1] + p[2]);
      }
    EXPECT_LE(best, 300);
  }
  const PixelDistance::Result diff = PixelDistance::Compare(source, back);
  EXPECT_LT(diff.InkShare(), 15.0) << PixelDistance::ToJson(diff);
}

TEST(JoinedStrokes, DocxFormFieldOutlinesStayOverTheirWhiteBoxesInLibreOffice) {
  // A form's fields are a white box and an outline drawn at one place in
  // the page's drawing order. In the DOCX LibreOffice shows the Birthday
  // field's four sides and the left of the two round buttons over their
  // white boxes. Written as VML (polylines by page positions, the boxes
  // free-form shapes, stacked by z-index) LibreOffice puts the white boxes
  // over them: the field's left side and both buttons are gone. So the
  // shapes are drawing shapes, stacked in the order they are written.
  const std::string dir = MakeScratchDir("joined-strokes-docx-form");
  const std::string pdf = std::string(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf";
  int status = -1;
  RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf + "' --to docx --out '" + dir +
                 "/form.docx' 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo form.docx >/dev/null 2>&1");
  RunCommand("pdftoppm -r 72 -singlefile '" + dir + "/lo/form.pdf' '" + dir + "/back'");
  PixelDistance::Image back;
  ASSERT_TRUE(PixelDistance::Read(dir + "/back.ppm", back));
  ASSERT_GT(back.width, 250u);
  ASSERT_GT(back.height, 200u);
  // Pixels from the top left at 72 dpi: the Birthday field's left, top,
  // right and bottom sides, then the left edge of each round button.
  const std::pair<unsigned, unsigned> samples[] = {{117, 143}, {176, 134}, {235, 143}, {176, 152}, {58, 187}, {114, 187}};
  for (const auto& s : samples) {
    SCOPED_TRACE(std::to_string(s.first) + "," + std::to_string(s.second));
    // The darkest pixel within two pixels of the place (sum of the three
    // channels: 765 is white).
    int best = 1000;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint8_t* p = back.rgb.data() + ((s.second + dy) * static_cast<size_t>(back.width) + s.first + dx) * 3;
        best = std::min(best, p[0] + p[1] + p[2]);
      }
    EXPECT_LE(best, 400);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
