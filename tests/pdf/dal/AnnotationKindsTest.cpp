// The annotation kinds: their keys, the drawings generated for annotations
// without an appearance, and the appearances they store.
#include "tests/pdf/adp/AdpTestSupport.h"
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/IconArtwork.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;
typedef KOB::Point<UserSpace> Pt;
typedef ADP::Dictionary_Annotation::LineEndingStyle LE;
typedef DAL::Annotation::ColorRGB Rgb;

std::string KindsPage(const std::string& annots, const std::vector<std::pair<int, std::string>>& objects) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + annots + "] >>");
  for (const auto& o : objects)
    b.Add(static_cast<COS::ObjNo>(o.first), o.second);
  return b.Build();
}

// Operators as content-stream text, one operator a line.
std::string Text(ADP::Content::Operators& ops) {
  std::string out;
  for (const ADP::Content::Operator* op : ops) {
    ADP::Content::Operators one;
    one.Consume(*op);
    std::string bytes;
    ADP::Content::WriteOperators(one, PDF_1_7, COS::Compression(), std::make_shared<IO::StringBuffer>(bytes));
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\n'))
      bytes.pop_back();
    out += bytes + "\n";
  }
  return out;
}

std::string Generated(const DAL::Annotation& annotation, RectAltUS* clip = nullptr,
                      const RectAltUS& rect = RectAltUS(0, 0, 1, 1)) {
  DAL::AnnotationLooks::Look look;
  if (!DAL::AnnotationLooks::Build(annotation, DAL::Annotation::N, rect, look))
    return "(nothing)";
  if (clip)
    *clip = look.clip;
  return Text(look.operators);
}

// The written content without its closing blank.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(" \n") + 1);
  return text;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(DalAnnotationKinds, GeneratedOperatorListsFollowTheKeys) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);

  // A circle in red, width 1, no interior: the ellipse inset by half the width, closed and stroked.
  const auto circle = std::dynamic_pointer_cast<DAL::Circle>(page->AddRootCircle(RectAltUS(0, 0, 100, 50), L""));
  ASSERT_TRUE(circle);
  circle->SetColor(Rgb(255, 0, 0));
  RectAltUS clip;
  const std::string ellipse = Generated(*circle, &clip);
  EXPECT_EQ(ellipse.substr(0, 9), "1 0 0 RG\n") << ellipse;
  EXPECT_NE(ellipse.find("0.5 25 m\n0.5 11.469"), std::string::npos) << ellipse;
  EXPECT_NE(ellipse.find("22.6619"), std::string::npos) << ellipse;
  EXPECT_EQ(Count(ellipse, " c\n"), 4u);
  EXPECT_EQ(ellipse.substr(ellipse.size() - 2), "s\n");
  EXPECT_EQ(Count(ellipse, " w\n") + Count(ellipse, " d\n") + Count(ellipse, "h\n"), 0u);
  EXPECT_EQ(clip.x2, 100);

  // Table of painting choices: stroke colour, interior colour, what is drawn.
  struct Case {
    Rgb c, ic;
    const char* painting;
  } cases[] = {{Rgb(), Rgb(), "(nothing)"}, {Rgb(0, 0, 255), Rgb(), "s\n"}, {Rgb(), Rgb(0, 255, 0), "f\n"},
               {Rgb(128, 128, 128), Rgb(0, 255, 0), "b\n"}};
  for (const Case& c : cases) {
    const auto square = std::dynamic_pointer_cast<DAL::Square>(page->AddRootSquare(RectAltUS(10, 10, 60, 40), L""));
    square->SetColor(c.c);
    square->SetInteriorColor(c.ic);
    const std::string ops = Generated(*square);
    if (std::string(c.painting) == "(nothing)") {
      EXPECT_EQ(ops, "(nothing)");
      continue;
    }
    EXPECT_EQ(ops.substr(ops.size() - 2), c.painting) << ops;
    EXPECT_NE(ops.find("10.5 10.5 49 29 re"), std::string::npos) << ops;
    if (!c.c.unset && c.c.red == c.c.green && c.c.green == c.c.blue) {
      EXPECT_EQ(ops.find(" G\n") != std::string::npos, true) << ops;
    }
  }
  // Width 2 and a dash: w and d after the colours, the box inset by 1.
  const auto dashed = std::dynamic_pointer_cast<DAL::Square>(page->AddRootSquare(RectAltUS(0, 0, 20, 20), L""));
  dashed->SetColor(Rgb(0, 0, 0));
  dashed->SetBorderLineWidth(2);
  DAL::LineDashPattern dash;
  dash.dashes = {3, 2};
  dashed->SetBorderDashPattern(dash);
  EXPECT_EQ(Generated(*dashed), "0 G\n2 w\n[ 3 2 ] 0 d\n1 1 18 18 re\ns\n");

  // An arrowed line from (0,0) to (100,0), red, width 0: the open arrow of side 7 at the start.
  const auto line = std::dynamic_pointer_cast<DAL::Line>(page->AddRootLine(RectAltUS(0, 0, 100, 1), L""));
  ASSERT_TRUE(line);
  // A new line is not placed yet: /L holds no line of its own.
  const DAL::SegmentUS unplaced = line->GetCoordinates();
  EXPECT_EQ(std::vector<double>({unplaced.start.x, unplaced.start.y, unplaced.end.x, unplaced.end.y}),
            std::vector<double>({0, 0, 0, 0}));
  line->SetColor(Rgb(255, 0, 0));
  line->SetBorderLineWidth(0);
  line->SetCoordinates(DAL::SegmentUS(Pt(0, 0), Pt(100, 0)));
  line->SetLineEnding(LE::OpenArrow, LE::None);
  const std::string arrow = Generated(*line);
  EXPECT_EQ(arrow.substr(0, arrow.find("q\n")), "1 0 0 RG\n0 w\n0 0 m\n100 0 l\nS\n") << arrow;
  EXPECT_NE(arrow.find("-1 0 -0 -1 3.5 3.5 cm\n-3.5 0 m\n3.5 3.5 l\n-3.5 7 l\nS\nQ\n"), std::string::npos) << arrow;
  // The ending grows the rectangle by 7 x width (1 for width 0).
  EXPECT_EQ(line->GetRect().x1, -7);

  // A horizontal line ending in a square, width 1: q, the turned frame, the square, Q.
  ADP::Content::Operators square;
  DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(10, 0), LE::Square, Rgb(0, 0, 0), Rgb(), 1, square);
  EXPECT_EQ(Text(square), "q\n1 0 -0 1 6.5 -3.5 cm\n0 0 7 7 re\nS\nQ\n");
  ADP::Content::Operators none;
  DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(0, 0), LE::Square, Rgb(0, 0, 0), Rgb(), -1, none);
  DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(1, 0), LE::None, Rgb(0, 0, 0), Rgb(), -1, none);
  EXPECT_TRUE(none.empty());
  // Neither a stroke nor an interior colour: the file asks for no ink, and
  // no shape is painted in the renderer's initial black.
  DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(10, 0), LE::Square, Rgb(), Rgb(), 1, none);
  EXPECT_TRUE(none.empty());
  // The width is checked first all the same.
  EXPECT_EQ(CodeOf([&] { DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(10, 0), LE::Square, Rgb(), Rgb(), 0,
                                                none); }),
            "MUZ::ERR_WRONG_PARAM");
  // A stroke colour alone outlines; none with an interior colour fills.
  ADP::Content::Operators outlined, filled;
  DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(10, 0), LE::Circle, Rgb(0, 0, 0), Rgb(), 1, outlined);
  EXPECT_NE(Text(outlined).find("S\nQ"), std::string::npos) << Text(outlined);
  DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(10, 0), LE::OpenArrow, Rgb(), Rgb(1, 2, 3), 1, filled);
  EXPECT_NE(Text(filled).find("f\nQ"), std::string::npos) << Text(filled);
  EXPECT_EQ(CodeOf([&] {
              DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(1, 0), LE::Circle, Rgb(0, 0, 0), Rgb(), 0, none);
            }),
            "MUZ::ERR_WRONG_PARAM");
  // Closed endings take the interior colour; open ones are only stroked.
  ADP::Content::Operators closed;
  DAL::Line::CreateLEOps(DAL::PointC(0, 0), DAL::PointC(10, 0), LE::ClosedArrow, Rgb(0, 0, 0), Rgb(1, 2, 3), 1,
                         closed);
  EXPECT_NE(Text(closed).find("b\nQ"), std::string::npos);

  // A polygon: closed and stroked, never filled (the interior colour is set
  // for the endings); a polyline stroked, never filled.
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(page->AddRootPolygon(RectAltUS(0, 0, 100, 80), L""));
  ASSERT_TRUE(polygon);
  EXPECT_TRUE(polygon->GetPoints().empty());
  polygon->SetColor(Rgb(0, 0, 255));
  polygon->SetPoints({Pt(0, 0), Pt(100, 0), Pt(50, 80)});
  EXPECT_EQ(Generated(*polygon), "0 0 1 RG\n0 0 m\n100 0 l\n50 80 l\ns\n");
  polygon->SetInteriorColor(Rgb(255, 255, 255));
  EXPECT_EQ(Generated(*polygon), "0 0 1 RG\n1 g\n0 0 m\n100 0 l\n50 80 l\ns\n");
  const auto polyline = std::dynamic_pointer_cast<DAL::PolyLine>(page->AddRootPolyLine(RectAltUS(0, 0, 100, 80), L""));
  polyline->SetColor(Rgb(0, 0, 255));
  polyline->SetInteriorColor(Rgb(255, 255, 255));
  polyline->SetPoints({Pt(0, 0), Pt(100, 0), Pt(50, 80)});
  EXPECT_EQ(Generated(*polyline), "0 0 1 RG\n1 g\n0 0 m\n100 0 l\n50 80 l\nS\n");
  // SetPoints keeps no appearance: the shape is drawn from its keys.
  EXPECT_TRUE(polygon->GetDictionary()->AP.IsEmpty());
  EXPECT_TRUE(polyline->GetDictionary()->AP.IsEmpty());

  // A note fitted to its rectangle: the first operator maps the artwork box onto it.
  const auto note = std::dynamic_pointer_cast<DAL::StickyNote>(page->AddRootMarkup(0, RectAltUS(100, 100, 120, 130), L""));
  ASSERT_TRUE(note);
  const std::string fitted = Generated(*note, nullptr, RectAltUS(100, 100, 120, 130));
  EXPECT_EQ(fitted.substr(0, fitted.find('\n')), "1 0 0 1.5 100 100 cm") << fitted;
}

TEST(DalAnnotationKinds, SquigglyAndStrikeOutStoreTheirDrawing) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const std::vector<Pt> quad = {Pt(100, 200), Pt(160, 200), Pt(160, 212), Pt(100, 212)};
  const auto squiggly = std::dynamic_pointer_cast<DAL::Squiggly>(page->AddRootTextMarkup(10, quad, L""));
  ASSERT_TRUE(squiggly);
  // The appearance is drawn in the kind's colour; /C stays white.
  EXPECT_EQ(squiggly->GetColor(), Rgb(255, 255, 255));
  const auto form = squiggly->GetAppStmADP(DAL::Annotation::N);
  ASSERT_FALSE(form.IsEmpty());
  EXPECT_EQ(form->BBox[2], 60);
  EXPECT_EQ(form->BBox[3], 12);
  const std::string content = form->GetData();
  EXPECT_EQ(content.substr(0, content.find(" l ") + 3), "1 0 0 RG 1 w 0 2 m -2 1 l ") << content;
  EXPECT_EQ(Count(content, " l "), 30u) << content; // 15 steps
  EXPECT_NE(content.find("54 1 l 56 2 l S"), std::string::npos) << content;

  const auto strike = std::dynamic_pointer_cast<DAL::StrikeOut>(page->AddRootTextMarkup(11, quad, L""));
  ASSERT_TRUE(strike);
  EXPECT_EQ(strike->GetColor(), Rgb(255, 255, 255));
  EXPECT_EQ(Trimmed(strike->GetAppStmADP(DAL::Annotation::N)->GetData()), "0 G 1 w 0 6 m 60 6 l S");
  // The picture made from the keys follows /C.
  EXPECT_EQ(Generated(*strike), "1 G\n100 206 m\n160 206 l\nS\n");

  // Width 2: the width before and after the colour, period 8, 8 steps; a
  // dashed border adds its pattern before the colour.
  squiggly->SetBorderLineWidth(2);
  const std::string wide =
      squiggly->CreateAppStm(quad, {}, 2, DAL::LineDashPattern(), Rgb(255, 0, 0), 0.8, DAL::Annotation::N)->GetData();
  EXPECT_EQ(wide.substr(0, wide.find(" m ")), "2 w 1 0 0 RG 2 w 0 4") << wide;
  EXPECT_EQ(Count(wide, " l "), 16u) << wide;
  DAL::LineDashPattern dashed;
  dashed.dashes = {3, 1};
  const std::string dashes =
      strike->CreateAppStm(quad, {}, 1, dashed, Rgb(0, 0, 0), 0.8, DAL::Annotation::N)->GetData();
  EXPECT_EQ(dashes.substr(0, dashes.find(" G ")), "[ 3 1 ] 0 d 0") << dashes;
  // The line height of a strike-out follows the second number of a pair
  // that differs; one pair for two quadrilaterals is refused, the squiggly
  // does not read its pairs.
  const std::string placed =
      strike->CreateAppStm(quad, {{-0.2, 0.9}}, 1, DAL::LineDashPattern(), Rgb(0, 0, 0), 1, DAL::Annotation::N)
          ->GetData();
  EXPECT_NE(placed.find("0 5.4 m 60 5.4 l"), std::string::npos) << placed;
  std::vector<Pt> two = quad;
  two.insert(two.end(), quad.begin(), quad.end());
  for (const std::function<void()>& refused : std::vector<std::function<void()>>{
           [&] { strike->CreateAppStm(two, {{0, 1}}, 1, DAL::LineDashPattern(), Rgb(0, 0, 0), 1, DAL::Annotation::N); },
           [&] { squiggly->CreateAppStm(quad, {}, -1, DAL::LineDashPattern(), Rgb(0, 0, 0), 1, DAL::Annotation::N); },
           [&] {
             DAL::LineDashPattern zeros;
             zeros.dashes = {0, 0};
             squiggly->CreateAppStm(quad, {}, 1, zeros, Rgb(0, 0, 0), 1, DAL::Annotation::N);
           },
           [&] { squiggly->CreateAppStm(quad, {}, 1, DAL::LineDashPattern(), Rgb(), 1, DAL::Annotation::N); },
           [&] { squiggly->CreateAppStm(quad, {}, 1, DAL::LineDashPattern(), Rgb(0, 0, 0), 1.5, DAL::Annotation::N); }})
    EXPECT_EQ(CodeOf(refused), "MUZ::ERR_WRONG_PARAM");
  squiggly->CreateAppStm(two, {{0, 1}}, 1, DAL::LineDashPattern(), Rgb(0, 0, 0), 1, DAL::Annotation::N);

  // Recolouring rewrites the stroke colour in place.
  squiggly->SetColor(Rgb(0, 0, 255));
  EXPECT_NE(squiggly->GetAppStmADP(DAL::Annotation::N)->GetData().find("0 0 1 RG"), std::string::npos);

  // Saved in full and incrementally, each passes qpdf --check.
  const std::string full = WorkDir("kinds") + "/squiggly.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
}

// New colours and opacities of squiggly and strike-out looks: stroking
// colours are rewritten in place (nested forms too), a normal look without one
// is rebuilt, other looks without one are dropped; a refused rebuild leaves
// the annotation as it was.
// A file's negative border width reaches the squiggly builder beside a
// usable line width: a period of 4 x a negative width would never reach the
// end of the text. The zig-zag is laid out for the width's size, on the
// side of the rising edge, and ends.
TEST(DalAnnotationKinds, ASquigglyOfANegativeBorderWidthEndsAtItsText) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R", {{10, "<< /Type /Annot /Subtype /Squiggly /Rect [100 200 160 212] /C [1 0 0] "
                                "/BS << /W -2 >> /QuadPoints [100 212 160 212 100 200 160 200] >>"}}),
      path);
  const auto squiggly = std::dynamic_pointer_cast<DAL::Squiggly>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(squiggly);
  const DAL::FormPtrADP form = squiggly->CreateAppStm(squiggly->GetQuadPoints(), {}, 2, DAL::LineDashPattern(),
                                                      DAL::Annotation::ColorRGB(255, 0, 0), 1, DAL::Annotation::N);
  ASSERT_FALSE(form.IsEmpty());
  const std::string content = form->GetData();
  // Period 8 along 60: 8 steps of two lines, troughs 2 and peaks 4 above
  // the base edge.
  EXPECT_EQ(Count(content, " l "), 16u) << content;
  EXPECT_NE(content.find("0 4 m -4 2 l 0 4 l "), std::string::npos) << content;
}

