// How annotations look in the running program under a virtual X server: each
// kind's part of the screen, cut from a screenshot, against the same part of
// pdftoppm's picture of the file at the screen's resolution (96 dpi a 100 %
// zoom), judged by the renderer's pixel-distance rule: against the nearer of
// pdftoppm and mutool, with their distance from each other as the room two
// good drawings leave.
#include "tests/app/gui/ToviGuiTest.h"
#include "tests/tools/PixelDistance.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace AnnotationPixelsGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;
namespace PD = Brevanteclor::PixelDistance;

// A blank page of 200 x 142 points (turned by rotate): small enough that the
// whole page stays on screen at 200 %.
QByteArray BlankPage(int rotate, const QByteArray& size = "200 142") {
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
         size + "] /Rotate " + QByteArray::number(rotate) + " >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

// One kind of the fixture page: the cosprobe operations that make it (the
// annotation is /Annots index `index`) and the rectangle (PDF points,
// bottom-up) its drawing stays within.
struct Kind {
  const char* name;
  const char* ops;
  double x1, y1, x2, y2;
};

// Three rows of four cells of 50 points.
// Quadrilaterals go to the library lower-left, lower-right, upper-right,
// upper-left.
const Kind kKinds[] = {
    {"note", R"({"op":"add","kind":"note","page":1,"rect":[6,112,30,136]})", 6, 112, 30, 136},
    {"square",
     R"({"op":"add","kind":"square","page":1,"rect":[56,98,94,136]}
{"op":"set","page":1,"target":1,"color":[1,0,0]})",
     56, 98, 94, 136},
    {"circle",
     R"({"op":"add","kind":"circle","page":1,"rect":[106,98,144,136]}
{"op":"set","page":1,"target":2,"color":[0,0.6,0],"ic":[1,1,0]})",
     106, 98, 144, 136},
    {"line",
     R"({"op":"add","kind":"line","page":1,"rect":[156,98,194,136]}
{"op":"set","page":1,"target":3,"color":[0,0,1],"l":[160,102,190,132],"le":[1,2]})",
     156, 98, 194, 136},
    {"polygon",
     R"({"op":"add","kind":"polygon","page":1,"rect":[6,50,44,88]}
{"op":"set","page":1,"target":4,"color":[1,0,0],"vertices":[10,54,40,54,25,84]})",
     6, 50, 44, 88},
    {"polyline",
     R"({"op":"add","kind":"polyline","page":1,"rect":[56,50,94,88]}
{"op":"set","page":1,"target":5,"color":[0,0,1],"vertices":[60,54,75,84,90,54]})",
     56, 50, 94, 88},
    {"ink",
     R"({"op":"add","kind":"ink","page":1,"ink":[110,54,125,84,140,54]}
{"op":"set","page":1,"target":6,"color":[0,0,1]})",
     106, 50, 144, 88},
    {"freetext",
     R"({"op":"add","kind":"freetext","page":1,"rect":[156,50,194,88]}
{"op":"set","page":1,"target":7,"contents":"Free"})",
     156, 50, 194, 88},
    {"highlight", R"({"op":"add","kind":"highlight","page":1,"quads":[6,12,44,12,44,30,6,30]})", 6, 12, 44, 30},
    {"underline", R"({"op":"add","kind":"underline","page":1,"quads":[56,12,94,12,94,30,56,30]})", 56, 12, 94, 30},
    {"squiggly", R"({"op":"add","kind":"squiggly","page":1,"quads":[106,12,144,12,144,30,106,30]})", 106, 12, 144,
     30},
    {"strikeout", R"({"op":"add","kind":"strikeout","page":1,"quads":[156,12,194,12,194,30,156,30]})", 156, 12, 194,
     30},
};

