// The kit's own pictures on the screen of the running program: the main
// view's scroll bar arrows, the options dialog's radio buttons and the
// annotation panel's check box, each in the states a pointer gives them,
// found in screenshots against the artwork drawn at the same size. Pointer
// and keys come from xdotool; places from the probe.
#include "app/Common/UIHelpers.h"
#include "tests/app/gui/ToviGuiTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace KitPicturesGuiTests {

using Brevanteclor::Vyk::GetThemeColor;
using Brevanteclor::Vyk::UITheme;
using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

// Where a picture lies best within a part of a screenshot, and the share of
// its pixels that still differ there.
struct Match {
  double mismatch = 1;
  QPoint at;
};

Match BestMatch(const QImage& image, const QRect& area, const QImage& picture) {
  Match best;
  for (int y = std::max(0, area.top()); y + picture.height() <= std::min(image.height(), area.bottom() + 1); ++y)
    for (int x = std::max(0, area.left()); x + picture.width() <= std::min(image.width(), area.right() + 1); ++x) {
      int off = 0;
      for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
          const QRgb a = image.pixel(x + px, y + py), b = picture.pixel(px, py);
          if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) >
              32)
            ++off;
        }
      const double share = double(off) / (picture.width() * picture.height());
      if (share < best.mismatch)
        best = {share, QPoint(x, y)};
    }
  return best;
}

class KitPicturesGui : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    ToviGuiTest::SetUp();
    if (HasFatalFailure())
      return;
    m_file = Files("four-pages.pdf");
    ASSERT_TRUE(
        QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", m_file));
  }

  // An artwork file of the source tree drawn at its own size over a ground.
  static QImage Artwork(const QString& name, const QColor& ground) {
    QSvgRenderer svg(QString(TOVI_SOURCE_DIR) + "/res/Images/" + name);
    EXPECT_TRUE(svg.isValid()) << name.toStdString();
    QImage image(svg.defaultSize(), QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(), svg.defaultSize()));
    return image;
  }

  QImage Screen(const QString& name) {
    const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(shots);
    const QString path = shots + "/" + name + ".png";
    QImage image;
    EXPECT_TRUE(Poll([&]() {
      return RunProgram("import", {"-display", m_display, "-window", "root", path}) == 0 && image.load(path) &&
             image.width() == 1600;
    }));
    return image.convertToFormat(QImage::Format_ARGB32);
  }

  // Waits until the screen shows the artwork within area; where it lies.
  // The screenshot that matched (or the last one) is kept as shot.png.
  QPoint Shows(const QString& artwork, const QColor& ground, const QRect& area, const QString& shot) {
    const QImage picture = Artwork(artwork, ground);
    Match match;
    const bool seen = Poll([&]() {
      match = BestMatch(Screen(shot), area, picture);
      return match.mismatch < 0.04;
    });
    EXPECT_TRUE(seen) << artwork.toStdString() << " within " << area.x() << "," << area.y() << " " << area.width()
                      << "x" << area.height() << ": " << match.mismatch * 100 << "% differ at best (" << shot.toStdString()
                      << ".png)";
    return match.at;
  }

  void Pointer(const QStringList& actions) { ASSERT_EQ(RunProgram("xdotool", actions, XEnv()), 0); }
  void MoveTo(const QPoint& at) {
    if (at != m_pointer)
      Pointer({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    m_pointer = at;
  }
  void Keys(const QString& keys) {
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
  }
  static QRect RectOf(const QJsonArray& r) { return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()); }

  QString m_file;
  QPoint m_pointer{-1, -1};
};

