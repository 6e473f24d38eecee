// Forms filled in the running program as a person fills them, under a virtual
// X server: fields on a page turned by /Rotate 90 lie where the page shows
// them, take clicks, typing and keys, and are saved so that pdftoppm draws
// the saved file as the window shows it; a list takes rows by click and
// Ctrl+click; a reset button brings every field back to its default in one
// undoable step. Keys and clicks come from xdotool, the state from the probe.
#include "tests/app/gui/ToviGuiTest.h"
#include "tests/tools/PixelDistance.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QRect>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

namespace FormFillingGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

// Letter pages: 612 x 792 points.
constexpr double kPageWidth = 612, kPageHeight = 792;

class FormFillingGui : public ToviGuiTests::ToviGuiTest {
protected:
  // A one-page form of Helvetica and ZapfDingbats: the page (pageExtra
  // added, e.g. "/Rotate 90") with a line of text and the widgets given, one
  // merged field and widget each (objects from 20, in that order).
  // extra: further objects, written as they are.
  QString MakeForm(const QString& name, const QByteArray& pageExtra, const QList<QByteArray>& widgets,
                   const QByteArray& extra = {}, const QByteArray& trailerExtra = {},
                   const QByteArray& formExtra = {}) {
    QByteArray refs;
    for (int i = 0; i < widgets.size(); ++i)
      refs += QByteArray::number(20 + i) + " 0 R ";
    const QByteArray text = "BT /F1 18 Tf 72 740 Td (A form to fill) Tj ET 0 0 1 RG 72 730 m 540 730 l S";
    QByteArray pdf = "%PDF-1.7\n";
    pdf += "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + refs +
           "] /DA (/Helv 12 Tf 0 g) /DR << /Font << /Helv 5 0 R /ZaDb 6 0 R >> >> " + formExtra + " >> >> endobj\n";
    pdf += "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n";
    pdf += "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
           "/Contents 4 0 R /Annots [" +
           refs + "] " + pageExtra + " >> endobj\n";
    pdf += "4 0 obj << /Length " + QByteArray::number(text.size()) + " >> stream\n" + text + "\nendstream endobj\n";
    pdf += "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> endobj\n";
    pdf += "6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >> endobj\n";
    for (int i = 0; i < widgets.size(); ++i)
      pdf += QByteArray::number(20 + i) + " 0 obj << /Type /Annot /Subtype /Widget /F 4 /P 3 0 R " + widgets[i] +
             " >> endobj\n";
    pdf += extra;
    pdf += "trailer << /Root 1 0 R " + trailerExtra + " >>\n%%EOF\n";
    QFile raw(Files("raw-" + name));
    EXPECT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(pdf);
    raw.close();
    const int fixed = RunProgram("qpdf", {raw.fileName(), Files(name)});
    EXPECT_TRUE(fixed == 0 || fixed == 3) << "qpdf rebuilds the cross-reference table";
    return Files(name);
  }

  void Keys(const QString& keys) {
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
  }
  void Type(const QString& text) {
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", text}, XEnv()), 0);
  }
  // Keys, or typed text, to a box: the newest visible window of its title
  // (it may be announced before it has the focus).
  void BoxInput(const QJsonObject& box, const QString& keys, bool type = false) {
    const QString title = "^" + QRegularExpression::escape(box["title"].toString()) + "$";
    ASSERT_TRUE(Poll(
        [&]() {
          QByteArray out;
          if (RunProgram("xdotool", {"search", "--onlyvisible", "--name", title}, XEnv(), &out) != 0)
            return false;
          const QStringList ids = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
          return !ids.isEmpty() && RunProgram("xdotool", {"windowfocus", "--sync", ids.last()}, XEnv()) == 0;
        }))
        << "no box " << title.toStdString();
    ASSERT_EQ(RunProgram("xdotool", type ? QStringList{"type", "--delay", "5", keys} : QStringList{"key", keys}, XEnv()),
              0);
  }
  static QJsonArray Item(const QJsonObject& s, int page) {
    for (const QJsonValue& v : s["onScreen"].toArray())
      if (v.toArray()[0].toInt() == page)
        return v.toArray();
    return QJsonArray();
  }
  // Page 1's point (u, v) as shown (points from its top left, the turn
  // applied: a /Rotate 90 page is 792 wide) in root window pixels, where the
  // page is now.
  QPoint OnScreen(double u, double v, bool turned) {
    QJsonObject now;
    EXPECT_TRUE(WaitDrawn([](const QJsonObject&) { return true; }, &now));
    const QJsonArray item = Item(now, 1);
    const double shownWidth = turned ? kPageHeight : kPageWidth, shownHeight = turned ? kPageWidth : kPageHeight;
    return QPoint(qRound(item[1].toDouble() + u / shownWidth * item[3].toDouble()),
                  qRound(item[2].toDouble() + v / shownHeight * item[4].toDouble()));
  }
  // PDF user space (origin at the bottom left) to the page as shown: a
  // quarter turn clockwise puts the page's bottom edge on the left.
  QPoint PdfOnScreen(double x, double y, bool turned) {
    return turned ? OnScreen(y, x, true) : OnScreen(x, kPageHeight - y, false);
  }
  void Click(const QPoint& at, const QString& modifier = QString()) {
    Focus("^Tovi PDF Reader$");
    QStringList args{"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
    if (!modifier.isEmpty())
      args << "keydown" << modifier;
    args << "click" << "1";
    if (!modifier.isEmpty())
      args << "keyup" << modifier;
    ASSERT_EQ(RunProgram("xdotool", args, XEnv()), 0);
  }
  QString Shot(const QString& name) {
    const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(shots);
    const QString shot = shots + "/" + name + ".png";
    EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shot}), 0);
    return shot;
  }
  // A part of page 1 on screen (part: page pixels as shown; empty: what the
  // viewport shows of the page) against pdftoppm's page at the view's
  // resolution, by the pixel-distance rule with mutool as the peer. In a
  // crop a few pixels wide (inkOnly) one pixel is a large share of the page,
  // so only the ink is judged there.
  void ExpectLooksLikePdftoppm(const QJsonObject& state, const QString& file, double shownWidth, QRect part,
                               const QString& tag, bool inkOnly = false) {
    const QJsonArray item = Item(state, 1);
    ASSERT_EQ(item.size(), 6);
    const QJsonArray port = state["viewport"].toArray();
    const int x = item[1].toInt(), y = item[2].toInt(), w = item[3].toInt(), h = item[4].toInt();
    const QRect seen = QRect(x, y, w, h).intersected(
        QRect(port[0].toInt(), port[1].toInt(), port[2].toInt(), port[3].toInt()));
    const QRect crop = part.isEmpty() ? seen : part.translated(x, y).intersected(seen);
    ASSERT_GT(crop.width(), 10) << tag.toStdString();
    ASSERT_GT(crop.height(), 10) << tag.toStdString();
    const double dpi = 96 * state["zoom"].toDouble();
    EXPECT_NEAR(w, shownWidth * dpi / 72, 1) << tag.toStdString();
    const QString geometry = QString("%1x%2+%3+%4").arg(crop.width()).arg(crop.height());
    ASSERT_EQ(RunProgram("convert", {Shot("form-" + tag), "-crop", geometry.arg(crop.x()).arg(crop.y()), "+repage",
                                     m_root + "/ours.ppm"}),
              0);
    const QString inPage = geometry.arg(crop.x() - x).arg(crop.y() - y);
    ASSERT_EQ(RunProgram("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", file,
                                      m_root + "/poppler"}),
              0);
    ASSERT_EQ(RunProgram("convert", {m_root + "/poppler.ppm", "-crop", inPage, "+repage", m_root + "/poppler-part.ppm"}),
              0);
    ASSERT_EQ(
        RunProgram("mutool", {"draw", "-q", "-r", QString::number(dpi), "-o", m_root + "/mupdf.ppm", file, "1"}), 0);
    ASSERT_EQ(RunProgram("convert", {m_root + "/mupdf.ppm", "-crop", inPage, "+repage", m_root + "/mupdf-part.ppm"}),
              0);
    namespace PD = Brevanteclor::PixelDistance;
    PD::Image ours, poppler, mupdf;
    ASSERT_TRUE(PD::Read((m_root + "/ours.ppm").toStdString(), ours));
    ASSERT_TRUE(PD::Read((m_root + "/poppler-part.ppm").toStdString(), poppler));
    ASSERT_TRUE(PD::Read((m_root + "/mupdf-part.ppm").toStdString(), mupdf));
    const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
    EXPECT_TRUE(result.sameSize) << tag.toStdString();
    if (inkOnly)
      EXPECT_LE(result.InkShare(), peers.InkShare() + 5)
          << tag.toStdString() << ": " << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
    else
      EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                  (result.PageShare() < 1 && result.InkShare() < 5))
          << tag.toStdString() << ": " << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
    EXPECT_GT(result.ink, 50u) << tag.toStdString() << ": the fields are drawn";
  }
};

// The widgets' values as the probe reports them: name -> values.
QMap<QString, QStringList> Widgets(const QJsonObject& state) {
  QMap<QString, QStringList> values;
  for (const QJsonValue& v : state["widgets"].toArray())
    values[v.toObject()["name"].toString()] << v.toObject()["value"].toString();
  return values;
}

QJsonObject Widget(const QJsonObject& state, const QString& name) {
  for (const QJsonValue& v : state["widgets"].toArray())
    if (v.toObject()["name"].toString() == name)
      return v.toObject();
  return QJsonObject();
}

std::function<bool(const QJsonObject&)> Shows(const QMap<QString, QString>& expected) {
  return [expected](const QJsonObject& s) {
    const QMap<QString, QStringList> shown = Widgets(s);
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (shown.value(it.key()) != QStringList{it.value()})
        return false;
    return true;
  };
}

std::function<bool(const QJsonObject&)> Current(const QString& name) {
  return [name](const QJsonObject& s) { return s["field"].toObject()["name"].toString() == name; };
}

// The acroform as qpdf reads it: full name -> [value texts..., /AS].
QMap<QString, QStringList> QpdfFields(const QString& file) {
  QMap<QString, QStringList> fields;
  QProcess qpdf;
  qpdf.start("qpdf", {"--json", "--json-key=acroform", file});
  if (!qpdf.waitForFinished(ToviGuiTests::kDeadlineMs))
    return fields;
  for (const QJsonValue& v :
       QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object()["acroform"].toObject()["fields"].toArray()) {
    const QJsonObject field = v.toObject();
    QStringList& entry = fields[field["fullname"].toString()];
    const QJsonValue value = field["value"];
    if (value.isArray())
      for (const QJsonValue& one : value.toArray())
        entry << one.toString();
    else
      entry << value.toVariant().toString();
    entry << field["annotation"].toObject()["appearancestate"].toString();
  }
  return fields;
}