class AnnotationPixelsGui : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    m_extraEnv.insert("USER", "tester");
    // Qt reckons the virtual screen's dots per inch from its size in whole
    // millimetres (96.08, not 96): the program's pixels per point are the
    // peers' only when it is told 96.
    m_extraEnv.insert("QT_FONT_DPI", "96");
    ToviGuiTest::SetUp();
  }

  // The blank page (turned by rotate) with the operations applied by cosprobe
  // (annotate: ops on its input; stamps: the arguments after its own).
  QString Fixture(const QString& name, int rotate, const QByteArray& ops, const QStringList& stamps = {},
                  const QByteArray& size = "200 142") {
    QFile raw(Files(name + "-raw.pdf"));
    EXPECT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(BlankPage(rotate, size));
    raw.close();
    const int fixed = RunProgram("qpdf", {Files(name + "-raw.pdf"), Files(name + "-blank.pdf")});
    EXPECT_TRUE(fixed == 0 || fixed == 3);
    QProcess cosprobe;
    cosprobe.start(QString(TOVI_BIN_DIR) + "/cosprobe",
                   QStringList{stamps.isEmpty() ? "annotate" : "stamps", Files(name + "-blank.pdf"),
                               Files(name + ".pdf"), "--full"} +
                       stamps);
    if (!cosprobe.waitForStarted(ToviGuiTests::kDeadlineMs))
      return QString();
    cosprobe.write(ops + "\n");
    cosprobe.closeWriteChannel();
    if (!cosprobe.waitForFinished(ToviGuiTests::kDeadlineMs) || cosprobe.exitCode() != 0)
      return QString();
    QFile::setPermissions(Files(name + ".pdf"), QFile::ReadOwner | QFile::WriteOwner);
    return Files(name + ".pdf");
  }

  void Keys(const QString& keys) {
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
  }
  // The mouse off the page, so that nothing is drawn hovered.
  void MouseAway() { ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", "3", "990"}, XEnv()), 0); }
  // View > Zoom In until the zoom is the one asked for.
  void ZoomTo(double zoom, QJsonObject* state) {
    for (int i = 0; i < 12 && (*state)["zoom"].toDouble() < zoom - 1e-9; ++i) {
      const double before = (*state)["zoom"].toDouble();
      ViewMenuEntry("i");
      ASSERT_TRUE(WaitDrawn([before](const QJsonObject& s) { return s["zoom"].toDouble() > before; }, state));
    }
    ASSERT_DOUBLE_EQ((*state)["zoom"].toDouble(), zoom);
  }

  // Each of the rectangles (PDF points, bottom-up, of the page of height
  // pageHeight turned by rotate), looks on the screen now as pdftoppm draws it
  // at the zoom's resolution, within the room mutool leaves. A rectangle is
  // widened by margin points for line ends and stroke widths.
  struct Region {
    QString name;
    double x1, y1, x2, y2;
  };
  // The box (in pixels) of an image's ink.
  static QRect InkBounds(const PD::Image& image) {
    QRect box;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) {
        const uint8_t* p = &image.rgb[3 * (size_t(y) * image.width + x)];
        if (p[0] < 224 || p[1] < 224 || p[2] < 224)
          box |= QRect(int(x), int(y), 1, 1);
      }
    return box;
  }
  void ExpectDrawnAsPeers(const QString& file, const QJsonObject& state, int rotate, double pageHeight,
                          const QList<Region>& regions, const QString& tag, double margin = 5) {
    const double zoom = state["zoom"].toDouble();
    const QString dpi = QString::number(qRound(96 * zoom));
    const QString shot = Screenshot("pixels-" + tag);
    ASSERT_EQ(RunProgram("pdftoppm", {"-r", dpi, "-singlefile", file, m_root + "/poppler"}), 0);
    ASSERT_EQ(RunProgram("mutool", {"draw", "-q", "-r", dpi, "-o", m_root + "/mupdf.ppm", file, "1"}), 0);
    ASSERT_EQ(RunProgram(QString(TOVI_BIN_DIR) + "/cosprobe",
                         {"render", file, "--page", "1", "--dpi", dpi, "--annots", "--out", m_root + "/library.ppm"}),
              0);

    const QPoint origin = PagePixel(state, 1, 0, 0);
    for (const Region& r : regions) {
      // The rectangle in top-down points of the page as shown: a quarter
      // turn clockwise brings PDF point (x, y) to (y, x).
      QPointF a(r.x1 - margin, pageHeight - r.y2 - margin), b(r.x2 + margin, pageHeight - r.y1 + margin);
      if (rotate == 90) {
        a = QPointF(r.y1 - margin, r.x1 - margin);
        b = QPointF(r.y2 + margin, r.x2 + margin);
      }
      const QPoint from = PagePixel(state, 1, a.x(), a.y()), to = PagePixel(state, 1, b.x(), b.y());
      const QRect onScreen(from, QSize(to.x() - from.x(), to.y() - from.y()));
      const QRect onPicture = onScreen.translated(-origin);
      const QString at = m_root + "/" + tag + "-" + r.name;
      const PD::Image ours = Crop(shot, onScreen, at + "-ours.ppm");
      const PD::Image poppler = Crop(m_root + "/poppler.ppm", onPicture, at + "-poppler.ppm");
      const PD::Image mupdf = Crop(m_root + "/mupdf.ppm", onPicture, at + "-mupdf.ppm");
      const PD::Image library = Crop(m_root + "/library.ppm", onPicture, at + "-library.ppm");
      ASSERT_FALSE(poppler.rgb.empty()) << r.name.toStdString();
      const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);

      EXPECT_TRUE(result.sameSize) << r.name.toStdString();
      // Every region holds a drawing (a kind whose stream draws nothing
      // would pass the comparison unseen), and the screen's ink lies where
      // the peers' does.
      const QRect bounds = InkBounds(ours), expected = InkBounds(poppler);
      EXPECT_FALSE(expected.isNull()) << tag.toStdString() << " " << r.name.toStdString() << ": pdftoppm draws nothing";
      const std::string what = tag.toStdString() + " " + r.name.toStdString();
      // A pixel of room for the peers' own rounding of edges.
      EXPECT_NEAR(bounds.left(), expected.left(), 1) << what;
      EXPECT_NEAR(bounds.top(), expected.top(), 1) << what;
      EXPECT_NEAR(bounds.right(), expected.right(), 1) << what;
      EXPECT_NEAR(bounds.bottom(), expected.bottom(), 1) << what;
      // The renderer's rule: against the nearer peer, within the peers' own
      // distance from each other.
      const PD::Result fromMupdf = PD::Compare(ours, mupdf);
      auto near = [&peers](const PD::Result& mine) {
        return mine.sameSize && ((mine.PageShare() <= peers.PageShare() + 0.5 && mine.InkShare() <= peers.InkShare() + 5) ||
                                 (mine.PageShare() < 1 && mine.InkShare() < 5));
      };
      if (near(result) || near(fromMupdf))
        continue;
      // Where the library's own page drawing misses the rule as well (its
      // thin strokes on the turned page at 200 %), the screen must be that
      // drawing, pixel for pixel: nothing the items add is let through.
      const PD::Result libraryFromPoppler = PD::Compare(library, poppler), screenFromLibrary = PD::Compare(ours, library);
      const bool libraryMisses = !near(libraryFromPoppler) && !near(PD::Compare(library, mupdf));
      EXPECT_TRUE(libraryMisses && screenFromLibrary.sameSize && screenFromLibrary.differing == 0)
          << what << ": pdftoppm " << PD::ToJson(result) << " mutool " << PD::ToJson(fromMupdf)
          << " peers: " << PD::ToJson(peers) << " library: " << PD::ToJson(libraryFromPoppler)
          << " screen from library: " << PD::ToJson(screenFromLibrary);
      if (libraryMisses)
        RecordProperty("library-drawing-" + what, PD::ToJson(libraryFromPoppler));
    }
  }

  int Finish() {
    // A modified document asks first: its changes are dropped.
    return QuitDroppingChanges([this]() { Keys("ctrl+q"); });
  }
};