TEST_F(KitPicturesGui, TheScrollBarsArrowsTheRadioButtonsAndTheCheckBoxShowTheirPicturesInEachState) {
  Start({m_file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["idle"].toBool(); }, &state));
  const UITheme theme = static_cast<UITheme>(state["startPage"].toObject()["theme"].toInt());
  const QString themed = theme == Brevanteclor::Vyk::Light ? "L/" : "D/";
  const QRect port = RectOf(state["viewport"].toArray());
  ASSERT_GT(port.width(), 400);
  // Away from the bar first.
  MoveTo(port.center());

  // The view's vertical bar stands right of its viewport, on the track's
  // colour; four pages do not fit, so it shows, at its top.
  const QColor track = GetThemeColor(theme, 27);
  const QRect top(port.right() - 3, port.top() - 4, 28, 28);
  const QRect bottom(port.right() - 3, port.bottom() - 23, 28, 28);
  const QPoint up = Shows(themed + "ScrollBar/Up-Normal.svg", track, top, "kit-scroll-normal");
  const QPoint down = Shows(themed + "ScrollBar/Down-Normal.svg", track, bottom, "kit-scroll-normal");
  // Under the pointer the down arrow takes its hover picture, the up arrow
  // keeps its own.
  MoveTo(down + QPoint(8, 8));
  Shows(themed + "ScrollBar/Down-Hover.svg", track, bottom, "kit-scroll-hover");
  Shows(themed + "ScrollBar/Up-Normal.svg", track, top, "kit-scroll-hover");
  // Held on the up arrow at the top (nothing to scroll), it is pressed.
  MoveTo(up + QPoint(8, 8));
  Pointer({"mousedown", "1"});
  Shows(themed + "ScrollBar/Up-Pressed.svg", track, top, "kit-scroll-pressed");
  Pointer({"mouseup", "1"});
  Shows(themed + "ScrollBar/Up-Hover.svg", track, top, "kit-scroll-released");

  // The options dialog's two radio buttons, on the dialog's pane.
  MoveTo(port.center());
  Keys("alt+t");
  Keys("o");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::OptionsDialog"));
  const QRect readApply = RectOf(box["parts"].toObject()["ReadApply"].toArray());
  const QRect useDefault = RectOf(box["parts"].toObject()["UseDefault"].toArray());
  ASSERT_FALSE(readApply.isEmpty());
  ASSERT_FALSE(useDefault.isEmpty());
  const QColor pane = GetThemeColor(theme, 7);
  auto indicator = [](const QRect& button) { return QRect(button.left() - 2, button.top() - 2, 22, button.height() + 4); };
  // Which of the two is chosen, by its picture.
  const QImage opened = Screen("kit-radio-opened");
  auto isOn = [&](const QRect& button) {
    return BestMatch(opened, indicator(button), Artwork(themed + "RadioButton/Checked-Normal.svg", pane)).mismatch <
           BestMatch(opened, indicator(button), Artwork(themed + "RadioButton/Unchecked-Normal.svg", pane)).mismatch;
  };
  ASSERT_NE(isOn(readApply), isOn(useDefault)) << "one of the two is chosen";
  const QRect chosen = isOn(readApply) ? readApply : useDefault;
  const QRect other = isOn(readApply) ? useDefault : readApply;
  Shows(themed + "RadioButton/Checked-Normal.svg", pane, indicator(chosen), "kit-radio-normal");
  const QPoint off = Shows(themed + "RadioButton/Unchecked-Normal.svg", pane, indicator(other), "kit-radio-normal");
  MoveTo(off + QPoint(7, 7));
  Shows(themed + "RadioButton/Unchecked-Hover.svg", pane, indicator(other), "kit-radio-hover");
  Pointer({"mousedown", "1"});
  Shows(themed + "RadioButton/Unchecked-Pressed.svg", pane, indicator(other), "kit-radio-pressed");
  Pointer({"mouseup", "1"});
  // Let go, the choice moves: chosen under the pointer, the first cleared.
  Shows(themed + "RadioButton/Checked-Hover.svg", pane, indicator(other), "kit-radio-chosen");
  Shows(themed + "RadioButton/Unchecked-Normal.svg", pane, indicator(chosen), "kit-radio-chosen");
  ASSERT_TRUE(Focus("^Options$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); }, &state));

  // The annotation panel's colour check box: disabled while no tool or
  // annotation is chosen, then on or off by the sticky note tool's colour,
  // and the other once clicked. Its ground is the panel's, read beside it.
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["controls"].toObject().contains("Color:"); }, &state))
      << "the annotation panel shows its colour check box";
  QRect check = RectOf(state["controls"].toObject()["Color:"].toArray());
  const QImage before = Screen("kit-check-disabled");
  const QColor ground(before.pixel(check.right() - 1, check.top() + 1));
  const QRect checkIndicator(check.left() - 2, check.top() - 2, 22, check.height() + 4);
  const QString boxes = "OptionsDialog/check-box-";
  Shows(boxes + "off-disabled.svg", ground, checkIndicator, "kit-check-disabled");
  const QRect tool = RectOf(state["controls"].toObject()["Add Sticky Note"].toArray());
  ASSERT_FALSE(tool.isEmpty());
  MoveTo(tool.center());
  Pointer({"click", "1"});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray()[0].toInt() == 3; }, &state));
  check = RectOf(state["controls"].toObject()["Color:"].toArray());
  const QImage enabled = Screen("kit-check-enabled");
  const bool on = BestMatch(enabled, checkIndicator, Artwork(boxes + "on-normal.svg", ground)).mismatch <
                  BestMatch(enabled, checkIndicator, Artwork(boxes + "off-normal.svg", ground)).mismatch;
  const QString was = on ? "on-" : "off-", then = on ? "off-" : "on-";
  const QPoint at = Shows(boxes + was + "normal.svg", ground, checkIndicator, "kit-check-enabled");
  MoveTo(at + QPoint(7, 7));
  Shows(boxes + was + "hover.svg", ground, checkIndicator, "kit-check-hover");
  Pointer({"mousedown", "1"});
  Shows(boxes + was + "pressed.svg", ground, checkIndicator, "kit-check-pressed");
  Pointer({"mouseup", "1"});
  Shows(boxes + then + "hover.svg", ground, checkIndicator, "kit-check-toggled");
  MoveTo(port.center());
  Shows(boxes + then + "normal.svg", ground, checkIndicator, "kit-check-left");

  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace KitPicturesGuiTests
