// Annotations edited in the running program under a virtual X server as a
// person edits them: a watermark group placed on pages 1-5 by the dialog and
// turned by the knob of its page-1 member; a note recoloured through the
// panel's colour dialog and given another icon from its icon box; the delete
// tool clicked on annotations. The saves are read back by qpdf, and the page
// on the screen is held to pdftoppm's drawing of the saved file.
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
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace AnnotationEditingGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;
namespace PD = Brevanteclor::PixelDistance;

// Blank pages of the size (PDF points).
QByteArray BlankPages(int count, const QByteArray& size) {
  QByteArray kids, pages;
  for (int i = 0; i < count; ++i) {
    kids += QByteArray::number(3 + i) + " 0 R ";
    pages += QByteArray::number(3 + i) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 " + size +
             "] >> endobj\n";
  }
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [" + kids +
         "] /Count " + QByteArray::number(count) + " >> endobj\n" + pages + "trailer << /Root 1 0 R >>\n%%EOF\n";
}

// The objects of a file as qpdf reads them ("obj:N G R" to its entry).
QJsonObject Objects(const QString& file) {
  QByteArray json;
  if (RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json) != 0)
    return QJsonObject();
  const QJsonArray parts = QJsonDocument::fromJson(json).object()["qpdf"].toArray();
  return parts.size() > 1 ? parts[1].toObject() : QJsonObject();
}

// The annotations of subtype among a file's objects, in object order.
QList<QJsonObject> Annotations(const QString& file, const QString& subtype) {
  QList<QJsonObject> found;
  const QJsonObject objects = Objects(file);
  for (const QJsonValue& v : objects) {
    const QJsonObject value = v.toObject()["value"].toObject();
    if (value["/Type"].toString() == "/Annot" && value["/Subtype"].toString() == subtype)
      found << value;
  }
  return found;
}