// Every kind the fixture page holds, on an upright page and on a page turned
// by a quarter, at 100 % and at 200 %.
TEST_F(AnnotationPixelsGui, EachKindIsDrawnAsThePeersDrawItAtBothZoomsUprightAndTurned) {
  QByteArray ops;
  for (const Kind& kind : kKinds)
    ops += QByteArray(kind.ops) + "\n";
  for (int rotate : {0, 90}) {
    // A note's icon stays upright on a turned page where the peers turn it
    // with the page (another test shows it upright): the turned page leaves
    // the note out.
    QList<Region> regions;
    for (const Kind& kind : kKinds)
      if (rotate == 0 || QByteArray(kind.name) != "note")
        regions.append({kind.name, kind.x1, kind.y1, kind.x2, kind.y2});
    const QString file = Fixture(QString("kinds-%1").arg(rotate), rotate, ops);
    ASSERT_FALSE(file.isEmpty());
    Start({file});
    QJsonObject state;
    const int count = int(sizeof kKinds / sizeof kKinds[0]);
    ASSERT_TRUE(WaitDrawn([count](const QJsonObject& s) { return s["items"].toArray().size() == count; }, &state))
        << "every annotation has its item";
    MouseAway();
    for (double zoom : {1.0, 2.0}) {
      ZoomTo(zoom, &state);
      ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
      ExpectDrawnAsPeers(file, state, rotate, 142, regions,
                         QString("kinds-r%1-z%2").arg(rotate).arg(qRound(zoom * 100)));
    }
    EXPECT_EQ(Finish(), 0);
  }
}

// A stamp turned by 30 degrees is drawn turned as the peers draw it, at
// both zooms.
TEST_F(AnnotationPixelsGui, AStampTurnedByThirtyDegreesIsDrawnAsThePeersDrawIt) {
  const QString file = Fixture("stamp", 0, QByteArray(), {"--stamp", "1", "70,50,130,90", "Approved", "30", "1"});
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  MouseAway();
  for (double zoom : {1.0, 2.0}) {
    ZoomTo(zoom, &state);
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
    ExpectDrawnAsPeers(file, state, 0, 142, {{"stamp", 0, 0, 200, 142}},
                       QString("stamp-z%1").arg(qRound(zoom * 100)), 0);
  }
  EXPECT_EQ(Finish(), 0);
}

