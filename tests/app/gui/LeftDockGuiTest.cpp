// The left dock across document tabs, as a person uses it: its tabs clicked
// and its edge dragged under a virtual X server, the documents' tabs switched;
// the dock's panel, collapsed state and width read from the probe's "docks".
#include "tests/app/gui/ToviGuiTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>

namespace LeftDockGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

class LeftDockGui : public ToviGuiTests::ToviGuiTest {
protected:
  QString Corpus(const QString& path, const QString& name) {
    const QString copy = Files(name);
    EXPECT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/" + path, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
  }
  static QJsonObject Left(const QJsonObject& s) { return s["docks"].toObject()["left"].toObject(); }
  // The four-page corpus file drawn, then the thumbnails' control clicked.
  void OpenFourPagesAndShowThumbnails(QJsonObject* state) {
    Start({Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf")});
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4 && Left(s)["visible"].toBool(); },
                          state));
    ClickControl(*state, "Thumbnails");
  }
  static int Width(const QJsonObject& s) { return Left(s)["rect"].toArray()[2].toInt(); }
  void ClickTab(const QJsonObject& s, int index) {
    const QJsonArray r = s["tabRects"].toArray()[index].toArray();
    ClickAt(QPoint(r[0].toInt() + r[2].toInt() / 2, r[1].toInt() + r[3].toInt() / 2));
  }
  // The edge of the dock's splitter, from a snapshot.
  static QPoint DockEdge(const QJsonObject& s) {
    const QJsonArray r = Left(s)["rect"].toArray();
    return QPoint(r[0].toInt() + r[2].toInt() + 2, r[1].toInt() + r[3].toInt() / 2);
  }
  // The dock's edge pressed where the snapshot puts it and carried dx
  // pixels to the right in steps of 30, each step waited for in the probe's
  // width before the next motion or the release: each motion is seen by the
  // window and moves the edge.
  void DragEdge(QJsonObject& state, int dx) {
    const QPoint edge = DockEdge(state);
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(edge.x()), QString::number(edge.y()), "mousedown", "1"},
                         XEnv()),
              0);
    for (int step = 30; step <= dx; step += 30) {
      const int before = Width(state);
      ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(edge.x() + step), QString::number(edge.y())},
                           XEnv()),
                0);
      ASSERT_TRUE(WaitState([before](const QJsonObject& s) { return Width(s) > before; }, &state))
          << "the edge did not follow the pointer " << step << " pixels on; the width stayed " << before;
    }
    ASSERT_EQ(RunProgram("xdotool", {"mouseup", "1"}, XEnv()), 0);
  }
  void Screenshot(const QString& tag) {
    const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(shots);
    EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/leftdock-" + tag + ".png"}), 0);
  }
};