class AnnotationEditingGui : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    m_extraEnv.insert("USER", "tester");
    // The program's pixels per point are the peers' only when it is told
    // the screen's 96 dots per inch (Qt reckons 96.08 from whole millimetres).
    m_extraEnv.insert("QT_FONT_DPI", "96");
    ToviGuiTest::SetUp();
  }

  // count blank pages with the cosprobe annotate operations applied.
  QString Fixture(const QString& name, int count, const QByteArray& size, const QByteArray& ops) {
    QFile raw(Files(name + "-raw.pdf"));
    EXPECT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(BlankPages(count, size));
    raw.close();
    const QString blank = Files(name + (ops.isEmpty() ? ".pdf" : "-blank.pdf"));
    const int fixed = RunProgram("qpdf", {Files(name + "-raw.pdf"), blank});
    EXPECT_TRUE(fixed == 0 || fixed == 3);
    if (!ops.isEmpty()) {
      QProcess cosprobe;
      cosprobe.start(QString(TOVI_BIN_DIR) + "/cosprobe", {"annotate", blank, Files(name + ".pdf"), "--full"});
      if (!cosprobe.waitForStarted(ToviGuiTests::kDeadlineMs))
        return QString();
      cosprobe.write(ops + "\n");
      cosprobe.closeWriteChannel();
      if (!cosprobe.waitForFinished(ToviGuiTests::kDeadlineMs) || cosprobe.exitCode() != 0)
        return QString();
    }
    QFile::setPermissions(Files(name + ".pdf"), QFile::ReadOwner | QFile::WriteOwner);
    return Files(name + ".pdf");
  }

  void Keys(const QString& keys, const QString& window = "^Tovi PDF Reader$") {
    ASSERT_TRUE(Focus(window));
    QStringList args{"key", "--delay", "20"};
    args << keys.split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(RunProgram("xdotool", args, XEnv()), 0);
  }
  void Type(const QString& text, const QString& window) {
    ASSERT_TRUE(Focus(window));
    ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", text}, XEnv()), 0);
  }
  QString Shot(const QString& tag) { return Screenshot("editing-" + tag); }
  // The screen over a rectangle of page 1 (top-down points) against the same
  // part of pdftoppm's drawing of the file at 96 dpi, by the renderer's rule:
  // within the room mutool, the other peer, leaves.
  void ExpectDrawnAsPeers(const QJsonObject& state, const QString& file, const QRectF& points, const QString& tag) {
    const QString shot = Shot(tag);
    ASSERT_EQ(RunProgram("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-singlefile", file, m_root + "/poppler"}),
              0);
    ASSERT_EQ(RunProgram("mutool", {"draw", "-q", "-r", "96", "-o", m_root + "/mupdf.ppm", file, "1"}), 0);
    const QPoint a = PagePixel(state, 1, points.left(), points.top());
    const QPoint b = PagePixel(state, 1, points.right(), points.bottom());
    const QRect onScreen(a, QSize(b.x() - a.x(), b.y() - a.y()));
    const QRect onPicture = onScreen.translated(-PagePixel(state, 1, 0, 0));
    const PD::Image ours = Crop(shot, onScreen, m_root + "/ours.ppm");
    const PD::Image poppler = Crop(m_root + "/poppler.ppm", onPicture, m_root + "/poppler-part.ppm");
    const PD::Image mupdf = Crop(m_root + "/mupdf.ppm", onPicture, m_root + "/mupdf-part.ppm");
    ASSERT_FALSE(poppler.rgb.empty());
    const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
    EXPECT_TRUE(result.sameSize);
    EXPECT_GT(PD::Compare(poppler, Blank(poppler)).differing, 0u) << "pdftoppm draws something there";
    EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                (result.PageShare() < 1 && result.InkShare() < 5))
        << tag.toStdString() << ": " << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
  }
  static PD::Image Blank(const PD::Image& like) {
    PD::Image blank = like;
    std::fill(blank.rgb.begin(), blank.rgb.end(), 255);
    return blank;
  }
  // Pixels of a screen rectangle that are (near) pure red.
  int RedPixels(const QString& shot, const QRect& r) {
    const PD::Image part = Crop(shot, r, m_root + "/red.ppm");
    int red = 0;
    for (size_t i = 0; i + 2 < part.rgb.size(); i += 3)
      red += part.rgb[i] > 200 && part.rgb[i + 1] < 60 && part.rgb[i + 2] < 60 ? 1 : 0;
    return red;
  }
  void Click(const QPoint& at) {
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"},
                         XEnv()),
              0);
  }
  // The mouse off the pages, so that nothing is drawn hovered.
  void MouseAway() { ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", "3", "990"}, XEnv()), 0); }
  int Finish() {
    // A modified document asks first: its changes are dropped.
    return QuitDroppingChanges([this]() { Keys("ctrl+q"); });
  }
  static QJsonArray ItemsOfPage(const QJsonObject& state, int page) {
    QJsonArray found;
    for (const QJsonValue& v : state["items"].toArray())
      if (v.toObject()["page"].toInt() == page)
        found.append(v);
    return found;
  }
  static QRectF RectOf(const QJsonValue& item) {
    const QJsonArray r = item.toObject()["rect"].toArray();
    return QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
  }
};

