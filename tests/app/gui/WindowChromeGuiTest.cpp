// The window's chrome in the running program under a virtual X server: the
// main toolbar's tools clicked as a person clicks them, their looks on the
// screen, and the document tabs. Pointer and keys come from xdotool; the
// program's state from its probe.
#include "app/Common/UIHelpers.h"
#include "tests/app/gui/ToviGuiTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <iostream>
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


  static QJsonArray Tool(const QJsonObject& s, const QString& name) { return s["toolbar"].toObject()[name].toArray(); }
  static QJsonArray Mode(const QJsonObject& s) { return s["mode"].toArray(); }
  static bool Opened(const QJsonObject& s) { return s["pages"].toInt() == 4 && s["idle"].toBool(); }

  // The middle of a tool on the screen.
  static QPoint Middle(const QJsonArray& tool) {
    return QPoint(tool[0].toInt() + tool[2].toInt() / 2, tool[1].toInt() + tool[3].toInt() / 2);
  }
  void Click(const QPoint& at) {
    // A move with --sync to where the pointer already is waits for a motion
    // that never comes: a second click at the same point only clicks.
    QStringList args;
    if (at != m_pointer)
      args << "mousemove" << "--sync" << QString::number(at.x()) << QString::number(at.y());
    args << "click" << "1";
    ASSERT_EQ(RunProgram("xdotool", args, XEnv()), 0);
    m_pointer = at;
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
    // A window announced by the probe can be painted a moment later: until
    // then the X server shows a black screen, which no window here paints.
    auto painted = [](const QImage& shot) {
      for (int y = 0; y < shot.height(); y += 16)
        for (int x = 0; x < shot.width(); x += 16)
          if (shot.pixel(x, y) != qRgb(0, 0, 0))
            return true;
      return false;
    };
    EXPECT_TRUE(Poll([&]() {
      return RunProgram("import", {"-display", m_display, "-window", "root", path}) == 0 && image.load(path) &&
             image.width() == 1600 && painted(image);
    }));
    return image;
  }

  void Type(const QString& windowName, const QString& text) {
    Focus(windowName);
    ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", text}, XEnv()), 0);
  }
  // Opens a file through Ctrl+O and waits for its tab to show its pages.
  void OpenThroughTheDialog(const QString& path, int tabs, int pages = 4) {
    Keys("ctrl+o");
    Focus("^Open$");
    Type("^Open$", path);
    Focus("^Open$");
    ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
    ASSERT_TRUE(WaitState([&](const QJsonObject& s) {
      return s["tabs"].toArray().size() == tabs && s["file"].toString() == path && s["pages"].toInt() == pages &&
             s["idle"].toBool();
    })) << path.toStdString();
  }
  static QStringList Tabs(const QJsonObject& state) {
    QStringList tabs;
    for (const QJsonValue& v : state["tabs"].toArray())
      tabs << v.toString();
    return tabs;
  }
  static QRect TabRect(const QJsonObject& s, int index) {
    const QJsonArray r = s["tabRects"].toArray()[index].toArray();
    return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
  }

  QString m_plain;
  QPoint m_pointer{-1, -1};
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
  m_pointer = QPoint(-1, -1);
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

// Drags what the stand-in file manager offers (a small Qt window, "Drag
// Source") onto target as a person does, letting go once the window has
// answered that it takes the files: the X drag protocol is a conversation, and
// a release before the answer cancels. The window reads the files from the
// source after the drop, so the source stays until the caller ends it. The
// last word of the source, "copy" or "none", goes to taken.
void DragFromFileManager(QProcess& source, const QStringList& offered, const QPoint& target, QByteArray& taken,
                         const QProcessEnvironment& env) {
  source.setProcessEnvironment(env);
  source.start(QString(TOVI_BIN_DIR) + "/dragsource", offered);
  ASSERT_TRUE(source.waitForStarted(ToviGuiTests::kDeadlineMs));
  QStringList moves{"mousemove", "80", "60", "mousedown", "1"};
  for (const QPoint& p : {QPoint(120, 90), QPoint(200, 150), QPoint(target.x() - 60, target.y()),
                          QPoint(target.x() - 20, target.y()), target})
    moves << "mousemove" << "--sync" << QString::number(p.x()) << QString::number(p.y());
  QByteArray said;
  auto hear = [&](const std::function<bool()>& enough) {
    return ToviGuiTests::Poll(
        [&]() {
          source.waitForReadyRead(100);
          said += source.readAllStandardOutput();
          return enough();
        },
        20000);
  };
  // The source's window is up once its name is found.
  ASSERT_TRUE(ToviGuiTests::Poll([&]() {
    QByteArray found;
    return RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Drag Source$"}, env, &found) == 0 &&
           !found.trimmed().isEmpty();
  }));
  ASSERT_EQ(RunProgram("xdotool", moves, env), 0);
  ASSERT_TRUE(hear([&]() { return said.contains("over copy"); })) << said.toStdString();
  ASSERT_EQ(RunProgram("xdotool", {"mouseup", "1"}, env), 0);
  ASSERT_TRUE(hear([&]() { return said.trimmed().endsWith("\ncopy") || said.trimmed().endsWith("\nnone"); }));
  taken = said.trimmed().split('\n').last();
}

// Qt's own words when the window lost a drop in the X conversation: on a busy
// server a leave and a new entry can come in one batch with the moves, and
// Qt, taking the newest move first, meets the drop with no widget under it.
// The source still says "copy" (its last answer), nothing of ours runs, and a
// person would drag again.
const char kDropLostByQt[] = "No drag target set.";