TEST(DalAnnotationKinds, SquigglyAndStrikeOutLooksFollowTheirColourAndOpacity) {
  const std::string quads = "/QuadPoints [0 10 40 10 0 0 40 0]";
  const std::string form = "<< /Type /XObject /Subtype /Form /BBox [0 0 40 10] ";
  const auto stream = [&](const std::string& extra, const std::string& data) {
    return form + extra + "/Length " + std::to_string(data.size()) + " >>stream\n" + data + "\nendstream";
  };
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(KindsPage("10 0 R 20 0 R 30 0 R 40 0 R",
                             {{10, "<< /Type /Annot /Subtype /Squiggly /Rect [0 0 40 10] /C [1 0 0] /CA 0.8 " + quads +
                                       " /AP << /N 11 0 R /D 12 0 R >> >>"},
                              {11, stream("", "0 0 1 rg 0 0 40 10 re f")},
                              {12, stream("", "1 0 0 rg f")},
                              {20, "<< /Type /Annot /Subtype /StrikeOut /Rect [0 0 40 10] /C [1 0 0] " + quads +
                                       " /AP << /N << /On 21 0 R /Off 22 0 R >> >> >>"},
                              {21, stream("", "1 0 0 RG 0 5 m 40 5 l S")},
                              {22, stream("", "0 0 m f")},
                              {30, "<< /Type /Annot /Subtype /Squiggly /Rect [0 0 40 10] /C [1 0 0] " + quads +
                                       " /AP << /N 31 0 R >> >>"},
                              {31, stream("/Resources << /XObject << /Fm0 32 0 R >> >> ", "/Fm0 Do")},
                              {32, stream("", "0 G 0 0 m 40 0 l S")},
                              {40, "<< /Type /Annot /Subtype /StrikeOut /Rect [0 0 40 10] /CA 0.8 " + quads + " >>"}}),
                   path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto annotations = page->GetRootAnnotations();
  ASSERT_EQ(annotations.size(), 4u);
  const auto squiggly = std::dynamic_pointer_cast<DAL::Squiggly>(annotations[0]);
  const auto strike = std::dynamic_pointer_cast<DAL::StrikeOut>(annotations[1]);
  const auto nesting = std::dynamic_pointer_cast<DAL::Squiggly>(annotations[2]);
  const auto bare = std::dynamic_pointer_cast<DAL::StrikeOut>(annotations[3]);
  ASSERT_TRUE(squiggly && strike && nesting && bare);

  // Filled only: the normal look is built anew, the down look dropped.
  const auto filled = squiggly->GetDictionary()->AP->N_Form;
  squiggly->SetColor(Rgb(0, 0, 255));
  const auto& ap = *squiggly->GetDictionary()->AP;
  EXPECT_FALSE(ap.N_Form == filled);
  EXPECT_EQ(ap.N_Form->GetData().substr(0, 9), "0 0 1 RG ") << ap.N_Form->GetData();
  EXPECT_TRUE(ap.D_Form.IsEmpty());
  EXPECT_EQ(squiggly->GetColor(), Rgb(0, 0, 255));

  // Gray: one G operator in the On state, the Off state without a stroke
  // colour is dropped, C gets one component.
  const auto on = strike->GetDictionary()->AP->N_Dictionary->items.at("On");
  strike->SetColor(Rgb(128, 128, 128));
  const auto& states = strike->GetDictionary()->AP->N_Dictionary->items;
  EXPECT_TRUE(states.at("On") == on);
  EXPECT_EQ(Trimmed(on->GetData()), "0.5019607843 G 0 5 m 40 5 l S");
  EXPECT_EQ(states.count("Off"), 0u);
  EXPECT_EQ(strike->GetDictionary()->C.size(), 1u);

  // The only stroke colour lies in a nested form: both forms are rewritten.
  const auto outer = nesting->GetDictionary()->AP->N_Form;
  const auto inner = outer->Resources->XObject.items3.at("Fm0");
  nesting->SetColor(Rgb(0, 255, 0));
  EXPECT_TRUE(nesting->GetDictionary()->AP->N_Form == outer);
  EXPECT_EQ(Trimmed(inner->GetData()), "0 1 0 RG 0 0 m 40 0 l S");
  EXPECT_EQ(Trimmed(outer->GetData()), "/Fm0 Do");

  // Fading: GS0 in front of a look without graphics states, then only its
  // numbers change, and full opacity takes them out and keeps the operator.
  const auto look = ap.N_Form;
  squiggly->SetOpacity(0.5);
  EXPECT_TRUE(squiggly->GetDictionary()->AP->N_Form == look);
  const std::string faded = look->GetData();
  EXPECT_EQ(faded.substr(0, 8), "/GS0 gs ") << faded;
  const auto& gs = look->Resources->ExtGState.items.at("GS0");
  EXPECT_FALSE(gs->AIS->value);
  EXPECT_EQ(gs->BM, std::vector<std::string>{"Normal"});
  EXPECT_EQ(gs->CA->GetDouble(), 0.5);
  EXPECT_EQ(gs->ca->GetDouble(), 0.5);
  squiggly->SetOpacity(0.3);
  EXPECT_EQ(look->GetData(), faded);
  EXPECT_EQ(look->Resources->ExtGState.items.at("GS0")->ca->GetDouble(), 0.3);
  squiggly->SetOpacity(1);
  EXPECT_TRUE(look->Resources->ExtGState.items.at("GS0")->CA.IsEmpty());
  EXPECT_EQ(look->GetData(), faded);
  EXPECT_EQ(squiggly->GetOpacity(), 1);

  // Without a colour nothing can be built: the annotation keeps no look and
  // its opacity.
  EXPECT_EQ(CodeOf([&] { bare->SetOpacity(0.5); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(bare->GetDictionary()->AP.IsEmpty());
  EXPECT_EQ(bare->GetOpacity(), 0.8);
  EXPECT_EQ(CodeOf([&] { bare->SetOpacity(1.2); }), "MUZ::ERR_WRONG_PARAM");

  document->GetCore()->GetDocument().SetFullSave();
  const std::string full = WorkDir("kinds") + "/updates.pdf";
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
}

// A text markup without a look whose new look cannot be built (no colour, an
// opacity out of range, a refused dash, broken quadrilaterals) keeps no
// appearance dictionary at all: one without its normal look is not a valid
// appearance dictionary, and the saved file must not hold one.
TEST(DalAnnotationKinds, TextMarkupsWithoutALookKeepNoneWhenItCannotBeBuilt) {
  const std::string quads = " /Rect [0 0 40 10] /QuadPoints [0 10 40 10 0 0 40 0]";
  struct Case {
    const char* name;
    std::string dictionary;
    std::function<void(DAL::MarkupAnnotation&)> change;
    const char* code;
  };
  const auto fade = [](double opacity) { return [opacity](DAL::MarkupAnnotation& a) { a.SetOpacity(opacity); }; };
  const auto paint = [](DAL::MarkupAnnotation& a) { a.SetColor(Rgb(0, 0, 255)); };
  const std::vector<Case> cases = {
      {"highlight without colour", "/Highlight /CA 0.8" + quads, fade(0.5), "MUZ::ERR_WRONG_PARAM"},
      {"highlight faded past 1", "/Highlight /C [1 0 0] /CA 0.8" + quads, fade(1.5), "MUZ::ERR_WRONG_PARAM"},
      {"highlight with a broken quadrilateral", "/Highlight /C [1 0 0] /CA 0.8 /Rect [0 0 40 10] /QuadPoints [0 10 40 10]",
       paint, "MUZ::ERR_PDF_STRUCTURE"},
      {"underline without colour", "/Underline /CA 0.8" + quads, fade(0.5), "MUZ::ERR_WRONG_PARAM"},
      {"underline faded past 1", "/Underline /C [1 0 0] /CA 0.8" + quads, fade(1.5), "MUZ::ERR_WRONG_PARAM"},
      {"underline with dashes of no length", "/Underline /C [1 0 0] /CA 0.8 /BS << /W 1 /S /D /D [0 0] >>" + quads,
       paint, "MUZ::ERR_WRONG_PARAM"},
      {"squiggly without colour", "/Squiggly /CA 0.8" + quads, fade(0.5), "MUZ::ERR_WRONG_PARAM"},
      {"strike-out faded past 1", "/StrikeOut /C [1 0 0] /CA 0.8" + quads, fade(1.5), "MUZ::ERR_WRONG_PARAM"},
  };
  std::string annots;
  std::vector<std::pair<int, std::string>> objects;
  for (size_t i = 0; i < cases.size(); ++i) {
    annots += std::to_string(10 + i) + " 0 R ";
    objects.emplace_back(static_cast<int>(10 + i), "<< /Type /Annot /Subtype " + cases[i].dictionary + " >>");
  }
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage(annots, objects), path);
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  ASSERT_EQ(annotations.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto markup = std::dynamic_pointer_cast<DAL::MarkupAnnotation>(annotations[i]);
    ASSERT_TRUE(markup);
    const Rgb colour = markup->GetColor();
    EXPECT_EQ(CodeOf([&] { cases[i].change(*markup); }), cases[i].code);
    EXPECT_TRUE(markup->GetDictionary()->AP.IsEmpty());
    EXPECT_EQ(markup->GetOpacity(), 0.8);
    EXPECT_EQ(markup->GetColor(), colour);
  }

  document->GetCore()->GetDocument().SetFullSave();
  const std::string saved = WorkDir("kinds") + "/refused-looks.pdf";
  document->SaveTo(FileStream(saved, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(saved, &output)) << output;
  // Read back, no annotation has an appearance dictionary.
  const DAL::Document::Ptr reopened = OpenDocumentFile(saved);
  const auto read = reopened->GetPage(1)->GetRootAnnotations();
  ASSERT_EQ(read.size(), cases.size());
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(read[i]->GetDictionary()->AP.IsEmpty());
  }
}

TEST(DalAnnotationKinds, OuterRectanglesLessTheMarginAndCollapsedWhenTooSmall) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto line = std::dynamic_pointer_cast<DAL::Line>(page->AddRootLine(RectAltUS(0, 0, 100, 50), L""));
  line->SetLineEnding(LE::OpenArrow, LE::None);
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(page->AddRootPolygon(RectAltUS(0, 0, 100, 50), L""));
  polygon->SetBorderEffect(ADP::Dictionary_BorderEffect::S::C);
  polygon->SetBorderEffectIntensity(1);
  EXPECT_EQ(polygon->GetBorderEffect(), ADP::Dictionary_BorderEffect::S::C);
  const auto polyline = std::dynamic_pointer_cast<DAL::PolyLine>(page->AddRootPolyLine(RectAltUS(0, 0, 100, 50), L""));
  polyline->SetLineEnding(LE::None, LE::Circle);
  const auto text = std::dynamic_pointer_cast<DAL::FreeText>(page->AddRootFreeText(RectAltUS(0, 0, 100, 50), L""));
  text->SetLineEndingStyle(LE::OpenArrow);
  const std::vector<std::pair<const char*, DAL::Annotation*>> kinds = {
      {"line", line.get()}, {"polygon", polygon.get()}, {"polyline", polyline.get()}, {"free text", text.get()}};
  // Every kind here has a margin of 7 (border width 1).
  const struct {
    RectAltUS outer;
    RectAltUS stored;
  } cases[] = {
      {RectAltUS(0, 0, 100, 50), RectAltUS(7, 7, 93, 43)},
      {RectAltUS(0, 0, 14, 50), RectAltUS(7, 7, 7, 43)}, // exactly twice the margin: zero width
      {RectAltUS(0, 0, 10, 50), RectAltUS(0, 0, 0, 0)},  // narrower
      {RectAltUS(0, 0, 100, 13), RectAltUS(0, 0, 0, 0)}, // lower
  };
  for (const auto& k : kinds)
    for (const auto& c : cases) {
      ASSERT_EQ(CodeOf([&] { k.second->SetRect(c.outer); }), "") << k.first;
      EXPECT_EQ(k.second->Annotation::GetRect(), c.stored) << k.first << " " << c.outer.x2 << "x" << c.outer.y2;
      if (c.stored == RectAltUS(0, 0, 0, 0))
        EXPECT_EQ(k.second->GetRect(), RectAltUS(-7, -7, 7, 7)) << k.first;
      else
        EXPECT_EQ(k.second->GetRect(), c.outer) << k.first;
    }
  // SetRect(GetRect()) keeps the stored rectangle; non-finite sides are refused.
  RectAltUS unusable(0, 0, 100, 50);
  unusable.x2 = std::nan("");
  for (const auto& k : kinds) {
    k.second->SetRect(RectAltUS(0, 0, 100, 50));
    k.second->SetRect(k.second->GetRect());
    EXPECT_EQ(k.second->Annotation::GetRect(), RectAltUS(7, 7, 93, 43)) << k.first;
    EXPECT_EQ(CodeOf([&] { k.second->SetRect(unusable); }), "MUZ::ERR_WRONG_PARAM") << k.first;
    EXPECT_EQ(k.second->Annotation::GetRect(), RectAltUS(7, 7, 93, 43)) << k.first;
  }
}

// Polygons and polylines the same way: new vertices or endings take the
// stored look away (AS stays), equal endings leave M alone, equal vertices are
// written and stamped again.
// The outer rectangle of a polygon or polyline is the stored one grown by
// the margin; setting it compares the rectangle to store with the stored one.
TEST(DalAnnotationKinds, PolygonOuterRectanglesCompareWithTheStoredRect) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R",
                {{10, "<< /Type /Annot /Subtype /Polygon /Rect [100 100 200 150] /BS << /W 2 >> "
                      "/LE [/None /OpenArrow] /M (D:20200101000000Z) >>"},
                 {11, "<< /Type /Annot /Subtype /PolyLine /Rect [100 100 200 150] /BS << /W 2 >> "
                      "/LE [/None /OpenArrow] /M (D:20200101000000Z) >>"}}),
      path);
  const auto roots = document->GetPage(1)->GetRootAnnotations();
  const auto year = [](const DAL::Annotation& a) {
    DAL::Date date;
    std::wstring text;
    a.GetModificationDate(date, text);
    return date.GetYear();
  };
  for (const auto& kind : roots) {
    SCOPED_TRACE(DAL::AnnotationHelpers::AnnotSubtypeName(kind->GetDictionary()));
    EXPECT_EQ(kind->GetRect(), RectAltUS(86, 86, 214, 164)); // M = 7 x 2
    kind->SetRect(kind->GetRect());
    EXPECT_EQ(kind->Annotation::GetRect(), RectAltUS(100, 100, 200, 150));
    EXPECT_EQ(year(*kind), 2020); // nothing changed, nothing stamped
    // The rectangle to store equals the old outer one: it is stored.
    kind->SetRect(RectAltUS(72, 72, 228, 178));
    EXPECT_EQ(kind->Annotation::GetRect(), RectAltUS(86, 86, 214, 164));
    EXPECT_NE(year(*kind), 2020);
  }

  // A file's negative width: the larger margin is negative when both are
  // (an ending and a cloud), and the outer rectangle is the stored one
  // shrunk, to none once its sides cross; one margin of 0 still counts.
  const struct {
    const char* keys;
    RectAltUS outer;
  } negative[] = {{"/BS << /W -1 >> /LE [/Square /None] /BE << /S /C /I 2 >>", RectAltUS(107, 107, 193, 143)},
                  {"/BS << /W -1 >> /LE [/Square /None]", RectAltUS(100, 100, 200, 150)},
                  {"/BS << /W -1 >> /BE << /S /C /I 2 >>", RectAltUS(100, 100, 200, 150)},
                  {"/BS << /W -4 >> /LE [/Square /None] /BE << /S /C /I 2 >>", RectAltUS(0, 0, 0, 0)},
                  {"/BS << /W 1 >> /BE << /S /C /I 0 >>", RectAltUS(100, 100, 200, 150)}};
  for (const char* subtype : {"Polygon", "PolyLine"})
    for (const auto& c : negative) {
      SCOPED_TRACE(std::string(subtype) + " " + c.keys);
      std::string file;
      const DAL::Document::Ptr shrunk = OpenDocument(
          KindsPage("10 0 R", {{10, std::string("<< /Type /Annot /Subtype /") + subtype +
                                        " /Rect [100 100 200 150] /Vertices [100 100 200 150] " + c.keys + " >>"}}),
          file);
      const DAL::Annotation::Ptr kind = shrunk->GetPage(1)->GetRootAnnotations().at(0);
      EXPECT_EQ(kind->GetRect(), c.outer);
      if (c.outer.x2 != 0) {
        kind->SetRect(c.outer);
        EXPECT_EQ(kind->Annotation::GetRect(), RectAltUS(100, 100, 200, 150));
      }
    }
}

// An interior colour with a component outside 0 to 1 is a bad optional
// entry: it reads as no interior colour, with a warning, and the polygon,
// polyline, square or circle is still listed, read, drawn (outline only) and
// recoloured; the value is saved back as it was read until the colour is set.
TEST(DalAnnotationKinds, AnOutOfRangeInteriorColourReadsAsNoneAndIsKeptAsRead) {
  struct Case {
    const char* subtype;
    const char* ic;
    std::vector<double> numbers;
    bool dropped;
  } cases[] = {{"Polygon", "[0 0 5]", {0, 0, 5}, true},
               {"PolyLine", "[-0.5]", {-0.5}, true},
               {"Polygon", "[0 0 0 1.5]", {0, 0, 0, 1.5}, true},
               {"PolyLine", "[1 0.5 1.0001]", {1, 0.5, 1.0001}, true},
               {"Polygon", "[0 0 1]", {0, 0, 1}, false},
               {"PolyLine", "[0 0 1]", {0, 0, 1}, false},
               {"Square", "[0 0 5]", {0, 0, 5}, true},
               {"Circle", "[-0.5]", {-0.5}, true},
               {"Square", "[0 0 1]", {0, 0, 1}, false},
               {"Circle", "[0 0 1]", {0, 0, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subtype) + " " + c.ic);
    std::vector<std::string> warnings;
    const ADP::WarningSink before =
        ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("10 0 R", {{10, std::string("<< /Type /Annot /Subtype /") + c.subtype +
                                      " /Rect [0 0 20 20] /Vertices [0 0 10 0 10 10] /C [1 0 0] /IC " + c.ic +
                                      " /M (D:20200101000000Z) >>"}}),
        path);
    const auto roots = document->GetPage(1)->GetRootAnnotations();
    ASSERT_EQ(roots.size(), 1u);
    const DAL::Annotation& kind = *roots.at(0);
    const std::string subtype = c.subtype;
    const bool vertices = subtype == "Polygon" || subtype == "PolyLine";
    const auto interior = [&]() {
      if (subtype == "Polygon")
        return std::dynamic_pointer_cast<DAL::Polygon>(roots.at(0))->GetInteriorColor();
      if (subtype == "PolyLine")
        return std::dynamic_pointer_cast<DAL::PolyLine>(roots.at(0))->GetInteriorColor();
      if (subtype == "Square")
        return std::dynamic_pointer_cast<DAL::Square>(roots.at(0))->GetInteriorColor();
      return std::dynamic_pointer_cast<DAL::Circle>(roots.at(0))->GetInteriorColor();
    };
    const Rgb colour = interior();
    EXPECT_EQ(colour, c.dropped ? Rgb() : Rgb(0, 0, 255));
    const bool warned = std::any_of(warnings.begin(), warnings.end(), [](const std::string& text) {
      return text.find("/IC") != std::string::npos && text.find("10 0") != std::string::npos;
    });
    EXPECT_EQ(warned, c.dropped);
    const std::string drawn = Generated(kind);
    EXPECT_NE(drawn.find(vertices ? "0 0 m\n10 0 l\n10 10 l\n" : subtype == "Square" ? " re\n" : " c\n"),
              std::string::npos)
        << drawn;
    EXPECT_EQ(drawn.find(" rg\n") != std::string::npos || drawn.find(" g\n") != std::string::npos, !c.dropped)
        << drawn;
    ADP::SetWarningSink(before);

    // Saved untouched, the value is written back as read; a colour set
    // replaces it.
    const auto storedAfterSave = [&](const std::string& name) {
      document->GetCore()->GetDocument().SetFullSave();
      const std::string saved = WorkDir("kinds") + "/" + name + ".pdf";
      document->SaveTo(FileStream(saved, true), nullptr);
      const DAL::Document::Ptr back = OpenDocumentFile(saved);
      const ADP::Dictionary_Annotation& stored = *back->GetPage(1)->GetRootAnnotations().at(0)->GetDictionary();
      if (subtype == "Polygon")
        return stored.polygon.IC;
      if (subtype == "PolyLine")
        return stored.polyLine.IC;
      return subtype == "Square" ? stored.square.IC : stored.circle.IC;
    };
    EXPECT_EQ(storedAfterSave("interior-kept"), c.numbers);
    if (subtype == "Polygon")
      std::dynamic_pointer_cast<DAL::Polygon>(roots.at(0))->SetInteriorColor(Rgb(0, 255, 0));
    else if (subtype == "PolyLine")
      std::dynamic_pointer_cast<DAL::PolyLine>(roots.at(0))->SetInteriorColor(Rgb(0, 255, 0));
    else if (subtype == "Square")
      std::dynamic_pointer_cast<DAL::Square>(roots.at(0))->SetInteriorColor(Rgb(0, 255, 0));
    else
      std::dynamic_pointer_cast<DAL::Circle>(roots.at(0))->SetInteriorColor(Rgb(0, 255, 0));
    EXPECT_EQ(storedAfterSave("interior-set"), std::vector<double>({0, 1, 0}));
  }
}

