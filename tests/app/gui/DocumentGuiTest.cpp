// Documents in the running program under a virtual X server: a file named on
// the command line opens with its password (asked again after a wrong one),
// page 1 is drawn as pdftoppm draws it, Escape in the password box cancels,
// and files that cannot be opened end in a box naming them while the other
// tabs stay. Keys come from xdotool; the program's state from its probe.
#include "tests/app/gui/ToviGuiTest.h"
#include "tests/tools/PixelDistance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentGuiTests {

using ToviGuiTests::kDeadlineMs;
using ToviGuiTests::Poll;
using ToviGuiTests::RunProgram;

class DocumentGui : public ToviGuiTests::ToviGuiTest {
protected:
  void SetUp() override {
    ToviGuiTest::SetUp();
    if (HasFatalFailure())
      return;
    m_plain = Files("four-pages.pdf");
    ASSERT_TRUE(
        QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf", m_plain));
  }

  // What makes the one page of a slow file slow.
  enum class Slow {
    // 800,000 small translucent triangles: most of the time is the reading
    // of the content into operators, and the drawing ends in seconds.
    Reading,
    // 20,000 translucent triangles across the whole page, read in a moment:
    // hours to draw at any speed a machine has, so that every step of a test
    // comes before the drawing's end, however busy the machine is; a quit
    // or a zoom ends it (the drawing looks for that every few triangles).
    Drawing,
  };
  void WriteSlowPage(const QString& path, Slow slow) {
    QByteArray content = "/G gs\n";
    unsigned seed = 7;
    auto next = [&seed](int range) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    const bool reading = slow == Slow::Reading;
    for (int i = 0, count = reading ? 800000 : 20000; i < count; ++i) {
      const int x = next(600), y = next(780);
      content += QByteArray::number(next(100) / 100.0) + " " + QByteArray::number(next(100) / 100.0) + " " +
                 QByteArray::number(next(100) / 100.0) + " rg ";
      if (reading)
        content += QByteArray::number(x) + " " + QByteArray::number(y) + " m " + QByteArray::number(x + 9) + " " +
                   QByteArray::number(y + 2) + " l " + QByteArray::number(x + 3) + " " + QByteArray::number(y + 8) +
                   " l f\n";
      else
        content += "-10 -10 m 622 " + QByteArray::number(y) + " l " + QByteArray::number(x) + " 802 l f\n";
    }
    ASSERT_NO_FATAL_FAILURE(WritePdf(
        path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /ExtGState << /G "
               "<< /ca 0.6 /BM /Multiply >> >> >> >>",
               "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream"}));
  }
  // A file of the objects numbered from 1 in order, the first the catalog.
  static void WritePdf(const QString& path, const QList<QByteArray>& objects) {
    QByteArray pdf = "%PDF-1.7\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
      offsets << pdf.size();
      pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = pdf.size();
    const QByteArray size = QByteArray::number(objects.size() + 1);
    pdf += "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (int offset : offsets)
      pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + size + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(pdf), pdf.size());
    file.close();
  }

  // Page 1 is still being drawn.
  static bool Drawing(const QJsonObject& s) {
    const QJsonArray on = s["onScreen"].toArray();
    return !on.isEmpty() && !on[0].toArray()[5].toBool() && !s["idle"].toBool();
  }
  // The snapshot came while page 1 of the main view was being drawn: the
  // drawing's start is written before it and its end (written by the thread
  // that draws, as it ends) after it. A snapshot showing the page undrawn is
  // not enough: the window may take the drawn page only after it answered.
  void ExpectWhileDrawing(const QJsonObject& state, const char* what) const {
    const auto pageOne = [](const QJsonObject& line, const char* mark) {
      return line["mark"].toString() == mark && line["page"].toInt() == 1 && line["view"].toString() == "main";
    };
    const QList<QJsonObject> lines = Probe();
    int started = -1, at = -1;
    for (int i = 0; i < lines.size() && at < 0; ++i) {
      if (pageOne(lines[i], "drawingStarted"))
        started = i;
      else if (pageOne(lines[i], "drawingEnded"))
        started = -1;
      else if (lines[i].contains("phase") && lines[i]["seq"] == state["seq"])
        at = i;
    }
    ASSERT_GE(at, 0) << "no snapshot " << state["seq"].toInt();
    EXPECT_GE(started, 0) << what << ": page 1 was not being drawn then\n" << LastStates(6).toStdString();
  }
  // How the main view's drawings of page 1 have ended so far, in order.
  QStringList DrawingsOfPageOne() const {
    QStringList outcomes;
    for (const QJsonObject& line : Probe())
      if (line["mark"].toString() == "drawingEnded" && line["page"].toInt() == 1 && line["view"].toString() == "main")
        outcomes << line["outcome"].toString();
    return outcomes;
  }
  // The program on the slow page, which it has begun to draw.
  void StartOnSlowPage(QJsonObject* state, Slow slow) {
    const QString heavy = Files("heavy.pdf");
    ASSERT_NO_FATAL_FAILURE(WriteSlowPage(heavy, slow));
    Start({heavy});
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 1 && Drawing(s); }, state))
        << LastStates(3).toStdString();
  }

  // The LibreOffice form as a writable file of the test's.
  QString CopyForm(const QString& name) {
    const QString form = Files(name);
    EXPECT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", form));
    QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner);
    return form;
  }
  // The form opened, fields taking input, the gdpr check box (57.8..68.9 x
  // 555.6..566.6 on the A4 page) clicked: one undoable edit.
  void StartAndCheckTheBox(const QString& form) {
    Start({form});
    QJsonObject state;
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return PageOneDrawn(s); }, &state));
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
    ClickAt(PagePixel(state, 1, 63.3, 841.89 - 561.1));
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({true, false, false}); }))
        << LastStates(2).toStdString();
  }

  void Keys(const QString& windowName, const QString& keys) {
    ASSERT_TRUE(Focus(windowName));
    ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
  }
  // A box is announced as it is shown, which can be before it has the focus: a key sent
  // blind could reach the window under it. Boxes share the main window's title, so the
  // newest visible window of that title (the last in stacking order) is the box.
  // busy: the keys reach the program while it is stopped, as they do on a
  // loaded machine, so that it takes them all at once when it goes on.
  void BoxKeys(const QJsonObject& box, const QString& keys, bool busy = false) {
    const QString title = "^" + QRegularExpression::escape(box["title"].toString()) + "$";
    ASSERT_TRUE(Poll(
        [&]() {
          QProcess search;
          search.setProcessEnvironment(XEnv());
          search.start("xdotool", {"search", "--onlyvisible", "--name", title});
          if (!search.waitForFinished(10000) || search.exitCode() != 0)
            return false;
          const QStringList ids = QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
          return !ids.isEmpty() && RunProgram("xdotool", {"windowfocus", "--sync", ids.last()}, XEnv()) == 0;
        }))
        << "no box " << title.toStdString();
    if (!busy) {
      ASSERT_EQ(RunProgram("xdotool", {"key", keys}, XEnv()), 0);
      return;
    }
    const pid_t pid = static_cast<pid_t>(m_process->processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    // The focus read back after the keys: the server has passed them on by
    // the time it answers.
    const int sent = RunProgram("xdotool", QStringList{"key"} + keys.split(' ') + QStringList{"getwindowfocus"}, XEnv());
    ::kill(pid, SIGCONT);
    ASSERT_EQ(sent, 0);
  }
  void Type(const QString& windowName, const QString& text) {
    ASSERT_TRUE(Focus(windowName));
    ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", text}, XEnv()), 0);
  }

  int Finish() { return FinishProcess(); }

  QStringList FilesInTmp() const {
    QStringList files;
    QDirIterator it(m_root + "/tmp", QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    return files;
  }

  static QStringList Tabs(const QJsonObject& state) {
    QStringList tabs;
    for (const QJsonValue& v : state["tabs"].toArray())
      tabs << v.toString();
    return tabs;
  }

  // Page 1 shown and drawn, nothing left to draw.
  static bool PageOneDrawn(const QJsonObject& s) {
    const QJsonArray items = s["onScreen"].toArray();
    return s["idle"].toBool() && !items.isEmpty() && items[0].toArray()[0].toInt() == 1 &&
           items[0].toArray()[5].toBool();
  }

  // The visible part of page 1 (the first item on screen) against pdftoppm
  // (and mutool as the peer) at the item's resolution, by the renderer's
  // pixel-distance rule; the screenshot is kept as shot.png.
  void ExpectPageOneAsPdftoppmDrawsIt(const QJsonObject& state, const QString& file, const QString& password,
                                      const QString& shot) {
    const QJsonArray item = state["onScreen"].toArray()[0].toArray();
    const QJsonArray port = state["viewport"].toArray();
    const int x = item[1].toInt(), y = item[2].toInt(), w = item[3].toInt(), h = item[4].toInt();
    const int left = std::max(x, port[0].toInt()), top = std::max(y, port[1].toInt());
    const int right = std::min(x + w, port[0].toInt() + port[2].toInt());
    const int bottom = std::min(y + h, port[1].toInt() + port[3].toInt());
    ASSERT_GT(right - left, 100);
    ASSERT_GT(bottom - top, 100);
    const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(shots);
    ASSERT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/" + shot + ".png"}), 0);
    const QString crop = QString("%1x%2+%3+%4").arg(right - left).arg(bottom - top);
    ASSERT_EQ(RunProgram("convert", {shots + "/" + shot + ".png", "-crop", crop.arg(left).arg(top), "+repage",
                                     m_root + "/ours.ppm"}),
              0);
    const int dpi = qRound(72.0 * w / 595.276);
    ASSERT_EQ(RunProgram("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-upw",
                                      password, file, m_root + "/poppler"}),
              0);
    ASSERT_EQ(RunProgram("convert", {m_root + "/poppler.ppm", "-crop", crop.arg(left - x).arg(top - y), "+repage",
                                     m_root + "/poppler-part.ppm"}),
              0);
    ASSERT_EQ(RunProgram("mutool", {"draw", "-q", "-r", QString::number(dpi), "-p", password, "-o",
                                    m_root + "/mupdf.ppm", file, "1"}),
              0);
    ASSERT_EQ(RunProgram("convert", {m_root + "/mupdf.ppm", "-crop", crop.arg(left - x).arg(top - y), "+repage",
                                     m_root + "/mupdf-part.ppm"}),
              0);
    namespace PD = Brevanteclor::PixelDistance;
    PD::Image ours, poppler, mupdf;
    ASSERT_TRUE(PD::Read((m_root + "/ours.ppm").toStdString(), ours));
    ASSERT_TRUE(PD::Read((m_root + "/poppler-part.ppm").toStdString(), poppler));
    ASSERT_TRUE(PD::Read((m_root + "/mupdf-part.ppm").toStdString(), mupdf));
    const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
    EXPECT_TRUE(result.sameSize);
    EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                (result.PageShare() < 1 && result.InkShare() < 5))
        << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
    EXPECT_GT(result.ink, 1000u) << "text is on screen";
  }

  // The newest snapshots, for a failure's message.
  QString LastStates(int count) const {
    QStringList texts;
    const QList<QJsonObject> lines = Probe();
    for (int i = lines.size() - 1; i >= 0 && texts.size() < count; --i)
      if (lines[i].contains("phase"))
        texts.prepend(QString::fromUtf8(QJsonDocument(QJsonObject{{"tabs", lines[i]["tabs"]},
                                                                  {"current", lines[i]["current"]},
                                                                  {"pages", lines[i]["pages"]},
                                                                  {"focus", lines[i]["focus"]},
                                                                  {"onScreen", lines[i]["onScreen"]},
                                                                  {"idle", lines[i]["idle"]},
                                                                  {"mode", lines[i]["mode"]},
                                                                  {"items", lines[i]["items"].toArray().size()},
                                                                  {"menu", !lines[i]["menu"].toArray().isEmpty()}})
                                            .toJson(QJsonDocument::Compact)));
    return texts.join('\n');
  }

  QString m_plain;
};

TEST_F(DocumentGui, AnEncryptedFileAsksAgainAfterAWrongPasswordAndPageOneIsDrawnAsPdftoppmDrawsIt) {
  const QString secret = Files("secret.pdf");
  ASSERT_EQ(RunProgram("qpdf", {"--encrypt", "open sesame", "owner", "128", "--use-aes=y", "--", m_plain, secret}), 0);
  Start({secret});
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_EQ(box["kind"].toString(), "Brevanteclor::Vyk::PasswordDialog");
  EXPECT_TRUE(box["text"].toString().contains("secret.pdf")) << box["text"].toString().toStdString();
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().size() == 1; }, &state));
  EXPECT_EQ(Tabs(state), QStringList({"secret.pdf"})) << "the opening tab is listed";
  Type("^Password$", "wrong one");
  Keys("^Password$", "Return");
  ASSERT_TRUE(WaitBox(2, &box));
  EXPECT_TRUE(box["text"].toString().contains("incorrect")) << box["text"].toString().toStdString();
  Type("^Password$", "open sesame");
  Keys("^Password$", "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }, &state));
  EXPECT_EQ(Tabs(state), QStringList({"secret.pdf"}));
  EXPECT_EQ(state["page"].toInt(), 1);
  EXPECT_EQ(state["mode"].toArray()[0].toInt(), 2) << "the hand tool at first";
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({false, false, true}));

  // The visible part of page 1 against pdftoppm at the item's resolution.
  ASSERT_NO_FATAL_FAILURE(ExpectPageOneAsPdftoppmDrawsIt(state, secret, "open sesame", "document-page-one"));

  // Escape keeps the hand (it leaves only the placing and snapshot tools):
  // the next page, asked for after it, comes with the hand still in use.
  Keys("^Tovi PDF Reader$", "Escape");
  ViewMenuEntry("n");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["page"].toInt() == 2; }, &state));
  EXPECT_EQ(state["mode"].toArray(), QJsonArray({2, 0, 0, false})) << "Escape left the hand";
  // The toolbar's selection tool leaves it.
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(FilesInTmp(), QStringList());
}

// A long file (5,000 pages made by qpdf): page 1 shows right after the
// opening as pdftoppm draws it; pages 1 and 2 are each drawn once; no page of
// the file is a signature's, so nothing is said about signatures.
TEST_F(DocumentGui, AFileOfFiveThousandPagesShowsPageOneDrawnOnceAsPdftoppmDrawsIt) {
  const QString many = Files("5000-pages.pdf");
  QStringList ranges;
  for (int i = 0; i < 1250; ++i)
    ranges << "1-4";
  ASSERT_EQ(RunProgram("qpdf", {"--empty", "--pages", m_plain, ranges.join(','), "--", many}), 0);
  Start({many});
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 5000 && PageOneDrawn(s); }, &state))
      << LastStates(3).toStdString();
  EXPECT_EQ(Tabs(state), QStringList({"5000-pages.pdf"}));
  EXPECT_EQ(state["page"].toInt(), 1);
  EXPECT_EQ(state["signatureCards"].toInt(), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectPageOneAsPdftoppmDrawsIt(state, many, QString(), "document-five-thousand-pages"));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  // The program's log names each page it draws for the main view. Each value
  // of an entry is a write of its own, so another thread's entry may come
  // between the entry and its page number: a page's line can be split, never
  // doubled, and the log holds at least one drawing started.
  QFile log(m_root + "/home/.Brevanteclor Software/HUX/2.0/Main.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  for (int page : {1, 2})
    EXPECT_LE(text.count(QRegularExpression(QString("Renderer started for page\\s+%1\\s+from Main view").arg(page))),
              1)
        << "page " << page << " drawn once";
  EXPECT_GE(text.count("Renderer started for page"), 1);
}