TEST_F(LeftDockGui, EachDocumentKeepsItsOwnPanelAndWidthAcrossTabSwitches) {
  const QString four = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf");
  const QString crazy = Corpus("021-pdfa/crazyones-pdfa.pdf", "crazyones.pdf");
  Start({four});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  // The second through the open dialog, as a person opens one.
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+o"}, XEnv()), 0);
  ASSERT_TRUE(Focus("^Open$"));
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", crazy}, XEnv()), 0);
  ASSERT_TRUE(Focus("^Open$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  // Neither asks for a panel: the second, current, starts collapsed.
  ASSERT_TRUE(WaitDrawn(
      [&crazy](const QJsonObject& s) {
        return s["tabs"].toArray().size() == 2 && s["current"].toInt() == 1 && s["file"].toString() == crazy &&
               Left(s)["visible"].toBool() &&
               Left(s)["collapsed"].toBool();
      },
      &state))
      << QJsonDocument(Probe().isEmpty() ? QJsonObject() : Probe().last()).toJson(QJsonDocument::Compact).left(3000).toStdString();
  const int collapsedWidth = Width(state);

  // The second document: its attachments, made wider by the dock's edge.
  ClickControl(state, "Attachments");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return !Left(s)["collapsed"].toBool() && Left(s)["index"].toInt() == 2; }, &state));
  const int startWidth = Width(state);
  EXPECT_GT(startWidth, collapsedWidth);
  // Widened by one drag of its edge, a step at a time.
  ASSERT_NO_FATAL_FAILURE(DragEdge(state, 150));
  ASSERT_TRUE(WaitDrawn([startWidth](const QJsonObject& s) { return Width(s) > startWidth + 100; }, &state));

  // The first document shows for the first time: collapsed, as its page mode asks.
  ClickTab(state, 0);
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["current"].toInt() == 0 && Left(s)["collapsed"].toBool(); }, &state));
  // The second document's width is the one it had when the tab was left.
  int crazyWidth = 0;
  for (const QJsonObject& line : Probe())
    if (line.contains("phase") && line["current"].toInt() == 1)
      crazyWidth = Width(line);
  EXPECT_GT(crazyWidth, startWidth + 100);
  EXPECT_EQ(Width(state), collapsedWidth);
  ClickControl(state, "Thumbnails");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return !Left(s)["collapsed"].toBool() && Left(s)["index"].toInt() == 0; }, &state));
  const int fourWidth = Width(state);
  EXPECT_LT(fourWidth, crazyWidth - 100);
  Screenshot("four");

  // Back and forth: each gets its own panel and width again.
  ClickTab(state, 1);
  ASSERT_TRUE(WaitDrawn(
      [crazyWidth](const QJsonObject& s) {
        return s["current"].toInt() == 1 && !Left(s)["collapsed"].toBool() && Left(s)["index"].toInt() == 2 &&
               Width(s) == crazyWidth;
      },
      &state))
      << "width " << Width(state) << " index " << Left(state)["index"].toInt();
  Screenshot("crazyones");
  ClickTab(state, 0);
  ASSERT_TRUE(WaitDrawn(
      [fourWidth](const QJsonObject& s) {
        return s["current"].toInt() == 0 && !Left(s)["collapsed"].toBool() && Left(s)["index"].toInt() == 0 &&
               Width(s) == fourWidth;
      },
      &state))
      << "width " << Width(state) << " index " << Left(state)["index"].toInt();

  // Collapsed on the first, it stays so on return; the second is untouched.
  ClickControl(state, "Thumbnails");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return Left(s)["collapsed"].toBool(); }, &state));
  ClickTab(state, 1);
  ASSERT_TRUE(WaitDrawn(
      [crazyWidth](const QJsonObject& s) {
        return s["current"].toInt() == 1 && !Left(s)["collapsed"].toBool() && Width(s) == crazyWidth;
      },
      &state));
  ClickTab(state, 0);
  ASSERT_TRUE(WaitDrawn(
      [collapsedWidth](const QJsonObject& s) {
        return s["current"].toInt() == 0 && Left(s)["collapsed"].toBool() && Width(s) == collapsedWidth;
      },
      &state));
  RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
  EXPECT_EQ(FinishProcess(), 0);
}

// The dock's edge pressed, carried and let go at once, as a quick hand (or
// a busy machine, delivering the motion and the release together) does: the
// window moves an edge on the turn after the motion, and the release, held
// back for it, leaves the dock as wide as where the pointer let go.
TEST_F(LeftDockGui, AnEdgeLetGoAtOnceAfterItsMotionEndsWhereThePointerLetGo) {
  QJsonObject state;
  ASSERT_NO_FATAL_FAILURE(OpenFourPagesAndShowThumbnails(&state));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !Left(s)["collapsed"].toBool(); }, &state));
  const int startWidth = Width(state);
  const QPoint edge = DockEdge(state);
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(edge.x()), QString::number(edge.y()), "mousedown", "1",
                        "mousemove", "--sync", QString::number(edge.x() + 90), QString::number(edge.y()), "mouseup",
                        "1"},
                       XEnv()),
            0);
  QJsonObject ended;
  ASSERT_TRUE(Poll([&]() {
    for (const QJsonObject& line : Probe())
      if (line["mark"].toString() == "edgeDragEnded") {
        ended = line;
        return true;
      }
    return false;
  })) << "the drag of the edge never ended";
  // The width as the drag ended (a snapshot read now can be one written
  // before the move).
  EXPECT_EQ(ended["leftWidth"].toInt(), startWidth + 90) << "the dock ends where the pointer let go";
  RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
  EXPECT_EQ(FinishProcess(), 0);
}

