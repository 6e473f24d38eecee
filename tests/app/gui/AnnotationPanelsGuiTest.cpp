// Annotations and side panels in the running program under a virtual X
// server, as a person uses them: the comments panel's tools clicked where the
// probe places them, the page clicked and dragged over, Ctrl+Z, Ctrl+Y and
// Ctrl+S typed; the saves are read back by qpdf, the words by pdftotext, and
// the panels' state by the probe's "cards", "selection", "docks",
// "thumbnail" and "controls".
#include "tests/app/gui/ToviGuiTest.h"
#include "tests/tools/PixelDistance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QPoint>
#include <QRectF>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace AnnotationPanelsGuiTests {

using ToviGuiTests::kDeadlineMs;
using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

// The objects of a file as qpdf reads them: object key → value.
QJsonObject QpdfObjects(const QString& file) {
  QByteArray json;
  if (RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json) != 0)
    return QJsonObject();
  const QJsonArray parts = QJsonDocument::fromJson(json).object()["qpdf"].toArray();
  QJsonObject values;
  const QJsonObject objects = parts.size() > 1 ? parts[1].toObject() : QJsonObject();
  for (auto it = objects.begin(); it != objects.end(); ++it)
    values.insert(it.key(), it.value().toObject()["value"]);
  return values;
}

QList<QJsonObject> AnnotationsOfSubtype(const QJsonObject& objects, const QString& subtype) {
  QList<QJsonObject> found;
  for (const QJsonValue& v : objects)
    if (v.toObject()["/Subtype"].toString() == subtype && v.toObject()["/Type"].toString() == "/Annot")
      found << v.toObject();
  return found;
}

struct Word {
  double x0, y0, x1, y1;
  QString text;
};

// pdftotext's words of page 1 (top-down points).
QVector<Word> Words(const QString& file) {
  QByteArray html;
  RunProgram("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"}, {}, &html);
  QVector<Word> words;
  const QRegularExpression re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<");
  auto it = re.globalMatch(QString::fromUtf8(html));
  while (it.hasNext()) {
    const auto m = it.next();
    words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                  m.captured(4).toDouble(), m.captured(5)});
  }
  return words;
}

class AnnotationPanelsGui : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    m_extraEnv.insert("USER", "tester");
    ToviGuiTest::SetUp();
  }

  QString Corpus(const QString& path, const QString& name) {
    const QString copy = Files(name);
    EXPECT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/" + path, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
  }


  void Keys(const QString& keys, const QString& window = "^Tovi PDF Reader$") {
    Focus(window);
    ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
  }
  void Type(const QString& text, const QString& window) {
    Focus(window);
    ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", text}, XEnv()), 0);
  }
  void Drag(const QPoint& from, const QPoint& to) { ToviGuiTest::Drag(from, {(from + to) / 2, to}); }
  void Screenshot(const QString& tag) {
    const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(shots);
    EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/panels-" + tag + ".png"}), 0);
  }
  int Finish() {
    // A modified document asks first: its changes are dropped.
    return QuitDroppingChanges([this]() { Keys("ctrl+q"); });
  }
};

// Arms a tool by its button; the view's mode names it.
#define ARM(state, tip, code)                                                                                          \
  do {                                                                                                                 \
    ClickControl(state, tip);                                                                                          \
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, code, false}); }, \
                          &state))                                                                                     \
        << tip;                                                                                                        \
  } while (0)

TEST_F(AnnotationPanelsGui, ANoteClickedOnThePageGetsItsSquareACardAndIsUndoneRedoneAndSaved) {
  const QString file = Corpus("021-pdfa/crazyones-pdfa.pdf", "crazyones.pdf");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  // The right dock shows the comments panel with its tools; no comment yet.
  EXPECT_TRUE(state["docks"].toObject()["right"].toObject()["visible"].toBool());
  EXPECT_EQ(state["docks"].toObject()["right"].toObject()["current"].toString(), "PDF Annotations");
  EXPECT_TRUE(state["controls"].toObject().contains("PDF Annotations"));
  EXPECT_TRUE(state["cards"].toArray().isEmpty());
  // At 150 % a point is two pixels: the click lands on whole points.
  ViewMenuEntry("i");
  ViewMenuEntry("i");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["zoom"].toDouble() == 1.5; }, &state));
  ARM(state, "Add Sticky Note", 2);
  ClickAt(PagePixel(state, 1, 100, 200));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["cards"].toArray().size() == 1 && s["mode"].toArray() == QJsonArray({3, 0, 1, false});
      },
      &state))
      << "one click places one note and ends the tool";
  const QJsonObject card = state["cards"].toArray()[0].toObject();
  EXPECT_EQ(card["kind"].toInt(), 0);
  EXPECT_EQ(card["page"].toInt(), 1);
  EXPECT_TRUE(card["selected"].toBool()) << "the new note is the current comment";
  EXPECT_EQ(state["selection"].toArray(), QJsonArray({QJsonArray({1, 0})}));
  ASSERT_EQ(state["items"].toArray().size(), 1);
  const QJsonArray placed = state["items"].toArray()[0].toObject()["rect"].toArray();
  const double square[] = {90, 190, 20, 20};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(placed[i].toDouble(), square[i], 0.25) << i;
  Screenshot("note-added");

  // Undo takes item and card away; redo brings both back.
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) {
    return s["cards"].toArray().isEmpty() && s["items"].toArray().isEmpty() && s["undo"].toArray()[1].toBool();
  }));
  Keys("ctrl+y");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["cards"].toArray().size() == 1 && s["items"].toArray().size() == 1; },
      &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); })) << "saved";

  const QJsonObject objects = QpdfObjects(file);
  const QList<QJsonObject> notes = AnnotationsOfSubtype(objects, "/Text");
  ASSERT_EQ(notes.size(), 1);
  const QJsonArray rect = notes[0]["/Rect"].toArray();
  ASSERT_EQ(rect.size(), 4);
  // Within half a screen pixel (a quarter point at 150 %): the page lies
  // on the screen at a fraction of a pixel.
  const double expected[] = {90, 582, 110, 602};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(rect[i].toDouble(), expected[i], 0.25) << i;
  EXPECT_NEAR(rect[2].toDouble() - rect[0].toDouble(), 20, 1e-9);
  EXPECT_NEAR(rect[3].toDouble() - rect[1].toDouble(), 20, 1e-9);
  EXPECT_DOUBLE_EQ(notes[0]["/CA"].toDouble(), 0.8);
  EXPECT_FALSE(notes[0].contains("/C")) << "no colour chosen";
  // The library leaves out the default icon name: no /Name reads as /Note.
  EXPECT_TRUE(!notes[0].contains("/Name") || notes[0]["/Name"].toString() == "/Note");
  EXPECT_FALSE(notes[0].contains("/Popup")) << "no pop-up until a note is opened and edited";
  EXPECT_TRUE(AnnotationsOfSubtype(objects, "/Popup").isEmpty());
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  EXPECT_EQ(Finish(), 0);
}

