// A document's actions carried out in the running program as a person meets
// them: a click on a screen carries out nothing, a push button's rendition
// asks before its media leave for the desktop's player, and an Alt + click
// on a link to another local PDF file asks, then opens that file in a tab of
// ours.
#include "tests/app/gui/ToviGuiTest.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QUrl>
#include <gtest/gtest.h>

namespace ActionsGuiTests {

using ToviGuiTests::RunProgram;

class ActionsGui : public ToviGuiTests::ToviGuiTest {
protected:
  // Hand-written PDF bytes made whole by qpdf as files/name.
  void WriteFixed(const QString& name, const QByteArray& pdf) {
    QFile raw(Files("raw-" + name));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(pdf);
    raw.close();
    const int fixed = RunProgram("qpdf", {Files("raw-" + name), Files(name)});
    ASSERT_TRUE(fixed == 0 || fixed == 3);
  }
  QList<QJsonObject> Handovers() const {
    QList<QJsonObject> out;
    for (const QJsonObject& line : Probe())
      if (line.contains("handover"))
        out << line["handover"].toObject();
    return out;
  }
};

// Page 1 (200 x 600 points): a screen playing an embedded clip at the top
// left, a link to other.pdf beside it.
TEST_F(ActionsGui, AScreenClickDoesNothingAndALinkHandsAnotherLocalPdfToTheDesktopAfterAsking) {
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf",
                          Files("other.pdf")));
  const QByteArray clip = "not really a film";
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] /Annots [4 0 R 5 0 R] >> endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Screen /Rect [10 450 90 530] /P 3 0 R "
      "/A << /S /Rendition /OP 0 /AN 4 0 R /R << /S /MR /C << /S /MCD /CT (video/mp4) /D << /Type /Filespec "
      "/F (clip.mp4) /UF (clip.mp4) /EF << /F 6 0 R >> >> >> >> >> >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Link /Rect [110 450 190 530] /Border [0 0 0] "
      "/A << /S /GoToR /F (other.pdf) /D [0 /Fit] >> >> endobj\n"
      "6 0 obj << /Type /EmbeddedFile /Length " +
      QByteArray::number(clip.size()) + " >> stream\n" + clip +
      "\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  ASSERT_NO_FATAL_FAILURE(WriteFixed("actions.pdf", pdf));

  Start({Files("actions.pdf")});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 2; }, &state));
  // The selection tool: a click reaches the screen.
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  ClickAt(PagePixel(state, 1, 50, 110));
  Screenshot("screen-clicked");

  // The link: asked, then the file goes to the desktop. Its question is
  // the first box of all: the screen's click before it asked nothing.
  const QPoint at = PagePixel(state, 1, 150, 110);
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(
      RunProgram("xdotool",
                 {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y() + 1), "mousemove", "--sync",
                  QString::number(at.x()), QString::number(at.y()), "keydown", "alt", "click", "1", "keyup", "alt"},
                 XEnv()),
      0);
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["text"].toString().contains("other.pdf")) << box["text"].toString().toStdString();
  EXPECT_EQ(Boxes(QString(), nullptr), 1);
  ASSERT_EQ(RunProgram("xdotool", {"key", "alt+y"}, XEnv()), 0);
  ASSERT_TRUE(ToviGuiTests::Poll([&]() { return QFile::exists(m_root + "/xdg-open.log"); }));
  QFile log(m_root + "/xdg-open.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString opened = QString::fromUtf8(log.readAll()).trimmed();
  const QString handedFile = QUrl(opened).isLocalFile() ? QUrl(opened).toLocalFile() : opened;
  EXPECT_EQ(QFileInfo(handedFile).canonicalFilePath(), QFileInfo(Files("other.pdf")).canonicalFilePath())
      << opened.toStdString();
  Screenshot("link-other-pdf-handed");
  for (const QJsonObject& handed : Handovers())
    EXPECT_FALSE(handed["url"].toString().contains("clip")) << "the screen's media are not handed over";
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+q"}, XEnv()), 0);
  EXPECT_EQ(FinishProcess(), 0);
}