// A page turned a quarter clockwise: a text field turned with it (/MK /R 90)
// reads upright and lies where the page shows it; a click goes into it,
// typed text and Tab commit it, Return checks the box that names a check
// glyph. The saved file passes qpdf, holds both values, and pdftoppm draws
// the fields as the window shows them.
TEST_F(FormFillingGui, FieldsOnATurnedPageLieWhereItShowsThemAndAreSavedAsTheWindowShowsThem) {
  const QString file = MakeForm(
      "turned.pdf", "/Rotate 90",
      {"/FT /Tx /T (Name) /DA (/Helv 14 Tf 0 0 0.6 rg) /Rect [250 300 280 520] /MK << /R 90 /BC [0 0 1] "
       "/BG [1 1 0.8] >> /BS << /W 1 >>",
       "/FT /Btn /T (Agree) /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 0.5 0 rg) /Rect [320 300 340 320] /MK << /R 90 "
       "/CA (4) /BC [0 0 1] /BG [1 1 1] >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  EXPECT_EQ(Item(state, 1)[3].toInt(), qRound(kPageHeight * 96 / 72)) << "the turned page is shown landscape";
  // The text field is 220 x 30 points on the turned page: 293 x 40 pixels,
  // its top left where the page's point (250, 300) is shown.
  const QPoint corner = PdfOnScreen(250, 300, true);
  bool placed = false;
  for (const QJsonValue& v : state["fieldRects"].toArray()) {
    const QJsonArray r = v.toArray();
    placed = placed || (std::abs(r[3].toInt() - 293) <= 2 && std::abs(r[4].toInt() - 40) <= 2 &&
                        std::abs(r[1].toInt() - corner.x()) <= 2 && std::abs(r[2].toInt() - corner.y()) <= 2);
  }
  EXPECT_TRUE(placed) << QJsonDocument(state["fieldRects"].toArray()).toJson().toStdString();

  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  Click(PdfOnScreen(265, 410, true));
  ASSERT_TRUE(WaitState(Current("Name")));
  Type("Turned 90");
  Keys("Tab");
  ASSERT_TRUE(WaitState(Current("Agree")));
  ASSERT_TRUE(WaitState(Shows({{"Name", "Turned 90"}}))) << "Tab committed the text";
  Keys("Return");
  ASSERT_TRUE(WaitState(Shows({{"Name", "Turned 90"}, {"Agree", "On"}}), &state));
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, false, false})) << "two edits, not saved";
  // A click on the page's empty space leaves the fields, then save.
  Click(PdfOnScreen(100, 100, true));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state))
      << "saved: clean";
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QMap<QString, QStringList> saved = QpdfFields(file);
  EXPECT_EQ(saved.value("Name").value(0), "u:Turned 90");
  EXPECT_EQ(saved.value("Agree"), QStringList({"/Yes", "/Yes"}));
  // The text field (shown points 300..520 across, 250..280 down, with a
  // margin), the check box's glyph (300..320, 320..340 less its border and the current
  // item's dashed frame), then the whole page in sight.
  const auto pixels = [](double x, double y, double w, double h) {
    const double k = 96.0 / 72;
    return QRect(qRound(x * k), qRound(y * k), qRound(w * k), qRound(h * k));
  };
  ExpectLooksLikePdftoppm(state, file, kPageHeight, pixels(296, 246, 228, 38), "turned-text");
  ExpectLooksLikePdftoppm(state, file, kPageHeight, pixels(304, 324, 12, 12), "turned-box", true);
  ExpectLooksLikePdftoppm(state, file, kPageHeight, QRect(), "turned-page");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// On a page turned a quarter clockwise a combo box's button and list turn
// with the field's text: a field laid out for the upright page shows its
// button at its lower end and opens its list to its left; one turned with
// the page (/MK /R 90) reads upright, its button at its right end and its
// list below. A row clicked in each is the value shown, saved and read back
// by qpdf.
TEST_F(FormFillingGui, CombosOnATurnedPageOpenTheirListsAlongTheirText) {
  const QString file = MakeForm(
      "turned-combos.pdf", "/Rotate 90",
      {"/FT /Ch /Ff 131072 /T (Along) /Opt [(One) (Two) (Three)] /V (One) /DA (/Helv 12 Tf 0 g) "
       "/Rect [100 300 220 330] /MK << /BG [1 1 0.8] /BC [0 0 1] >>",
       "/FT /Ch /Ff 131072 /T (Upright) /Opt [(One) (Two) (Three)] /V (One) /DA (/Helv 12 Tf 0 g) "
       "/Rect [250 450 280 570] /MK << /R 90 /BG [0.8 1 1] /BC [0 0 1] >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());

  // Shown 30 points wide and 120 down: the button covers the lowest 18.
  Click(PdfOnScreen(211, 315, true));
  const bool along = WaitState(Current("Along"));
  Shot("form-turned-combo-open");
  ASSERT_TRUE(along);
  // The rows lie left of the field, the first nearest to it, each about
  // 14 to 17 points: the second row's middle is 22 to 26 points out.
  Click(PdfOnScreen(160, 300 - 24, true));
  ASSERT_TRUE(WaitState(Shows({{"Along", "Two"}}), &state)) << QJsonDocument(state["widgets"].toArray()).toJson().toStdString();

  // Upright on screen, 120 wide and 30 down: the button at the right end.
  Click(PdfOnScreen(265, 561, true));
  const bool upright = WaitState(Current("Upright"));
  Shot("form-upright-combo-open");
  ASSERT_TRUE(upright);
  Click(PdfOnScreen(280 + 24, 510, true));
  ASSERT_TRUE(WaitState(Shows({{"Along", "Two"}, {"Upright", "Two"}}), &state))
      << QJsonDocument(state["widgets"].toArray()).toJson().toStdString();

  Click(PdfOnScreen(100, 100, true));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state))
      << "saved: clean";
  Shot("form-turned-combos-saved");
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QMap<QString, QStringList> saved = QpdfFields(file);
  EXPECT_TRUE(saved.value("Along").value(0).endsWith("Two")) << saved.value("Along").join(",").toStdString();
  EXPECT_TRUE(saved.value("Upright").value(0).endsWith("Two")) << saved.value("Upright").join(",").toStdString();
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// An editable combo box: a text typed over its value, then the list opened
// with the button and closed by a click beside it without a choice. The
// typed text is the field's value (sent once), saved as qpdf reads it.
TEST_F(FormFillingGui, AComboTextTypedThenItsListClosedWithoutAChoiceIsKept) {
  const QString file =
      MakeForm("typed-combo.pdf", "",
               {"/FT /Ch /Ff 393216 /T (Pick) /Opt [(One) (Two) (Three)] /V (One) /DA (/Helv 12 Tf 0 g) "
                "/Rect [100 600 300 624] /MK << /BG [1 1 1] /BC [0 0 0] >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn(Shows({{"Pick", "One"}}), &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  // Into the text part, its text replaced.
  Click(PdfOnScreen(150, 612, false));
  ASSERT_TRUE(WaitState(Current("Pick")));
  Keys("ctrl+a");
  Type("Zed");
  // The button, at the field's right end: the list opens under the field.
  Click(PdfOnScreen(294, 612, false));
  Shot("form-typed-combo-open");
  // A click on the page (in the window, above the field) away from the field
  // and its list.
  Click(PdfOnScreen(450, 700, false));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return Shows({{"Pick", "Zed"}})(s) && s["undo"].toArray()[0].toBool();
      },
      &state))
      << QJsonDocument(state["widgets"].toArray()).toJson().toStdString();
  Shot("form-typed-combo-kept");
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  EXPECT_EQ(QpdfFields(file).value("Pick").value(0), "u:Zed");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// A field is drawn once: by its item, not by the page picture under it as
// well. Its appearance is a half-transparent grey, so a second drawing would
// darken it well past what pdftoppm shows.
TEST_F(FormFillingGui, AFieldsHalfTransparentLookIsDrawnOnceAsPdftoppmDrawsIt) {
  const QByteArray shade = "/G0 gs 0 0 0 rg 0 0 100 100 re f";
  const QString file =
      MakeForm("shade.pdf", "", {"/FT /Tx /T (Shade) /V (x) /Rect [100 600 200 700] /AP << /N 30 0 R >>"},
               "30 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /ExtGState << /G0 << "
               "/Type /ExtGState /ca 0.5 >> >> >> /Length " +
                   QByteArray::number(shade.size()) + " >> stream\n" + shade + "\nendstream endobj\n");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 1; }, &state));
  const double k = 96.0 * state["zoom"].toDouble() / 72;
  // The field lies 100..200 across and 92..192 down (points as shown); the
  // crop keeps clear of its edges.
  ExpectLooksLikePdftoppm(state, file, kPageWidth, QRect(qRound(105 * k), qRound(97 * k), qRound(90 * k), qRound(90 * k)),
                          "half-transparent");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The page thumbnails show the fields through items of their own over a
// picture that leaves them out: the half-transparent field is as grey as
// pdftoppm draws the page at the thumbnail's size (not darker, as a second
// drawing would make it), and a box checked in the view is checked on its
// thumbnail too, and unchecked again by undo.
TEST_F(FormFillingGui, ThumbnailsShowEachFieldOnceAndTheValuesTheViewSets) {
  const QByteArray shade = "/G0 gs 0 0 0 rg 0 0 100 100 re f";
  const QString file = MakeForm(
      "thumbs.pdf", "",
      {"/FT /Tx /T (Shade) /V (x) /Rect [100 500 300 700] /AP << /N 30 0 R >>",
       "/FT /Btn /T (Agree) /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 0 0 rg) /Rect [350 500 550 700] /MK << /CA (4) >>"},
      "30 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /ExtGState << /G0 << "
      "/Type /ExtGState /ca 0.5 >> >> >> /Length " +
          QByteArray::number(shade.size()) + " >> stream\n" + shade + "\nendstream endobj\n");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  ClickControl(state, "Thumbnails");
  auto thumbnailDrawn = [](const QJsonObject& s) {
    const QJsonArray cells = s["thumbnail"].toObject()["cells"].toArray();
    return !cells.isEmpty() && cells[0].toArray()[5].toBool() &&
           s["thumbnail"].toObject()["fields"].toArray() == QJsonArray({QJsonArray({1, 2, 2})});
  };
  ASSERT_TRUE(WaitDrawn(thumbnailDrawn, &state)) << QJsonDocument(state["thumbnail"].toObject()).toJson().toStdString();
  namespace PD = Brevanteclor::PixelDistance;
  // The thumbnail's picture as the screen shows it.
  auto grab = [&](const QString& tag, PD::Image& image) {
    const QJsonArray cell = state["thumbnail"].toObject()["cells"].toArray()[0].toArray();
    const QString geometry =
        QString("%1x%2+%3+%4").arg(cell[3].toInt()).arg(cell[4].toInt()).arg(cell[1].toInt()).arg(cell[2].toInt());
    ASSERT_EQ(RunProgram("convert", {Shot("thumbnail-" + tag), "-crop", geometry, "+repage", m_root + "/thumb.ppm"}),
              0);
    ASSERT_TRUE(PD::Read((m_root + "/thumb.ppm").toStdString(), image));
  };
  PD::Image ours, poppler;
  grab("fields", ours);
  ASSERT_GT(ours.width, 40u);
  ASSERT_EQ(RunProgram("pdftoppm", {"-scale-to-x", QString::number(ours.width), "-scale-to-y",
                                    QString::number(ours.height), "-singlefile", file, m_root + "/thumb-poppler"}),
            0);
  ASSERT_TRUE(PD::Read((m_root + "/thumb-poppler.ppm").toStdString(), poppler));
  ASSERT_EQ(poppler.width, ours.width);
  // A pixel of the page (points from the top left) in both pictures.
  auto grey = [](const PD::Image& image, double u, double v) {
    const uint32_t x = uint32_t(u / kPageWidth * image.width), y = uint32_t(v / kPageHeight * image.height);
    return int(image.rgb[(size_t(y) * image.width + x) * 3 + 1]);
  };
  for (const auto& at : {QPointF(150, 150), QPointF(200, 200), QPointF(250, 130)}) {
    EXPECT_NEAR(grey(ours, at.x(), at.y()), grey(poppler, at.x(), at.y()), 16) << at.x() << "," << at.y();
    EXPECT_NEAR(grey(ours, at.x(), at.y()), 127, 20) << "half black, drawn once";
  }
  // The box's ink on the thumbnail (its middle), unchecked and checked.
  auto ink = [](const PD::Image& image) {
    int dark = 0;
    for (uint32_t y = uint32_t(142.0 / kPageHeight * image.height); y < uint32_t(242.0 / kPageHeight * image.height); ++y)
      for (uint32_t x = uint32_t(400.0 / kPageWidth * image.width); x < uint32_t(500.0 / kPageWidth * image.width); ++x)
        dark += image.rgb[(size_t(y) * image.width + x) * 3] < 128 ? 1 : 0;
    return dark;
  };
  EXPECT_EQ(ink(ours), 0) << "not checked yet";
  // The dock's tab took the focus with its click: the page gets it back
  // (a blank spot, with the hand) before the selection tool is chosen.
  Click(PdfOnScreen(300, 400, false));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  Click(PdfOnScreen(450, 600, false));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return Shows({{"Agree", "On"}})(s); }, &state));
  ASSERT_TRUE(WaitDrawn(thumbnailDrawn, &state));
  PD::Image checked;
  grab("checked", checked);
  EXPECT_GT(ink(checked), 20) << "the thumbnail shows the check";
  // Undo takes it off both, and leaves the document as it was.
  Keys("ctrl+z");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return Shows({{"Agree", "Off"}})(s); }, &state));
  ASSERT_TRUE(WaitDrawn(thumbnailDrawn, &state));
  PD::Image undone;
  grab("undone", undone);
  EXPECT_EQ(ink(undone), 0) << "the thumbnail shows the undo";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// A list that allows several rows: a click takes one, Ctrl+click adds a