// The collapse button in a panel's header, clicked as a person clicks it:
// the dock folds to its tabs, on each panel, and its tab opens it again.
TEST_F(LeftDockGui, ThePanelHeadersCollapseButtonFoldsTheDockToItsTabs) {
  const QString four = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf");
  Start({four});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4 && Left(s)["visible"].toBool(); },
                        &state));
  ASSERT_TRUE(Left(state)["collapsed"].toBool()) << "no page mode: the dock starts folded";
  const int collapsedWidth = Width(state);
  EXPECT_FALSE(state["controls"].toObject().contains("Hide Side Panels")) << "no header while folded";
  for (const char* tab : {"Thumbnails", "Bookmarks", "Attachments"}) {
    SCOPED_TRACE(tab);
    ClickControl(state, tab);
    ASSERT_TRUE(WaitDrawn(
        [collapsedWidth](const QJsonObject& s) {
          return !Left(s)["collapsed"].toBool() && Width(s) > collapsedWidth &&
                 s["controls"].toObject().contains("Hide Side Panels");
        },
        &state));
    const int index = Left(state)["index"].toInt();
    if (QString(tab) == "Thumbnails")
      Screenshot("header");
    ClickControl(state, "Hide Side Panels");
    ASSERT_TRUE(WaitDrawn(
        [collapsedWidth, index](const QJsonObject& s) {
          return Left(s)["collapsed"].toBool() && Width(s) == collapsedWidth && Left(s)["index"].toInt() == index;
        },
        &state))
        << "folded by the header's button";
  }
  Screenshot("folded");
  RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
  EXPECT_EQ(FinishProcess(), 0);
}