// A square dragged on the page by the mouse, saved and opened again: qpdf
// reads its new /Rect and the screen shows it there, and only there, as
// pdftoppm draws the saved file.
TEST_F(AnnotationPixelsGui, ADraggedSquareIsDrawnAtItsNewPlaceAfterReopening) {
  const QString file = Fixture("dragged", 0, QByteArray(kKinds[1].ops).replace("\"target\":1", "\"target\":0"));
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  // At 150 % a point is two pixels: the drag moves by whole points.
  ZoomTo(1.5, &state);
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  // On its left side, half way down (top-down points of the 142 high page).
  const QPoint side = PagePixel(state, 1, 56, 142 - 117);
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(side.x()), QString::number(side.y()),
                                   "click", "1"},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().size() == 1; }, &state))
      << "a click on its side selects the square";
  // 30 points right, 10 points down.
  const QPoint to = side + QPoint(60, 20), mid = side + QPoint(30, 10);
  Drag(side, {mid, to});
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray items = s["items"].toArray();
        return items.size() == 1 && std::fabs(items[0].toObject()["rect"].toArray()[0].toDouble() - 86) < 0.5 &&
               s["undo"].toArray()[0].toBool();
      },
      &state))
      << "the square follows the mouse";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json), 0);
  const QJsonObject objects = QJsonDocument::fromJson(json).object()["qpdf"].toArray()[1].toObject();
  QJsonArray rect;
  for (const QJsonValue& v : objects)
    if (v.toObject()["value"].toObject()["/Subtype"].toString() == "/Square")
      rect = v.toObject()["value"].toObject()["/Rect"].toArray();
  ASSERT_EQ(rect.size(), 4);
  const double moved[] = {86, 88, 124, 126};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(rect[i].toDouble(), moved[i], 0.5) << i;

  Start({file});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  MouseAway();
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  // The old place and the new one: the ink is the new square's alone.
  ExpectDrawnAsPeers(file, state, 0, 142, {{"moved", 56, 88, 124, 136}}, "dragged");
  EXPECT_EQ(Finish(), 0);
}

