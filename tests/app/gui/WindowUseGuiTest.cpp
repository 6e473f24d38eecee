// The window as a person uses it, in the running program under a virtual X
// server: the boxes a failure shows, the keys, and what the program writes
// on its standard error.
#include "tests/app/gui/ToviGuiTest.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace WindowUseGuiTests {

using ToviGuiTests::kDeadlineMs;
using ToviGuiTests::RunProgram;

class WindowUseGui : public ToviGuiTests::ToviGuiTest {
protected:
  QString Corpus(const QString& path, const QString& name) {
    const QString copy = Files(name);
    EXPECT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/" + path, copy));
    return copy;
  }
  void Keys(const QString& keys) {
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(RunProgram("xdotool", {"key", "--delay", "0", keys}, XEnv()), 0);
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
  static int PageTop(const QJsonObject& state, int page) {
    for (const QJsonValue& v : state["onScreen"].toArray())
      if (v.toArray()[0].toInt() == page)
        return v.toArray()[2].toInt();
    return INT_MIN;
  }
  static QString BoxText(const QJsonObject& state, const QString& box) {
    return state["footer"].toObject()["texts"].toObject()[box].toString();
  }
  void ClickFooter(const QJsonObject& state, const QString& name) {
    const QJsonArray at = state["footer"].toObject()[name].toArray();
    ASSERT_EQ(at.size(), 5) << name.toStdString();
    ClickAt(QPoint(at[0].toInt() + at[2].toInt() / 2, at[1].toInt() + at[3].toInt() / 2));
  }
  void Type(const QString& text) {
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", text}, XEnv()), 0);
  }
  // Quits and gives what the program wrote on its standard error.
  QString FinishWithErrors(int* exitCode) {
    Focus("^Tovi PDF Reader$");
    RunProgram("xdotool", {"key", "ctrl+q"}, XEnv());
    EXPECT_TRUE(m_process->waitForFinished(kDeadlineMs));
    const QString errors = QString::fromLocal8Bit(m_process->readAllStandardError());
    *exitCode = FinishProcess();
    return errors;
  }
};

// A file that is no PDF document ends in a box that names it and says why in
// plain words; the codes, functions and lines of the errors stay out of it.
TEST_F(WindowUseGui, AFileThatIsNoPdfEndsInABoxNamingItInPlainWords) {
  const struct {
    const char* name;
    QByteArray bytes;
    const char* why;
  } cases[] = {{"empty.pdf", QByteArray(), "The file is empty."},
               {"notes.pdf", "Shopping: bread, milk, apples.\nCall the plumber.\n", "The file is not a PDF document."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile file(Files(c.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    Start({file.fileName()});
    QJsonObject box;
    ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::ErrorMessageDialog"));
    const QString text = box["text"].toString();
    EXPECT_TRUE(text.contains(QString("\"%1\"").arg(c.name))) << text.toStdString();
    EXPECT_TRUE(text.contains(c.why)) << text.toStdString();
    for (const char* developer : {"Function:", "Line:", "#0:", "Code:", "ERR_"})
      EXPECT_FALSE(text.contains(developer)) << developer << " in " << text.toStdString();
    ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
    QJsonObject state;
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().isEmpty(); }, &state))
        << "no tab is left for the file";
    int code = 0;
    FinishWithErrors(&code);
    EXPECT_EQ(code, 0);
  }
}

// A run that opens a document with its bookmarks panel, pages through it and
// quits writes nothing on its standard error: no debug lines.
TEST_F(WindowUseGui, ARunWritesNoDebugLinesOnStandardError) {
  const QString file = Corpus("006-pdflatex-outline/pdflatex-outline.pdf", "outline.pdf");
  Start({file});
  QJsonObject state;
  ClickControl(state, "Bookmarks");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["bookmarks"].toArray().size() >= 8; }, &state));
  Keys("Next");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject&) { return true; }, &state));
  int code = 0;
  const QString errors = FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(errors.trimmed().isEmpty()) << errors.toStdString();
}