// Each text-markup tool dragged over one line of words (a fresh start each,
// so that each takes its kind's own colour): its quadrilaterals are that
// line's words as pdftotext places them, and nothing of the lines around.
TEST_F(AnnotationPanelsGui, MarkupsDraggedOverALineCoverItsWordsInTheirKindsColour) {
  const struct {
    const char* tip;
    int code;
    const char* subtype;
    const char* firstWord;
    QJsonArray colour;
    // Thin lines under the words are drawn darker on screen than by the
    // peers (the page picture and the item both draw them): not held yet.
    bool pictureHeld;
  } tools[] = {{"Add Highlight", 5, "/Highlight", "Maybe", QJsonArray({1, 1, 0}), true},
               {"Add Underline", 6, "/Underline", "We", QJsonArray({0, 0, 1}), false},
               {"Add Squiggly", 7, "/Squiggly", "How", QJsonArray({1, 0, 0}), false},
               {"Add Strike Out", 8, "/StrikeOut", "Heres", QJsonArray({0}), true}};
  for (const auto& tool : tools) {
    const QString file = Corpus("021-pdfa/crazyones-pdfa.pdf", QString("%1.pdf").arg(tool.code));
    const QVector<Word> words = Words(file);
    // The line of the first word: the words that share its top.
    QRectF line;
    for (const Word& w : words)
      if (w.text == tool.firstWord && line.isNull())
        for (const Word& o : words)
          if (std::fabs(o.y0 - w.y0) < 0.5)
            line = line.united(QRectF(QPointF(o.x0, o.y0), QPointF(o.x1, o.y1)));
    ASSERT_FALSE(line.isNull()) << tool.firstWord;
    Start({file});
    QJsonObject state;
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
    ClickControl(state, tool.tip);
    const int code = tool.code;
    ASSERT_TRUE(WaitDrawn(
        [code](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, code, false}); }, &state))
        << tool.tip;
    const double mid = line.center().y();
    Drag(PagePixel(state, 1, line.left() - 2, mid - 2), PagePixel(state, 1, line.right() + 2, mid + 2));
    // One drag places one markup and ends the tool.
    ASSERT_TRUE(WaitDrawn(
        [](const QJsonObject& s) {
          return s["cards"].toArray().size() == 1 && s["mode"].toArray() == QJsonArray({3, 0, 1, false});
        },
        &state))
        << tool.tip;
    Screenshot(QString("markup-%1").arg(tool.code));
    Keys("ctrl+s");
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }));
    // Unselected (a press beside it), the line looks on screen as pdftoppm
    // draws the saved file at 96 dpi.
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
    ClickAt(PagePixel(state, 1, 520, 330));
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
    {
      const QPoint a = PagePixel(state, 1, line.left() - 10, line.top() - 6);
      const QPoint b = PagePixel(state, 1, line.right() + 10, line.bottom() + 6);
      const QString shot = m_root + "/screen.png";
      ASSERT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shot}), 0);
      const QString crop = QString("%1x%2+%3+%4").arg(b.x() - a.x()).arg(b.y() - a.y());
      ASSERT_EQ(RunProgram("convert", {shot, "-crop", crop.arg(a.x()).arg(a.y()), "+repage", m_root + QString("/ours-%1.ppm").arg(code)}), 0);
      ASSERT_EQ(RunProgram("pdftoppm", {"-r", "96", "-singlefile", file, m_root + "/poppler"}), 0);
      const QPoint origin = PagePixel(state, 1, 0, 0);
      ASSERT_EQ(RunProgram("convert", {m_root + "/poppler.ppm", "-crop",
                                       crop.arg(a.x() - origin.x()).arg(a.y() - origin.y()), "+repage",
                                       m_root + QString("/poppler-part-%1.ppm").arg(code)}),
                0);
      // mutool, the peer, sets how far two good drawings may differ.
      ASSERT_EQ(RunProgram("mutool", {"draw", "-q", "-r", "96", "-o", m_root + "/mupdf.ppm", file, "1"}), 0);
      ASSERT_EQ(RunProgram("convert", {m_root + "/mupdf.ppm", "-crop",
                                       crop.arg(a.x() - origin.x()).arg(a.y() - origin.y()), "+repage",
                                       m_root + QString("/mupdf-part-%1.ppm").arg(code)}),
                0);
      namespace PD = Brevanteclor::PixelDistance;
      PD::Image ours, poppler, mupdf;
      ASSERT_TRUE(PD::Read((m_root + QString("/ours-%1.ppm").arg(code)).toStdString(), ours));
      ASSERT_TRUE(PD::Read((m_root + QString("/poppler-part-%1.ppm").arg(code)).toStdString(), poppler));
      ASSERT_TRUE(PD::Read((m_root + QString("/mupdf-part-%1.ppm").arg(code)).toStdString(), mupdf));
      const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
      EXPECT_TRUE(result.sameSize) << tool.subtype;
      const bool close = (result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                         (result.PageShare() < 1 && result.InkShare() < 5);
      if (tool.pictureHeld)
        EXPECT_TRUE(close) << tool.subtype << ": " << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
      else
        EXPECT_LT(result.PageShare(), 2 * peers.PageShare() + 1) << tool.subtype << ": " << PD::ToJson(result);
    }
    EXPECT_EQ(Finish(), 0);

    const QList<QJsonObject> found = AnnotationsOfSubtype(QpdfObjects(file), tool.subtype);
    ASSERT_EQ(found.size(), 1) << tool.subtype;
    const QJsonArray quads = found[0]["/QuadPoints"].toArray();
    ASSERT_FALSE(quads.isEmpty()) << tool.subtype;
    ASSERT_EQ(quads.size() % 8, 0) << tool.subtype;
    // One quadrilateral a word, each over its word (Letter: 792 high).
    int inLine = 0;
    for (const Word& w : words)
      inLine += std::fabs(w.y0 - line.top()) < 0.5 ? 1 : 0;
    EXPECT_EQ(quads.size() / 8, inLine) << tool.subtype;
    QRectF covered;
    for (int i = 0; i < quads.size(); i += 8) {
      double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
      for (int k = 0; k < 8; k += 2) {
        x0 = std::min(x0, quads[i + k].toDouble());
        x1 = std::max(x1, quads[i + k].toDouble());
        y0 = std::min(y0, 792 - quads[i + k + 1].toDouble());
        y1 = std::max(y1, 792 - quads[i + k + 1].toDouble());
      }
      covered = covered.united(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    }
    EXPECT_NEAR(covered.left(), line.left(), 0.5) << tool.subtype;
    EXPECT_NEAR(covered.right(), line.right(), 0.5) << tool.subtype;
    EXPECT_NEAR(covered.top(), line.top(), 0.5) << tool.subtype;
    EXPECT_NEAR(covered.bottom(), line.bottom(), 0.5) << tool.subtype;
    EXPECT_EQ(found[0]["/C"].toArray(), tool.colour) << tool.subtype;
    EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  }
}

// The stamp dialog answered with the mouse, as a person does: the OK button
// clicked, then one click on the page places the stamp there, centred on the
// click; the tool can be chosen again for a second one. Saved, the file holds
// both where they were clicked: the window takes its keys (Ctrl+S, Ctrl+Q)
// again once the box is closed by the click.
TEST_F(AnnotationPanelsGui, AStampIsPlacedByTheFirstClickAfterItsDialogsOkIsClicked) {
  const QString file = Corpus("021-pdfa/crazyones-pdfa.pdf", "stamps.pdf");
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  // Both inside the viewport at the opening zoom (checked below: a click
  // off the view, on the footer, places nothing and would pass for a lost
  // click).
  const QPointF clicks[] = {{200, 300}, {400, 420}};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ClickControl(state, "Add Stamp");
    ASSERT_TRUE(WaitBox(round, &box, "Brevanteclor::Vyk::AddStampDialog"));
    const QJsonArray ok = box["parts"].toObject()["ok"].toArray();
    ASSERT_EQ(ok.size(), 4) << QJsonDocument(box).toJson().toStdString();
    ClickAt(QPoint(ok[0].toInt() + ok[2].toInt() / 2, ok[1].toInt() + ok[3].toInt() / 2));
    ASSERT_TRUE(WaitDrawn(
        [](const QJsonObject& s) { return s["modal"].isNull() && s["mode"].toArray() == QJsonArray({3, 0, 4, false}); },
        &state));
    const QPoint at = PagePixel(state, 1, clicks[round - 1].x(), clicks[round - 1].y());
    const QJsonArray viewport = state["viewport"].toArray();
    ASSERT_EQ(viewport.size(), 4);
    ASSERT_TRUE(QRect(viewport[0].toInt(), viewport[1].toInt(), viewport[2].toInt(), viewport[3].toInt()).contains(at))
        << at.x() << "," << at.y();
    ClickAt(at);
    ASSERT_TRUE(WaitDrawn([round](const QJsonObject& s) { return s["cards"].toArray().size() == round; }, &state))
        << "the first click places the stamp";
    EXPECT_EQ(state["mode"].toArray(), QJsonArray({3, 0, 1, false}));
  }
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }));
  EXPECT_EQ(Finish(), 0);
  const QList<QJsonObject> stamps = AnnotationsOfSubtype(QpdfObjects(file), "/Stamp");
  ASSERT_EQ(stamps.size(), 2);
  QList<QPointF> centres;
  for (const QJsonObject& stamp : stamps) {
    const QJsonArray r = stamp["/Rect"].toArray();
    centres << QPointF((r[0].toDouble() + r[2].toDouble()) / 2, 792 - (r[1].toDouble() + r[3].toDouble()) / 2);
  }
  std::sort(centres.begin(), centres.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(centres[i].x(), clicks[i].x(), 0.5) << i;
    EXPECT_NEAR(centres[i].y(), clicks[i].y(), 0.5) << i;
  }
}