// The point-list shapes and a circle each taken by a click (the line's on
// its stroke, a polygon's or polyline's within its outline) and dragged 20
// points down and 4 sideways (the line, whose box with its line ends reaches
// past the page's right edge, to the left), then a square and the moved polyline stretched
// by their bottom-right handles; saved, the file holds every moved point
// (/L, /Vertices, /InkList) and the stretched shapes' new /Rect, with the
// polyline's points scaled into it.
TEST_F(AnnotationPixelsGui, PointShapesDraggedAndStretchedByAHandleWriteTheirMovedPoints) {
  QByteArray ops;
  for (int i = 0; i <= 6; ++i)
    ops += QByteArray(kKinds[i].ops) + "\n";
  const QString file = Fixture("pointshapes", 0, ops);
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 7; }, &state));
  ZoomTo(1.5, &state);
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  // The item of a kind by its code (the probe's rectangle is top-down points: x, y,
  // width, height).
  auto item = [](const QJsonObject& s, int kind) {
    for (const QJsonValue& v : s["items"].toArray())
      if (v.toObject()["kind"].toInt() == kind)
        return v.toObject();
    return QJsonObject();
  };
  struct Move {
    const char* name;
    int kind;
    double x, y;  // a point it takes, PDF points bottom-up
    double dx;    // points to the right it is dragged
  };
  const int square = 4, polylineKind = 7;
  const Move moves[] = {
      {"polygon", 6, 25, 64, 4}, {"line", 3, 175, 117, -4}, {"polyline", polylineKind, 75, 64, 4}, {"ink", 14, 117.5, 69, 4},
      {"circle", 5, 125, 117, 4}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const int kind = m.kind;
    const double x0 = item(state, kind)["rect"].toArray()[0].toDouble();
    const double y0 = item(state, kind)["rect"].toArray()[1].toDouble();
    const QPoint on = PagePixel(state, 1, m.x, 142 - m.y);
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(on.x()), QString::number(on.y()),
                                     "click", "1"},
                         XEnv()),
              0);
    ASSERT_TRUE(WaitDrawn(
        [&](const QJsonObject& s) {
          return s["selection"].toArray().size() == 1 && item(s, kind)["selected"].toBool();
        },
        &state))
        << "a click selects it";
    // Two pixels a point at 150 %. Selected, it is taken anywhere in its
    // frame: the drag starts 6 points off the click, so that its press is
    // no double click (which opens the note).
    const QPoint from = on + QPoint(12, 12);
    Drag(from, {from + QPoint(int(m.dx), 20), from + QPoint(int(2 * m.dx), 40)});
    ASSERT_TRUE(WaitDrawn(
        [&](const QJsonObject& s) {
          const QJsonArray r = item(s, kind)["rect"].toArray();
          return r.size() == 4 && std::fabs(r[0].toDouble() - x0 - m.dx) < 0.5 && std::fabs(r[1].toDouble() - y0 - 20) < 0.5;
        },
        &state))
        << "it follows the mouse";
  }

  // Bottom-right handles: the square's where it was, the polyline's where
  // it went; each dragged 6 points right and 6 down.
  // Each is selected first by a click (bottom-up points: the square's left
  // side, within the moved polyline's outline).
  const Move stretched[] = {{"square", square, 56.5, 117, 0}, {"polyline", polylineKind, 79, 44, 0}};
  for (const Move& m : stretched) {
    SCOPED_TRACE(m.name);
    const int kind = m.kind;
    const QJsonArray r = item(state, kind)["rect"].toArray();
    const QPoint middle = PagePixel(state, 1, m.x, 142 - m.y);
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(middle.x()),
                                     QString::number(middle.y()), "click", "1"},
                         XEnv()),
              0);
    ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return item(s, kind)["selected"].toBool(); }, &state));
    const QPoint corner =
        PagePixel(state, 1, r[0].toDouble() + r[2].toDouble(), r[1].toDouble() + r[3].toDouble());
    Drag(corner, {corner + QPoint(6, 6), corner + QPoint(12, 12)});
    ASSERT_TRUE(WaitDrawn(
        [&](const QJsonObject& s) { return item(s, kind)["rect"].toArray()[2].toDouble() > r[2].toDouble() + 3; },
        &state))
        << "the handle stretches it";
    const QJsonArray now = item(state, kind)["rect"].toArray();
    EXPECT_NEAR(now[0].toDouble(), r[0].toDouble(), 0.5) << "the opposite corner stays";
    EXPECT_NEAR(now[1].toDouble(), r[1].toDouble(), 0.5);
    EXPECT_GT(now[3].toDouble(), r[3].toDouble() + 3) << "both ways";
  }
  EXPECT_TRUE(state["popups"].toArray().isEmpty()) << "no note opened on the way";
  const QJsonArray squareRect = item(state, square)["rect"].toArray();
  const QJsonArray polylineRect = item(state, polylineKind)["rect"].toArray();
  MouseAway();
  Screenshot("point-shapes-moved");
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json), 0);
  const QJsonObject objects = QJsonDocument::fromJson(json).object()["qpdf"].toArray()[1].toObject();
  auto annotation = [&](const QString& subtype) {
    for (const QJsonValue& v : objects)
      if (v.toObject()["value"].toObject()["/Subtype"].toString() == subtype)
        return v.toObject()["value"].toObject();
    return QJsonObject();
  };
  // Every x moved by dx, every y by -20 (bottom-up).
  auto expectMoved = [](const QJsonArray& got, const std::vector<double>& was, const char* what, double dx = 4) {
    ASSERT_EQ(got.size(), int(was.size())) << what;
    for (int i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i].toDouble(), was[i] + (i % 2 ? -20 : dx), 0.5) << what << " " << i;
  };
  expectMoved(annotation("/Line")["/L"].toArray(), {160, 102, 190, 132}, "/L", -4);
  // The polygon is kept as a closed ring.
  expectMoved(annotation("/Polygon")["/Vertices"].toArray(), {10, 54, 40, 54, 25, 84, 10, 54}, "/Vertices");
  expectMoved(annotation("/Circle")["/Rect"].toArray(), {106, 98, 144, 136}, "circle /Rect");
  const QJsonArray inks = annotation("/Ink")["/InkList"].toArray();
  ASSERT_EQ(inks.size(), 1);
  expectMoved(inks[0].toArray(), {110, 54, 125, 84, 140, 54}, "/InkList");

  // The stretched shapes' /Rect is the one shown (top-down to bottom-up).
  auto expectRect = [](const QJsonArray& saved, const QJsonArray& shown, const char* what) {
    ASSERT_EQ(saved.size(), 4) << what;
    EXPECT_NEAR(saved[0].toDouble(), shown[0].toDouble(), 0.5) << what;
    EXPECT_NEAR(saved[1].toDouble(), 142 - shown[1].toDouble() - shown[3].toDouble(), 0.5) << what;
    EXPECT_NEAR(saved[2].toDouble(), shown[0].toDouble() + shown[2].toDouble(), 0.5) << what;
    EXPECT_NEAR(saved[3].toDouble(), 142 - shown[1].toDouble(), 0.5) << what;
  };
  expectRect(annotation("/Square")["/Rect"].toArray(), squareRect, "square");
  const QJsonObject polyline = annotation("/PolyLine");
  expectRect(polyline["/Rect"].toArray(), polylineRect, "polyline");
  // Its points scaled with it: still inside its box, spread wider and
  // taller than the 30 x 30 they spanned.
  const QJsonArray vertices = polyline["/Vertices"].toArray();
  ASSERT_EQ(vertices.size(), 6);
  const QJsonArray box = polyline["/Rect"].toArray();
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int i = 0; i < 6; i += 2) {
    const double x = vertices[i].toDouble(), y = vertices[i + 1].toDouble();
    EXPECT_GE(x, box[0].toDouble() - 0.5);
    EXPECT_LE(x, box[2].toDouble() + 0.5);
    EXPECT_GE(y, box[1].toDouble() - 0.5);
    EXPECT_LE(y, box[3].toDouble() + 0.5);
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  EXPECT_GT(maxX - minX, 33);
  EXPECT_GT(maxY - minY, 33);
  // The top-left corner held: the first point (the left end, 4 points in
  // from the box's left side) moved by no more than the scale.
  EXPECT_NEAR(vertices[0].toDouble(), 64, 1.5);
}

