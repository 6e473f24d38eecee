// The watermark tool in the running program under a virtual X server, as a
// person uses it: the comments panel's watermark button clicked where the
// probe places it, the dialog filled from the keyboard, OK, Ctrl+Z, Ctrl+Y
// and Ctrl+S; the page on screen is compared with pdftoppm's drawing of the
// saved file, the file is read back by qpdf and its fonts by pdffonts.
#include "tests/app/gui/ToviGuiTest.h"
#include "tests/tools/PixelDistance.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace WatermarkGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

class WatermarkGui : public ToviGuiTests::ToviGuiTest {
protected:
  void Keys(const QString& keys, const QString& window = "^Tovi PDF Reader$") {
    Focus(window);
    QStringList args{"key", "--delay", "20"};
    args << keys.split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(RunProgram("xdotool", args, XEnv()), 0);
  }
  void Type(const QString& text, const QString& window) {
    Focus(window);
    ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", text}, XEnv()), 0);
  }
  void Shot(const QString& tag) { Screenshot("watermark-" + tag); }
  // An entry of the list box that has the keys, chosen as a person does in
  // a box without a text box: the start of its name typed (a blank would
  // open the list) takes the first entry it begins, and the arrow keys go on
  // from there, one entry at a time, each move seen in the probe, until the
  // entry is the one asked for. The entries run in the order of their names.
  void ChooseEntry(const QString& typed, const QString& entry, const QString& window) {
    Type(typed, window);
    QJsonObject state;
    ASSERT_TRUE(WaitState([&typed](const QJsonObject& s) {
      return s["choiceFocus"].toObject()["text"].toString().startsWith(typed, Qt::CaseInsensitive);
    }, &state)) << "no entry begins with " << typed.toStdString();
    for (int moves = 0; moves < 500; ++moves) {
      const QString now = state["choiceFocus"].toObject()["text"].toString();
      if (now == entry)
        return;
      Keys(now < entry ? "Down" : "Up", window);
      ASSERT_TRUE(WaitState([&now](const QJsonObject& s) {
        return s["choiceFocus"].isObject() && s["choiceFocus"].toObject()["text"].toString() != now;
      }, &state)) << "the choice stays at " << now.toStdString() << " on the way to " << entry.toStdString();
    }
    FAIL() << entry.toStdString() << " is not reached";
  }
  // The screen around a page-1 rectangle (top-down points) against the same
  // part of pdftoppm's drawing of file at 96 dpi; mutool, the peer, sets how
  // far two good drawings may differ.
  void ExpectDrawnAsPeersDraw(const QJsonObject& state, const QString& file, const QJsonArray& placed) {
    const QPoint a = PagePixel(state, 1, placed[0].toDouble() - 4, placed[1].toDouble() - 4);
    const QPoint b = PagePixel(state, 1, placed[0].toDouble() + placed[2].toDouble() + 4,
                               placed[1].toDouble() + placed[3].toDouble() + 4);
    const QPoint origin = PagePixel(state, 1, 0, 0);
    const QRect onScreen(a, QSize(b.x() - a.x(), b.y() - a.y()));
    const QString shot = Screenshot(QString("watermark-compared-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_EQ(RunProgram("pdftoppm", {"-r", "96", "-singlefile", file, m_root + "/poppler"}), 0);
    ASSERT_EQ(RunProgram("mutool", {"draw", "-q", "-r", "96", "-o", m_root + "/mupdf.ppm", file, "1"}), 0);
    namespace PD = Brevanteclor::PixelDistance;
    const PD::Image ours = Crop(shot, onScreen, m_root + "/ours.ppm");
    const PD::Image poppler = Crop(m_root + "/poppler.ppm", onScreen.translated(-origin), m_root + "/poppler-part.ppm");
    const PD::Image mupdf = Crop(m_root + "/mupdf.ppm", onScreen.translated(-origin), m_root + "/mupdf-part.ppm");
    ASSERT_FALSE(ours.rgb.empty());
    ASSERT_FALSE(poppler.rgb.empty());
    ASSERT_FALSE(mupdf.rgb.empty());
    const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
    EXPECT_TRUE(result.sameSize);
    EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                (result.PageShare() < 1 && result.InkShare() < 5))
        << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
  }
  int Finish() {
    // A modified document asks first: its changes are dropped.
    return QuitDroppingChanges([this]() { Keys("ctrl+q"); });
  }
};

// Two lines in DejaVu Sans, right aligned 1.5 lines apart, 40 points, half
// opaque, turned 30 degrees, anchored top left 5 % of the narrow side from
// the edges: placed at once after OK as one comment, undone and redone,
// saved; on screen it looks as pdftoppm draws the saved file, and the file
// carries the font embedded.
TEST_F(WatermarkGui, TheDialogsWatermarkIsPlacedUndoneRedoneAndSavedWithItsFont) {
  if (!QFile::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  const QString file = Files("marked.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/021-pdfa/crazyones-pdfa.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  EXPECT_TRUE(state["cards"].toArray().isEmpty());

  ClickControl(state, "Add Watermark");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddWatermarkDialog"));
  EXPECT_EQ(box["title"].toString(), "Add Watermark");
  const QString dialog = "^Add Watermark$";
  // The text box has the focus; Tab walks the controls in their rows.
  Type("TOP", dialog);
  Keys("Return", dialog);
  Type("SECRET", dialog);
  Keys("Tab End", dialog); // alignment: Right, the last
  Keys("Tab ctrl+a", dialog);
  Type("1.5", dialog);
  Keys("Tab", dialog); // the font: its start typed, then found by the arrow keys
  ASSERT_NO_FATAL_FAILURE(ChooseEntry("Deja", "Deja Vu Sans", dialog));
  Keys("Tab ctrl+a", dialog);
  Type("40", dialog);
  Keys("Tab Tab ctrl+a", dialog); // past the colour, to the opacity
  Type("50", dialog);
  Keys("Tab ctrl+a", dialog);
  Type("30", dialog);
  Keys("Tab ctrl+a", dialog);
  Type("5", dialog);
  Keys("Tab Home", dialog); // anchor: Top Left, the first
  Shot("dialog");
  Keys("alt+o", dialog);

  // One watermark, one comment, at once: no click on the page.
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["cards"].toArray().size() == 1 && s["items"].toArray().size() == 1; },
      &state))
      << "the watermark is placed after OK";
  EXPECT_EQ(state["cards"].toArray()[0].toObject()["kind"].toInt(), 23);
  const QJsonArray placed = state["items"].toArray()[0].toObject()["rect"].toArray();
  ASSERT_EQ(placed.size(), 4);
  const double margin = 612 * 0.05;
  EXPECT_NEAR(placed[0].toDouble(), margin, 0.5) << "anchored top left";
  EXPECT_NEAR(placed[1].toDouble(), margin, 0.5);
  Shot("placed");

  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) {
    return s["cards"].toArray().isEmpty() && s["items"].toArray().isEmpty() && s["undo"].toArray()[1].toBool();
  }));
  Keys("ctrl+y");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["cards"].toArray().size() == 1 && s["items"].toArray().size() == 1; },
      &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  // Unselected, the watermark on screen against pdftoppm's drawing of the
  // saved file (mutool, the peer, sets how far two good drawings may differ).
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  ClickAt(PagePixel(state, 1, 560, 300));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  Shot("saved");
  ExpectDrawnAsPeersDraw(state, file, placed);
  EXPECT_EQ(Finish(), 0);

  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QByteArray fonts;
  ASSERT_EQ(RunProgram("pdffonts", {file}, {}, &fonts), 0);
  EXPECT_TRUE(QRegularExpression("DejaVuSans\\s+TrueType\\s+WinAnsi\\s+no").match(QString::fromUtf8(fonts)).hasMatch())
      << fonts.toStdString();
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json), 0);
  const QJsonArray parts = QJsonDocument::fromJson(json).object()["qpdf"].toArray();
  ASSERT_GT(parts.size(), 1);
  const QJsonObject objects = parts[1].toObject();
  int watermarks = 0;
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    const QJsonObject value = it.value().toObject()["value"].toObject();
    if (value["/Subtype"].toString() != "/Watermark")
      continue;
    ++watermarks;
    const QJsonArray rect = value["/Rect"].toArray();
    ASSERT_EQ(rect.size(), 4);
    EXPECT_NEAR(rect[0].toDouble(), margin, 0.5);
    EXPECT_NEAR(rect[3].toDouble(), 792 - margin, 0.5);
  }
  EXPECT_EQ(watermarks, 1);
}