// Paging through a long document keeps what was drawn of the pages in sight
// and their neighbours only: the pictures of the view and of the thumbnail
// strip, and the parsed contents the library holds. Before, every page
// paged past kept its parsed operators (and those of its forms) until the
// document closed: some 450 contents and 40 MB more after the 117 pages.
TEST_F(DocumentGui, PagingThroughALongDocumentKeepsThePicturesAndContentsOfAFewPages) {
  // Read in place: nothing is written.
  Start({QString(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf"});
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 117 && PageOneDrawn(s); }, &state))
      << LastStates(3).toStdString();
  const int pages = state["pages"].toInt();
  // The thumbnail strip open beside the pages.
  if (state["thumbnail"].toObject()["cells"].toArray().isEmpty()) {
    ClickControl(state, "Thumbnails");
    ASSERT_TRUE(WaitState(
        [](const QJsonObject& s) {
          const QJsonArray cells = s["thumbnail"].toObject()["cells"].toArray();
          return !cells.isEmpty() && cells[0].toArray()[5].toBool() && s["idle"].toBool();
        },
        &state))
        << LastStates(2).toStdString();
    // The keys go to the pages again (a click on page 1 with the hand).
    ClickAt(PagePixel(state, 1, 200, 300));
    ASSERT_TRUE(WaitState(
        [](const QJsonObject& s) { return s["focus"].toString() != "Brevanteclor::Vyk::LeftSidePanels"; }, &state))
        << LastStates(2).toStdString();
  }
  // The most kept at any step, for the record (a page with many forms holds
  // all of its own while it is shown).
  int most = 0, mostThumbnails = 0;
  qint64 mostContents = 0;
  // A key a step, until the last page is the current one: each step waits
  // for the pages in sight to be drawn and the view to be idle.
  int previous = 1;
  for (int step = 0; previous < pages && step < 3 * pages; ++step) {
    Keys("^Tovi PDF Reader$", "Next");
    ASSERT_TRUE(WaitState(
        [previous](const QJsonObject& s) {
          bool drawn = true;
          for (const QJsonValue& item : s["onScreen"].toArray())
            drawn = drawn && item.toArray()[5].toBool();
          return s["page"].toInt() > previous && s["idle"].toBool() && drawn && s.contains("keptContents");
        },
        &state))
        << "after page " << previous << ": " << LastStates(2).toStdString();
    previous = state["page"].toInt();
    const QJsonArray visible = state["visible"].toArray();
    const QJsonObject strip = state["thumbnail"].toObject();
    const int cellsInSight = strip["cells"].toArray().size();
    const QJsonArray pictures = state["keptPictures"].toArray(), thumbnails = strip["keptPictures"].toArray();
    const QString kept = QString::fromUtf8(
        QJsonDocument(QJsonObject{{"visible", visible}, {"pictures", pictures}, {"thumbnails", thumbnails}})
            .toJson(QJsonDocument::Compact));
    // The pages in sight and one neighbour on either side.
    ASSERT_EQ(visible.size(), 2);
    for (const QJsonValue& page : pictures) {
      EXPECT_GE(page.toInt(), visible[0].toInt() - 1) << kept.toStdString();
      EXPECT_LE(page.toInt(), visible[1].toInt() + 1) << kept.toStdString();
    }
    // The strip's cells in sight and at most as many again on either side.
    EXPECT_LE(thumbnails.size(), 3 * std::max(cellsInSight, 1)) << kept.toStdString();
    most = std::max(most, int(pictures.size()));
    mostThumbnails = std::max(mostThumbnails, int(thumbnails.size()));
    mostContents = std::max(mostContents, qint64(state["keptContents"].toDouble()));
  }
  std::cout << "kept at most: " << most << " pictures, " << mostThumbnails << " thumbnails, " << mostContents
            << " contents; at the end " << qint64(state["keptContents"].toDouble()) << " contents" << std::endl;
  ASSERT_EQ(previous, pages);
  // Fewer contents than pages paged through: the contents do not grow with the pages.
  EXPECT_LT(qint64(state["keptContents"].toDouble()), qint64(pages) / 4);
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// Opening a long document of links reads every page's size, which tests
// each page's annotations for their kind, and the comments list looks at
// every page: once page 1 and the list are shown, the document keeps neither
// those reads nor the 509 links built. Before, it kept a read for each page and
// each link (863 reads, 2.5 MB) from the opening on, and the list built every
// link (2 MB more) only to leave it out. Nor are the pages not drawn built
// (their typed dictionaries, 1.3 MB).
TEST_F(DocumentGui, ALongDocumentOfLinksKeepsNeitherTheirReadsNorTheLinksBuiltOnceTheListIsShown) {
  Start({QString(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf"});
  // The newest state, once it was reported after the list was made.
  QJsonObject state;
  const auto afterList = [this, &state]() {
    const QList<QJsonObject> lines = Probe();
    int mark = -1, newest = -1;
    for (int i = 0; i < lines.size(); ++i) {
      if (mark < 0 && lines[i]["mark"].toString() == "commentsListed")
        mark = i;
      if (lines[i].contains("phase"))
        newest = i;
    }
    if (newest >= 0)
      state = lines[newest];
    return mark >= 0 && newest > mark;
  };
  ASSERT_TRUE(WaitState([&afterList, &state](const QJsonObject&) {
    return afterList() && state["pages"].toInt() == 117 && PageOneDrawn(state) && state["idle"].toBool() &&
           state.contains("builtAnnotations");
  })) << LastStates(3).toStdString();
  const qint64 kept = qint64(state["keptKindTestReads"].toDouble()), built = qint64(state["builtAnnotations"].toDouble());
  const qint64 builtPages = qint64(state["builtPages"].toDouble(-1));
  std::cout << "kept kind-test reads " << kept << ", annotations built " << built << ", pages built " << builtPages
            << std::endl;
  // The pages drawn are built; reading every page's size at open and the
  // list's look at every page's annotations build none (before, all 117).
  EXPECT_GE(builtPages, 1);
  EXPECT_LT(builtPages, 20) << "pages not drawn were built";
  // What the pages drawn (the view's and the thumbnails' first few) and the
  // outline read stays, and the links of the pages drawn are built.
  EXPECT_LT(kept, 200) << "a read kept for each page or link";
  EXPECT_LT(built, 60) << "the links of pages not drawn were built";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A page that takes long to draw (blended triangles across the whole page)
// does not hold the window: the View menu opened while it draws and closed
// again are each shown while the page is still being drawn (the probe's
// snapshot of each comes between the drawing's start and its end).
// Before, the window's thread waited for the document's lock, which the
// drawing holds, and answered only once the page was done. Quitting then
// ends the drawing rather than waiting for it: closing the tab read the
// document's attachments under that lock.
TEST_F(DocumentGui, TheWindowAnswersWhileAPageTakesSecondsToDraw) {
  QJsonObject state;
  ASSERT_NO_FATAL_FAILURE(StartOnSlowPage(&state, Slow::Drawing));
  Keys("^Tovi PDF Reader$", "alt+v");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["menu"].toArray().isEmpty(); }, &state))
      << LastStates(3).toStdString();
  ExpectWhileDrawing(state, "the menu opened");
  Screenshot("document-menu-while-drawing");
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["menu"].toArray().isEmpty(); }, &state))
      << LastStates(3).toStdString();
  ExpectWhileDrawing(state, "the menu closed");
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(DrawingsOfPageOne(), QStringList({"aborted"})) << "the quit waited for the page";
}

// While the page takes seconds to draw: the hand's drag moves it, a sticky
// note's tool is taken, a click on the page places a note (kept until the
// page's annotations can be read) and a key is answered, each before the
// page is done. A zoom throws the drawing at the old size away, and the note
// is placed before the page is drawn again at the new one.
TEST_F(DocumentGui, APressAndAKeyOnThePageBeingDrawnAreAnswered) {
  QJsonObject state;
  ASSERT_NO_FATAL_FAILURE(StartOnSlowPage(&state, Slow::Drawing));
  ASSERT_EQ(state["mode"].toArray()[0].toInt(), 2) << "the hand is the tool a document opens with";
  const int top = state["onScreen"].toArray()[0].toArray()[2].toInt();
  const QPoint from = PagePixel(state, 1, 300, 300);
  ASSERT_NO_FATAL_FAILURE(Drag(from, {from - QPoint(0, 60), from - QPoint(0, 120)}));
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) { return s["onScreen"].toArray()[0].toArray()[2].toInt() <= top - 100; }, &state))
      << LastStates(3).toStdString();
  ExpectWhileDrawing(state, "the page moved with the hand");

  const QJsonArray tool = state["controls"].toObject()["Add Sticky Note"].toArray();
  ASSERT_EQ(tool.size(), 4) << "the annotations panel offers the note's tool";
  ClickAt(QPoint(tool[0].toInt() + tool[2].toInt() / 2, tool[1].toInt() + tool[3].toInt() / 2));
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["mode"].toArray() == QJsonArray({3, 0, 2, false});
      },
      &state))
      << LastStates(3).toStdString();
  ExpectWhileDrawing(state, "the tool was taken");
  ClickAt(PagePixel(state, 1, 200, 200));
  // A key that draws nothing anew: the page being drawn goes on meanwhile.
  Keys("^Tovi PDF Reader$", "alt+v");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["menu"].toArray().isEmpty(); }, &state))
      << LastStates(3).toStdString();
  // The note itself waits for the page (it reads the page's annotations),
  // the key does not wait for the note: a note already there would mean
  // that the window waited for the page at the click.
  ExpectWhileDrawing(state, "the menu opened");
  EXPECT_TRUE(state["items"].toArray().isEmpty()) << "the click held the window until the page was drawn";
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["menu"].toArray().isEmpty(); }, &state))
      << LastStates(3).toStdString();
  EXPECT_TRUE(DrawingsOfPageOne().isEmpty()) << "the page was drawn before the zoom";
  ViewMenuEntry("o");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["items"].toArray().size() == 1; }, &state))
      << "the click was kept: " << LastStates(3).toStdString();
  EXPECT_EQ(state["mode"].toArray(), QJsonArray({3, 0, 1, false})) << "one click placed one note";
  EXPECT_LT(state["zoom"].toDouble(), 1);
  ASSERT_FALSE(DrawingsOfPageOne().isEmpty());
  EXPECT_EQ(DrawingsOfPageOne().first(), "aborted") << "the zoom waited for the page at the old size";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  // The question whether to save the new note: not saved.
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::QuestionMessageDialog"));
  ASSERT_NO_FATAL_FAILURE(BoxKeys(box, "alt+n"));
  EXPECT_EQ(Finish(), 0);
}

// Most of the slow page's first drawing is the reading of its content into
// operators. A quit or a zoom while it is read gives the reading up (its end
// is marked aborted, before the drawing's own end) rather than waiting for it
// to finish; after the zoom the page is read afresh, whole, and drawn.
TEST_F(DocumentGui, AQuitOrAZoomWhileThePageIsReadGivesTheReadingUp) {
  struct Case {
    const char* keys;
    bool quits;
  };
  for (const Case& c : {Case{"ctrl+q", true}, Case{"View > Zoom Out", false}}) {
    SCOPED_TRACE(c.keys);
    QJsonObject state;
    ASSERT_NO_FATAL_FAILURE(StartOnSlowPage(&state, Slow::Reading));
    // The page 1 lines in the order written: its content's readings and the
    // main view's drawings.
    const auto events = [this]() {
      QStringList seen;
      for (const QJsonObject& line : Probe()) {
        const QString mark = line["mark"].toString();
        if (line["page"].toInt() != 1)
          continue;
        if (mark == "contentReadStarted")
          seen << "read";
        else if (mark == "contentReadEnded")
          seen << "read " + line["outcome"].toString();
        else if (mark == "drawingEnded" && line["view"].toString() == "main")
          seen << "drawn " + line["outcome"].toString();
      }
      return seen;
    };
    ASSERT_TRUE(Poll([&]() { return events().contains("read"); })) << events().join(", ").toStdString();
    if (c.quits)
      Keys("^Tovi PDF Reader$", c.keys);
    else
      ViewMenuEntry("o");
    if (c.quits) {
      EXPECT_EQ(Finish(), 0);
      EXPECT_EQ(events(), QStringList({"read", "read aborted", "drawn aborted"})) << "the quit waited for the reading";
      continue;
    }
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["zoom"].toDouble() < 1 && PageOneDrawn(s); }, &state))
        << LastStates(3).toStdString();
    const QStringList seen = events();
    ASSERT_GE(seen.size(), 6) << seen.join(", ").toStdString();
    EXPECT_EQ(seen.mid(0, 3), QStringList({"read", "read aborted", "drawn aborted"}))
        << "the zoom waited for the reading: " << seen.join(", ").toStdString();
    EXPECT_EQ(seen.mid(seen.size() - 3), QStringList({"read", "read finished", "drawn finished"}))
        << seen.join(", ").toStdString();
    Keys("^Tovi PDF Reader$", "ctrl+q");
    EXPECT_EQ(Finish(), 0);
  }
}

// A document whose open action goes to a place inside it: the pages are
// drawn once, at the zoom and place the action gives, never first at the
// view's own start zoom and then again (each main-view drawing started is of
// another page, and all at the size the shown pages have at the end).
TEST_F(DocumentGui, AGoToOpenActionHasEachPageDrawnOnceAtTheSizeItGives) {
  const struct {
    const char* name;
    const char* destination;
    int page;
    int pages;
  } cases[] = {{"fit-page-two", "[4 0 R /Fit]", 2, 3},
               {"zoom-on-page-one", "<< /S /GoTo /D [3 0 R /XYZ 0 792 0.5] >>", 1, 3},
               {"GeoTopo", nullptr, 1, 117}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Files(QString(c.name) + ".pdf");
    if (c.destination) {
      const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 6 0 R >>";
      const QByteArray content = "0 0 1 rg 100 100 395 642 re f";
      ASSERT_NO_FATAL_FAILURE(
          WritePdf(file, {"<< /Type /Catalog /Pages 2 0 R /OpenAction " + QByteArray(c.destination) + " >>",
                          "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>", page, page, page,
                          "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                              "\nendstream"}));
    } else {
      ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf",
                              file));
    }
    Start({file});
    QJsonObject state;
    ASSERT_TRUE(WaitState(
        [&](const QJsonObject& s) {
          const QJsonArray on = s["onScreen"].toArray();
          if (s["pages"].toInt() != c.pages || s["page"].toInt() != c.page || !s["idle"].toBool() || on.isEmpty())
            return false;
          for (const QJsonValue& item : on)
            if (!item.toArray()[5].toBool())
              return false;
          return true;
        },
        &state))
        << LastStates(3).toStdString();
    QMap<int, int> shownWidth;
    for (const QJsonValue& item : state["onScreen"].toArray())
      shownWidth[item.toArray()[0].toInt()] = item.toArray()[3].toInt();
    ASSERT_TRUE(shownWidth.contains(c.page)) << LastStates(1).toStdString();
    QMap<int, QStringList> started, queued;
    for (const QJsonObject& line : Probe()) {
      if (line["view"].toString() != "main")
        continue;
      const QJsonArray size = line["size"].toArray();
      const QString text = QString("%1x%2").arg(size[0].toInt()).arg(size[1].toInt());
      if (line["mark"].toString() == "drawingStarted")
        started[line["page"].toInt()] << text;
      else if (line["mark"].toString() == "drawingQueued")
        queued[line["page"].toInt()] << text;
    }
    // Queued at the view's start zoom, a page is drawn there whenever the
    // drawing thread takes it before the action has moved the view.
    for (auto it = queued.begin(); it != queued.end(); ++it)
      for (const QString& size : it.value())
        EXPECT_EQ(size.section('x', 0, 0).toInt(), shownWidth.value(it.key(), shownWidth[c.page]))
            << "page " << it.key() << " queued at " << it.value().join(", ").toStdString();
    EXPECT_EQ(started.value(c.page).size(), 1) << "the action's page: " << started.value(c.page).join(", ").toStdString();
    for (auto it = started.begin(); it != started.end(); ++it) {
      EXPECT_EQ(it.value().size(), 1) << "page " << it.key() << " drawn at " << it.value().join(", ").toStdString();
      if (shownWidth.contains(it.key()))
        EXPECT_EQ(it.value().first().section('x', 0, 0).toInt(), shownWidth[it.key()])
            << "page " << it.key() << " drawn at " << it.value().first().toStdString();
      else
        EXPECT_EQ(it.value().first().section('x', 0, 0).toInt(), shownWidth[c.page])
            << "page " << it.key() << " (not shown) drawn at " << it.value().first().toStdString();
    }
    Keys("^Tovi PDF Reader$", "ctrl+q");
    EXPECT_EQ(Finish(), 0);
  }
}

TEST_F(DocumentGui, EscapeInThePasswordBoxCancelsTheOpening) {
  const QString secret = Files("secret.pdf");
  ASSERT_EQ(RunProgram("qpdf", {"--encrypt", "pw", "owner", "128", "--use-aes=y", "--", m_plain, secret}), 0);
  // A read-only file: opened through a working copy, which must go too.
  ::chmod(QFile::encodeName(secret).constData(), 0444);
  Start({secret});
  QJsonObject box, state;
  ASSERT_TRUE(WaitBox(1, &box));
  Keys("^Password$", "Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().isEmpty(); }, &state));
  EXPECT_EQ(state["window"].toString(), "Tovi PDF Reader") << "the program goes on";
  EXPECT_EQ(FilesInTmp(), QStringList());
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// While a new tab asks for its password, nothing beside it tells of the
// document shown before: no thumbnails, no page number, page count or zoom in
// the footer. Escape brings that document back with all of its own.
TEST_F(DocumentGui, WhileANewTabAsksForItsPasswordThePanelsAndFooterShowNoOtherDocument) {
  const QString secret = Files("secret.pdf");
  ASSERT_EQ(RunProgram("qpdf", {"--encrypt", "pw", "owner", "128", "--use-aes=y", "--", m_plain, secret}), 0);
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) {
    return s["pages"].toInt() == 4 && s["docks"].toObject()["left"].toObject()["visible"].toBool();
  }, &state));
  ClickControl(state, "Thumbnails");
  const auto footer = [](const QJsonObject& s, const char* name) {
    return s["footer"].toObject()["texts"].toObject()[name].toString();
  };
  const auto cells = [](const QJsonObject& s) { return s["thumbnail"].toObject()["cells"].toArray(); };
  const auto ownShown = [&](const QJsonObject& s) {
    return Tabs(s) == QStringList({"four-pages.pdf"}) && !cells(s).isEmpty() && footer(s, "pageCount").contains("4") &&
           !footer(s, "zoom").isEmpty() && footer(s, "page") == "1";
  };
  ASSERT_TRUE(WaitDrawn(ownShown, &state)) << LastStates(2).toStdString();
  Keys("^Tovi PDF Reader$", "ctrl+o");
  Focus("^Open$");
  Type("^Open$", secret);
  Keys("^Open$", "Return");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::PasswordDialog"));
  const auto nothingShown = [&](const QJsonObject& s) {
    return Tabs(s) == QStringList({"four-pages.pdf", "secret.pdf"}) && s["current"].toInt() == 1 &&
           cells(s).isEmpty() && footer(s, "pageCount").isEmpty() && footer(s, "zoom").isEmpty() &&
           footer(s, "page").isEmpty();
  };
  ASSERT_TRUE(WaitState(nothingShown, &state)) << LastStates(3).toStdString();
  ASSERT_TRUE(BoxHoldsInput());
  Screenshot("password-box-of-a-new-tab");
  // Every snapshot while the box is up shows the same.
  for (const QJsonObject& line : Probe())
    if (line.contains("phase") && line["modal"].toString() == box["kind"].toString()) {
      EXPECT_TRUE(nothingShown(line)) << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString();
    }
  Keys("^Password$", "Escape");
  ASSERT_TRUE(WaitDrawn(ownShown, &state)) << "the first document and its own again: " << LastStates(3).toStdString();
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A long opening is ended from its tab: the Cancel button has the focus, Space
// presses it, the tab goes without a box, its working copy goes, and the tab
// already open carries on.
TEST_F(DocumentGui, CancelDuringALongOpeningEndsItAndLeavesTheOtherTabs) {
  const QString big = Files("forty-thousand.pdf");
  QStringList ranges;
  for (int i = 0; i < 10000; ++i)
    ranges << "1-4";
  ASSERT_EQ(RunProgram("qpdf", {"--empty", "--pages", m_plain, ranges.join(','), "--", big}), 0);
  // Read-only: the opening makes a working copy, which must go too.
  ::chmod(QFile::encodeName(big).constData(), 0444);
  Start({m_plain});
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }));
  Keys("^Tovi PDF Reader$", "ctrl+o");
  Focus("^Open$");
  Type("^Open$", big);
  Keys("^Open$", "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    return Tabs(s) == QStringList({"four-pages.pdf", "forty-thousand.pdf"}) && s["current"].toInt() == 1 &&
           s["pages"].toInt() == 0;
  })) << "the opening tab: " << LastStates(3).toStdString();
  Keys("^Tovi PDF Reader$", "space");
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return Tabs(s) == QStringList({"four-pages.pdf"}); }, &state))
      << LastStates(3).toStdString();
  EXPECT_EQ(state["pages"].toInt(), 4) << "the first tab is shown again";
  for (const QJsonObject& line : Probe())
    EXPECT_TRUE(!line.contains("box") || line["box"].toObject()["kind"].toString() == "QFileDialog")
        << "a cancel is no failure: "
                                       << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString();
  for (const QJsonObject& line : Probe())
    EXPECT_NE(line["pages"].toInt(), 40000) << "the long file never became a tab";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(FilesInTmp().join(' ').toStdString(), "");
}

