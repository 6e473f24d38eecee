// Destinations followed in the running program under a virtual X server, as
// a person follows them: a bookmark clicked in the panel, a link Alt+clicked
// on the page. The view must show the place the destination names, not the
// top of its page: where that place lands is read from the probe's page
// rectangles and viewport.
#include "tests/app/gui/ToviGuiTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace DestinationsGuiTests {

using ToviGuiTests::RunProgram;

class DestinationsGui : public ToviGuiTests::ToviGuiTest {
protected:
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
  // An Alt click (a link followed whatever the tool) at a point (top-down
  // points) of a page.
  void AltClick(const QJsonObject& state, int page, double x, double y) {
    const QPoint at = PagePixel(state, page, x, y);
    ASSERT_FALSE(at.isNull()) << "page " << page << " is not on screen";
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(
        RunProgram("xdotool",
                   {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y() + 1), "mousemove", "--sync",
                    QString::number(at.x()), QString::number(at.y()), "keydown", "alt", "click", "1", "keyup", "alt"},
                   XEnv()),
        0);
  }
  static QRect Viewport(const QJsonObject& state) {
    const QJsonArray v = state["viewport"].toArray();
    return QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
  }
  int Finish() {
    Focus("^Tovi PDF Reader$");
    RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
    return FinishProcess();
  }
};

// 006's second "Bar" bookmark is /XYZ 124.802 569.627 null on page 3 of an A4
// page (qpdf reads it so); its heading must land at the view's top, on the
// page as it is and on the page turned a quarter by /Rotate 90, where the
// point's top-down place is (569.627, 124.802).
TEST_F(DestinationsGui, ABookmarkPutsItsXyzTopAtTheViewTop) {
  const double pageHeight = 841.89, left = 124.802, top = 569.627;
  QByteArray json;
  const QString source = QString(TOVI_CORPUS_DIR) + "/sample-files/006-pdflatex-outline/pdflatex-outline.pdf";
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=outlines", source}, {}, &json), 0);
  const QJsonArray outlines = QJsonDocument::fromJson(json).object()["outlines"].toArray();
  ASSERT_GE(outlines.size(), 5);
  const QJsonArray dest = outlines[4].toObject()["dest"].toObject()["/D"].toArray();
  ASSERT_EQ(outlines[4].toObject()["title"].toString(), "Bar");
  ASSERT_EQ(dest[1].toString(), "/XYZ");
  ASSERT_NEAR(dest[2].toDouble(), left, 0.01);
  ASSERT_NEAR(dest[3].toDouble(), top, 0.01);

  const QString plain = Files("outline.pdf"), turned = Files("outline-turned.pdf");
  ASSERT_TRUE(QFile::copy(source, plain));
  ASSERT_EQ(RunProgram("qpdf", {source, "--rotate=+90:3", turned}), 0);
  const struct {
    const char* name;
    QString file;
    double x, y;
  } cases[] = {{"upright", plain, left, pageHeight - top}, {"turned", turned, top, left}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start({c.file});
    QJsonObject state;
    // The outline asked for by the file opens folded: its tab shows it.
    ClickControl(state, "Bookmarks");
    ASSERT_TRUE(WaitDrawn(
        [](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["bookmarks"].toArray().size() >= 8; }, &state));
    // The document opens at the page's fit: two steps up make 100 %.
    for (int i = 0; i < 2 && state["zoom"].toDouble() < 1; ++i) {
      ViewMenuEntry("i");
      const double before = state["zoom"].toDouble();
      ASSERT_TRUE(WaitDrawn([before](const QJsonObject& s) { return s["zoom"].toDouble() > before; }, &state));
    }
    ASSERT_DOUBLE_EQ(state["zoom"].toDouble(), 1.0);
    // The list fills its panel below the header: its first row is near the
    // dock's top, with no empty band above it.
    const QJsonArray dock = state["docks"].toObject()["left"].toObject()["rect"].toArray();
    const QJsonArray firstRow = state["bookmarks"].toArray()[0].toArray();
    ASSERT_EQ(dock.size(), 4);
    EXPECT_LT(firstRow[2].toInt() - dock[1].toInt(), 100)
        << "first row at " << firstRow[2].toInt() << ", dock top at " << dock[1].toInt();
    const QJsonArray row = state["bookmarks"].toArray()[4].toArray();
    ASSERT_EQ(row[0].toString(), "Bar");
    ClickAt(QPoint(row[1].toInt() + 20, row[2].toInt() + row[4].toInt() / 2));
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 3; }, &state));
    Screenshot(QString("destination-bar-%1").arg(c.name));
    const QPoint heading = PagePixel(state, 3, c.x, c.y);
    ASSERT_FALSE(heading.isNull());
    EXPECT_LE(std::abs(heading.y() - Viewport(state).top()), 10)
        << "heading at " << heading.y() << ", view top at " << Viewport(state).top();
    EXPECT_DOUBLE_EQ(state["zoom"].toDouble(), 1.0) << "a null zoom keeps the zoom";
    EXPECT_EQ(Finish(), 0);
  }
}