// second, Ctrl+click on the first drops it. A typed city, then the reset
// button: every field is back at its default (the city's /DV, no rows, the
// box off) in one step; undo gives the filled form back, redo the reset, and
// a last undo is what Save writes.
TEST_F(FormFillingGui, AListTakesCtrlClickedRowsAndTheResetButtonClearsTheFormInOneUndoableStep) {
  const QString file = MakeForm(
      "reset.pdf", "",
      {"/FT /Tx /T (City) /V (Rome) /DV (Paris) /DA (/Helv 12 Tf 0 g) /Rect [100 650 300 675]",
       "/FT /Ch /Ff 2097152 /T (Toppings) /Opt [(Cheese) (Ham) (Olives) (Peppers)] /DA (/Helv 12 Tf 0 g) "
       "/Rect [100 500 250 620] /MK << /BC [0 0 0] >>",
       "/FT /Btn /T (Extra) /V /Yes /AS /Yes /DV /Off /DA (/ZaDb 0 Tf 0 g) /Rect [100 460 115 475] "
       "/MK << /CA (4) /BC [0 0 0] >>",
       "/FT /Btn /Ff 65536 /T (Reset) /Rect [100 400 200 430] /MK << /BG [0.8 0.8 0.8] /CA (Reset) >> "
       "/A << /S /ResetForm >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 4; }, &state));
  EXPECT_TRUE(WaitState(Shows({{"City", "Rome"}, {"Toppings", ""}, {"Extra", "On"}})));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QJsonArray rows = Widget(state, "Toppings")["rows"].toArray();
  ASSERT_EQ(rows.size(), 4);
  const auto row = [&](int i) {
    const QJsonArray r = rows[i].toArray();
    EXPECT_GT(r[3].toDouble(), 0) << "row " << i << " is in sight";
    return OnScreen(r[0].toDouble() + r[2].toDouble() / 2, r[1].toDouble() + r[3].toDouble() / 2, false);
  };
  Click(row(1));
  ASSERT_TRUE(WaitState(Shows({{"Toppings", "Ham"}})));
  Click(row(2), "ctrl");
  ASSERT_TRUE(WaitState(Shows({{"Toppings", "Ham\nOlives"}})));
  Click(row(1), "ctrl");
  ASSERT_TRUE(WaitState(Shows({{"Toppings", "Olives"}}), &state));
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, false, false}));

  Click(PdfOnScreen(290, 662, false));
  ASSERT_TRUE(WaitState(Current("City")));
  Keys("ctrl+a");
  Type("Oslo");
  Keys("Return");
  const QMap<QString, QString> filled{{"City", "Oslo"}, {"Toppings", "Olives"}, {"Extra", "On"}};
  const QMap<QString, QString> reset{{"City", "Paris"}, {"Toppings", ""}, {"Extra", "Off"}};
  ASSERT_TRUE(WaitState(Shows(filled)));
  Click(PdfOnScreen(150, 415, false));
  ASSERT_TRUE(WaitState(Shows(reset), &state)) << "the reset shows every default";
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, false, false}));
  Shot("form-reset");
  Keys("ctrl+z");
  ASSERT_TRUE(WaitState(Shows(filled), &state)) << "one undo gives the whole filled form back";
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, true, false}));
  Keys("ctrl+y");
  ASSERT_TRUE(WaitState(Shows(reset)));
  Keys("ctrl+z");
  ASSERT_TRUE(WaitState(Shows(filled)));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QMap<QString, QStringList> saved = QpdfFields(file);
  EXPECT_EQ(saved.value("City").value(0), "u:Oslo");
  EXPECT_EQ(saved.value("Toppings").value(0), "u:Olives") << saved.value("Toppings").join('|').toStdString();
  EXPECT_EQ(saved.value("Extra").value(0), "/Yes");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// While a field holds the keyboard the page keys are its own: Page Down in a
// text field leaves the pages where they are; once a click on the page has
// left the field, it turns the page. The text, a box switched by Return,
// Backspace and a click, and a row clicked in a list each reach the document
// through the page as one step, and qpdf reads them back from the saved file.
TEST_F(FormFillingGui, AnActiveFieldKeepsThePageKeysAndEachRequestReachesTheDocument) {
  const QString file = MakeForm(
      "kinds.pdf", "",
      {"/FT /Tx /T (Name) /DA (/Helv 12 Tf 0 g) /Rect [100 650 300 675] /MK << /BC [0 0 0] >>",
       "/FT /Btn /T (Agree) /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 g) /Rect [100 600 118 618] /MK << /CA (4) /BC [0 0 0] >>",
       "/FT /Ch /T (Colour) /Opt [(Red) (Green) (Blue)] /DA (/Helv 12 Tf 0 g) /Rect [100 480 250 570] "
       "/MK << /BC [0 0 0] >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 3; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const int top = Item(state, 1)[2].toInt();
  // The pages take Page Down and Page Up while no field holds the keys.
  Click(PdfOnScreen(450, 620, false));
  Keys("Next");
  ASSERT_TRUE(WaitDrawn([top](const QJsonObject& s) { return Item(s, 1)[2].toInt() < top; })) << "Page Down";
  Keys("Prior");
  ASSERT_TRUE(WaitDrawn([top](const QJsonObject& s) { return Item(s, 1)[2].toInt() == top; })) << "Page Up";

  Click(PdfOnScreen(200, 662, false));
  ASSERT_TRUE(WaitState(Current("Name")));
  Type("Walked");
  Keys("Next");
  Keys("Tab");
  ASSERT_TRUE(WaitState(Current("Agree"), &state)) << "Tab, typed after Page Down, reached the field";
  EXPECT_EQ(Item(state, 1)[2].toInt(), top) << "Page Down stayed with the text field";
  ASSERT_TRUE(WaitState(Shows({{"Name", "Walked"}})));
  Keys("Return");
  ASSERT_TRUE(WaitState(Shows({{"Agree", "On"}})));
  Keys("BackSpace");
  ASSERT_TRUE(WaitState(Shows({{"Agree", "Off"}})));
  Click(PdfOnScreen(109, 609, false));
  ASSERT_TRUE(WaitState(Shows({{"Agree", "On"}}), &state));
  const QJsonArray rows = Widget(state, "Colour")["rows"].toArray();
  ASSERT_EQ(rows.size(), 3);
  const QJsonArray green = rows[1].toArray();
  Click(OnScreen(green[0].toDouble() + green[2].toDouble() / 2, green[1].toDouble() + green[3].toDouble() / 2, false));
  ASSERT_TRUE(WaitState(Shows({{"Colour", "Green"}}), &state));
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, false, false}));
  Shot("form-kinds-filled");

  // Out of the fields, Page Down turns the page.
  // (X delivers the click before the key.)
  Click(PdfOnScreen(450, 620, false));
  Keys("Next");
  ASSERT_TRUE(WaitDrawn([top](const QJsonObject& s) { return Item(s, 1)[2].toInt() < top; }))
      << "the pages took Page Down";

  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  const QMap<QString, QStringList> saved = QpdfFields(file);
  EXPECT_EQ(saved.value("Name").value(0), "u:Walked");
  EXPECT_EQ(saved.value("Agree"), QStringList({"/Yes", "/Yes"}));
  EXPECT_EQ(saved.value("Colour").value(0), "u:Green") << saved.value("Colour").join('|').toStdString();
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// Under the hand tool every tab opens with: a check box switches while the
// button is still down, and the release adds no step. On the focused box
// Space does nothing while BackSpace and Return each switch it. A push
// button pressed and dragged off before the release is focused, not
// clicked, and neither Space nor Return clicks it: its reset leaves the box
// as it is.
TEST_F(FormFillingGui, ABoxSwitchesOnThePressAndNeitherSpaceNorReturnClicksAButton) {
  const QString file = MakeForm(
      "press.pdf", "",
      {"/FT /Tx /T (Name) /DA (/Helv 12 Tf 0 g) /Rect [100 650 300 675] /MK << /BC [0 0 0] >>",
       "/FT /Btn /T (Agree) /V /Off /AS /Off /DV /Off /DA (/ZaDb 0 Tf 0 g) /Rect [100 600 118 618] "
       "/MK << /CA (4) /BC [0 0 0] >>",
       "/FT /Btn /Ff 65536 /T (Reset) /Rect [100 520 200 550] /MK << /BG [0.8 0.8 0.8] /CA (Reset) >> "
       "/A << /S /ResetForm >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 3; }, &state));
  ASSERT_TRUE(WaitState(Shows({{"Agree", "Off"}})));
  const auto mouse = [&](const QPoint& at, const QString& action) {
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), action, "1"},
                         XEnv()),
              0);
  };
  const QPoint box = PdfOnScreen(109, 609, false);
  ASSERT_NO_FATAL_FAILURE(mouse(box, "mousedown"));
  ASSERT_TRUE(WaitState(Shows({{"Agree", "On"}}), &state)) << "switched while the button is held";
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, false, false}));
  ASSERT_NO_FATAL_FAILURE(mouse(box, "mouseup"));

  // Space, BackSpace, Return: the box ends on only if Space did nothing.
  Keys("space");
  Keys("BackSpace");
  Keys("Return");
  // The button: pressed, dragged off, released. The keys before it are
  // handled by the time it is the current field.
  ASSERT_NO_FATAL_FAILURE(mouse(PdfOnScreen(150, 535, false), "mousedown"));
  ASSERT_NO_FATAL_FAILURE(mouse(PdfOnScreen(450, 535, false), "mouseup"));
  ASSERT_TRUE(WaitState(Current("Reset"), &state));
  EXPECT_EQ(Widgets(state).value("Agree"), QStringList{"On"}) << "BackSpace and Return only";

  // Space and Return on the focused button, then a click into the text
  // field: the reset would have switched the box off.
  Keys("space");
  Keys("Return");
  Click(PdfOnScreen(200, 662, false));
  ASSERT_TRUE(WaitState(Current("Name"), &state));
  EXPECT_EQ(Widgets(state).value("Agree"), QStringList{"On"}) << "no key clicked the reset button";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(QpdfFields(file).value("Agree"), QStringList({"/Yes", "/Yes"}));
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
  EXPECT_EQ(m_stderr, QString()) << "the developer's trace lines stay off";
}

