// The window as a new user meets it: every tab opens under the hand tool and
// each test starts from a HOME of its own. Keys and clicks come from xdotool,
// the state from the probe; nothing waits a fixed time.
#include "tests/app/gui/ToviGuiTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace FirstUseGuiTests {

using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

class FirstUseGui : public ToviGuiTests::ToviGuiTest {
protected:
  // A form of Helvetica on letter pages (pages of them, the widgets on the
  // first): one merged field and widget each, objects from 20 in order.
  QString MakeForm(const QString& name, const QList<QByteArray>& widgets, int pages = 1) {
    QByteArray refs, kids;
    for (int i = 0; i < widgets.size(); ++i)
      refs += QByteArray::number(20 + i) + " 0 R ";
    for (int p = 0; p < pages; ++p)
      kids += QByteArray::number(p == 0 ? 3 : 100 + p) + " 0 R ";
    const QByteArray text = "BT /F1 18 Tf 72 740 Td (A form to fill, find and print) Tj ET";
    QByteArray pdf = "%PDF-1.7\n";
    pdf += "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + refs +
           "] /DA (/Helv 12 Tf 0 g) /DR << /Font << /Helv 5 0 R >> >> >> >> endobj\n";
    pdf += "2 0 obj << /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >> endobj\n";
    pdf += "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
           "/Contents 4 0 R /Annots [" +
           refs + "] >> endobj\n";
    pdf += "4 0 obj << /Length " + QByteArray::number(text.size()) + " >> stream\n" + text + "\nendstream endobj\n";
    pdf += "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> endobj\n";
    for (int p = 1; p < pages; ++p)
      pdf += QByteArray::number(100 + p) +
             " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
             "/Contents 4 0 R >> endobj\n";
    for (int i = 0; i < widgets.size(); ++i)
      pdf += QByteArray::number(20 + i) + " 0 obj << /Type /Annot /Subtype /Widget /F 4 /P 3 0 R " + widgets[i] +
             " >> endobj\n";
    pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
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
  // An xdotool command to the newest visible window of a title (a box may be
  // announced before it has the focus).
  void WindowInput(const QString& title, const QStringList& xdotool) {
    ASSERT_TRUE(Poll([&]() {
      QByteArray out;
      if (RunProgram("xdotool", {"search", "--onlyvisible", "--name", title}, XEnv(), &out) != 0)
        return false;
      const QStringList ids = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
      return !ids.isEmpty() && RunProgram("xdotool", {"windowfocus", "--sync", ids.last()}, XEnv()) == 0;
    })) << "no window " << title.toStdString();
    ASSERT_EQ(RunProgram("xdotool", xdotool, XEnv()), 0);
  }
  int Boxes(const QString& kind) const {
    int seen = 0;
    for (const QJsonObject& line : Probe())
      seen += line.contains("box") && line["box"].toObject()["kind"].toString() == kind;
    return seen;
  }
  // The point (x, y) of page 1 in PDF user space (from the bottom left) on screen.
  static QPoint PdfPixel(const QJsonObject& state, double x, double y) { return PagePixel(state, 1, x, 792 - y); }
  // Ctrl+Q; a question to save changes is answered No.
  int Finish() {
    const int before = Boxes(kQuestion);
    Keys("ctrl+q");
    // waitForFinished lets the process object see its end (it has no event loop here).
    const bool asked = Poll([&]() { return m_process->waitForFinished(20) || m_process->state() == QProcess::NotRunning || Boxes(kQuestion) > before; });
    if (asked && m_process->state() != QProcess::NotRunning)
      WindowInput("^Question$", {"key", "alt+n"});
    return FinishProcess();
  }
  static constexpr const char* kQuestion = "Brevanteclor::Vyk::QuestionMessageDialog";
};

QJsonObject Widget(const QJsonObject& state, const QString& name) {
  for (const QJsonValue& v : state["widgets"].toArray())
    if (v.toObject()["name"].toString() == name)
      return v.toObject();
  return QJsonObject();
}

std::function<bool(const QJsonObject&)> Current(const QString& name) {
  return [name](const QJsonObject& s) { return s["field"].toObject()["name"].toString() == name; };
}

// Under the hand, the tool a new tab starts with, a click goes into a text
// field; Tab walks no field there: what is typed after it goes on into the
// same field, and the next field stays empty.
TEST_F(FirstUseGui, TabWalksNoFieldUnderTheHandTool) {
  const QString file = MakeForm("hand-tab.pdf", {"/FT /Tx /T (First) /DA (/Helv 12 Tf 0 g) /Rect [100 600 300 630]",
                                                 "/FT /Tx /T (Second) /DA (/Helv 12 Tf 0 g) /Rect [100 550 300 580]"});
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
  ASSERT_EQ(state["mode"].toArray()[0].toInt(), 2) << "a new tab is under the hand";
  ClickAt(PdfPixel(state, 200, 615));
  ASSERT_TRUE(WaitState(Current("First")));
  Type("one");
  Keys("Tab");
  Type("two");
  ClickAt(PdfPixel(state, 400, 100));
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return Widget(s, "First")["value"].toString() == "onetwo" && Widget(s, "Second")["value"].toString().isEmpty();
      },
      &state))
      << QJsonDocument(state["widgets"].toArray()).toJson().toStdString();
  EXPECT_EQ(Finish(), 0);
}