// The tools that ask first: a caret by a click; a stamp after its dialog
// (Draft, the first choice); a web link and a page link dragged after the
// link dialog; an attachment after the file dialog. Saved, the file holds
// each, and pdfdetach finds the attached file with its bytes.
TEST_F(AnnotationPanelsGui, CaretStampLinksAndAnAttachmentArePlacedAfterTheirDialogs) {
  const QString file = Corpus("021-pdfa/crazyones-pdfa.pdf", "tools.pdf");
  const QString attached = Files("notes.txt");
  {
    QFile f(attached);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Here's to the crazy ones.\n");
  }
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  int cards = 0;
  auto placed = [&](const char* what) {
    ++cards;
    const int count = cards;
    EXPECT_TRUE(WaitDrawn(
        [count](const QJsonObject& s) {
          return s["cards"].toArray().size() == count && s["mode"].toArray() == QJsonArray({3, 0, 1, false});
        },
        &state))
        << what;
  };

  ARM(state, "Add Caret", 9);
  ClickAt(PagePixel(state, 1, 300, 100));
  placed("caret");

  ClickControl(state, "Add Stamp");
  Focus("^Add Stamp$");
  Keys("Return", "^Add Stamp$");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, 4, false}); },
                        &state));
  ClickAt(PagePixel(state, 1, 380, 250));
  placed("stamp");

  // Cancelling the link dialog arms nothing.
  ClickControl(state, "Add Link");
  Keys("Escape", "^Add Link$");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray()[0].toInt() != 3; }, &state));
  ClickControl(state, "Add Link");
  Keys("space", "^Add Link$");
  Type("https://example.org/crazy?ones=1", "^Add Link$");
  Keys("Return", "^Add Link$");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, 3, false}); },
                        &state));
  Drag(PagePixel(state, 1, 80, 60), PagePixel(state, 1, 200, 80));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 3; }, &state)) << "URI link";
  ClickControl(state, "Add Link");
  // From the address choice down to the page choice (page 1, the default).
  Keys("Down", "^Add Link$");
  Keys("space", "^Add Link$");
  Keys("Return", "^Add Link$");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, 3, false}); },
                        &state));
  Drag(PagePixel(state, 1, 80, 90), PagePixel(state, 1, 200, 105));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 4; }, &state)) << "page link";
  // Links are not comments: still two cards.
  EXPECT_EQ(state["cards"].toArray().size(), 2);

  ClickControl(state, "Add Attachment");
  Focus("^Open$");
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", attached}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, 10, false}); },
                        &state));
  ClickAt(PagePixel(state, 1, 450, 150));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 3; }, &state))
      << "attachment";
  Screenshot("tools");
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }));
  EXPECT_EQ(Finish(), 0);

  const QJsonObject objects = QpdfObjects(file);
  const QList<QJsonObject> carets = AnnotationsOfSubtype(objects, "/Caret");
  ASSERT_EQ(carets.size(), 1);
  const QJsonArray caret = carets[0]["/Rect"].toArray();
  EXPECT_NEAR(caret[2].toDouble() - caret[0].toDouble(), 20, 1e-6);
  EXPECT_NEAR((caret[0].toDouble() + caret[2].toDouble()) / 2, 300, 0.5);
  EXPECT_NEAR(792 - (caret[1].toDouble() + caret[3].toDouble()) / 2, 100, 0.5);
  const QList<QJsonObject> stamps = AnnotationsOfSubtype(objects, "/Stamp");
  ASSERT_EQ(stamps.size(), 1);
  // Centred on the click, as large as the artwork the stamp cursor showed
  // (its picture has whole pixels: within a pixel of the artwork's box).
  const QJsonArray stamp = stamps[0]["/Rect"].toArray();
  EXPECT_NEAR((stamp[0].toDouble() + stamp[2].toDouble()) / 2, 380, 0.5);
  EXPECT_NEAR(792 - (stamp[1].toDouble() + stamp[3].toDouble()) / 2, 250, 0.5);
  QJsonArray artwork;
  const QJsonObject artworkObjects = QpdfObjects(QString(TOVI_BIN_DIR) + "/../res/Annots/Stamp-Draft-N.pdf");
  for (auto it = artworkObjects.begin(); it != artworkObjects.end(); ++it)
    if (it.value().toObject()["/Type"].toString() == "/Page")
      artwork = it.value().toObject()["/MediaBox"].toArray();
  ASSERT_EQ(artwork.size(), 4);
  EXPECT_NEAR(stamp[2].toDouble() - stamp[0].toDouble(), artwork[2].toDouble() - artwork[0].toDouble(), 0.75);
  EXPECT_NEAR(stamp[3].toDouble() - stamp[1].toDouble(), artwork[3].toDouble() - artwork[1].toDouble(), 0.75);
  // /Draft is the default name, which the library leaves out.
  EXPECT_TRUE(!stamps[0].contains("/Name") || stamps[0]["/Name"].toString() == "/Draft");
  const QList<QJsonObject> links = AnnotationsOfSubtype(objects, "/Link");
  ASSERT_EQ(links.size(), 2);
  int uri = 0, goTo = 0;
  for (const QJsonObject& link : links) {
    QJsonValue action = link["/A"];
    if (action.isString())
      action = objects["obj:" + action.toString()];
    const QJsonObject a = action.toObject();
    if (a["/S"].toString() == "/URI") {
      ++uri;
      EXPECT_EQ(a["/URI"].toString(), "u:https://example.org/crazy?ones=1");
    } else if (a["/S"].toString() == "/GoTo" || link.contains("/Dest")) {
      ++goTo;
    }
    // Dragged 120 points wide over text: the link covers the text under the
    // drag, no wider than the drag.
    const QJsonArray r = link["/Rect"].toArray();
    EXPECT_GT(r[2].toDouble() - r[0].toDouble(), 10);
    EXPECT_LE(r[2].toDouble() - r[0].toDouble(), 120 + 1.5);
    EXPECT_TRUE(link.contains("/QuadPoints"));
  }
  EXPECT_EQ(uri, 1);
  EXPECT_EQ(goTo, 1);
  ASSERT_EQ(AnnotationsOfSubtype(objects, "/FileAttachment").size(), 1);
  QByteArray list;
  ASSERT_EQ(RunProgram("pdfdetach", {"-list", file}, {}, &list), 0);
  EXPECT_TRUE(list.contains("notes.txt")) << list.toStdString();
  ASSERT_TRUE(QDir().mkpath(Files("detached")));
  ASSERT_EQ(RunProgram("pdfdetach", {"-saveall", "-o", Files("detached"), file}), 0);
  QFile detached(Files("detached/notes.txt"));
  QFile original(attached);
  ASSERT_TRUE(detached.open(QIODevice::ReadOnly));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(detached.readAll(), original.readAll()) << "the attached bytes";
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
}

QByteArray Sha256(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// A signed file (cosprobe signs it with an openssl test key; pdfsig reads the
// signature): the signatures panel has its card; browsing asks nothing; the
// first edit asks, and Escape or No leaves the file as it was; Yes places the
// note, and the save keeps the signed revision.
TEST_F(AnnotationPanelsGui, ASignedDocumentAsksBeforeItsFirstEditAndBrowsingChangesNothing) {
  const QString source = Corpus("021-pdfa/crazyones-pdfa.pdf", "unsigned.pdf");
  const QString file = Files("signed.pdf");
  ASSERT_NO_FATAL_FAILURE(SignCopy(source, file, "Panels Test"));
  QByteArray sig;
  RunProgram("pdfsig", {file}, {}, &sig);
  ASSERT_TRUE(sig.contains("Signature #1")) << sig.toStdString();
  const QByteArray signedSha = Sha256(file);

  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  ClickControl(state, "Digital Signatures");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["docks"].toObject()["right"].toObject()["current"].toString() == "Digital Signatures" &&
               s["signatureCards"].toInt() == 1;
      },
      &state))
      << "a card for the signed field";
  Screenshot("signatures-panel");
  // Browsing: the thumbnails and their page, the comments panel again.
  ClickControl(state, "Thumbnails");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["thumbnail"].toObject()["cells"].toArray().isEmpty(); },
                        &state));
  const QJsonArray cell = state["thumbnail"].toObject()["cells"].toArray()[0].toArray();
  ClickAt(QPoint(cell[1].toInt() + cell[3].toInt() / 2, cell[2].toInt() + cell[4].toInt() / 2));
  ClickControl(state, "PDF Annotations");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) {
    return s["docks"].toObject()["right"].toObject()["current"].toString() == "PDF Annotations" &&
           s["thumbnail"].toObject()["selected"].toInt() == 1;
  }, &state));
  int boxes = 0;
  for (const QJsonObject& line : Probe())
    boxes += line.contains("box") ? 1 : 0;
  EXPECT_EQ(boxes, 0) << "browsing asks nothing";

  // The first edit asks; Escape, then No, place nothing.
  int questions = 0;
  for (const char* answer : {"Escape", "alt+n", "alt+e"}) {
    ARM(state, "Add Sticky Note", 2);
    ClickAt(PagePixel(state, 1, 300, 300));
    QJsonObject box;
    ASSERT_TRUE(WaitBox(++questions, &box, "Brevanteclor::Vyk::QuestionMessageDialog")) << answer;
    EXPECT_TRUE(box["text"].toString().contains("Digital Signature")) << box["text"].toString().toStdString();
    ASSERT_EQ(RunProgram("xdotool", {"key", answer}, XEnv()), 0);
    if (QString(answer) != "alt+e") {
      ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray()[2].toInt() != 2; }, &state));
      EXPECT_TRUE(state["cards"].toArray().isEmpty()) << answer;
      EXPECT_EQ(state["undo"].toArray(), QJsonArray({false, false, true})) << answer;
    }
  }
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 1; }, &state)) << "Yes";
  EXPECT_EQ(Sha256(file), signedSha) << "nothing written before a save";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }));
  EXPECT_EQ(Finish(), 0);
  // Saved by appending: the signed revision is still the file's beginning.
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  sig.clear();
  RunProgram("pdfsig", {file}, {}, &sig);
  EXPECT_TRUE(sig.contains("Signature #1")) << sig.toStdString();
  EXPECT_EQ(AnnotationsOfSubtype(QpdfObjects(file), "/Text").size(), 1);
}