// A signed form (cosprobe signs a copy with an openssl test key): Tab onto
// the signature field selects its card in the signatures panel, and a press
// on the card, after another field was clicked, makes the signature field
// the current one again.
TEST_F(FormFillingGui, ASignatureFieldAndItsCardSelectEachOther) {
  const QString source = Files("unsigned-form.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", source));
  QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
  const QString file = Files("signed-form.pdf");
  ASSERT_NO_FATAL_FAILURE(SignCopy(source, file, "Cards Test"));
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() >= 10; }, &state));
  ClickControl(state, "Digital Signatures");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["docks"].toObject()["right"].toObject()["current"].toString() == "Digital Signatures" &&
               s["signatureCardRects"].toArray().size() == 1;
      },
      &state));
  EXPECT_EQ(state["signatureCardCurrent"].toInt(), -1);
  const auto onSignature = [](const QJsonObject& s) {
    return s["field"].toObject()["kind"].toInt() == 6;
  };
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  // One round of the fields reaches the signature: each Tab moves the
  // current mark to another widget (a radio group's two share a name).
  const auto currentIndex = [](const QJsonObject& s) {
    const QJsonArray widgets = s["widgets"].toArray();
    for (int i = 0; i < widgets.size(); ++i)
      if (widgets[i].toObject()["current"].toBool())
        return i;
    return -1;
  };
  bool reached = false;
  for (int step = 0; step < 12 && !reached; ++step) {
    const int before = currentIndex(state);
    Keys("Tab");
    ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return currentIndex(s) >= 0 && currentIndex(s) != before; },
                          &state));
    reached = onSignature(state);
  }
  ASSERT_TRUE(reached) << QJsonDocument(state["field"].toObject()).toJson().toStdString();
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["signatureCardCurrent"].toInt() == 0; }, &state))
      << "the field's card is selected";
  // Into another field (the first one's look), then the card: the
  // signature field again.
  const QJsonArray first = state["fieldRects"].toArray()[0].toArray();
  Click(QPoint(first[1].toInt() + first[3].toInt() / 2, first[2].toInt() + first[4].toInt() / 2));
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return !s["field"].isNull() && !onSignature(s); }, &state))
      << QJsonDocument(state["field"].toObject()).toJson().toStdString();
  const QJsonArray card = state["signatureCardRects"].toArray()[0].toArray();
  ClickAt(QPoint(card[0].toInt() + card[2].toInt() / 2, card[1].toInt() + card[3].toInt() / 2));
  ASSERT_TRUE(WaitState(onSignature, &state)) << QJsonDocument(state["field"].toObject()).toJson().toStdString();
  ASSERT_TRUE(WaitDrawn([](const QJsonObject&) { return true; }, &state));
  Screenshot("signed-form-card");
  Keys("ctrl+q");
  FinishProcess();
}

// A form that asks for new appearances and stores an empty look for its
// text fields (LibreOffice writes them so): the window draws each field from
// its value, as pdftoppm does, so First Name shows "Alice".
TEST_F(FormFillingGui, AFormThatAsksForNewAppearancesShowsItsValues) {
  const QString file = Files("needs-looks.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", file));
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return Widgets(s).value("First Name") == QStringList{"Alice"}; },
                        &state));
  const double k = 96.0 * state["zoom"].toDouble() / 72;
  // First Name lies 119.5..203.9 across and 123.8..131.5 down (points as
  // shown on the 841.9 high page); the crop takes a little around it.
  ExpectLooksLikePdftoppm(state, file, 595.304,
                          QRect(qRound(116 * k), qRound(121 * k), qRound(91 * k), qRound(13 * k)), "needs-looks");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The same form's check box and radio button, switched on by clicks: each
// shows the "on" look the file stores for it (a tick, a filled dot), not a
// look made up from its caption, in the window and after saving. poppler
// draws no tick for this file (it remakes the looks and lacks the font), so
// mutool's picture of the saved file is the one compared.
TEST_F(FormFillingGui, AFormThatAsksForNewAppearancesShowsItsButtonsOwnOnLooks) {
  const QString file = Files("button-looks.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  constexpr double kA4Width = 595.304, kA4Height = 841.89;
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return Widgets(s).value("gdpr") == QStringList{"Off"}; },
                        &state));
  const auto onScreen = [&](double x, double y) {
    const QJsonArray item = Item(state, 1);
    return QPoint(qRound(item[1].toDouble() + x / kA4Width * item[3].toDouble()),
                  qRound(item[2].toDouble() + (kA4Height - y) / kA4Height * item[4].toDouble()));
  };
  // The boxes' middles: the first radio button of "female" at 57.8..68.9 x
  // 649.4..660.5, "gdpr" at 57.8..68.9 x 555.6..566.6.
  Click(onScreen(63.3, 655));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return Widgets(s).value("female") == QStringList({"On", "Off"}); }));
  Click(onScreen(63.3, 561.1));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return Widgets(s).value("gdpr") == QStringList{"On"}; }));
  // Into "Birthday" (119.7..232.6 x 692.6..704.6): neither button is the
  // current field then, so each shows only its thin frame at rest, on its
  // edge.
  Click(onScreen(176, 698.6));
  ASSERT_TRUE(WaitState(Current("Birthday")));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  const QMap<QString, QStringList> saved = QpdfFields(file);
  EXPECT_EQ(saved.value("gdpr"), QStringList({"/Yes", "/Yes"}));

  const QJsonArray item = Item(state, 1);
  const int x = item[1].toInt(), y = item[2].toInt();
  const double dpi = 96 * state["zoom"].toDouble(), k = dpi / 72;
  const QString shot = Shot("form-button-looks");
  ASSERT_EQ(
      RunProgram("mutool", {"draw", "-q", "-r", QString::number(dpi), "-o", m_root + "/mupdf.ppm", file, "1"}), 0);
  namespace PD = Brevanteclor::PixelDistance;
  // Each box from a point inside its edge, where the frame lies, in page
  // pixels as shown.
  for (const auto& box : {std::make_pair(QString("check"), 555.59), std::make_pair(QString("radio"), 649.44)}) {
    const QRect part(qRound(58.8 * k), qRound((kA4Height - box.second - 10.05) * k), qRound(9 * k),
                     qRound(9 * k));
    const QString geometry = QString("%1x%2+%3+%4").arg(part.width()).arg(part.height());
    ASSERT_EQ(RunProgram("convert", {shot, "-crop", geometry.arg(part.x() + x).arg(part.y() + y), "+repage",
                                     m_root + "/ours-" + box.first + ".ppm"}),
              0);
    ASSERT_EQ(RunProgram("convert", {m_root + "/mupdf.ppm", "-crop", geometry.arg(part.x()).arg(part.y()), "+repage",
                                     m_root + "/mupdf-" + box.first + ".ppm"}),
              0);
    PD::Image ours, mupdf;
    ASSERT_TRUE(PD::Read((m_root + "/ours-" + box.first + ".ppm").toStdString(), ours));
    ASSERT_TRUE(PD::Read((m_root + "/mupdf-" + box.first + ".ppm").toStdString(), mupdf));
    const PD::Result result = PD::Compare(ours, mupdf);
    EXPECT_TRUE(result.sameSize) << box.first.toStdString();
    EXPECT_LT(result.InkShare(), 10) << box.first.toStdString() << ": " << PD::ToJson(result);
  }
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// Three text fields, a multi-line one and a check box in a row, plain and
// with the actions forms give them (keystroke, format, validate and
// calculate scripts, a calculation order): a click goes into the first, Tab
// carries what is typed next into each following field, past the multi-line
// editor onto the box and from the last field round to the first; saved,
// qpdf reads each field's own text.
TEST_F(FormFillingGui, TabCarriesTypingIntoEachNextFieldAndWrapsToTheFirst) {
  const QByteArray actions =
      " /AA << /K << /S /JavaScript /JS (AFNumber_Keystroke\\(2, 0, 0, 0, \"\", true\\);) >>"
      " /F << /S /JavaScript /JS (event.value = event.value;) >>"
      " /V << /S /JavaScript /JS (event.rc = true;) >>"
      " /C << /S /JavaScript /JS (event.value = this.getField\\(\"First\"\\).value;) >> >>";
  for (const bool withActions : {false, true}) {
    SCOPED_TRACE(withActions ? "with actions" : "plain");
    const QByteArray more = withActions ? actions : QByteArray();
    const QString file = MakeForm(
        withActions ? "tab-actions.pdf" : "tab-plain.pdf", "",
        {"/FT /Tx /T (First) /DA (/Helv 12 Tf 0 g) /Rect [100 600 300 630]" + more,
         "/FT /Tx /T (Second) /DA (/Helv 12 Tf 0 g) /Rect [100 550 300 580]" + more,
         "/FT /Tx /T (Third) /DA (/Helv 12 Tf 0 g) /Rect [100 500 300 530]" + more,
         "/FT /Tx /Ff 4096 /T (Notes) /DA (/Helv 12 Tf 0 g) /Rect [100 400 300 480]" + more,
         "/FT /Btn /T (Agree) /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 g) /Rect [100 350 120 370] /MK << /CA (4) >>"},
        {}, {}, withActions ? "/CO [22 0 R 21 0 R]" : "");
    Start({file});
    QJsonObject state;
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 5; }, &state));
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
    Click(PdfOnScreen(200, 615, false));
    ASSERT_TRUE(WaitState(Current("First")));
    Type("one");
    Keys("Tab");
    ASSERT_TRUE(WaitState(Current("Second")));
    Type("two");
    Keys("Tab");
    ASSERT_TRUE(WaitState(Current("Third")));
    Type("three");
    Keys("Tab");
    ASSERT_TRUE(WaitState(Current("Notes")));
    Type("four");
    Keys("Tab");
    ASSERT_TRUE(WaitState(Current("Agree")));
    Keys("Tab");
    ASSERT_TRUE(WaitState(Current("First")));
    Keys("End");
    Type("1");
    Keys("Tab");
    ASSERT_TRUE(WaitState(Current("Second")));
    ASSERT_TRUE(WaitState(Shows({{"First", "one1"}, {"Second", "two"}, {"Third", "three"}, {"Notes", "four"}}), &state))
        << QJsonDocument(state["widgets"].toArray()).toJson().toStdString();
    Shot(withActions ? "form-tab-actions" : "form-tab-plain");
    Click(PdfOnScreen(400, 100, false));
    Keys("ctrl+s");
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state))
        << "saved: clean";
    Keys("ctrl+q");
    EXPECT_EQ(FinishProcess(), 0);
    const QMap<QString, QStringList> saved = QpdfFields(file);
    EXPECT_EQ(saved.value("First").value(0), "u:one1");
    EXPECT_EQ(saved.value("Second").value(0), "u:two");
    EXPECT_EQ(saved.value("Third").value(0), "u:three");
    EXPECT_EQ(saved.value("Notes").value(0), "u:four");
    EXPECT_EQ(saved.value("Agree").value(0), "/Off") << "walked over, not toggled";
  }
}