// A first start from an empty HOME: the run that ends writes the options,
// the file it opened among them; the next start asks nothing and lists the
// file.
TEST_F(FirstUseGui, TheAgreementAndRecentFilesAreWrittenByTheRunThatEnds) {
  const QString options = m_root + "/home/.Brevanteclor Software/HUX/2.0/Options.UI.Main.xml";
  ASSERT_TRUE(QFile::remove(options));
  const QString file = MakeForm("recent.pdf", {});
  Start({file});
  QJsonObject box, state;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::StartupEULADialog"));
  AgreementKeys("shift+Tab space");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 1; }, &state));
  EXPECT_EQ(Finish(), 0);
  {
    QFile written(options);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("recent.pdf")) << "the list is written when the run ends";
  }

  Start({});
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["phase"].toString() == "running"; }, &state));
  for (const QJsonObject& line : Probe())
    EXPECT_FALSE(line.contains("box")) << "no agreement on the second start";
  EXPECT_EQ(Finish(), 0);
  QFile written(options);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("recent.pdf"));
}

// Find next on a word of every page (three of them): past the last hit the
// reader is told that the run has come to its end ("No matches found.", the
// mark taken away), and the find after it starts again on page 1.
TEST_F(FirstUseGui, FindNextPastTheLastHitSaysSoAndThenStartsAgainOnPageOne) {
  const QString file = MakeForm("find.pdf", {}, 3);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 3; }, &state));
  // The hit marked on a page, once the search is over (the view unlocked).
  const auto hitOn = [](int page, const QJsonArray& before) {
    return [page, before](const QJsonObject& s) {
      return s["hit"].toArray().size() == 5 && s["hit"].toArray()[0].toInt() == page && s["hit"].toArray() != before &&
             !s["mode"].toArray()[3].toBool();
    };
  };
  Keys("ctrl+f");
  Type("print");
  Keys("Return");
  ASSERT_TRUE(WaitState(hitOn(1, {}), &state)) << QJsonDocument(state["hit"].toArray()).toJson().toStdString();
  for (const int page : {2, 3}) {
    Keys("F3");
    ASSERT_TRUE(WaitState(hitOn(page, state["hit"].toArray()), &state))
        << "page " << page << ": " << QJsonDocument(state["hit"].toArray()).toJson().toStdString();
  }
  EXPECT_EQ(Boxes("Brevanteclor::Vyk::InfoMessageDialog"), 0) << "nothing said while hits follow";
  Keys("F3");
  ASSERT_TRUE(Poll([&]() { return Boxes("Brevanteclor::Vyk::InfoMessageDialog") == 1; })) << "past the last hit";
  for (const QJsonObject& line : Probe()) {
    if (line.contains("box")) {
      EXPECT_TRUE(line["box"].toObject()["text"].toString().contains("No matches found."))
          << line["box"].toObject()["text"].toString().toStdString();
    }
  }
  WindowInput("^Information$", {"key", "Return"});
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return s["hit"].toArray().isEmpty() && !s["mode"].toArray()[3].toBool(); }, &state))
      << "the mark is taken away";
  Keys("F3");
  ASSERT_TRUE(WaitState(hitOn(1, {}), &state)) << QJsonDocument(state["hit"].toArray()).toJson().toStdString();
  EXPECT_EQ(Boxes("Brevanteclor::Vyk::InfoMessageDialog"), 1);
  EXPECT_EQ(Finish(), 0);
}

// A first start (an empty HOME: the zoom "Automatic", the documents' own
// viewer preferences not read) opens Letter pages at the actual size, the
// one whose open action goes to its page at Fit Page too: where a document
// opens is one of its own preferences.
TEST_F(FirstUseGui, AFirstStartOpensLetterPagesAtActualSizeWhateverTheirOpenAction) {
  const struct {
    const char* file;
    const char* how;
  } cases[] = {{"010-pdflatex-forms/pdflatex-forms.pdf", "open action: go to page 1 at Fit Page"},
               {"021-pdfa/crazyones-pdfa.pdf", "no open action"}};
  const QString options = m_root + "/home/.Brevanteclor Software/HUX/2.0/Options.UI.Main.xml";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(QFile::remove(options));
    const QString file = Files(QFileInfo(c.file).fileName());
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/" + c.file, file));
    Start({file});
    QJsonObject box, state;
    ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::StartupEULADialog"));
    AgreementKeys("shift+Tab space");
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() >= 1 && s["idle"].toBool(); }, &state));
    EXPECT_EQ(state["fit"].toInt(), 0) << "actual size";
    EXPECT_EQ(state["zoom"].toDouble(), 1.0);
    EXPECT_EQ(state["page"].toInt(), 1);
    EXPECT_EQ(Finish(), 0);
  }
}