// One tall page (200 x 14400 points) opened at 100 %: ten Page Down keys sent
// with no delay between them (as a held key repeats) move ten times as far
// as one does; so do ten Down keys.
TEST_F(WindowUseGui, EveryPressOfAQuickKeyActs) {
  const QString file = Fixture("tall", {"<< /Type /Catalog /Pages 2 0 R /OpenAction [3 0 R /XYZ null null 1] >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 14400] >>"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(
      WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1 && s["zoom"].toDouble() == 1; }, &state));
  for (const char* key : {"Next", "Down"}) {
    SCOPED_TRACE(key);
    const int start = PageTop(state, 1);
    Keys(key);
    ASSERT_TRUE(WaitDrawn([start](const QJsonObject& s) { return PageTop(s, 1) != start; }, &state));
    const int step = start - PageTop(state, 1);
    ASSERT_GT(step, 0);
    const int before = PageTop(state, 1);
    QStringList keys;
    for (int i = 0; i < 10; ++i)
      keys << key;
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
    QStringList args{"key", "--delay", "0"};
    args << keys;
    ASSERT_EQ(RunProgram("xdotool", args, XEnv()), 0);
    const int target = before - 10 * step;
    EXPECT_TRUE(WaitDrawn([target](const QJsonObject& s) { return std::abs(PageTop(s, 1) - target) <= 2; }, &state))
        << "moved " << before - PageTop(state, 1) << " for ten steps of " << step;
  }
  int code = 0;
  FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
}

// The footer's boxes keep their editing keys while they have the focus:
// Ctrl+A then typing replaces the text, Ctrl+C and Ctrl+V copy and paste,
// Ctrl+Z undoes, Ctrl+X cuts; and a click on the page, taking the focus
// away, empties the search box.
TEST_F(WindowUseGui, TheFooterBoxesKeepTheirEditingKeys) {
  const QString file = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  ClickFooter(state, "SearchBox");
  Type("abc");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return BoxText(s, "SearchBox") == "abc"; }, &state));
  Keys("ctrl+a");
  Type("xyz");
  EXPECT_TRUE(WaitState([](const QJsonObject& s) { return BoxText(s, "SearchBox") == "xyz"; }, &state))
      << "Ctrl+A then typing: " << BoxText(state, "SearchBox").toStdString();
  Keys("ctrl+a");
  Keys("ctrl+c");
  Keys("End");
  Keys("ctrl+v");
  EXPECT_TRUE(WaitState([](const QJsonObject& s) { return BoxText(s, "SearchBox") == "xyzxyz"; }, &state))
      << "Ctrl+C, Ctrl+V: " << BoxText(state, "SearchBox").toStdString();
  Keys("ctrl+z");
  EXPECT_TRUE(WaitState([](const QJsonObject& s) { return BoxText(s, "SearchBox") == "xyz"; }, &state))
      << "Ctrl+Z: " << BoxText(state, "SearchBox").toStdString();
  Keys("ctrl+a");
  Keys("ctrl+x");
  EXPECT_TRUE(WaitState([](const QJsonObject& s) { return BoxText(s, "SearchBox").isEmpty(); }, &state))
      << "Ctrl+X: " << BoxText(state, "SearchBox").toStdString();
  Keys("ctrl+v");
  EXPECT_TRUE(WaitState([](const QJsonObject& s) { return BoxText(s, "SearchBox") == "xyz"; }, &state));
  // A click on the page ends the typing: the box is empty again.
  const QJsonArray port = state["viewport"].toArray();
  ClickAt(QPoint(port[0].toInt() + port[2].toInt() / 2, port[1].toInt() + port[3].toInt() / 2));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["focus"].toString().contains("LineEdit"); }, &state));
  EXPECT_EQ(BoxText(state, "SearchBox"), "");

  // The page box: Ctrl+A and a number go to that page.
  ClickFooter(state, "page");
  Keys("ctrl+a");
  Type("3");
  Keys("Return");
  EXPECT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 3; }, &state))
      << "page box: " << BoxText(state, "page").toStdString();
  // The zoom box: Ctrl+A and a percentage zoom to it.
  ClickFooter(state, "zoom");
  Keys("ctrl+a");
  Type("200");
  Keys("Return");
  EXPECT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["zoom"].toDouble() == 2; }, &state))
      << "zoom box: " << BoxText(state, "zoom").toStdString();
  int code = 0;
  FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
}