// Under the hand, the tool a new tab starts with, Tab walks no field: the
// field typed into stays the current one and the tool stays the hand; left
// by a click into the next field, it shows its new text as pdftoppm draws the
// saved file, with no frame of an editor left over it.
TEST_F(FormFillingGui, TabUnderTheHandToolStaysInTheFieldAndShowsTheFieldLeft) {
  const QString file = MakeForm("tab-hand.pdf", "",
                                {"/FT /Tx /T (First) /DA (/Helv 12 Tf 0 g) /Rect [99 600 300 630]",
                                 "/FT /Tx /T (Second) /DA (/Helv 12 Tf 0 g) /Rect [100 550 300 580]"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  const QJsonArray hand = state["mode"].toArray();
  Click(PdfOnScreen(200, 615, false));
  ASSERT_TRUE(WaitState(Current("First")));
  Type("one");
  Keys("Tab");
  ASSERT_TRUE(WaitState(Shows({{"First", "one"}}), &state)) << "Tab committed the text";
  EXPECT_EQ(state["field"].toObject()["name"].toString(), "First") << "Tab walked on under the hand";
  EXPECT_EQ(state["mode"].toArray(), hand) << "Tab changed the tool";
  Click(PdfOnScreen(200, 565, false));
  ASSERT_TRUE(WaitState(Current("Second")));
  ASSERT_TRUE(WaitDrawn(Shows({{"First", "one"}, {"Second", ""}}), &state));
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(state["mode"].toArray(), hand);
  const double k = 96.0 * state["zoom"].toDouble() / 72;
  // First lies 99..300 across and 162..192 down (points as shown), its left
  // edge on a whole pixel at 100%, where the field's picture lies as the
  // page's does; the crop keeps inside its edges, where the pointer still
  // over it draws the hover frame, and holds the value whole from one border
  // width in.
  ExpectLooksLikePdftoppm(state, file, kPageWidth,
                          QRect(qRound(100.5 * k), qRound(165 * k), qRound(197 * k), qRound(24 * k)), "tab-hand");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// Under the annotation delete tool a form field is no annotation to take:
// a click on a check box, a push button or a text field shows the tool's
// notice and leaves the field as it was (the box stays unchecked, nothing is
// edited); with the tool put away, the same click checks the box.
TEST_F(FormFillingGui, TheDeleteToolLeavesFieldsAsTheyAreAndSaysHowItWorks) {
  const QString file = MakeForm(
      "delete-tool.pdf", "",
      {"/FT /Btn /T (Agree) /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 g) /Rect [100 600 130 630] /MK << /CA (4) >>",
       "/FT /Btn /Ff 65536 /T (Go) /Rect [200 600 300 630] /MK << /CA (Go) /BG [0.8 0.8 0.8] >>"
       " /A << /S /ResetForm >>",
       "/FT /Tx /T (Name) /V (kept) /DA (/Helv 12 Tf 0 g) /Rect [100 500 300 530]"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 3; }, &state));
  ClickControl(state, "Delete Annotation");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({3, 0, 11, false}); },
                        &state))
      << "the delete tool is armed";
  const struct {
    const char* what;
    double x, y;
  } presses[] = {{"check box", 115, 615}, {"push button", 250, 615}, {"text field", 200, 515}};
  int boxes = 0;
  for (const auto& p : presses) {
    SCOPED_TRACE(p.what);
    Click(PdfOnScreen(p.x, p.y, false));
    QJsonObject box;
    ASSERT_TRUE(WaitBox(++boxes, &box));
    EXPECT_TRUE(box["text"].toString().contains("\"Delete Annotation\" tool is currently active"))
        << box["text"].toString().toStdString();
    BoxInput(box, "Return");
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return true; }, &state));
    EXPECT_EQ(Widgets(state).value("Agree"), QStringList{"Off"});
    EXPECT_EQ(Widgets(state).value("Name"), QStringList{"kept"});
    EXPECT_EQ(state["undo"].toArray()[0].toBool(), false) << "nothing was edited";
  }
  Shot("form-delete-tool");
  // The tool put away (its button again), the selection tool: the click checks.
  ClickControl(state, "Delete Annotation");
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  Click(PdfOnScreen(115, 615, false));
  ASSERT_TRUE(WaitState(Shows({{"Agree", "On"}}))) << "a click checks the box again";
  EXPECT_EQ(QuitDroppingChanges([this]() { Keys("ctrl+q"); }), 0);
}

// A multi-line field's editor, once clicked into, shows the field's own
// colours: its yellow background and its red text, as the single-line one
// does; on a page turned a quarter clockwise the editor is turned with it:
// it covers the field as shown and its text runs down the page, as the
// field's look does.
TEST_F(FormFillingGui, AMultiLineEditorShowsTheFieldsColoursUprightAndOnATurnedPage) {
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "upright");
    const QString name = turned ? "multi-colours-turned" : "multi-colours";
    const QString file = MakeForm(
        name + ".pdf", turned ? "/Rotate 90" : "",
        {"/FT /Tx /Ff 4096 /T (Notes) /V (Red words) /DA (/Helv 14 Tf 1 0 0 rg) /Rect [100 500 300 600]"
         " /MK << /BG [1 1 0] >>"});
    Start({file});
    QJsonObject state;
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 1; }, &state));
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
    Click(PdfOnScreen(250, 520, turned));
    ASSERT_TRUE(WaitState(Current("Notes")));
    ASSERT_TRUE(WaitDrawn([](const QJsonObject&) { return true; }, &state));
    const QImage shot(Shot("form-" + name));
    ASSERT_FALSE(shot.isNull());
    // Inside the editor (the field less 10 points each side): yellow
    // background around the text, and red text pixels.
    int yellow = 0, red = 0, other = 0;
    const QPoint p = PdfOnScreen(110, 510, turned), q = PdfOnScreen(290, 590, turned);
    const QRect inside = QRect(p, q).normalized();
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 230 && c.green() > 230 && c.blue() < 40) {
          ++yellow;
        } else if (c.red() > 180 && c.green() < 80 && c.blue() < 80) {
          ++red;
          ink |= QRect(x, y, 1, 1);
        } else if (c.red() > 230 && c.green() > 230 && c.blue() > 230) {
          ++other;
        }
      }
    EXPECT_GT(yellow, 20 * other) << "the field's background, not the style's white: " << yellow << " " << other;
    EXPECT_GT(red, 20) << "the field's red text";
    // "Red words" is about five times as long as it is high: along the
    // page's width upright, down the page when turned.
    const int along = turned ? ink.height() : ink.width(), across = turned ? ink.width() : ink.height();
    EXPECT_GT(along, 3 * across) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // The first word begins at the field's first corner as shown: its top
    // left upright, its top right when turned.
    const QPoint first = PdfOnScreen(100, 600, turned);
    EXPECT_LT(std::abs((turned ? ink.right() : ink.left()) - first.x()), 20) << ink.x() << "," << first.x();
    EXPECT_LT(std::abs(ink.top() - first.y()), 20) << ink.y() << "," << first.y();
    Keys("Escape");
    Keys("ctrl+q");
    EXPECT_EQ(FinishProcess(), 0);
  }
}

// A multi-line field that does not scroll takes typed lines only while
// they fit its box; the same field that scrolls takes them all.
TEST_F(FormFillingGui, AMultiLineFieldThatDoesNotScrollRefusesTextBeyondItsBox) {
  const QString file = MakeForm(
      "no-scroll.pdf", "",
      {"/FT /Tx /Ff 8392704 /T (Short) /DA (/Helv 12 Tf 0 g) /Rect [100 530 300 600]",
       "/FT /Tx /Ff 4096 /T (Long) /DA (/Helv 12 Tf 0 g) /Rect [100 460 300 500]"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  const QString lines = "one\rtwo\rthree\rfour\rfive\rsix";
  Click(PdfOnScreen(200, 565, false));
  ASSERT_TRUE(WaitState(Current("Short")));
  Type(lines);
  Keys("Tab");
  ASSERT_TRUE(WaitState(Current("Long")));
  Type(lines);
  Keys("Tab");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    return Widget(s, "Long")["value"].toString().count('\n') == 5 && !Widget(s, "Short")["value"].toString().isEmpty();
  }, &state)) << QJsonDocument(state["widgets"].toArray()).toJson().toStdString();
  const QString kept = Widget(state, "Short")["value"].toString();
  EXPECT_TRUE(kept.startsWith("one\ntwo")) << kept.toStdString();
  EXPECT_LT(kept.count('\n'), 5) << kept.toStdString();
  Shot("form-no-scroll");
  EXPECT_EQ(QuitDroppingChanges([this]() { Keys("ctrl+q"); }), 0);
}