// Polygons and polylines are markup annotations that keep everything in
// their dictionary: no state of their own beside the base's.
static_assert(std::is_base_of<DAL::MarkupAnnotation, DAL::Polygon>::value, "a polygon is a markup annotation");
static_assert(std::is_base_of<DAL::MarkupAnnotation, DAL::PolyLine>::value, "a polyline is a markup annotation");
static_assert(sizeof(DAL::Polygon) == sizeof(DAL::MarkupAnnotation), "a polygon adds no members");
static_assert(sizeof(DAL::PolyLine) == sizeof(DAL::MarkupAnnotation), "a polyline adds no members");

// Rectangles and ellipses too.
static_assert(std::is_base_of<DAL::MarkupAnnotation, DAL::Square>::value, "a square is a markup annotation");
static_assert(std::is_base_of<DAL::MarkupAnnotation, DAL::Circle>::value, "a circle is a markup annotation");
static_assert(sizeof(DAL::Square) == sizeof(DAL::MarkupAnnotation), "a square adds no members");
static_assert(sizeof(DAL::Circle) == sizeof(DAL::MarkupAnnotation), "a circle adds no members");

// The rectangle of a cloudy square or circle is the stored one grown by the
// margin; setting it compares the rectangle to store with the stored one,
// and one too small for the margin collapses rather than failing.
TEST(DalAnnotationKinds, SquareCircleRectanglesCompareWithTheStoredRect) {
  const auto year = [](const DAL::Annotation& a) {
    DAL::Date date;
    std::wstring text;
    a.GetModificationDate(date, text);
    return date.GetYear();
  };
  struct Case {
    RectAltUS set;
    RectAltUS stored;
    bool stamped;
  };
  const Case cases[] = {
      {RectAltUS(86, 86, 214, 164), RectAltUS(100, 100, 200, 150), false}, // its own rectangle: no change
      {RectAltUS(72, 72, 228, 178), RectAltUS(86, 86, 214, 164), true},    // to store = the old grown one
      {RectAltUS(0, 0, 20, 10), RectAltUS(0, 0, 0, 0), true},             // narrower than the margin
  };
  for (const Case& c : cases) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("10 0 R 11 0 R",
                  {{10, "<< /Type /Annot /Subtype /Square /Rect [100 100 200 150] /BS << /W 1 >> "
                        "/BE << /S /C /I 2 >> /M (D:20200101000000Z) >>"},
                   {11, "<< /Type /Annot /Subtype /Circle /Rect [100 100 200 150] /BS << /W 1 >> "
                        "/BE << /S /C /I 2 >> /M (D:20200101000000Z) >>"}}),
        path);
    const auto roots = document->GetPage(1)->GetRootAnnotations();
    ASSERT_EQ(roots.size(), 2u);
    for (const auto& kind : roots) {
      SCOPED_TRACE(DAL::AnnotationHelpers::AnnotSubtypeName(kind->GetDictionary()));
      EXPECT_EQ(kind->GetRect(), RectAltUS(86, 86, 214, 164)); // 2 x 1 x 7
      kind->SetRect(c.set);
      EXPECT_EQ(kind->Annotation::GetRect(), c.stored);
      EXPECT_EQ(year(*kind) != 2020, c.stamped);
      RectAltUS undefined(0, 0, 20, 10);
      undefined.x2 = NAN;
      EXPECT_EQ(CodeOf([&] { kind->SetRect(undefined); }), "MUZ::ERR_WRONG_PARAM");
    }
  }
}

// Insets of a square or circle: any that fit Rect and are not negative (the
// stored differences cannot be); a refused one changes nothing, and the
// stored look is made anew so that a saved file draws the new insets.
TEST(DalAnnotationKinds, SquareCircleInsetsFitRectAndRemakeTheLook) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const std::vector<DAL::Annotation::Ptr> kinds = {page->AddRootSquare(RectAltUS(0, 0, 100, 50), L""),
                                                   page->AddRootCircle(RectAltUS(0, 0, 100, 50), L"")};
  struct Case {
    double left, top, right, bottom;
    const char* code;
  };
  const Case cases[] = {
      {10, 5, 10, 5, ""},
      {-5, 0, 0, 0, "MUZ::ERR_WRONG_PARAM"},
      {50, 0, 50, 0, ""},
      {50, 0, 51, 0, "MUZ::ERR_INCONSISTENCY"},
      {0, 25, 0, 26, "MUZ::ERR_INCONSISTENCY"},
      // No indent takes RD away: four -1 would be stored differences below
      // zero, which a reader draws outside the rectangle.
      {-1, -1, -1, -1, ""},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(DAL::AnnotationHelpers::AnnotSubtypeName(kind->GetDictionary()));
    kind->SetColor(Rgb(0, 0, 255));
    const auto set = [&](const DAL::InnerIndent& i) {
      if (auto square = std::dynamic_pointer_cast<DAL::Square>(kind))
        square->SetInnerIndent(i);
      else
        std::dynamic_pointer_cast<DAL::Circle>(kind)->SetInnerIndent(i);
    };
    const auto get = [&] {
      if (auto square = std::dynamic_pointer_cast<DAL::Square>(kind))
        return square->GetInnerIndent();
      return std::dynamic_pointer_cast<DAL::Circle>(kind)->GetInnerIndent();
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.right);
      const DAL::InnerIndent before = get();
      DAL::InnerIndent indent;
      indent.left = c.left;
      indent.top = c.top;
      indent.right = c.right;
      indent.bottom = c.bottom;
      EXPECT_EQ(CodeOf([&] { set(indent); }), c.code);
      const DAL::InnerIndent after = get();
      const DAL::InnerIndent& expected = *c.code ? before : indent;
      EXPECT_EQ(after.left, expected.left);
      EXPECT_EQ(after.top, expected.top);
      EXPECT_EQ(after.right, expected.right);
      EXPECT_EQ(after.bottom, expected.bottom);
      if (indent.IsAbsent()) {
        const auto& keys = std::dynamic_pointer_cast<DAL::Square>(kind) ? kind->GetDictionary()->square
                                                              : kind->GetDictionary()->circle;
        EXPECT_TRUE(keys.RD.IsEmpty());
      }
      // A saved file keeps a look of its own.
      EXPECT_FALSE(kind->GetDictionary()->AP.IsEmpty());
    }
  }
}

// A remade look replaces the file's states with one stream: the state name
// the file gave stays, and the new stream is the one drawn.
TEST(DalAnnotationKinds, RemadeLooksKeepTheAppearanceState) {
  const std::string look = PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 0 m 100 50 l S");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 12 0 R 13 0 R",
                {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 100 50] /C [1 0 0] "
                      "/AS /On /AP << /N << /On 11 0 R >> >> >>"},
                 {11, look},
                 {12, "<< /Type /Annot /Subtype /Circle /Rect [0 0 100 50] /C [1 0 0] "
                      "/AS /On /AP << /N << /On 11 0 R >> >> >>"},
                 {13, "<< /Type /Annot /Subtype /Line /Rect [0 0 100 50] /L [0 0 100 50] /C [1 0 0] "
                      "/AS /On /AP << /N << /On 11 0 R >> >> >>"}}),
      path);
  const auto roots = document->GetPage(1)->GetRootAnnotations();
  ASSERT_EQ(roots.size(), 3u);
  const DAL::FormPtrADP old = roots.at(0)->GetAppStmADP(DAL::Annotation::N);
  ASSERT_FALSE(old.IsEmpty());
  DAL::InnerIndent indent;
  indent.left = indent.top = indent.right = indent.bottom = 5;
  std::dynamic_pointer_cast<DAL::Square>(roots.at(0))->SetInnerIndent(indent);
  std::dynamic_pointer_cast<DAL::Circle>(roots.at(1))->SetInnerIndent(indent);
  std::dynamic_pointer_cast<DAL::Line>(roots.at(2))->SetCoordinates(DAL::SegmentUS(Pt(10, 10), Pt(90, 40)));
  for (const auto& kind : roots) {
    SCOPED_TRACE(DAL::AnnotationHelpers::AnnotSubtypeName(kind->GetDictionary()));
    const auto& a = *kind->GetDictionary();
    ASSERT_FALSE(a.AS.IsEmpty());
    EXPECT_EQ(a.AS->text, "On");
    const DAL::FormPtrADP drawn = kind->GetAppStmADP(DAL::Annotation::N);
    ASSERT_FALSE(drawn.IsEmpty());
    EXPECT_FALSE(drawn == old);
    EXPECT_TRUE(drawn == a.AP->N_Form);
  }
}

TEST(DalAnnotationKinds, SquareCircleIntensityIsFiniteAndTheCloudStaysBounded) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto square = std::dynamic_pointer_cast<DAL::Square>(page->AddRootSquare(RectAltUS(0, 0, 100, 50), L""));
  const auto circle = std::dynamic_pointer_cast<DAL::Circle>(page->AddRootCircle(RectAltUS(0, 0, 100, 50), L""));
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double intensity;
    const char* code;
    double grownX1; // Rect x1 less the cloud margin (border width 1)
  } cases[] = {
      {2, "", -14},
      {-0.5, "MUZ::ERR_WRONG_PARAM", -14},
      {std::numeric_limits<double>::quiet_NaN(), "MUZ::ERR_WRONG_PARAM", -14},
      {inf, "MUZ::ERR_WRONG_PARAM", -14},
      {-inf, "MUZ::ERR_WRONG_PARAM", -14},
      {0, "", 0},
      // No upper bound on the value, but the rectangle shown grows no
      // further than any page could be.
      {1e9, "", -1e6},
      {1e300, "", -1e6},
  };
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind);
    const auto setI = [&](double i) {
      kind == 0 ? square->SetBorderEffectIntensity(i) : circle->SetBorderEffectIntensity(i);
    };
    const auto getI = [&] { return kind == 0 ? square->GetBorderEffectIntensity() : circle->GetBorderEffectIntensity(); };
    kind == 0 ? square->SetBorderEffect(ADP::Dictionary_BorderEffect::S::C)
              : circle->SetBorderEffect(ADP::Dictionary_BorderEffect::S::C);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.intensity);
      const double before = getI();
      EXPECT_EQ(CodeOf([&] { setI(c.intensity); }), c.code);
      EXPECT_EQ(getI(), *c.code ? before : c.intensity);
      const RectAltUS shown = kind == 0 ? square->GetRect() : circle->GetRect();
      EXPECT_EQ(shown.x1, c.grownX1);
      EXPECT_EQ(shown.x2, 100 - c.grownX1);
    }
  }

  // A file's negative intensity shrinks the rectangle shown by the margin,
  // to none once its sides would cross; setting it back stores the
  // rectangle grown by the margin's size.
  const struct {
    const char* intensity;
    RectAltUS shown;
  } read[] = {{"-1", RectAltUS(107, 107, 193, 143)},
              {"-0.5", RectAltUS(103.5, 103.5, 196.5, 146.5)},
              {"-10", RectAltUS(0, 0, 0, 0)},
              {"-1000000000", RectAltUS(0, 0, 0, 0)}};
  for (const char* subtype : {"Square", "Circle"})
    for (const auto& c : read) {
      SCOPED_TRACE(std::string(subtype) + " " + c.intensity);
      std::string file;
      const DAL::Document::Ptr negative = OpenDocument(
          KindsPage("10 0 R", {{10, std::string("<< /Type /Annot /Subtype /") + subtype +
                                        " /Rect [100 100 200 150] /C [0 0 1] /BE << /S /C /I " + c.intensity +
                                        " >> >>"}}),
          file);
      const DAL::Annotation::Ptr kind = negative->GetPage(1)->GetRootAnnotations().at(0);
      EXPECT_EQ(kind->GetRect(), c.shown);
      if (c.shown.x2 != 0) {
        kind->SetRect(c.shown);
        EXPECT_EQ(kind->Annotation::GetRect(), RectAltUS(100, 100, 200, 150));
      }
    }
}

TEST(DalAnnotationKinds, PolygonPointsAndEndingsTakeTheStoredLookAway) {
  const std::string look = PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 0 m 100 50 l S");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 12 0 R",
                {{10, "<< /Type /Annot /Subtype /PolyLine /Rect [0 0 100 50] /Vertices [0 0 100 50] /C [1 0 0] "
                      "/M (D:20200101000000Z) /AS /On /AP << /N << /On 11 0 R >> >> >>"},
                 {11, look},
                 {12, "<< /Type /Annot /Subtype /Polygon /Rect [0 0 100 50] /Vertices [0 0 100 0 50 50] "
                      "/M (D:20200101000000Z) /AP << /N 11 0 R >> >>"}}),
      path);
  const auto roots = document->GetPage(1)->GetRootAnnotations();
  const auto polyline = std::dynamic_pointer_cast<DAL::PolyLine>(roots.at(0));
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(roots.at(1));
  ASSERT_TRUE(polyline && polygon);
  const auto year = [](const DAL::Annotation& a) {
    DAL::Date date;
    std::wstring text;
    a.GetModificationDate(date, text);
    return date.GetYear();
  };
  polyline->SetLineEnding(LE::None, LE::None);
  EXPECT_TRUE(polyline->GetDictionary()->AP.IsEmpty());
  EXPECT_FALSE(polyline->GetDictionary()->AS.IsEmpty());
  EXPECT_EQ(year(*polyline), 2020);
  polyline->SetLineEnding(LE::Circle, static_cast<LE>(-1));
  LE start, end;
  polyline->GetLineEnding(start, end);
  EXPECT_EQ(start, LE::Circle);
  EXPECT_EQ(static_cast<int32_t>(end), -1);
  EXPECT_NE(year(*polyline), 2020);

  polygon->SetPoints(polygon->GetPoints());
  EXPECT_TRUE(polygon->GetDictionary()->AP.IsEmpty());
  EXPECT_NE(year(*polygon), 2020);
  polygon->SetPoints({});
  EXPECT_TRUE(polygon->GetPoints().empty());

  document->GetCore()->GetDocument().SetFullSave();
  const std::string full = WorkDir("kinds") + "/polygon-points.pdf";
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
}