// One file is one tab under any of its names: named relative to the folder the
// program started in, then by its whole name and through a link, it only comes
// to the front; another file still gets a tab of its own.
TEST_F(DocumentGui, AFileOpenedAgainUnderAnotherNameComesToItsTab) {
  ASSERT_TRUE(QFile::link(m_plain, Files("link.pdf")));
  ASSERT_TRUE(QFile::copy(m_plain, Files("other.pdf")));
  m_launcher = QStringList{"env", "-C", Files("")};
  Start({"four-pages.pdf"});
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }));
  const auto openByDialog = [this](const QString& path) {
    Keys("^Tovi PDF Reader$", "ctrl+o");
    Focus("^Open$");
    Type("^Open$", path);
    Keys("^Open$", "Return");
  };
  const QStringList both{"four-pages.pdf", "other.pdf"};
  openByDialog(Files("other.pdf"));
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return Tabs(s) == both && s["current"].toInt() == 1; }))
      << LastStates(3).toStdString();
  for (const QString& name : {Files("four-pages.pdf"), Files("link.pdf")}) {
    SCOPED_TRACE(name.toStdString());
    openByDialog(name);
    ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return Tabs(s) == both && s["current"].toInt() == 0; }))
        << LastStates(3).toStdString();
    openByDialog(Files("other.pdf"));
    ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return Tabs(s) == both && s["current"].toInt() == 1; }))
        << LastStates(3).toStdString();
  }
  for (const QJsonObject& line : Probe())
    EXPECT_LE(line["tabs"].toArray().size(), 2) << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString();
  // Chosen together with a new file, the open one stays behind: the new
  // file's tab is the one shown.
  ASSERT_TRUE(QFile::copy(m_plain, Files("third.pdf")));
  const int before = Probe().size();
  openByDialog("\"" + Files("link.pdf") + "\" \"" + Files("third.pdf") + "\"");
  const QStringList three{"four-pages.pdf", "other.pdf", "third.pdf"};
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return Tabs(s) == three && s["current"].toInt() == 2; }))
      << LastStates(3).toStdString();
  const QList<QJsonObject> lines = Probe();
  for (int i = before; i < lines.size(); ++i)
    if (lines[i].contains("phase")) {
      EXPECT_NE(lines[i]["current"].toInt(), 0)
          << QJsonDocument(lines[i]).toJson(QJsonDocument::Compact).toStdString();
    }
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A tab shown for the first time takes the hand; a tab shown again keeps the
// tool it had, which the window announces again.
TEST_F(DocumentGui, AFreshTabTakesTheHandAndATabShownAgainKeepsItsTool) {
  ASSERT_TRUE(QFile::copy(m_plain, Files("other.pdf")));
  m_launcher = QStringList{"env", "-C", Files("")};
  Start({"four-pages.pdf"});
  const QJsonArray hand{2, 0, 0, false};
  const QJsonArray selection{1, 0, 0, false};
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) { return s["pages"].toInt() == 4 && s["mode"].toArray() == hand; }))
      << LastStates(3).toStdString();
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  const auto openByDialog = [this](const QString& path) {
    Keys("^Tovi PDF Reader$", "ctrl+o");
    Focus("^Open$");
    Type("^Open$", path);
    Keys("^Open$", "Return");
  };
  const QStringList both{"four-pages.pdf", "other.pdf"};
  openByDialog(Files("other.pdf"));
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) {
    return Tabs(s) == both && s["current"].toInt() == 1 && s["mode"].toArray() == hand;
  })) << LastStates(3).toStdString();
  openByDialog(Files("four-pages.pdf"));
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) {
    return Tabs(s) == both && s["current"].toInt() == 0 && s["mode"].toArray() == selection;
  })) << LastStates(3).toStdString();
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

TEST_F(DocumentGui, FilesThatCannotBeOpenedEndInABoxNamingThemAndTheOtherTabsStay) {
  QFile::copy(m_plain, Files("cut.pdf"));
  QFile(Files("cut.pdf")).resize(400);
  QFile letter(Files("letter.pdf"));
  ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
  letter.write("Dear reader, this is not a PDF.\n");
  letter.close();
  QFile(Files("empty.pdf")).open(QIODevice::WriteOnly);
  QFile::copy(m_plain, Files("no-suffix"));
  QFile::copy(m_plain, Files("other.pdf"));
  Start({m_plain});
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }));
  int boxes = 0;
  for (const QString name : {"letter.pdf", "cut.pdf", "empty.pdf"}) {
    SCOPED_TRACE(name.toStdString());
    Keys("^Tovi PDF Reader$", "ctrl+o");
    Focus("^Open$");
    Type("^Open$", Files(name));
    Keys("^Open$", "Return");
    QJsonObject box;
    ASSERT_TRUE(WaitBox(++boxes, &box, "Brevanteclor::Vyk::ErrorMessageDialog"));
    EXPECT_TRUE(box["text"].toString().contains(Files(name)))
        << box["text"].toString().toStdString() << " / " << Files(name).toStdString();
    // The box has the focus (it is modal).
    ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
    QJsonObject state;
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().size() == 1; }, &state));
    EXPECT_EQ(Tabs(state), QStringList({"four-pages.pdf"}));
    EXPECT_EQ(state["pages"].toInt(), 4);
  }
  // A name that does not end in .pdf is not opened and shows nothing: once a
  // file opened after it has its tab, its own tab is gone without a box.
  for (const QString name : {"no-suffix", "other.pdf"}) {
    Keys("^Tovi PDF Reader$", "ctrl+o");
    Focus("^Open$");
    Type("^Open$", Files(name));
    Keys("^Open$", "Return");
  }
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    return Tabs(s) == QStringList({"four-pages.pdf", "other.pdf"}) && s["pages"].toInt() == 4 && PageOneDrawn(s);
  }, &state)) << LastStates(3).toStdString();
  EXPECT_EQ(Boxes("Brevanteclor::Vyk::ErrorMessageDialog"), boxes);
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(FilesInTmp(), QStringList());
}

// A file cut short (the end of it, with its cross-reference table and
// trailer, lost) opens with what a scan of its bytes finds, and a box tells
// the user that it is damaged and may be shown incomplete; the whole file
// opens without a word.
TEST_F(DocumentGui, ADamagedFileOpensWithABoxSayingItIsDamaged) {
  const QString whole = Files("whole.pdf");
  ASSERT_EQ(RunProgram("qpdf", {"--object-streams=disable", m_plain, whole}), 0);
  QFile::copy(whole, Files("cut.pdf"));
  ASSERT_TRUE(QFile(Files("cut.pdf")).resize(QFileInfo(whole).size() * 7 / 10));
  ASSERT_NE(RunProgram("pdfinfo", {Files("cut.pdf")}), 0) << "poppler does not open it";
  Start({whole});
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }));
  EXPECT_EQ(Boxes("Brevanteclor::Vyk::InfoMessageDialog"), 0) << "an intact file";
  Keys("^Tovi PDF Reader$", "ctrl+o");
  Focus("^Open$");
  Type("^Open$", Files("cut.pdf"));
  Keys("^Open$", "Return");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::InfoMessageDialog"));
  EXPECT_TRUE(box["text"].toString().contains("\"cut.pdf\" is damaged")) << box["text"].toString().toStdString();
  EXPECT_TRUE(box["text"].toString().contains("missing or wrong")) << box["text"].toString().toStdString();
  EXPECT_TRUE(box["text"].toString().contains(Files("cut.pdf"))) << box["text"].toString().toStdString();
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    return s["tabs"].toArray().size() == 2 && s["current"].toInt() == 1 && s["pages"].toInt() > 0;
  }, &state)) << LastStates(3).toStdString();
  Screenshot("damaged-file-box");
  BoxKeys(box, "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["modal"].toString().isEmpty(); }));
  EXPECT_EQ(Boxes("Brevanteclor::Vyk::InfoMessageDialog"), 1) << "told once";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A file whose page tree is empty opens into a tab of no pages: moving
// through it, zooming and closing it touch no page.
TEST_F(DocumentGui, AFileWithoutPagesOpensIntoAnEmptyTab) {
  const QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
  QByteArray pdf = "%PDF-1.7\n";
  QList<int> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const int xref = pdf.size();
  pdf += "xref\n0 3\n0000000000 65535 f \n";
  for (int offset : offsets)
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  const QString empty = Files("no-pages.pdf");
  QFile file(empty);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(pdf), pdf.size());
  file.close();

  Start({empty});
  QJsonObject state;
  ASSERT_TRUE(
      WaitState([](const QJsonObject& s) { return s["tabs"].toArray().size() == 1 && s["idle"].toBool(); }, &state))
      << LastStates(3).toStdString();
  EXPECT_EQ(state["pages"].toInt(), 0);
  EXPECT_EQ(Boxes("Brevanteclor::Vyk::ErrorMessageDialog"), 0);
  for (const char* key : {"End", "Next", "Home", "ctrl+plus", "ctrl+a"})
    Keys("^Tovi PDF Reader$", key);
  Screenshot("file-without-pages");
  Keys("^Tovi PDF Reader$", "ctrl+w");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().isEmpty(); }, &state))
      << LastStates(3).toStdString();
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A folder named like a PDF, given on the command line (the file dialog would
// go into it): a box naming it, and the window goes on to open a real file.
TEST_F(DocumentGui, AFolderNamedLikeAPdfEndsInABoxNamingIt) {
  const QString folder = Files("folder.pdf");
  ASSERT_TRUE(QDir().mkpath(folder));
  Start({folder});
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::ErrorMessageDialog"));
  EXPECT_TRUE(box["text"].toString().contains(folder)) << box["text"].toString().toStdString();
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().isEmpty(); }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+o");
  Focus("^Open$");
  Type("^Open$", m_plain);
  Keys("^Open$", "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }, &state));
  EXPECT_EQ(Tabs(state), QStringList({"four-pages.pdf"}));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(FilesInTmp(), QStringList());
}

// A file its reader may not read: the tests run as root, whom no mode bars,
// so the program is started without the capabilities that pass over file
// modes; it then reads as the file's owner would, and the owner has no read
// right. A box names the file, and the tab already open stays.
TEST_F(DocumentGui, AFileThatMayNotBeReadEndsInABoxNamingIt) {
  if (RunProgram("setpriv", {"--bounding-set=-dac_override,-dac_read_search", "true"}) != 0)
    GTEST_SKIP() << "setpriv cannot drop capabilities here";
  const QString locked = Files("locked.pdf");
  ASSERT_TRUE(QFile::copy(m_plain, locked));
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  m_launcher = QStringList{"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
  Start({m_plain});
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }));
  Keys("^Tovi PDF Reader$", "ctrl+o");
  Focus("^Open$");
  Type("^Open$", locked);
  Keys("^Open$", "Return");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::ErrorMessageDialog"));
  EXPECT_TRUE(box["text"].toString().contains(locked)) << box["text"].toString().toStdString();
  EXPECT_TRUE(box["text"].toString().contains("You are not allowed to read the file."))
      << "the cause in plain words: " << box["text"].toString().toStdString();
  EXPECT_FALSE(box["text"].toString().contains("ERR_")) << "no codes in the box";
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tabs"].toArray().size() == 1; }, &state));
  EXPECT_EQ(Tabs(state), QStringList({"four-pages.pdf"}));
  EXPECT_EQ(state["pages"].toInt(), 4);
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(FilesInTmp(), QStringList()) << "no working copy is left";
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
}

// The hit in points of its page, from the probe's root-window pixels.
QRectF HitInPoints(const QJsonObject& state, double dpi) {
  const QJsonArray hit = state["hit"].toArray();
  for (const QJsonValue& v : state["onScreen"].toArray()) {
    const QJsonArray item = v.toArray();
    if (hit.size() == 5 && item[0].toInt() == hit[0].toInt()) {
      const double k = 72.0 / dpi;
      return QRectF((hit[1].toInt() - item[1].toInt()) * k, (hit[2].toInt() - item[2].toInt()) * k, hit[3].toInt() * k,
                    hit[4].toInt() * k);
    }
  }
  return QRectF();
}

double Overlap(const QRectF& a, const QRectF& b) {
  const QRectF i = a.intersected(b);
  const double inter = i.width() * i.height();
  const double uni = a.width() * a.height() + b.width() * b.height() - inter;
  return uni > 0 ? inter / uni : 0;
}

TEST_F(DocumentGui, FindNextMarksEachHitWherePdftotextPlacesTheWord) {
  // Where pdftotext puts the first two "Kjift" of page 1.
  QProcess bbox;
  bbox.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", m_plain, "-"});
  ASSERT_TRUE(bbox.waitForFinished(ToviGuiTests::kDeadlineMs));
  QList<QRectF> words;
  const QRegularExpression re("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">Kjift<");
  auto it = re.globalMatch(QString::fromUtf8(bbox.readAllStandardOutput()));
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    words << QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
  }
  ASSERT_GE(words.size(), 2);

  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }, &state));
  const double dpi = qRound(72.0 * state["onScreen"].toArray()[0].toArray()[3].toInt() / 595.276);
  // Ctrl+F puts the typing into the footer's search box.
  Keys("^Tovi PDF Reader$", "ctrl+f");
  Type("^Tovi PDF Reader$", "Kjift");
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return s["hit"].toArray().size() == 5 && !s["mode"].toArray()[3].toBool(); }, &state));
  EXPECT_EQ(state["hit"].toArray()[0].toInt(), 1);
  EXPECT_GT(Overlap(HitInPoints(state, dpi), words[0]), 0.5) << "first hit";

  Keys("^Tovi PDF Reader$", "F3");
  const QJsonArray first = state["hit"].toArray();
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) { return s["hit"].toArray().size() == 5 && s["hit"].toArray() != first; }, &state));
  EXPECT_GT(Overlap(HitInPoints(state, dpi), words[1]), 0.5) << "second hit";

  // Escape takes the mark away.
  Keys("^Tovi PDF Reader$", "Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["hit"].toArray().isEmpty(); }));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  // The text is remembered among the recent searches.
  QFile options(m_root + "/home/.Brevanteclor Software/HUX/2.0/Options.UI.Main.xml");
  ASSERT_TRUE(options.open(QIODevice::ReadOnly));
  EXPECT_TRUE(options.readAll().contains("Kjift"));
}

// The search box's toggles as a person uses them: whole words makes "Kjif"
// (a part of "Kjift") find nothing, case-sensitive makes "kjift" find
// nothing; with both off each finds its word again.
TEST_F(DocumentGui, TheSearchBoxsTogglesMakeWholeWordAndCaseSensitiveSearches) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }, &state));
  // A second click of a button goes a few pixels aside: a click where the
  // pointer already is waits for a motion that never comes.
  auto click = [&](const char* name, int aside) {
    const QJsonArray at = state["footer"].toObject()[name].toArray();
    ASSERT_EQ(at.size(), 5) << name;
    EXPECT_TRUE(at[4].toBool()) << name;
    ClickAt(QPoint(at[0].toInt() + at[2].toInt() / 2 + aside, at[1].toInt() + at[3].toInt() / 2));
  };
  int boxes = 0;
  // One search from Ctrl+F; true when it marks a hit, false when it says none.
  auto search = [&](const QString& text, bool* found) {
    Keys("^Tovi PDF Reader$", "ctrl+f");
    Type("^Tovi PDF Reader$", text);
    Keys("^Tovi PDF Reader$", "Return");
    int seen = 0;
    ASSERT_TRUE(Poll(
        [&]() {
          const QList<QJsonObject> lines = Probe();
          seen = 0;
          for (const QJsonObject& line : lines)
            if (line.contains("box"))
              ++seen;
          return seen > boxes || (!lines.isEmpty() && lines.last()["hit"].toArray().size() == 5 &&
                                  !lines.last()["mode"].toArray()[3].toBool());
        },
        20000));
    *found = seen == boxes;
    if (*found) {
      // Escape in the box takes the mark away again.
      Keys("^Tovi PDF Reader$", "Escape");
      ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["hit"].toArray().isEmpty(); }));
      return;
    }
    QJsonObject box;
    ASSERT_TRUE(WaitBox(++boxes, &box));
    EXPECT_TRUE(box["text"].toString().contains("No matches found.")) << box["text"].toString().toStdString();
    BoxKeys(box, "Return");
  };
  const struct {
    const char* toggle;
    const char* text;
    bool found;
  } steps[] = {{"wholeWords", "Kjif", false}, {"wholeWords", "Kjif", true}, {"caseSensitive", "kjift", false},
               {"caseSensitive", "kjift", true}};
  for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
    const auto& step = steps[i];
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["mode"].toArray()[3].toBool(); }, &state));
    click(step.toggle, i % 2 ? 4 : 0);
    bool found = false;
    search(step.text, &found);
    EXPECT_EQ(found, step.found) << step.toggle << " " << step.text;
  }
  Screenshot("search-box-toggles");
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

QStringList Words(const QString& text) { return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts); }
QStringList WordsOfLinesMeeting(const QString& file, int page, double top, double bottom, int* lines);

TEST_F(DocumentGui, APageSelectedAndCopiedGivesItsTextOnTheClipboard) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 4 && PageOneDrawn(s); }, &state));
  // The snapshot tool is not offered with the hand: the selection tool,
  // the snapshot tool and Escape back to selection, the page, then copy.
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  Keys("^Tovi PDF Reader$", "ctrl+shift+c");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({1, 1, 0, false}); }));
  Keys("^Tovi PDF Reader$", "Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({1, 0, 0, false}); }));
  Keys("^Tovi PDF Reader$", "ctrl+b");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["actions"].toObject()["9"].toArray()[0].toBool(); }))
      << "copy is offered once the page is selected";
  // The whole page is painted: every line of its text (one token a line).
  {
    int lines = 0;
    WordsOfLinesMeeting(m_plain, 1, 0, 842, &lines);
    ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["textSelection"].toArray().isEmpty(); }, &state));
    const QJsonArray painted = state["textSelection"].toArray()[0].toArray();
    EXPECT_EQ(painted[0].toInt(), 1);
    EXPECT_GE(painted[5].toInt(), lines - 2) << "pdftotext's lines on page 1: " << lines;
    EXPECT_LE(painted[5].toInt(), lines + 2);
  }
  Keys("^Tovi PDF Reader$", "ctrl+c");
  QString copied;
  ASSERT_TRUE(Poll([&]() {
    QProcess xclip;
    xclip.setProcessEnvironment(XEnv());
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    if (!xclip.waitForFinished(5000)) {
      xclip.kill();
      xclip.waitForFinished();
      return false;
    }
    copied = QString::fromUtf8(xclip.readAllStandardOutput());
    return !copied.isEmpty();
  }));
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-layout", "-f", "1", "-l", "1", m_plain, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(ToviGuiTests::kDeadlineMs));
  const QStringList theirs = Words(QString::fromUtf8(pdftotext.readAllStandardOutput()));
  QStringList ours = Words(copied);
  ASSERT_GT(theirs.size(), 50);
  // Every word of the page, in pdftotext's order, once each.
  int matched = 0, at = 0;
  for (const QString& word : theirs) {
    const int found = ours.indexOf(word, at);
    if (found >= 0) {
      ++matched;
      at = found + 1;
    }
  }
  EXPECT_GE(matched, theirs.size() * 95 / 100) << copied.left(400).toStdString();
  EXPECT_LE(ours.size(), theirs.size() * 105 / 100) << "only page 1 was selected";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