// A comment answered from its card: the reply is a card under it, named by
// USER, saved with /IRT to its note; Delete on the page removes the note with
// its reply, and undo brings both back.
TEST_F(AnnotationPanelsGui, AReplyFromTheCardAndADeleteOnThePageAreUndoable) {
  const QString file = Corpus("021-pdfa/crazyones-pdfa.pdf", "reply.pdf");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  ARM(state, "Add Sticky Note", 2);
  ClickAt(PagePixel(state, 1, 400, 120));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["cards"].toArray().size() == 1 && s["mode"].toArray() == QJsonArray({3, 0, 1, false});
      },
      &state));
  ClickControl(state, "Reply");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cards = s["cards"].toArray();
        return cards.size() == 1 && cards[0].toObject()["replies"].toArray().size() == 1;
      },
      &state))
      << "the reply's card under its comment";
  const QJsonObject reply = state["cards"].toArray()[0].toObject()["replies"].toArray()[0].toObject();
  EXPECT_EQ(reply["title"].toString(), "tester") << "named by USER";
  Screenshot("reply");
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  {
    const QJsonObject objects = QpdfObjects(file);
    const QList<QJsonObject> notes = AnnotationsOfSubtype(objects, "/Text");
    ASSERT_EQ(notes.size(), 2);
    int replies = 0;
    for (const QJsonObject& note : notes)
      if (note.contains("/IRT")) {
        ++replies;
        EXPECT_EQ(note["/T"].toString(), "u:tester");
        const QJsonObject target = objects["obj:" + note["/IRT"].toString()].toObject();
        EXPECT_EQ(target["/Subtype"].toString(), "/Text") << "the reply answers the note";
        EXPECT_FALSE(target.contains("/IRT"));
      }
    EXPECT_EQ(replies, 1);
  }

  // The note selected on the page, then Delete: both cards go.
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["items"].toArray().isEmpty(); }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  ClickAt(PagePixel(state, 1, 400, 120));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().size() == 1; }, &state));
  Keys("Delete");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().isEmpty(); }, &state));
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cards = s["cards"].toArray();
        return cards.size() == 1 && cards[0].toObject()["replies"].toArray().size() == 1;
      },
      &state))
      << "undo brings the note and its reply back";
  Keys("ctrl+y");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().isEmpty(); }, &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(Finish(), 0);
  const QJsonObject objects = QpdfObjects(file);
  EXPECT_TRUE(AnnotationsOfSubtype(objects, "/Text").isEmpty()) << "the reply goes with its note";
  EXPECT_TRUE(AnnotationsOfSubtype(objects, "/Popup").isEmpty());
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
}

// Whether a card lies whole inside the visible part of the comments list.
bool CardShownWhole(const QJsonObject& card, const QJsonObject& state) {
  const QJsonArray r = card["rect"].toArray();
  const QJsonArray v = state["commentsView"].toArray();
  if (r.size() != 4 || v.size() != 4)
    return false;
  const QRect cardRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
  const QRect view(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
  return !cardRect.isEmpty() && view.contains(cardRect);
}

// The comments list takes the panel's free height: a note and its reply are
// both seen whole, text box included, without scrolling.
TEST_F(AnnotationPanelsGui, ACommentAndItsReplyAreSeenWholeInTheCommentsList) {
  const QString file = Corpus("021-pdfa/crazyones-pdfa.pdf", "whole.pdf");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  ARM(state, "Add Sticky Note", 2);
  ClickAt(PagePixel(state, 1, 400, 120));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 1; }, &state));
  ClickControl(state, "Reply");
  const bool whole = WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cards = s["cards"].toArray();
        if (cards.size() != 1)
          return false;
        const QJsonObject note = cards[0].toObject();
        const QJsonArray replies = note["replies"].toArray();
        return replies.size() == 1 && CardShownWhole(note, s) && CardShownWhole(replies[0].toObject(), s);
      },
      &state);
  Screenshot("comments-whole");
  ASSERT_TRUE(whole) << "cards " << QJsonDocument(state["cards"].toArray()).toJson().toStdString() << " view "
                     << QJsonDocument(state["commentsView"].toArray()).toJson().toStdString();
  // The list reaches down the panel, past the height of the two cards.
  const QJsonArray view = state["commentsView"].toArray();
  const QJsonArray reply = state["cards"].toArray()[0].toObject()["replies"].toArray()[0].toObject()["rect"].toArray();
  EXPECT_GT(view[1].toInt() + view[3].toInt() - (reply[1].toInt() + reply[3].toInt()), 50)
      << "room is left under the last card";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(Finish(), 0);
}

// A comment of a page not drawn yet, clicked in the comments panel: the view
// goes to its page and its item there is the one selected (the pages before
// it get their items first).
TEST_F(AnnotationPanelsGui, ACardOfAPageNotDrawnYetSelectsItsItemThere) {
  QByteArray pages, kids;
  for (int n = 0; n < 6; ++n) {
    const int object = 10 + n;
    kids += QByteArray::number(object) + " 0 R ";
    pages += QByteArray::number(object) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]" +
             (n == 0 ? QByteArray(" /Annots [20 0 R]") : n == 5 ? QByteArray(" /Annots [21 0 R]") : QByteArray()) +
             " >> endobj\n";
  }
  const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [" +
                         kids + "] /Count 6 >> endobj\n" + pages +
                         "20 0 obj << /Type /Annot /Subtype /Text /Rect [100 700 120 720] /Contents (near note) >> "
                         "endobj\n"
                         "21 0 obj << /Type /Annot /Subtype /Text /Rect [300 400 320 420] /Contents (far note) >> "
                         "endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(Files("far-note-raw.pdf"));
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = RunProgram("qpdf", {Files("far-note-raw.pdf"), Files("far-note.pdf")});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  Start({Files("far-note.pdf")});
  QJsonObject state;
  const auto farCard = [](const QJsonObject& s) {
    for (const QJsonValue& card : s["cards"].toArray())
      if (card.toObject()["text"].toString() == "far note")
        return card.toObject();
    return QJsonObject();
  };
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        return s["cards"].toArray().size() == 2 && farCard(s).contains("rect") && s["page"].toInt() == 1;
      },
      &state));
  for (const QJsonValue& item : state["items"].toArray())
    ASSERT_LT(item.toObject()["page"].toInt(), 6) << "page 6 is not drawn at the start";
  const QJsonArray rect = farCard(state)["rect"].toArray();
  ClickAt(QPoint(rect[0].toInt() + rect[2].toInt() / 2, rect[1].toInt() + std::min(10, rect[3].toInt() / 2)));
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        return s["selection"].toArray() == QJsonArray({QJsonArray({6, 0})}) && farCard(s)["selected"].toBool() &&
               s["page"].toInt() == 6;
      },
      &state))
      << "the far note's item selected on its page";
  Screenshot("far-note-selected");
  EXPECT_EQ(Finish(), 0);
}

// The left dock: thumbnails of A4 pages are 87 x 123 pixels, and a click on
// one shows its page in the view; the view's page moves the thumbnails' mark.
TEST_F(AnnotationPanelsGui, AThumbnailClickedShowsItsPage) {
  const QString file = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  // No page mode: the left dock starts collapsed to its tabs.
  const QJsonObject left = state["docks"].toObject()["left"].toObject();
  EXPECT_TRUE(left["visible"].toBool());
  EXPECT_TRUE(left["collapsed"].toBool());
  ClickControl(state, "Thumbnails");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cells = s["thumbnail"].toObject()["cells"].toArray();
        return !s["docks"].toObject()["left"].toObject()["collapsed"].toBool() && cells.size() >= 3 &&
               cells[0].toArray()[5].toBool() && cells[2].toArray()[5].toBool();
      },
      &state));
  const QJsonArray cells = state["thumbnail"].toObject()["cells"].toArray();
  for (const QJsonValue& v : cells) {
    const QJsonArray cell = v.toArray();
    if (!cell[5].toBool())
      continue;
    EXPECT_NEAR(cell[3].toInt(), 87, 1) << "page " << cell[0].toInt();
    EXPECT_NEAR(cell[4].toInt(), 123, 1) << "page " << cell[0].toInt();
  }
  Screenshot("thumbnails");
  const QString shot = QString(TOVI_BIN_DIR) + "/../gui-shots/panels-thumbnails.png";
  // Each picture sits in a black frame drawn round it: a dark row along its
  // top edge with the page's white margin just below.
  for (int i = 0; i < 3; ++i) {
    const QJsonArray cell = cells[i].toArray();
    const QRect edge(cell[1].toInt() + cell[3].toInt() / 2 - 10, cell[2].toInt() - 3, 20, 7);
    const Brevanteclor::PixelDistance::Image part =
        Crop(shot, edge, m_root + QString("/thumbnail-edge-%1.ppm").arg(i + 1));
    ASSERT_EQ(part.width, 20u) << "page " << i + 1;
    int frameRow = -1;
    for (uint32_t y = 0; y < part.height && frameRow < 0; ++y) {
      bool dark = true;
      for (uint32_t x = 0; x < part.width; ++x) {
        const uint8_t* p = &part.rgb[3 * (y * part.width + x)];
        // Black, darker than the strip's grey and the selection's teal.
        dark = dark && (p[0] + p[1] + p[2]) / 3 < 25;
      }
      if (dark)
        frameRow = int(y);
    }
    ASSERT_GE(frameRow, 0) << "page " << i + 1 << ": no frame above the picture";
    ASSERT_LT(frameRow + 2, int(part.height));
    const uint8_t* below = &part.rgb[3 * ((frameRow + 2) * part.width + 10)];
    EXPECT_GT((below[0] + below[1] + below[2]) / 3, 200) << "page " << i + 1 << ": the white margin inside";
  }
  const QJsonArray third = cells[2].toArray();
  ASSERT_EQ(third[0].toInt(), 3);
  ClickAt(QPoint(third[1].toInt() + third[3].toInt() / 2, third[2].toInt() + third[4].toInt() / 2));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["page"].toInt() == 3 && s["thumbnail"].toObject()["selected"].toInt() == 3; },
      &state));
  // Clicking the current tab collapses the dock again.
  ClickControl(state, "Thumbnails");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["docks"].toObject()["left"].toObject()["collapsed"].toBool(); }, &state));
  EXPECT_EQ(Finish(), 0);
}