// A picture from the dialog's Browse button, at half its size, with the
// dialog's opacity, turn and anchor (20 %, 45 degrees, the middle): placed
// at once, saved with one image, and on screen as pdftoppm draws the file.
TEST_F(WatermarkGui, APictureChosenThroughBrowseIsPlacedInTheMiddleAndSaved) {
  const QString file = Files("pictured.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/021-pdfa/crazyones-pdfa.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  const QString picture = Files("mark.png");
  ASSERT_EQ(RunProgram("convert", {"-size", "160x80", "gradient:red-blue", "-depth", "8", "-units", "PixelsPerInch",
                                   "-density", "72", picture}),
            0);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  ClickControl(state, "Add Watermark");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddWatermarkDialog"));
  const QString dialog = "^Add Watermark$";
  // From the text box back to its choice, up to the picture's, on to Browse.
  Keys("shift+Tab Up", dialog);
  Keys("Tab space", dialog);
  Focus("^Open$");
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", picture}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  // The picture is taken once the file dialog is gone: the watermark's
  // dialog, given the keyboard again, has the scale take the keys. Keys sent
  // before it does go to the Browse button; the digits typed are to replace
  // the whole value, which Ctrl+A selects.
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].toString() == "Brevanteclor::Vyk::AddWatermarkDialog"; },
                        &state))
      << "the file dialog is still open";
  Focus(dialog);
  const auto scale = [](const QJsonObject& s) { return s["textFocus"].toObject()["name"].toString() == "Scale"; };
  ASSERT_TRUE(WaitState(scale, &state)) << "the scale does not take the keys";
  Keys("ctrl+a", dialog);
  ASSERT_TRUE(WaitState(
      [&scale](const QJsonObject& s) {
        const QJsonObject field = s["textFocus"].toObject();
        const QString selected = field["selected"].toString();
        return scale(s) && !selected.isEmpty() && field["text"].toString().remove('%').trimmed() == selected;
      },
      &state))
      << "the scale's value is not selected: "
      << QJsonDocument(state["textFocus"].toObject()).toJson(QJsonDocument::Compact).toStdString();
  Type("50", dialog);
  Shot("picture-dialog");
  Keys("alt+o", dialog);
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["cards"].toArray().size() == 1 && s["items"].toArray().size() == 1; },
      &state))
      << "the watermark is placed after OK";
  const QJsonArray placed = state["items"].toArray()[0].toObject()["rect"].toArray();
  ASSERT_EQ(placed.size(), 4);
  // 160 x 80 pixels at 72 per inch, at half size, turned 45 degrees: a box
  // of (80 + 40) / sqrt 2 on each side, centred on the page (whole
  // millimetres make the picture's size a little off its pixels).
  const double side = (80 + 40) / std::sqrt(2.0);
  EXPECT_NEAR(placed[2].toDouble(), side, 2);
  EXPECT_NEAR(placed[3].toDouble(), side, 2);
  EXPECT_NEAR(placed[0].toDouble() + placed[2].toDouble() / 2, 612 / 2.0, 1) << "in the middle";
  EXPECT_NEAR(placed[1].toDouble() + placed[3].toDouble() / 2, 792 / 2.0, 1);
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  ClickAt(PagePixel(state, 1, 560, 100));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["selection"].toArray().isEmpty(); }, &state));
  Shot("picture-saved");
  ExpectDrawnAsPeersDraw(state, file, placed);
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QByteArray images;
  ASSERT_EQ(RunProgram("pdfimages", {"-list", file}, {}, &images), 0);
  EXPECT_TRUE(QRegularExpression("\\s160\\s+80\\s").match(QString::fromUtf8(images)).hasMatch())
      << images.toStdString();
}

} // namespace WatermarkGuiTests