// Links of a fixture (pages of 200 x 600 points, the last 600 x 800): /FitH shows the page at the
// width's fit with the destination's top at the view's top; a named /FitR
// (through the catalog's /Dests) fits its rectangle, centred, into the view.
TEST_F(DestinationsGui, FitHAndFitRLinksPlaceTheViewAsTheySay) {
  const QString file = Fixture(
      "fits",
      {"<< /Type /Catalog /Pages 2 0 R /Dests << /box [5 0 R /FitR 100 200 500 500] >> >>",
       "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] /Annots [6 0 R 7 0 R] >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 600] >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] >>",
       "<< /Type /Annot /Subtype /Link /Rect [10 550 60 590] /Border [0 0 0] /A << /S /GoTo /D [4 0 R /FitH 500] >> >>",
       "<< /Type /Annot /Subtype /Link /Rect [70 550 120 590] /Border [0 0 0] /Dest /box >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["items"].toArray().size() == 2; }, &state));

  AltClick(state, 1, 35, 30);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 2 && s["fit"].toInt() == 2; }, &state))
      << "the /FitH link fits the width";
  Screenshot("destination-fith");
  const QPoint fitTop = PagePixel(state, 2, 0, 600 - 500);
  EXPECT_LE(std::abs(fitTop.y() - Viewport(state).top()), 10)
      << "top at " << fitTop.y() << ", view top at " << Viewport(state).top();

  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+shift+Prior"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 1 && s["items"].toArray().size() == 2; },
                        &state));
  // The width's fit makes page 1 larger: the link is where its points are now.
  AltClick(state, 1, 95, 30);
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 3 && s["fit"].toInt() == 3; }, &state))
      << "the /FitR link zooms to its rectangle";
  Screenshot("destination-fitr");
  // The link's tool tip went with its page.
  EXPECT_TRUE(WaitState([](const QJsonObject& s) { return !s["tooltip"].toObject()["visible"].toBool(); }, &state))
      << "the tool tip of the link followed stays over page 3";
  const QRect port = Viewport(state);
  const QPoint a = PagePixel(state, 3, 100, 800 - 500), b = PagePixel(state, 3, 500, 800 - 200);
  const QRect box = QRect(a, b).normalized();
  EXPECT_LE(std::abs(box.center().x() - port.center().x()), 10);
  EXPECT_LE(std::abs(box.center().y() - port.center().y()), 10);
  EXPECT_TRUE(port.adjusted(-2, -2, 2, 2).contains(box))
      << "the rectangle " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
      << " is wholly in view " << port.x() << "," << port.y() << " " << port.width() << "x" << port.height();
  // The side that limits is filled (the zoom table's steps aside).
  const double fill = std::max(double(box.width()) / port.width(), double(box.height()) / port.height());
  EXPECT_GT(fill, 0.9) << "the rectangle fills the view on one side";
  EXPECT_EQ(Finish(), 0);
}

} // namespace DestinationsGuiTests
