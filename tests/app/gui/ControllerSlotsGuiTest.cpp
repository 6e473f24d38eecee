// The window's commands for the current document as a person uses them:
// Page Setup asks over the window and leaves the document as it was, and the
// window still closes cleanly after (every connection broken first).
#include "tests/app/gui/ToviGuiTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <gtest/gtest.h>

namespace ControllerSlotsGuiTests {

using ToviGuiTests::RunProgram;

class ControllerSlotsGui : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    ToviGuiTest::SetUp();
    m_file = Files("four-pages.pdf");
    ASSERT_TRUE(
        QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", m_file));
  }
  static QJsonArray Tool(const QJsonObject& s, const QString& name) { return s["toolbar"].toObject()[name].toArray(); }
  static QPoint Middle(const QJsonArray& tool) {
    return QPoint(tool[0].toInt() + tool[2].toInt() / 2, tool[1].toInt() + tool[3].toInt() / 2);
  }

  QString m_file;
};

TEST_F(ControllerSlotsGui, PageSetupAsksOverTheWindowAndTheWindowStillClosesCleanly) {
  Start({m_file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["idle"].toBool(); }, &state));
  const QJsonArray mode = state["mode"].toArray();
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  const QPoint at = Middle(Tool(state, "ToolPageSetup"));
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"},
                       XEnv()),
            0);
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["kind"].toString().contains("PageSetup")) << box["kind"].toString().toStdString();
  Screenshot("page-setup-box");
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  // The box is gone and the document is as it was.
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        return s["pages"].toInt() == 4 && s["mode"].toArray() == mode && s["tabs"].toArray().size() >= 1;
      },
      &state));
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+q"}, XEnv()), 0);
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace ControllerSlotsGuiTests