// A file-select text field shows its mark, a light blue square with a plus,
// at its right end, as high as the field allows; a plain text field beside
// it shows none. A click on the mark opens nothing and changes no value.
TEST_F(FormFillingGui, AFileSelectFieldShowsItsMarkAtItsRightEnd) {
  const QString file =
      MakeForm("file-select.pdf", "",
               {"/FT /Tx /T (Attach) /Ff 1048576 /Rect [100 600 300 630] /MK << /BC [0 0 0] >> /BS << /W 1 >>",
                "/FT /Tx /T (Plain) /Rect [100 500 300 530] /MK << /BC [0 0 0] >> /BS << /W 1 >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  const QImage shot(Screenshot("file-select"));
  ASSERT_FALSE(shot.isNull());
  // The mark of a 30-point field: 26 points square, 2 in from the field's
  // top and right edges (points 172..198 across, 2..28 down in the field).
  const auto colourAt = [&shot, this](double x, double y) { return shot.pixelColor(PdfOnScreen(x, y, false)); };
  const QColor light(205, 232, 255);
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
  };
  for (const QPointF& p : {QPointF(278, 622), QPointF(292, 622), QPointF(278, 608), QPointF(292, 608)}) {
    EXPECT_TRUE(near(colourAt(p.x(), p.y()), light))
        << p.x() << "," << p.y() << ": " << colourAt(p.x(), p.y()).name().toStdString();
    EXPECT_FALSE(near(colourAt(p.x(), p.y() - 100), light)) << "the plain field shows no mark";
  }
  EXPECT_LT(colourAt(285, 615).lightness(), 128) << "the plus at the mark's centre";
  EXPECT_TRUE(near(colourAt(260, 615), Qt::white)) << "the field left of the mark";
  // A click on the mark opens no box and sets no value (the click after it
  // is taken, so the first was handled).
  Click(PdfOnScreen(278, 622, false));
  Click(PdfOnScreen(200, 515, false));
  ASSERT_TRUE(WaitState(Current("Plain"), &state));
  for (const QJsonObject& line : Probe())
    EXPECT_FALSE(line.contains("box")) << QJsonDocument(line).toJson().toStdString();
  EXPECT_EQ(Widgets(state).value("Attach"), QStringList({""}));
  // Typed into the plain field, the editor shows the text over the page.
  Type("Hello");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject&) { return true; }, &state));
  const QImage typing(Screenshot("file-select-typing"));
  int ink = 0;
  for (double x = 102; x < 160; x += 0.5)
    for (double y = 505; y < 525; y += 0.5)
      ink += typing.pixelColor(PdfOnScreen(x, y, false)).lightness() < 100 ? 1 : 0;
  EXPECT_GT(ink, 20) << "the typed text is drawn";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// Hostile forms: fields whose every appearance fails to draw (damaged
// streams, a font the form does not have) still take Tab, which goes round
// them once and comes back, and typing; a combo box of 10,000 options opens,
// takes a key and commits; the program answers all along and ends cleanly
// (also in the sanitizer build, where any report ends it).
TEST_F(FormFillingGui, FieldsThatCannotBeDrawnAndAHugeComboStillTakeTabKeysAndValues) {
  // Each widget its own damaged streams: not deflated, or a font the form
  // does not have.
  QByteArray broken;
  for (int n = 30; n < 36; n += 2)
    broken += QByteArray::number(n) +
              " 0 obj << /Length 12 /Filter /FlateDecode >> stream\nnot deflated\nendstream endobj\n" +
              QByteArray::number(n + 1) + " 0 obj << /Length 22 >> stream\nq BT /Nope 12 Tf (x) Tj\nendstream endobj\n";
  QByteArray options;
  for (int i = 0; i < 10000; ++i)
    options += "(o" + QByteArray::number(i) + ") ";
  const QString file = MakeForm(
      "hostile.pdf", "",
      {"/FT /Tx /T (First) /DA (/Nope 12 Tf 0 g) /Rect [100 700 300 720] /AP << /N 30 0 R /R 31 0 R /D 30 0 R >>",
       "/FT /Tx /T (Second) /DA (/Nope 12 Tf 0 g) /Rect [100 650 300 670] /AP << /N 33 0 R >>",
       "/FT /Btn /T (Box) /V /Yes /AS /Yes /Rect [100 600 115 615] /AP << /N << /Yes 34 0 R /Off 35 0 R >> >>",
       "/FT /Ch /Ff 131072 /T (Many) /DA (/Helv 10 Tf 0 g) /Rect [100 500 300 520] /Opt [" + options + "]"},
      broken);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 4; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  // One round of Tab and back to the first field.
  for (const char* name : {"First", "Second", "Box", "Many", "First"}) {
    Keys("Tab");
    ASSERT_TRUE(WaitState(Current(name))) << name;
  }
  Type("still typed");
  Keys("Tab");
  ASSERT_TRUE(WaitState(Shows({{"First", "still typed"}}))) << "the text is committed although it cannot be drawn";
  Keys("Escape");
  Click(PdfOnScreen(200, 510, false));
  ASSERT_TRUE(WaitState(Current("Many")));
  // The open list takes a key and Return; then Up gives the next option.
  Keys("o");
  Keys("Return");
  ASSERT_TRUE(WaitState(Shows({{"Many", "o0"}}), &state));
  Keys("Up");
  ASSERT_TRUE(WaitState(Shows({{"Many", "o1"}}), &state));
  Shot("form-hostile");
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(QpdfFields(file).value("First").value(0), "u:still typed");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The go-to and zoom dialogs by keys: page 0 and page 5 of four are refused
// with a box and the number is asked again, 3 goes to page 3; a zoom of 0 is
// brought up to 5 %, "37.567%" is taken to two decimals, "100000" is brought
// down to 400%.
TEST_F(FormFillingGui, GoToPageAndZoomDialogsTakeTypedValuesAndRefuseOrClampTheOthers) {
  const QString file = Files("four-pages.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", file));
  Start({file});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }));
  QJsonObject box, state;
  int refusals = 0;
  Keys("ctrl+n");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::GoToPageDialog"));
  for (const char* refused : {"0", "5"}) {
    BoxInput(box, "ctrl+a");
    BoxInput(box, refused, true);
    BoxInput(box, "Return");
    QJsonObject info;
    ASSERT_TRUE(WaitBox(++refusals, &info, "Brevanteclor::Vyk::InfoMessageDialog")) << refused;
    EXPECT_TRUE(info["text"].toString().contains("Invalid Page Number")) << info["text"].toString().toStdString();
    BoxInput(info, "Return");
  }
  BoxInput(box, "ctrl+a");
  BoxInput(box, "3", true);
  BoxInput(box, "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["page"].toInt() == 3; }, &state));

  struct Case {
    const char* typed;
    double zoom;
  };
  int zooms = 0;
  // A typed 0 is bounded to 5 % like any value below it.
  for (const Case& c : {Case{"0", 0.05}, Case{"37.567%", 0.3756}, Case{"100000", 4.0}, Case{"0", 0.05}}) {
    SCOPED_TRACE(c.typed);
    Keys("ctrl+m");
    ASSERT_TRUE(WaitBox(++zooms, &box, "Brevanteclor::Vyk::ZoomToDialog"));
    BoxInput(box, "ctrl+a");
    BoxInput(box, c.typed, true);
    BoxInput(box, "Return");
    ASSERT_TRUE(WaitState([&](const QJsonObject& s) {
      return std::abs(s["zoom"].toDouble() - c.zoom) < 0.0002 && s["modal"].isNull();
    }, &state)) << state["zoom"].toDouble();
  }
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// Ctrl+R asks for a page range: the typed items are selected whole in the
// order typed (a reversed range too), Deselect Last takes the last typed page
// back, a text that does not read says so and selects nothing, Escape leaves
// the selection alone.
TEST_F(FormFillingGui, ThePageRangeDialogSelectsTheTypedPagesAndRefusesTheRest) {
  const QString file = Files("four-pages.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", file));
  Start({file});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }));
  // The selection tool (the range command is not offered with the hand).
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  auto selected = [](const QJsonArray& pages) {
    return [pages](const QJsonObject& s) { return s["selectedPages"].toArray() == pages; };
  };
  QJsonObject box, state;
  int dialogs = 0, refusals = 0;
  Keys("ctrl+r");
  ASSERT_TRUE(WaitBox(++dialogs, &box, "Brevanteclor::Vyk::SelectPageRangeDialog"));
  EXPECT_EQ(box["title"].toString(), "Select Page Range");
  BoxInput(box, "4-3, 1", true);
  BoxInput(box, "Return");
  ASSERT_TRUE(WaitState(selected({1, 3, 4}), &state)) << QJsonDocument(state).toJson().toStdString();
  Keys("ctrl+shift+l");
  ASSERT_TRUE(WaitState(selected({3, 4}), &state)) << "page 1 was typed last";
  for (const char* refused : {"2,,3", "0", "5", "1-2-3", "3-", "x", "2,"}) {
    SCOPED_TRACE(refused);
    Keys("ctrl+r");
    ASSERT_TRUE(WaitBox(++dialogs, &box, "Brevanteclor::Vyk::SelectPageRangeDialog"));
    BoxInput(box, refused, true);
    BoxInput(box, "Return");
    QJsonObject info;
    ASSERT_TRUE(WaitBox(++refusals, &info, "Brevanteclor::Vyk::InfoMessageDialog"));
    EXPECT_EQ(info["text"].toString().trimmed().toStdString(), "Invalid page range. Please enter a valid page range.");
    BoxInput(info, "Return");
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); }, &state));
    EXPECT_EQ(state["selectedPages"].toArray(), QJsonArray({3, 4}));
  }
  Keys("ctrl+r");
  ASSERT_TRUE(WaitBox(++dialogs, &box, "Brevanteclor::Vyk::SelectPageRangeDialog"));
  BoxInput(box, "2", true);
  BoxInput(box, "Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); }, &state));
  EXPECT_EQ(state["selectedPages"].toArray(), QJsonArray({3, 4})) << "Escape selects nothing";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The Tools and Help dialogs by keys: Options takes the document's own viewer
// preferences (Down, Up, Return) and Escape afterwards changes nothing; the
// interface scale takes a typed factor and writes it at once; About shows
// our own neutral text and closes with Escape. The options file written at
// the end holds what OK said.
TEST_F(FormFillingGui, TheOptionsScaleAndAboutDialogsTakeKeysAndKeepWhatOkSays) {
  const QString file = Files("four-pages.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", file));
  const QString user = m_root + "/home/.Brevanteclor Software/HUX/2.0";
  {
    // Start from the other choice, the stored preferences for all documents,
    // so that what OK writes shows the change.
    QFile start(user + "/Options.UI.Main.xml");
    ASSERT_TRUE(start.open(QIODevice::WriteOnly | QIODevice::Truncate));
    start.write("<VykSettings><ReadApplyDocViewerPreferences><_type_>1</_type_><_value_>false</_value_>"
                "</ReadApplyDocViewerPreferences><UseViewerPreferencesForAllDocs><_type_>1</_type_><_value_>true"
                "</_value_></UseViewerPreferencesForAllDocs></VykSettings>");
  }
  Start({file});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }));
  auto boxGone = [](const QJsonObject& s) { return s["modal"].isNull(); };
  QJsonObject box;
  int options = 0;
  Keys("alt+t");
  Keys("o");
  ASSERT_TRUE(WaitBox(++options, &box, "Brevanteclor::Vyk::OptionsDialog"));
  EXPECT_EQ(box["title"].toString(), "Options");
  EXPECT_TRUE(box["buttons"].toArray().contains("Use default application viewer preferences"));
  // Down then Up ends on the first choice wherever the keyboard starts in
  // the group.
  BoxInput(box, "Down");
  BoxInput(box, "Up");
  BoxInput(box, "Return");
  ASSERT_TRUE(WaitState(boxGone));
  // Opened again: the first choice stays, and Escape keeps it.
  Keys("alt+t");
  Keys("o");
  ASSERT_TRUE(WaitBox(++options, &box, "Brevanteclor::Vyk::OptionsDialog"));
  BoxInput(box, "Down");
  BoxInput(box, "Escape");
  ASSERT_TRUE(WaitState(boxGone));

  // The interface scale by its key, on the page.
  Keys("ctrl+alt+a");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AdvancedUIOptionsDialog"));
  EXPECT_EQ(box["title"].toString(), "Advanced UI Options");
  EXPECT_TRUE(box["text"].toString().contains("Notice: You Must Restart Application to Apply Changes"));
  BoxInput(box, "ctrl+a");
  BoxInput(box, "1.5", true);
  BoxInput(box, "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); }));
  QString scale;
  ASSERT_TRUE(Poll([&]() {
    QFile ui(user + "/Options.UI.xml");
    if (!ui.open(QIODevice::ReadOnly))
      return false;
    scale = QString::fromUtf8(ui.readAll());
    return scale.contains("1.5");
  })) << "written at once: " << scale.toStdString();
  // From the Tools menu too; a typed value left by Escape is not written.
  Keys("alt+t");
  Keys("u");
  ASSERT_TRUE(WaitBox(2, &box, "Brevanteclor::Vyk::AdvancedUIOptionsDialog"));
  BoxInput(box, "ctrl+a");
  BoxInput(box, "2.25", true);
  BoxInput(box, "Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); }));
  {
    QFile ui(user + "/Options.UI.xml");
    ASSERT_TRUE(ui.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ui.readAll()), scale) << "Escape leaves the file as OK wrote it";
  }

  Keys("alt+h");
  Keys("a");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AboutDialog"));
  const QString about = box["text"].toString();
  EXPECT_FALSE(about.trimmed().isEmpty());
  for (const char* identity : {"Able2Extract", "Investintech", "Foxit"})
    EXPECT_FALSE(about.contains(identity, Qt::CaseInsensitive)) << identity;
  BoxInput(box, "Escape");
  ASSERT_TRUE(WaitState(boxGone));
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
  QFile main(user + "/Options.UI.Main.xml");
  ASSERT_TRUE(main.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(main.readAll());
  auto value = [](const QString& key, const QString& text) {
    return QRegularExpression("<" + key + ">\\s*<_type_>\\d+</_type_>\\s*<_value_>" + text + "</_value_>");
  };
  const QRegularExpression readApply = value("ReadApplyDocViewerPreferences", "true");
  const QRegularExpression useDefault = value("UseViewerPreferencesForAllDocs", "false");
  EXPECT_TRUE(readApply.match(written).hasMatch()) << written.toStdString();
  EXPECT_TRUE(useDefault.match(written).hasMatch()) << written.toStdString();
}

// The link and stamp tools ask first, by keys: a link to an address the
// dialog does not take leaves OK off (Return does nothing, Escape arms
// nothing); an https address is taken, and a drag places the link; the stamp
// dialog offers "Draft" first, and a click places it. Saved, qpdf reads the
// link's address and the stamp.
TEST_F(FormFillingGui, TheLinkAndStampDialogsAskFirstAndTheirAnswersArePlacedAndSaved) {
  const QString file = Files("four-pages.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  auto armed = [](const QJsonObject& s) { return s["mode"].toArray()[0].toInt() == 3 && s["modal"].isNull(); };
  ClickControl(state, "Add Link");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddLinkDialog"));
  BoxInput(box, "space");
  BoxInput(box, "ftp://example.org/x", true);
  BoxInput(box, "Return");
  BoxInput(box, "Escape");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["modal"].isNull(); }, &state));
  EXPECT_NE(state["mode"].toArray()[0].toInt(), 3) << "no tool armed without an answer";
  // The pointer leaves the button first: a move to where it already is
  // would keep xdotool waiting for motion.
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", "5", "5"}, XEnv()), 0);
  ClickControl(state, "Add Link");
  ASSERT_TRUE(WaitBox(2, &box, "Brevanteclor::Vyk::AddLinkDialog"));
  BoxInput(box, "space");
  BoxInput(box, "https://example.org/fill?a=1", true);
  BoxInput(box, "Return");
  ASSERT_TRUE(WaitDrawn(armed, &state));
  {
    const QPoint from = PagePixel(state, 1, 100, 100), to = PagePixel(state, 1, 250, 140);
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "mousedown", "1",
                          "mousemove", "--sync", QString::number((from.x() + to.x()) / 2),
                          QString::number((from.y() + to.y()) / 2), "mousemove", "--sync", QString::number(to.x()),
                          QString::number(to.y()), "mouseup", "1"},
                         XEnv()),
              0);
  }
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[0].toBool(); }, &state))
      << "the link is an undoable step";

  ClickControl(state, "Add Stamp");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddStampDialog"));
  BoxInput(box, "Return");
  ASSERT_TRUE(WaitDrawn(armed, &state));
  ClickAt(PagePixel(state, 1, 300, 400));
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        int stamps = 0;
        for (const QJsonValue& v : s["annotationRects"].toArray())
          stamps += v.toArray().last().toInt() == 12 ? 1 : 0;
        return stamps == 1;
      },
      &state))
      << QJsonDocument(state["annotationRects"].toArray()).toJson().toStdString();
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json), 0);
  const QJsonArray parts = QJsonDocument::fromJson(json).object()["qpdf"].toArray();
  ASSERT_GT(parts.size(), 1);
  const QJsonObject objects = parts[1].toObject();
  // A dictionary inline or through its reference.
  auto resolve = [&objects](const QJsonValue& v) {
    return v.isString() ? objects["obj:" + v.toString()].toObject()["value"].toObject() : v.toObject();
  };
  QStringList uris, stamps;
  for (const QJsonValue& entry : objects) {
    const QJsonObject o = entry.toObject()["value"].toObject();
    if (o["/Subtype"].toString() == "/Link")
      uris << resolve(o["/A"])["/URI"].toString();
    if (o["/Subtype"].toString() == "/Stamp")
      stamps << (o.contains("/Name") ? o["/Name"].toString() : QString("/Draft"));
  }
  EXPECT_EQ(uris, QStringList({"u:https://example.org/fill?a=1"}));
  ASSERT_EQ(stamps.size(), 1);
  // The default name (Draft) may be left out: no /Name reads as /Draft.
  EXPECT_EQ(stamps[0], "/Draft");
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