// Two files dragged from another program (a web link rides along) and let go
// over the window's toolbar: each opens in a tab of its own, in the drop's
// order, and the link is left out. A third let go over the page opens too.
TEST_F(WindowChrome, FilesDroppedOnTheWindowOrAPageOpenInTabsOfTheirOwn) {
  for (const char* name : {"b.pdf", "c.pdf", "d.pdf"})
    ASSERT_TRUE(QFile::copy(m_plain, Files(name)));
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState(Opened, &state));
  // Drags offered onto target until the window takes it (a drop Qt lost is
  // dragged again, at most twice), then waits for the tabs it opens.
  auto drop = [&](const QStringList& offered, const QPoint& target, int tabs, const char* what) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const int lost = StderrSoFar().count(kDropLostByQt);
      QProcess source;
      QByteArray taken;
      ASSERT_NO_FATAL_FAILURE(DragFromFileManager(source, offered, target, taken, XEnv()));
      EXPECT_EQ(taken, "copy") << what;
      ASSERT_TRUE(WaitState(
          [&](const QJsonObject& s) {
            return (s["tabs"].toArray().size() == tabs && s["pages"].toInt() == 4 && s["idle"].toBool()) ||
                   StderrSoFar().count(kDropLostByQt) > lost;
          },
          &state))
          << "tabs: " << Tabs(state).join(", ").toStdString()
          << "\nthe window's stderr: " << StderrSoFar().toStdString();
      if (StderrSoFar().count(kDropLostByQt) == lost)
        return;
      std::cout << "Qt lost the drop (" << what << "); dragged again" << std::endl;
    }
    ADD_FAILURE() << "Qt lost the drop three times: " << what;
  };
  // Over the toolbar, above the first tab: the window's own drop, not a view's.
  const QRect tab = TabRect(state, 0);
  ASSERT_NO_FATAL_FAILURE(drop({Files("b.pdf"), "https://example.org/x.pdf", Files("c.pdf")},
                               QPoint(tab.left() + 300, tab.top() - 40), 3, "the window took the drop"));
  EXPECT_EQ(Tabs(state), QStringList({"four-pages.pdf", "b.pdf", "c.pdf"}));
  Screen("dropped-two");
  // Over the page of the current tab: the view passes the drop on.
  ASSERT_NO_FATAL_FAILURE(
      drop({Files("d.pdf")}, QPoint(tab.left() + 400, tab.bottom() + 300), 4, "the page took the drop"));
  EXPECT_EQ(Tabs(state), QStringList({"four-pages.pdf", "b.pdf", "c.pdf", "d.pdf"}));
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

TEST_F(WindowChrome, DocumentTabsSitSideBySideAndADragReordersThem) {
  for (const char* name : {"b.pdf", "c.pdf"})
    ASSERT_TRUE(QFile::copy(m_plain, Files(name)));
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState(Opened, &state));
  OpenThroughTheDialog(Files("b.pdf"), 2);
  OpenThroughTheDialog(Files("c.pdf"), 3);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["current"].toInt() == 2; }, &state));
  EXPECT_EQ(Tabs(state), QStringList({"four-pages.pdf", "b.pdf", "c.pdf"}));
  // Side by side from the left, without gaps, each as wide as its title needs.
  const QRect a = TabRect(state, 0), b = TabRect(state, 1), c = TabRect(state, 2);
  EXPECT_EQ(b.left(), a.right() + 1);
  EXPECT_EQ(c.left(), b.right() + 1);
  EXPECT_EQ(a.top(), c.top());
  EXPECT_GT(a.width(), b.width()) << "the longer name makes the wider tab";
  EXPECT_EQ(a.height(), 24);
  const QImage three = Screen("tabs-three");
  {
    // The current tab opens into its page (no line below it); the others and
    // the bar stand on the bar's bottom line.
    using namespace Brevanteclor::Vyk;
    EXPECT_EQ(three.pixelColor(c.left() + 2, c.top() + 3).rgb(), GetThemeColor(Dark, 7).rgb()) << "current tab";
    EXPECT_EQ(three.pixelColor(c.left() + 2, c.bottom()).rgb(), GetThemeColor(Dark, 7).rgb()) << "open below";
    EXPECT_EQ(three.pixelColor(a.left() + 2, a.top() + 3).rgb(), GetThemeColor(Dark, 20).rgb()) << "other tab";
    EXPECT_EQ(three.pixelColor(a.left() + 2, a.bottom()).rgb(), GetThemeColor(Dark, 22).rgb()) << "its bottom line";
    EXPECT_EQ(three.pixelColor(a.right(), a.top() + 3).rgb(), GetThemeColor(Dark, 22).rgb()) << "its right line";
    EXPECT_EQ(three.pixelColor(c.right() + 40, c.top() + 3).rgb(), GetThemeColor(Dark, 20).rgb()) << "the bar";
    EXPECT_EQ(three.pixelColor(c.right() + 40, c.bottom()).rgb(), GetThemeColor(Dark, 22).rgb()) << "bar's line";
  }

  // The first tab dragged right past the middle of the second: the press
  // shows its document, the two tabs change places, and the dragged document
  // stays the one shown.
  const int y = a.center().y();
  const int grab = a.left() + 20;
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(grab), QString::number(y), "mousedown", "1",
                        "mousemove", "--sync", QString::number(grab + 10), QString::number(y), "mousemove", "--sync",
                        QString::number(grab + b.width() / 2 + 20), QString::number(y), "mousemove", "--sync",
                        QString::number(grab + b.width() + 5), QString::number(y), "mouseup", "1"},
                       XEnv()),
            0);
  m_pointer = QPoint(-1, -1);
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        return Tabs(s) == QStringList({"b.pdf", "four-pages.pdf", "c.pdf"}) && s["current"].toInt() == 1 &&
               s["file"].toString() == m_plain && TabRect(s, 1).left() == TabRect(s, 0).right() + 1;
      },
      &state))
      << "tabs " << Tabs(state).join(", ").toStdString();
  EXPECT_EQ(TabRect(state, 0).left(), a.left()) << "b took the first slot";
  Screen("tabs-reordered");

  // A click on the third tab shows its document.
  const QRect third = TabRect(state, 2);
  Click(QPoint(third.left() + 12, third.center().y()));
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) { return s["current"].toInt() == 2 && s["file"].toString() == Files("c.pdf"); }));
  // Its close button (at its right end) closes it; the tab before it is current.
  Click(QPoint(third.right() - 5 - 8, third.center().y()));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().size() == 2; }, &state));
  EXPECT_EQ(Tabs(state), QStringList({"b.pdf", "four-pages.pdf"}));
  EXPECT_EQ(state["current"].toInt(), 1);
  EXPECT_EQ(state["file"].toString(), m_plain);
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