// The watermark dialog's text, unturned, on pages 1 to 5 of six: one group,
// one undoable step. Its page-1 member turned by its ring a third of a right
// angle turns every member (qpdf reads the same turn in each of the five
// pictures, and no watermark on page 6); undo takes the turn back from all five, redo brings
// it again; saved, page 1 on the screen is pdftoppm's drawing of the file.
TEST_F(AnnotationEditingGui, AWatermarkGroupOnPagesOneToFiveIsTurnedAsOne) {
  const QString file = Fixture("group", 6, "400 300", QByteArray());
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 6; }, &state));
  ClickControl(state, "Add Watermark");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddWatermarkDialog"));
  const QString dialog = "^Add Watermark$";
  Type("GROUP", dialog);
  // From the text: alignment, spacing, font, size, colour, opacity, then
  // the rotation (0: unturned); margin, anchor, first page, last page (5).
  Keys("Tab Tab Tab Tab Tab Tab Tab ctrl+a", dialog);
  Type("0", dialog);
  Keys("Tab Tab Tab Tab ctrl+a", dialog);
  Type("5", dialog);
  Keys("alt+o", dialog);
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["undo"].toArray()[0].toBool() && !ItemsOfPage(s, 1).isEmpty(); }, &state))
      << "placed after OK";
  const QRectF placed = RectOf(ItemsOfPage(state, 1)[0]);
  EXPECT_EQ(ItemsOfPage(state, 1)[0].toObject()["kind"].toInt(), 23);

  // Selected by a click in its middle, then its knob carried 30 degrees
  // clockwise. A click beside it gives the page the keys; the selection
  // tool's presses reach the annotations.
  ClickAt(PagePixel(state, 1, 390, 290));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QPoint centre = PagePixel(state, 1, placed.center().x(), placed.center().y());
  Click(centre);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().size() == 1; }, &state))
      << "a click selects the watermark";
  // Its knob stands 20 pixels above the middle of its top edge.
  const QPoint knob = PagePixel(state, 1, placed.center().x(), placed.top()) - QPoint(0, 20);
  Shot("group-selected");
  TurnKnob(knob, 30, &state);
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray page1 = ItemsOfPage(s, 1);
        return !page1.isEmpty() && RectOf(page1[0]).height() > placed.height() + 10;
      },
      &state))
      << "turned, the watermark's box grows";
  const QRectF turned = RectOf(ItemsOfPage(state, 1)[0]);
  // The turn keeps the centre.
  EXPECT_NEAR(turned.center().x(), placed.center().x(), 1);
  EXPECT_NEAR(turned.center().y(), placed.center().y(), 1);
  Shot("group-turned");

  // Undo takes the turn back, redo turns again.
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray page1 = ItemsOfPage(s, 1);
        return !page1.isEmpty() && std::fabs(RectOf(page1[0]).height() - placed.height()) < 0.5;
      },
      &state))
      << "undone";
  Keys("ctrl+y");
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray page1 = ItemsOfPage(s, 1);
        return !page1.isEmpty() && std::fabs(RectOf(page1[0]).height() - turned.height()) < 0.5;
      },
      &state))
      << "redone";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("Escape");
  ClickAt(PagePixel(state, 1, 390, 290));
  MouseAway();
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  ExpectDrawnAsPeers(state, file, turned.adjusted(-4, -4, 4, 4), "group-saved");
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QList<QJsonObject> marks = Annotations(file, "/Watermark");
  ASSERT_EQ(marks.size(), 5) << "pages 1 to 5, not 6";
  const QJsonObject objects = Objects(file);
  for (const QJsonObject& mark : marks) {
    // The turn is its picture's: the normal appearance's /Matrix turns it 30
    // degrees clockwise on the page (counter-clockwise is positive there).
    const QJsonArray m = objects["obj:" + mark["/AP"].toObject()["/N"].toString()]
                             .toObject()["stream"]
                             .toObject()["dict"]
                             .toObject()["/Matrix"]
                             .toArray();
    ASSERT_EQ(m.size(), 6) << QJsonDocument(mark).toJson().toStdString();
    EXPECT_NEAR(-std::atan2(m[1].toDouble(), m[0].toDouble()) * 180 / M_PI, 30, 2);
    EXPECT_EQ(mark["/NM"], marks[0]["/NM"]) << "one group, one name";
    const QJsonArray rect = mark["/Rect"].toArray();
    ASSERT_EQ(rect.size(), 4);
    EXPECT_NEAR(rect[2].toDouble() - rect[0].toDouble(), turned.width(), 0.5);
    EXPECT_NEAR(rect[3].toDouble() - rect[1].toDouble(), turned.height(), 0.5);
  }
}