QByteArray Sha256(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// The value of one form field as qpdf reads the file.
QString FieldValue(const QString& file, const QString& name) {
  QProcess qpdf;
  qpdf.start("qpdf", {"--json", "--json-key=acroform", file});
  if (!qpdf.waitForFinished(ToviGuiTests::kDeadlineMs))
    return "(qpdf did not end)";
  const QJsonArray fields =
      QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object()["acroform"].toObject()["fields"].toArray();
  for (const QJsonValue& field : fields)
    if (field.toObject()["fullname"].toString() == name)
      return field.toObject()["value"].toString();
  return "(no field)";
}

// An edit made in the window (a form field typed into) enables Save; undo
// makes the document clean again and redo brings the edit back, neither
// writing the file; Save writes the file the user opened, which qpdf checks
// and reads the new value from.
TEST_F(DocumentGui, AFieldTypedIntoIsUndoneRedoneAndSavedIntoTheFile) {
  const QString form = Files("form.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", form));
  QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner);
  const QString before = FieldValue(form, "Last Name");
  ASSERT_EQ(before, "u:");
  Start({form});
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return PageOneDrawn(s); }, &state));
  EXPECT_FALSE(state["actions"].toObject()["1"].toArray()[0].toBool()) << "nothing to save yet";
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  // The field "Last Name": x 273.35..357.0, y 712.34..716.19 on an A4 page
  // (595.304 x 841.89), placed by the page item's root-window rectangle.
  const QJsonArray item = state["onScreen"].toArray()[0].toArray();
  const double x = item[1].toDouble(), y = item[2].toDouble(), w = item[3].toDouble(), h = item[4].toDouble();
  auto at = [&](double px, double py) {
    return QStringList{QString::number(qRound(x + px / 595.304 * w)),
                       QString::number(qRound(y + (841.89 - py) / 841.89 * h))};
  };
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(
      RunProgram("xdotool", QStringList{"mousemove", "--sync"} + at(315.2, 714.3) + QStringList{"click", "1"}, XEnv()),
      0);
  // Typed once the field has the focus.
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["field"].toObject()["name"].toString() == "Last Name"; }));
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "20", "Saved"}, XEnv()), 0);
  // Elsewhere on the page: the field gives up the focus and the text is kept.
  ASSERT_EQ(
      RunProgram("xdotool", QStringList{"mousemove", "--sync"} + at(100, 750) + QStringList{"click", "1"}, XEnv()), 0);
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["undo"].toArray() == QJsonArray({true, false, false}) &&
               s["actions"].toObject()["1"].toArray()[0].toBool();
      },
      &state))
      << "one undoable edit, Save offered";

  // Undone: the document is as the file again, which nothing has written;
  // redone: the edit is back.
  const QByteArray untouched = Sha256(form);
  Keys("^Tovi PDF Reader$", "ctrl+z");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({false, true, true}); }));
  EXPECT_EQ(FieldValue(form, "Last Name"), before);
  Keys("^Tovi PDF Reader$", "ctrl+y");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({true, false, false}); }));
  EXPECT_EQ(Sha256(form), untouched) << "only Save writes the file";

  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); })) << "clean once saved";
  EXPECT_EQ(RunProgram("qpdf", {"--check", form}), 0);
  EXPECT_EQ(FieldValue(form, "Last Name"), "u:Saved");
  EXPECT_EQ(FieldValue(form, "First Name"), "u:Alice") << "the other fields are as they were";
  // Clean: closing asks nothing.
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_TRUE(FilesInTmp().isEmpty()) << FilesInTmp().join(", ").toStdString();
}

// A file that cannot be written (immutable too when running as root, so that
// not even the superuser writes it); writable again afterwards.
struct UnwritableFile {
  explicit UnwritableFile(const QString& path) : path(path) {
    ::chmod(QFile::encodeName(path).constData(), 0444);
    if (::geteuid() == 0)
      immutable = RunProgram("chattr", {"+i", path}) == 0;
  }
  ~UnwritableFile() {
    if (immutable)
      RunProgram("chattr", {"-i", path});
    ::chmod(QFile::encodeName(path).constData(), 0644);
  }
  QString path;
  bool immutable = false;
};

// Closing the window over an edited document asks whether to save it:
// Cancel and Escape keep the window with its edit (undo still takes it back),
// No closes without writing the file, Yes writes it first (qpdf checks it and
// reads the edit back) and then closes.
TEST_F(DocumentGui, TheCloseQuestionKeepsDiscardsOrSavesTheEdit) {
  const QString form = CopyForm("close.pdf");
  ASSERT_EQ(FieldValue(form, "gdpr"), "/Off");
  const QByteArray original = Sha256(form);
  auto edit = [&]() { StartAndCheckTheBox(form); };
  // A box answered, the window has the keys again.
  auto answer = [&](const QJsonObject& box, const QString& key) {
    const int before = Probe().size();
    ASSERT_NO_FATAL_FAILURE(BoxKeys(box, key));
    // A snapshot after the keys without the box's button in focus: the box is gone.
    ASSERT_TRUE(Poll([&]() {
      const QList<QJsonObject> lines = Probe();
      for (int i = lines.size() - 1; i >= before; --i)
        if (lines[i].contains("phase"))
          return lines[i]["focus"].toString() != "QPushButton";
      return false;
    })) << LastStates(2).toStdString();
  };
  // ctrl+q asks: the count-th question of this run.
  auto ask = [&](int count, QJsonObject* box) {
    Keys("^Tovi PDF Reader$", "ctrl+q");
    ASSERT_TRUE(WaitBox(count, box, "Brevanteclor::Vyk::QuestionMessageDialog"));
    EXPECT_EQ((*box)["text"].toString().trimmed(), "Do you want to save changes to 'close.pdf' before closing?");
  };

  ASSERT_NO_FATAL_FAILURE(edit());
  QJsonObject box;
  ASSERT_NO_FATAL_FAILURE(ask(1, &box));
  for (const char* button : {"Y&es", "&No", "&Cancel"})
    EXPECT_TRUE(box["buttons"].toArray().contains(button)) << button;
  ASSERT_NO_FATAL_FAILURE(answer(box, "alt+c")); // Cancel
  // Kept: the edit is still there to undo and redo.
  Keys("^Tovi PDF Reader$", "ctrl+z");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({false, true, true}); }))
      << "Cancel keeps the window and its edit " << LastStates(2).toStdString();
  Keys("^Tovi PDF Reader$", "ctrl+y");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({true, false, false}); }));
  ASSERT_NO_FATAL_FAILURE(ask(2, &box));
  ASSERT_NO_FATAL_FAILURE(answer(box, "Escape"));
  Keys("^Tovi PDF Reader$", "ctrl+z");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({false, true, true}); }))
      << "Escape keeps the window and its edit";
  Keys("^Tovi PDF Reader$", "ctrl+y");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({true, false, false}); }));
  EXPECT_EQ(Sha256(form), original) << "nothing written while the window stays";
  // No: the window goes and the file keeps its bytes.
  ASSERT_NO_FATAL_FAILURE(ask(3, &box));
  ASSERT_NO_FATAL_FAILURE(BoxKeys(box, "alt+n")); // No
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(Sha256(form), original) << "No discards the edit";

  // Yes: saved into the file, then closed.
  ASSERT_NO_FATAL_FAILURE(edit());
  ASSERT_NO_FATAL_FAILURE(ask(1, &box));
  ASSERT_NO_FATAL_FAILURE(BoxKeys(box, "alt+e")); // Yes
  EXPECT_EQ(Finish(), 0);
  EXPECT_NE(Sha256(form), original);
  EXPECT_EQ(RunProgram("qpdf", {"--check", form}), 0);
  EXPECT_NE(FieldValue(form, "gdpr"), "/Off") << "the check box is saved checked";
  EXPECT_EQ(FieldValue(form, "First Name"), "u:Alice") << "the other fields are as they were";
}

// Quitting closes the documents from the last tab: the tab that comes to the
// front as one goes is shown only where a question is asked about it, and the
// window given back (Cancel) shows its document drawn, the start page still
// behind it. Closing the last document by hand brings the start page whole.
TEST_F(DocumentGui, QuittingShowsOnlyTheDocumentItAsksAboutAndCancelGivesTheWindowBack) {
  const QString form = CopyForm("close.pdf");
  const QByteArray original = Sha256(form);
  ASSERT_NO_FATAL_FAILURE(StartAndCheckTheBox(form));
  QJsonObject state;
  // A second, unchanged document in front of it.
  Keys("^Tovi PDF Reader$", "ctrl+o");
  Focus("^Open$");
  Type("^Open$", m_plain);
  Keys("^Open$", "Return");
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) {
    return s["tabs"].toArray().size() == 2 && s["current"].toInt() == 1 && s["file"].toString() == m_plain &&
           PageOneDrawn(s) && s["idle"].toBool();
  })) << LastStates(2).toStdString();

  // ctrl+q: the plain one goes without a question; the changed one is asked
  // about with its page on the screen.
  Keys("^Tovi PDF Reader$", "ctrl+q");
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::QuestionMessageDialog"));
  EXPECT_EQ(box["text"].toString().trimmed(), "Do you want to save changes to 'close.pdf' before closing?");
  ASSERT_TRUE(WaitState([&](const QJsonObject& s) {
    return s["tabs"].toArray() == QJsonArray({"*close.pdf"}) && s["current"].toInt() == 0 &&
           s["file"].toString() == form && s["pageShown"].toBool() && PageOneDrawn(s);
  }, &state)) << "the asked document is shown " << LastStates(2).toStdString();
  EXPECT_FALSE(state["startPage"].toObject()["current"].toBool());

  // Cancel: the window stays on that document, drawn and answering; the start
  // page behind it stays out of sight.
  ASSERT_NO_FATAL_FAILURE(BoxKeys(box, "alt+c"));
  ASSERT_TRUE(WaitDrawn([&](const QJsonObject& s) {
    return s["modal"].isNull() && s["tabs"].toArray() == QJsonArray({"*close.pdf"}) && s["current"].toInt() == 0 &&
           s["file"].toString() == form && s["pageShown"].toBool() && PageOneDrawn(s);
  }, &state)) << LastStates(2).toStdString();
  EXPECT_FALSE(state["startPage"].toObject()["current"].toBool());
  EXPECT_FALSE(state["startPage"].toObject()["contentShown"].toBool());
  EXPECT_EQ(state["startPage"].toObject()["recent"].toArray().size(), 10) << "its ten rows are there behind";
  Keys("^Tovi PDF Reader$", "ctrl+z");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({false, true, true}); }))
      << "the edit is kept " << LastStates(2).toStdString();
  Keys("^Tovi PDF Reader$", "ctrl+y");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({true, false, false}); }));

  // Closed by hand (No): the start page comes whole, both files at the top
  // of its recent files.
  Keys("^Tovi PDF Reader$", "ctrl+w");
  ASSERT_TRUE(WaitBox(2, &box, "Brevanteclor::Vyk::QuestionMessageDialog"));
  ASSERT_NO_FATAL_FAILURE(BoxKeys(box, "alt+n"));
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    const QJsonObject start = s["startPage"].toObject();
    return s["tabs"].toArray().isEmpty() && start["current"].toBool() && s["pageShown"].toBool() &&
           start["contentShown"].toBool() && start["recent"].toArray().size() == 10;
  }, &state)) << LastStates(2).toStdString();
  const QJsonArray recent = state["startPage"].toObject()["recent"].toArray();
  EXPECT_EQ(recent[0].toArray()[0].toString(), "four-pages.pdf");
  EXPECT_EQ(recent[1].toArray()[0].toString(), "close.pdf");
  EXPECT_GT(recent[0].toArray()[3].toInt(), 0) << "laid out";
  EXPECT_EQ(state["startPage"].toObject()["banner"].toArray().size(), 5);
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(Sha256(form), original) << "No discards the edit";
}

// Save on a file that cannot be written asks for another name (the window's
// file dialog); the new file holds the edit, the original keeps its bytes,
// and no working copy is left.
TEST_F(DocumentGui, AReadOnlyFileIsSavedUnderAnotherNameAndKeepsItsBytes) {
  const QString form = Files("locked.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", form));
  UnwritableFile locked(form);
  const QByteArray sha = Sha256(form);
  const QString target = Files("saved-elsewhere.pdf");
  Start({form});
  QJsonObject state;
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return PageOneDrawn(s); }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QJsonArray item = state["onScreen"].toArray()[0].toArray();
  const double x = item[1].toDouble(), y = item[2].toDouble(), w = item[3].toDouble(), h = item[4].toDouble();
  auto at = [&](double px, double py) {
    return QStringList{QString::number(qRound(x + px / 595.304 * w)),
                       QString::number(qRound(y + (841.89 - py) / 841.89 * h))};
  };
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(
      RunProgram("xdotool", QStringList{"mousemove", "--sync"} + at(315.2, 714.3) + QStringList{"click", "1"}, XEnv()),
      0);
  // Typed once the field has the focus.
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["field"].toObject()["name"].toString() == "Last Name"; }));
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "20", "Elsewhere"}, XEnv()), 0);
  ASSERT_EQ(
      RunProgram("xdotool", QStringList{"mousemove", "--sync"} + at(100, 750) + QStringList{"click", "1"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray() == QJsonArray({true, false, false}); }));

  // A name typed without ".pdf" where that file exists: the dialog never saw
  // the full name, so the window asks before replacing it.
  const QString taken = Files("taken.pdf");
  {
    QFile other(taken);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("%PDF-1.4 someone else's file\n");
  }
  const QByteArray takenSha = Sha256(taken);
  ASSERT_NO_FATAL_FAILURE(Keys("^Tovi PDF Reader$", "ctrl+s"));
  // The save dialog: the whole path typed into its name field. Keys sent
  // while the question box below is up would answer it (its buttons answer
  // to their letters), so every key waits for its window to have the focus.
  ASSERT_TRUE(Focus("^Save As$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", Files("taken")}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  QJsonObject question;
  ASSERT_TRUE(WaitBox(1, &question, "QMessageBox"));
  EXPECT_TRUE(question["text"].toString().contains("taken.pdf already exists"))
      << question["text"].toString().toStdString();
  ASSERT_NO_FATAL_FAILURE(BoxKeys(question, "Escape")); // No: the name is asked again
  // The full name this time, answered No then Yes by keys typed ahead while
  // the program is busy: the first answer stands, and the name is asked again.
  ASSERT_TRUE(Focus("^Save As$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", taken}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitBox(2, &question, "QMessageBox"));
  EXPECT_TRUE(question["text"].toString().contains("taken.pdf already exists"))
      << question["text"].toString().toStdString();
  ASSERT_NO_FATAL_FAILURE(BoxKeys(question, "n y", true));
  ASSERT_TRUE(Focus("^Save As$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", target}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); })) << "clean once saved";
  EXPECT_EQ(Sha256(taken), takenSha) << "a file the user did not agree to replace keeps its bytes";
  EXPECT_EQ(RunProgram("qpdf", {"--check", target}), 0);
  EXPECT_EQ(FieldValue(target, "Last Name"), "u:Elsewhere");
  EXPECT_EQ(Sha256(form), sha) << "the read-only original is never written";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_TRUE(FilesInTmp().isEmpty()) << FilesInTmp().join(", ").toStdString();
}

TEST_F(DocumentGui, ADocumentThatAsksToStartAProgramOrOpenAddressesRunsNothingUnasked) {
  // Opened, the document asks to launch a script, then to open a file: address
  // and a web address (the chain of /Next actions).
  const QByteArray pdf = "%PDF-1.7\n"
                         "1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                         "4 0 obj << /S /Launch /F (evil.sh) /Next [5 0 R 6 0 R] >> endobj\n"
                         "5 0 obj << /S /URI /URI (file:///etc/passwd) >> endobj\n"
                         "6 0 obj << /S /URI /URI (https://example.com/x.desktop) >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(Files("raw.pdf"));
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = RunProgram("qpdf", {Files("raw.pdf"), Files("actions.pdf")});
  ASSERT_TRUE(fixed == 0 || fixed == 3) << "qpdf rebuilds the cross-reference table";
  Start({Files("actions.pdf")});
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["text"].toString().contains("evil.sh")) << box["text"].toString().toStdString();
  EXPECT_TRUE(box["text"].toString().contains("does not start programs"));
  BoxKeys(box, "Return");
  ASSERT_TRUE(WaitBox(2, &box));
  EXPECT_TRUE(box["text"].toString().contains("file:///etc/passwd")) << box["text"].toString().toStdString();
  BoxKeys(box, "Return");
  ASSERT_TRUE(WaitBox(3, &box));
  EXPECT_TRUE(box["text"].toString().contains("https://example.com/x.desktop")) << box["text"].toString().toStdString();
  EXPECT_TRUE(box["buttons"].toArray().contains("&No"));
  // Escape answers No.
  BoxKeys(box, "Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["pages"].toInt() == 1 && s["idle"].toBool(); }));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  QStringList handed;
  for (const QJsonObject& line : Probe())
    if (line.contains("handover")) {
      EXPECT_FALSE(line["handover"].toObject()["allowed"].toBool());
      handed << line["handover"].toObject()["url"].toString();
    }
  EXPECT_EQ(handed, QStringList({"evil.sh", "file:///etc/passwd"}));
  EXPECT_FALSE(QFile::exists(m_root + "/xdg-open.log")) << "nothing reached the desktop";
}