TEST_F(WindowChrome, TheStartPageListsRecentFilesOpensThemAndSwitchesTheTheme) {
  Start({});
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["startPage"].toObject()["current"].toBool(); }, &state));
  QJsonObject start = state["startPage"].toObject();
  EXPECT_TRUE(Tabs(state).isEmpty()) << "no document tab";
  ASSERT_EQ(start["recent"].toArray().size(), 10) << "always ten rows";
  for (const QJsonValue& row : start["recent"].toArray())
    EXPECT_TRUE(row.toArray()[0].toString().isEmpty());
  EXPECT_TRUE(state["themeButtons"].toObject()["ThemeDark"].toArray()[4].toBool());
  EXPECT_FALSE(state["themeButtons"].toObject()["ThemeLight"].toArray()[4].toBool());
  const QImage dark = Screen("start-page-dark");

  // A file opened: its tab is current; the home tab brings the start page
  // back, which lists the file first.
  OpenThroughTheDialog(m_plain, 1);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["startPage"].toObject()["current"].toBool(); }, &state));
  const QJsonArray home = state["startPage"].toObject()["tab"].toArray();
  const QPoint homeButton(home[0].toInt() + 4 + 8, home[1].toInt() + home[3].toInt() / 2);
  EXPECT_EQ(TabRect(state, 0).left(), home[0].toInt() + home[2].toInt()) << "the document tab follows the home tab";
  Click(homeButton);
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["startPage"].toObject()["current"].toBool() &&
               s["startPage"].toObject()["recent"].toArray()[0].toArray()[0].toString() == "four-pages.pdf";
      },
      &state));
  EXPECT_TRUE(state["startPage"].toObject()["recent"].toArray()[1].toArray()[0].toString().isEmpty());

  // The document's tab closed: the start page stays; its first row opens the file again.
  const QRect doc = TabRect(state, 0);
  Click(QPoint(doc.right() - 5 - 8, doc.center().y()));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().isEmpty(); }, &state));
  EXPECT_TRUE(state["startPage"].toObject()["current"].toBool());
  const QJsonArray row = state["startPage"].toObject()["recent"].toArray()[0].toArray();
  Click(QPoint(row[1].toInt() + 10, row[2].toInt() + row[4].toInt() / 2));
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) { return Tabs(s) == QStringList({"four-pages.pdf"}) && Opened(s); }, &state));

  // The light theme, chosen on the start page, recolours the window at once.
  Click(homeButton);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["startPage"].toObject()["current"].toBool(); }, &state));
  const QJsonArray light = state["themeButtons"].toObject()["ThemeLight"].toArray();
  Click(QPoint(light[0].toInt() + light[2].toInt() / 2, light[1].toInt() + light[3].toInt() / 2));
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["startPage"].toObject()["theme"].toInt() == 1 &&
               s["themeButtons"].toObject()["ThemeLight"].toArray()[4].toBool() &&
               !s["themeButtons"].toObject()["ThemeDark"].toArray()[4].toBool();
      },
      &state));
  const QImage bright = Screen("start-page-light");
  using namespace Brevanteclor::Vyk;
  // A point of the page's background, off the cells, and one of the toolbar's.
  const QPoint background(home[0].toInt() + 40, home[1].toInt() + home[3].toInt() + 40);
  EXPECT_EQ(dark.pixelColor(background).rgb(), GetThemeColor(Dark, 7).rgb());
  EXPECT_EQ(bright.pixelColor(background).rgb(), GetThemeColor(Light, 7).rgb());
  const QJsonArray open = Tool(state, "ToolOpen");
  const QPoint bar(open[0].toInt() + open[2].toInt() + 4, open[1].toInt() + 4);
  EXPECT_EQ(dark.pixelColor(bar).rgb(), GetThemeColor(Dark, 18).rgb());
  EXPECT_EQ(bright.pixelColor(bar).rgb(), GetThemeColor(Light, 18).rgb());

  // The home tab's close button collapses it; the page keeps only its background.
  Click(QPoint(home[0].toInt() + home[2].toInt() - 5 - 8, home[1].toInt() + home[3].toInt() / 2));
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["startPage"].toObject()["collapsed"].toBool() && !s["startPage"].toObject()["contentShown"].toBool();
      },
      &state));
  EXPECT_LT(state["startPage"].toObject()["tab"].toArray()[2].toInt(), home[2].toInt()) << "only the home button";
  EXPECT_EQ(Tabs(state), QStringList({"four-pages.pdf"}));
  const QImage collapsed = Screen("start-page-collapsed");
  EXPECT_EQ(collapsed.pixelColor(background).rgb(), GetThemeColor(Light, 32).rgb());
  Click(homeButton);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    return !s["startPage"].toObject()["collapsed"].toBool() && s["startPage"].toObject()["contentShown"].toBool();
  }));
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);

  // The theme is kept for the next start.
  Start({});
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["startPage"].toObject()["current"].toBool(); }, &state));
  EXPECT_EQ(state["startPage"].toObject()["theme"].toInt(), 1);
  EXPECT_TRUE(state["themeButtons"].toObject()["ThemeLight"].toArray()[4].toBool());
  // The footer's theme button switches back, and the start page's choice follows.
  Focus("^Tovi PDF Reader$");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["toolbar"].toObject().contains("ToolOpen"); }, &state));
  OpenThroughTheDialog(m_plain, 1);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["footer"].toObject().contains("theme"); }, &state));
  const QJsonArray themeButton = state["footer"].toObject()["theme"].toArray();
  Click(Middle(themeButton));
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["startPage"].toObject()["theme"].toInt() == 0 &&
               s["themeButtons"].toObject()["ThemeDark"].toArray()[4].toBool();
      },
      &state));
  const QImage back = Screen("footer-theme-dark");
  EXPECT_EQ(back.pixelColor(bar).rgb(), GetThemeColor(Dark, 18).rgb()) << "the toolbar is dark again";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// A signed file (cosprobe signs it with an openssl test key): its tab shows