// A callout free text dragged 4 points right and 10 down, and a square
// with insets (/RD 4 on every side) stretched 6 points both ways by its
// bottom-right handle; saved, qpdf reads the callout's three points moved
// with the box, the square's grown /Rect with the same insets, and the page
// opened again shows both as pdftoppm draws the saved file.
TEST_F(AnnotationPixelsGui, ACalloutDraggedAndASquareWithInsetsStretchedSaveTheirCalloutAndInsets) {
  const QString file = Fixture("callout",
                               0,
                               R"({"op":"add","kind":"square","page":1,"rect":[56,98,94,136]}
{"op":"set","page":1,"target":0,"color":[1,0,0],"rd":[4,4,4,4]}
{"op":"add","kind":"freetext","page":1,"rect":[106,10,194,90]}
{"op":"set","page":1,"target":1,"contents":"Callout","cl":[110,20,130,40,150,50]})");
  ASSERT_FALSE(file.isEmpty());
  {
    QByteArray json;
    ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json), 0);
    ASSERT_TRUE(json.contains("\"/CL\"")) << "the fixture has its callout";
  }
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 2; }, &state));
  ZoomTo(1.5, &state);
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  auto item = [](const QJsonObject& s, int kind) {
    for (const QJsonValue& v : s["items"].toArray())
      if (v.toObject()["kind"].toInt() == kind)
        return v.toObject();
    return QJsonObject();
  };
  const int square = 4, freeText = 2;
  auto clickAt = [&](double x, double y) {
    const QPoint on = PagePixel(state, 1, x, 142 - y);
    Focus("^Tovi PDF Reader$");
    EXPECT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(on.x()), QString::number(on.y()),
                                     "click", "1"},
                         XEnv()),
              0);
    return on;
  };

  // The free text taken inside its box and dragged (two pixels a point).
  const QJsonArray was = item(state, freeText)["rect"].toArray();
  ASSERT_EQ(was.size(), 4);
  const QPoint on = clickAt(170, 70);
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return item(s, freeText)["selected"].toBool(); }, &state))
      << "a click selects the free text";
  const QPoint from = on + QPoint(12, 12);
  Drag(from, {from + QPoint(4, 10), from + QPoint(8, 20)});
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray r = item(s, freeText)["rect"].toArray();
        return r.size() == 4 && std::fabs(r[0].toDouble() - was[0].toDouble() - 4) < 0.5 &&
               std::fabs(r[1].toDouble() - was[1].toDouble() - 10) < 0.5;
      },
      &state))
      << "the free text follows the mouse";

  // The square selected by a click on its drawn side, then stretched.
  clickAt(60.5, 117);
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return item(s, square)["selected"].toBool(); }, &state))
      << "a click on its side selects the square";
  const QJsonArray r = item(state, square)["rect"].toArray();
  const QPoint corner = PagePixel(state, 1, r[0].toDouble() + r[2].toDouble(), r[1].toDouble() + r[3].toDouble());
  Drag(corner, {corner + QPoint(6, 6), corner + QPoint(12, 12)});
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) { return item(s, square)["rect"].toArray()[2].toDouble() > r[2].toDouble() + 3; },
      &state))
      << "the handle stretches it";
  EXPECT_TRUE(state["popups"].toArray().isEmpty()) << "no note opened on the way";
  MouseAway();
  Screenshot("callout-and-insets-edited");
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json), 0);
  const QJsonObject objects = QJsonDocument::fromJson(json).object()["qpdf"].toArray()[1].toObject();
  auto annotation = [&](const QString& subtype) {
    for (const QJsonValue& v : objects)
      if (v.toObject()["value"].toObject()["/Subtype"].toString() == subtype)
        return v.toObject()["value"].toObject();
    return QJsonObject();
  };
  // Bottom-up: every x 4 right, every y 10 down.
  const QJsonArray cl = annotation("/FreeText")["/CL"].toArray();
  const double callout[] = {114, 10, 134, 30, 154, 40};
  ASSERT_EQ(cl.size(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(cl[i].toDouble(), callout[i], 0.5) << "/CL " << i;
  const QJsonArray freeRect = annotation("/FreeText")["/Rect"].toArray();
  ASSERT_EQ(freeRect.size(), 4);
  EXPECT_NEAR(freeRect[0].toDouble(), 110, 0.5);
  EXPECT_NEAR(freeRect[1].toDouble(), 0, 0.5);
  const QJsonObject squareSaved = annotation("/Square");
  const QJsonArray squareRect = squareSaved["/Rect"].toArray();
  ASSERT_EQ(squareRect.size(), 4);
  const double stretched[] = {56, 92, 100, 136};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(squareRect[i].toDouble(), stretched[i], 0.5) << "/Rect " << i;
  const QJsonArray rd = squareSaved["/RD"].toArray();
  ASSERT_EQ(rd.size(), 4) << "the insets are kept";
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(rd[i].toDouble(), 4, 1e-6) << "/RD " << i;

  Start({file});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 2; }, &state));
  MouseAway();
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  ExpectDrawnAsPeers(file, state, 0, 142, {{"square", 56, 92, 100, 136}, {"callout", 110, 2, 198, 80}},
                     "callout-reopened", 2);
  EXPECT_EQ(Finish(), 0);
}