// A yellow note selected on the page: the panel's colour button opens the
// colour dialog, whose HTML box takes "#ff0000"; its icon box takes "Key".
// Each is one undoable step; undone, the icon is the note's again, redone it
// is the key; saved, qpdf reads /C [1 0 0] and /Name /Key, and the note on
// the screen is pdftoppm's drawing of the file.
TEST_F(AnnotationEditingGui, ANoteIsRecolouredAndGivenAnotherIconFromThePanel) {
  const QString file = Fixture("note", 1, "400 300",
                               R"({"op":"add","kind":"note","page":1,"rect":[100,200,124,224]}
{"op":"set","page":1,"target":0,"color":[1,1,0]})");
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  // The selection tool, whose presses reach the annotations.
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  // PDF [100 200 124 224] on the 300 high page: top-down (100, 76).
  Click(PagePixel(state, 1, 112, 88));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["selection"].toArray().size() == 1 && s["controls"].toObject().contains("Icon") &&
               s["controls"].toObject().contains("Color");
      },
      &state))
      << "the selected note's icon box and colour button are offered";
  auto repaints = [](const QJsonObject& s) { return s["items"].toArray()[0].toObject()["repaints"].toInt(); };
  int drawn = repaints(state);

  ClickControl(state, "Color");
  ASSERT_TRUE(WaitBox(1, &box, "QColorDialog"));
  const QString colours = "^" + QRegularExpression::escape(box["title"].toString()) + "$";
  Keys("alt+h ctrl+a", colours);
  Type("#ff0000", colours);
  Keys("Return", colours);
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return s["undo"].toArray()[0].toBool() && repaints(s) > drawn; },
                        &state))
      << "recoloured in one step";
  drawn = repaints(state);
  Shot("note-red");

  // The icon box: clicked open, "K" finds Key, Return takes it.
  ClickControl(state, "Icon");
  ASSERT_TRUE(Poll([&]() {
    QByteArray out;
    return RunProgram("xdotool", {"search", "--onlyvisible", "--class", "tovi"}, XEnv(), &out) == 0 &&
           QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts).size() > 1;
  })) << "the icon list opens";
  ASSERT_EQ(RunProgram("xdotool", {"key", "--delay", "20", "K", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return repaints(s) > drawn; }, &state)) << "re-iconed";
  drawn = repaints(state);
  Shot("note-key");

  // Undo: the note's icon again; redo: the key.
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return s["undo"].toArray()[1].toBool(); }, &state));
  Keys("ctrl+y");
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return !s["undo"].toArray()[1].toBool(); }, &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("Escape");
  ClickAt(PagePixel(state, 1, 390, 290));
  MouseAway();
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  ExpectDrawnAsPeers(state, file, QRectF(96, 72, 32, 32), "note-saved");
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QList<QJsonObject> notes = Annotations(file, "/Text");
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes[0]["/C"].toArray(), QJsonArray({1, 0, 0}));
  EXPECT_EQ(notes[0]["/Name"].toString(), "/Key");
}