// the signature mark, an unsigned one's does not, and a click on the mark
// brings the signatures panel forward.
TEST_F(WindowChrome, ASignedDocumentsTabCarriesTheSignatureMarkThatOpensTheSignatures) {
  const QString source = Files("unsigned.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/021-pdfa/crazyones-pdfa.pdf", source));
  const QString file = Files("signed.pdf");
  ASSERT_NO_FATAL_FAILURE(SignCopy(source, file, "Tabs Test"));
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState(Opened, &state));
  OpenThroughTheDialog(file, 2, 1);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabMarks"].toArray().size() == 2; }, &state));
  EXPECT_TRUE(state["tabMarks"].toArray()[0].toArray().isEmpty() ||
              state["tabMarks"].toArray()[0].toArray()[2].toInt() == 0)
      << "an unsigned document has no mark";
  const QJsonArray mark = state["tabMarks"].toArray()[1].toArray();
  ASSERT_EQ(mark.size(), 4);
  EXPECT_EQ(mark[2].toInt(), 14) << "the mark is shown";
  const QRect tab = TabRect(state, 1);
  EXPECT_GE(mark[0].toInt(), tab.left());
  EXPECT_LT(mark[0].toInt() + 14, tab.right());
  Screen("tabs-signed");
  // The first tab is made current; the mark of the second brings its tab
  // and the signatures forward.
  const QRect first = TabRect(state, 0);
  Click(QPoint(first.left() + 20, first.center().y()));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["current"].toInt() == 0; }, &state));
  const QJsonArray at = state["tabMarks"].toArray()[1].toArray();
  Click(QPoint(at[0].toInt() + 7, at[1].toInt() + 7));
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        return s["current"].toInt() == 1 && s["file"].toString() == file &&
               s["docks"].toObject()["right"].toObject()["current"].toString() == "Digital Signatures";
      },
      &state))
      << "the signatures panel";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The footer's controls, as the probe shows them: enabled with a document,
// off on the start page (no view), where a click on them does nothing; the
// theme button works throughout.
TEST_F(WindowChrome, TheFooterIsOffOnTheStartPageAndBackWithTheDocumentAndTheThemeButtonAlwaysWorks) {
  // (First and previous follow their actions too, which are off on page 1.)
  const char* const controls[] = {"page", "next", "last", "rotateCW", "rotateCCW",
                                  "zoomIn", "zoomOut", "zoom", "singlePage", "singlePageContinuous",
                                  "twoPage", "twoPageContinuous", "SearchBox"};
  auto footer = [](const QJsonObject& s, const char* name) { return s["footer"].toObject()[name].toArray(); };
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) { return Opened(s) && footer(s, "next").size() == 5 && footer(s, "next")[4].toBool(); },
      &state));
  for (const char* name : controls)
    EXPECT_TRUE(footer(state, name)[4].toBool()) << name;
  EXPECT_TRUE(footer(state, "theme")[4].toBool());
  const QImage withDocument = Screen("footer-with-document");

  // The home tab: no view, so nothing of the footer but the theme button.
  const QJsonArray home = state["startPage"].toObject()["tab"].toArray();
  const QPoint homeButton(home[0].toInt() + 4 + 8, home[1].toInt() + home[3].toInt() / 2);
  Click(homeButton);
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        return s["startPage"].toObject()["current"].toBool() && footer(s, "next").size() == 5 &&
               !footer(s, "next")[4].toBool();
      },
      &state));
  for (const char* name : controls)
    EXPECT_FALSE(footer(state, name)[4].toBool()) << name;
  EXPECT_TRUE(footer(state, "theme")[4].toBool());
  // A click on the disabled next button moves no page.
  Click(Middle(footer(state, "next")));
  const QImage onStartPage = Screen("footer-on-start-page");

  // The theme button still switches the theme there.
  const int theme = state["startPage"].toObject()["theme"].toInt();
  Click(Middle(footer(state, "theme")));
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return s["startPage"].toObject()["theme"].toInt() != theme; },
                        &state));
  Click(Middle(footer(state, "theme")));
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return s["startPage"].toObject()["theme"].toInt() == theme; },
                        &state));

  // Back on the document: everything on again, still on page 1.
  const QRect doc = TabRect(state, 0);
  Click(QPoint(doc.left() + 20, doc.center().y()));
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        return !s["startPage"].toObject()["current"].toBool() && footer(s, "next")[4].toBool();
      },
      &state));
  for (const char* name : controls)
    EXPECT_TRUE(footer(state, name)[4].toBool()) << name;
  EXPECT_EQ(state["page"].toInt(), 1);
  // The disabled controls look different from the enabled ones.
  const QJsonArray next = footer(state, "next");
  const QRect nextRect(next[0].toInt(), next[1].toInt(), next[2].toInt(), next[3].toInt());
  EXPECT_NE(withDocument.copy(nextRect), onStartPage.copy(nextRect));
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace WindowChromeGuiTests