TEST_F(DocumentGui, AWebAddressReachesTheDesktopOnlyAfterYes) {
  const QByteArray pdf = "%PDF-1.7\n"
                         "1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                         "4 0 obj << /S /URI /URI (http://example.com/plain-page) >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(Files("raw.pdf"));
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = RunProgram("qpdf", {Files("raw.pdf"), Files("link.pdf")});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  Start({Files("link.pdf")});
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_TRUE(box["text"].toString().contains("http://example.com/plain-page")) << box["text"].toString().toStdString();
  EXPECT_FALSE(QFile::exists(m_root + "/xdg-open.log")) << "nothing before the answer";
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  RunProgram("import", {"-display", m_display, "-window", "root", shots + "/document-web-address-question.png"});
  BoxKeys(box, "alt+y");
  ASSERT_TRUE(Poll([&]() { return QFile::exists(m_root + "/xdg-open.log"); }));
  QFile log(m_root + "/xdg-open.log");
  ASSERT_TRUE(Poll([&]() {
    log.open(QIODevice::ReadOnly);
    const bool done = log.readAll().contains("http://example.com/plain-page");
    log.close();
    return done;
  }));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// The pages, layouts, zoom, rotation and tools of the document view: driven by
// keys and by clicks on the footer's buttons, read back from the probe.
class DocumentView : public DocumentGui {
protected:
  // The footer control's centre in root window pixels.
  QPoint ControlCentre(const QJsonObject& state, const QString& name) const {
    const QJsonArray at = state["footer"].toObject()[name].toArray();
    return at.size() >= 4 ? QPoint(at[0].toInt() + at[2].toInt() / 2, at[1].toInt() + at[3].toInt() / 2) : QPoint();
  }
  void Click(const QJsonObject& state, const QString& name) {
    const QPoint at = ControlCentre(state, name);
    ASSERT_FALSE(at.isNull()) << name.toStdString();
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"},
                         XEnv()),
              0);
  }
  static QJsonArray Item(const QJsonObject& s, int page) {
    for (const QJsonValue& v : s["onScreen"].toArray())
      if (v.toArray()[0].toInt() == page)
        return v.toArray();
    return QJsonArray();
  }
  // The visible part of a page on screen against pdftoppm's page at the
  // item's resolution, by the pixel-distance rule (mutool as the peer).
  void ExpectPageLooksLikePdftoppm(const QJsonObject& state, const QString& file, int page, double pointsWide,
                                   const QString& tag) {
    const QJsonArray item = Item(state, page);
    ASSERT_EQ(item.size(), 6);
    const QJsonArray port = state["viewport"].toArray();
    const int x = item[1].toInt(), y = item[2].toInt(), w = item[3].toInt(), h = item[4].toInt();
    const int left = std::max(x, port[0].toInt()), top = std::max(y, port[1].toInt());
    const int right = std::min(x + w, port[0].toInt() + port[2].toInt());
    const int bottom = std::min(y + h, port[1].toInt() + port[3].toInt());
    ASSERT_GT(right - left, 100);
    ASSERT_GT(bottom - top, 100);
    const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(shots);
    const QString shot = shots + "/view-" + tag + ".png";
    ASSERT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shot}), 0);
    const QString crop = QString("%1x%2+%3+%4").arg(right - left).arg(bottom - top);
    ASSERT_EQ(RunProgram("convert", {shot, "-crop", crop.arg(left).arg(top), "+repage", m_root + "/ours.ppm"}), 0);
    // The screen's 96 dpi at the view's zoom.
    const double dpi = 96 * state["zoom"].toDouble();
    EXPECT_NEAR(w, pointsWide * dpi / 72, 1) << tag.toStdString();
    ASSERT_EQ(RunProgram("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                                      QString::number(page), "-singlefile", file, m_root + "/poppler"}),
              0);
    ASSERT_EQ(RunProgram("convert", {m_root + "/poppler.ppm", "-crop", crop.arg(left - x).arg(top - y), "+repage",
                                     m_root + "/poppler-part.ppm"}),
              0);
    ASSERT_EQ(RunProgram("mutool", {"draw", "-q", "-r", QString::number(dpi), "-o", m_root + "/mupdf.ppm", file,
                                    QString::number(page)}),
              0);
    ASSERT_EQ(RunProgram("convert", {m_root + "/mupdf.ppm", "-crop", crop.arg(left - x).arg(top - y), "+repage",
                                     m_root + "/mupdf-part.ppm"}),
              0);
    namespace PD = Brevanteclor::PixelDistance;
    PD::Image ours, poppler, mupdf;
    ASSERT_TRUE(PD::Read((m_root + "/ours.ppm").toStdString(), ours));
    ASSERT_TRUE(PD::Read((m_root + "/poppler-part.ppm").toStdString(), poppler));
    ASSERT_TRUE(PD::Read((m_root + "/mupdf-part.ppm").toStdString(), mupdf));
    const PD::Result result = PD::Compare(ours, poppler), peers = PD::Compare(mupdf, poppler);
    EXPECT_TRUE(result.sameSize) << tag.toStdString();
    EXPECT_TRUE((result.PageShare() <= peers.PageShare() + 0.5 && result.InkShare() <= peers.InkShare() + 5) ||
                (result.PageShare() < 1 && result.InkShare() < 5))
        << tag.toStdString() << ": " << PD::ToJson(result) << " peers: " << PD::ToJson(peers);
    EXPECT_GT(result.ink, 500u) << tag.toStdString() << ": text is on screen";
  }
  // A PDF of Letter pages, page n saying "Page n" in big letters; catalog
  // entries and page contents may be given.
  QString MakePdf(const QString& name, int pages, const QByteArray& catalogExtra,
                  const std::function<QByteArray(int)>& content = nullptr, const QByteArray& pageExtra = {}) {
    QByteArray pdf = "%PDF-1.7\n";
    QByteArray kids;
    for (int n = 1; n <= pages; ++n)
      kids += QByteArray::number(3 + 2 * (n - 1)) + " 0 R ";
    const int font = 3 + 2 * pages;
    pdf += "1 0 obj << /Type /Catalog /Pages 2 0 R " + catalogExtra + " >> endobj\n";
    pdf += "2 0 obj << /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >> endobj\n";
    for (int n = 1; n <= pages; ++n) {
      const QByteArray stream =
          content ? content(n) : "BT /F1 72 Tf 150 400 Td (Page " + QByteArray::number(n) + ") Tj ET";
      pdf += QByteArray::number(3 + 2 * (n - 1)) +
             " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
             QByteArray::number(font) + " 0 R >> >> /Contents " + QByteArray::number(4 + 2 * (n - 1)) + " 0 R " +
             pageExtra + " >> endobj\n";
      pdf += QByteArray::number(4 + 2 * (n - 1)) + " 0 obj << /Length " + QByteArray::number(stream.size()) +
             " >> stream\n" + stream + "\nendstream endobj\n";
    }
    pdf += QByteArray::number(font) + " 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n";
    pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
    QFile raw(Files("raw-" + name));
    raw.open(QIODevice::WriteOnly);
    raw.write(pdf);
    raw.close();
    const int fixed = RunProgram("qpdf", {Files("raw-" + name), Files(name)});
    EXPECT_TRUE(fixed == 0 || fixed == 3) << "qpdf rebuilds the cross-reference table";
    return Files(name);
  }
};

TEST_F(DocumentView, PagesMoveZoomAndTurnByKeysAndTheFooter) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  EXPECT_EQ(state["layout"].toInt(), 1) << "continuous at start";
  EXPECT_EQ(state["zoom"].toDouble(), 1.0);
  EXPECT_EQ(state["rotation"].toInt(), 0);
  // A4 at 96 dpi: 793.7 x 1122.5 pixels.
  QJsonArray item = Item(state, 1);
  EXPECT_NEAR(item[3].toInt(), 794, 1);
  EXPECT_NEAR(item[4].toInt(), 1123, 1);
  ExpectPageLooksLikePdftoppm(state, m_plain, 1, 595.276, "100");

  ViewMenuEntry("n");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 2; }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+shift+Next");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 4; }, &state));
  // Previous Page shares its letter with Fit Page, which comes after it.
  ViewMenuEntry("p Return");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 3; }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+shift+Prior");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 1; }, &state));

  // The page field: a typed page goes there.
  Click(state, "page");
  for (const char* key : {"End", "BackSpace", "BackSpace"})
    Keys("^Tovi PDF Reader$", key);
  Type("^Tovi PDF Reader$", "3");
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 3; }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+shift+Prior");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 1; }, &state));

  // Zoom steps: 125 %, 150 % (items one and a half times as large).
  ViewMenuEntry("i");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["zoom"].toDouble() == 1.25; }, &state));
  Click(state, "zoomIn");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["zoom"].toDouble() == 1.5; }, &state));
  item = Item(state, state["visible"].toArray()[0].toInt());
  EXPECT_NEAR(item[3].toInt(), 1191, 1);
  EXPECT_NEAR(item[4].toInt(), 1684, 1);
  // Down to 50 %, where the page is drawn as pdftoppm draws it at 48 dpi.
  for (double step : {1.25, 1.0, 0.75, 0.5}) {
    ViewMenuEntry("o");
    ASSERT_TRUE(WaitDrawn([step](const QJsonObject& s) { return s["zoom"].toDouble() == step; }, &state)) << step;
  }
  ExpectPageLooksLikePdftoppm(state, m_plain, state["visible"].toArray()[0].toInt(), 595.276, "50");

  // Two pages side by side, then one page at a time.
  Click(state, "twoPageContinuous");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["layout"].toInt() == 3; }, &state));
  {
    const QJsonArray a = Item(state, 1), b = Item(state, 2);
    ASSERT_EQ(a.size(), 6);
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(a[2].toInt(), b[2].toInt()) << "one row";
    EXPECT_GT(b[1].toInt(), a[1].toInt() + a[3].toInt() - 2) << "page 2 right of page 1";
  }
  Click(state, "singlePage");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["layout"].toInt() == 0; }, &state));
  EXPECT_EQ(state["visible"].toArray(), QJsonArray({1, 1})) << "one page at a time";

  // Turned clockwise: page 1 lies on its side.
  Click(state, "rotateCW");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["rotation"].toInt() == 90; }, &state));
  item = Item(state, 1);
  EXPECT_GT(item[3].toInt(), item[4].toInt());
  Click(state, "rotateCCW");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["rotation"].toInt() == 0; }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

TEST_F(DocumentView, TheHandDragsThePagesAndTheSnapshotCopiesWhatTheScreenShows) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  const QJsonArray before = Item(state, 1);
  const QJsonArray port = state["viewport"].toArray();
  const int cx = port[0].toInt() + port[2].toInt() / 2, cy = port[1].toInt() + port[3].toInt() / 2;
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(cx), QString::number(cy + 100), "mousedown", "1",
                        "mousemove", "--sync", QString::number(cx), QString::number(cy + 40), "mousemove", "--sync",
                        QString::number(cx), QString::number(cy - 100), "mouseup", "1"},
                       XEnv()),
            0);
  // A snapshot can fall between the drag's two moves: wait for where the hand left the page.
  const bool followed = WaitDrawn(
      [&](const QJsonObject& s) { return Item(s, 1).size() == 6 && Item(s, 1)[2].toInt() == before[2].toInt() - 200; },
      &state);
  EXPECT_TRUE(followed) << "the page followed the hand: at " << Item(state, 1)[2].toInt() << ", from "
                        << before[2].toInt();

  // The snapshot of a square of page 1 is what the screen shows there (the
  // tool is offered from the selection tool).
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  Keys("^Tovi PDF Reader$", "ctrl+shift+c");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({1, 1, 0, false}); }));
  const QJsonArray page = Item(state, 1);
  const int x0 = page[1].toInt() + 120, y0 = std::max(page[2].toInt(), port[1].toInt()) + 60;
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  ASSERT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/view-before-snapshot.png"}), 0);
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(x0), QString::number(y0), "mousedown", "1", "mousemove",
                        "--sync", QString::number(x0 + 150), QString::number(y0 + 100), "mousemove", "--sync",
                        QString::number(x0 + 300), QString::number(y0 + 200), "mouseup", "1"},
                       XEnv()),
            0);
  // The tool says what it did, then gives the selection back.
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::InfoMessageDialog"));
  EXPECT_TRUE(box["text"].toString().contains("The selected area has been copied to the clipboard."))
      << box["text"].toString().toStdString();
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({1, 0, 0, false}); }));
  QByteArray png;
  ASSERT_TRUE(Poll([&]() {
    QProcess xclip;
    xclip.setProcessEnvironment(XEnv());
    xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", "image/png"});
    if (!xclip.waitForFinished(5000)) {
      xclip.kill();
      xclip.waitForFinished();
      return false;
    }
    png = xclip.readAllStandardOutput();
    return png.startsWith("\x89PNG");
  }));
  QFile out(m_root + "/snapshot.png");
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(png);
  out.close();
  ASSERT_EQ(RunProgram("convert", {m_root + "/snapshot.png", "-alpha", "off", m_root + "/snapshot.ppm"}), 0);
  const QString crop = QString("300x200+%1+%2").arg(x0).arg(y0);
  ASSERT_EQ(
      RunProgram("convert", {shots + "/view-before-snapshot.png", "-crop", crop, "+repage", m_root + "/screen.ppm"}),
      0);
  namespace PD = Brevanteclor::PixelDistance;
  PD::Image snap, screen;
  ASSERT_TRUE(PD::Read((m_root + "/snapshot.ppm").toStdString(), snap));
  ASSERT_TRUE(PD::Read((m_root + "/screen.ppm").toStdString(), screen));
  const PD::Result result = PD::Compare(snap, screen);
  EXPECT_TRUE(result.sameSize) << PD::ToJson(result);
  EXPECT_LT(result.PageShare(), 0.5) << PD::ToJson(result);
  EXPECT_GT(result.ink, 100u) << "the square holds text";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

TEST_F(DocumentView, TheDocumentsLayoutAndOpenPageAreShownAndABrokenPageDrawsWhatParses) {
  // Two columns (both two-column layouts open as two pages continuous),
  // opening at page 3; page 2's content is broken after a blue stroke (an
  // unterminated string and an inline image without its data).
  // Content is read leniently: the broken stretch is skipped with a warning
  // and no page of the document asks the user anything.
  const QString file =
      MakePdf("layout.pdf", 5, "/PageLayout /TwoColumnRight /OpenAction [7 0 R /Fit]", [](int n) -> QByteArray {
        if (n == 2)
          return "q 0 0 1 RG 10 10 m 100 100 l S Q BT /F1 72 Tf 150 400 Td (Page 2 Tj ET q 1 0 0 RG 0 0 m 5 5 l S Q BI ID";
        return "BT /F1 72 Tf 150 400 Td (Page " + QByteArray::number(n) + ") Tj ET";
      });
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(
      WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 5 && s["page"].toInt() == 3; }, &state));
  EXPECT_EQ(state["layout"].toInt(), 3) << "two pages continuous";
  ExpectPageLooksLikePdftoppm(state, file, 3, 612, "layout-page-3");
  // Up to the top, where the broken page stands beside page 1, drawn as far
  // as it parses (the stroke), and down past it: no box.
  Keys("^Tovi PDF Reader$", "ctrl+shift+Prior");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 1; }, &state));
  EXPECT_TRUE(Item(state, 1)[5].toBool());
  ASSERT_EQ(Item(state, 2).size(), 6);
  EXPECT_TRUE(Item(state, 2)[5].toBool());
  Keys("^Tovi PDF Reader$", "ctrl+shift+Next");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["page"].toInt() == 5; }, &state));
  int boxes = 0;
  for (const QJsonObject& line : Probe())
    boxes += line.contains("box") ? 1 : 0;
  EXPECT_EQ(boxes, 0);
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A first start (no options file) shows a document that asks for two pages
// side by side at 200 % on page 3 as one column at actual size on page 1,
// with only "Use same viewer preferences for all documents" checked; once
// the document's own choices are read, it opens as it asks.
TEST_F(DocumentView, AFirstStartShowsOneColumnAtActualSizeAndTheDocumentsOwnChoicesOnlyOnceAskedFor) {
  // Each page's words at its top, where a page shown at 200 % begins: the
  // open destination names the page's top left corner.
  const QString file = MakePdf("asks.pdf", 5, "/PageLayout /TwoPageLeft /OpenAction [7 0 R /XYZ 0 792 2]", [](int n) {
    return "BT /F1 72 Tf 100 680 Td (Page " + QByteArray::number(n) + ") Tj ET";
  });
  const QString options = m_root + "/home/.Brevanteclor Software/HUX/2.0/Options.UI.Main.xml";
  ASSERT_TRUE(QFile::remove(options));
  Start({file});
  QJsonObject box, state;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::StartupEULADialog"));
  AgreementKeys("shift+Tab space");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 5; }, &state));
  EXPECT_EQ(state["layout"].toInt(), 1) << "single page continuous";
  EXPECT_EQ(state["fit"].toInt(), 0) << "actual size";
  EXPECT_EQ(state["zoom"].toDouble(), 1.0);
  EXPECT_EQ(state["page"].toInt(), 1);
  auto checked = [](const QJsonObject& s, int action) {
    return s["actions"].toObject()[QString::number(action)].toArray()[1].toBool();
  };
  EXPECT_FALSE(checked(state, 37)) << "Read and apply document viewer preferences";
  EXPECT_TRUE(checked(state, 38)) << "Use same viewer preferences for all documents";
  ExpectPageLooksLikePdftoppm(state, file, 1, 612, "first-start");
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  QFile written(options);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(written.readAll());
  auto value = [](const QString& key, const QString& v) {
    return QRegularExpression("<" + key + ">\\s*<_type_>1</_type_>\\s*<_value_>" + v + "</_value_>");
  };
  EXPECT_TRUE(value("ReadApplyDocViewerPreferences", "false").match(text).hasMatch()) << text.toStdString();
  EXPECT_TRUE(value("UseViewerPreferencesForAllDocs", "true").match(text).hasMatch()) << text.toStdString();
  written.close();

  // The document's own preferences read, the stored ones not.
  QFile own(options);
  ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
  own.write(MainOptionsXml());
  own.close();
  Start({file});
  ASSERT_TRUE(
      WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 5 && s["page"].toInt() == 3; }, &state));
  EXPECT_EQ(state["layout"].toInt(), 2) << "two pages side by side";
  EXPECT_EQ(state["fit"].toInt(), 3) << "a factor";
  EXPECT_EQ(state["zoom"].toDouble(), 2.0);
  EXPECT_TRUE(checked(state, 37));
  EXPECT_FALSE(checked(state, 38));
  ExpectPageLooksLikePdftoppm(state, file, 3, 612, "own-choices");
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