// A form's push button whose action is a rendition of the screen beside it
// (200 x 600 points: the screen at the top, the button below) runs through
// the rendition's wrapper: a click asks before the media leave; No hands
// nothing over, Yes hands a copy of the clip, under a name of ours with its
// media type's suffix, to the desktop's player. Nothing says the action is
// not supported.
TEST_F(ActionsGui, APushButtonWithARenditionAsksThenHandsItsMediaOver) {
  const QByteArray clip = "not really a film";
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] /DA (/Helv 12 Tf 0 g) "
      "/DR << /Font << /Helv 7 0 R >> >> >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] /Annots [4 0 R 5 0 R] >> endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Screen /Rect [10 450 190 530] /P 3 0 R /T (Film) >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (Play) /F 4 /P 3 0 R "
      "/Rect [50 300 150 340] /DA (/Helv 12 Tf 0 g) /MK << /BG [0.8 0.8 1] /BC [0 0 1] /CA (Play) >> "
      "/A << /S /Rendition /OP 0 /AN 4 0 R /R << /S /MR /C << /S /MCD /CT (video/mp4) /D << /Type /Filespec "
      "/F (clip.mp4) /UF (clip.mp4) /EF << /F 6 0 R >> >> >> >> >> >> endobj\n"
      "6 0 obj << /Type /EmbeddedFile /Length " +
      QByteArray::number(clip.size()) + " >> stream\n" + clip +
      "\nendstream endobj\n"
      "7 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  ASSERT_NO_FATAL_FAILURE(WriteFixed("button.pdf", pdf));

  Start({Files("button.pdf")});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 1; }, &state));
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  // The button's middle: 100 points across, 280 down.
  ClickAt(PagePixel(state, 1, 100, 280));
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["text"].toString().contains("clip.mp4")) << box["text"].toString().toStdString();
  EXPECT_FALSE(box["text"].toString().contains("not supported")) << box["text"].toString().toStdString();
  Screenshot("button-media-question");
  // No: nothing leaves.
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["tabs"].toArray().size() == 1; }, &state));
  for (const QJsonObject& handed : Handovers())
    EXPECT_FALSE(handed["allowed"].toBool()) << handed["url"].toString().toStdString();
  EXPECT_FALSE(QFile::exists(m_root + "/xdg-open.log")) << "nothing before a Yes";

  // Again, and Yes: the copy of the clip goes to the desktop.
  // (Elsewhere on the button: a pointer that does not move keeps xdotool waiting.)
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ClickAt(PagePixel(state, 1, 110, 285));
  ASSERT_TRUE(WaitBox(2, &box));
  EXPECT_TRUE(box["text"].toString().contains("clip.mp4")) << box["text"].toString().toStdString();
  ASSERT_EQ(RunProgram("xdotool", {"key", "alt+y"}, XEnv()), 0);
  QJsonObject handed;
  ASSERT_TRUE(ToviGuiTests::Poll([&]() {
    for (const QJsonObject& h : Handovers())
      if (h["allowed"].toBool())
        handed = h;
    return !handed.isEmpty();
  }));
  EXPECT_TRUE(handed["url"].toString().startsWith("file://")) << handed["url"].toString().toStdString();
  EXPECT_TRUE(handed["url"].toString().endsWith(".mp4")) << handed["url"].toString().toStdString();
  EXPECT_FALSE(handed["url"].toString().endsWith("/clip.mp4")) << "the copy's name is ours, not the document's";
  ASSERT_TRUE(ToviGuiTests::Poll([&]() { return QFile::exists(m_root + "/xdg-open.log"); }));
  QFile log(m_root + "/xdg-open.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString opened = QString::fromUtf8(log.readAll()).trimmed();
  EXPECT_TRUE(opened.endsWith(".mp4")) << opened.toStdString();
  QFile copy(QUrl(opened).isLocalFile() ? QUrl(opened).toLocalFile() : opened);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << opened.toStdString();
  EXPECT_EQ(copy.readAll(), clip) << "the embedded clip itself";
  Screenshot("button-media-handed");
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+q"}, XEnv()), 0);
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace ActionsGuiTests