namespace WindowChromeGuiTests {

const char kContentServerScript[] = R"PY(
import functools, ssl, sys, threading
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

root, log_path = sys.argv[1], sys.argv[2]
lock = threading.Lock()

class Handler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        with lock, open(log_path, 'a') as log:
            log.write(self.path + '\n')
        super().do_GET()

server = ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
server.daemon_threads = True
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
)PY";

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The content server is a loopback https server whose test authority
// reaches the program only as its system store (SSL_CERT_FILE); the notice
// server a plain http one.
// The start page shows the downloaded picture, the toolbar banner rests
// there and shows the second entry once a document is in front, a click on it
// reaches the desktop (the stub xdg-open) with the entry's address, and the
// notice is fetched and taken in once.
TEST_F(WindowChrome, TheBannersShowTheContentServersEntriesAndOpenTheirLinks) {
  const QString d = Files("server");
  QDir().mkpath(d + "/www");
  const QString ext = d + "/ext.cnf";
  WriteFile(ext, "subjectAltName=IP:127.0.0.1\n");
  ASSERT_EQ(RunProgram("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key", "-out",
                                   d + "/ca.pem", "-days", "2", "-subj", "/CN=Tovi Banner Test Authority"}),
            0);
  ASSERT_EQ(RunProgram("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/server.key", "-out",
                                   d + "/server.csr", "-subj", "/CN=127.0.0.1"}),
            0);
  ASSERT_EQ(RunProgram("openssl", {"x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.pem", "-CAkey",
                                   d + "/ca.key", "-CAcreateserial", "-out", d + "/server.pem", "-days", "2",
                                   "-extfile", ext}),
            0);
  WriteFile(d + "/server.py", kContentServerScript);
  QProcess server;
  server.start("python3", {d + "/server.py", d + "/www", d + "/requests.log", d + "/server.pem", d + "/server.key"});
  ASSERT_TRUE(server.waitForStarted(ToviGuiTests::kDeadlineMs));
  ASSERT_TRUE(Poll([&]() { return server.canReadLine() || server.waitForReadyRead(100); }));
  const int port = QString::fromLatin1(server.readLine()).trimmed().toInt();
  ASSERT_GT(port, 0);
  const QString url = QString("https://127.0.0.1:%1").arg(port);
  QDir().mkpath(d + "/plain");
  QProcess noticeServer;
  noticeServer.start("python3", {d + "/server.py", d + "/plain", d + "/notice-requests.log"});
  ASSERT_TRUE(noticeServer.waitForStarted(ToviGuiTests::kDeadlineMs));
  ASSERT_TRUE(Poll([&]() { return noticeServer.canReadLine() || noticeServer.waitForReadyRead(100); }));
  const int noticePort = QString::fromLatin1(noticeServer.readLine()).trimmed().toInt();
  ASSERT_GT(noticePort, 0);
  const QString noticeUrl = QString("http://127.0.0.1:%1").arg(noticePort);
  for (const char* letter : {"d", "l"}) {
    const QString base = d + "/www/content/HUX/2.0/" + letter;
    WriteFile(base + "/toolbar/content.xml",
              QString("<toolbar><banner><line1>Spring</line1><line2>Offer A</line2><url>%1/a</url></banner>"
                      "<banner><line1>Summer</line1><line2>Offer B</line2><url>%1/b</url></banner></toolbar>")
                  .arg(url)
                  .toUtf8());
    WriteFile(base + "/startPage/content.xml", QString("<c><img>pic.svg</img><url>%1/start</url></c>").arg(url).toUtf8());
    WriteFile(base + "/startPage/pic.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"44\" height=\"40\" viewBox=\"0 0 44 40\">"
              "<rect width=\"44\" height=\"40\" fill=\"#ff00ff\"/><circle cx=\"22\" cy=\"20\" r=\"12\" "
              "fill=\"#00ff00\"/></svg>");
  }
  WriteFile(d + "/plain/notices/pentavorlask",
            QString("<Vyk><PN><ID>n1</ID><Line1><Text>Hello</Text></Line1><URL>%1/n</URL></PN></Vyk>").arg(url).toUtf8());
  WriteFile(m_root + "/home/.Brevanteclor Software/HUX/2.0/Options.UI.Main.xml",
            QString("<VykSettings><Network><ContentServer><_type_>10</_type_><_value_>%1</_value_></ContentServer>"
                    "<NoticeServer><_type_>10</_type_><_value_>%2</_value_></NoticeServer></Network></VykSettings>")
                .arg(url)
                .arg(noticeUrl)
                .toUtf8());
  m_extraEnv.insert("SSL_CERT_FILE", d + "/ca.pem");

  Start({});
  QJsonObject state;
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        const QJsonArray banner = s["banner"].toArray();
        return s["startPage"].toObject()["current"].toBool() && banner.size() == 9 && banner[8].toInt() == 2 &&
               s["startPage"].toObject()["banner"].toArray()[4].toBool() && s["notices"].toInt() == 1;
      },
      &state));
  EXPECT_FALSE(state["banner"].toArray()[2].toBool()) << "the toolbar banner rests on the start page";
  const QJsonArray picture = state["startPage"].toObject()["banner"].toArray();
  const QImage start = Screen("banner-start-page");
  // The picture is stretched over the start page's banner: magenta at its
  // corners, green in its middle.
  const QPoint corner(picture[0].toInt() + 3, picture[1].toInt() + 3);
  const QPoint middle(picture[0].toInt() + picture[2].toInt() / 2, picture[1].toInt() + picture[3].toInt() / 2);
  EXPECT_EQ(QColor(start.pixel(corner)), QColor(255, 0, 255));
  EXPECT_EQ(QColor(start.pixel(middle)), QColor(0, 255, 0));

  OpenThroughTheDialog(m_plain, 1);
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        const QJsonArray banner = s["banner"].toArray();
        return !s["startPage"].toObject()["current"].toBool() && banner[2].toBool() &&
               banner[0].toString() == "Summer";
      },
      &state));
  const QJsonArray banner = state["banner"].toArray();
  EXPECT_EQ(banner[1].toString(), "Offer B");
  EXPECT_EQ(banner[5].toInt(), 220);
  // The banner's own blue, once the toolbar's banner is painted (it is
  // announced shown a moment before its picture reaches the screen).
  const QPoint blue(banner[3].toInt() + 10, banner[4].toInt() + 4);
  QImage shown;
  Poll([&]() {
    shown = Screen("banner-toolbar");
    return QColor(shown.pixel(blue)) == QColor(17, 90, 168);
  });
  EXPECT_EQ(QColor(shown.pixel(blue)), QColor(17, 90, 168));
  Click(QPoint(banner[3].toInt() + banner[5].toInt() / 2, banner[4].toInt() + banner[6].toInt() / 2));
  EXPECT_TRUE(Poll([&]() {
    QFile log(m_root + "/xdg-open.log");
    return log.open(QIODevice::ReadOnly) && log.readAll().contains((url + "/b").toUtf8());
  }));
  // The notice that passed its checks is a button of its line in the
  // toolbar, just left of the banner; a click opens its address and
  // dismisses it.
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["noticeButton"].toArray().size() == 6; }, &state));
  const QJsonArray notice = state["noticeButton"].toArray();
  EXPECT_EQ(notice[0].toArray(), QJsonArray({"Hello"}));
  ASSERT_TRUE(notice[1].toBool());
  const QJsonArray besides = state["banner"].toArray();
  EXPECT_LE(notice[2].toInt() + notice[4].toInt(), besides[3].toInt()) << "left of the banner";
  EXPECT_LT(std::abs(notice[3].toInt() + notice[5].toInt() / 2 - (besides[4].toInt() + besides[6].toInt() / 2)), 20)
      << "in the banner's row";
  Click(QPoint(notice[2].toInt() + notice[4].toInt() / 2, notice[3].toInt() + notice[5].toInt() / 2));
  EXPECT_TRUE(Poll([&]() {
    QFile log(m_root + "/xdg-open.log");
    return log.open(QIODevice::ReadOnly) && log.readAll().contains((url + "/n").toUtf8());
  }));
  EXPECT_TRUE(WaitState([](const QJsonObject& s) { return !s["noticeButton"].toArray()[1].toBool(); }))
      << "dismissed";
  QFile requests(d + "/requests.log");
  ASSERT_TRUE(requests.open(QIODevice::ReadOnly));
  const QByteArray asked = requests.readAll();
  QFile noticeRequests(d + "/notice-requests.log");
  ASSERT_TRUE(noticeRequests.open(QIODevice::ReadOnly));
  EXPECT_EQ(noticeRequests.readAll().count("/notices/pentavorlask"), 1) << "one notice request per start";
  EXPECT_EQ(asked.count("/notices/pentavorlask"), 0);
  EXPECT_TRUE(asked.contains("/content/HUX/2.0/l/toolbar/content.xml"));
  EXPECT_TRUE(MappedFiles().contains("/libtovi_net.so")) << "the network module, loaded for the transfers";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
  server.kill();
  server.waitForFinished(5000);
  noticeServer.kill();
  noticeServer.waitForFinished(5000);
}

} // namespace WindowChromeGuiTests