// The watermark dialog's page range by keys: pages 1 to 3 of four get the
// watermark, page 4 none; qpdf reads one watermark annotation on each of
// pages 1-3 of the saved file.
TEST_F(FormFillingGui, AWatermarkOnPagesOneToThreeIsPlacedOnThoseAndSaved) {
  const QString file = Files("four-pages.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  ClickControl(state, "Add Watermark");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddWatermarkDialog"));
  BoxInput(box, "DRAFT", true);
  // From the text: alignment, spacing, font, size, colour, opacity,
  // rotation, margin, anchor, then the first and the last page.
  for (int tab = 0; tab < 11; ++tab)
    BoxInput(box, "Tab");
  BoxInput(box, "ctrl+a");
  BoxInput(box, "3", true);
  BoxInput(box, "alt+o");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[0].toBool(); }, &state))
      << "one undoable step";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=pages", "--json-key=qpdf", file}, {}, &json), 0);
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  const QJsonObject objects = root["qpdf"].toArray()[1].toObject();
  QList<int> perPage;
  auto value = [&objects](const QJsonValue& v) {
    return v.isString() ? objects["obj:" + v.toString()].toObject()["value"] : v;
  };
  for (const QJsonValue& page : root["pages"].toArray()) {
    int marks = 0;
    const QJsonArray annots = value(value(page.toObject()["object"]).toObject()["/Annots"]).toArray();
    for (const QJsonValue& annotation : annots)
      marks += objects["obj:" + annotation.toString()].toObject()["value"].toObject()["/Subtype"].toString() ==
                       "/Watermark"
                   ? 1
                   : 0;
    perPage << marks;
  }
  EXPECT_EQ(perPage, QList<int>({1, 1, 1, 0}));
}

// Where the strong blue of a picture lies and which way it runs: the centre
// of its pixels (as shares of the picture's width and height) and the angle of
// their long axis in degrees, counter-clockwise positive as the eye sees it.
struct BlueInk {
  int pixels = 0;
  double x = 0, y = 0, angle = 0;
};
static BlueInk FindBlueInk(const QImage& picture) {
  BlueInk ink;
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.blue() < 160 || c.red() > 100 || c.green() > 100)
        continue;
      ++ink.pixels;
      sx += x;
      sy += y;
      sxx += double(x) * x;
      syy += double(y) * y;
      sxy += double(x) * y;
    }
  if (ink.pixels == 0)
    return ink;
  const double n = ink.pixels, mx = sx / n, my = sy / n;
  const double mxx = sxx / n - mx * mx, myy = syy / n - my * my, mxy = sxy / n - mx * my;
  ink.x = mx / picture.width();
  ink.y = my / picture.height();
  // y grows downwards: a line rising to the right has a negative slope.
  ink.angle = -0.5 * std::atan2(2 * mxy, mxx - myy) * 180 / M_PI;
  return ink;
}