// The delete tool: hovering an annotation draws its frame red; a click
// deletes it (the square, then the ink), the other kinds stay; undo brings
// the ink back; saved, qpdf reads the note and the ink, and no square.
TEST_F(AnnotationEditingGui, TheDeleteToolTakesWhatItClicksAndUndoBringsItBack) {
  const QString file = Fixture("erase", 1, "400 300",
                               R"({"op":"add","kind":"note","page":1,"rect":[30,230,54,254]}
{"op":"add","kind":"square","page":1,"rect":[100,150,200,250]}
{"op":"set","page":1,"target":1,"color":[0,0,1]}
{"op":"add","kind":"ink","page":1,"ink":[250,200,300,240,350,200]}
{"op":"set","page":1,"target":2,"color":[0,0.6,0]})");
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 3; }, &state));
  ClickControl(state, "Delete Annotation");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, 11, false}); },
                        &state))
      << "the delete tool is armed";

  // Over the square's left border (PDF x 100, half way up: top-down y 100).
  const QPoint border = PagePixel(state, 1, 100, 100);
  const QRect around(PagePixel(state, 1, 90, 40), PagePixel(state, 1, 210, 160));
  const int before = RedPixels(Shot("erase-before"), around);
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(border.x()), QString::number(border.y())},
                       XEnv()),
            0);
  EXPECT_TRUE(Poll([&]() { return RedPixels(Shot("erase-hover"), around) > before + 100; }))
      << "the frame is drawn red under the delete tool";
  ASSERT_EQ(RunProgram("xdotool", {"click", "1"}, XEnv()), 0);
  auto kinds = [](const QJsonObject& s) {
    QList<int> found;
    for (const QJsonValue& v : s["items"].toArray())
      found << v.toObject()["kind"].toInt();
    std::sort(found.begin(), found.end());
    return found;
  };
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return kinds(s) == QList<int>({0, 14}); }, &state))
      << "the square is deleted";
  EXPECT_EQ(state["mode"].toArray(), QJsonArray({3, 0, 11, false})) << "the tool stays armed";
  // The ink's middle point (PDF (300, 240): top-down (300, 60)).
  Click(PagePixel(state, 1, 300, 60));
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return kinds(s) == QList<int>({0}); }, &state))
      << "the ink is deleted";
  // A click on the empty page deletes nothing and says how the tool works.
  Click(PagePixel(state, 1, 200, 280));
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["text"].toString().contains("Delete Annotation")) << box["text"].toString().toStdString();
  Keys("Return", "^" + QRegularExpression::escape(box["title"].toString()) + "$");
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return kinds(s) == QList<int>({0}); }, &state));
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return kinds(s) == QList<int>({0, 14}); }, &state))
      << "undo brings the ink back";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  EXPECT_EQ(Annotations(file, "/Text").size(), 1);
  EXPECT_EQ(Annotations(file, "/Ink").size(), 1);
  EXPECT_TRUE(Annotations(file, "/Square").isEmpty());
}