TEST(DalAnnotationKinds, SettersCompareMarkAndKeepTheRectangle) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto line = std::dynamic_pointer_cast<DAL::Line>(page->AddRootLine(RectAltUS(0, 0, 100, 50), L""));
  line->SetLineEnding(LE::OpenArrow, LE::None);
  // The outer rectangle: stored less 7 on each side, reported grown again.
  line->SetRect(RectAltUS(0, 0, 100, 50));
  EXPECT_EQ(line->Annotation::GetRect().x1, 7);
  EXPECT_EQ(line->Annotation::GetRect().y2, 43);
  EXPECT_EQ(line->GetRect().x2, 100);
  // Narrower than twice the margin: collapsed to (0,0,0,0), reported as
  // the margin around the origin.
  line->SetRect(RectAltUS(0, 0, 10, 50));
  EXPECT_EQ(line->Annotation::GetRect(), RectAltUS(0, 0, 0, 0));
  EXPECT_EQ(line->GetRect(), RectAltUS(-7, -7, 7, 7));
  line->SetRect(RectAltUS(0, 0, 100, 50));
  // Intents, leader lines, caption.
  EXPECT_EQ(CodeOf([&] { line->SetIntent("PolygonCloud"); }), "MUZ::ERR_WRONG_PARAM");
  line->SetIntent("LineDimension");
  EXPECT_EQ(line->GetIntent(), "LineDimension");
  // Absent lengths and caption flag fail until their setter has run.
  EXPECT_EQ(CodeOf([&] { line->GetLeaderLineLength(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { line->GetLeaderLineExtensionLength(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { line->GetLeaderLineOffsetLength(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { line->GetDisplayCaption(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  line->SetLeaderLineLength(-3);
  EXPECT_EQ(line->GetLeaderLineLength(), -3);
  EXPECT_EQ(CodeOf([&] { line->GetLeaderLineExtensionLength(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { line->SetLeaderLineExtensionLength(-1); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { line->GetCaptionOffset(true); }), "MUZ::ERR_INCONSISTENCY");
  line->SetCaptionOffset(5, false);
  EXPECT_EQ(line->GetCaptionOffset(true), 0);
  EXPECT_EQ(line->GetCaptionOffset(false), 5);
  line->SetDisplayCaption(true);
  EXPECT_TRUE(line->GetDisplayCaption());

  // Square: cloud margin, inner indent, interior colour.
  const auto square = std::dynamic_pointer_cast<DAL::Square>(page->AddRootSquare(RectAltUS(100, 100, 200, 150), L""));
  EXPECT_EQ(square->GetBorderEffect(), ADP::Dictionary_BorderEffect::S::S);
  EXPECT_EQ(CodeOf([&] { square->GetBorderEffectIntensity(); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_TRUE(square->GetInnerIndent().IsAbsent());
  square->SetBorderEffectIntensity(2);
  EXPECT_EQ(square->GetRect().x1, 100); // style 0: no margin yet
  square->SetBorderEffect(ADP::Dictionary_BorderEffect::S::C);
  const RectAltUS outer = square->GetRect();
  EXPECT_EQ(outer.x1, 86);
  EXPECT_EQ(outer.y2, 164);
  square->SetRect(outer);
  EXPECT_EQ(square->Annotation::GetRect().x1, 100);
  EXPECT_EQ(CodeOf([&] { square->SetBorderEffectIntensity(-0.5); }), "MUZ::ERR_WRONG_PARAM");
  DAL::InnerIndent indent;
  indent.left = 50;
  indent.right = 50;
  indent.top = indent.bottom = 0;
  square->SetInnerIndent(indent); // equal to the width: accepted
  EXPECT_FALSE(square->GetAppStmADP(DAL::Annotation::N).IsEmpty() && !square->GetColor().unset);
  indent.right = 51;
  EXPECT_EQ(CodeOf([&] { square->SetInnerIndent(indent); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(square->GetInnerIndent().right, 50);
  square->SetInteriorColor(Rgb(128, 128, 128));
  EXPECT_EQ(square->GetDictionary()->square.IC.size(), 1u);

  // Polygon: intents, odd vertices read from a file refuse to be read.
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(page->AddRootPolygon(RectAltUS(0, 0, 10, 10), L""));
  EXPECT_EQ(CodeOf([&] { polygon->SetIntent("PolyLineDimension"); }), "MUZ::ERR_WRONG_PARAM");
  polygon->SetIntent("PolygonCloud");
  polygon->SetColor(Rgb(0, 0, 0));

  // Undo takes a change back, redo makes it again.
  const DAL::Core::Ptr core = document->GetCore();
  core->TakeSnapshot();
  square->SetInteriorColor(Rgb(255, 0, 0));
  EXPECT_EQ(square->GetInteriorColor(), Rgb(255, 0, 0));
  core->Undo(true);
  EXPECT_EQ(square->GetInteriorColor(), Rgb(128, 128, 128));
  core->Redo();
  EXPECT_EQ(square->GetInteriorColor(), Rgb(255, 0, 0));
}

// A cloud is read from the first path of the appearance up to its closing;
// setting one drops the appearance and keeps nothing of the path.
TEST(DalAnnotationKinds, CloudPathsReadToTheClosingAndSettingOneDropsTheLook) {
  auto form = [](const std::string& content) {
    return "<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length " + std::to_string(content.size()) +
           " >>stream\n" + content + "\nendstream";
  };
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R",
                {{10, "<< /Type /Annot /Subtype /Polygon /Rect [0 0 50 50] /M (D:20200101000000Z) /AP << /N 20 0 R >> "
                      "/Vertices [0 0 10 0 10 10] >>"},
                 {11, "<< /Type /Annot /Subtype /Polygon /Rect [0 0 50 50] /AP << /N 21 0 R >> >>"},
                 {12, "<< /Type /Annot /Subtype /Polygon /Rect [0 0 50 50] /Vertices [0 0 10 0 10 10] >>"},
                 {20, form("1 0 0 RG 2 w 10 10 m 1 2 3 4 5 6 c 20 20 l 7 8 9 10 11 12 c h S 30 30 m 1 1 1 1 1 1 c S")},
                 {21, form("10 10 m 1 2 3 4 5 6 c S 30 30 m 6 5 4 3 2 1 c S")}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<std::shared_ptr<DAL::Polygon>> polygons;
  for (const auto& e : *page->GetDictionary()->Annots)
    polygons.push_back(
        std::dynamic_pointer_cast<DAL::Polygon>(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second)));
  ASSERT_EQ(polygons.size(), 3u);
  typedef std::vector<std::vector<double>> Cloud;
  // Colours, widths and line segments are passed over; the closing ends it.
  EXPECT_EQ(polygons[0]->GetCloudPath(), (Cloud{{10, 10}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}));
  // Without a closing every later curve counts, painting and moves passed over.
  EXPECT_EQ(polygons[1]->GetCloudPath(), (Cloud{{10, 10}, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}}));
  EXPECT_EQ(CodeOf([&] { polygons[2]->GetCloudPath(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // Setting drops AP and stamps nothing; without AP nothing changes.
  DAL::Date before, after;
  std::wstring text;
  polygons[0]->GetModificationDate(before, text);
  polygons[0]->SetCloudPath({{1, 1}, {1, 2}});
  EXPECT_TRUE(polygons[0]->GetDictionary()->AP.IsEmpty());
  polygons[0]->GetModificationDate(after, text);
  EXPECT_TRUE(before == after);
  EXPECT_EQ(CodeOf([&] { polygons[0]->GetCloudPath(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  polygons[2]->SetCloudPath({{1, 1}});
  EXPECT_TRUE(polygons[2]->GetDictionary()->AP.IsEmpty());
  EXPECT_FALSE(HasModificationDate(*polygons[2], after, text));
}

// Carets: the symbol is the name P alone; setting it drops the appearance
// and stamps the date, an equal value changes nothing; the insets of RD
// count as a whole or not at all.
TEST(DalAnnotationKinds, CaretSymbolInsetsAndAppearanceForms) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R",
                {{10, "<< /Type /Annot /Subtype /Caret /Rect [0 0 20 20] /Sy /P /AP << /N 20 0 R >> >>"},
                 {11, "<< /Type /Annot /Subtype /Caret /Rect [0 0 20 20] /Sy /None >>"},
                 {12, "<< /Type /Annot /Subtype /Caret /Rect [0 0 20 20] /Sy /Check >>"},
                 {13, "<< /Type /Annot /Subtype /Caret /Rect [100 100 120 130] /AP << /N 20 0 R >> >>"},
                 {14, "<< /Type /Annot /Subtype /Caret /Rect [100 100 120 130] /RD [2 3 4 5] >>"},
                 {15, "<< /Type /Annot /Subtype /Caret /Rect [100 100 120 130] /RD [10 0 10 0] >>"},
                 {20, "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Length 0 >>stream\n\nendstream"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<DAL::Caret::Ptr> carets;
  for (const auto& e : *page->GetDictionary()->Annots)
    carets.push_back(
        std::dynamic_pointer_cast<DAL::Caret>(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second)));
  ASSERT_EQ(carets.size(), 6u);
  for (const auto& caret : carets)
    ASSERT_TRUE(caret);
  const bool symbols[] = {true, false, false, false, false, false};
  for (size_t i = 0; i < carets.size(); ++i)
    EXPECT_EQ(carets[i]->GetHasParagraphSymbol(), symbols[i]) << i;

  // Set on a caret without Sy: P written, AP gone, M stamped; again: nothing.
  DAL::Date date;
  std::wstring stamped, again;
  EXPECT_FALSE(HasModificationDate(*carets[3], date, stamped));
  carets[3]->SetHasParagraphSymbol(true);
  EXPECT_EQ(carets[3]->GetDictionary()->caret.Sy, "P");
  EXPECT_TRUE(carets[3]->GetDictionary()->AP.IsEmpty());
  ASSERT_TRUE(HasModificationDate(*carets[3], date, stamped));
  DAL::AnnotationPtrADP setOnce = carets[3]->GetDictionary();
  setOnce->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
  setOnce->M_Date = ADP::Memory::SwapablePtr<ADP::Date>();
  carets[3]->SetHasParagraphSymbol(true);
  EXPECT_FALSE(HasModificationDate(*carets[3], date, again)); // not stamped again
  // Cleared on a caret with Sy P: Sy emptied, AP gone.
  carets[0]->SetHasParagraphSymbol(false);
  EXPECT_EQ(carets[0]->GetDictionary()->caret.Sy, "");
  EXPECT_TRUE(carets[0]->GetDictionary()->AP.IsEmpty());
  EXPECT_FALSE(carets[0]->GetHasParagraphSymbol());

  // Inner rectangles: the four insets left, bottom, right, top; insets that
  // empty the rectangle are left out; without RD the rectangle itself.
  const struct {
    size_t index;
    RectAltUS inner;
  } insets[] = {{3, RectAltUS(100, 100, 120, 130)}, {4, RectAltUS(102, 103, 116, 125)},
                {5, RectAltUS(100, 100, 120, 130)}};
  for (const auto& row : insets) {
    const RectAltUS r = carets[row.index]->GetInnerRect();
    EXPECT_EQ(std::vector<double>({r.x1, r.y1, r.x2, r.y2}),
              std::vector<double>({row.inner.x1, row.inner.y1, row.inner.x2, row.inner.y2}))
        << row.index;
  }

  // Another kind under the caret's dictionary: each reading names it.
  DAL::AnnotationPtrADP square = carets[1]->GetDictionary();
  square->Subtype = ADP::Dictionary_Annotation::Subtype::Square;
  for (const auto& call : std::vector<std::function<void()>>{[&] { carets[1]->GetHasParagraphSymbol(); },
                                                              [&] { carets[1]->SetHasParagraphSymbol(true); },
                                                              [&] { carets[1]->GetInnerRect(); }}) {
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(DataOf(call, 1), "4");
  }
  EXPECT_EQ(carets[1]->GetDictionary()->caret.Sy, "None");

  // New carets: with the symbol an N showing the artwork and no Sy, without
  // it an empty 0 0 1 1 form.
  const auto made = std::dynamic_pointer_cast<DAL::Caret>(page->AddRootCaret(RectAltUS(50, 50, 60, 62), true, L""));
  ASSERT_TRUE(made);
  EXPECT_FALSE(made->GetHasParagraphSymbol());
  ASSERT_FALSE(made->GetAppStmADP(DAL::Annotation::N).IsEmpty());
  EXPECT_FALSE(made->GetAppStmADP(DAL::Annotation::N)->GetData().empty());
  const auto plain = std::dynamic_pointer_cast<DAL::Caret>(page->AddRootCaret(RectAltUS(50, 50, 60, 62), false, L""));
  ASSERT_TRUE(plain);
  const auto plainForm = plain->GetAppStmADP(DAL::Annotation::N);
  ASSERT_FALSE(plainForm.IsEmpty());
  EXPECT_EQ(std::vector<double>(plainForm->BBox, plainForm->BBox + 4), std::vector<double>({0, 0, 1, 1}));
  EXPECT_TRUE(plainForm->GetData().empty());

  // Appearance forms: GS0 in front below opacity 1, none at 1; the opacity
  // outside 0 to 1 is refused before anything is made.
  auto trimmed = [](std::string data) {
    while (!data.empty() && (data.back() == ' ' || data.back() == '\n'))
      data.pop_back();
    return data;
  };
  const DAL::FormPtrADP half = made->CreateAppStm(true, 0.5, DAL::Annotation::N);
  EXPECT_EQ(half->GetData().rfind("/GS0 gs", 0), 0u) << half->GetData();
  ASSERT_FALSE(half->Resources.IsEmpty());
  const auto gs = half->Resources->ExtGState.items.at("GS0");
  EXPECT_EQ(gs->CA->GetDouble(), 0.5);
  EXPECT_EQ(gs->ca->GetDouble(), 0.5);
  EXPECT_EQ(gs->BM, std::vector<std::string>{"Normal"});
  ASSERT_FALSE(gs->AIS.IsEmpty());
  EXPECT_FALSE(gs->AIS->value);
  const DAL::FormPtrADP whole = made->CreateAppStm(true, 1.0, DAL::Annotation::N);
  EXPECT_TRUE(whole->Resources.IsEmpty());
  EXPECT_EQ(whole->GetData(), made->GetAppStmADP(DAL::Annotation::N)->GetData());
  EXPECT_EQ(trimmed(made->CreateAppStm(false, 0.3, DAL::Annotation::N)->GetData()), "/GS0 gs");
  const auto tooOpaque = [&] { made->CreateAppStm(true, 1.5, DAL::Annotation::N); };
  EXPECT_EQ(CodeOf(tooOpaque), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf(tooOpaque, 1), "1.5");
}

// The artwork is read into operators once; each note gets its own copy, so
// one note's colour never reaches the next. The shipped artwork has no
// rollover or down look of its own: those are the normal one.
TEST(DalAnnotationKinds, NotesShareTheirArtworkReadingButNotItsColours) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto red = std::dynamic_pointer_cast<DAL::StickyNote>(page->AddRootMarkup(0, RectAltUS(10, 10, 30, 30), L""));
  ASSERT_TRUE(red);
  red->SetColor(Rgb(255, 0, 0));
  EXPECT_NE(red->GetAppStmADP(DAL::Annotation::N)->GetData().find("1 0 0 rg"), std::string::npos);
  const auto white = std::dynamic_pointer_cast<DAL::StickyNote>(page->AddRootMarkup(0, RectAltUS(40, 10, 60, 30), L""));
  ASSERT_TRUE(white);
  const std::string data = white->GetAppStmADP(DAL::Annotation::N)->GetData();
  EXPECT_NE(data.find("1 g"), std::string::npos) << data;
  EXPECT_EQ(data.find(" rg"), std::string::npos) << data;
  // Built from the keys, both draw the same artwork as the stored stream.
  DAL::AnnotationLooks::Look a, b;
  ASSERT_TRUE(DAL::AnnotationLooks::Build(*red, DAL::Annotation::N, RectAltUS(0, 0, 20, 20), a));
  ASSERT_TRUE(DAL::AnnotationLooks::Build(*white, DAL::Annotation::N, RectAltUS(0, 0, 20, 20), b));
  EXPECT_EQ(a.operators.size(), b.operators.size());
  EXPECT_GT(a.operators.size(), 2u);

  EXPECT_TRUE(DAL::AnnotationLooks::HasOwnLook(*white, DAL::Annotation::N));
  EXPECT_FALSE(DAL::AnnotationLooks::HasOwnLook(*white, DAL::Annotation::R));
  EXPECT_FALSE(DAL::AnnotationLooks::HasOwnLook(*white, DAL::Annotation::D));
  EXPECT_TRUE(DAL::HasOwnExtPDFRes("Text", "Note", DAL::Annotation::N));
  EXPECT_FALSE(DAL::HasOwnExtPDFRes("Text", "Note", DAL::Annotation::R));
  EXPECT_FALSE(DAL::HasOwnExtPDFRes("Text", "NoSuchIcon", DAL::Annotation::N));
}

// A note always holds NoZoom and NoRotate, stores its icon and open state
// only when they differ from the defaults, and leads back from a state
// reply only when it is one.
TEST(DalAnnotationKinds, StickyNoteFlagsOpenStateAndStateReplies) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(
      KindsPage("4 0 R 5 0 R 6 0 R 7 0 R 8 0 R",
                {{4, "<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /NM (sq) >>"},
                 {5, "<< /Type /Annot /Subtype /Text /Rect [60 0 80 20] /F 4 /IRT 4 0 R /StateModel (Review) "
                     "/State (Accepted) >>"},
                 {6, "<< /Type /Annot /Subtype /Text /Rect [60 30 80 50] /IRT 4 0 R /RT /Group "
                     "/StateModel (Review) >>"},
                 {7, "<< /Type /Annot /Subtype /Text /Rect [60 60 80 80] /IRT 4 0 R >>"},
                 {8, "<< /Type /Annot /Subtype /Text /Rect [60 90 80 110] /StateModel (Review) >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const std::vector<DAL::Annotation::Ptr> all = {
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), page->GetDictionary()->Annots->at(1).second),
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), page->GetDictionary()->Annots->at(2).second),
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), page->GetDictionary()->Annots->at(3).second),
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), page->GetDictionary()->Annots->at(4).second)};
  const auto state = std::dynamic_pointer_cast<DAL::StickyNote>(all[0]);
  ASSERT_TRUE(state);
  typedef enum ADP::Dictionary_Annotation::F F;
  EXPECT_EQ(static_cast<uint32_t>(state->GetFlags()), 28u);
  EXPECT_EQ(static_cast<uint32_t>(state->GetDictionary()->F), 4u); // reading stores nothing
  state->SetFlags(static_cast<F>(0));
  EXPECT_EQ(static_cast<uint32_t>(state->GetDictionary()->F), 24u);
  state->SetFlags(static_cast<F>(4));
  EXPECT_EQ(static_cast<uint32_t>(state->GetDictionary()->F), 28u);
  const auto square = std::dynamic_pointer_cast<DAL::Square>(state->GetStateRepliedTo());
  ASSERT_TRUE(square);
  EXPECT_EQ(square->GetName(), L"sq");
  // A group member, a reply without a state model, a state model without IRT.
  for (size_t i = 1; i < all.size(); ++i) {
    const auto note = std::dynamic_pointer_cast<DAL::StickyNote>(all[i]);
    ASSERT_TRUE(note) << i;
    EXPECT_EQ(CodeOf([&] { note->GetStateRepliedTo(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION") << i;
  }
  EXPECT_EQ(CodeAndDataOf([&] {
              DAL::StickyNote(square->GetDictionary(), page->GetDictionary(), document->GetCore());
            }),
            "MUZ::ERR_WRONG_PARAM+data");
  try {
    DAL::StickyNote(square->GetDictionary(), page->GetDictionary(), document->GetCore());
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(errors.back().GetData(0), L"4");
  }

  // A new note: icon Note and closed, neither written; opening it twice
  // stamps M once.
  const auto note = std::dynamic_pointer_cast<DAL::StickyNote>(page->AddRootStickyNote(RectAltUS(100, 100, 120, 120), L"new"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->GetIcon(), "Note");
  EXPECT_FALSE(note->GetIsOpen());
  EXPECT_EQ(static_cast<uint32_t>(note->GetFlags()), 24u);
  EXPECT_EQ(static_cast<uint32_t>(note->GetDictionary()->F), 24u);
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  std::string saved = ReadFile(path);
  EXPECT_EQ(saved.find("/Name"), std::string::npos);
  EXPECT_EQ(saved.find("/Open"), std::string::npos);
  document = OpenDocumentFile(path);
  DAL::StickyNote::Ptr read;
  for (const auto& a : document->GetPage(1)->GetRootAnnotations())
    if (a->GetName() == L"new")
      read = std::dynamic_pointer_cast<DAL::StickyNote>(a);
  ASSERT_TRUE(read);
  read->SetIsOpen(true);
  EXPECT_TRUE(read->GetIsOpen());
  SaveDocument(*document, SaveWay::Full);
  read.reset();
  document.reset();
  document = OpenDocumentFile(path);
  for (const auto& a : document->GetPage(1)->GetRootAnnotations())
    if (a->GetName() == L"new")
      read = std::dynamic_pointer_cast<DAL::StickyNote>(a);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->GetIsOpen());
  read->SetIsOpen(true); // open already: nothing, M included
  EXPECT_FALSE(document->IsModified());
  EXPECT_NE(ReadFile(path).find("/Open true"), std::string::npos);
}

TEST(DalAnnotationKinds, StickyNotesDrawShippedIconsOnly) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  EXPECT_EQ(DAL::ShippedNoteIcons().size(), 17u);
  const auto note = std::dynamic_pointer_cast<DAL::StickyNote>(page->AddRootMarkup(0, RectAltUS(10, 10, 30, 30), L""));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->GetFlags() & 24u, 24u);
  EXPECT_EQ(note->GetIcon(), "Note");
  const auto form = note->GetAppStmADP(DAL::Annotation::N);
  ASSERT_FALSE(form.IsEmpty());
  EXPECT_EQ(form->BBox[2], 20);
  EXPECT_TRUE(form->Resources.IsEmpty());
  // White note: every fill colour of the artwork is white.
  EXPECT_NE(form->GetData().find("1 g"), std::string::npos) << form->GetData();
  EXPECT_EQ(form->GetData().find(" rg"), std::string::npos) << form->GetData();
  // Every shipped icon builds.
  for (const std::string& icon : DAL::ShippedNoteIcons()) {
    note->SetIcon(icon);
    EXPECT_EQ(note->GetIcon(), icon);
    EXPECT_FALSE(note->GetAppStmADP(DAL::Annotation::N)->GetData().empty()) << icon;
  }
  note->SetOpacity(0.5);
  const auto translucent = note->GetAppStmADP(DAL::Annotation::N);
  EXPECT_EQ(translucent->GetData().substr(0, 8), "/GS0 gs ");
  EXPECT_EQ(CodeOf([&] { note->SetOpacity(1.5); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(note->GetOpacity(), 0.5);
  note->SetColor(Rgb(0, 0, 255));
  EXPECT_NE(note->GetAppStmADP(DAL::Annotation::N)->GetData().find("0 0 1 rg"), std::string::npos);
  note->SetIsOpen(true);
  EXPECT_TRUE(note->GetIsOpen());

  // Recolouring operator lists: fills to outlines without colour, outlines filled with one.
  ADP::Content::Operators a;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(std::string("0 0 1 rg 0 0 m 1 1 l f")), PDF_1_7,
                              false, a);
  EXPECT_TRUE(note->UpdateAppStm(a, Rgb()));
  EXPECT_EQ(Text(a), "0 0 1 rg\n0 0 m\n1 1 l\nh\nS\n");
  EXPECT_TRUE(note->UpdateAppStm(a, Rgb(255, 0, 0)));
  EXPECT_EQ(Text(a), "1 0 0 rg\n0 0 m\n1 1 l\nB*\n");
  ADP::Content::Operators b;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(std::string("0 0 1 rg 0 0 m 1 1 l f")), PDF_1_7,
                              false, b);
  EXPECT_FALSE(note->UpdateAppStm(b, Rgb(255, 0, 0)));
  EXPECT_EQ(Text(b), "1 0 0 rg\n0 0 m\n1 1 l\nf\n");
}

// A note's setters keep its streams where they can: fading happens in place,
// a recolour rebuilds a look already filled, a new icon replaces the normal
// look and drops the others.
TEST(DalAnnotationKinds, StickyNoteStreamsAreRewrittenRebuiltOrDropped) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R", {{10, "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /C [1 1 1] /AS /Off "
                                "/AP << /N << /On 11 0 R /Off 12 0 R >> /D 13 0 R >> >>"},
                           {11, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 16 >>stream\n"
                                "0 0 m 1 1 l h S\nendstream"},
                           {12, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 14 >>stream\n"
                                "1 g 0 0 m 1 1 l\nendstream"},
                           {13, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 5 >>stream\n"
                                "0 0 m\nendstream"}}),
      path);
  const auto note = std::dynamic_pointer_cast<DAL::StickyNote>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(note);
  const auto& ap = *note->GetDictionary()->AP;
  const auto on = ap.N_Dictionary->items.at("On");
  // Red: the closed outline of "On" is filled in place; "Off" converts no
  // painting operator and goes, as does the down look.
  note->SetColor(Rgb(255, 0, 0));
  EXPECT_TRUE(ap.N_Dictionary->items.at("On") == on);
  EXPECT_NE(on->GetData().find("B*"), std::string::npos) << on->GetData();
  EXPECT_FALSE(ap.N_Dictionary->items.count("Off"));
  EXPECT_TRUE(ap.D_Form.IsEmpty());
  EXPECT_EQ(note->GetColor(), Rgb(255, 0, 0));
  // Blue: nothing left to convert, so "On" is built again from the artwork.
  note->SetColor(Rgb(0, 0, 255));
  const auto rebuilt = ap.N_Dictionary->items.at("On");
  EXPECT_FALSE(rebuilt == on);
  EXPECT_NE(rebuilt->GetData().find("0 0 1 rg"), std::string::npos) << rebuilt->GetData();
  // Fading: GS0 added in place; full opacity removes its CA and ca again.
  note->SetOpacity(0.5);
  EXPECT_TRUE(ap.N_Dictionary->items.at("On") == rebuilt);
  EXPECT_EQ(rebuilt->GetData().substr(0, 8), "/GS0 gs ");
  note->SetOpacity(1);
  EXPECT_TRUE(rebuilt->Resources->ExtGState.items.at("GS0")->CA.IsEmpty());
  EXPECT_EQ(CodeOf([&] { note->UpdateAppStm(DAL::FormPtrADP(), Rgb(0, 0, 0)); }), "MUZ::ERR_WRONG_PARAM");
  // A built look under GS0: the "gs" first, then the recoloured artwork.
  const DAL::FormPtrADP half = note->CreateAppStm("Note", Rgb(0, 0, 0), 0.5, DAL::Annotation::N);
  EXPECT_EQ(half->GetData().substr(0, 8), "/GS0 gs ");
  const auto& state = half->Resources->ExtGState.items.at("GS0");
  EXPECT_EQ(state->BM, std::vector<std::string>{"Normal"});
  EXPECT_EQ(state->ca->GetDouble(), 0.5);
  EXPECT_EQ(CodeOf([&] { note->CreateAppStm("Note", Rgb(0, 0, 0), 1.5, DAL::Annotation::N); }),
            "MUZ::ERR_WRONG_PARAM");
  // A new icon: "On" is its artwork; the appearance state stays as it was.
  note->SetIcon("Help");
  EXPECT_EQ(note->GetIcon(), "Help");
  EXPECT_FALSE(ap.N_Dictionary->items.at("On") == rebuilt);
  EXPECT_EQ(note->GetDictionary()->AS->text, "Off");
}

TEST(DalAnnotationKinds, HostileKeysEndInABoundedLookOrAnError) {
  // Notes named out of the artwork folder, squiggly width 1e-9, BE intensity
  // 1e9, odd Vertices, a line of NaN: each ends in a result or a KOB::Errors.
  const std::string longName(10240, 'a');
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R",
                {{10, "<< /Type /Annot /Subtype /Text /Rect [0 0 20 20] /Name /..#2Fx >>"},
                 {11, "<< /Type /Annot /Subtype /Text /Rect [0 0 20 20] /Name /a#0D#0A >>"},
                 {12, "<< /Type /Annot /Subtype /Text /Rect [0 0 20 20] /Name /" + longName + " >>"},
                 {13, "<< /Type /Annot /Subtype /Squiggly /Rect [0 0 300 10] /C [1 0 0] /BS << /W 1e-9 >> "
                      "/QuadPoints [0 10 300 10 0 0 300 0] >>"},
                 {14, "<< /Type /Annot /Subtype /Square /Rect [0 0 20 20] /C [2 0 -1] /IC [0 0 5] "
                      "/BE << /S /C /I 1e9 >> >>"},
                 {15, "<< /Type /Annot /Subtype /Polygon /Rect [0 0 20 20] /C [0] /Vertices [1 2 3 4 5] >>"},
                 {16, "<< /Type /Annot /Subtype /Line /Rect [0 0 20 20] /C [0] /L [0 0 20 20] /LE [/Circle /Bogus] >>"},
                 {17, "<< /Type /Annot /Subtype /Square /Rect [0 0 20 20] /C [0 0 1] /BE << /S /C /I 1e9 >> >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  size_t drawn = 0, refused = 0;
  for (const auto& entry : *page->GetDictionary()->Annots) {
    const DAL::Annotation::Ptr a = DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), entry.second);
    try {
      DAL::AnnotationLooks::Look look;
      if (DAL::AnnotationLooks::Build(*a, DAL::Annotation::N, a->Annotation::GetRect(), look)) {
        ++drawn;
        EXPECT_LT(look.operators.size(), 100000u);
      }
    } catch (const KOB::Errors&) {
      ++refused;
    }
  }
  // The odd vertices are refused; the square whose colour and interior
  // colour are both out of range has nothing to paint; its twin with a
  // usable colour draws a bounded cloud.
  EXPECT_EQ(refused, 1u);
  EXPECT_EQ(drawn, 6u);
  for (const char* name : {"../x", "a\r\n", "Note"})
    EXPECT_EQ(DAL::DrawnNoteIcon(name), "Note");
  EXPECT_EQ(DAL::DrawnNoteIcon(longName), "Note");
}

// A circle's path in its look: read up to the operator that paints it (its
// own stored look closes with s and no h), and replaced in place; a stream
// without a path gets the new one in front of its own operators.
TEST(DalAnnotationKinds, ACirclesPathIsReadAndReplacedInItsLook) {
  {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
    const auto circle =
        std::dynamic_pointer_cast<DAL::Circle>(document->GetPage(1)->AddRootCircle(RectAltUS(0, 0, 100, 50), L""));
    ASSERT_TRUE(circle);
    circle->SetColor(Rgb(255, 0, 0));
    DAL::InnerIndent indent;
    indent.left = indent.right = indent.top = indent.bottom = 1;
    circle->SetInnerIndent(indent);
    const std::string look = circle->GetAppStmADP(DAL::Annotation::N)->GetData();
    EXPECT_EQ(look.find(" h"), std::string::npos) << look;
    EXPECT_EQ(circle->GetBezierPoints().size(), 13u) << look;
  }
  const struct {
    const char* content;
    std::vector<Pt> points;
    const char* written;
    size_t readBack; // the stream's own curve continues the new path
  } cases[] = {
      {"1 2 3 4 5 6 c S", {Pt(0, 0), Pt(1, 1), Pt(2, 2), Pt(3, 3)}, "0 0 m 1 1 2 2 3 3 c 1 2 3 4 5 6 c S", 7},
      {"5 5 m 1 2 3 4 5 6 c h S",
       {Pt(0, 0), Pt(1, 1), Pt(2, 2), Pt(3, 3), Pt(4, 4), Pt(5, 5), Pt(6, 6)},
       "0 0 m 1 1 2 2 3 3 c 4 4 5 5 6 6 c h S", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("10 0 R", {{10, "<< /Type /Annot /Subtype /Circle /Rect [0 0 20 20] /C [1 0 0] /AP << /N 11 0 R >> >>"},
                             {11, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", c.content)}}),
        path);
    const auto circle = std::dynamic_pointer_cast<DAL::Circle>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(circle);
    circle->SetBezierPoints(c.points);
    EXPECT_EQ(Trimmed(circle->GetAppStmADP(DAL::Annotation::N)->GetData()), c.written);
    EXPECT_EQ(circle->GetBezierPoints().size(), c.readBack);
  }
}

TEST(DalAnnotationKinds, HostileKindKeysEndInAResultOrAnError) {
  // A five-number callout, an unknown sound encoding, a circle whose
  // appearance draws itself, a 1e9 cloud intensity, NaN in a line.
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R 13 0 R 14 0 R",
                {{10, "<< /Type /Annot /Subtype /FreeText /Rect [0 0 50 50] /CL [1 2 3 4 5] /DA (0 g) >>"},
                 {11, "<< /Type /Annot /Subtype /Sound /Rect [0 0 20 20] /Sound 20 0 R >>"},
                 {12, "<< /Type /Annot /Subtype /Circle /Rect [0 0 20 20] /AP << /N 21 0 R >> >>"},
                 {13, "<< /Type /Annot /Subtype /Polygon /Rect [0 0 20 20] /C [1 0 0] /BE << /S /C /I 1e9 >> "
                      "/Vertices [0 0 10 10] >>"},
                 {14, "<< /Type /Annot /Subtype /Line /Rect [0 0 20 20] /C [0] /L [0 0 99999999999999999999999999999 99999999999999999999999999999] /LE [/Circle /Circle] >>"},
                 {20, "<< /Type /Sound /R 8000 /E /Bogus /Length 2 >>stream\nab\nendstream"},
                 {21, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Resources << /XObject << /X 21 0 R >> >> "
                      "/Length 33 >>stream\n/X Do 1 0 0 RG 5 5 m 1 2 3 4 5 6 c S\nendstream"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<DAL::Annotation::Ptr> list;
  for (const auto& e : *page->GetDictionary()->Annots)
    list.push_back(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second));
  const auto text = std::dynamic_pointer_cast<DAL::FreeText>(list[0]);
  EXPECT_EQ(text->GetCalloutCoordinates().count, 0);
  const auto sound = std::dynamic_pointer_cast<DAL::Sound>(list[1]);
  EXPECT_EQ(sound->GetIcon(), "Speaker");
  const std::string code = CodeOf([&] { sound->GetEncoding(); });
  EXPECT_TRUE(code.empty() || code == "MUZ::ERR_PDF_SYNTAX") << code;
  const auto circle = std::dynamic_pointer_cast<DAL::Circle>(list[2]);
  const auto points = circle->GetBezierPoints(); // ends at the painting operator
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[3].x, 5);
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(list[3]);
  const RectAltUS huge = polygon->GetRect();
  EXPECT_TRUE(std::isfinite(huge.x1));
  DAL::AnnotationLooks::Look look;
  EXPECT_TRUE(DAL::AnnotationLooks::Build(*polygon, DAL::Annotation::N, RectAltUS(0, 0, 20, 20), look));
  const RectAltUS clip = look.clip;
  const auto line = std::dynamic_pointer_cast<DAL::Line>(list[4]);
  DAL::AnnotationLooks::Look lineLook;
  const std::string lineCode = CodeOf([&] { DAL::AnnotationLooks::Build(*line, DAL::Annotation::N, clip, lineLook); });
  EXPECT_TRUE(lineCode.empty()) << lineCode;
  // Whole or absent: a note with an icon name out of the folder draws Note;
  // a strike-out with pairs that do not fit leaves nothing behind.
  const size_t before = page->GetDictionary()->Annots->size();
  EXPECT_EQ(CodeOf([&] { page->AddRootTextMarkup(11, {Pt(0, 0), Pt(1, 0), Pt(1, 1)}, L""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page->GetDictionary()->Annots->size(), before);
}


std::string Le(uint32_t v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += char((v >> (8 * i)) & 0xFF);
  return out;
}

std::string Be(uint32_t v, int n) {
  std::string out;
  for (int i = n - 1; i >= 0; --i)
    out += char((v >> (8 * i)) & 0xFF);
  return out;
}

std::string Wav(int channels, int bits, int rate, const std::string& data) {
  const int block = channels * bits / 8;
  return "RIFF" + Le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) +
         Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2) + "data" +
         Le(static_cast<uint32_t>(data.size()), 4) + data;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DalAnnotationKinds, SoundFilesBecomeSamplesAndWavAgain) {
  const std::string dir = WorkDir("sound");
  // 16-bit samples 0x0102, 0x0304 (little-endian in WAV, big-endian in PDF).
  const std::string le16 = std::string("\x02\x01\x04\x03\xff\x7f\x00\x80", 8);
  const std::string be16 = std::string("\x01\x02\x03\x04\x7f\xff\x80\x00", 8);
  const std::string u8 = std::string("\x00\x80\xff\x10", 4);
  // AIFF: COMM with 2 channels, 2 frames, 16 bits, 22050 Hz (80-bit float), SSND.
  const std::string rate22050 = std::string("\x40\x0d\xac\x44\x00\x00\x00\x00\x00\x00", 10);
  const std::string aiff = "FORM" + Be(4 + 26 + 8 + 8 + 8, 4) + "AIFF" + "COMM" + Be(18, 4) + Be(2, 2) + Be(2, 4) +
                           Be(16, 2) + rate22050 + "SSND" + Be(8 + 8, 4) + Be(0, 4) + Be(0, 4) + be16;
  const std::string au = ".snd" + Be(24, 4) + Be(4, 4) + Be(2, 4) + Be(8000, 4) + Be(1, 4) + std::string("\x01\x80\x7f\x00", 4);
  struct Case {
    const char* name;
    std::string file;
    std::string samples;
    int rate, channels, bits, encoding;
  } cases[] = {{"mono8.wav", Wav(1, 8, 8000, u8), u8, 8000, 1, 8, 0},
               {"stereo16.wav", Wav(2, 16, 44100, le16), be16, 44100, 2, 16, 1},
               {"mono16.wav", Wav(1, 16, 11025, le16), be16, 11025, 1, 16, 1},
               {"stereo8.wav", Wav(2, 8, 8000, u8), u8, 8000, 2, 8, 0},
               {"tone.aiff", aiff, be16, 22050, 2, 16, 1},
               {"tone.au", au, std::string("\x01\x80\x7f\x00", 4), 8000, 1, 8, 1}};
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<std::pair<std::shared_ptr<DAL::Sound>, const Case*>> made;
  for (const Case& c : cases) {
    WriteFile(dir + "/" + c.name, c.file);
    const auto sound = std::dynamic_pointer_cast<DAL::Sound>(page->AddRootSound(RectAltUS(0, 0, 20, 20), L""));
    ASSERT_TRUE(sound);
    EXPECT_EQ(CodeOf([&] { sound->GetSoundStreamContent(); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(sound->GetIcon(), "Speaker");
    const std::string file = dir + "/" + c.name;
    sound->SetFile(std::wstring(file.begin(), file.end()), KOB::U8String());
    EXPECT_EQ(sound->GetSoundStreamContent(), c.samples) << c.name;
    EXPECT_EQ(sound->GetSampleRate(), c.rate) << c.name;
    EXPECT_EQ(sound->GetNumberOfSoundChannels(), c.channels) << c.name;
    EXPECT_EQ(sound->GetBitRate(), c.bits) << c.name;
    EXPECT_EQ(sound->GetEncoding(), c.encoding) << c.name;
    // Exported as WAV: read back, the same samples.
    const std::string out = dir + "/out-" + c.name + ".wav";
    WriteFile(out, std::string(100000, 'x')); // a longer file is replaced whole
    sound->ExportSound(std::wstring(out.begin(), out.end()));
    const DAL::Sound::Samples back = DAL::Sound::ReadSoundFile(ReadFile(out));
    // WAV keeps 8-bit samples unsigned: signed ones come back with the top bit turned.
    std::string expected = c.samples;
    if (c.bits == 8 && c.encoding == 1)
      for (char& ch : expected)
        ch = char(uint8_t(ch) ^ 0x80);
    EXPECT_EQ(back.data, expected) << c.name;
    EXPECT_EQ(back.rate, c.rate);
    EXPECT_EQ(back.channels, c.channels);
    made.emplace_back(sound, &c);
  }
  // Refused files change nothing.
  const auto sound = made[0].first;
  WriteFile(dir + "/bad.wav", "RIFF....WAVEjunk");
  const std::string bad = dir + "/bad.wav", missing = dir + "/none.wav";
  EXPECT_EQ(CodeOf([&] { sound->SetFile(std::wstring(bad.begin(), bad.end()), KOB::U8String()); }), "MUZ::ERR_WRONG_FORMAT");
  EXPECT_NE(CodeOf([&] { sound->SetFile(std::wstring(missing.begin(), missing.end()), KOB::U8String()); }), "");
  EXPECT_EQ(sound->GetSoundStreamContent(), u8);
  EXPECT_EQ(CodeOf([&] { sound->SetEncoding(7); }), "MUZ::ERR_WRONG_PARAM");
  sound->SetIcon("Mic");
  EXPECT_EQ(sound->GetIcon(), "Mic");

  // qpdf gives the samples with the same R, C, B, E.
  const std::string full = dir + "/sounds.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output;
  ASSERT_TRUE(QpdfCheck(full, &output)) << output;
  for (const auto& m : made) {
    const uint64_t number = m.first->GetDictionary()->sound.Sound.GetObjID().number;
    std::string data, dict;
    ASSERT_EQ(AdpTestSupport::Run("qpdf --show-object=" + std::to_string(number) + " --filtered-stream-data '" + full +
                                      "'",
                                  &data),
              0);
    EXPECT_EQ(data, m.second->samples) << m.second->name;
    AdpTestSupport::Run("qpdf --show-object=" + std::to_string(number) + " '" + full + "'", &dict);
    EXPECT_NE(dict.find("/R " + std::to_string(m.second->rate)), std::string::npos) << dict;
    EXPECT_NE(dict.find("/C " + std::to_string(m.second->channels)), std::string::npos) << dict;
    EXPECT_NE(dict.find("/B " + std::to_string(m.second->bits)), std::string::npos) << dict;
    EXPECT_EQ(dict.find("/E /Signed") != std::string::npos, m.second->encoding == 1) << dict;
  }
}

TEST(DalAnnotationKinds, DatesAskedWithoutAnExceptionMatchTheThrowingForms) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R",
                {{10, "<< /Type /Annot /Subtype /Link /Rect [0 0 20 20] >>"},
                 {11, "<< /Type /Annot /Subtype /Link /Rect [0 0 20 20] /M (D:20240102030405Z) >>"},
                 {12, "<< /Type /Annot /Subtype /Square /Rect [0 0 20 20] /M (last tuesday) "
                      "/CreationDate (D:20230708091011Z) /Popup 13 0 R >>"},
                 {13, "<< /Type /Annot /Subtype /Popup /Rect [30 0 90 40] /Parent 12 0 R >>"},
                 {14, "<< /Type /Annot /Subtype /Square /Rect [0 0 20 20] >>"},
                 {15, "<< /Type /Annot /Subtype /Popup /Rect [30 0 90 40] /M (D:20220101000000Z) >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<DAL::Annotation::Ptr> list;
  for (const auto& e : *page->GetDictionary()->Annots)
    list.push_back(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second));
  ASSERT_EQ(list.size(), 6u);
  struct Row {
    size_t index;
    bool found;
    int year; // 0: no date
    std::wstring text;
  };
  const Row rows[] = {
      {0, false, 0, L""},           {1, true, 2024, L""}, {2, true, 0, L"last tuesday"},
      {3, true, 0, L"last tuesday"}, // a pop-up with a parent answers with the parent's
      {4, false, 0, L""},           {5, true, 2022, L""}, // one alone with its own
  };
  for (const Row& row : rows) {
    DAL::Date date;
    std::wstring text = L"stale";
    EXPECT_EQ(HasModificationDate(*list[row.index], date, text), row.found) << row.index;
    EXPECT_EQ(date.IsValid(), row.year != 0) << row.index;
    if (row.year) {
      EXPECT_EQ(date.GetYear(), row.year) << row.index;
    }
    EXPECT_EQ(text, row.text) << row.index;
    DAL::Date thrown;
    std::wstring thrownText;
    const std::string code = CodeOf([&] { list[row.index]->GetModificationDate(thrown, thrownText); });
    EXPECT_EQ(code, row.found ? "" : "MUZ::ERR_OBJECT_NOT_FOUND") << row.index;
    EXPECT_EQ(thrown.IsValid(), date.IsValid()) << row.index;
    if (date.IsValid()) {
      EXPECT_TRUE(thrown == date) << row.index;
    }
    EXPECT_EQ(thrownText, text) << row.index;
  }
  const auto withCreation = std::dynamic_pointer_cast<DAL::MarkupAnnotation>(list[2]);
  const auto without = std::dynamic_pointer_cast<DAL::MarkupAnnotation>(list[4]);
  ASSERT_TRUE(withCreation && without);
  EXPECT_EQ(withCreation->GetCreationDate().GetYear(), 2023);
  EXPECT_EQ(CodeOf([&] { without->GetCreationDate(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

// A pop-up stands in for its markup parent in contents, title, colour and
// date; its own /Open is the one thing it keeps, stamped in its own /M.
TEST(DalAnnotationKinds, PopupsDelegateToTheParentAndKeepTheirOpenFlag) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R 13 0 R",
                {{10, "<< /Type /Annot /Subtype /Text /Rect [0 0 20 20] /T (Ann) /M (D:20200102030405Z) "
                      "/Popup 11 0 R >>"},
                 {11, "<< /Type /Annot /Subtype /Popup /Rect [30 0 90 40] /Parent 10 0 R /Contents (own) "
                      "/M (D:19990101000000Z) >>"},
                 {12, "<< /Type /Annot /Subtype /Link /Rect [0 0 20 20] >>"},
                 {13, "<< /Type /Annot /Subtype /Popup /Rect [30 0 90 40] /Parent 12 0 R /Open true >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<DAL::Annotation::Ptr> list;
  for (const auto& e : *page->GetDictionary()->Annots)
    list.push_back(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second));
  const auto popup = std::dynamic_pointer_cast<DAL::Popup>(list[1]);
  ASSERT_TRUE(popup);
  DAL::Date date, parentDate;
  std::wstring text, parentText;
  // The date is the parent's, read through the pop-up's own slot.
  const DAL::Annotation& asBase = *popup;
  asBase.GetModificationDate(date, text);
  list[0]->GetModificationDate(parentDate, parentText);
  EXPECT_TRUE(date == parentDate);
  EXPECT_EQ(popup->GetContents(), list[0]->GetContents());
  EXPECT_EQ(popup->GetTitle(), L"Ann");
  // Contents written through the pop-up land in the parent, stamped there;
  // the pop-up's own Contents and M stay.
  DAL::Date ownBefore, ownAfter, parentAfter;
  popup->Annotation::GetModificationDate(ownBefore, text);
  popup->SetContents(L"new");
  EXPECT_EQ(list[0]->GetContents(), L"new");
  EXPECT_EQ(popup->Annotation::GetContents(), L"own");
  popup->Annotation::GetModificationDate(ownAfter, text);
  EXPECT_TRUE(ownBefore == ownAfter);
  list[0]->GetModificationDate(parentAfter, text);
  EXPECT_FALSE(parentAfter == parentDate) << "the parent is stamped";
  EXPECT_NE(popup->GetParent(), popup->GetParent()) << "a new object each call";
  // Open: set and stamped on the pop-up; an equal value changes nothing.
  popup->SetIsOpen(true);
  EXPECT_TRUE(popup->GetIsOpen());
  EXPECT_FALSE(popup->GetDictionary()->M_Date.IsEmpty());
  DAL::AnnotationPtrADP own = popup->GetDictionary();
  own->M_Date = ADP::Memory::SwapablePtr<ADP::Date>();
  own->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
  popup->SetIsOpen(true);
  EXPECT_TRUE(own->M_Date.IsEmpty() && own->M_TextString.IsEmpty());

  // A parent that is no markup annotation: every delegated call refuses
  // with its subtype, the flag still works.
  const auto odd = std::dynamic_pointer_cast<DAL::Popup>(list[3]);
  ASSERT_TRUE(odd);
  const std::vector<std::function<void()>> delegated = {
      [&] { odd->GetParent(); },
      [&] { odd->GetContents(); },
      [&] { odd->SetContents(L"x"); },
      [&] { odd->GetColor(); },
      [&] { odd->SetColor(Rgb(255, 0, 0)); },
      [&] { odd->GetModificationDate(date, text); },
      [&] { odd->GetTitle(); },
      [&] { odd->SetTitle(L"x"); }};
  for (size_t i = 0; i < delegated.size(); ++i) {
    EXPECT_EQ(CodeOf(delegated[i]), "MUZ::ERR_PDF_STRUCTURE") << i;
    EXPECT_EQ(DataOf(delegated[i], 1), "1") << i;
  }
  EXPECT_TRUE(odd->GetIsOpen());
  odd->SetIsOpen(false);
  EXPECT_FALSE(odd->GetIsOpen());

  // A stand-alone pop-up: its own keys, no title, no parent.
  const auto alone = std::dynamic_pointer_cast<DAL::Popup>(page->AddRootPopup(RectAltUS(0, 0, 9, 9), L""));
  ASSERT_TRUE(alone);
  EXPECT_FALSE(alone->GetIsOpen());
  EXPECT_EQ(alone->GetContents(), L"");
  for (const auto& call : std::vector<std::function<void()>>{[&] { alone->GetParent(); }, [&] { alone->GetTitle(); },
                                                              [&] { alone->SetTitle(L"x"); }})
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  alone->GetModificationDate(date, text); // its own, made with it
  alone->SetIsOpen(false); // closed already: nothing
}

TEST(DalAnnotationKinds, PopupsStandInForTheirParentAndFreeTextKeys) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R 13 0 R",
                {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 20 20] /Contents (parent) /T (Ann) /Popup 11 0 R >>"},
                 {11, "<< /Type /Annot /Subtype /Popup /Rect [30 0 90 40] /Parent 10 0 R >>"},
                 {12, "<< /Type /Annot /Subtype /Popup /Rect [30 0 90 40] /Parent 11 0 R >>"},
                 {13, "<< /Type /Annot /Subtype /FreeText /Rect [0 0 100 50] /DA (0 g /Helv 9 Tf) "
                      "/CL [-5 -6 10 20] /RD [1 2 3 4] >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<DAL::Annotation::Ptr> list;
  for (const auto& e : *page->GetDictionary()->Annots)
    list.push_back(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second));
  const auto popup = std::dynamic_pointer_cast<DAL::Popup>(list[1]);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->GetContents(), L"parent");
  EXPECT_EQ(popup->GetTitle(), L"Ann");
  popup->SetContents(L"changed");
  EXPECT_EQ(list[0]->GetContents(), L"changed");
  EXPECT_TRUE(popup->GetDictionary()->Contents.IsEmpty());
  popup->SetIsOpen(true);
  EXPECT_TRUE(popup->GetIsOpen());
  // A pop-up whose parent is no markup annotation.
  const auto odd = std::dynamic_pointer_cast<DAL::Popup>(list[2]);
  EXPECT_EQ(CodeOf([&] { odd->GetContents(); }), "MUZ::ERR_PDF_STRUCTURE");
  const auto alone = std::dynamic_pointer_cast<DAL::Popup>(page->AddRootPopup(RectAltUS(0, 0, 9, 9), L""));
  ASSERT_TRUE(alone);
  EXPECT_EQ(CodeOf([&] { alone->GetParent(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  alone->SetContents(L"own");
  EXPECT_EQ(alone->GetContents(), L"own");

  const auto text = std::dynamic_pointer_cast<DAL::FreeText>(list[3]);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetDefaultAppearance(), "0 g /Helv 9 Tf");
  const DAL::CalloutCoordinates cl = text->GetCalloutCoordinates();
  EXPECT_EQ(cl.count, 2); // negative coordinates are kept
  EXPECT_EQ(cl.x1, -5);
  EXPECT_EQ(text->GetInnerIndent().bottom, 4);
  DAL::CalloutCoordinates three = cl;
  three.count = 3;
  three.x3 = -1;
  three.y3 = -1;
  text->SetCalloutCoordinates(three);
  EXPECT_EQ(text->GetCalloutCoordinates().count, 3);
  EXPECT_EQ(text->GetDictionary()->freeText.CL.size(), 6u);
  three.count = 5;
  EXPECT_EQ(CodeOf([&] { text->SetCalloutCoordinates(three); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { text->SetIntent("FreeText"); }), "MUZ::ERR_WRONG_PARAM");
  text->SetIntent("FreeTextCallout");
  text->SetLineEndingStyle(LE::OpenArrow);
  EXPECT_EQ(text->GetRect().x1, -7);
  typedef DAL::FreeText::Justification Q;
  text->SetTextJustification(Q::Centered);
  EXPECT_EQ(text->GetTextJustification(), Q::Centered);
  // Drawn without appearance from its keys: the text with the font of /DA.
  double size = 0;
  std::vector<double> colour;
  DAL::FreeText::ParseDefaultAppearance("0 0 1 rg /Helv 12 Tf", size, colour);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(colour, (std::vector<double>{0, 0, 1}));
  DAL::FreeText::ParseDefaultAppearance("/F1 0 Tf 0.5 g", size, colour);
  EXPECT_EQ(size, 9);
  EXPECT_EQ(colour, (std::vector<double>{0.5}));
  // Without text or background only the callout line and its arrow at the start.
  const std::string calloutOnly = Generated(*text);
  EXPECT_EQ(calloutOnly.substr(0, calloutOnly.find(" m\n")), "0 G\n0 g\n1 w\n-5 -6") << calloutOnly;
  EXPECT_NE(calloutOnly.find("-1 -1 l\nS\nq\n"), std::string::npos) << calloutOnly;
  EXPECT_EQ(calloutOnly.find("Tf"), std::string::npos);
  text->SetContents(L"Hello");
  const std::string drawn = Generated(*text);
  EXPECT_NE(drawn.find("/Helv 9 Tf"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("TJ"), std::string::npos) << drawn;
  const auto fresh = std::dynamic_pointer_cast<DAL::FreeText>(page->AddRootFreeText(RectAltUS(0, 0, 50, 50), L""));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->GetDefaultAppearance(), "1 0 0 rg /Helv 7.92 Tf");
  EXPECT_EQ(fresh->GetCalloutCoordinates().count, 0);

  // Colours without an appearance: /DA and C take them, no empty N is made.
  EXPECT_EQ(CodeOf([&] { fresh->GetTextColor(DAL::ColorSpaceSRGB); }), "MUZ::ERR_NOT_INITIALIZED");
  fresh->SetTextColor(DAL::ColorSpaceSRGB, {0, 0, 1});
  EXPECT_EQ(fresh->GetDefaultAppearance(), "0 0 1 rg /Helv 7.92 Tf");
  fresh->SetLineColor(DAL::ColorSpaceSRGB, {0, 1, 0});
  EXPECT_EQ(fresh->GetColor(), Rgb(0, 255, 0));
  EXPECT_TRUE(fresh->GetDictionary()->AP.IsEmpty());
}

TEST(DalAnnotationKinds, FreeTextSettersStoreWhatTheyAreGiven) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto text = std::dynamic_pointer_cast<DAL::FreeText>(page->AddRootFreeText(RectAltUS(0, 0, 100, 50), L""));
  ASSERT_TRUE(text);
  typedef DAL::FreeText::Justification Q;
  typedef DAL::FreeText::BorderEffectStyle BE;
  // Values outside the lists are stored as given; they write no key and
  // draw as left-justified text without an ending.
  text->SetTextJustification(static_cast<Q>(7));
  EXPECT_EQ(static_cast<int32_t>(text->GetTextJustification()), 7);
  text->SetLineEndingStyle(static_cast<LE>(42));
  EXPECT_EQ(static_cast<int32_t>(text->GetLineEndingStyle()), 42);
  EXPECT_EQ(text->GetRect(), RectAltUS(-7, -7, 107, 57)); // an ending other than None takes its margin
  text->SetContents(L"Hello");
  EXPECT_NE(Generated(*text).find("TJ"), std::string::npos);
  text->SetLineEndingStyle(LE::None);
  EXPECT_EQ(text->GetBorderEffect(), BE::S);
  text->SetBorderEffect(BE::C);
  EXPECT_EQ(text->GetBorderEffect(), BE::C);
  EXPECT_EQ(text->GetBorderEffectIntensity(), 0);

  // Insets: each pair fits the stored rectangle, none is negative (a
  // negative /RD reads back as 0).
  const struct {
    DAL::InnerIndent indent;
    const char* code;
  } indents[] = {
      {{2, 1, 3, 4}, ""},
      {{-2, 1, -3, 4}, "MUZ::ERR_WRONG_PARAM"},
      {{0, 0, 60, 40}, ""},                                // left + right equal to the width
      {{0, 0, 61, 40}, "MUZ::ERR_INCONSISTENCY"},          // one more
      {{30, 21, 0, 0}, "MUZ::ERR_INCONSISTENCY"},          // top + bottom over the height
      {{std::nan(""), 0, 0, 0}, "MUZ::ERR_INCONSISTENCY"}, // no number
  };
  for (const auto& c : indents) {
    const DAL::InnerIndent before = text->GetInnerIndent();
    EXPECT_EQ(CodeOf([&] { text->SetInnerIndent(c.indent); }), c.code) << c.indent.left;
    const DAL::InnerIndent now = text->GetInnerIndent();
    const DAL::InnerIndent& expected = *c.code ? before : c.indent;
    EXPECT_EQ(now.bottom, expected.bottom) << c.indent.left;
    EXPECT_EQ(now.top, expected.top) << c.indent.left;
    EXPECT_EQ(now.left, expected.left) << c.indent.left;
    EXPECT_EQ(now.right, expected.right) << c.indent.left;
  }

  // The value that stands for no insets removes /RD: four -1 written into
  // it would read back as insets of 0.
  text->SetInnerIndent(DAL::InnerIndent());
  EXPECT_TRUE(text->GetDictionary()->freeText.RD.IsEmpty());
  EXPECT_TRUE(text->GetInnerIndent().IsAbsent());

  // A callout that starts left of x = 0 (a page whose box begins below the
  // origin) is stored: a rule that took a negative first x for "no callout"
  // would drop it when the annotation is moved.
  DAL::CalloutCoordinates left;
  left.x1 = -20;
  left.y1 = 5;
  left.x2 = 10;
  left.y2 = 10;
  left.count = 2;
  text->SetCalloutCoordinates(left);
  EXPECT_EQ(text->GetDictionary()->freeText.CL, (std::vector<double>{-20, 5, 10, 10}));
  EXPECT_EQ(text->GetCalloutCoordinates().x1, -20);
  DAL::CalloutCoordinates none;
  text->SetCalloutCoordinates(none);
  EXPECT_TRUE(text->GetDictionary()->freeText.CL.empty());
}

// Two annotations of a file may share one border-effect object: editing
// the cloud of one gives that one a border effect of its own, and the
// other keeps the shared object and its look. Changing the shared object
// in place would redraw an annotation nobody edited.
TEST(DalAnnotationKinds, ASharedBorderEffectStaysWithTheAnnotationsNotEdited) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R 12 0 R",
                {{10, "<< /Type /Annot /Subtype /FreeText /Rect [0 0 50 50] /DA (0 g) /BE 30 0 R >>"},
                 {11, "<< /Type /Annot /Subtype /Polygon /Rect [0 0 50 50] /Vertices [0 0 10 0 10 10] /BE 30 0 R >>"},
                 {12, "<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /BE 30 0 R >>"},
                 {30, "<< /S /C /I 1 /Foo (bar) /Xyz [1 2] >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<DAL::Annotation::Ptr> list;
  for (const auto& e : *page->GetDictionary()->Annots)
    list.push_back(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second));
  ASSERT_EQ(list.size(), 3u);
  const auto text = std::dynamic_pointer_cast<DAL::FreeText>(list[0]);
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(list[1]);
  const auto square = std::dynamic_pointer_cast<DAL::Square>(list[2]);
  ASSERT_TRUE(text && polygon && square);
  EXPECT_TRUE(text->GetDictionary()->freeText.BE.IsIndirect());
  const RectAltUS before = polygon->GetRect();
  text->SetBorderEffectIntensity(2);
  EXPECT_EQ(text->GetBorderEffectIntensity(), 2);
  EXPECT_EQ(text->GetBorderEffect(), DAL::FreeText::BorderEffectStyle::C);
  EXPECT_FALSE(text->GetDictionary()->freeText.BE.IsIndirect());
  // The copy is the whole dictionary: the keys it does not model go along,
  // in their order, after the style and the new intensity.
  const COS::ObjectPtr copy = text->GetDictionary()->freeText.BE->SaveSerialize();
  ASSERT_EQ(copy->type, COS::Object::Type::Dictionary);
  std::string keys;
  for (uint64_t i = 0; i < copy->dictionary.Size(); ++i)
    keys += "/" + copy->dictionary[i].key;
  EXPECT_EQ(keys, "/S/I/Foo/Xyz");
  EXPECT_EQ(copy->dictionary["S"]->text, "C");
  EXPECT_EQ(copy->dictionary["I"]->text, "2");
  EXPECT_EQ(copy->dictionary["Foo"]->text, "bar");
  ASSERT_EQ(copy->dictionary["Xyz"]->type, COS::Object::Type::Array);
  // The others still read the shared object as the file has it.
  EXPECT_EQ(polygon->GetBorderEffectIntensity(), 1);
  EXPECT_EQ(polygon->GetRect(), before);
  EXPECT_EQ(square->GetBorderEffectIntensity(), 1);
  polygon->SetBorderEffect(ADP::Dictionary_BorderEffect::S::S);
  EXPECT_EQ(square->GetBorderEffect(), ADP::Dictionary_BorderEffect::S::C);
  EXPECT_EQ(polygon->GetBorderEffectIntensity(), 1); // the copy keeps the intensity it was given
  const COS::ObjectPtr polygonCopy = polygon->GetDictionary()->polygon.BE->SaveSerialize();
  EXPECT_FALSE(polygonCopy->dictionary.Contains("S")); // no effect is the default, left out
  EXPECT_TRUE(polygonCopy->dictionary.Contains("Foo"));
  EXPECT_TRUE(polygonCopy->dictionary.Contains("Xyz"));
  EXPECT_EQ(text->GetBorderEffect(), DAL::FreeText::BorderEffectStyle::C);
}

TEST(DalAnnotationKinds, FreeTextColoursLiveInItsAppearance) {
  const std::string content = "1 0 0 RG 0 0 50 50 re S BT 0 1 0 rg /Helv 9 Tf (a) Tj ET";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R 11 0 R",
                {{10, "<< /Type /Annot /Subtype /FreeText /Rect [0 0 50 50] /DA (0 g /Helv 9 Tf) /AP << /N 20 0 R >> >>"},
                 {11, "<< /Type /Annot /Subtype /FreeText /Rect [0 0 50 50] /DA (0 g /Helv 9 Tf) /AP << /N 20 0 R >> >>"},
                 {20, "<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length " + std::to_string(content.size()) +
                          " >>stream\n" + content + "\nendstream"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<std::shared_ptr<DAL::FreeText>> texts;
  for (const auto& e : *page->GetDictionary()->Annots)
    texts.push_back(std::dynamic_pointer_cast<DAL::FreeText>(
        DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e.second)));
  const std::vector<double> line = texts[0]->GetLineColor(DAL::ColorSpaceSRGB);
  const std::vector<double> text = texts[0]->GetTextColor(DAL::ColorSpaceSRGB);
  ASSERT_EQ(line.size(), 3u);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_NEAR(line[0], 1, 0.02);
  EXPECT_NEAR(line[1], 0, 0.02);
  EXPECT_NEAR(text[1], 1, 0.02);
  EXPECT_NEAR(text[0], 0, 0.02);
  texts[0]->SetTextColor(DAL::ColorSpaceSRGB, {0, 0, 1});
  EXPECT_NEAR(texts[0]->GetTextColor(DAL::ColorSpaceSRGB)[2], 1, 0.02);
  EXPECT_NEAR(texts[0]->GetLineColor(DAL::ColorSpaceSRGB)[0], 1, 0.02);
  // The shared form is copied first: the other annotation keeps its colours.
  EXPECT_NEAR(texts[1]->GetTextColor(DAL::ColorSpaceSRGB)[1], 1, 0.02);
  texts[0]->SetLineColor(DAL::ColorSpaceSRGB, {0, 0, 0});
  EXPECT_NEAR(texts[0]->GetLineColor(DAL::ColorSpaceSRGB)[0], 0, 0.02);
  EXPECT_NEAR(texts[1]->GetLineColor(DAL::ColorSpaceSRGB)[0], 1, 0.02);
}

// A look without a text object gets one of its own for the text colour, after
// what it draws; the colours are patched without stamping M.
TEST(DalAnnotationKinds, FreeTextColoursWithoutATextObjectGetOneAtTheEnd) {
  const std::string content = "0 0 50 50 re S";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R",
                {{10, "<< /Type /Annot /Subtype /FreeText /Rect [0 0 50 50] /DA (0 g /Helv 9 Tf)"
                      " /M (D:20200101000000Z) /AP 30 0 R >>"},
                 {20, "<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length " + std::to_string(content.size()) +
                          " >>stream\n" + content + "\nendstream"},
                 {21, "<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 0 >>stream\n\nendstream"},
                 {30, "<< /N 20 0 R /D 21 0 R >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto text = std::dynamic_pointer_cast<DAL::FreeText>(
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), page->GetDictionary()->Annots->begin()->second));
  ASSERT_TRUE(text);
  const auto year = [&] {
    DAL::Date date;
    std::wstring when;
    text->GetModificationDate(date, when);
    return date.GetYear();
  };
  EXPECT_EQ(CodeOf([&] { text->GetTextColor(DAL::ColorSpaceSRGB); }), "MUZ::ERR_WRONG_PARAM");
  text->SetTextColor(DAL::ColorSpaceSRGB, {0, 0, 1});
  const std::string patched = text->GetDictionary()->AP->N_Form->GetData();
  const size_t bt = patched.find("BT");
  ASSERT_NE(bt, std::string::npos) << patched;
  EXPECT_LT(patched.find("re"), bt) << patched;
  EXPECT_LT(bt, patched.find("rg")) << patched;
  EXPECT_LT(patched.find("rg"), patched.find("ET")) << patched;
  EXPECT_NEAR(text->GetTextColor(DAL::ColorSpaceSRGB)[2], 1, 0.02);
  text->SetLineColor(DAL::ColorSpaceSRGB, {1, 0, 0});
  EXPECT_NEAR(text->GetLineColor(DAL::ColorSpaceSRGB)[0], 1, 0.02);
  EXPECT_EQ(year(), 2020);
  // The appearance dictionary of its own keeps its other look.
  EXPECT_FALSE(text->GetDictionary()->AP->D_Form.IsEmpty());
  EXPECT_EQ(CodeOf([&] { text->SetTextColor(DAL::ColorSpaceSRGB, {std::nan(""), 0, 0}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_NEAR(text->GetTextColor(DAL::ColorSpaceSRGB)[2], 1, 0.02);
}

TEST(DalAnnotationKinds, CosprobeAnnotateMakesEveryKind) {
  // Every kind made and set through cosprobe annotate, saved in full and
  // incrementally: qpdf --check passes, the lines agree with qpdf --json,
  // and undo and redo come back to the same lines.
  const std::string dir = WorkDir("kinds-annotate");
  std::string path;
  OpenDocument(KindsPage("", {}), path);
  const std::string ops =
      "{\"op\":\"add\",\"kind\":\"square\",\"rect\":[20,20,120,80],\"name\":\"sq\"}\n"
      "{\"op\":\"set\",\"nm\":\"sq\",\"color\":[1,0,0],\"ic\":[0,0,1],\"be\":[1,1],\"rd\":[2,2,2,2]}\n"
      "{\"op\":\"add\",\"kind\":\"circle\",\"rect\":[150,20,250,80],\"name\":\"ci\"}\n"
      "{\"op\":\"add\",\"kind\":\"line\",\"rect\":[20,100,200,160],\"name\":\"li\"}\n"
      "{\"op\":\"set\",\"nm\":\"li\",\"color\":[0,0,1],\"le\":[3,4],\"ic\":[1,1,0],\"l\":[30,110,190,150]}\n"
      "{\"op\":\"add\",\"kind\":\"polygon\",\"rect\":[20,200,200,290],\"name\":\"pg\"}\n"
      "{\"op\":\"set\",\"nm\":\"pg\",\"color\":[0],\"ic\":[0.5],\"vertices\":[30,210,190,210,110,280]}\n"
      "{\"op\":\"add\",\"kind\":\"polyline\",\"rect\":[150,150,280,290],\"name\":\"pl\"}\n"
      "{\"op\":\"set\",\"nm\":\"pl\",\"color\":[1,0,1],\"vertices\":[160,160,270,160,210,280],\"le\":[1,8]}\n"
      "{\"op\":\"add\",\"kind\":\"squiggly\",\"quads\":[100,200,160,200,160,212,100,212]}\n"
      "{\"op\":\"add\",\"kind\":\"strikeout\",\"quads\":[100,230,160,230,160,242,100,242]}\n"
      "{\"op\":\"add\",\"kind\":\"note\",\"rect\":[250,250,270,270],\"name\":\"nt\"}\n"
      "{\"op\":\"set\",\"nm\":\"nt\",\"icon\":\"Key\",\"color\":[0,0.6,1],\"open\":1}\n"
      "{\"op\":\"add\",\"kind\":\"freetext\",\"rect\":[20,250,120,290]}\n"
      "{\"op\":\"add\",\"kind\":\"sound\",\"rect\":[130,250,150,270]}\n"
      "{\"op\":\"add\",\"kind\":\"popup\",\"rect\":[160,250,240,290]}\n";
  WriteFile(dir + "/ops.txt", ops);
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  std::string lines[2];
  int i = 0;
  for (const char* mode : {"--full", "--incremental"}) {
    const std::string out = dir + "/out" + mode + ".pdf";
    std::string result;
    ASSERT_EQ(AdpTestSupport::Run(probe + " annotate '" + path + "' '" + out + "' " + mode + " < '" + dir + "/ops.txt'",
                                  &result),
              0)
        << result;
    std::string output;
    EXPECT_TRUE(QpdfCheck(out, &output)) << output;
    std::string report;
    EXPECT_EQ(AdpTestSupport::Run("python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/annots_check.py' '" + probe +
                                      "' '" + out + "'",
                                  &report, true),
              0)
        << report;
    AdpTestSupport::Run(probe + " annots '" + out + "'", &lines[i++]);
  }
  EXPECT_EQ(Count(lines[0], "\"subtype\""), 11u) << lines[0];
  // Lines agree between full and incremental saves but for object numbers.
  EXPECT_EQ(Count(lines[0], "\"kind\""), Count(lines[1], "\"kind\""));
  // Undo then redo of everything gives the same lines.
  WriteFile(dir + "/ops2.txt", ops + "{\"op\":\"undo\"}\n{\"op\":\"redo\"}\n");
  const std::string again = dir + "/again.pdf";
  std::string result, relisted;
  ASSERT_EQ(AdpTestSupport::Run(probe + " annotate '" + path + "' '" + again + "' --full < '" + dir + "/ops2.txt'",
                                &result),
            0)
      << result;
  AdpTestSupport::Run(probe + " annots '" + again + "'", &relisted);
  EXPECT_EQ(Count(relisted, "\"subtype\""), 11u);
  EXPECT_EQ(Count(relisted, "\"kind\":{\"icon\":\"Key\""), 1u) << relisted;
}

TEST(DalAnnotationKinds, SetterTableCompareStampAndAppearance) {
  // Each setter on a fresh annotation: whether an equal value changes
  // nothing, whether a new one stamps M, and whether N holds a drawing after.
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(KindsPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  auto age = [](const DAL::Annotation& a) {
    DAL::AnnotationPtrADP d = a.GetDictionary();
    d->SetM(ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(u"old")));
  };
  auto stamped = [](const DAL::Annotation& a) {
    DAL::Date date;
    std::wstring text;
    a.GetModificationDate(date, text);
    return text != L"old";
  };
  struct Row {
    const char* name;
    std::function<DAL::Annotation::Ptr()> make;
    std::function<void(DAL::Annotation&)> set;
    bool stampsAgain; // an equal second call stamps too
    bool storesN;
  };
  const std::vector<Row> rows = {
      {"Square::SetInteriorColor", [&] { return page->AddRootSquare(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) { static_cast<DAL::Square&>(a).SetInteriorColor(Rgb(1, 2, 3)); }, false, false},
      {"Square::SetInnerIndent", [&] { return page->AddRootSquare(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) {
         a.SetColor(Rgb(0, 0, 0));
         DAL::InnerIndent i;
         i.left = i.right = i.top = i.bottom = 1;
         static_cast<DAL::Square&>(a).SetInnerIndent(i);
       },
       true, true},
      {"Circle::SetBorderEffectIntensity", [&] { return page->AddRootCircle(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) { static_cast<DAL::Circle&>(a).SetBorderEffectIntensity(1); }, true, false},
      {"Line::SetCoordinates", [&] { return page->AddRootLine(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) {
         a.SetColor(Rgb(0, 0, 0));
         static_cast<DAL::Line&>(a).SetCoordinates(DAL::SegmentUS(Pt(1, 1), Pt(40, 40)));
       },
       false, true},
      {"Line::SetLineEnding", [&] { return page->AddRootLine(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) {
         a.SetColor(Rgb(0, 0, 0));
         static_cast<DAL::Line&>(a).SetLineEnding(LE::Square, LE::Slash);
       },
       false, true},
      {"Line::SetLeaderLineLength", [&] { return page->AddRootLine(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) { static_cast<DAL::Line&>(a).SetLeaderLineLength(4); }, true, false},
      {"Line::SetCaptionPositioning", [&] { return page->AddRootLine(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) {
         static_cast<DAL::Line&>(a).SetCaptionPositioning(ADP::Dictionary_Annotation::Line::CP::Top);
       },
       false, false},
      {"Polygon::SetPoints", [&] { return page->AddRootPolygon(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) {
         a.SetColor(Rgb(0, 0, 0));
         static_cast<DAL::Polygon&>(a).SetPoints({Pt(1, 1), Pt(40, 1), Pt(20, 40)});
       },
       true, false},
      {"PolyLine::SetLineEnding", [&] { return page->AddRootPolyLine(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) {
         a.SetColor(Rgb(0, 0, 0));
         static_cast<DAL::PolyLine&>(a).SetPoints({Pt(10, 10), Pt(40, 10)});
         static_cast<DAL::PolyLine&>(a).SetLineEnding(LE::OpenArrow, LE::Butt);
       },
       true, false},
      {"StickyNote::SetIcon", [&] { return page->AddRootMarkup(0, RectAltUS(0, 0, 20, 20), L""); },
       [](DAL::Annotation& a) { static_cast<DAL::StickyNote&>(a).SetIcon("Help"); }, false, true},
      {"StickyNote::SetColor", [&] { return page->AddRootMarkup(0, RectAltUS(0, 0, 20, 20), L""); },
       [](DAL::Annotation& a) { a.SetColor(Rgb(0, 0, 255)); }, false, true},
      {"Squiggly::SetOpacity",
       [&] {
         return page->AddRootTextMarkup(10, {Pt(0, 0), Pt(40, 0), Pt(40, 10), Pt(0, 10)}, L"");
       },
       [](DAL::Annotation& a) { static_cast<DAL::Squiggly&>(a).SetOpacity(0.5); }, false, true},
      {"FreeText::SetDefaultAppearance", [&] { return page->AddRootFreeText(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) { static_cast<DAL::FreeText&>(a).SetDefaultAppearance("0 g /Helv 10 Tf"); }, true, false},
      {"Popup::SetIsOpen", [&] { return page->AddRootPopup(RectAltUS(0, 0, 50, 50), L""); },
       [](DAL::Annotation& a) { static_cast<DAL::Popup&>(a).SetIsOpen(true); }, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DAL::Annotation::Ptr a = row.make();
    age(*a);
    row.set(*a);
    EXPECT_TRUE(stamped(*a));
    EXPECT_EQ(!a->GetAppStmADP(DAL::Annotation::N).IsEmpty(), row.storesN);
    age(*a);
    row.set(*a);
    EXPECT_EQ(stamped(*a), row.stampsAgain);
  }
}

// A shape that came with its own stored look keeps that look when it is
// recoloured: the colour goes into /C only, and the stored form (the same
// object, the same bytes) is what every reader still draws.
TEST(DalAnnotationKinds, RecolouredShapesKeepTheirOwnStoredLook) {
  const std::string form =
      PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "0 0 1 RG 1 1 48 48 re S");
  struct Row {
    const char* subtype;
    const char* keys;
  } rows[] = {{"Square", ""},
              {"Circle", ""},
              {"Line", "/L [1 1 40 40]"},
              {"Polygon", "/Vertices [1 1 40 1 20 40]"},
              {"PolyLine", "/Vertices [1 1 40 1 20 40]"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.subtype);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("4 0 R", {{4, std::string("<< /Type /Annot /Subtype /") + row.subtype +
                                    " /Rect [0 0 50 50] /C [0 0 1] " + row.keys + " /AP << /N 5 0 R >> >>"},
                            {5, form}}),
        path);
    const DAL::Page::Ptr page = document->GetPage(1);
    const DAL::Annotation::Ptr shape = page->GetRootAnnotations().at(0);
    const auto before = shape->GetAppStmADP(DAL::Annotation::N);
    ASSERT_FALSE(before.IsEmpty());
    const std::string bytes = before->GetData();
    shape->SetColor(Rgb(255, 0, 0));
    EXPECT_EQ(shape->GetColor(), Rgb(255, 0, 0));
    const auto after = shape->GetAppStmADP(DAL::Annotation::N);
    ASSERT_FALSE(after.IsEmpty());
    EXPECT_EQ(after.GetObjID(), before.GetObjID());
    EXPECT_EQ(after->GetData(), bytes);
    const std::string saved = WorkDir("kinds") + "/recoloured-" + row.subtype + ".pdf";
    document->GetCore()->GetDocument().SetFullSave();
    document->SaveTo(FileStream(saved, true), nullptr);
    std::string json;
    ASSERT_EQ(AdpTestSupport::Run("qpdf --json=1 --json-key=objects '" + saved + "'", &json), 0);
    json.erase(std::remove_if(json.begin(), json.end(), [](char c) { return c == ' ' || c == '\n'; }), json.end());
    EXPECT_NE(json.find("\"/C\":[1,0,0]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"/AP\":{\"/N\":\"50R\"}"), std::string::npos) << json;
  }
}

// Endings equal to the stored ones leave the document untouched, the file's
// own look included; any other pair is written and drawn anew.
TEST(DalAnnotationKinds, LineEndingsAlreadyStoredChangeNothing) {
  const std::string form =
      PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "0 0 1 RG 1 1 m 40 40 l S");
  struct Row {
    LE start, end;
    bool changes;
  } rows[] = {{LE::OpenArrow, LE::None, false},
              {LE::None, LE::OpenArrow, true},
              {LE::OpenArrow, LE::Circle, true},
              {LE::None, LE::None, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.start) * 10 + static_cast<int>(row.end));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("4 0 R", {{4, "<< /Type /Annot /Subtype /Line /Rect [0 0 50 50] /C [0 0 1] /L [1 1 40 40] "
                                "/LE [/OpenArrow /None] /M (old) /AP << /N 5 0 R >> >>"},
                            {5, form}}),
        path);
    const auto line = std::dynamic_pointer_cast<DAL::Line>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(line);
    const auto before = line->GetAppStmADP(DAL::Annotation::N);
    ASSERT_FALSE(before.IsEmpty());
    const std::string bytes = before->GetData();
    EXPECT_FALSE(document->IsModified());
    line->SetLineEnding(row.start, row.end);
    LE start, end;
    line->GetLineEnding(start, end);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
    EXPECT_EQ(document->IsModified(), row.changes);
    DAL::Date date;
    std::wstring text;
    line->GetModificationDate(date, text);
    EXPECT_EQ(text != L"old", row.changes);
    const auto after = line->GetAppStmADP(DAL::Annotation::N);
    ASSERT_FALSE(after.IsEmpty());
    EXPECT_EQ(after->GetData() != bytes, row.changes);
  }
}

// A line's interior colour with a component outside 0 to 1 is a bad
// optional entry, as for the other kinds: no interior colour, a warning, and
// the line is still drawn with its endings stroked only.
TEST(DalAnnotationKinds, ALinesOutOfRangeInteriorColourReadsAsNone) {
  const struct {
    const char* ic;
    bool dropped;
  } cases[] = {{"[0 0 5]", true}, {"[-0.5]", true}, {"[0 0 1]", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ic);
    std::vector<std::string> warnings;
    const ADP::WarningSink before =
        ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("10 0 R", {{10, std::string("<< /Type /Annot /Subtype /Line /Rect [0 0 100 50] /L [10 10 90 40] "
                                              "/C [1 0 0] /LE [/Circle /None] /IC ") +
                                      c.ic + " >>"}}),
        path);
    const auto line = std::dynamic_pointer_cast<DAL::Line>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetInteriorColor(), c.dropped ? Rgb() : Rgb(0, 0, 255));
    EXPECT_EQ(!warnings.empty(), c.dropped);
    const std::string drawn = Generated(*line);
    EXPECT_EQ(drawn.find("b\n") != std::string::npos, !c.dropped) << drawn;
    ADP::SetWarningSink(before);
  }
}

// A line's ending margin is 7 times a file's width, negative ones included:
// the outer rectangle is then the stored one shrunk, to none once its sides
// cross, and SetRect takes such a rectangle back to the stored one.
TEST(DalAnnotationKinds, ALinesNegativeWidthShrinksItsOuterRectangle) {
  const struct {
    const char* keys;
    RectAltUS outer;
  } cases[] = {{"/BS << /W -1 >> /LE [/OpenArrow /None]", RectAltUS(107, 107, 193, 143)},
               {"/BS << /W -4 >> /LE [/OpenArrow /None]", RectAltUS(0, 0, 0, 0)},
               {"/BS << /W 0 >> /LE [/None /Butt]", RectAltUS(93, 93, 207, 157)},
               {"/BS << /W -1 >>", RectAltUS(100, 100, 200, 150)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string file;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("10 0 R", {{10, std::string("<< /Type /Annot /Subtype /Line /Rect [100 100 200 150] "
                                              "/L [100 100 200 150] ") +
                                      c.keys + " >>"}}),
        file);
    const DAL::Annotation::Ptr line = document->GetPage(1)->GetRootAnnotations().at(0);
    EXPECT_EQ(line->GetRect(), c.outer);
    if (c.outer.x2 != 0) {
      line->SetRect(c.outer);
      EXPECT_EQ(line->Annotation::GetRect(), RectAltUS(100, 100, 200, 150));
    }
  }
}

// A free text's margin is the larger of its ending's and its cloud's, each
// from a file's width as it stands (0 where there is no ending or no cloud):
// a negative width shrinks the rectangle reported only when both margins
// are negative, down to none once its sides cross.
TEST(DalAnnotationKinds, AFreeTextsNegativeWidthShrinksItsOuterRectangle) {
  const struct {
    const char* keys;
    RectAltUS outer;
  } cases[] = {{"/BS << /W -1 >> /LE /OpenArrow /BE << /S /C /I 1 >>", RectAltUS(107, 107, 193, 143)},
               {"/BS << /W -4 >> /LE /OpenArrow /BE << /S /C /I 1 >>", RectAltUS(0, 0, 0, 0)},
               {"/BS << /W -1 >> /LE /OpenArrow", RectAltUS(100, 100, 200, 150)},
               {"/BS << /W -1 >> /BE << /S /C /I 2 >>", RectAltUS(100, 100, 200, 150)},
               {"/BS << /W 0 >> /LE /Square", RectAltUS(93, 93, 207, 157)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string file;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("10 0 R", {{10, std::string("<< /Type /Annot /Subtype /FreeText /Rect [100 100 200 150] /DA (0 g) ") +
                                      c.keys + " >>"}}),
        file);
    const DAL::Annotation::Ptr text = document->GetPage(1)->GetRootAnnotations().at(0);
    EXPECT_EQ(text->GetRect(), c.outer);
    if (c.outer.x2 != 0) {
      text->SetRect(c.outer);
      EXPECT_EQ(text->Annotation::GetRect(), RectAltUS(100, 100, 200, 150));
    }
  }
}

// Leader-line lengths and the caption flag read from a file are changed by
// the setters and taken back by undo: the copy undo keeps is not changed
// with the annotation.
TEST(DalAnnotationKinds, ALinesLeaderLineAndCaptionChangesAreUndone) {
  std::string file;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R", {{10, "<< /Type /Annot /Subtype /Line /Rect [0 0 100 50] /L [0 0 100 50] "
                                "/LL 2 /LLE 3 /LLO 4 /Cap false >>"}}),
      file);
  const auto line = std::dynamic_pointer_cast<DAL::Line>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(line);
  const DAL::Core::Ptr core = document->GetCore();
  core->TakeSnapshot();
  line->SetLeaderLineLength(12);
  line->SetLeaderLineExtensionLength(13);
  line->SetLeaderLineOffsetLength(14);
  line->SetDisplayCaption(true);
  core->Undo(true);
  EXPECT_EQ(line->GetLeaderLineLength(), 2);
  EXPECT_EQ(line->GetLeaderLineExtensionLength(), 3);
  EXPECT_EQ(line->GetLeaderLineOffsetLength(), 4);
  EXPECT_FALSE(line->GetDisplayCaption());
  core->Redo();
  EXPECT_EQ(line->GetLeaderLineLength(), 12);
  EXPECT_EQ(line->GetLeaderLineExtensionLength(), 13);
  EXPECT_EQ(line->GetLeaderLineOffsetLength(), 14);
  EXPECT_TRUE(line->GetDisplayCaption());
}

// A caption offset of another count than two is refused after the line is
// marked modified, with nothing else changed.
TEST(DalAnnotationKinds, ACaptionOffsetOfThreeNumbersIsRefusedOnceMarked) {
  std::string file;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R", {{10, "<< /Type /Annot /Subtype /Line /Rect [0 0 100 50] /L [0 0 100 50] /M (old) "
                                "/CO [1 2 3] >>"}}),
      file);
  const auto line = std::dynamic_pointer_cast<DAL::Line>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(line);
  EXPECT_EQ(CodeOf([&] { line->GetCaptionOffset(true); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(CodeOf([&] { line->SetCaptionOffset(5, true); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(line->GetDictionary()->line.CO, (std::vector<double>{1, 2, 3}));
  DAL::Date date;
  std::wstring text;
  line->GetModificationDate(date, text);
  EXPECT_EQ(text, L"old");
}

// An ending outside the list is kept as given and written as None; the
// look stored for it draws no ending there.
TEST(DalAnnotationKinds, ALineEndingOutsideTheListIsKeptAndWrittenAsNone) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R", {{10, "<< /Type /Annot /Subtype /Line /Rect [0 0 100 50] /L [10 10 90 40] /C [1 0 0] >>"}}),
      path);
  const auto line = std::dynamic_pointer_cast<DAL::Line>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(line);
  line->SetLineEnding(static_cast<LE>(42), LE::OpenArrow);
  LE start, end;
  line->GetLineEnding(start, end);
  EXPECT_EQ(static_cast<int32_t>(start), 42);
  EXPECT_EQ(end, LE::OpenArrow);
  const std::string drawn = Generated(*line);
  EXPECT_NE(drawn.find("10 10 m\n90 40 l\nS\n"), std::string::npos) << drawn;
  EXPECT_EQ(Count(drawn, "cm\n"), 1u) << drawn; // the open arrow only

  document->GetCore()->GetDocument().SetFullSave();
  const std::string full = WorkDir("kinds") + "/line-ending-outside.pdf";
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
  std::string json;
  ASSERT_EQ(AdpTestSupport::Run("qpdf --json=1 --json-key=objects '" + full + "'", &json), 0);
  json.erase(std::remove_if(json.begin(), json.end(), [](char c) { return c == ' ' || c == '\n'; }), json.end());
  EXPECT_NE(json.find("\"/LE\":[\"/None\",\"/OpenArrow\"]"), std::string::npos) << json;
}

} // namespace

namespace DAL {
struct FreeTextLineEndingAccess {
  static void Load(const FreeText& text, const ADP::Content::Operators& ops, PathUS& path) {
    text.LoadLineEnding(ops, path);
  }
  static void Save(FreeText& text, ADP::Content::Operators& ops, PathUS& path, bool fill) {
    text.SaveLineEnding(ops, path, fill);
  }
};
} // namespace DAL

namespace {

ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> FirstAnnot(const DAL::Page::Ptr& page) {
  for (const auto& e : *page->GetDictionary()->Annots)
    return e.second;
  return ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>();
}

// The elements of a path as "kind:x3,y3" words (curves also carry their
// control points), for comparing with a table.
std::string PathText(const DAL::PathUS& path) {
  std::ostringstream out;
  for (const DAL::PathElementUS& e : path.GetElements()) {
    out << e.kind;
    if (e.kind == DAL::PathElementUS::CurveTo)
      out << ":" << e.x1 << "," << e.y1 << "," << e.x2 << "," << e.y2;
    if (e.kind != DAL::PathElementUS::Close)
      out << ":" << e.x3 << "," << e.y3;
    out << " ";
  }
  return out.str();
}

TEST(DalAnnotationKinds, FreeTextCalloutEndingIsReadFromItsAppearance) {
  struct Case {
    const char* le;
    const char* content;
    const char* path; // or an error code
  } cases[] = {
      {"/Square", "1 0 0 RG 0 0 m 50 50 l s 10 20 7 7 re S", "1:10,20 2:17,20 2:17,27 2:10,27 0 "},
      {"/Circle", "0 0 m 9 9 l s 0 5 m 0 8 2 10 5 10 c 8 10 10 8 10 5 c 10 2 8 0 5 0 c 2 0 0 2 0 5 c h S",
       "1:0,5 3:0,8,2,10:5,10 3:8,10,10,8:10,5 3:10,2,8,0:5,0 3:2,0,0,2:0,5 0 "},
      {"/Diamond", "0 0 m 9 9 l s 0 5 m 5 10 l 10 5 l 5 0 l 0 5 l s", "1:0,5 2:5,10 2:10,5 2:5,0 2:0,5 0 "},
      {"/OpenArrow", "0 0 m 9 9 l s 1 2 m 3 4 l 5 6 l S", "1:1,2 2:3,4 2:5,6 "},
      {"/ClosedArrow", "0 0 m 9 9 l s 1 2 m 3 4 l 5 6 l s", "1:1,2 2:3,4 2:5,6 "},
      {"/Slash", "0 0 m 9 9 l s 1 2 m 3 4 l S", "1:1,2 2:3,4 "},
      {"/None", "0 0 m 9 9 l s 1 2 m 3 4 l 5 6 l S", ""},
      {"/OpenArrow", "0 0 m 9 9 l S 1 2 m 3 4 l 5 6 l S", ""}, // no close-and-stroke at all
      {"/Square", "0 0 m 9 9 l s 1 2 m", "MUZ::ERR_PDF_SYNTAX"},
      {"/Diamond", "0 0 m 9 9 l s 0 5 m 5 10 l", "MUZ::ERR_PDF_SYNTAX"}, // the list ends early
  };
  for (const Case& c : cases) {
    const std::string content = c.content;
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(
        KindsPage("10 0 R",
                  {{10, std::string("<< /Type /Annot /Subtype /FreeText /Rect [0 0 50 50] /DA (0 g) /LE ") + c.le +
                            " /AP << /N 11 0 R >> >>"},
                   {11, "<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length " +
                            std::to_string(content.size()) + " >>stream\n" + content + "\nendstream"}}),
        path);
    const DAL::Page::Ptr page = document->GetPage(1);
    const auto text = std::dynamic_pointer_cast<DAL::FreeText>(
        DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), FirstAnnot(page)));
    ASSERT_TRUE(text);
    std::string got;
    const std::string code = CodeOf([&] { got = PathText(text->GetLineEnding()); });
    EXPECT_EQ(code.empty() ? got : code, c.path) << c.le << " " << c.content;
  }
}

TEST(DalAnnotationKinds, FreeTextCalloutEndingWritesItsShapeBack) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      KindsPage("10 0 R", {{10, "<< /Type /Annot /Subtype /FreeText /Rect [0 0 50 50] /DA (0 g) /LE /Square >>"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto text = std::dynamic_pointer_cast<DAL::FreeText>(
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), FirstAnnot(page)));
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->GetLineEnding().IsEmpty()); // no appearance: no ending, no error

  DAL::PathUS square;
  square.MoveTo(10, 20);
  square.LineTo(17, 20);
  square.LineTo(17, 27);
  square.LineTo(10, 27);
  square.Close();
  for (bool fill : {false, true}) {
    ADP::Content::Operators ops;
    ops.push_back(new ADP::Content::Operator_s());
    DAL::FreeTextLineEndingAccess::Save(*text, ops, square, fill);
    EXPECT_EQ(Text(ops), fill ? "s\n10 20 7 7 re\nB\n" : "s\n10 20 7 7 re\nS\n");
    DAL::PathUS back;
    DAL::FreeTextLineEndingAccess::Load(*text, ops, back);
    EXPECT_EQ(PathText(back), PathText(square));
  }
  // A circle as the reader builds it ends in a close, which the writer's
  // circle does not have: refused, nothing appended.
  text->SetLineEndingStyle(LE::Circle);
  DAL::PathUS circle;
  circle.MoveTo(0, 5);
  for (int i = 0; i < 4; ++i)
    circle.CurveTo(1, 2, 3, 4, 5, 6);
  DAL::PathUS closed = circle;
  closed.Close();
  ADP::Content::Operators ops;
  EXPECT_EQ(CodeOf([&] { DAL::FreeTextLineEndingAccess::Save(*text, ops, closed, false); }), "MUZ::ERR_WRONG_FORMAT");
  EXPECT_TRUE(ops.empty());
  DAL::FreeTextLineEndingAccess::Save(*text, ops, circle, false);
  EXPECT_EQ(Text(ops), "0 5 m\n1 2 3 4 5 6 c\n1 2 3 4 5 6 c\n1 2 3 4 5 6 c\n1 2 3 4 5 6 c\nh\nS\n");
  // Butt is only ever stroked.
  text->SetLineEndingStyle(LE::Butt);
  DAL::PathUS butt;
  butt.MoveTo(1, 1);
  butt.LineTo(2, 2);
  ADP::Content::Operators stroked;
  DAL::FreeTextLineEndingAccess::Save(*text, stroked, butt, true);
  EXPECT_EQ(Text(stroked), "1 1 m\n2 2 l\nS\n");
}

TEST(DalAnnotationKinds, PathBuildingRulesKeepAPathWellFormed) {
  DAL::PathUS path;
  path.Close(); // nothing to close
  path.LineTo(3, 4); // starts at the origin
  path.MoveTo(5, 5);
  path.MoveTo(6, 6); // replaces the dangling move-to
  path.Close();      // drops it again
  path.Close();
  EXPECT_EQ(PathText(path), "1:0,0 2:3,4 0 ");
}
} // namespace
} // namespace MUZ
} // namespace Brevanteclor
