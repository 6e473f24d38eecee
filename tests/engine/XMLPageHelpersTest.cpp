/*
 * Pins the small helpers the XML writer builds a page from: the picture extension, rectangle
 * detection, shape records turned into elements, the closing tags, font name rules and date text.
 * Most tests walk a table of inputs with the exact output expected, so a change of a single blank
 * in the XML fails here. The shape test goes the longest way: records are pushed into a Tokenizer,
 * WriteShapesInfo takes them out, and the text is read back from the writer's MemoryOutput. The
 * tests share no state; the writer's output accumulates, so the shape cases take a new writer per
 * case.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/tokens/Shape.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/options/Options.h"
#include "engine/writers/html/PDF2HTML.h"
#include "engine/xml/PDF2XML.h"

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// Named apart from the engine's own Shape, which may share a unity batch with it.
struct PointRun {
  // Parallel arrays, since IsRectangle takes the two coordinates as separate pointers with one
  // count.
  std::vector<int32_t> x, y;
};

// The picture extension follows the picture format.
TEST(EngineXMLPageHelpers, PictureExtensionOfEachFormat) {
  const struct {
    Options::ResImageFormat format;
    const wchar_t* extension;
  } cases[] = {{Options::jpeg, L".jpg"}, {Options::gif, L".gif"}, {Options::png, L".png"}};
  for (const auto& c : cases) {
    Options options;
    options.SetResImageFormat(c.format);
    EXPECT_EQ(GetFileExt(options), c.extension);
  }
}

// IsRectangle both answers and rewrites its input: on true the first two entries become start and
// extent, on false the arrays stay as they were.
TEST(EngineXMLPageHelpers, IsRectangle) {
  struct Case {
    PointRun shape;
    bool rectangle;
    // The first two entries of x and y after a true answer: the smallest coordinate, then the
    // extent counted inclusively, so 10 to 110 gives 101. Left empty where the answer is false.
    std::vector<int32_t> x01, y01;
  };
  // Corners may come in any order, even crosswise, and may sit one unit off: x of 10, 111, 110, 11
  // still passes, with extent 111 - 10 + 1 = 102. A fifth point is accepted when it repeats the
  // first, but a point midway along an edge, such as 60,20, fails although the outline is the same
  // box. Four equal points count as a rectangle of extent 1.
  const Case cases[] = {
      {{{10, 110, 110, 10}, {20, 20, 70, 70}}, true, {10, 101}, {20, 51}},
      {{{110, 10, 10, 110}, {70, 20, 70, 20}}, true, {10, 101}, {20, 51}},
      {{{10, 110, 110, 10, 10}, {20, 20, 70, 70, 20}}, true, {10, 101}, {20, 51}},
      {{{10, 111, 110, 11}, {20, 21, 70, 69}}, true, {10, 102}, {20, 51}},
      {{{10, 60, 110, 110, 10}, {20, 20, 20, 70, 70}}, false, {}, {}},
      {{{10, 110, 110, 60}, {20, 20, 70, 70}}, false, {}, {}},
      {{{5, 5, 5, 5}, {5, 5, 5, 5}}, true, {5, 1}, {5, 1}},
      {{{10, 110, 110, 10}, {20, 20, 21, 21}}, true, {10, 101}, {20, 2}},
      // Far apart: in 32 bits the differences would wrap and pass.
      {{{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, {0, 0, 5, 5}}, false, {}, {}},
  };
  for (const Case& c : cases) {
    // A copy, because the call overwrites its arrays and the original is needed for comparison
    // below.
    PointRun s = c.shape;
    EXPECT_EQ(PDF2XML::IsRectangle(s.x.data(), s.y.data(), static_cast<int32_t>(s.x.size())), c.rectangle);
    if (c.rectangle) {
      EXPECT_EQ(std::vector<int32_t>(s.x.begin(), s.x.begin() + 2), c.x01);
      EXPECT_EQ(std::vector<int32_t>(s.y.begin(), s.y.begin() + 2), c.y01);
      // Entries from the third on must survive the rewrite.
      EXPECT_EQ(std::vector<int32_t>(s.x.begin() + 2, s.x.end()),
                std::vector<int32_t>(c.shape.x.begin() + 2, c.shape.x.end()));
    } else {
      EXPECT_EQ(s.x, c.shape.x);
      EXPECT_EQ(s.y, c.shape.y);
    }
  }
  // A count of zero is answered with false, not an error.
  int32_t x = 0, y = 0;
  EXPECT_FALSE(PDF2XML::IsRectangle(&x, &y, 0));
}

TEST(EngineXMLPageHelpers, ShapesByKind) {
  // Records as the tokenizer keeps them, newest first: each case lists them
  // in drawing order (twentieths of a point) with the elements it writes.
  typedef WRT::Shape R;
  auto line = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2, double w) {
    R r;
    r.Kind = R::Line;
    r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2, r.Width = w;
    return r;
  };
  // Builds an outline as a Polygon record followed by its vertices. The announced count is passed
  // apart from the points so that a test can make the two disagree.
  auto outline = [](std::vector<std::pair<int32_t, int32_t>> points, int32_t announced) {
    std::vector<R> rs(1);
    rs[0].Kind = R::Polygon;
    // For a Polygon record the Color field carries the announced number of vertices.
    rs[0].Color = announced;
    for (size_t i = 0; i < points.size(); ++i) {
      R v;
      // The final vertex has a kind of its own, which marks the end of the outline; with no points
      // the Polygon record stands alone.
      v.Kind = i + 1 == points.size() ? R::LastVertex : R::Vertex;
      v.X1 = points[i].first, v.Y1 = points[i].second;
      rs.push_back(v);
    }
    return rs;
  };
  const std::string rect = "      <PDFShape>\n        <Type>Rectangle</Type>\n";
  struct Case {
    const char* what;
    std::vector<R> records;
    // Also decides the expected return value: empty means WriteShapesInfo returns false. The bare
    // word "Polygon" asks only for that type to appear, without comparing the coordinates.
    std::string xml;
  };
  // Coordinates are divided by 20, and a rectangle's right and bottom are start plus inclusive
  // extent: the box from 200 to 2200 becomes 10 to 110, written as Right 10 + 101 = 111. The
  // division comes before the shape is judged: in the thin outline a y of 10 drops to 0, so its
  // three points lie flat and are written as a rectangle with Bottom 1. The line's start of -40 is
  // raised to 0.
  const std::vector<Case> cases = {
      {"no shapes", {}, ""},
      {"a line raised to the page",
       {line(-40, 100, 200, 100, 1)},
       "      <PDFShape>\n        <Type>Line</Type>\n        <Width>1.00</Width>\n        <StartX>0</StartX>\n"
       "        <StartY>5</StartY>\n        <EndX>10</EndX>\n        <EndY>5</EndY>\n      </PDFShape>\n"},
      {"a box", outline({{200, 400}, {2200, 400}, {2200, 1400}, {200, 1400}}, 4),
       rect + "        <Left>10</Left>\n        <Top>20</Top>\n        <Right>111</Right>\n        <Bottom>71</Bottom>\n"
              "      </PDFShape>\n"},
      {"a hairline one unit high", outline({{0, 100}, {2000, 100}, {2000, 120}, {0, 120}}, 4),
       rect + "        <Left>0</Left>\n        <Top>5</Top>\n        <Right>101</Right>\n        <Bottom>7</Bottom>\n"
              "      </PDFShape>\n"},
      {"a triangle", outline({{0, 0}, {400, 0}, {200, 400}}, 3),
       "      <PDFShape>\n        <Type>Polygon</Type>\n        <Vertex>\n          <X>0</X>\n          <Y>0</Y>\n"
       "        </Vertex>\n        <Vertex>\n          <X>20</X>\n          <Y>0</Y>\n        </Vertex>\n"
       "        <Vertex>\n          <X>10</X>\n          <Y>20</Y>\n        </Vertex>\n      </PDFShape>\n"},
      {"a turned square", outline({{200, 0}, {400, 200}, {200, 400}, {0, 200}}, 4), "Polygon"},
      {"a thin three-point outline", outline({{0, 0}, {400, 10}, {200, 0}}, 3),
       rect + "        <Left>0</Left>\n        <Top>0</Top>\n        <Right>21</Right>\n        <Bottom>1</Bottom>\n"
              "      </PDFShape>\n"},
      {"an empty outline", outline({}, 0), "      <PDFShape>\n      </PDFShape>\n"},
  };
  for (const Case& c : cases) {
    auto tokenizer = std::make_shared<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
    // Pushed in drawing order; the tokenizer does the reversing.
    for (const R& r : c.records)
      tokenizer->PushShape(r);
    PDF2XML xml;
    const bool written = xml.WriteShapesInfo(tokenizer);
    EXPECT_EQ(written, !c.xml.empty()) << c.what;
    if (c.xml == "Polygon")
      EXPECT_NE(xml.MemoryOutput.str().find("<Type>Polygon</Type>"), std::string::npos) << c.what;
    else
      EXPECT_EQ(xml.MemoryOutput.str(), c.xml) << c.what;
    // Writing consumes the records: the tokenizer's list is left empty.
    EXPECT_TRUE(tokenizer->shapes->empty()) << c.what;
  }
  // An outline whose vertices fall short of their announcement.
  auto tokenizer = std::make_shared<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
  // Three vertices against five announced: the writer throws rather than write a partial polygon
  // as if it were whole.
  for (const R& r : outline({{0, 0}, {400, 0}, {200, 400}}, 5))
    tokenizer->PushShape(r);
  PDF2XML xml;
  EXPECT_EQ(ThrownCode([&] { xml.WriteShapesInfo(tokenizer); }), "WRT::inconsistency");
}

// An open FileOutput takes the text and MemoryOutput stays empty; without one the text goes to
// memory.
TEST(EngineXMLPageHelpers, PageEndGoesToTheOpenOutput) {
  PDF2XML memory;
  memory.WritePageEnd();
  EXPECT_EQ(memory.MemoryOutput.str(), "    </beginpage>\n    </section>\n");
  const std::string dir = MakeScratchDir("xml-page");
  PDF2XML file;
  file.FileOutput.open(dir + "/out.xml");
  file.WritePageEnd();
  // Closed before reading back, so that buffered text has reached the file.
  file.FileOutput.close();
  EXPECT_TRUE(file.MemoryOutput.str().empty());
  EXPECT_EQ(ReadBytes(dir + "/out.xml"), "    </beginpage>\n    </section>\n");
}

TEST(EngineXMLPageHelpers, FontNameRules) {
  struct Case {
    const wchar_t* name;
    bool bold;
    const wchar_t* style;
    const wchar_t* face;
  };
  // Times and Arial are found inside longer names and written bare; a name matching no listed face
  // is quoted whole, even when empty. Italic and oblique are told apart, and "serif" follows in
  // every case.
  const Case cases[] = {
      {L"TimesNewRomanPS-BoldMT", true, L"normal", L"Times,serif"},
      {L"Arial-BoldItalicMT", true, L"italic", L"Arial,serif"},
      {L"Helvetica-Oblique", false, L"oblique", L"'Helvetica-Oblique',serif"},
      {L"TAHOMA", false, L"normal", L"'TAHOMA',serif"},
      {L"Verdana", false, L"normal", L"'Verdana',serif"},
      // The first face in the list's order wins, not the first in the name.
      {L"ArialTimes", false, L"normal", L"Times,serif"},
      {L"", false, L"normal", L"'',serif"},
  };
  PDF2XML xml;
  for (const Case& c : cases) {
    EXPECT_EQ(xml.IsBold(c.name), c.bold) << c.name;
    EXPECT_EQ(xml.GetFontStyle(c.name), c.style) << c.name;
    EXPECT_EQ(xml.GetFontFace(c.name), c.face) << c.name;
  }
  // A null name is refused by all three with the same code, unlike the empty name above.
  EXPECT_EQ(ThrownCode([&] { xml.IsBold(nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { xml.GetFontStyle(nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { xml.GetFontFace(nullptr); }), "WRT::wrongParam");
}

TEST(EngineXMLPageHelpers, DateText) {
  // The sign lives in the hours alone, as the minutes are unsigned: -11 and 45 stand for "-11.45".
  auto date = [](int hours, int minutes) {
    DocDate d;
    d.Present = true;
    d.Year = 2012;
    d.Month = 3;
    d.Day = 7;
    d.Hour = 9;
    d.Minute = 5;
    d.Second = 30;
    d.OffsetHours = static_cast<int8_t>(hours);
    d.OffsetMinutes = static_cast<uint8_t>(minutes);
    return d;
  };
  struct Case {
    DocDate date;
    const char* text;
  };
  // The offset follows the seconds directly, with no plus sign and no padding: 30 seconds and an
  // offset of 5 hours 30 minutes read "305.30". A default DocDate, with Present not set by the
  // helper, reads "NA".
  const Case cases[] = {
      {date(-2, 0), "2012.03.07 09:05:30-2.0"},  {date(0, 0), "2012.03.07 09:05:300.0"},
      {date(5, 30), "2012.03.07 09:05:305.30"}, {date(-11, 45), "2012.03.07 09:05:30-11.45"}, {DocDate(), "NA"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PDF2XML::DateText(c.date), c.text);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