// A real four-page file: the dialog's text turned 45 degrees (counter-clockwise,
// as the dialog counts) on pages 1 to 3 is one group under one random (version
// 4) name; its page-1 member carried by the mouse carries the other two; saved,
// qpdf reads the name on pages 1-3 and no watermark on page 4, each picture
// turned 45 degrees counter-clockwise, and page 1 on the screen is pdftoppm's
// drawing of the saved file.
TEST_F(AnnotationEditingGui, AWatermarkTurnedOnPagesOneToThreeOfARealFileIsMovedTogetherAndSaved) {
  const QString file = Files("pdflatex-4-pages.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  ClickControl(state, "Add Watermark");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddWatermarkDialog"));
  const QString dialog = "^Add Watermark$";
  Type("DRAFT", dialog);
  // From the text: alignment, spacing, font, size, colour, opacity, then
  // the rotation; margin, anchor, first page, last page.
  Keys("Tab Tab Tab Tab Tab Tab Tab ctrl+a", dialog);
  Type("45", dialog);
  Keys("Tab Tab Tab Tab ctrl+a", dialog);
  Type("3", dialog);
  Keys("alt+o", dialog);
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["undo"].toArray()[0].toBool() && !ItemsOfPage(s, 1).isEmpty();
      },
      &state))
      << "placed after OK";
  const QRectF placed = RectOf(ItemsOfPage(state, 1)[0]);
  EXPECT_EQ(ItemsOfPage(state, 1)[0].toObject()["kind"].toInt(), 23);
  // Turned 45 degrees its box is near square.
  EXPECT_NEAR(placed.width(), placed.height(), placed.width() * 0.35);
  Shot("real-placed");

  // Selected by a click in its middle, then carried 60 points left and 250 up (into
  // the top of the page, which the window shows).
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QPoint centre = PagePixel(state, 1, placed.center().x(), placed.center().y());
  Click(centre);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().size() == 1; }, &state))
      << "a click selects the watermark";
  const QPoint to = PagePixel(state, 1, placed.center().x() - 60, placed.center().y() - 250);
  QList<QPoint> path;
  for (int i = 1; i <= 8; ++i)
    path << centre + (to - centre) * i / 8;
  Drag(centre, path);
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray items = ItemsOfPage(s, 1);
        return !items.isEmpty() && RectOf(items[0]).top() < placed.top() - 200;
      },
      &state))
      << "moved";
  const QRectF moved = RectOf(ItemsOfPage(state, 1)[0]);
  EXPECT_NEAR(moved.left() - placed.left(), -60, 3);
  EXPECT_NEAR(moved.top() - placed.top(), -250, 3);
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("Escape");
  ClickAt(PagePixel(state, 1, 20, 20));
  MouseAway();
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  ExpectDrawnAsPeers(state, file, moved.adjusted(-4, -4, 4, 4), "real-saved");
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QJsonObject objects = Objects(file);
  // Each page's watermarks by its /Annots.
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=pages", file}, {}, &json), 0);
  const QJsonArray pages = QJsonDocument::fromJson(json).object()["pages"].toArray();
  ASSERT_EQ(pages.size(), 4);
  const QRegularExpression version4(
      "^\\{?[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-4[0-9a-fA-F]{3}-[89abAB][0-9a-fA-F]{3}-[0-9a-fA-F]{12}\\}?$");
  QString name;
  QJsonArray firstRect;
  for (int page = 0; page < 4; ++page) {
    QList<QJsonObject> marks;
    const QJsonObject pageObject = objects["obj:" + pages[page].toObject()["object"].toString()].toObject();
    QJsonValue annots = pageObject["value"].toObject()["/Annots"];
    if (annots.isString())
      annots = objects["obj:" + annots.toString()].toObject()["value"];
    for (const QJsonValue& ref : annots.toArray()) {
      const QJsonObject annot = objects["obj:" + ref.toString()].toObject()["value"].toObject();
      if (annot["/Subtype"].toString() == "/Watermark")
        marks << annot;
    }
    if (page == 3) {
      EXPECT_TRUE(marks.isEmpty()) << "none on page 4";
      continue;
    }
    ASSERT_EQ(marks.size(), 1) << "page " << page + 1;
    const QString nm = marks[0]["/NM"].toString().remove(QRegularExpression("^u:"));
    if (name.isEmpty())
      name = nm;
    EXPECT_EQ(nm, name) << "one group name, page " << page + 1;
    EXPECT_TRUE(version4.match(nm).hasMatch()) << nm.toStdString();
    // The members moved together: each page's box is page 1's, which is
    // where the mouse left it (PDF points, bottom-up on the 841.89 high page).
    const QJsonArray rect = marks[0]["/Rect"].toArray();
    ASSERT_EQ(rect.size(), 4);
    if (page == 0) {
      firstRect = rect;
      EXPECT_NEAR(rect[0].toDouble(), moved.left(), 0.5);
      EXPECT_NEAR(rect[3].toDouble(), 841.89 - moved.top(), 0.5);
    }
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(rect[i].toDouble(), firstRect[i].toDouble(), 0.01) << "page " << page + 1;
    const QJsonArray m = objects["obj:" + marks[0]["/AP"].toObject()["/N"].toString()]
                             .toObject()["stream"]
                             .toObject()["dict"]
                             .toObject()["/Matrix"]
                             .toArray();
    ASSERT_EQ(m.size(), 6);
    EXPECT_NEAR(std::atan2(m[1].toDouble(), m[0].toDouble()) * 180 / M_PI, 45, 1) << "page " << page + 1;
  }
}

} // namespace AnnotationEditingGuiTests