// The thumbnails panel's menu, opened from its header and by a right click
// on the strip: Enlarge grows the thumbnails a step, Reduce shrinks them, and
// the right click picks no page.
// The strip's keys, as a person uses them after clicking a thumbnail: the
// click gives the strip the keyboard, the arrows and Home, End and Page Down
// move only its dotted frame, Return shows the framed page; Left and a key
// with Shift move nothing.
TEST_F(LeftDockGui, AfterAClickTheStripsKeysMoveItsFrameAndReturnShowsThePage) {
  QJsonObject state;
  ASSERT_NO_FATAL_FAILURE(OpenFourPagesAndShowThumbnails(&state));
  auto thumbnail = [](const QJsonObject& s) { return s["thumbnail"].toObject(); };
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray cells = thumbnail(s)["cells"].toArray();
        return cells.size() >= 2 && cells[1].toArray()[5].toBool();
      },
      &state));
  // How far below the viewport's top a page's top edge is on screen; none
  // while the page is not laid out there.
  auto pageTop = [](const QJsonObject& s, int page) -> std::optional<int> {
    for (const QJsonValue& v : s["onScreen"].toArray())
      if (v.toArray()[0].toInt() == page)
        return v.toArray()[2].toInt() - s["viewport"].toArray()[1].toInt();
    return std::nullopt;
  };
  const std::optional<int> secondBefore = pageTop(state, 2);
  ASSERT_TRUE(!secondBefore || *secondBefore > 100) << "page 2 starts out below the first";
  const QJsonArray second = thumbnail(state)["cells"].toArray()[1].toArray();
  ASSERT_EQ(second[0].toInt(), 2);
  ClickAt(QPoint(second[1].toInt() + second[3].toInt() / 2, second[2].toInt() + second[4].toInt() / 2));
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        return s["page"].toInt() == 2 && thumbnail(s)["selected"].toInt() == 2 && thumbnail(s)["focus"].toBool();
      },
      &state))
      << QJsonDocument(thumbnail(state)).toJson(QJsonDocument::Compact).toStdString();
  // The click moved the view itself: the page's top edge lies just under
  // the viewport's top, past the layout's margin only.
  const std::optional<int> secondAfter = pageTop(state, 2);
  ASSERT_TRUE(secondAfter.has_value()) << QJsonDocument(state["onScreen"].toArray()).toJson().toStdString();
  EXPECT_GE(*secondAfter, 0);
  EXPECT_LE(*secondAfter, 30);
  // Each key, then the frame (current), the selection and the view's page it leaves.
  struct Step {
    const char* key;
    int current, selected, page;
  };
  const Step steps[] = {{"Down", 3, 2, 2},   {"End", 4, 2, 2},    {"Down", 4, 2, 2},   {"Up", 3, 2, 2},
                        {"Left", 3, 2, 2},   {"Return", 3, 3, 3}, {"Home", 1, 3, 3},   {"Up", 1, 3, 3},
                        {"shift+End", 1, 3, 3}, {"ctrl+Return", 1, 1, 1}};
  for (const Step& step : steps) {
    ASSERT_EQ(RunProgram("xdotool", {"key", step.key}, XEnv()), 0);
    ASSERT_TRUE(WaitDrawn(
        [&](const QJsonObject& s) {
          return thumbnail(s)["current"].toInt() == step.current && thumbnail(s)["selected"].toInt() == step.selected &&
                 s["page"].toInt() == step.page && thumbnail(s)["focus"].toBool();
        },
        &state))
        << step.key << ": " << QJsonDocument(thumbnail(state)).toJson(QJsonDocument::Compact).toStdString();
  }
  // Page Down moves the frame by the cells wholly in sight.
  const int fully = thumbnail(state)["fullyVisible"].toInt();
  ASSERT_GT(fully, 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Next"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) { return thumbnail(s)["current"].toInt() == std::min(4, 1 + fully); }, &state))
      << QJsonDocument(thumbnail(state)).toJson(QJsonDocument::Compact).toStdString();
  EXPECT_EQ(thumbnail(state)["selected"].toInt(), 1);
  RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
  EXPECT_EQ(FinishProcess(), 0);
}