TEST_F(DocumentView, PrintingAllPagesThroughTheFileTargetGivesEveryPage) {
  const QString printed = Files("printed.pdf");
  qputenv("TOVI_PRINT_TARGET", printed.toLocal8Bit());
  Start({m_plain});
  qunsetenv("TOVI_PRINT_TARGET");
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+p");
  ASSERT_TRUE(Poll([&]() {
    return RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Print$"}, XEnv()) == 0;
  })) << "the print dialog";
  // The dialog may show before it holds the keyboard: a key sent blind
  // could reach the window under it.
  Keys("^Print$", "Return");
  // The file appears whole (it is renamed into place once written).
  ASSERT_TRUE(Poll([&]() { return QFileInfo(printed).size() > 0; }));
  ASSERT_TRUE(
      WaitState([](const QJsonObject& s) { return !s["printing"].toBool() && !s["mode"].toArray()[3].toBool(); }));
  QProcess info;
  info.start("pdfinfo", {printed});
  ASSERT_TRUE(info.waitForFinished(ToviGuiTests::kDeadlineMs));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+4\\b")));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// Fourteen pages of a real paper printed into a file through the print
// dialog: every page arrives, the file stays within ten times the source's
// size, and the time it took is written down beside pdftocairo's for the
// same pages (times are reported, never held to).
TEST_F(DocumentView, FourteenPagesPrintedToAFileStayWithinTenTimesTheSource) {
  const QString source = Files("fourteen.pdf");
  ASSERT_EQ(RunProgram("qpdf", {"--empty", "--pages",
                                QString(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf",
                                "1-14", "--", source}),
            0);
  const QString printed = Files("fourteen-printed.pdf");
  qputenv("TOVI_PRINT_TARGET", printed.toLocal8Bit());
  Start({source});
  qunsetenv("TOVI_PRINT_TARGET");
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 14; }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+p");
  ASSERT_TRUE(Poll([&]() {
    return RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Print$"}, XEnv()) == 0;
  })) << "the print dialog";
  QElapsedTimer timer;
  timer.start();
  // The dialog may show before it holds the keyboard: a key sent blind
  // could reach the window under it.
  Keys("^Print$", "Return");
  // The file appears whole (it is renamed into place once written).
  ASSERT_TRUE(Poll([&]() { return QFileInfo(printed).size() > 0; }));
  const qint64 ours = timer.elapsed();
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return !s["printing"].toBool() && !s["mode"].toArray()[3].toBool(); }, nullptr));
  QElapsedTimer peer;
  peer.start();
  ASSERT_EQ(RunProgram("pdftocairo", {"-pdf", source, Files("cairo.pdf")}), 0);
  const qint64 cairo = peer.elapsed();
  QProcess info;
  info.start("pdfinfo", {printed});
  ASSERT_TRUE(info.waitForFinished(ToviGuiTests::kDeadlineMs));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+14\\b")));
  const qint64 size = QFileInfo(printed).size(), sourceSize = QFileInfo(source).size();
  EXPECT_LE(size, 10 * sourceSize) << size << " bytes printed from " << sourceSize;
  std::cout << "printed 14 pages: " << size << " bytes (source " << sourceSize << ", pdftocairo "
            << QFileInfo(Files("cairo.pdf")).size() << "), " << ours << " ms (pdftocairo " << cairo << " ms)"
            << std::endl;
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// The live form widgets of a real form: a click in the selection mode puts
// the caret in a text field, the typed text is one undoable edit, and Save
// writes it into the file, as qpdf reads it back.
TEST_F(DocumentView, ATextFieldTakesTypedTextAndSaveWritesIt) {
  const QString form = Files("form.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", form));
  QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner);
  Start({form});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["fieldRects"].toArray().isEmpty(); }, &state));
  EXPECT_GT(state["fieldItems"].toInt(), 0);
  // The topmost, then leftmost field widget: "First Name", holding "Alice".
  QJsonArray field;
  for (const QJsonValue& v : state["fieldRects"].toArray()) {
    const QJsonArray r = v.toArray();
    if (field.isEmpty() || r[2].toInt() < field[2].toInt() ||
        (r[2].toInt() == field[2].toInt() && r[1].toInt() < field[1].toInt()))
      field = r;
  }
  ASSERT_EQ(field.size(), 5);
  // Widgets lie within their page's item on screen.
  const QJsonArray page = Item(state, 1);
  EXPECT_GE(field[1].toInt(), page[1].toInt());
  EXPECT_LE(field[1].toInt() + field[3].toInt(), page[1].toInt() + page[3].toInt());
  // "First Name" is 84.35 points wide: 112.5 pixels at 96 dpi.
  EXPECT_NEAR(field[3].toInt(), 112, 3);

  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  // The toolbar shows the selection tool in use.
  EXPECT_TRUE(state["actions"].toObject()["17"].toArray()[1].toBool());
  EXPECT_FALSE(state["actions"].toObject()["16"].toArray()[1].toBool());
  const int x = field[1].toInt() + field[3].toInt() - 4, y = field[2].toInt() + field[4].toInt() / 2;
  ASSERT_EQ(
      RunProgram("xdotool", {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"}, XEnv()), 0);
  Keys("^Tovi PDF Reader$", "End");
  Type("^Tovi PDF Reader$", " Tovi");
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[0].toBool(); }, &state))
      << "one undoable edit";
  EXPECT_EQ(Tabs(state), QStringList{"*form.pdf"}) << "the tab marks unsaved changes";
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/form-typed.png"}), 0);
  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state))
      << "saved: clean";
  EXPECT_EQ(Tabs(state), QStringList{"form.pdf"});
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  QProcess qpdf;
  qpdf.start("qpdf", {"--json", "--json-key=acroform", form});
  ASSERT_TRUE(qpdf.waitForFinished(ToviGuiTests::kDeadlineMs));
  const QByteArray json = qpdf.readAllStandardOutput();
  EXPECT_TRUE(json.contains("Alice Tovi")) << json.left(2000).toStdString();
}

// The widgets' values as the probe reports them: name -> values in field
// order (a field of several widgets, such as a radio group, gives several).
QMap<QString, QStringList> Widgets(const QJsonObject& state) {
  QMap<QString, QStringList> values;
  for (const QJsonValue& v : state["widgets"].toArray())
    values[v.toObject()["name"].toString()] << v.toObject()["value"].toString();
  return values;
}

// The acroform of a file as qpdf reads it: full name -> [value, /AS] of each
// widget.
QMap<QString, QStringList> QpdfFields(const QString& file) {
  QMap<QString, QStringList> fields;
  QProcess qpdf;
  qpdf.start("qpdf", {"--json", "--json-key=acroform", file});
  if (!qpdf.waitForFinished(ToviGuiTests::kDeadlineMs))
    return fields;
  for (const QJsonValue& v :
       QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object()["acroform"].toObject()["fields"].toArray()) {
    const QJsonObject field = v.toObject();
    fields[field["fullname"].toString()] << field["value"].toVariant().toString()
                                         << field["annotation"].toObject()["appearancestate"].toString();
  }
  return fields;
}

// A whole session from a fresh home, as a person has it: a form opened, a
// field filled and saved, the document printed into a file and searched,
// the program quit. Nothing of it is written on standard error.
TEST_F(DocumentView, AFormFilledPrintedAndSearchedLeavesStandardErrorEmpty) {
  const QString form = Files("session.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", form));
  QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner);
  const QString printed = Files("session-printed.pdf");
  qputenv("TOVI_PRINT_TARGET", printed.toLocal8Bit());
  Start({form});
  qunsetenv("TOVI_PRINT_TARGET");
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !s["fieldRects"].toArray().isEmpty(); }, &state));
  // The topmost, then leftmost field: "First Name".
  QJsonArray field;
  for (const QJsonValue& v : state["fieldRects"].toArray()) {
    const QJsonArray r = v.toArray();
    if (field.isEmpty() || r[2].toInt() < field[2].toInt() ||
        (r[2].toInt() == field[2].toInt() && r[1].toInt() < field[1].toInt()))
      field = r;
  }
  ASSERT_EQ(field.size(), 5);
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const int x = field[1].toInt() + field[3].toInt() - 4, y = field[2].toInt() + field[4].toInt() / 2;
  ASSERT_EQ(
      RunProgram("xdotool", {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"}, XEnv()), 0);
  Keys("^Tovi PDF Reader$", "End");
  Type("^Tovi PDF Reader$", " Session");
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[0].toBool(); }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";

  Keys("^Tovi PDF Reader$", "ctrl+p");
  ASSERT_TRUE(Poll([&]() {
    return RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Print$"}, XEnv()) == 0;
  })) << "the print dialog";
  Keys("^Print$", "Return");
  ASSERT_TRUE(Poll([&]() { return QFileInfo(printed).size() > 0; }));
  ASSERT_TRUE(
      WaitState([](const QJsonObject& s) { return !s["printing"].toBool() && !s["mode"].toArray()[3].toBool(); }));

  Keys("^Tovi PDF Reader$", "ctrl+f");
  Type("^Tovi PDF Reader$", "Birthday");
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return s["hit"].toArray().size() == 5 && !s["mode"].toArray()[3].toBool(); }, &state))
      << "the word was found";
  EXPECT_EQ(state["hit"].toArray()[0].toInt(), 1);
  Keys("^Tovi PDF Reader$", "Escape");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["hit"].toArray().isEmpty(); }));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(m_stderr, QString());
  EXPECT_TRUE(QpdfFields(form).value("First Name").value(0).contains("Session"))
      << QpdfFields(form).keys().join('|').toStdString();
}

// The LibreOffice form filled as a person does it: a click opens the
// Nationality list, "g" and Return pick German, Up takes the next option,
// Indonesian, and undo gives German back; a click checks a box, Tab goes on
// to the next one and Return checks it, a click picks the second radio
// button. The probe shows
// each widget's value all along; Save writes them and qpdf reads them back
// (a radio group's value on the group, not on the widget).
TEST_F(DocumentView, TheLibreOfficeFormIsFilledByClicksKeysAndUndoAndSaved) {
  const QString form = Files("form.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", form));
  QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner);
  Start({form});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 9; }, &state));
  EXPECT_TRUE(state["field"].isNull()) << "no field is current before the user goes into one";
  QMap<QString, QStringList> shown = Widgets(state);
  EXPECT_EQ(shown.value("First Name"), QStringList{"Alice"});
  EXPECT_EQ(shown.value("First Name_2"), QStringList{"Bob"});
  EXPECT_EQ(shown.value("Nationality"), QStringList{""});
  EXPECT_EQ(shown.value("gdpr"), QStringList{"Off"});
  EXPECT_EQ(shown.value("female"), QStringList({"Off", "Off"}));

  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  // Page points (A4, 595.304 x 841.89) to root window pixels, where the page
  // is now (undo and redo scroll their field into sight).
  auto click = [&](double px, double py) {
    QJsonObject now;
    ASSERT_TRUE(WaitDrawn([](const QJsonObject&) { return true; }, &now));
    const QJsonArray item = Item(now, 1);
    const double x = item[1].toDouble(), y = item[2].toDouble(), w = item[3].toDouble(), h = item[4].toDouble();
    Focus("^Tovi PDF Reader$");
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(qRound(x + px / 595.304 * w)),
                          QString::number(qRound(y + (841.89 - py) / 841.89 * h)), "click", "1"},
                         XEnv()),
              0);
  };
  const auto value = [](const QString& name, const QStringList& values) {
    return [name, values](const QJsonObject& s) { return Widgets(s).value(name) == values; };
  };

  // Nationality: x 59.45..224.35, y 585.89..603.49.
  click(120, 594.7);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    return s["field"].toObject()["name"].toString() == "Nationality";
  })) << "the click makes the list current";
  Keys("^Tovi PDF Reader$", "g");
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitState(value("Nationality", {"German"}), &state));
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, false, false}));
  Keys("^Tovi PDF Reader$", "Up");
  ASSERT_TRUE(WaitState(value("Nationality", {"Indonesian"})));
  Keys("^Tovi PDF Reader$", "ctrl+z");
  ASSERT_TRUE(WaitState(value("Nationality", {"German"}), &state)) << "undo shows German again";
  EXPECT_EQ(state["undo"].toArray(), QJsonArray({true, true, false}));

  // gdpr: x 57.80..68.85, y 555.59..566.64; Tab goes on to "other".
  click(63.3, 561.1);
  ASSERT_TRUE(WaitState(value("gdpr", {"On"})));
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(
      WaitState([](const QJsonObject& s) { return s["field"].toObject()["name"].toString() == "other"; }));
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitState(value("other", {"On"})));
  // The second "female" button: x 114.50..125.55, y 649.44..660.49.
  click(120, 655);
  ASSERT_TRUE(WaitState(value("female", {"Off", "On"}), &state));
  // A press on the page's empty space leaves the fields.
  click(400, 780);

  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state))
      << "saved: clean";
  EXPECT_EQ(RunProgram("qpdf", {"--check", form}), 0);
  const QMap<QString, QStringList> saved = QpdfFields(form);
  EXPECT_EQ(saved.value("Nationality").value(0), "u:German");
  EXPECT_EQ(saved.value("gdpr"), QStringList({"/Yes", "/Yes"}));
  EXPECT_EQ(saved.value("other"), QStringList({"/Yes", "/Yes"}));
  EXPECT_EQ(saved.value("female"), QStringList({"/2", "/Off", "/2", "/2"}));
  EXPECT_EQ(saved.value("First Name").value(0), "u:Alice");
  // This form sets /NeedAppearances: pdftoppm draws looks of its own for
  // every field instead of the saved ones, so its page is no yardstick here.
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/libreoffice-form-filled.png"}), 0);
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// An empty signature field on the page, signed as a person does it: a click
// on its "Sign here" item, Yes, the certificate typed into the signing
// dialog, a wrong password (an error box, then an empty prompt), the right
// one. The document is saved signed (pdfsig calls it valid), the item shows
// the field signed, and no file of the program holds the password.
TEST_F(DocumentView, AnEmptySignatureFieldIsSignedFromThePageAndThePasswordIsKeptNowhere) {
  const QString password = "Tovi-p12-Secret";
  const QString p12 = Files("me.p12");
  ASSERT_NO_FATAL_FAILURE(MakeIdentity(p12, password, "Window Signing"));
  const QString signable = Files("signable.pdf");
  ASSERT_EQ(RunProgram(QString(TOVI_BIN_DIR) + "/cosprobe", {"form", m_plain, signable, "--full", "--add", "signature",
                                                              "1", "100,700,250,750", "Approval"}),
            0);
  Start({signable});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 1; }, &state));
  const QJsonObject widget = state["widgets"].toArray()[0].toObject();
  EXPECT_EQ(widget["name"].toString(), "Approval");
  EXPECT_EQ(widget["kind"].toInt(), 6);
  EXPECT_EQ(widget["value"].toString(), "unsigned");
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/signature-unsigned.png"}), 0);
  ASSERT_EQ(state["fieldRects"].toArray().size(), 1);
  const QJsonArray rect = state["fieldRects"].toArray()[0].toArray();
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(rect[1].toInt() + rect[3].toInt() / 2),
                        QString::number(rect[2].toInt() + rect[4].toInt() / 2), "click", "1"},
                       XEnv()),
            0);
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box));
  EXPECT_EQ(box["kind"].toString(), "Brevanteclor::Vyk::QuestionMessageDialog");
  EXPECT_TRUE(box["text"].toString().contains("The document will be signed and saved.")) << box["text"].toString().toStdString();
  ASSERT_EQ(RunProgram("xdotool", {"key", "alt+e"}, XEnv()), 0);
  ASSERT_TRUE(WaitBox(2, &box));
  EXPECT_EQ(box["kind"].toString(), "Brevanteclor::Vyk::SignaturesDialog");
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", p12}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "alt+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitBox(3, &box));
  EXPECT_EQ(box["kind"].toString(), "Brevanteclor::Vyk::PasswordDialog");
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", "not-the-password"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitBox(4, &box));
  EXPECT_EQ(box["kind"].toString(), "Brevanteclor::Vyk::ErrorMessageDialog");
  ASSERT_EQ(RunProgram("xdotool", {"key", "Escape"}, XEnv()), 0);
  ASSERT_TRUE(WaitBox(5, &box));
  EXPECT_EQ(box["kind"].toString(), "Brevanteclor::Vyk::PasswordDialog");
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", password}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray widgets = s["widgets"].toArray();
        return widgets.size() == 1 && widgets[0].toObject()["value"].toString() == "signed" &&
               s["undo"].toArray()[2].toBool() && s["signatureCards"].toInt() == 1;
      },
      &state))
      << "signed, saved and clean, and the signatures panel lists it";
  EXPECT_EQ(Tabs(state), QStringList{"signable.pdf"});
  ClickControl(state, "Digital Signatures");
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        return s["docks"].toObject()["right"].toObject()["current"].toString() == "Digital Signatures" &&
               s["signatureCards"].toInt() == 1;
      },
      &state));
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/signature-signed.png"}), 0);
  QProcess pdfsig;
  pdfsig.start("pdfsig", {signable});
  ASSERT_TRUE(pdfsig.waitForFinished(ToviGuiTests::kDeadlineMs));
  const QString verdict = QString::fromUtf8(pdfsig.readAllStandardOutput());
  EXPECT_TRUE(verdict.contains("Signature is Valid")) << verdict.toStdString();
  EXPECT_EQ(RunProgram("qpdf", {"--check", signable}), 0);
  // The window shows the signed page as pdftoppm draws the saved file.
  ExpectPageLooksLikePdftoppm(state, signable, 1, 595.276, "signed-page");
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);

  const QString user = m_root + "/home/.Brevanteclor Software/HUX/2.0";
  QFile options(user + "/Options.PDFSigning.Signature.xml");
  ASSERT_TRUE(options.open(QIODevice::ReadOnly)) << "Save as Default keeps the certificate";
  const QByteArray stored = options.readAll();
  EXPECT_TRUE(stored.contains("me.p12"));
  EXPECT_EQ(RunProgram("xmllint", {"--noout", options.fileName()}), 0);
  QDirIterator files(m_root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile f(files.next());
    if (f.fileName().endsWith(".p12") || f.fileName().endsWith(".pem") || !f.open(QIODevice::ReadOnly))
      continue;
    EXPECT_FALSE(f.readAll().contains(password.toUtf8())) << f.fileName().toStdString();
  }
}