// The left dock's start follows the document's /PageMode: thumbnails shown
// for /UseThumbs, attachments for /UseAttachments, collapsed for /UseNone.
TEST_F(AnnotationPanelsGui, PageModesChooseTheLeftDocksStart) {
  const struct {
    const char* mode;
    bool collapsed;
    int index;
  } rows[] = {{"/UseThumbs", false, 0}, {"/UseAttachments", false, 2}, {"/UseNone", true, 0}};
  for (const auto& row : rows) {
    const QString name = Files(QString("mode-%1").arg(QString(row.mode).mid(1)));
    const QByteArray stream = "BT /F1 24 Tf 72 700 Td (Page mode) Tj ET";
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /PageMode " + QByteArray(row.mode) +
                     " >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                     "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R "
                     ">> >> /Contents 4 0 R >> endobj\n4 0 obj << /Length " +
                     QByteArray::number(stream.size()) + " >> stream\n" + stream +
                     "\nendstream endobj\n5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                     "trailer << /Root 1 0 R >>\n%%EOF\n";
    {
      QFile raw(name + "-raw.pdf");
      ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
      raw.write(pdf);
    }
    const int fixed = RunProgram("qpdf", {name + "-raw.pdf", name + ".pdf"});
    ASSERT_TRUE(fixed == 0 || fixed == 3);
    Start({name + ".pdf"});
    QJsonObject state;
    ASSERT_TRUE(WaitDrawn(
        [&row](const QJsonObject& s) {
          const QJsonObject left = s["docks"].toObject()["left"].toObject();
          return s["pages"].toInt() == 1 && left["visible"].toBool() && left["collapsed"].toBool() == row.collapsed &&
                 left["index"].toInt() == row.index;
        },
        &state))
        << row.mode;
    EXPECT_EQ(Finish(), 0);
  }
}

// A document whose /PageMode asks for its outline (006) opens with the left
// dock folded, like no page mode; its bookmarks tab shows the outline, and a
// click on a bookmark shows the page its destination names, as qpdf reads
// the outline. 014's mistitled outline opens too.
TEST_F(AnnotationPanelsGui, AnOutlineAskedForStartsFoldedAndABookmarkShowsItsPage) {
  const QString file = Corpus("006-pdflatex-outline/pdflatex-outline.pdf", "outline.pdf");
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=outlines", "--json-key=pages", file}, {}, &json), 0);
  const QJsonObject doc = QJsonDocument::fromJson(json).object();
  QStringList pageObjects;
  for (const QJsonValue& v : doc["pages"].toArray())
    pageObjects << v.toObject()["object"].toString();
  // Top-level titles repeat ("Foo", "Bar", "Baz" per section): rows by order.
  QVector<QPair<QString, int>> rows;
  for (const QJsonValue& v : doc["outlines"].toArray()) {
    const QJsonObject item = v.toObject();
    const QJsonArray dest = item["dest"].toObject()["/D"].toArray();
    rows.append({item["title"].toString(), dest.isEmpty() ? 0 : pageObjects.indexOf(dest[0].toString()) + 1});
  }
  ASSERT_GE(rows.size(), 8);
  ASSERT_EQ(rows[7].second, 4) << "the eighth item leads to page 4";
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonObject left = s["docks"].toObject()["left"].toObject();
        return s["pages"].toInt() == 4 && left["visible"].toBool() && left["collapsed"].toBool() &&
               left["index"].toInt() == 0;
      },
      &state))
      << "/UseOutlines starts folded on the thumbnails";
  ClickControl(state, "Bookmarks");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonObject left = s["docks"].toObject()["left"].toObject();
        return !left["collapsed"].toBool() && left["index"].toInt() == 1 && s["bookmarks"].toArray().size() >= 8;
      },
      &state));
  const QJsonArray bookmarks = state["bookmarks"].toArray();
  for (int i = 0; i < rows.size() && i < bookmarks.size(); ++i)
    EXPECT_EQ(bookmarks[i].toArray()[0].toString(), rows[i].first) << i;
  Screenshot("bookmarks");
  for (int i : {7, 4}) {
    const QJsonArray row = bookmarks[i].toArray();
    ClickAt(QPoint(row[1].toInt() + 20, row[2].toInt() + row[4].toInt() / 2));
    const int page = rows[i].second;
    ASSERT_TRUE(WaitDrawn([page](const QJsonObject& s) { return s["page"].toInt() == page; }, &state))
        << rows[i].first.toStdString() << " to page " << page;
  }
  // Browsing the outline changes nothing in the document.
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({false, false, true}));
  EXPECT_EQ(Finish(), 0);

  const QString mistitled = Corpus("014-outlines/mistitled_outlines_example.pdf", "mistitled.pdf");
  json.clear();
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=outlines", mistitled}, {}, &json), 0);
  QStringList topTitles;
  for (const QJsonValue& v : QJsonDocument::fromJson(json).object()["outlines"].toArray())
    topTitles << v.toObject()["title"].toString();
  const int top = topTitles.size();
  ASSERT_GT(top, 0);
  // 014 asks for its outline too: folded at first, its bookmarks tab shows it.
  Start({mistitled});
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonObject left = s["docks"].toObject()["left"].toObject();
        return s["pages"].toInt() > 0 && left["visible"].toBool() && left["collapsed"].toBool();
      },
      &state));
  ClickControl(state, "Bookmarks");
  ASSERT_TRUE(WaitDrawn([top](const QJsonObject& s) { return s["bookmarks"].toArray().size() >= top; }, &state))
      << "every top-level item of 014 is a row";
  // Its top-level titles, in order, among the rows (the open kids between).
  int next = 0;
  for (const QJsonValue& v : state["bookmarks"].toArray())
    if (next < top && v.toArray()[0].toString() == topTitles[next])
      ++next;
  EXPECT_EQ(next, top);
  Screenshot("bookmarks-014");
  EXPECT_EQ(Finish(), 0);
}

// The outline item of a title as qpdf reads the file: its object's /Count.
int OutlineCount(const QString& file, const QString& title) {
  QByteArray json;
  if (RunProgram("qpdf", {"--json", "--json-key=outlines", file}, {}, &json) != 0)
    return 0;
  QString object;
  std::function<void(const QJsonArray&)> find = [&](const QJsonArray& items) {
    for (const QJsonValue& v : items) {
      if (v.toObject()["title"].toString() == title && object.isEmpty())
        object = v.toObject()["object"].toString();
      find(v.toObject()["kids"].toArray());
    }
  };
  find(QJsonDocument::fromJson(json).object()["outlines"].toArray());
  return QpdfObjects(file)["obj:" + object].toObject()["/Count"].toInt();
}

// A bookmark opened in the panel is written open into the document: with a
// note added, the saved file has it open (its /Count turned positive) and
// the bookmark next to it as it was.
TEST_F(AnnotationPanelsGui, ABookmarkOpenedInThePanelIsSavedOpen) {
  const QString file = Corpus("014-outlines/mistitled_outlines_example.pdf", "opened.pdf");
  ASSERT_EQ(OutlineCount(file, "Seventh"), -2);
  ASSERT_EQ(OutlineCount(file, "Fourth"), 2);
  Start({file});
  QJsonObject state;
  const auto row = [](const QJsonObject& s, const QString& title) {
    for (const QJsonValue& v : s["bookmarks"].toArray())
      if (v.toArray()[0].toString() == title)
        return v.toArray();
    return QJsonArray();
  };
  ClickControl(state, "Bookmarks");
  ASSERT_TRUE(WaitDrawn([&row](const QJsonObject& s) { return !row(s, "Seventh").isEmpty(); }, &state));
  EXPECT_TRUE(row(state, "Eighth").isEmpty()) << "Seventh is closed in the file";
  const QJsonArray seventh = row(state, "Seventh");
  ClickAt(QPoint(seventh[1].toInt() + 40, seventh[2].toInt() + seventh[4].toInt() / 2));
  Keys("Right");
  // The note tool armed: a snapshot that shows the opened rows too.
  ARM(state, "Add Sticky Note", 2);
  ASSERT_TRUE(WaitDrawn([&row](const QJsonObject& s) { return !row(s, "Eighth").isEmpty(); }, &state))
      << "Seventh's kids show";
  Screenshot("bookmark-opened");
  ClickAt(PagePixel(state, state["page"].toInt(), 100, 200));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 1; }, &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); })) << "saved";
  EXPECT_EQ(OutlineCount(file, "Seventh"), 2);
  EXPECT_EQ(OutlineCount(file, "Fourth"), 2);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  EXPECT_EQ(Finish(), 0);
}