// The start page without downloaded content shows no black area: every block
// of 100 x 100 pixels of the window holds some pixel that is not black.
TEST_F(WindowUseGui, TheStartPageHoldsNoBlackArea) {
  Start({});
  QJsonObject state;
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return s["startPage"].toObject()["current"].toBool() && s["exposed"].toBool(); },
      &state));
  QByteArray out;
  ASSERT_EQ(RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Tovi PDF Reader$", "getwindowgeometry"},
                       XEnv(), &out),
            0);
  const QRegularExpressionMatch at = QRegularExpression("Position: (\\d+),(\\d+)").match(QString(out));
  const QRegularExpressionMatch size = QRegularExpression("Geometry: (\\d+)x(\\d+)").match(QString(out));
  ASSERT_TRUE(at.hasMatch() && size.hasMatch()) << out.toStdString();
  const QRect window(at.captured(1).toInt(), at.captured(2).toInt(), size.captured(1).toInt(),
                     size.captured(2).toInt());
  // The window is painted once some pixel of it is not black.
  QImage shot;
  auto blackBlock = [&shot, &window](QPoint* where) {
    for (int y = window.top(); y + 100 <= window.bottom(); y += 25)
      for (int x = window.left(); x + 100 <= window.right(); x += 25) {
        bool black = true;
        for (int dy = 0; dy < 100 && black; dy += 5)
          for (int dx = 0; dx < 100 && black; dx += 5)
            if (qGray(shot.pixel(x + dx, y + dy)) > 16)
              black = false;
        if (black) {
          *where = QPoint(x, y);
          return true;
        }
      }
    return false;
  };
  QPoint where;
  // A moment after the window is shown it is painted: until then it is all
  // black, as the X server leaves it.
  ASSERT_TRUE(ToviGuiTests::Poll([&]() {
    return shot.load(Screenshot("start-page")) && shot.width() >= window.right() && !blackBlock(&where);
  })) << "a black block at "
      << where.x() << "," << where.y();
  int code = 0;
  FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
}

// 004 holds "Kjift" six times on page 1: the seventh find is on page 2.
// Escape drops the hit, and F3 then starts again from the first page (the
// first hit again), as a search started afresh.
TEST_F(WindowUseGui, FindNextAfterEscapeStartsFromTheFirstPage) {
  const QString file = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf");
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  Keys("ctrl+f");
  Type("Kjift");
  Keys("Return");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["hit"].toArray().size() == 5; }, &state));
  const QJsonArray first = state["hit"].toArray();
  EXPECT_EQ(first[0].toInt(), 1);
  for (int i = 0; i < 6; ++i) {
    const QJsonArray before = state["hit"].toArray();
    Keys("F3");
    ASSERT_TRUE(WaitDrawn(
        [&before](const QJsonObject& s) { return s["hit"].toArray().size() == 5 && s["hit"].toArray() != before; },
        &state))
        << "find " << i + 2;
  }
  ASSERT_EQ(state["hit"].toArray()[0].toInt(), 2) << "the seventh hit is on page 2";
  // The page takes the keys, then Escape drops the hit.
  const QJsonArray port = state["viewport"].toArray();
  ClickAt(QPoint(port[0].toInt() + port[2].toInt() / 2, port[1].toInt() + port[3].toInt() / 2));
  Keys("Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["hit"].toArray().isEmpty(); }, &state));
  Keys("F3");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["hit"].toArray().size() == 5; }, &state));
  EXPECT_EQ(state["hit"].toArray()[0].toInt(), 1) << "from the first page again";
  int code = 0;
  FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
}