// The same signing on a file the user cannot write: the signed document is
// not left in a working copy, the save asks for another name, and the new
// file holds the valid signature while the original keeps its bytes.
TEST_F(DocumentView, SigningAReadOnlyFileSavesTheSignedDocumentUnderANameTheUserGives) {
  const QString password = "Tovi-p12-Secret";
  const QString p12 = Files("me.p12");
  ASSERT_NO_FATAL_FAILURE(MakeIdentity(p12, password, "Read Only Signing"));
  const QString signable = Files("locked.pdf");
  ASSERT_EQ(RunProgram(QString(TOVI_BIN_DIR) + "/cosprobe", {"form", m_plain, signable, "--full", "--add", "signature",
                                                              "1", "100,700,250,750", "Approval"}),
            0);
  UnwritableFile locked(signable);
  const QByteArray sha = Sha256(signable);
  const QString target = Files("signed-elsewhere.pdf");
  Start({signable});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 1; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  ASSERT_EQ(state["fieldRects"].toArray().size(), 1);
  const QJsonArray rect = state["fieldRects"].toArray()[0].toArray();
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(rect[1].toInt() + rect[3].toInt() / 2),
                        QString::number(rect[2].toInt() + rect[4].toInt() / 2), "click", "1"},
                       XEnv()),
            0);
  QJsonObject box;
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::QuestionMessageDialog"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "alt+e"}, XEnv()), 0);
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::SignaturesDialog"));
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", p12}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitBox(1, &box, "Brevanteclor::Vyk::PasswordDialog"));
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", password}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  // Signed: the save cannot write the file and asks where to.
  ASSERT_TRUE(Focus("^Save As$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "ctrl+a"}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"type", "--delay", "5", target}, XEnv()), 0);
  ASSERT_EQ(RunProgram("xdotool", {"key", "Return"}, XEnv()), 0);
  ASSERT_TRUE(WaitDrawn(
      [&](const QJsonObject& s) {
        const QJsonArray widgets = s["widgets"].toArray();
        return widgets.size() == 1 && widgets[0].toObject()["value"].toString() == "signed" &&
               s["undo"].toArray()[2].toBool() && s["file"].toString() == target && s["signatureCards"].toInt() == 1;
      },
      &state))
      << "signed, saved under the new name, listed in the panel: " << LastStates(2).toStdString();
  EXPECT_EQ(Tabs(state), QStringList{"signed-elsewhere.pdf"});
  QProcess pdfsig;
  pdfsig.start("pdfsig", {target});
  ASSERT_TRUE(pdfsig.waitForFinished(ToviGuiTests::kDeadlineMs));
  const QString verdict = QString::fromUtf8(pdfsig.readAllStandardOutput());
  EXPECT_TRUE(verdict.contains("Signature is Valid")) << verdict.toStdString();
  EXPECT_EQ(RunProgram("qpdf", {"--check", target}), 0);
  EXPECT_EQ(Sha256(signable), sha) << "the read-only original is never written";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A loopback web server for one test: it prints its port, answers every
// request with 200, and writes each one down as a JSON line (method, path
// with its query, body).
class LoopbackServer {
public:
  explicit LoopbackServer(const QString& log) : m_log(log) {
    static const char script[] =
        "import http.server, json, sys\n"
        "class H(http.server.BaseHTTPRequestHandler):\n"
        "    def handle_one(self):\n"
        "        n = int(self.headers.get('Content-Length') or 0)\n"
        "        body = self.rfile.read(n).decode('latin-1') if n else ''\n"
        "        with open(sys.argv[1], 'a') as f:\n"
        "            f.write(json.dumps({'method': self.command, 'path': self.path, 'body': body}) + '\\n')\n"
        "        self.send_response(200)\n"
        "        self.send_header('Content-Type', 'text/plain')\n"
        "        self.send_header('Content-Length', '2')\n"
        "        self.end_headers()\n"
        "        self.wfile.write(b'ok')\n"
        "    do_GET = handle_one\n"
        "    do_POST = handle_one\n"
        "    def log_message(self, *a):\n"
        "        pass\n"
        "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
        "print(s.server_address[1], flush=True)\n"
        "s.serve_forever()\n";
    m_process.start("python3", {"-c", script, log});
    m_process.waitForStarted(ToviGuiTests::kDeadlineMs);
    QByteArray out;
    Poll([&]() {
      m_process.waitForReadyRead(100);
      out += m_process.readAllStandardOutput();
      return out.contains('\n') || m_process.state() == QProcess::NotRunning;
    });
    m_port = out.trimmed().toInt();
  }
  ~LoopbackServer() {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
  int Port() const { return m_port; }
  QList<QJsonObject> Requests() const {
    QList<QJsonObject> requests;
    QFile f(m_log);
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
          requests << QJsonDocument::fromJson(line).object();
    return requests;
  }

private:
  QString m_log;
  QProcess m_process;
  int m_port = 0;
};

// A push button that submits the form to a server on this machine, as HTML
// pairs by POST and by GET, as XFDF and as FDF: No and Escape in the question
// send nothing; Yes sends one request whose pairs decode to the fields' values.
TEST_F(DocumentView, APushButtonSubmitsTheFormOnlyAfterYes) {
  LoopbackServer server(m_root + "/requests.jsonl");
  ASSERT_GT(server.Port(), 0);
  struct Case {
    const char* tag;
    int flags;
    const char* method;
  };
  const Case cases[] = {{"html-post", 4, "POST"}, {"html-get", 4 | 8, "GET"}, {"xfdf", 32, "POST"}, {"fdf", 0, "POST"}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(server.Port()) + "/" + c.tag;
    const QByteArray catalog = "/AcroForm << /Fields [20 0 R 21 0 R] /DA (/Helv 12 Tf 0 g) >>";
    const QByteArray fields =
        "/Annots [20 0 R 21 0 R]";
    QString file = MakePdf(QString("submit-%1.pdf").arg(c.tag), 1, catalog, nullptr, fields);
    // The two fields go in after the pages: a text field holding a value
    // and the button.
    QFile raw(Files(QString("raw-submit-%1.pdf").arg(c.tag)));
    ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
    QByteArray pdf = raw.readAll();
    pdf.replace("trailer", "20 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /V (Ada Lovelace & Co) /F 4 "
                           "/Rect [100 600 300 630] >> endobj\n"
                           "21 0 obj << /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (Send) /F 4 "
                           "/Rect [100 640 200 680] /MK << /BG [0.8 0.8 0.8] /CA (Send) >> "
                           "/A << /S /SubmitForm /F << /FS /URL /F (" + url + ") >> /Flags " +
                           QByteArray::number(c.flags) + " >> >> endobj\ntrailer");
    raw.resize(0);
    raw.write(pdf);
    raw.close();
    QFile::remove(file);
    const int fixed = RunProgram("qpdf", {raw.fileName(), file});
    ASSERT_TRUE(fixed == 0 || fixed == 3);
    Start({file});
    QJsonObject state;
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, &state));
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
    // The button: the widget that is 100 x 40 points (133 x 53 pixels).
    QJsonArray button;
    for (const QJsonValue& v : state["fieldRects"].toArray())
      if (std::abs(v.toArray()[4].toInt() - 53) <= 2)
        button = v.toArray();
    ASSERT_EQ(button.size(), 5) << QJsonDocument(state["fieldRects"].toArray()).toJson().toStdString();
    const QStringList centre{QString::number(button[1].toInt() + button[3].toInt() / 2),
                             QString::number(button[2].toInt() + button[4].toInt() / 2)};
    int boxes = 0;
    const auto Declined = [this]() {
      QFile log(m_root + "/home/.Brevanteclor Software/HUX/2.0/Main.log");
      return log.open(QIODevice::ReadOnly) ? log.readAll().count("canceled submission upon warning") : -1;
    };
    for (const char* answer : {"alt+n", "Escape", "alt+e"}) {
      const int declinedBefore = Declined();
      // No --sync: it waits long for a move to where the pointer already is.
      ASSERT_EQ(RunProgram("xdotool", QStringList{"mousemove"} + centre + QStringList{"click", "1"}, XEnv()), 0);
      QJsonObject box;
      ASSERT_TRUE(WaitBox(++boxes, &box, "Brevanteclor::Vyk::QuestionMessageDialog"));
      EXPECT_EQ(box["text"].toString(), "Your data will be transmitted over unencrypted connection (HTTP).\nThe "
                                        "submitted data will be public.\n\nDo you want to proceed?");
      ASSERT_EQ(RunProgram("xdotool", {"key", answer}, XEnv()), 0);
      if (QString(answer) != "alt+e") {
        // Once the log says the submission ended at the question, nothing
        // may have been sent.
        ASSERT_TRUE(Poll([&]() { return Declined() == declinedBefore + 1; })) << answer;
        EXPECT_EQ(server.Requests().size(), expected) << answer << ": nothing is sent";
      }
    }
    ++expected;
    ASSERT_TRUE(Poll([&]() { return server.Requests().size() == expected; })) << "Yes sends one request";
    const QJsonObject request = server.Requests().last();
    EXPECT_EQ(request["method"].toString(), c.method);
    if (QString(c.tag).startsWith("html")) {
      const QString pairs = c.flags & 8 ? request["path"].toString().section('?', 1) : request["body"].toString();
      QUrlQuery query(pairs);
      EXPECT_EQ(query.queryItemValue("Name", QUrl::FullyDecoded).replace('+', ' '), "Ada Lovelace & Co")
          << pairs.toStdString();
    } else if (QString(c.tag) == "fdf") {
      // qpdf reads the FDF (no PDF header, so it warns and rebuilds the
      // table): its root's /FDF /Fields hold the field and its value.
      const QString fdf = Files("sent.fdf");
      QFile out(fdf);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(request["body"].toString().toLatin1());
      out.close();
      EXPECT_TRUE(request["body"].toString().startsWith("%FDF-")) << request["body"].toString().toStdString();
      const auto show = [&](const QString& object) {
        QByteArray out;
        const int read = RunProgram("qpdf", {"--show-object=" + object, fdf}, {}, &out);
        EXPECT_TRUE(read == 0 || read == 3) << object.toStdString();
        return QString::fromLatin1(out).simplified();
      };
      const QRegularExpression ref("(\\d+) 0 R");
      const auto target = [&](const QString& text, const QString& key) {
        const QRegularExpressionMatch m = QRegularExpression(key + " (\\d+) 0 R").match(text);
        return m.hasMatch() ? show(m.captured(1)) : text.section(key, 1);
      };
      const QString catalog = target(show("trailer"), "/Root");
      ASSERT_TRUE(catalog.contains("/FDF")) << catalog.toStdString();
      // The fields array, then each field it names.
      const QString array = target(catalog, "/Fields");
      QString fields = array;
      for (auto it = ref.globalMatch(array); it.hasNext();)
        fields += " " + show(it.next().captured(1));
      EXPECT_TRUE(fields.contains("/T (Name)")) << fields.toStdString();
      EXPECT_TRUE(fields.contains("/V (Ada Lovelace & Co)")) << fields.toStdString();
    } else {
      const QString xfdf = Files("sent.xfdf");
      QFile out(xfdf);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(request["body"].toString().toLatin1());
      out.close();
      EXPECT_EQ(RunProgram("xmllint", {"--noout", xfdf}), 0);
      EXPECT_TRUE(request["body"].toString().contains("Ada Lovelace &amp; Co")) << request["body"].toString().toStdString();
    }
    Keys("^Tovi PDF Reader$", "ctrl+q");
    EXPECT_EQ(Finish(), 0);
  }
}

// The pdflatex form by keys alone: Tab goes to "Name", typed text, Tab goes
// on to "Check", Space leaves it and Return switches it (Tab walks round to
// it again for the last switch); Save writes both,
// qpdf reads them back, and the saved page is drawn by pdftoppm as the
// window shows it.
TEST_F(DocumentView, ThePdflatexFormIsFilledByTabTypingAndReturnAndSaved) {
  const QString form = Files("pdflatex-form.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/010-pdflatex-forms/pdflatex-forms.pdf", form));
  QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner);
  Start({form});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 3; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  const auto current = [](const QString& name) {
    return [name](const QJsonObject& s) { return s["field"].toObject()["name"].toString() == name; };
  };
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(WaitState(current("Name")));
  Type("^Tovi PDF Reader$", "Tovi");
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(WaitState(current("Check")));
  // Space and BackSpace, then Return: Space does nothing, BackSpace and
  // Return each switch the box, so it ends checked only if Space did
  // nothing. Tab on to the next field marks when all three are handled.
  Keys("^Tovi PDF Reader$", "space");
  Keys("^Tovi PDF Reader$", "BackSpace");
  Keys("^Tovi PDF Reader$", "Return");
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) {
    const QString name = s["field"].toObject()["name"].toString();
    return !name.isEmpty() && name != "Check";
  }, &state));
  EXPECT_EQ(Widgets(state).value("Check"), QStringList{"Off"}) << "BackSpace and Return: twice switched";
  // Tab walks forward only: round past the last field to "Name", then on.
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(WaitState(current("Name")));
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(WaitState(current("Check")));
  Keys("^Tovi PDF Reader$", "Return");
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        const QMap<QString, QStringList> shown = Widgets(s);
        return shown.value("Name") == QStringList{"Tovi"} && shown.value("Check") == QStringList{"On"};
      },
      &state))
      << "the typed name was committed when Tab left it";
  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state));
  EXPECT_EQ(RunProgram("qpdf", {"--check", form}), 0);
  const QMap<QString, QStringList> saved = QpdfFields(form);
  EXPECT_EQ(saved.value("Name").value(0), "u:Tovi");
  EXPECT_EQ(saved.value("Check").value(0), "/Yes");
  ExpectPageLooksLikePdftoppm(state, form, 1, 612, "pdflatex-form-filled");
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A password typed into a Password field is shown masked (the probe too),
// and after Save it is in neither the file nor the log; the plain field
// beside it is saved as typed.
TEST_F(DocumentView, ATypedPasswordIsKeptInNeitherTheFileNorTheLog) {
  const QString secret = "Zq7-hidden-Word";
  const QByteArray catalog = "/AcroForm << /Fields [20 0 R 21 0 R] /DA (/Helv 12 Tf 0 g) /DR << /Font << /Helv 5 0 R >> >> >>";
  QString file = MakePdf("password.pdf", 1, catalog, nullptr, "/Annots [20 0 R 21 0 R]");
  QFile raw(Files("raw-password.pdf"));
  ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
  QByteArray pdf = raw.readAll();
  pdf.replace("trailer", "20 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (User) /DA (/Helv 12 Tf 0 g) /F 4 "
                         "/Rect [100 660 300 690] >> endobj\n"
                         "21 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /Ff 8192 /T (Secret) /DA (/Helv 12 Tf 0 g) "
                         "/F 4 /Rect [100 600 300 630] >> endobj\ntrailer");
  raw.resize(0);
  raw.write(pdf);
  raw.close();
  QFile::remove(file);
  const int fixed = RunProgram("qpdf", {raw.fileName(), file});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  Start({file});
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["widgets"].toArray().size() == 2; }, nullptr));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  const auto current = [](const QString& name) {
    return [name](const QJsonObject& s) { return s["field"].toObject()["name"].toString() == name; };
  };
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(WaitState(current("User")));
  Type("^Tovi PDF Reader$", "ada");
  Keys("^Tovi PDF Reader$", "Tab");
  ASSERT_TRUE(WaitState(current("Secret")));
  Type("^Tovi PDF Reader$", secret);
  Keys("^Tovi PDF Reader$", "Tab");
  QJsonObject state;
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        const QMap<QString, QStringList> shown = Widgets(s);
        return shown.value("User") == QStringList{"ada"} &&
               shown.value("Secret") == QStringList{QString(secret.size(), '*')} && s["undo"].toArray()[0].toBool();
      },
      &state))
      << "shown masked, and the probe reports it masked";
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/password-field.png"}), 0);
  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  EXPECT_EQ(QpdfFields(file).value("User").value(0), "u:ada");
  QByteArray utf16;
  for (const QChar ch : secret)
    utf16 += QByteArray(1, char(ch.unicode() >> 8)) + QByteArray(1, char(ch.unicode() & 0xff));
  QDirIterator files(m_root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  int looked = 0;
  while (files.hasNext()) {
    QFile f(files.next());
    if (!f.open(QIODevice::ReadOnly))
      continue;
    ++looked;
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains(secret.toUtf8())) << f.fileName().toStdString();
    EXPECT_FALSE(bytes.contains(utf16)) << f.fileName().toStdString() << " (as a PDF text string)";
  }
  EXPECT_GT(looked, 3) << "the file, its log and the probe were read";
}

} // namespace DocumentGuiTests

namespace DocumentGuiTests {

// pdftotext's words of a page on the lines that meet a band of heights
// (points), in reading order, and how many lines that is.
QStringList WordsOfLinesMeeting(const QString& file, int page, double top, double bottom, int* lines) {
  QProcess bbox;
  bbox.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
  bbox.waitForFinished(ToviGuiTests::kDeadlineMs);
  const QRegularExpression re(
      "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<");
  QStringList words;
  QSet<int> tops;
  auto it = re.globalMatch(QString::fromUtf8(bbox.readAllStandardOutput()));
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const double y1 = m.captured(2).toDouble(), y2 = m.captured(4).toDouble();
    if (y1 < bottom && y2 > top) {
      words << m.captured(5);
      tops.insert(qRound(y1));
    }
  }
  *lines = tops.size();
  return words;
}

// Pixels of a crop that are white seen through the selection's blue.
int TintedPixels(const Brevanteclor::PixelDistance::Image& image) {
  int tinted = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    const int r = image.rgb[i], g = image.rgb[i + 1], b = image.rgb[i + 2];
    if (std::abs(r - 153) <= 6 && std::abs(g - 193) <= 6 && std::abs(b - 218) <= 6)
      ++tinted;
  }
  return tinted;
}

TEST_F(DocumentView, ADraggedAreaIsPaintedOverItsWordsAndCopiesThemAsPdftotextReadsThem) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  const QJsonArray page = Item(state, 1);
  ASSERT_EQ(page.size(), 6);
  const double k = page[3].toInt() / 595.276;
  // Lines 2 to 5 of the first paragraph, from "like" to about "text,".
  const QRectF area(QPointF(140, 104), QPointF(320, 150));
  const QPoint from(page[1].toInt() + qRound(area.left() * k), page[2].toInt() + qRound(area.top() * k));
  const QPoint to(page[1].toInt() + qRound(area.right() * k), page[2].toInt() + qRound(area.bottom() * k));
  const QPoint middle = (from + to) / 2;
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "mousedown",
                        "1", "mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()),
                        "mousemove", "--sync", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"},
                       XEnv()),
            0);
  // The selection once the button is let go: a state written while the drag
  // went on (a page drawn meanwhile) shows what it had covered by then.
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["textSelection"].toArray().size() == 1 && !s["selectionPressed"].toBool(true);
      },
      &state));
  const QJsonArray painted = state["textSelection"].toArray()[0].toArray();
  ASSERT_EQ(painted.size(), 6);
  EXPECT_EQ(painted[0].toInt(), 1);
  // The engine reads this page's text as whole lines: every line the area
  // touches is painted, from the column's left edge to its right one.
  int lines = 0;
  const QStringList theirs = WordsOfLinesMeeting(m_plain, 1, area.top(), area.bottom(), &lines);
  ASSERT_GT(theirs.size(), 20);
  EXPECT_EQ(painted[5].toInt(), lines) << "one token a line";
  const QRect shownRect(painted[1].toInt(), painted[2].toInt(), painted[3].toInt(), painted[4].toInt());
  const QRect dragged = QRect(from, to).normalized();
  EXPECT_TRUE(shownRect.contains(QRect(QPoint(dragged.left(), shownRect.top() + 2), QPoint(dragged.right(), shownRect.bottom() - 2))));
  EXPECT_GE(shownRect.top(), dragged.top() - qRound(14 * k));
  EXPECT_LE(shownRect.bottom(), dragged.bottom() + qRound(14 * k));
  EXPECT_NEAR(shownRect.left(), page[1].toInt() + 89.3 * k, 3) << "the column's left edge";
  EXPECT_NEAR(shownRect.right(), page[1].toInt() + 506 * k, 3) << "the column's right edge";

  // On screen: the blue lies over the page there, and nowhere below it.
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  const QString shot = shots + "/view-text-selection.png";
  ASSERT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shot}), 0);
  const QString crop = QString("%1x%2+%3+%4").arg(shownRect.width()).arg(shownRect.height());
  ASSERT_EQ(RunProgram("convert", {shot, "-crop", crop.arg(shownRect.x()).arg(shownRect.y()), "+repage",
                                   m_root + "/selected.ppm"}),
            0);
  ASSERT_EQ(RunProgram("convert", {shot, "-crop", crop.arg(shownRect.x()).arg(shownRect.bottom() + 40), "+repage",
                                   m_root + "/below.ppm"}),
            0);
  namespace PD = Brevanteclor::PixelDistance;
  PD::Image selected, below;
  ASSERT_TRUE(PD::Read((m_root + "/selected.ppm").toStdString(), selected));
  ASSERT_TRUE(PD::Read((m_root + "/below.ppm").toStdString(), below));
  EXPECT_GT(TintedPixels(selected), shownRect.width() * shownRect.height() / 4);
  EXPECT_EQ(TintedPixels(below), 0);

  // Copy gives the words of those lines as pdftotext reads them, in its order.
  Keys("^Tovi PDF Reader$", "ctrl+c");
  QString copied;
  ASSERT_TRUE(Poll([&]() {
    QProcess xclip;
    xclip.setProcessEnvironment(XEnv());
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    if (!xclip.waitForFinished(5000)) {
      xclip.kill();
      xclip.waitForFinished();
      return false;
    }
    copied = QString::fromUtf8(xclip.readAllStandardOutput());
    return !copied.isEmpty();
  }));
  // The selection is the box of the touched lines' tokens: the painted
  // lines and no more, not the line below them either. (The engine gives a
  // hyphen where pdftotext reads an en dash: one word in twenty may differ.)
  const QStringList ours = Words(copied);
  ASSERT_EQ(ours.size(), theirs.size()) << copied.toStdString();
  int same = 0;
  for (int i = 0; i < ours.size(); ++i)
    same += ours[i] == theirs[i] ? 1 : 0;
  EXPECT_GE(same, ours.size() * 95 / 100) << copied.toStdString();

  // A click elsewhere takes the selection away.
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(middle.x()),
                                   QString::number(to.y() + 200), "click", "1"},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["textSelection"].toArray().isEmpty(); }));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// A drag within one line, from its start to its middle: the line's token is
