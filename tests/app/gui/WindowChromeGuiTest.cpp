// The window's chrome in the running program under a virtual X server: the
// main toolbar's tools clicked as a person clicks them, their looks on the
// screen, and the document tabs. Pointer and keys come from xdotool; the
// program's state from its probe.
#include "app/Common/UIHelpers.h"
#include "tests/app/gui/ToviGuiTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace WindowChromeGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

class WindowChrome : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    ToviGuiTest::SetUp();
    if (HasFatalFailure())
      return;
    m_plain = Files("four-pages.pdf");
    ASSERT_TRUE(
        QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", m_plain));
  }

  // The newest snapshot (a line with a phase) that matches.
  bool WaitState(const std::function<bool(const QJsonObject&)>& match, QJsonObject* found = nullptr) {
    return Poll([&]() {
      const QList<QJsonObject> lines = Probe();
      for (int i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains("phase")) {
          if (!match(lines[i]))
            return false;
          if (found)
            *found = lines[i];
          return true;
        }
      return false;
    });
  }

  static QJsonArray Tool(const QJsonObject& s, const QString& name) { return s["toolbar"].toObject()[name].toArray(); }
  static QJsonArray Mode(const QJsonObject& s) { return s["mode"].toArray(); }
  static bool Opened(const QJsonObject& s) { return s["pages"].toInt() == 4 && s["idle"].toBool(); }

  // The middle of a tool on the screen.
  static QPoint Middle(const QJsonArray& tool) {
    return QPoint(tool[0].toInt() + tool[2].toInt() / 2, tool[1].toInt() + tool[3].toInt() / 2);
  }
  void Click(const QPoint& at) {
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click",
                                     "1"},
                         XEnv()),
              0);
  }
  void Keys(const QString& keys) {
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
  }
  QImage Screen(const QString& name) {
    const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(shots);
    const QString path = shots + "/" + name + ".png";
    QImage image;
    // A window announced by the probe can be painted a moment later.
    EXPECT_TRUE(Poll([&]() {
      return RunProgram("import", {"-display", m_display, "-window", "root", path}) == 0 && image.load(path) &&
             image.width() == 1600;
    }));
    return image;
  }

  QString m_plain;
};

const char* const kTools[] = {"ToolOpen",  "ToolSave",      "ToolSaveAs",       "ToolUndo",
                              "ToolRedo",  "ToolHand",      "ToolSelection",    "ToolCopy",
                              "ToolSnapshot", "ToolPrint",  "ToolPageSetup",    "ToolDocumentInfo",
                              "ToolOptions", "ToolHelp",    "ToolAbout"};

TEST_F(WindowChrome, TheToolbarToolsSitInOneRowAndFollowTheirActions) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState(Opened, &state));
  // One row, left to right in the table's order, no two overlapping.
  int right = 0;
  const int top = Tool(state, "ToolOpen")[1].toInt();
  for (const char* name : kTools) {
    const QJsonArray tool = Tool(state, name);
    ASSERT_EQ(tool.size(), 8) << name;
    EXPECT_TRUE(tool[7].toBool()) << name << " shown";
    EXPECT_EQ(tool[1].toInt(), top) << name;
    EXPECT_GT(tool[0].toInt(), right) << name;
    // The icon part is 32 x 32 over a caption.
    EXPECT_GE(tool[2].toInt(), 32) << name;
    EXPECT_GT(tool[3].toInt(), 40) << name;
    right = tool[0].toInt() + tool[2].toInt();
  }
  EXPECT_LT(right, 1600) << "every tool fits on the screen's width";
  // A clean document has nothing to save or undo.
  EXPECT_FALSE(Tool(state, "ToolSave")[4].toBool());
  EXPECT_FALSE(Tool(state, "ToolUndo")[4].toBool());
  EXPECT_TRUE(Tool(state, "ToolOpen")[4].toBool());
  EXPECT_TRUE(Tool(state, "ToolPrint")[4].toBool());

  // The hand tool: a click selects it, and a second click keeps it.
  Focus("^Tovi PDF Reader$");
  Click(Middle(Tool(state, "ToolHand")));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return Mode(s)[0].toInt() == 2; }, &state));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return Tool(s, "ToolHand")[5].toBool(); }, &state));
  EXPECT_FALSE(Tool(state, "ToolSelection")[5].toBool());
  Click(Middle(Tool(state, "ToolHand")));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return Mode(s)[0].toInt() == 2; }, &state));
  EXPECT_TRUE(Tool(state, "ToolHand")[5].toBool()) << "a second click keeps the hand";
  EXPECT_TRUE(state["actions"].toObject()["16"].toArray()[1].toBool());

  // The selection tool takes over, and the hand tool shows it is no longer in use.
  Click(Middle(Tool(state, "ToolSelection")));
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return Mode(s) == QJsonArray({1, 0, 0, false}) && Tool(s, "ToolSelection")[5].toBool() &&
               !Tool(s, "ToolHand")[5].toBool();
      },
      &state));

  // Pressed on the snapshot tool and released beside it: nothing happens,
  // and the tool does not stay pressed.
  const QJsonArray snapshot = Tool(state, "ToolSnapshot");
  const QPoint mid = Middle(snapshot);
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(mid.x()), QString::number(mid.y()), "mousedown", "1",
                        "mousemove", "--sync", QString::number(mid.x()), QString::number(mid.y() + 200), "mouseup",
                        "1"},
                       XEnv()),
            0);
  // A key the view ignores makes a new snapshot after the release.
  Keys("shift");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !Tool(s, "ToolSnapshot")[6].toBool(); }, &state));
  EXPECT_EQ(Mode(state), QJsonArray({1, 0, 0, false})) << "a release outside the tool triggers nothing";

  // A click starts the snapshot, and the tool shows it pressed until it ends.
  Click(mid);
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return Mode(s) == QJsonArray({1, 1, 0, false}) && Tool(s, "ToolSnapshot")[6].toBool(); },
      &state));
  const QImage pressed = Screen("toolbar-snapshot-pressed");
  Keys("Escape");
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return Mode(s)[1].toInt() == 0 && !Tool(s, "ToolSnapshot")[6].toBool(); }, &state));

  // The looks: the bar is painted in the theme's toolbar colour between the
  // tools, and the pressed tool has the pressed face behind its picture.
  using namespace Brevanteclor::Vyk;
  const UITheme theme = UITheme::Dark;
  const QJsonArray open = Tool(state, "ToolOpen");
  const QPoint gap(open[0].toInt() + open[2].toInt() + 4, open[1].toInt() + 4);
  EXPECT_EQ(pressed.pixelColor(gap).rgb(), GetThemeColor(theme, 18).rgb()) << "toolbar background";
  const QPoint corner(snapshot[0].toInt() + snapshot[2].toInt() / 2 - 14, snapshot[1].toInt() + 2);
  EXPECT_NE(pressed.pixelColor(corner).rgb(), GetThemeColor(theme, 18).rgb()) << "the pressed face";
  EXPECT_EQ(pressed.pixelColor(corner).rgb(), QColor("#2d6fc0").rgb()) << "the pressed face";

  // A tool of an action that opens a box: About.
  Click(Middle(Tool(state, "ToolAbout")));
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["kind"].toString().contains("About")) << box["kind"].toString().toStdString();
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace WindowChromeGuiTests
