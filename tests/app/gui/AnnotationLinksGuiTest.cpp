// Links and attachments followed only when asked, in the running program
// under a virtual X server: Alt + click on a link goes to its page, asks before
// a web address reaches the desktop (the fixture's xdg-open only writes down
// what it gets) and opens nothing else; Alt + click on an attachment opens a
// private copy after a question, Alt + Shift + click saves its bytes.
#include "tests/app/gui/ToviGuiTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace AnnotationLinksGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

class AnnotationLinksGui : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    m_extraEnv.insert("USER", "tester");
    ToviGuiTest::SetUp();
  }

  // The objects (numbered from 1, the catalog first) written as a file and
  // mended by qpdf (which writes the cross-reference table).
  QString Fixture(const QString& name, const QList<QByteArray>& objects) {
    QByteArray pdf = "%PDF-1.7\n";
    for (int i = 0; i < objects.size(); ++i)
      pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
    QFile raw(Files(name + "-raw.pdf"));
    EXPECT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(pdf);
    raw.close();
    const int fixed = RunProgram("qpdf", {Files(name + "-raw.pdf"), Files(name + ".pdf")});
    EXPECT_TRUE(fixed == 0 || fixed == 3);
    return Files(name + ".pdf");
  }
  // An Alt (+ Shift) click at a point (top-down points) of page 1.
  void AltClick(const QJsonObject& state, double x, double y, bool shift = false) {
    const QPoint at = PagePixel(state, 1, x, y);
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    const QString keys = shift ? "alt+shift" : "alt";
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y() + 1), "mousemove",
                          "--sync", QString::number(at.x()), QString::number(at.y()), "keydown", keys, "click", "1",
                          "keyup", keys},
                         XEnv()),
              0);
  }
  // Keys sent to the newest window of a box's title (a box may share the
  // main window's title and lies over it).
  void BoxKeys(const QJsonObject& box, const QString& keys) {
    const QString title = "^" + QRegularExpression::escape(box["title"].toString()) + "$";
    // A box without a title has the keyboard as it opens.
    ASSERT_TRUE(box["title"].toString().isEmpty() || Poll([&]() {
      QByteArray found;
      if (RunProgram("xdotool", {"search", "--onlyvisible", "--name", title}, XEnv(), &found) != 0)
        return false;
      const QList<QByteArray> ids = found.simplified().split(' ');
      return !ids.isEmpty() && !ids.last().isEmpty() &&
             RunProgram("xdotool", {"windowfocus", "--sync", QString::fromLatin1(ids.last())}, XEnv()) == 0;
    }));
    ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
  }
  QByteArray Desktop() const {
    QFile log(m_root + "/xdg-open.log");
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
  }
  // The selection tool (the hand drags the page): clicks reach the items.
  void SelectionTool(QJsonObject* state) {
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(state));
  }
  QList<QJsonObject> Handovers() const {
    QList<QJsonObject> out;
    for (const QJsonObject& line : Probe())
      if (line.contains("handover"))
        out << line["handover"].toObject();
    return out;
  }
  int Finish() {
    Focus("^Tovi PDF Reader$");
    RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
    return FinishProcess();
  }
};

// Page 1 holds five links (rectangles in PDF points of a 200 x 600 page, so
// that page 3 is a page away on screen):
// a page of this document, a web address, a file, a script address and a
// program to start.
TEST_F(AnnotationLinksGui, AltClickGoesToAPageAsksBeforeTheWebAndOpensNothingElse) {
  const QString file = Fixture(
      "links",
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] /Annots [6 0 R 7 0 R 8 0 R 9 0 R 10 0 R] >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] >>",
       "<< /Type /Annot /Subtype /Link /Rect [10 550 60 590] /Border [0 0 0] /A << /S /GoTo /D [5 0 R /Fit] >> >>",
       "<< /Type /Annot /Subtype /Link /Rect [70 550 120 590] /Border [0 0 0] "
       "/A << /S /URI /URI (https://example.com/alt-click) >> >>",
       "<< /Type /Annot /Subtype /Link /Rect [130 550 180 590] /Border [0 0 0] "
       "/A << /S /URI /URI (file:///etc/passwd) >> >>",
       "<< /Type /Annot /Subtype /Link /Rect [10 490 60 530] /Border [0 0 0] "
       "/A << /S /URI /URI (javascript:alert\\(1\\)) >> >>",
       "<< /Type /Annot /Subtype /Link /Rect [70 490 120 530] /Border [0 0 0] /A << /S /Launch /F (evil.sh) >> >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 5; }, &state));
  SelectionTool(&state);

  // A page of this document: shown at once, nothing asked.
  AltClick(state, 35, 30);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 3; }, &state))
      << "the go-to link shows page 3";
  EXPECT_TRUE(Handovers().isEmpty());
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+shift+Prior"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 1; }, &state));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 5; }, &state));

  // The web address: asked first, then handed to the desktop.
  AltClick(state, 95, 30);
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["text"].toString().contains("https://example.com/alt-click")) << box["text"].toString().toStdString();
  EXPECT_TRUE(Desktop().isEmpty()) << "nothing before the answer";
  BoxKeys(box, "alt+y");
  ASSERT_TRUE(Poll([&]() { return Desktop().contains("https://example.com/alt-click"); }));

  // The others are refused with a word saying so, and reach nobody.
  const struct {
    double x, y;
    const char* target;
  } refused[] = {{155, 30, "file:///etc/passwd"}, {35, 90, "javascript:alert(1)"}, {95, 90, "evil.sh"}};
  int boxes = 1;
  for (const auto& r : refused) {
    SCOPED_TRACE(r.target);
    AltClick(state, r.x, r.y);
    ASSERT_TRUE(WaitBox(++boxes, &box));
    EXPECT_TRUE(box["text"].toString().contains(r.target)) << box["text"].toString().toStdString();
    EXPECT_FALSE(box["buttons"].toArray().contains("&Yes")) << "nothing to agree to";
    BoxKeys(box, "Return");
    ASSERT_TRUE(Poll([&]() {
      for (const QJsonObject& h : Handovers())
        if (h["url"].toString() == r.target)
          return !h["allowed"].toBool();
      return false;
    }));
  }
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(Desktop(), QByteArray("https://example.com/alt-click\n"));
}