TEST_F(LeftDockGui, TheThumbnailsMenuEnlargesAndReducesTheThumbnails) {
  QJsonObject state;
  ASSERT_NO_FATAL_FAILURE(OpenFourPagesAndShowThumbnails(&state));
  auto thumbnail = [](const QJsonObject& s) { return s["thumbnail"].toObject(); };
  // The first cell's picture drawn, and its height on the screen.
  auto firstDrawn = [thumbnail](const QJsonObject& s, int height) {
    const QJsonArray cells = thumbnail(s)["cells"].toArray();
    return !cells.isEmpty() && cells[0].toArray()[0].toInt() == 1 && cells[0].toArray()[5].toBool() &&
           std::abs(cells[0].toArray()[4].toInt() - height) <= 1;
  };
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return firstDrawn(s, 123); }, &state))
      << QJsonDocument(thumbnail(state)).toJson().toStdString();
  EXPECT_DOUBLE_EQ(thumbnail(state)["zoom"].toDouble(), 1.0);
  auto menuEntry = [](const QJsonObject& s, const QString& text) {
    for (const QJsonValue& v : s["menu"].toArray())
      if (v.toArray()[0].toString() == text)
        return v.toArray();
    return QJsonArray();
  };
  auto clickEntry = [&](const QString& text) {
    ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return menuEntry(s, text).size() == 6; }, &state))
        << text.toStdString() << " is not in an open menu";
    const QJsonArray e = menuEntry(state, text);
    EXPECT_TRUE(e[1].toBool());
    // Straight to the pointer: the open menu holds it, no window is activated.
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(e[2].toInt() + e[4].toInt() / 2),
                                     QString::number(e[3].toInt() + e[5].toInt() / 2), "click", "1"},
                         XEnv()),
              0);
  };

  // The header's title button opens the menu; Enlarge: 1.25, the picture 150 k - 27 high.
  ClickControl(state, "Thumbnails menu");
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return s["menu"].toArray().size() == 2; }, &state));
  EXPECT_EQ(state["menu"].toArray()[0].toArray()[0].toString(), "Reduce Page Thumbnails");
  EXPECT_EQ(state["menu"].toArray()[1].toArray()[0].toString(), "Enlarge Page Thumbnails");
  Screenshot("thumbnails-menu");
  clickEntry("Enlarge Page Thumbnails");
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        return s["menu"].toArray().isEmpty() && thumbnail(s)["zoom"].toDouble() == 1.25 && firstDrawn(s, 161);
      },
      &state))
      << QJsonDocument(thumbnail(state)).toJson().toStdString();
  const QJsonArray big = thumbnail(state)["cells"].toArray()[0].toArray();
  EXPECT_NEAR(big[3].toInt(), qRound(595.0 / 842 * 160.5), 1);
  Screenshot("thumbnails-enlarged");

  // A right click on the second cell opens the same menu there; Reduce twice goes to 0.8.
  const int selected = thumbnail(state)["selected"].toInt();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return thumbnail(s)["cells"].toArray().size() >= 2; }, &state));
    const QJsonArray second = thumbnail(state)["cells"].toArray()[1].toArray();
    const QPoint at(second[1].toInt() + second[3].toInt() / 2, second[2].toInt() + second[4].toInt() / 2);
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click",
                                     "3"},
                         XEnv()),
              0);
    ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return s["menu"].toArray().size() == 2; }, &state));
    const QJsonArray first = state["menu"].toArray()[0].toArray();
    // The menu opens at the click.
    EXPECT_NEAR(first[2].toInt(), at.x(), 4);
    EXPECT_NEAR(first[3].toInt(), at.y(), 8);
    if (i == 0)
      Screenshot("thumbnails-right-click");
    clickEntry("Reduce Page Thumbnails");
    const double expected = i == 0 ? 1.0 : 0.8;
    ASSERT_TRUE(WaitDrawn(
        [&](const QJsonObject& s) {
          return s["menu"].toArray().isEmpty() && thumbnail(s)["zoom"].toDouble() == expected &&
                 firstDrawn(s, qRound(150 * expected - 27));
        },
        &state))
        << QJsonDocument(thumbnail(state)).toJson().toStdString();
  }
  EXPECT_EQ(thumbnail(state)["selected"].toInt(), selected) << "a right click picks no page";
  EXPECT_EQ(state["page"].toInt(), 1);
  Screenshot("thumbnails-reduced");

  // The footer's clockwise button turns the view and the thumbnails' pictures with it.
  const QJsonArray turn = state["footer"].toObject()["rotateCW"].toArray();
  ASSERT_GE(turn.size(), 4);
  const QJsonArray upright = thumbnail(state)["cells"].toArray()[0].toArray();
  ClickAt(QPoint(turn[0].toInt() + turn[2].toInt() / 2, turn[1].toInt() + turn[3].toInt() / 2));
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray cells = thumbnail(s)["cells"].toArray();
        return s["rotation"].toInt() == 90 && thumbnail(s)["rotation"].toInt() == 90 && !cells.isEmpty() &&
               cells[0].toArray()[5].toBool();
      },
      &state));
  const QJsonArray turned = thumbnail(state)["cells"].toArray()[0].toArray();
  EXPECT_NEAR(turned[3].toInt(), upright[4].toInt(), 1) << "on its side: as wide as it was high";
  EXPECT_NEAR(turned[4].toInt(), upright[3].toInt(), 1);
  Screenshot("thumbnails-turned");
  RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace LeftDockGuiTests