// painted, nothing of the lines around it, and Copy gives that line's words
// as pdftotext reads them, and not the words of the line below.
TEST_F(DocumentView, ADragWithinOneLinePaintsAndCopiesThatLineAlone) {
  Start({m_plain});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["pages"].toInt() == 4; }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool());
  const QJsonArray page = Item(state, 1);
  ASSERT_EQ(page.size(), 6);
  const double k = page[3].toInt() / 595.276;
  // Line 2 of the first paragraph (its glyphs from 101 to 111 points down),
  // from before "will" to about "If".
  const QRectF area(QPointF(92, 104), QPointF(260, 108));
  const QPoint from(page[1].toInt() + qRound(area.left() * k), page[2].toInt() + qRound(area.top() * k));
  const QPoint to(page[1].toInt() + qRound(area.right() * k), page[2].toInt() + qRound(area.bottom() * k));
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "mousedown",
                        "1", "mousemove", "--sync", QString::number((from.x() + to.x()) / 2),
                        QString::number(to.y()), "mousemove", "--sync", QString::number(to.x()),
                        QString::number(to.y()), "mouseup", "1"},
                       XEnv()),
            0);
  // The selection once the button is let go: a state written while the drag
  // went on (a page drawn meanwhile) shows what it had covered by then.
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        return s["textSelection"].toArray().size() == 1 && !s["selectionPressed"].toBool(true);
      },
      &state));
  const QJsonArray painted = state["textSelection"].toArray()[0].toArray();
  ASSERT_EQ(painted.size(), 6);
  EXPECT_EQ(painted[5].toInt(), 1) << "the one line's token";
  const QRect shownRect(painted[1].toInt(), painted[2].toInt(), painted[3].toInt(), painted[4].toInt());
  EXPECT_GE(shownRect.top(), page[2].toInt() + qRound(97.3 * k)) << "nothing of line 1";
  EXPECT_LE(shownRect.bottom(), page[2].toInt() + qRound(114.7 * k)) << "nothing of line 3";
  Screenshot("drag-within-one-line");
  int lines = 0;
  const QStringList theirs = WordsOfLinesMeeting(m_plain, 1, area.top(), area.bottom(), &lines);
  ASSERT_EQ(lines, 1);
  Keys("^Tovi PDF Reader$", "ctrl+c");
  QString copied;
  ASSERT_TRUE(Poll([&]() {
    QProcess xclip;
    xclip.setProcessEnvironment(XEnv());
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    if (!xclip.waitForFinished(5000)) {
      xclip.kill();
      xclip.waitForFinished();
      return false;
    }
    copied = QString::fromUtf8(xclip.readAllStandardOutput());
    return !copied.isEmpty();
  }));
  EXPECT_EQ(Words(copied), theirs) << copied.toStdString();
  // The engine counts the blanks of a gap by its width: this line is set
  // with ordinary gaps, one blank between two words, and two after a
  // sentence's end, where TeX leaves a wider gap.
  EXPECT_FALSE(copied.contains(QRegularExpression("[^.?!:]  |   "))) << copied.toStdString();
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// The annotation of a kind's item under the pointer, by its kind code.
QJsonObject AnnotationItemOfKind(const QJsonObject& state, int kind) {
  for (const QJsonValue& v : state["items"].toArray())
    if (v.toObject()["kind"].toInt() == kind)
      return v.toObject();
  return QJsonObject();
}

TEST_F(DocumentView, HoveringAnAnnotationShowsItsAuthorAndTextInTheToolTipBelowItAndLeavingHidesIt) {
  const QString file = Files("annotated.pdf");
  ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/024-annotations/annotated_pdf.pdf", file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !AnnotationItemOfKind(s, 14).isEmpty(); }, &state));
  EXPECT_FALSE(state["tooltip"].toObject()["visible"].toBool()) << "no tool tip before any hover";
  // Smaller, so that the whole ink lies in the window.
  for (int step = 0; step < 2; ++step) {
    const double zoom = state["zoom"].toDouble();
    ViewMenuEntry("o");
    ASSERT_TRUE(WaitDrawn([zoom](const QJsonObject& s) { return s["zoom"].toDouble() < zoom; }, &state));
  }
  // The ink (Lucas: "Hello world!") is a diamond drawn from (28.35, 473.39)
  // to (85.04, 530.08) in PDF space on an 842-point page, beside its damaged
  // /Rect; ink is hit on its stroke, here just below the diamond's top corner.
  const QJsonArray rect = AnnotationItemOfKind(state, 14)["rect"].toArray();
  const QJsonArray page = Item(state, 1);
  ASSERT_EQ(page.size(), 6);
  const double pixels = 96.0 / 72 * state["zoom"].toDouble();
  const QRectF strokes(28.35, 842 - 530.08, 85.04 - 28.35, 530.08 - 473.39);
  const QRectF frame =
      strokes.united(QRectF(rect[0].toDouble(), rect[1].toDouble(), rect[2].toDouble(), rect[3].toDouble()));
  const int left = page[1].toInt() + qRound(frame.left() * pixels);
  const int bottom = page[2].toInt() + qRound(frame.bottom() * pixels);
  const int x = page[1].toInt() + qRound(56.69 * pixels), y = page[2].toInt() + qRound((strokes.top() + 1.5) * pixels);
  Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(x + 200), QString::number(y + 200),
                                   "mousemove", "--sync", QString::number(x), QString::number(y)},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["tooltip"].toObject()["visible"].toBool(); }, &state));
  const QJsonObject tip = state["tooltip"].toObject();
  EXPECT_EQ(tip["title"].toString(), "Lucas");
  EXPECT_EQ(tip["content"].toString(), "Hello world!");
  // 10 pixels right of and below the item's frame (the rectangle grown by
  // its margin of at most 5 screen pixels).
  const QJsonArray at = tip["rect"].toArray();
  EXPECT_NEAR(at[0].toInt(), left + 10, 6) << "x";
  EXPECT_NEAR(at[1].toInt(), bottom + 10, 6) << "y";
  EXPECT_GT(at[2].toInt(), 20);
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/annotation-tooltip.png"}), 0);

  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(x + 300), QString::number(y + 250)}, XEnv()),
            0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["tooltip"].toObject()["visible"].toBool(); }, &state))
      << "leaving the annotation hides its tool tip";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

// The centre of a root-window rectangle [x, y, w, h].
QPoint Centre(const QJsonArray& r) { return QPoint(r[0].toInt() + r[2].toInt() / 2, r[1].toInt() + r[3].toInt() / 2); }

TEST_F(DocumentView, ANoteOpenedByDoubleClickTakesTextInItsNestedReplyAndOKWritesBothInOneStep) {
  // A note answered by a reply that has a reply of its own.
  const QString file = Files("replies.pdf");
  {
    QProcess cosprobe;
    cosprobe.start(QString(TOVI_BIN_DIR) + "/cosprobe", {"annotate", m_plain, file, "--full"});
    ASSERT_TRUE(cosprobe.waitForStarted(ToviGuiTests::kDeadlineMs));
    cosprobe.write("{\"op\":\"add\",\"kind\":\"note\",\"page\":1,\"rect\":[100,700,124,724]}\n"
                   "{\"op\":\"set\",\"page\":1,\"target\":0,\"contents\":\"root note\"}\n"
                   "{\"op\":\"reply\",\"page\":1,\"target\":0,\"rect\":[100,700,124,724],\"contents\":\"first reply\"}\n"
                   "{\"op\":\"reply\",\"page\":1,\"target\":1,\"rect\":[100,700,124,724],\"contents\":\"nested reply\"}\n");
    cosprobe.closeWriteChannel();
    ASSERT_TRUE(cosprobe.waitForFinished(ToviGuiTests::kDeadlineMs));
    ASSERT_EQ(cosprobe.exitCode(), 0) << cosprobe.readAllStandardOutput().toStdString();
  }
  Start({file});
  QJsonObject state;
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !AnnotationItemOfKind(s, 0).isEmpty(); }, &state));
  ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(&state));
  const QJsonArray rect = AnnotationItemOfKind(state, 0)["rect"].toArray();
  const QJsonArray page = Item(state, 1);
  const double pixels = 96.0 / 72 * state["zoom"].toDouble();
  const int x = page[1].toInt() + qRound((rect[0].toDouble() + rect[2].toDouble() / 2) * pixels);
  const int y = page[2].toInt() + qRound((rect[1].toDouble() + rect[3].toDouble() / 2) * pixels);
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "--repeat",
                                   "2", "1"},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["popups"].toArray().isEmpty(); }, &state))
      << "a double click opens the note";
  QJsonObject note = state["popups"].toArray()[0].toObject();
  EXPECT_EQ(note["text"].toString(), "root note");
  ASSERT_EQ(note["replies"].toArray(), QJsonArray({"first reply", "nested reply"})) << "the reply and its reply";

  // Typed at the end of the nested reply, then of the note.
  auto typeInto = [&](const QJsonArray& box, const QString& text) {
    const QPoint at = Centre(box);
    ASSERT_EQ(
        RunProgram("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"},
                   XEnv()),
        0);
    Keys("^Tovi PDF Reader$", "ctrl+End");
    Type("^Tovi PDF Reader$", text);
  };
  typeInto(note["replyBoxes"].toArray()[1].toArray(), " edited");
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        return !p.isEmpty() && p[0].toObject()["replies"].toArray()[1].toString() == "nested reply edited";
      },
      &state));
  typeInto(state["popups"].toArray()[0].toObject()["textBox"].toArray(), " too");
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        return !p.isEmpty() && p[0].toObject()["text"].toString() == "root note too";
      },
      &state));
  EXPECT_FALSE(state["undo"].toArray()[0].toBool()) << "typing writes nothing yet";
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shots + "/note-replies-typed.png"}), 0);
  note = state["popups"].toArray()[0].toObject();
  const QPoint ok = Centre(note["accept"].toArray());
  ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(ok.x()), QString::number(ok.y()), "click", "1"},
                       XEnv()),
            0);
  ASSERT_TRUE(WaitState(
      [](const QJsonObject& s) { return s["undo"].toArray()[0].toBool() && s["popups"].toArray().isEmpty(); }, &state))
      << "OK writes and closes the note";
  // Both texts are one step: one undo leaves nothing to undo.
  Keys("^Tovi PDF Reader$", "ctrl+z");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["undo"].toArray()[0].toBool(); }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+y");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[0].toBool(); }, &state));
  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);
  QProcess qpdf;
  qpdf.start("qpdf", {"--json", file});
  ASSERT_TRUE(qpdf.waitForFinished(ToviGuiTests::kDeadlineMs));
  const QByteArray json = qpdf.readAllStandardOutput();
  EXPECT_TRUE(json.contains("nested reply edited")) << "the nested reply's text is in the file";
  EXPECT_TRUE(json.contains("root note too"));
  EXPECT_TRUE(json.contains("first reply"));
}

// A note's window resized by its corner, or moved by its title, is one
// undoable step kept in the file's pop-up annotation: after a save the note
// opens where it was left, at that size.
TEST_F(DocumentView, ANoteWindowResizedAndMovedIsSavedAndReopensWhereItWasLeft) {
  const QString file = Files("note-window.pdf");
  {
    QProcess cosprobe;
    cosprobe.start(QString(TOVI_BIN_DIR) + "/cosprobe", {"annotate", m_plain, file, "--full"});
    ASSERT_TRUE(cosprobe.waitForStarted(ToviGuiTests::kDeadlineMs));
    cosprobe.write("{\"op\":\"add\",\"kind\":\"note\",\"page\":1,\"rect\":[100,700,124,724]}\n"
                   "{\"op\":\"set\",\"page\":1,\"target\":0,\"contents\":\"a note to resize\"}\n");
    cosprobe.closeWriteChannel();
    ASSERT_TRUE(cosprobe.waitForFinished(ToviGuiTests::kDeadlineMs));
    ASSERT_EQ(cosprobe.exitCode(), 0) << cosprobe.readAllStandardOutput().toStdString();
  }
  auto openNote = [&](QJsonObject* state) {
    ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return !AnnotationItemOfKind(s, 0).isEmpty(); }, state));
    // Escape keeps the hand a fresh tab starts with; the note opens under the selection tool.
    ASSERT_NO_FATAL_FAILURE(ChooseSelectionTool(state));
    const QJsonArray rect = AnnotationItemOfKind(*state, 0)["rect"].toArray();
    const QPoint at = PagePixel(*state, 1, rect[0].toDouble() + rect[2].toDouble() / 2,
                                rect[1].toDouble() + rect[3].toDouble() / 2);
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click",
                                     "--repeat", "2", "1"},
                         XEnv()),
              0);
    ASSERT_TRUE(WaitState(
        [](const QJsonObject& s) {
          return !s["popups"].toArray().isEmpty() && !s["tooltip"].toObject()["visible"].toBool();
        },
        state))
        << "a double click opens the note, its hover tip gone";
  };
  Start({file});
  QJsonObject state;
  openNote(&state);
  const QJsonArray opened = state["popups"].toArray()[0].toObject()["rect"].toArray();
  EXPECT_FALSE(state["undo"].toArray()[0].toBool()) << "opening writes nothing";
  // Two screen pixels inside the bottom-right corner, in the frame band.
  const QPoint corner = PagePixel(state, 1, opened[0].toDouble() + opened[2].toDouble(),
                                  opened[1].toDouble() + opened[3].toDouble()) -
                        QPoint(2, 2);
  Drag(corner, {corner + QPoint(20, 15), corner + QPoint(40, 30), corner + QPoint(60, 45)});
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        return s["undo"].toArray()[0].toBool() && !p.isEmpty() &&
               p[0].toObject()["rect"].toArray()[2].toDouble() > opened[2].toDouble() + 20;
      },
      &state))
      << "the window grows once the step is written";
  const QJsonArray grown = state["popups"].toArray()[0].toObject()["rect"].toArray();
  {
    // The editor fills the grown window: its OK button went right with the edge.
    const QJsonArray ok = state["popups"].toArray()[0].toObject()["accept"].toArray();
    const QPoint right = PagePixel(state, 1, grown[0].toDouble() + grown[2].toDouble(), grown[1].toDouble());
    ASSERT_EQ(ok.size(), 4);
    EXPECT_LT(right.x() - (ok[0].toInt() + ok[2].toInt()), 45) << "OK's right edge near the window's";
    EXPECT_GT(right.x() - (ok[0].toInt() + ok[2].toInt()), 0);
  }
  EXPECT_NEAR(grown[0].toDouble(), opened[0].toDouble(), 0.01) << "the left edge stays";
  EXPECT_NEAR(grown[1].toDouble(), opened[1].toDouble(), 0.01) << "the top edge stays";
  EXPECT_GT(grown[3].toDouble(), opened[3].toDouble() + 15);
  Keys("^Tovi PDF Reader$", "ctrl+z");
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        return !s["undo"].toArray()[0].toBool() && !p.isEmpty() && p[0].toObject()["rect"].toArray() == opened;
      },
      &state))
      << "undo gives the window its size back";
  Keys("^Tovi PDF Reader$", "ctrl+y");
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        return s["undo"].toArray()[0].toBool() && !p.isEmpty() && p[0].toObject()["rect"].toArray() == grown;
      },
      &state));
  Screenshot("note-window-resized");
  // Pressed on its title (which takes no clicks) the window is moved.
  const QPoint title = PagePixel(state, 1, grown[0].toDouble(), grown[1].toDouble()) + QPoint(40, 12);
  Drag(title, {title + QPoint(10, 10), title + QPoint(20, 20), title + QPoint(30, 24)});
  ASSERT_TRUE(WaitState(
      [&](const QJsonObject& s) {
        const QJsonArray p = s["popups"].toArray();
        return !p.isEmpty() && p[0].toObject()["rect"].toArray()[0].toDouble() > grown[0].toDouble() + 10;
      },
      &state))
      << "the window moves by its title";
  const QJsonArray moved = state["popups"].toArray()[0].toObject()["rect"].toArray();
  EXPECT_NEAR(moved[2].toDouble(), grown[2].toDouble(), 0.01) << "a move keeps the size";
  EXPECT_NEAR(moved[1].toDouble() - grown[1].toDouble(), 24 * 72.0 / 96 / state["zoom"].toDouble(), 1.0);
  Keys("^Tovi PDF Reader$", "ctrl+s");
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["undo"].toArray()[2].toBool(); }, &state)) << "saved";
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(RunProgram("qpdf", {"--check", file}), 0);

  Start({file});
  openNote(&state);
  const QJsonArray reopened = state["popups"].toArray()[0].toObject()["rect"].toArray();
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(reopened[i].toDouble(), moved[i].toDouble(), 0.01) << i;
  Screenshot("note-window-reopened");
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish(), 0);
}

} // namespace DocumentGuiTests