// Opening a long file (004 a hundred times over, 400 pages) drives the
// opening dialog's bar to its end: the engine's values are the bar's own.
TEST_F(WindowUseGui, OpeningALongFileFillsTheProgressBar) {
  const QString four = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf");
  QStringList args{"--empty", "--pages"};
  for (int i = 0; i < 100; ++i)
    args << four;
  args << "--" << Files("long.pdf");
  ASSERT_EQ(RunProgram("qpdf", args), 0);
  Start({Files("long.pdf")});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 400; }, &state));
  int best = -1, maximum = 0, lines = 0;
  for (const QJsonObject& line : Probe())
    if (line.contains("progress")) {
      const QJsonObject progress = line["progress"].toObject();
      ++lines;
      maximum = progress["maximum"].toInt();
      best = std::max(best, progress["value"].toInt());
    }
  ASSERT_GT(lines, 0) << "the opening showed its progress";
  EXPECT_GT(maximum, 0);
  EXPECT_EQ(best, maximum) << "the bar reached its end";
  int code = 0;
  FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
}

// The comment cards a file gives, as qpdf reads its annotations: every
// annotation but links, pop-ups and form widgets.
int CommentCardsOf(const QString& file) {
  QByteArray json;
  // 3: read with warnings (a fixture's trailer has no /Size).
  const int read = RunProgram("qpdf", {"--json", "--json-key=qpdf", file}, {}, &json);
  if (read != 0 && read != 3)
    return -1;
  const QJsonArray parts = QJsonDocument::fromJson(json).object()["qpdf"].toArray();
  int cards = 0;
  for (const QJsonValue& v : parts.size() > 1 ? parts[1].toObject() : QJsonObject()) {
    const QJsonObject value = v.toObject()["value"].toObject();
    const QString kind = value["/Subtype"].toString();
    if (value["/Type"].toString() == "/Annot" && kind != "/Link" && kind != "/Popup" && kind != "/Widget")
      ++cards;
  }
  return cards;
}