namespace WindowChromeGuiTests {

// A window that goes on no network (no content or notice server) shows page 1
// without the network module, Poco's HTTP and TLS libraries or OpenSSL's TLS
// library mapped: they are loaded at the first transfer only.
TEST_F(WindowChrome, PageOneShowsWithoutTheNetworkLibrariesMapped) {
  Start({m_plain});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["exposed"].toBool(); }));
  const QByteArray maps = MappedFiles();
  ASSERT_TRUE(maps.contains("libQt5Widgets.so")) << "the process's own map";
  for (const char* library :
       {"/libtovi_net.so", "/libPocoNet.so", "/libPocoNetSSL.so", "/libPocoCrypto.so", "/libPocoUtil.so", "/libssl.so"})
    EXPECT_FALSE(maps.contains(library)) << library;
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The window taken off the screen while a document is open (as a minimised
// window is: unmapped) and brought back: nothing hangs, the pages are drawn
// again where they were, and the program ends cleanly.
TEST_F(WindowChrome, AWindowTakenOffTheScreenAndBackDrawsItsPagesAgain) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["exposed"].toBool(); }, &state));
  const QJsonArray before = state["onScreen"].toArray();
  QByteArray found;
  ASSERT_EQ(RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Tovi PDF Reader$"}, XEnv(), &found), 0);
  const QString id = QString::fromLatin1(found.simplified().split(' ').first());
  ASSERT_EQ(RunProgram("xdotool", {"windowunmap", "--sync", id}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["exposed"].toBool(); }));
  ASSERT_EQ(RunProgram("xdotool", {"windowmap", "--sync", id}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["exposed"].toBool(); }, &state));
  EXPECT_EQ(state["onScreen"].toArray(), before) << "the same pages in the same places";
  const QImage shown = Screen("window-mapped-again");
  const QJsonArray first = state["onScreen"].toArray()[0].toArray();
  // Page 1's paper is drawn white, not left black.
  EXPECT_EQ(QColor(shown.pixel(first[1].toInt() + 20, first[2].toInt() + 20)), QColor(255, 255, 255));
  // The keys still move the pages.
  Keys("ctrl+shift+Next");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 4; }));
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace WindowChromeGuiTests