// 025's attachments panel lists what pdfdetach lists; Export writes the
// attached bytes where the user says.
TEST_F(AnnotationPanelsGui, TheAttachmentsPanelListsAsPdfdetachAndExportsTheBytes) {
  const QString file = Corpus("025-attachment/with-attachment.pdf", "attached.pdf");
  QByteArray list;
  ASSERT_EQ(RunProgram("pdfdetach", {"-list", file}, {}, &list), 0);
  QStringList names;
  for (const QString& line : QString::fromUtf8(list).split('\n'))
    if (line.contains(QRegularExpression("^\\d+: ")))
      names << line.section(": ", 1);
  ASSERT_EQ(names, QStringList{"image.png"});
  ASSERT_EQ(RunProgram("pdfdetach", {"-save", "1", "-o", Files("by-pdfdetach.png"), file}), 0);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() > 0; }, &state));
  ClickControl(state, "Attachments");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray rows = s["attachments"].toArray();
        return s["docks"].toObject()["left"].toObject()["index"].toInt() == 2 && !rows.isEmpty() &&
               rows[0].toObject().contains("rect");
      },
      &state));
  const QJsonArray rows = state["attachments"].toArray();
  QStringList shown;
  for (const QJsonValue& v : rows)
    shown << v.toObject()["texts"].toArray()[0].toString();
  EXPECT_EQ(shown, names);
  Screenshot("attachments");
  const QJsonArray at = rows[0].toObject()["rect"].toArray();
  ClickAt(QPoint(at[0].toInt() + at[2].toInt() / 2, at[1].toInt() + at[3].toInt() / 2));
  ClickControl(state, "Export File");
  const QString target = Files("exported.png");
  Focus("^Save As$");
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", target}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(Poll([&]() { return QFileInfo(target).size() == QFileInfo(Files("by-pdfdetach.png")).size(); }));
  EXPECT_EQ(Sha256(target), Sha256(Files("by-pdfdetach.png"))) << "cmp-equal to pdfdetach's copy";
  EXPECT_EQ(Finish(), 0);
}

// A file with one sticky note in page 1's empty top-left margin (PDF
// [20 798 44 822] on the A4 page of 004, so top-down (20, 20)).
QString NoteInTheMargin(const QString& source, const QString& target) {
  QProcess cosprobe;
  cosprobe.start(QString(TOVI_BIN_DIR) + "/cosprobe", {"annotate", source, target, "--full"});
  if (!cosprobe.waitForStarted(ToviGuiTests::kDeadlineMs))
    return QString();
  cosprobe.write("{\"op\":\"add\",\"kind\":\"note\",\"page\":1,\"rect\":[20,798,44,822]}\n"
                 "{\"op\":\"set\",\"page\":1,\"target\":0,\"contents\":\"margin note\"}\n");
  cosprobe.closeWriteChannel();
  if (!cosprobe.waitForFinished(ToviGuiTests::kDeadlineMs) || cosprobe.exitCode() != 0)
    return QString();
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

// Pixels of a root-window rectangle of a screenshot.
Brevanteclor::PixelDistance::Image ShotPart(const QString& shot, const QRect& r, const QString& scratch) {
  Brevanteclor::PixelDistance::Image image;
  const QString crop = QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
  if (RunProgram("convert", {shot, "-crop", crop, "+repage", scratch}) == 0)
    Brevanteclor::PixelDistance::Read(scratch.toStdString(), image);
  return image;
}

// Pixels of an image that are not (near) white.
int Inked(const Brevanteclor::PixelDistance::Image& image) {
  int inked = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    inked += (image.rgb[i] < 200 || image.rgb[i + 1] < 200 || image.rgb[i + 2] < 200) ? 1 : 0;
  return inked;
}

// The view turned by a quarter: the note's icon stays upright on screen,
// pivoting on its top-left corner, and the page's picture under it draws no
// second, turned icon (the page leaves annotations to their items).
TEST_F(AnnotationPanelsGui, ANoteIconStaysUprightWhenTheViewTurnsAndIsDrawnOnce) {
  const QString file = NoteInTheMargin(Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "plain.pdf"),
                                       Files("margin-note.pdf"));
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["items"].toArray().isEmpty(); }, &state));
  // Half size: the turned page's top (the note's corner) stays in the window.
  for (double zoom : {0.75, 0.5}) {
    ViewMenuEntry("o");
    ASSERT_TRUE(WaitDrawn([zoom](const QJsonObject& s) { return s["zoom"].toDouble() == zoom; }, &state)) << zoom;
  }
  const double k = 96.0 / 72 * state["zoom"].toDouble();
  const QJsonArray rect = state["items"].toArray()[0].toObject()["rect"].toArray();
  ASSERT_EQ(rect.size(), 4);
  EXPECT_NEAR(rect[0].toDouble(), 20, 0.5);
  EXPECT_NEAR(rect[1].toDouble(), 20, 0.5);
  const int w = qRound(rect[2].toDouble() * k), h = qRound(rect[3].toDouble() * k);
  const QPoint upright = PagePixel(state, 1, rect[0].toDouble(), rect[1].toDouble());
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  ASSERT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/note-upright-0.png"}), 0);
  namespace PD = Brevanteclor::PixelDistance;
  const PD::Image whole = ShotPart(shots + "/note-upright-0.png", QRect(upright, QSize(w, h)), m_root + "/a.ppm");
  ASSERT_GT(Inked(whole), w * h / 10) << "the icon is drawn";

  // The footer's button that turns the view clockwise.
  const QJsonArray turn = state["footer"].toObject()["rotateCW"].toArray();
  ASSERT_GE(turn.size(), 4);
  ClickAt(QPoint(turn[0].toInt() + turn[2].toInt() / 2, turn[1].toInt() + turn[3].toInt() / 2));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["rotation"].toInt() == 90; }, &state));
  // Turned clockwise, the page's top-left corner is the top-right corner of
  // its item on screen: page point (x, y) lies at (right - y, top + x).
  QJsonArray page;
  for (const QJsonValue& v : state["onScreen"].toArray())
    if (v.toArray()[0].toInt() == 1)
      page = v.toArray();
  ASSERT_EQ(page.size(), 6);
  EXPECT_GT(page[3].toInt(), page[4].toInt()) << "the page lies on its side";
  const int right = page[1].toInt() + page[3].toInt();
  const QPoint corner(right - qRound(rect[1].toDouble() * k), page[2].toInt() + qRound(rect[0].toDouble() * k));
  // The note's item itself, where the view placed it: at the corner, upright.
  QJsonArray item;
  for (const QJsonValue& v : state["annotationRects"].toArray())
    if (v.toArray()[0].toInt() == 1)
      item = v.toArray();
  ASSERT_GE(item.size(), 5) << QJsonDocument(state["annotationRects"].toArray()).toJson().toStdString();
  EXPECT_NEAR(item[1].toInt(), corner.x(), 1);
  EXPECT_NEAR(item[2].toInt(), corner.y(), 1);
  EXPECT_NEAR(item[3].toInt(), w, 1);
  EXPECT_NEAR(item[4].toInt(), h, 1);
  // Upright, the icon reaches past the turned page's right edge; its
  // transparent parts show the page there and the window's background beyond
  // it. Only its columns over the page are compared, with the same columns of
  // the icon drawn before the turn.
  const int over = std::min(w, right - corner.x());
  ASSERT_GT(over, w / 2);
  const PD::Image before = ShotPart(shots + "/note-upright-0.png", QRect(upright, QSize(over, h)), m_root + "/a2.ppm");
  ASSERT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/note-upright-90.png"}), 0);
  const PD::Image after = ShotPart(shots + "/note-upright-90.png", QRect(corner, QSize(over, h)), m_root + "/b.ppm");
  const PD::Result same = PD::Compare(after, before);
  EXPECT_TRUE(same.sameSize);
  EXPECT_LT(same.InkShare(), 10) << "upright as before: " << PD::ToJson(same);
  // Where the page would have drawn the turned icon: left of the corner.
  const PD::Image turned =
      ShotPart(shots + "/note-upright-90.png", QRect(corner - QPoint(h, 0), QSize(h - 2, w)), m_root + "/c.ppm");
  EXPECT_LT(Inked(turned), w * h / 50) << "no second icon under the item";
  EXPECT_EQ(Finish(), 0);
}