// The watermark dialog's template: a turned text design saved through the
// file dialog is well-formed XML (xmllint) holding the text as typed, markup
// and all; the controls changed, the template read back brings the turn back
// into the preview, and the placed watermark on the saved page, drawn by
// pdftoppm, lies and runs as the preview showed it.
TEST_F(FormFillingGui, AWatermarkTemplateIsSavedAsXmlReadBackAndThePreviewTurnsItAsPdftoppmDrawsIt) {
  const QString file = Files("four-pages.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  const QString design = Files("design.wmkt");
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  ClickControl(state, "Add Watermark");
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::AddWatermarkDialog"));
  const QJsonArray preview = box["parts"].toObject()["preview"].toArray();
  ASSERT_EQ(preview.size(), 4) << QJsonDocument(box).toJson().toStdString();
  // The text, then from it: six Tabs to the opacity (fully opaque), one on
  // to the rotation (30 degrees), two on to the anchor (Top Left).
  BoxInput(box, "<b>DRAFT</b>", true);
  for (int tab = 0; tab < 6; ++tab)
    BoxInput(box, "Tab");
  BoxInput(box, "ctrl+a");
  BoxInput(box, "100", true);
  BoxInput(box, "Tab");
  BoxInput(box, "ctrl+a");
  BoxInput(box, "30", true);
  BoxInput(box, "Tab");
  BoxInput(box, "Tab");
  BoxInput(box, "Home");
  BoxInput(box, "alt+s");
  QJsonObject saveBox;
  ASSERT_TRUE(WaitBox(1, &saveBox, "QFileDialog"));
  BoxInput(saveBox, "ctrl+a");
  BoxInput(saveBox, design, true);
  BoxInput(saveBox, "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"] == "Brevanteclor::Vyk::AddWatermarkDialog"; }));
  ASSERT_TRUE(Poll([&]() { return QFile(design).size() > 0; })) << "the template is written";
  EXPECT_EQ(RunProgram("xmllint", {"--noout", design}), 0) << "well-formed";
  const auto value = [&](const QString& path) {
    QByteArray out;
    EXPECT_EQ(RunProgram("xmllint", {"--xpath", "string(" + path + ")", design}, {}, &out), 0) << path.toStdString();
    return QString::fromUtf8(out).trimmed();
  };
  EXPECT_EQ(value("//Watermark/Text/String"), "<b>DRAFT</b>") << "the text as typed, not as markup";
  EXPECT_EQ(value("//Watermark/AngleDegsCCW"), "30");
  EXPECT_EQ(value("//Watermark/Opacity"), "100");

  // The turn and the text changed in the dialog, then the template read back.
  BoxInput(box, "shift+Tab");
  BoxInput(box, "shift+Tab");
  BoxInput(box, "ctrl+a");
  BoxInput(box, "0", true);
  BoxInput(box, "Tab");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"] == "Brevanteclor::Vyk::AddWatermarkDialog"; }));
  const QImage changed =
      QImage(Shot("watermark-template-changed"))
          .copy(preview[0].toInt(), preview[1].toInt(), preview[2].toInt(), preview[3].toInt());
  EXPECT_NEAR(FindBlueInk(changed).angle, 0, 3) << "the preview follows the rotation box";
  BoxInput(box, "alt+l");
  QJsonObject openBox;
  ASSERT_TRUE(WaitBox(2, &openBox, "QFileDialog"));
  EXPECT_EQ(openBox["title"].toString(), "Open");
  BoxInput(openBox, "ctrl+a");
  BoxInput(openBox, design, true);
  BoxInput(openBox, "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"] == "Brevanteclor::Vyk::AddWatermarkDialog"; }));
  const QImage screen(Shot("watermark-template-read-back"));
  const QImage shown = screen.copy(preview[0].toInt(), preview[1].toInt(), preview[2].toInt(), preview[3].toInt());
  shown.save(QString(TOVI_BIN_DIR) + "/../gui-shots/watermark-template-preview.png");
  const BlueInk inPreview = FindBlueInk(shown);
  ASSERT_GT(inPreview.pixels, 50) << "the preview shows the text";
  EXPECT_NEAR(inPreview.angle, 30, 4) << "the preview turns it as the template says";

  BoxInput(box, "alt+o");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[0].toBool() && s["modal"].isNull(); },
                        &state))
      << "one undoable step";
  Keys("ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  ASSERT_EQ(RunProgram("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", file, m_root + "/page"}),
            0);
  const BlueInk onPage = FindBlueInk(QImage(m_root + "/page.png"));
  ASSERT_GT(onPage.pixels, 500) << "pdftoppm draws the watermark";
  EXPECT_NEAR(onPage.angle, inPreview.angle, 3) << "turned as the preview turned it";
  EXPECT_NEAR(onPage.x, inPreview.x, 0.04) << "where the preview put it";
  EXPECT_NEAR(onPage.y, inPreview.y, 0.04);
  EXPECT_LT(onPage.y, 0.4) << "anchored at the top";
}

// Copying a scanned page: Ctrl+B selects it, Ctrl+C shows the notice instead
// of copying; Escape closes it and the clipboard holds nothing. With the
// product site set, a click on the link hands that site's trial page to the
// desktop and closes the notice.
TEST_F(FormFillingGui, CopyingAScannedPageShowsTheNoticeAndItsLinkGoesToTheTrialPage) {
  const QString file = Files("scanned.pdf");
  ASSERT_TRUE(
      QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/007-imagemagick-images/imagemagick-CCITTFaxDecode.pdf", file));
  const QString user = m_root + "/home/.Brevanteclor Software/HUX/2.0";
  const QString link = "https://example.org/recognise";
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "with the link setting" : "by default");
    if (linked) {
      QFile options(user + "/Options.UI.Main.xml");
      ASSERT_TRUE(options.open(QIODevice::WriteOnly));
      options.write(MainOptionsXml(QString("<Network><ProductPage><_type_>10</_type_><_value_>%1</_value_>"
                                           "</ProductPage></Network>")
                                       .arg(link)
                                       .toUtf8()));
    }
    Start({file});
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }));
    // A picture-only page opens with the hand; then the selection tool.
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
    Keys("ctrl+b");
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["actions"].toObject()["9"].toArray()[0].toBool(); }))
        << "copy is offered once the page is selected";
    Keys("ctrl+c");
    QJsonObject box;
    ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::CopyOCRDocDialog"));
    Shot(linked ? "scanned-notice-linked" : "scanned-notice");
    const QString text = box["text"].toString();
    for (const char* line : {"The selected area holds scanned content", "Tovi PDF reader is unable to perform the action.",
                             "A free trial is available", "Get Pentavorlask"})
      EXPECT_TRUE(text.contains(line)) << line << " in " << text.toStdString();
    const QJsonArray at = box["parts"].toObject()["link"].toArray();
    if (!linked) {
      BoxInput(box, "Escape");
      ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); }));
      QByteArray copied;
      // No owner of the clipboard: xclip finds nothing to read.
      EXPECT_NE(RunProgram("xclip", {"-o", "-selection", "clipboard"}, XEnv(), &copied), 0) << copied.toStdString();
      EXPECT_TRUE(copied.isEmpty());
    } else {
      ASSERT_EQ(at.size(), 4);
      ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(at[0].toInt() + at[2].toInt() / 2),
                                       QString::number(at[1].toInt() + at[3].toInt() / 2), "click", "1"},
                           XEnv()),
                0);
      ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); })) << "the notice closes";
      QJsonObject handover;
      for (const QJsonObject& line : Probe())
        if (line.contains("handover"))
          handover = line["handover"].toObject();
      EXPECT_EQ(handover["url"].toString(), "https://example.org/trial?from=reader&notice=scanned-copy");
      EXPECT_TRUE(handover["allowed"].toBool());
    }
    Keys("ctrl+q");
    EXPECT_EQ(FinishProcess(), 0);
  }
}

// A progress panel's Cancel: a submission to a server on this machine that
// takes the request and never answers shows the "Submitting" panel; Cancel
// (Alt+C) ends it, no box follows, and the form takes keys again.
TEST_F(FormFillingGui, CancelInTheSubmissionsProgressPanelEndsItAndTheFormGoesOn) {
  const QString log = m_root + "/connections.txt";
  QProcess server;
  server.start("python3", {"-c",
                           "import socket, sys\n"
                           "s = socket.socket()\n"
                           "s.bind(('127.0.0.1', 0))\n"
                           "s.listen(5)\n"
                           "print(s.getsockname()[1], flush=True)\n"
                           "held = []\n"
                           "while True:\n"
                           "    c, _ = s.accept()\n"
                           "    held.append(c)\n"
                           "    open(sys.argv[1], 'a').write('taken\\n')\n",
                           log});
  ASSERT_TRUE(server.waitForStarted(ToviGuiTests::kDeadlineMs));
  QByteArray out;
  ASSERT_TRUE(Poll([&]() {
    server.waitForReadyRead(100);
    out += server.readAllStandardOutput();
    return out.contains('\n');
  }));
  const QByteArray url = "http://127.0.0.1:" + out.trimmed() + "/held";
  const QString file = MakeForm(
      "held.pdf", "",
      {"/FT /Tx /T (Name) /V (Ada) /DA (/Helv 12 Tf 0 g) /Rect [100 650 300 680]",
       "/FT /Btn /Ff 65536 /T (Send) /Rect [100 600 200 640] /MK << /BG [0.8 0.8 0.8] /CA (Send) >> "
       "/A << /S /SubmitForm /F << /FS /URL /F (" + url + ") >> /Flags 4 >>"});
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  Click(PdfOnScreen(150, 620, false));
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::QuestionMessageDialog"));
  BoxInput(box, "alt+e");
  // The panel lies over the view, not over the window: nothing is modal.
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["overlay"].toObject()["kind"] == "Brevanteclor::Vyk::GeneralProgressDialog" && s["modal"].isNull();
      },
      &state))
      << QJsonDocument(state).toJson().toStdString();
  const QJsonObject panel = state["overlay"].toObject();
  EXPECT_EQ(panel["title"].toString(), "Submitting");
  EXPECT_TRUE(panel["texts"].toArray().contains("0%")) << QJsonDocument(panel).toJson().toStdString();
  ASSERT_TRUE(Poll([&]() {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("taken");
  })) << "the request reached the server";
  const QJsonArray cancel = panel["buttons"].toObject()["&Cancel"].toArray();
  ASSERT_EQ(cancel.size(), 5) << QJsonDocument(panel).toJson().toStdString();
  Click(QPoint(cancel[0].toInt() + cancel[2].toInt() / 2, cancel[1].toInt() + cancel[3].toInt() / 2));
  // Cancel waits for the worker to stop before the panel goes.
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["overlay"].isNull() && s["modal"].isNull(); }, &state));
  // The form goes on: the text field takes a click and typing.
  Click(PdfOnScreen(200, 665, false));
  ASSERT_TRUE(WaitState(Current("Name"), &state)) << QJsonDocument(state["field"].toObject()).toJson().toStdString();
  Keys("End");
  Type(" B");
  Keys("Tab");
  ASSERT_TRUE(WaitState(Shows({{"Name", "Ada B"}}), &state));
  int boxes = 0;
  for (const QJsonObject& line : Probe())
    boxes += line.contains("box") ? 1 : 0;
  EXPECT_EQ(boxes, 1) << "the question, nothing after Cancel";
  Keys("ctrl+z");
  ASSERT_TRUE(WaitState(Shows({{"Name", "Ada"}})));
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
  server.kill();
  server.waitForFinished(5000);
}

// The document information from the File menu by keys: title, author,
// subject and keywords as pdfinfo reads them (markup shown as plain text),
// shown only; Close (Return) ends it and nothing changed.
TEST_F(FormFillingGui, TheDocumentInformationShowsWhatPdfinfoReads) {
  const QString file = MakeForm("info.pdf", "", {}, "40 0 obj << /Title (Quarterly \\(draft\\)) /Author (Ada <b>Lovelace</b>) "
                                                      "/Subject (Forms and dialogs) /Keywords (tovi, test) >> endobj\n",
                                "/Info 40 0 R");
  QByteArray info;
  ASSERT_EQ(RunProgram("pdfinfo", {file}, {}, &info), 0);
  QMap<QString, QString> expected;
  for (const QString& line : QString::fromUtf8(info).split('\n'))
    for (const char* key : {"Title", "Author", "Subject", "Keywords"})
      if (line.startsWith(QString(key) + ":"))
        expected[key] = line.section(':', 1).trimmed();
  ASSERT_EQ(expected.value("Title"), "Quarterly (draft)");
  Start({file});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }));
  Keys("alt+f");
  Keys("d");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::DocumentInformationDialog"));
  const QStringList rows = box["text"].toString().split('\n');
  for (const char* key : {"Title", "Author", "Subject", "Keywords"})
    EXPECT_TRUE(rows.contains(QString(key) + ": " + expected.value(key))) << key << ": " << box["text"].toString().toStdString();
  EXPECT_TRUE(box["buttons"].toArray().contains("&Close"));
  BoxInput(box, "Return");
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].isNull(); }, &state));
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({false, false, true})) << "nothing changed";
  Keys("ctrl+q");
  EXPECT_EQ(FinishProcess(), 0);
}

} // namespace FormFillingGuiTests