namespace WindowChromeGuiTests {

// A long opening shows its tab with a progress dialog centred on the page;
// the tab's close button aborts the open, and once the worker has stopped the
// tab goes and the tab shown before is in front again.
TEST_F(WindowChrome, AnOpeningTabShowsItsProgressAndItsCloseButtonAbortsTheOpen) {
  // Long enough to open that the close button comes first (240,000 pages:
  // the opening reads no page for signatures, so a shorter one can end
  // before the click on a busy machine).
  const int kPages = 240000;
  const QString big = Files("long.pdf");
  QStringList ranges;
  for (int i = 0; i < kPages / 8; ++i)
    ranges << "1-4";
  // The file named twice: one argument of all the ranges would be too long.
  ASSERT_EQ(RunProgram("qpdf", {"--empty", "--pages", m_plain, ranges.join(','), m_plain, ranges.join(','), "--", big}),
            0);
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return Opened(s); }, &state));
  Keys("ctrl+o");
  Focus("^Open$");
  Type("^Open$", big);
  Focus("^Open$");
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        const QJsonArray dialog = s["opening"].toObject()["dialog"].toArray();
        // The new tab is placed once the bar's layout has had its pass:
        // until then it is not yet beside the first.
        return Tabs(s) == QStringList({"four-pages.pdf", "long.pdf"}) && s["current"].toInt() == 1 &&
               dialog.size() == 5 && dialog[4].toBool() && TabRect(s, 1).left() == TabRect(s, 0).right() + 1;
      },
      &state));
  // At once: the opening takes a few seconds.
  const QRect tab = TabRect(state, 1);
  Focus("^Tovi PDF Reader$");
  Click(QPoint(tab.right() - 5 - 8, tab.center().y()));
  const QJsonObject opening = state["opening"].toObject();
  const QJsonArray dialog = opening["dialog"].toArray(), page = opening["page"].toArray();
  // Centred on the page (to a pixel of rounding).
  EXPECT_NEAR(dialog[0].toInt() - page[0].toInt(), page[0].toInt() + page[2].toInt() - dialog[0].toInt() - dialog[2].toInt(), 1);
  EXPECT_NEAR(dialog[1].toInt() - page[1].toInt(), page[1].toInt() + page[3].toInt() - dialog[1].toInt() - dialog[3].toInt(), 1);
  // The message, with its moving dots.
  bool named = false;
  for (const QJsonValue& text : opening["texts"].toArray())
    named = named || text.toString().startsWith("Opening...");
  EXPECT_TRUE(named) << QJsonDocument(opening).toJson().toStdString();
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return Tabs(s) == QStringList({"four-pages.pdf"}); }, &state))
      << QJsonDocument(state).toJson().toStdString();
  EXPECT_EQ(state["current"].toInt(), 0);
  EXPECT_EQ(state["file"].toString(), m_plain) << "the tab shown before is in front again";
  EXPECT_EQ(state["pages"].toInt(), 4);
  for (const QJsonObject& line : Probe())
    EXPECT_NE(line["pages"].toInt(), kPages) << "the long file never became a tab";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The signatures and features panels behind the comments panel are built