// A right click on a note opens no menu of the note's own: a left click on
// the note right after it selects the note (an open menu would take that
// click to close itself), and nothing is written.
TEST_F(AnnotationPanelsGui, ARightClickOnANoteOpensNoMenuOfItsOwn) {
  const QString file = NoteInTheMargin(Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "plain.pdf"),
                                       Files("menu.pdf"));
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["items"].toArray().isEmpty(); }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QPoint note = PagePixel(state, 1, 32, 32);
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(note.x()), QString::number(note.y()), "click", "3",
                        "click", "1"},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().size() == 1; }, &state))
      << "the left click reached the note";
  EXPECT_TRUE(state["menu"].toArray().isEmpty());
  EXPECT_TRUE(state["popups"].toArray().isEmpty());
  EXPECT_FALSE(state["undo"].toArray()[0].toBool()) << "a right click writes nothing";
  EXPECT_EQ(Finish(), 0);
}

// A note's pop-up and review flows from the window: opening the note writes
// nothing; its typed text and OK write /Contents and its /Popup in one step;
// the card's review menu and mark button add state replies (/State,
// /StateModel) that answer the note; undo and redo take the mark back and
// set it again.
TEST_F(AnnotationPanelsGui, ANotesPopUpAndItsReviewAndMarkStatesAreWrittenAsTheWindowSetsThem) {
  const QString file = NoteInTheMargin(Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "plain.pdf"),
                                       Files("states.pdf"));
  ASSERT_FALSE(file.isEmpty());
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["items"].toArray().isEmpty(); }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QPoint note = PagePixel(state, 1, 32, 32);
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(note.x()), QString::number(note.y()),
                                   "click", "--repeat", "2", "1"},
                       XEnv()),
            0);
  // The note's text box has its place below the note's buttons once the
  // pop-up is laid out.
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        if (p.isEmpty())
          return false;
        const QJsonArray box = p[0].toObject()["textBox"].toArray(), ok = p[0].toObject()["accept"].toArray();
        return box.size() == 4 && ok.size() == 4 && box[1].toInt() > ok[1].toInt() + ok[3].toInt();
      },
      &state))
      << "a double click opens the note";
  EXPECT_EQ(state["popups"].toArray()[0].toObject()["text"].toString(), "margin note");
  EXPECT_FALSE(state["undo"].toArray()[0].toBool()) << "opening the note writes nothing";

  const QPoint box = [&]() {
    const QJsonArray r = state["popups"].toArray()[0].toObject()["textBox"].toArray();
    return QPoint(r[0].toInt() + r[2].toInt() / 2, r[1].toInt() + r[3].toInt() / 2);
  }();
  ClickAt(box);
  Keys("ctrl+End");
  Type(" read", "^Tovi PDF Reader$");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        return !p.isEmpty() && p[0].toObject()["text"].toString() == "margin note read";
      },
      &state))
      << QJsonDocument(state["popups"].toArray()).toJson().toStdString();
  Screenshot("note-typed");
  // The note's OK and Cancel show their pictures: a green tick and a red cross.
  {
    const QString shot = QString(TOVI_BIN_DIR) + "/../gui-shots/panels-note-typed.png";
    const struct {
      const char* control;
      int channel;
    } pictures[] = {{"accept", 1}, {"cancel", 0}};
    for (const auto& picture : pictures) {
      const QJsonArray r = state["popups"].toArray()[0].toObject()[picture.control].toArray();
      ASSERT_EQ(r.size(), 4) << picture.control;
      EXPECT_EQ(QSize(r[2].toInt(), r[3].toInt()), QSize(16, 16)) << picture.control;
      const Brevanteclor::PixelDistance::Image pixels =
          ShotPart(shot, QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()), m_root + "/button.ppm");
      int coloured = 0;
      for (size_t i = 0; i + 2 < pixels.rgb.size(); i += 3) {
        const int own = pixels.rgb[i + picture.channel];
        const int others = pixels.rgb[i] + pixels.rgb[i + 1] + pixels.rgb[i + 2] - own;
        coloured += own > others / 2 + 60 ? 1 : 0;
      }
      EXPECT_GT(coloured, 12) << picture.control;
    }
  }
  const QJsonArray ok = state["popups"].toArray()[0].toObject()["accept"].toArray();
  ClickAt(QPoint(ok[0].toInt() + ok[2].toInt() / 2, ok[1].toInt() + ok[3].toInt() / 2));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["undo"].toArray()[0].toBool() && s["popups"].toArray().isEmpty(); }, &state))
      << "OK writes and closes the note";

  // The card's review menu: the first state, Accepted.
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 1; }, &state));
  ClickControl(state, "Review");
  ASSERT_EQ(RunProgram("xdotool", {"key", "--delay", "100", "Down", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cards = s["cards"].toArray();
        return cards.size() == 1 && cards[0].toObject()["review"].toInt() == 0;
      },
      &state))
      << "the card shows Accepted";
  ClickControl(state, "Mark");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cards = s["cards"].toArray();
        return cards.size() == 1 && cards[0].toObject()["marked"].toInt() == 0;
      },
      &state))
      << "the card shows Marked";
  Screenshot("note-states");
  // Undo takes the mark back, redo sets it again.
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cards = s["cards"].toArray();
        return cards.size() == 1 && cards[0].toObject()["marked"].toInt() == 1 &&
               cards[0].toObject()["review"].toInt() == 0;
      },
      &state));
  Keys("ctrl+y");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray cards = s["cards"].toArray();
        return cards.size() == 1 && cards[0].toObject()["marked"].toInt() == 0;
      },
      &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  {
    const QJsonObject objects = QpdfObjects(file);
    const QList<QJsonObject> notes = AnnotationsOfSubtype(objects, "/Text");
    QString rootRef;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      const QJsonObject o = it.value().toObject();
      if (o["/Subtype"].toString() == "/Text" && !o.contains("/IRT"))
        rootRef = it.key().mid(4);
    }
    ASSERT_FALSE(rootRef.isEmpty());
    const QJsonObject root = objects["obj:" + rootRef].toObject();
    EXPECT_TRUE(root["/Contents"].toString().contains("margin note read")) << "the typed text";
    ASSERT_TRUE(root.contains("/Popup")) << "the accepted edit brought the note's pop-up";
    EXPECT_EQ(objects["obj:" + root["/Popup"].toString()].toObject()["/Subtype"].toString(), "/Popup");
    QMap<QString, QString> states;
    for (const QJsonObject& n : notes)
      if (n.contains("/State")) {
        EXPECT_EQ(n["/IRT"].toString(), rootRef) << "a state answers the note";
        states.insert(n["/StateModel"].toString(), n["/State"].toString());
      }
    // Text strings, as qpdf's JSON writes them.
    EXPECT_EQ(states.value("u:Review"), "u:Accepted")
        << QJsonDocument(QJsonArray::fromVariantList([&]() {
             QVariantList l;
             for (const QJsonObject& n : notes)
               l << n.toVariantMap();
             return l;
           }()))
               .toJson()
               .toStdString();
    EXPECT_EQ(states.value("u:Marked"), "u:Marked");
  }
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
}