// The footer's boxes as a reader types into them: a page the document does
// not have ("999" of 3) leaves the view where it is and the number in the
// box; a zoom name typed whole chooses its entry; 100 typed into the zoom box is the actual size, and the menu's
// "Actual Size (100%)" is checked for it.
TEST_F(FirstUseGui, ThePageBoxKeepsANumberWithNoPageTheZoomBoxTakesATypedNameAndOneHundredIsTheActualSize) {
  const QString file = MakeForm("boxes.pdf", {}, 3);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 3; }, &state));
  const auto text = [](const QJsonObject& s, const char* box) {
    return s["footer"].toObject()["texts"].toObject()[box].toString();
  };
  // Each key goes in once the program shows the one before it taken: the
  // box holds the keyboard after the click and the whole text after the
  // typing, and only then does Return answer it.
  const auto typeInto = [&](const char* box, const QString& typed) {
    ASSERT_TRUE(WaitDrawn(
        [box](const QJsonObject& s) {
          const QJsonArray at = s["footer"].toObject()[box].toArray();
          return at.size() == 5 && at[4].toBool();
        },
        &state));
    const QJsonArray at = state["footer"].toObject()[box].toArray();
    ClickAt(QPoint(at[0].toInt() + at[2].toInt() / 3, at[1].toInt() + at[3].toInt() / 2));
    const QString taker = QString(box) == "page" ? "PageNoLineEdit" : "ZoomComboBox";
    ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return s["focus"].toString().endsWith(taker); }, &state))
        << box << " does not take the keys; they go to " << state["focus"].toString().toStdString();
    Keys("ctrl+a");
    Type(typed);
    ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return text(s, box) == typed; }, &state))
        << box << " holds " << text(state, box).toStdString() << ", not what was typed";
    Keys("Return");
  };
  ASSERT_NO_FATAL_FAILURE(typeInto("page", "999"));
  // No such page: the view stays where it is and the typed text stays.
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return s["page"].toInt() == 1 && text(s, "page") == "999"; },
                        &state))
      << text(state, "page").toStdString();
  ASSERT_NO_FATAL_FAILURE(typeInto("zoom", "200"));
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return s["zoom"].toDouble() == 2.0; }, &state));
  ASSERT_NO_FATAL_FAILURE(typeInto("zoom", "Actual Size"));
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) { return text(s, "zoom") == "Actual Size" && s["zoom"].toDouble() == 1.0; }, &state))
      << text(state, "zoom").toStdString();
  ASSERT_NO_FATAL_FAILURE(typeInto("zoom", "200"));
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) { return s["zoom"].toDouble() == 2.0; }, &state));
  ASSERT_NO_FATAL_FAILURE(typeInto("zoom", "100"));
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        return s["zoom"].toDouble() == 1.0 && s["actions"].toObject()["30"].toArray().at(1).toBool();
      },
      &state))
      << QJsonDocument(state["actions"].toObject()["30"].toArray()).toJson().toStdString();
  EXPECT_EQ(Finish(), 0);
}

// A session as a reader has one: a field filled under the hand, the page
// printed into a file, a word found, and the question to save answered with
// Alt+E (the underlined letter of "Yes"): the file is saved with the value, and nothing was
// written on stderr.
TEST_F(FirstUseGui, ASessionOfFillingPrintingAndFindingSavesOnAltEAndPrintsNothingOnStderr) {
  const QString file = MakeForm("session.pdf", {"/FT /Tx /T (Name) /DA (/Helv 12 Tf 0 g) /Rect [100 600 300 630]"});
  const QString printed = Files("session-printed.pdf");
  m_extraEnv.insert("TOVI_PRINT_TARGET", printed);
  Start({file});
  QJsonObject state, box;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 1; }, &state));
  ClickAt(PdfPixel(state, 200, 615));
  ASSERT_TRUE(WaitState(Current("Name")));
  Type("Ada");
  Keys("Tab");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return Widget(s, "Name")["value"].toString() == "Ada"; }, &state));
  Keys("ctrl+p");
  WindowInput("^Print$", {"key", "Return"});
  ASSERT_TRUE(Poll([&]() { return QFile::exists(printed); }));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["printing"].toBool(); }, &state));
  Keys("ctrl+f");
  Type("form");
  Keys("Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["hit"].toArray().size() == 5; }, &state));
  Keys("ctrl+q");
  ASSERT_TRUE(WaitBox(1, &box, kQuestion));
  WindowInput("^Question$", {"key", "alt+e"});
  EXPECT_EQ(FinishProcess(), 0);
  EXPECT_EQ(m_stderr, QString());
  QByteArray json;
  ASSERT_EQ(RunProgram("qpdf", {"--json", "--json-key=acroform", file}, {}, &json), 0);
  EXPECT_TRUE(json.contains("u:Ada")) << json.left(600).toStdString();
}

} // namespace FirstUseGuiTests