// Work page 1 does not need waits for it: the first snapshot with page 1
// drawn and the page's paint come before the comments list and the thumbnail
// strip are made (lines of the probe, in the order written); once made, the
// list holds a card for each comment of the file and the strip shows page 1.
TEST_F(WindowUseGui, PageOneIsPaintedBeforeTheListsItDoesNotNeed) {
  QList<QByteArray> notes{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>"};
  for (const char* annots : {"/Annots [6 0 R]", "", "/Annots [7 0 R]"})
    notes << QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] ") + annots + " >>";
  notes << "<< /Type /Annot /Subtype /Text /Rect [100 700 120 720] /Contents (first) >>"
        << "<< /Type /Annot /Subtype /Square /Rect [300 400 360 460] /Contents (third) >>";
  const struct {
    const char* name;
    QString file;
  } cases[] = {
      {"a long real file", Corpus("009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", "geotopo.pdf")},
      {"a real file of links", Corpus("006-pdflatex-outline/pdflatex-outline.pdf", "outline.pdf")},
      {"notes on pages 1 and 3", Fixture("notes", notes)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int expected = CommentCardsOf(c.file);
    ASSERT_GE(expected, 0);
    Start({c.file});
    QJsonObject state;
    ASSERT_TRUE(WaitDrawn(
        [&](const QJsonObject& s) {
          // The strip is there (it names its current page); where the thumbnails are the open left
          // dock's panel in front (a folded dock shows none), page 1's picture is in it.
          const QJsonObject thumbnail = s["thumbnail"].toObject();
          const QJsonObject left = s["docks"].toObject()["left"].toObject();
          const QJsonArray cells = thumbnail["cells"].toArray();
          const bool inFront =
              left["visible"].toBool() && !left["collapsed"].toBool() && left["index"].toInt() == 0;
          return s["cards"].toArray().size() == expected && thumbnail["current"].toInt() == 1 &&
                 (!inFront ||
                  (!cells.isEmpty() && cells[0].toArray()[0].toInt() == 1 && cells[0].toArray()[5].toBool()));
        },
        &state))
        << "cards " << state["cards"].toArray().size() << " of " << expected;
    const QList<QJsonObject> lines = Probe();
    const auto firstLine = [&lines](const std::function<bool(const QJsonObject&)>& match) {
      for (int i = 0; i < lines.size(); ++i)
        if (match(lines[i]))
          return i;
      return -1;
    };
    const auto mark = [&](const char* name) {
      return firstLine([name](const QJsonObject& l) { return l["mark"].toString() == name; });
    };
    const int drawn = firstLine([](const QJsonObject& l) {
      for (const QJsonValue& page : l["onScreen"].toArray())
        if (page.toArray()[0].toInt() == 1 && page.toArray()[5].toBool())
          return true;
      return false;
    });
    const int shown = mark("pageShown"), listed = mark("commentsListed"), strip = mark("thumbnailsShown");
    ASSERT_GE(drawn, 0);
    ASSERT_GE(shown, 0);
    ASSERT_GE(listed, 0);
    ASSERT_GE(strip, 0);
    EXPECT_EQ(lines[shown]["page"].toInt(), 1);
    EXPECT_LT(drawn, listed) << "page 1 was reported drawn before the comments list was made";
    EXPECT_LT(shown, listed) << "page 1 was painted before the comments list was made";
    EXPECT_LT(shown, strip) << "page 1 was painted before the thumbnail strip was made";
    EXPECT_EQ(lines[listed]["cards"].toInt(), expected);
    // No snapshot before the paint holds a card or the strip.
    for (int i = 0; i < shown; ++i) {
      EXPECT_TRUE(lines[i]["cards"].toArray().isEmpty()) << "line " << i;
      EXPECT_FALSE(lines[i]["thumbnail"].toObject().contains("current")) << "line " << i;
    }
    int code = 0;
    FinishWithErrors(&code);
    EXPECT_EQ(code, 0);
  }
}

// The pointer every page shows follows the tool and the hand's press and
// release, on all pages of the file (page items far from the pointer
// included), and the view still knows the pointer is over it afterwards.
TEST_F(WindowUseGui, EveryPageShowsTheToolsPointerThroughAPressOfTheHand) {
  const QString four = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "four.pdf");
  QStringList args{"--empty", "--pages"};
  for (int i = 0; i < 25; ++i)
    args << four;
  args << "--" << Files("hundred.pdf");
  ASSERT_EQ(RunProgram("qpdf", args), 0);
  Start({Files("hundred.pdf")});
  const auto pointers = [](const QJsonObject& s, int shape) {
    const QJsonObject cursors = s["cursors"].toObject();
    return cursors["viewport"].toInt() == shape && cursors["items"].toArray() == QJsonArray({shape});
  };
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) { return s["pages"].toInt() == 100 && s["mode"].toArray()[0].toInt() == 2; },
      &state));
  EXPECT_TRUE(pointers(state, Qt::OpenHandCursor)) << QJsonDocument(state["cursors"].toObject()).toJson().constData();
  const QPoint on = PagePixel(state, 1, 300, 400);
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(on.x()), QString::number(on.y()), "mousedown",
                                   "1"},
                       XEnv()),
            0);
  EXPECT_TRUE(WaitState([&](const QJsonObject& s) { return pointers(s, Qt::ClosedHandCursor); }, &state))
      << QJsonDocument(state["cursors"].toObject()).toJson().constData();
  ASSERT_EQ(RunProgram("xdotool", {"mouseup", "1"}, XEnv()), 0);
  EXPECT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        return pointers(s, Qt::OpenHandCursor) && s["cursors"].toObject()["underMouse"].toBool();
      },
      &state))
      << QJsonDocument(state["cursors"].toObject()).toJson().constData();
  ChooseSelectionTool(&state);
  EXPECT_TRUE(WaitState([&](const QJsonObject& s) { return pointers(s, Qt::ArrowCursor); }, &state))
      << QJsonDocument(state["cursors"].toObject()).toJson().constData();
  int code = 0;
  FinishWithErrors(&code);
  EXPECT_EQ(code, 0);
}

} // namespace WindowUseGuiTests