// Hostile annotations, shown or refused, and the program still ends cleanly
// (under the sanitizers, any report ends it with a failure instead): markup
// in the contents is shown as typed, a polygon of 10,000 vertices, an icon
// named "../x", a callout with a point of -1, coincident line ends with
// leader lines, an inverted /Rect, a page turned by 45 degrees and a page of
// 1,000 squares.
TEST_F(AnnotationPanelsGui, HostileAnnotationsAreShownOrRefusedAndTheProgramEndsCleanly) {
  QByteArray vertices;
  for (int i = 0; i < 10000; ++i)
    vertices += QByteArray::number(300 + 100 * std::cos(i * 0.00062832), 'f', 2) + " " +
                QByteArray::number(400 + 100 * std::sin(i * 0.00062832), 'f', 2) + " ";
  QByteArray squares, squareRefs;
  for (int i = 0; i < 1000; ++i) {
    const int x = 10 + (i % 25) * 23, y = 10 + (i / 25) * 19;
    squares += QByteArray::number(100 + i) + " 0 obj << /Type /Annot /Subtype /Square /Rect [" +
               QByteArray::number(x) + " " + QByteArray::number(y) + " " + QByteArray::number(x + 20) + " " +
               QByteArray::number(y + 16) + "] /C [0 0 1] >> endobj\n";
    squareRefs += QByteArray::number(100 + i) + " 0 R ";
  }
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
      "/Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R] >> endobj\n"
      "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 45 /Annots [16 0 R] >> endobj\n"
      "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" +
      squareRefs +
      "] >> endobj\n"
      "10 0 obj << /Type /Annot /Subtype /Text /Rect [100 700 124 724] /T (Mallory) "
      "/Contents (<img src=file:///etc/passwd>) >> endobj\n"
      "11 0 obj << /Type /Annot /Subtype /Polygon /Rect [200 300 400 500] /C [1 0 0] /Vertices [" +
      vertices +
      "] >> endobj\n"
      "12 0 obj << /Type /Annot /Subtype /Text /Rect [150 700 174 724] /Name /../x >> endobj\n"
      "13 0 obj << /Type /Annot /Subtype /FreeText /Rect [50 550 150 600] /DA (/Helv 10 Tf 0 g) "
      "/Contents (callout) /CL [-1 -1 40 560 50 570] /LE /OpenArrow >> endobj\n"
      "14 0 obj << /Type /Annot /Subtype /Line /Rect [300 600 400 650] /L [320 620 320 620] /LL 10 /LLE 5 "
      "/C [0 0.5 0] >> endobj\n"
      "15 0 obj << /Type /Annot /Subtype /Square /Rect [500 200 450 150] /C [0 0 0] >> endobj\n"
      "16 0 obj << /Type /Annot /Subtype /Text /Rect [100 700 124 724] /Contents (turned page) >> endobj\n" +
      squares + "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(Files("hostile-raw.pdf"));
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = RunProgram("qpdf", {Files("hostile-raw.pdf"), Files("hostile.pdf")});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  QFile::setPermissions(Files("hostile.pdf"), QFile::ReadOwner | QFile::WriteOwner);
  Start({Files("hostile.pdf")});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        int onPageOne = 0;
        for (const QJsonValue& v : s["items"].toArray())
          onPageOne += v.toObject()["page"].toInt() == 1 ? 1 : 0;
        return onPageOne == 6;
      },
      &state))
      << "every annotation of page 1 has its item";
  // The markup in the note's text is shown as typed.
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QPoint note = PagePixel(state, 1, 112, 792 - 712);
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(note.x() + 150),
                                   QString::number(note.y() + 150), "mousemove", "--sync", QString::number(note.x()),
                                   QString::number(note.y())},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["tooltip"].toObject()["visible"].toBool(); }, &state));
  EXPECT_EQ(state["tooltip"].toObject()["content"].toString(), "<img src=file:///etc/passwd>");
  EXPECT_EQ(state["tooltip"].toObject()["title"].toString(), "Mallory");
  Screenshot("hostile-page-1");
  // The turned page and the page of 1,000 squares.
  ViewMenuEntry("n");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 2; }, &state));
  ViewMenuEntry("n");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        int onPageThree = 0;
        for (const QJsonValue& v : s["items"].toArray())
          onPageThree += v.toObject()["page"].toInt() == 3 ? 1 : 0;
        return s["page"].toInt() == 3 && onPageThree == 1000;
      },
      &state));
  Screenshot("hostile-page-3");
  EXPECT_EQ(Finish(), 0);
}

// A page of words with a square that a file left unprintable (/F 0): a
// highlight dragged over the words and a note clicked beside them are saved
// with the Print bit (the note also keeps its size and stays upright, 28),
// so that they reach paper; the square the file had keeps its /F 0.
TEST_F(AnnotationPanelsGui, NewHighlightsAndNotesAreSavedPrintableAndOldAnnotationsKeepTheirFlags) {
  const QByteArray text = "BT /F1 24 Tf 72 700 Td (Printed words here) Tj ET";
  const QByteArray raw =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
      " /Resources << /Font << /F1 5 0 R >> >> /Annots [6 0 R] >> endobj\n"
      "4 0 obj << /Length " + QByteArray::number(text.size()) + " >> stream\n" + text + "\nendstream endobj\n"
      "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Square /Rect [300 300 400 400] /F 0 /C [0 0 1] >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile out(Files("words-raw.pdf"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(raw);
  out.close();
  const QString file = Files("words.pdf");
  const int fixed = RunProgram("qpdf", {Files("words-raw.pdf"), file});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  QRectF line;
  for (const Word& w : Words(file))
    line = line.united(QRectF(QPointF(w.x0, w.y0), QPointF(w.x1, w.y1)));
  ASSERT_FALSE(line.isNull());

  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  ARM(state, "Add Highlight", 5);
  const double mid = line.center().y();
  Drag(PagePixel(state, 1, line.left() - 2, mid - 2), PagePixel(state, 1, line.right() + 2, mid + 2));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["cards"].toArray().size() == 2 && s["mode"].toArray() == QJsonArray({3, 0, 1, false});
      },
      &state))
      << "the highlight is placed";
  ARM(state, "Add Sticky Note", 2);
  ClickAt(PagePixel(state, 1, 100, 200));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 3; }, &state))
      << "the note is placed";
  Screenshot("printable-added");
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); })) << "saved";
  EXPECT_EQ(Finish(), 0);

  ASSERT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QJsonObject objects = QpdfObjects(file);
  const struct {
    const char* subtype;
    int flags;
  } expected[] = {{"/Highlight", 4}, {"/Text", 28}, {"/Square", 0}};
  for (const auto& e : expected) {
    const QList<QJsonObject> found = AnnotationsOfSubtype(objects, e.subtype);
    ASSERT_EQ(found.size(), 1) << e.subtype;
    EXPECT_EQ(found[0]["/F"].toInt(-1), e.flags) << e.subtype;
  }
}

// A real page with a highlight and a note made in the window, saved, then
// printed into a file through the print dialog's file choice: the printed
// page looks as pdftoppm draws the saved source with its annotations, the
// note's icon at its own size. The printed page is the source's page with
// its annotations drawn in: its text stays text, no annotation is left on
// it, and pdftoppm draws it at 150 dpi as it draws the source, mutool the
// peer.
TEST_F(AnnotationPanelsGui, APagePrintedToAFileLooksLikeTheSourceWithItsAnnotations) {
  const QString file = Corpus("021-pdfa/crazyones-pdfa.pdf", "print-me.pdf");
  const QString printed = Files("print-me-printed.pdf");
  QRectF line;
  for (const Word& w : Words(file))
    if (line.isNull() && w.text == "Maybe")
      line = QRectF(QPointF(w.x0, w.y0), QPointF(w.x1, w.y1));
  ASSERT_FALSE(line.isNull());
  m_extraEnv.insert("TOVI_PRINT_TARGET", printed);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  ARM(state, "Add Highlight", 5);
  Drag(PagePixel(state, 1, line.left() - 2, line.center().y() - 2),
       PagePixel(state, 1, line.right() + 2, line.center().y() + 2));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 1; }, &state));
  ARM(state, "Add Sticky Note", 2);
  ClickAt(PagePixel(state, 1, 500, 120));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["cards"].toArray().size() == 2; }, &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("ctrl+p");
  ASSERT_TRUE(Poll([&]() {
    return RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Print$"}, XEnv()) == 0;
  })) << "the print dialog";
  Screenshot("print-dialog");
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  // The file appears whole (it is renamed into place once written).
  ASSERT_TRUE(Poll([&]() { return QFile::exists(printed); }));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["printing"].toBool(); }));
  EXPECT_EQ(Finish(), 0);

  namespace PD = Brevanteclor::PixelDistance;
  // The page kept as it was: its text is still text, and its annotations
  // are drawn into it, none left on it to be drawn twice or not at all.
  QByteArray text;
  ASSERT_EQ(RunProgram("pdftotext", {printed, "-"}, {}, &text), 0);
  EXPECT_TRUE(text.contains("Maybe")) << text.left(200).toStdString();
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=pages", printed}, {}, &json), 0);
  const QJsonArray pages = QJsonDocument::fromJson(json).object()["pages"].toArray();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].toObject()["annotations"].toArray().isEmpty()) << json.left(400).toStdString();
  ASSERT_EQ(RunProgram("pdftoppm", {"-r", "150", "-singlefile", printed, m_root + "/printed"}), 0);
  ASSERT_EQ(RunProgram("pdftoppm", {"-r", "150", "-singlefile", file, m_root + "/poppler"}), 0);
  ASSERT_EQ(RunProgram("mutool", {"draw", "-q", "-r", "150", "-o", m_root + "/mupdf.ppm", file, "1"}), 0);
  PD::Image ours, poppler, mupdf;
  ASSERT_TRUE(PD::Read((m_root + "/printed.ppm").toStdString(), ours));
  ASSERT_TRUE(PD::Read((m_root + "/poppler.ppm").toStdString(), poppler));
  ASSERT_TRUE(PD::Read((m_root + "/mupdf.ppm").toStdString(), mupdf));
  const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
  EXPECT_TRUE(result.sameSize);
  EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
              (result.PageShare() < 1 && result.InkShare() < 5))
      << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
  // The note: its 20-point square (490..510 across, 110..130 down) holds
  // the icon's ink in the printed page as in pdftoppm's.
  const auto inkIn = [](const PD::Image& image, const QRect& r) {
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const size_t i = (size_t(y) * image.width + x) * 3;
        ink += image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2] < 600 ? 1 : 0;
      }
    return ink;
  };
  const double k = 150 / 72.0;
  const QRect note(qRound(490 * k), qRound(110 * k), qRound(20 * k), qRound(20 * k));
  const int printedInk = inkIn(ours, note), popplerInk = inkIn(poppler, note);
  EXPECT_GT(popplerInk, 20);
  EXPECT_NEAR(printedInk, popplerInk, popplerInk / 4 + 10) << "the icon at its own size";
}

} // namespace AnnotationPanelsGuiTests