// when their tabs are first clicked, not at start (the file has no signature
// fields): until then the probe says so and the dock is as wide as the
// comments panel in front; once clicked each is the panel in front, in a dock
// of the same place and width.
TEST_F(WindowChrome, TheFeaturesPanelBuiltWhenItsTabIsFirstClickedTakesTheDocksPlace) {
  Start({m_plain});
  QJsonObject state;
  auto right = [](const QJsonObject& s) { return s["docks"].toObject()["right"].toObject(); };
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) { return Opened(s) && right(s)["visible"].toBool() && right(s)["stackShown"].toBool(); },
      &state));
  EXPECT_FALSE(right(state)["allBuilt"].toBool()) << "built before its tab was clicked";
  EXPECT_EQ(right(state)["built"].toArray(), QJsonArray({"PDF Annotations"}));
  EXPECT_EQ(right(state)["current"].toString(), "PDF Annotations");
  const QJsonArray dock = right(state)["rect"].toArray();
  ASSERT_EQ(dock.size(), 4);
  ASSERT_NO_FATAL_FAILURE(ClickControl(state, "Pro Features"));
  ASSERT_TRUE(
      WaitDrawn([&](const QJsonObject& s) { return right(s)["current"].toString() == "Pro Features"; }, &state));
  EXPECT_EQ(right(state)["built"].toArray(), QJsonArray({"PDF Annotations", "Pro Features"}));
  EXPECT_FALSE(right(state)["allBuilt"].toBool());
  EXPECT_TRUE(right(state)["stackShown"].toBool());
  EXPECT_EQ(right(state)["rect"].toArray(), dock) << "the dock moved or changed its width";
  Screen("features-panel-built-on-click");
  ASSERT_NO_FATAL_FAILURE(ClickControl(state, "Digital Signatures"));
  ASSERT_TRUE(
      WaitDrawn([&](const QJsonObject& s) { return right(s)["current"].toString() == "Digital Signatures"; }, &state));
  EXPECT_TRUE(right(state)["allBuilt"].toBool());
  EXPECT_TRUE(right(state)["stackShown"].toBool());
  EXPECT_EQ(state["signatureCards"].toInt(), 0);
  EXPECT_EQ(right(state)["rect"].toArray(), dock) << "the dock moved or changed its width";
  Screen("signatures-panel-built-on-click");
  // Back to the comments panel: the dock keeps its place.
  ASSERT_NO_FATAL_FAILURE(ClickControl(state, "PDF Annotations"));
  ASSERT_TRUE(
      WaitDrawn([&](const QJsonObject& s) { return right(s)["current"].toString() == "PDF Annotations"; }, &state));
  EXPECT_EQ(right(state)["rect"].toArray(), dock);
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// A file named at start: the menus are made only when first asked for, the
// start page behind its tab is out of sight. A menu's shortcut answers
// before its menu was ever opened; the menu then opens with all its entries
// in order; the start page, first shown after the theme was switched
// meanwhile, lists the file and shows the theme switched to.
TEST_F(WindowChrome, MenusBuiltWhenFirstAskedForAndTheStartPageBehindATabAreCompleteAndRight) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return Opened(s) && s["startPage"].toObject().contains("current") && s["footer"].toObject().contains("theme");
      },
      &state));
  const QJsonObject hidden = state["startPage"].toObject();
  EXPECT_FALSE(hidden["current"].toBool());
  EXPECT_FALSE(hidden["contentShown"].toBool());
  EXPECT_EQ(hidden["recent"].toArray().size(), 10) << "its rows are there behind the document's tab";
  const int first = state["page"].toInt();

  // View > Last Page's shortcut, no menu opened yet.
  Keys("ctrl+shift+Next");
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        return s["page"].toInt() == s["pages"].toInt() && s["page"].toInt() > first && s["idle"].toBool();
      },
      &state));
  EXPECT_TRUE(state["menu"].toArray().isEmpty()) << "no menu was opened";

  // The View menu, opened by its letter for the first time.
  Keys("alt+v");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["menu"].toArray().isEmpty(); }, &state));
  QStringList entries;
  for (const QJsonValue& v : state["menu"].toArray())
    entries << v.toArray()[0].toString();
  EXPECT_EQ(entries, QStringList({"Hand Tool", "Selection Tool", "First Page", "Previous Page", "Next Page",
                                  "Last Page", "Go to Page...", "Zoom In", "Zoom Out", "Zoom To...",
                                  "Actual Size (100%)", "Fit Page", "Fit Width", "Clockwise", "Counterclockwise"}));
  int below = 0;
  for (const QJsonValue& v : state["menu"].toArray()) {
    const QJsonArray entry = v.toArray();
    ASSERT_EQ(entry.size(), 6) << entry[0].toString().toStdString();
    EXPECT_GE(entry[3].toInt(), below) << entry[0].toString().toStdString() << " below the one before";
    EXPECT_GT(entry[5].toInt(), 0);
    below = entry[3].toInt() + entry[5].toInt();
  }
  Screen("view-menu-first-opened");
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["menu"].toArray().isEmpty(); }, &state));
  // Opened again: the same entries, not twice.
  Keys("alt+v");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["menu"].toArray().isEmpty(); }, &state));
  EXPECT_EQ(state["menu"].toArray().size(), entries.size());
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["menu"].toArray().isEmpty(); }, &state));

  // The theme switched by the footer while the start page is out of sight.
  const int theme = state["startPage"].toObject()["theme"].toInt();
  Click(Middle(state["footer"].toObject()["theme"].toArray()));
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return s["startPage"].toObject()["theme"].toInt() != theme; },
                        &state));
  EXPECT_FALSE(state["startPage"].toObject()["contentShown"].toBool()) << "still behind the document";
  const QJsonArray home = state["startPage"].toObject()["tab"].toArray();
  Click(QPoint(home[0].toInt() + 4 + 8, home[1].toInt() + home[3].toInt() / 2));
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        const QJsonObject start = s["startPage"].toObject();
        return start["current"].toBool() && start["contentShown"].toBool() && start["recent"].toArray().size() == 10;
      },
      &state));
  const QJsonObject start = state["startPage"].toObject();
  EXPECT_EQ(start["recent"].toArray()[0].toArray()[0].toString(), "four-pages.pdf");
  EXPECT_TRUE(start["recent"].toArray()[1].toArray()[0].toString().isEmpty());
  const bool light = start["theme"].toInt() == 1;
  EXPECT_EQ(state["themeButtons"].toObject()["ThemeLight"].toArray()[4].toBool(), light);
  EXPECT_EQ(state["themeButtons"].toObject()["ThemeDark"].toArray()[4].toBool(), !light);
  // Laid out in the page's middle, on the page's background of that theme.
  const QJsonArray row = start["recent"].toArray()[0].toArray();
  EXPECT_GT(row[1].toInt(), home[0].toInt() + 40);
  EXPECT_GT(row[3].toInt(), 0);
  const QImage shot = Screen("start-page-first-shown");
  using namespace Brevanteclor::Vyk;
  const QPoint background(home[0].toInt() + 40, home[1].toInt() + home[3].toInt() + 40);
  EXPECT_EQ(shot.pixelColor(background).rgb(), GetThemeColor(light ? Light : Dark, 7).rgb());
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace WindowChromeGuiTests