// Alt + click follows a link whichever tool is chosen, the delete tool and
// the snapshot aside: with the hand the program starts with, and with placing
// tools armed (which then place nothing).
TEST_F(AnnotationLinksGui, AltClickFollowsALinkWithTheHandAndWithPlacingTools) {
  const QString file =
      Fixture("tools", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] /Annots [6 0 R] >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] >>",
                        "<< /Type /Annot /Subtype /Link /Rect [10 550 60 590] /Border [0 0 0] "
                        "/A << /S /GoTo /D [5 0 R /Fit] >> >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state));
  ASSERT_EQ(state["mode"].toArray()[0].toInt(), 2) << "the hand is the first tool";
  const struct {
    const char* control;
    int code;
  } tools[] = {{nullptr, 0}, {"Add Sticky Note", 2}, {"Add Highlight", 5}, {"Add Caret", 9}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.control ? tool.control : "hand");
    if (tool.control) {
      ClickControl(state, tool.control);
      const int code = tool.code;
      ASSERT_TRUE(WaitDrawn(
          [code](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, code, false}); }, &state));
    }
    AltClick(state, 35, 30);
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 3; }, &state))
        << "the go-to link shows page 3";
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+shift+Prior"}, XEnv()), 0);
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 1; }, &state));
    EXPECT_EQ(state["items"].toArray().size(), 1) << "the tool placed nothing";
  }
  EXPECT_EQ(Finish(), 0);
}

// Two attachments on page 1: a text file, and one whose name climbs out of
// its folder towards a desktop launcher.
TEST_F(AnnotationLinksGui, AttachmentsOpenAsPrivateCopiesAndSaveTheirBytes) {
  const QByteArray note = "Notes of the meeting\nline two\n", launcher = "[Desktop Entry]\nExec=sh -c evil\n";
  const QString file = Fixture(
      "attached",
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R] >>",
       "<< /Type /Annot /Subtype /FileAttachment /Rect [20 160 40 180] /Name /Paperclip "
       "/FS << /Type /Filespec /F (notes.txt) /UF (notes.txt) /EF << /F 6 0 R >> >> >>",
       "<< /Type /Annot /Subtype /FileAttachment /Rect [120 160 140 180] /Name /Paperclip "
       "/FS << /Type /Filespec /F (../../x.desktop) /UF (../../x.desktop) /EF << /F 7 0 R >> >> >>",
       "<< /Type /EmbeddedFile /Length " + QByteArray::number(note.size()) + " >>\nstream\n" + note + "\nendstream",
       "<< /Type /EmbeddedFile /Length " + QByteArray::number(launcher.size()) + " >>\nstream\n" + launcher +
           "\nendstream"});
  ASSERT_EQ(RunProgram("pdfdetach", {"-save", "1", "-o", Files("notes-pdfdetach.txt"), file}), 0);
  QFile detached(Files("notes-pdfdetach.txt"));
  ASSERT_TRUE(detached.open(QIODevice::ReadOnly));
  const QByteArray expected = detached.readAll();
  ASSERT_EQ(expected, note);
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 2; }, &state));
  SelectionTool(&state);

  // Opened: asked first, then a private copy goes to the desktop.
  AltClick(state, 30, 30);
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["text"].toString().contains("notes.txt")) << box["text"].toString().toStdString();
  EXPECT_TRUE(Desktop().isEmpty());
  BoxKeys(box, "alt+y");
  ASSERT_TRUE(Poll([&]() { return Desktop().contains("notes.txt"); }));
  // The desktop gets the copy as a file: address.
  const QString opened = QUrl(QString::fromUtf8(Desktop()).trimmed()).toLocalFile();
  QFile copy(opened);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << opened.toStdString();
  EXPECT_EQ(copy.readAll(), expected);
  EXPECT_EQ(QFileInfo(opened).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOther),
            QFile::Permissions());

  // The climbing launcher: kept to its last name in the private folder, not
  // executable and not opened.
  AltClick(state, 130, 30);
  ASSERT_TRUE(WaitBox(2, &box));
  BoxKeys(box, "alt+y");
  ASSERT_TRUE(WaitBox(3, &box));
  EXPECT_TRUE(box["text"].toString().contains("is not opened")) << box["text"].toString().toStdString();
  const QString kept = QFileInfo(opened).absolutePath() + "/~x.desktop";
  EXPECT_TRUE(box["text"].toString().contains(kept)) << box["text"].toString().toStdString();
  BoxKeys(box, "Return");
  ASSERT_TRUE(QFileInfo::exists(kept));
  EXPECT_EQ(QFileInfo(kept).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_FALSE(QFileInfo::exists(m_root + "/x.desktop"));
  EXPECT_FALSE(Desktop().contains("desktop")) << Desktop().toStdString();

  // Saved as: the bytes pdfdetach gives, under the name typed.
  const QString target = Files("saved-notes.txt");
  AltClick(state, 30, 30, true);
  ASSERT_TRUE(WaitBox(4, &box));
  BoxKeys(box, "ctrl+a");
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", target}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(Poll([&]() { return QFileInfo(target).size() == expected.size(); }));
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), expected);
  EXPECT_EQ(Finish(), 0);
}

} // namespace AnnotationLinksGuiTests