// A double click on a square that was not selected: its first click
// selects it (and shows the frame and handles, which then take the
// pointer), the second opens its note all the same.
TEST_F(AnnotationPixelsGui, ASquaresDoubleClickOpensItsNoteThoughTheFirstClickSelectedIt) {
  const QString file = Fixture("doubled", 0, QByteArray(kKinds[1].ops).replace("\"target\":1", "\"target\":0"));
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  ZoomTo(1.5, &state);
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  ASSERT_TRUE(state["popups"].toArray().isEmpty());
  const QPoint side = PagePixel(state, 1, 56, 142 - 117);
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(side.x()), QString::number(side.y()),
                                   "click", "--repeat", "2", "1"},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["popups"].toArray().size() == 1 && s["selection"].toArray().size() == 1; },
      &state))
      << "the double click opens the square's note";
  const QString shot = Screenshot("square-double-click");
  const QPoint corner = PagePixel(state, 1, 40, 0);
  Crop(shot, QRect(corner, QSize(240, 160)), Files("square-double-click-crop.png"));
  EXPECT_FALSE(state["undo"].toArray()[0].toBool()) << "opening the note writes nothing";
  EXPECT_EQ(Finish(), 0);
}

// A stamp handled as a person does: selected by a click, stretched by its
// bottom-right handle, turned a third of a right angle by its knob, deleted
// by the Delete key, undone and redone, then saved under another name: qpdf
// reads the new /Rect and /Rotate there, and the file on disk is untouched.
TEST_F(AnnotationPixelsGui, AStampIsStretchedTurnedDeletedUndoneAndSavedUnderAnotherName) {
  const QString file = Fixture("handled", 0, QByteArray(), {"--stamp", "1", "70,50,130,90", "Approved", "0", "1"});
  ASSERT_FALSE(file.isEmpty());
  QByteArray before;
  ASSERT_EQ(RunProgram("sha256sum", {file}, {}, &before), 0);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  auto rect = [](const QJsonObject& s) { return s["items"].toArray()[0].toObject()["rect"].toArray(); };
  // Selected by a click in its middle (top-down points of the 142 high page).
  Focus("^Tovi PDF Reader$");
  const QPoint middle = PagePixel(state, 1, 100, 142 - 70);
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()), "click", "1"},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().size() == 1; }, &state));

  // Its bottom-right handle 15 points right and 9 down.
  const QPoint corner = PagePixel(state, 1, 130, 142 - 50);
  Drag(corner, {corner + QPoint(10, 6), corner + QPoint(20, 12)});
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return rect(s)[2].toDouble() > 70 && s["undo"].toArray()[0].toBool(); },
                        &state))
      << "the handle stretches the stamp";
  const QJsonArray stretched = rect(state);
  EXPECT_NEAR(stretched[0].toDouble(), 70, 0.5) << "the opposite corner stays";
  EXPECT_NEAR(stretched[1].toDouble(), 142 - 90, 0.5);
  // Within two points: the handle keeps where in it the mouse took it, and
  // both ends are whole pixels.
  EXPECT_NEAR(stretched[0].toDouble() + stretched[2].toDouble(), 145, 2);
  EXPECT_NEAR(stretched[1].toDouble() + stretched[3].toDouble(), 142 - 41, 2);

  // Its rotation knob, centred 20 pixels above the middle of its top edge,
  // dragged 30 pixels to the right one at a time: a degree clockwise each,
  // the frame turning with every step before the release asks for the turn.
  const double cx = stretched[0].toDouble() + stretched[2].toDouble() / 2;
  const QPoint knob = PagePixel(state, 1, cx, stretched[1].toDouble()) - QPoint(0, 20);
  TurnKnob(knob, 30, &state);
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonObject item = s["items"].toArray()[0].toObject();
        return item["angle"].toDouble() == 30 && item["turn"].toDouble() == 0;
      },
      &state))
      << "turned, the stamp stands at 30 degrees";
  EXPECT_GT(rect(state)[2].toDouble(), stretched[2].toDouble() + 5) << "turned, the stamp's box grows";
  EXPECT_TRUE(state["items"].toArray()[0].toObject()["selected"].toBool());
  Screenshot("stamp-turned-by-knob");

  // Deleted by the key, undone, redone, undone.
  Keys("Delete");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().isEmpty(); }, &state));
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  Keys("ctrl+y");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().isEmpty(); }, &state));
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  const QJsonArray shown = rect(state);

  // Saved under another name.
  const QString target = Files("handled-saved.pdf");
  Keys("ctrl+shift+s");
  ASSERT_TRUE(Focus("^Save As$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", target}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  EXPECT_EQ(Finish(), 0);
  QByteArray after;
  ASSERT_EQ(RunProgram("sha256sum", {file}, {}, &after), 0);
  EXPECT_EQ(after, before) << "the opened file keeps its bytes";

  ASSERT_EQ(RunProgram("qpdf", {"--check", target}), 0);
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=qpdf", target}, {}, &json), 0);
  const QJsonObject objects = QJsonDocument::fromJson(json).object()["qpdf"].toArray()[1].toObject();
  QJsonObject stamp;
  for (const QJsonValue& v : objects)
    if (v.toObject()["value"].toObject()["/Subtype"].toString() == "/Stamp")
      stamp = v.toObject()["value"].toObject();
  ASSERT_FALSE(stamp.isEmpty());
  // Clockwise on the page is counter-clockwise in /Rotate.
  EXPECT_NEAR(stamp["/Rotate"].toDouble(), 330, 0.01);
  const QJsonArray saved = stamp["/Rect"].toArray();
  ASSERT_EQ(saved.size(), 4);
  EXPECT_NEAR(saved[0].toDouble(), shown[0].toDouble(), 0.5);
  EXPECT_NEAR(saved[2].toDouble(), shown[0].toDouble() + shown[2].toDouble(), 0.5);
  EXPECT_NEAR(saved[3].toDouble(), 142 - shown[1].toDouble(), 0.5);
  EXPECT_NEAR(saved[1].toDouble(), 142 - shown[1].toDouble() - shown[3].toDouble(), 0.5);
}

// A picture watermark over a whole Letter page shown at 400 % by a program
// held to 3 GB of address space: its pictures stay within their pixel cap, so
// the part on the screen is drawn as the peers draw it and the program ends
// cleanly.
TEST_F(AnnotationPixelsGui, AFullPageWatermarkAtFourHundredPercentIsDrawnUnderAMemoryLimit) {
  const QString file =
      Fixture("watermark", 0, QByteArray(), {"--image-watermark", "1", "0,0,612,792", "0", "1"}, "612 792");
  ASSERT_FALSE(file.isEmpty());
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer reserves terabytes of address space for its shadow, so
  // a sanitized program cannot start under an address-space limit at all:
  // there the sanitizer holds it to as much resident memory instead.
  m_launcher = QStringList{"sh", "-c",
                           "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=2930\" exec \"$0\" \"$@\""};
#elif defined(__SANITIZE_THREAD__)
  // ThreadSanitizer maps its shadow of the whole address space at start, and
  // its resident shadow grows with every page the program touches: there the
  // program runs unlimited, the rest checked as everywhere.
#else
  m_launcher = QStringList{"sh", "-c", "ulimit -v 3000000 && exec \"$0\" \"$@\""};
#endif
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  MouseAway();
  ZoomTo(4.0, &state);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  // A part of the page's top, across its middle: on the screen at this zoom
  // (the view keeps the page's middle in the window).
  ExpectDrawnAsPeers(file, state, 0, 792, {{"top", 240, 712, 372, 782}}, "watermark-z400", 0);
  EXPECT_EQ(m_process->state(), QProcess::Running);
  EXPECT_EQ(Finish(), 0);
}

} // namespace AnnotationPixelsGuiTests
