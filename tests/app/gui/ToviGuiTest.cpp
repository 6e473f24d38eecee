#include "tests/app/gui/ToviGuiTest.h"

#include "tests/tools/PixelDistance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace ToviGuiTests {

bool Poll(const std::function<bool()>& condition, int deadlineMs) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > deadlineMs)
      return false;
    QThread::msleep(20);
  }
  return true;
}

namespace {

// xdotool's --sync waits for the pointer's motion, and a move to where the
// pointer is already (a second click at the same place) makes none: xdotool
// then gives up waiting only some 15 s later. Such a move goes without
// --sync; the others keep it.
QStringList WithoutIdleSyncs(const QStringList& args, const QProcessEnvironment& env) {
  if (!args.contains("mousemove") || !args.contains("--sync"))
    return args;
  QProcess where;
  if (!env.isEmpty())
    where.setProcessEnvironment(env);
  where.start("xdotool", {"getmouselocation", "--shell"});
  if (!where.waitForFinished(kDeadlineMs) || where.exitCode() != 0)
    return args;
  QPoint at(-1, -1);
  for (const QByteArray& line : where.readAllStandardOutput().split('\n')) {
    if (line.startsWith("X="))
      at.setX(line.mid(2).toInt());
    else if (line.startsWith("Y="))
      at.setY(line.mid(2).toInt());
  }
  bool known = at.x() >= 0 && at.y() >= 0;
  QStringList sent;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] != "mousemove") {
      // Whatever else moves the pointer leaves its place unknown.
      if (args[i].startsWith("mousemove") || args[i] == "--window" || args[i] == "--polar")
        known = false;
      sent << args[i];
      continue;
    }
    const bool sync = i + 1 < args.size() && args[i + 1] == "--sync";
    const int first = i + (sync ? 2 : 1);
    bool xOk = false, yOk = false;
    const int x = first < args.size() ? args[first].toInt(&xOk) : 0;
    const int y = first + 1 < args.size() ? args[first + 1].toInt(&yOk) : 0;
    if (!xOk || !yOk) {
      known = false;
      sent << args[i];
      continue;
    }
    sent << "mousemove";
    if (sync && !(known && at == QPoint(x, y)))
      sent << "--sync";
    sent << args[first] << args[first + 1];
    at = QPoint(x, y);
    i = first + 1;
  }
  return sent;
}

} // namespace

int RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env, QByteArray* out) {
  QProcess process;
  if (!env.isEmpty())
    process.setProcessEnvironment(env);
  process.start(program, program == "xdotool" ? WithoutIdleSyncs(args, env) : args);
  if (!process.waitForStarted(kDeadlineMs))
    return -1;
  if (!process.waitForFinished(kDeadlineMs)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  if (out)
    *out = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

namespace {

class VirtualScreen {
public:
  static QString Display() {
    if (!Held())
      Held().reset(new VirtualScreen);
    return Held()->m_display;
  }
  static void Renew() { Held().reset(); }
  ~VirtualScreen() {
    m_xvfb.kill();
    m_xvfb.waitForFinished(5000);
  }

private:
  static std::unique_ptr<VirtualScreen>& Held() {
    static std::unique_ptr<VirtualScreen> screen;
    return screen;
  }
  VirtualScreen() {
    m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-dpi", "96", "-nolisten", "tcp"});
    m_xvfb.waitForStarted(kDeadlineMs);
    QByteArray out;
    Poll([&]() {
      m_xvfb.waitForReadyRead(100);
      out += m_xvfb.readAllStandardOutput();
      return out.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
    });
    m_display = ":" + QString::fromLatin1(out.trimmed());
  }
  QProcess m_xvfb;
  QString m_display;
};

} // namespace

QString VirtualDisplay() { return VirtualScreen::Display(); }

void ToviGuiTest::SetUp() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "vyk_gui_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
  }
  ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty());
  m_display = VirtualDisplay();
  // Keys and buttons the server still holds down (a step cut short by a
  // failed assertion between a press and its release) would reach this
  // test's window as its own input.
  RunProgram("xdotool",
             {"keyup", "Control_L", "Control_R", "Shift_L", "Shift_R", "Alt_L", "Alt_R", "Super_L", "Super_R",
              "ISO_Level3_Shift", "mouseup", "1", "mouseup", "2", "mouseup", "3"},
             XEnv());
  m_root = QDir::cleanPath(QString(TOVI_BIN_DIR) + "/../gui-test-runs/" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A run cut short (killed inside a test) leaves that test's folder as it
  // stood, perhaps with a file made immutable for the test: cleared so that
  // the folder can go, or every later run of the test would fail on it.
  if (QFileInfo::exists(m_root) && ::geteuid() == 0)
    RunProgram("chattr", {"-R", "-i", m_root});
  ASSERT_TRUE(QDir(m_root).removeRecursively()) << "an earlier run's folder stays: " << m_root.toStdString();
  for (const char* sub : {"home", "tmp", "run", "files", "bin"})
    QDir().mkpath(m_root + "/" + sub);
  // Whatever reaches the desktop is only written down.
  QFile opener(m_root + "/bin/xdg-open");
  ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
  opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + QFile::encodeName(m_root) + "/xdg-open.log\"\n");
  opener.close();
  ::chmod(QFile::encodeName(m_root + "/bin/xdg-open").constData(), 0755);
  ::chmod(QFile::encodeName(m_root + "/run").constData(), 0700);
  const QString user = m_root + "/home/.Brevanteclor Software/HUX/2.0";
  QDir().mkpath(user);
  // Not the first start: no agreement.
  QFile options(user + "/Options.UI.Main.xml");
  ASSERT_TRUE(options.open(QIODevice::WriteOnly));
  options.write(MainOptionsXml());
  options.close();
}

QByteArray ToviGuiTest::MainOptionsXml(const QByteArray& more) {
  return "<VykSettings><ReadApplyDocViewerPreferences><_type_>1</_type_><_value_>true</_value_>"
         "</ReadApplyDocViewerPreferences><UseViewerPreferencesForAllDocs><_type_>1</_type_><_value_>false"
         "</_value_></UseViewerPreferencesForAllDocs>" +
         more + "</VykSettings>";
}

void ToviGuiTest::TearDown() {
  if (m_process && m_process->state() != QProcess::NotRunning) {
    m_process->kill();
    m_process->waitForFinished();
  }
  // After a failure the next test gets a server of its own: whatever state
  // the failed one left in it (a grab, a key held, a keymap changed) must not
  // fail every test after it.
  if (HasFailure())
    VirtualScreen::Renew();
  // CI keeps only what a failed test leaves: a passed test's pictures and
  // files (some 400 MB over the suite) would take the disk that the later
  // tests and the fuzz build still need.
  else if (qgetenv("CI") == "true") {
    if (::geteuid() == 0)
      RunProgram("chattr", {"-R", "-i", m_root});
    QDir(m_root).removeRecursively();
  }
}

void ToviGuiTest::Start(const QStringList& args) {
  m_probe = m_root + QString("/probe-%1.jsonl").arg(++m_runs);
  m_stderrRead.clear();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", m_root + "/home");
  env.insert("TMPDIR", m_root + "/tmp");
  env.insert("XDG_RUNTIME_DIR", m_root + "/run");
  env.insert("DISPLAY", m_display);
  env.insert("TOVI_TEST_PROBE", m_probe);
  env.insert("PATH", m_root + "/bin:" + env.value("PATH"));
  env.insert(m_extraEnv);
  env.remove("QT_QPA_PLATFORM");
  m_process.reset(new QProcess);
  m_process->setProcessEnvironment(env);
  if (m_launcher.isEmpty())
    m_process->start(QString(TOVI_BIN_DIR) + "/tovi", args);
  else
    m_process->start(m_launcher.first(), m_launcher.mid(1) + QStringList{QString(TOVI_BIN_DIR) + "/tovi"} + args);
  ASSERT_TRUE(m_process->waitForStarted(kDeadlineMs));
}

QList<QJsonObject> ToviGuiTest::Probe() const {
  if (m_probeRead != m_probe) {
    m_probeRead = m_probe;
    m_probeOffset = 0;
    m_probeLines.clear();
  }
  QFile f(m_probe);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(m_probeOffset))
    return m_probeLines;
  // The program appends whole lines, a line perhaps in more than one write:
  // a line not yet ended is read again next time.
  const QByteArray more = f.readAll();
  const int end = more.lastIndexOf('\n');
  if (end < 0)
    return m_probeLines;
  for (const QByteArray& line : more.left(end).split('\n'))
    m_probeLines << QJsonDocument::fromJson(line).object();
  m_probeOffset += end + 1;
  return m_probeLines;
}

bool ToviGuiTest::WaitState(const std::function<bool(const QJsonObject&)>& match, QJsonObject* found) {
  // A failed wait hands back the newest snapshot, not whatever the caller held:
  // a message printing an older state sends whoever reads it the wrong way.
  QJsonObject newest;
  const bool met = Poll([&]() {
    const QList<QJsonObject> lines = Probe();
    for (int i = lines.size() - 1; i >= 0; --i)
      if (lines[i].contains("phase")) {
        newest = lines[i];
        return match(lines[i]);
      }
    return false;
  });
  if (found && (met || !newest.isEmpty()))
    *found = newest;
  if (!met && m_process && m_process->state() == QProcess::Running) {
    // A program that never comes to the state asked for is caught where it
    // stands: its threads' stacks go into the test's output.
    QByteArray stacks;
    RunProgram("gdb", {"-p", QString::number(m_process->processId()), "-batch", "-ex", "thread apply all bt 30"}, {},
               &stacks);
    std::cout << "the newest state: " << QJsonDocument(newest).toJson(QJsonDocument::Compact).toStdString()
              << "\nthe program's threads when the wait gave up:\n"
              << stacks.toStdString() << std::endl;
  }
  return met;
}

bool ToviGuiTest::WaitDrawn(const std::function<bool(const QJsonObject&)>& match, QJsonObject* found) {
  return WaitState(
      [&](const QJsonObject& s) {
        bool drawn = !s["onScreen"].toArray().isEmpty();
        for (const QJsonValue& v : s["onScreen"].toArray())
          drawn = drawn && v.toArray()[5].toBool();
        return drawn && s["idle"].toBool() && match(s);
      },
      found);
}

bool ToviGuiTest::BoxHoldsInput() const {
  const QList<QJsonObject> lines = Probe();
  for (int i = lines.size() - 1; i >= 0; --i)
    if (lines[i].contains("phase"))
      return !lines[i]["modal"].isNull() && !lines[i]["modal"].toString().isEmpty();
  return false;
}

void ToviGuiTest::ClickAt(const QPoint& at) {
  // A click needs no keyboard: the program gives its window the keyboard on
  // the press. While a box holds the input the server's focus is not pulled
  // onto the window under it: Qt hands such a focus on to the box with the
  // time of its last event, which the server refuses as older than the pull;
  // once the box is closed the server's focus is still on the window, no
  // focus event comes, and the window is left inactive, taking no shortcuts.
  if (!BoxHoldsInput())
    Focus("^Tovi PDF Reader$");
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"}, XEnv()),
            0);
}

void ToviGuiTest::ClickControl(QJsonObject& state, const QString& name) {
  // A dock laid out late lists its controls only in a later snapshot.
  const auto place = [&name](const QJsonObject& s) {
    const QJsonArray at = s["controls"].toObject()[name].toArray();
    return at.size() == 4 && at[2].toInt() > 0 && at[3].toInt() > 0 ? at : QJsonArray();
  };
  const bool shown = WaitDrawn([&](const QJsonObject& s) { return !place(s).isEmpty(); }, &state);
  ASSERT_TRUE(shown) << name.toStdString() << " is not on screen; the newest snapshot's controls: "
                     << QJsonDocument(state["controls"].toObject()).toJson(QJsonDocument::Compact).toStdString();
  const QJsonArray at = place(state);
  ClickAt(QPoint(at[0].toInt() + at[2].toInt() / 2, at[1].toInt() + at[3].toInt() / 2));
}

void ToviGuiTest::ViewMenuEntry(const QString& letter) {
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(RunProgram("xdotool", {"key", "alt+v"}, XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return !s["menu"].toArray().isEmpty(); })) << "the View menu";
  ASSERT_EQ(RunProgram("xdotool", QStringList{"key"} + letter.split(' ', Qt::SkipEmptyParts), XEnv()), 0);
  ASSERT_TRUE(WaitState([](const QJsonObject& s) { return s["menu"].toArray().isEmpty(); })) << letter.toStdString();
}

void ToviGuiTest::ChooseSelectionTool(QJsonObject* state) {
  QJsonObject shown;
  ASSERT_TRUE(WaitDrawn(
      [](const QJsonObject& s) {
        const QJsonArray at = s["toolbar"].toObject()["ToolSelection"].toArray();
        return at.size() >= 8 && at[4].toBool() && at[7].toBool();
      },
      &shown))
      << "the selection tool is not on screen";
  const QJsonArray at = shown["toolbar"].toObject()["ToolSelection"].toArray();
  ClickAt(QPoint(at[0].toInt() + at[2].toInt() / 2, at[1].toInt() + at[3].toInt() / 2));
  ASSERT_TRUE(WaitDrawn([](const QJsonObject& s) { return s["mode"].toArray() == QJsonArray({1, 0, 0, false}); }, state));
}

QString ToviGuiTest::Screenshot(const QString& name) const {
  const QString shots = QString(TOVI_BIN_DIR) + "/../gui-shots";
  QDir().mkpath(shots);
  const QString shot = shots + "/" + name + ".png";
  EXPECT_EQ(RunProgram("import", {"-display", m_display, "-window", "root", shot}), 0) << shot.toStdString();
  return shot;
}

Brevanteclor::PixelDistance::Image ToviGuiTest::Crop(const QString& image, const QRect& part, const QString& out) {
  Brevanteclor::PixelDistance::Image pixels;
  const QString geometry = QString("%1x%2+%3+%4").arg(part.width()).arg(part.height()).arg(part.x()).arg(part.y());
  if (RunProgram("convert", {image, "-crop", geometry, "+repage", out}) == 0)
    Brevanteclor::PixelDistance::Read(out.toStdString(), pixels);
  return pixels;
}

QPoint ToviGuiTest::PagePixel(const QJsonObject& state, int page, double x, double y) {
  for (const QJsonValue& v : state["onScreen"].toArray())
    if (v.toArray()[0].toInt() == page) {
      const double k = 96.0 / 72 * state["zoom"].toDouble();
      return QPoint(v.toArray()[1].toInt() + qRound(x * k), v.toArray()[2].toInt() + qRound(y * k));
    }
  return QPoint();
}

void ToviGuiTest::MakeIdentity(const QString& p12, const QString& password, const QString& commonName) {
  const QString key = Files("key.pem"), cert = Files("cert.pem");
  ASSERT_EQ(RunProgram("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                                   "-days", "2", "-subj", "/CN=" + commonName}),
            0);
  ASSERT_EQ(RunProgram("openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12, "-passout",
                                   "pass:" + password}),
            0);
}

void ToviGuiTest::SignCopy(const QString& source, const QString& file, const QString& commonName) {
  const QString p12 = Files("id.p12"), pass = Files("pass.txt"), look = Files("look.png");
  ASSERT_NO_FATAL_FAILURE(MakeIdentity(p12, "pw123", commonName));
  {
    QFile secret(pass);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("pw123\n");
  }
  ASSERT_EQ(RunProgram("convert", {"-size", "40x20", "xc:darkgreen", "PNG24:" + look}), 0);
  ASSERT_EQ(RunProgram(QString(TOVI_BIN_DIR) + "/cosprobe",
                       {"form", source, file, "--full", "--sign", "1", "400,700,500,740", look, p12, pass}),
            0);
}

bool ToviGuiTest::WaitBox(int count, QJsonObject* box, const QString& kind) {
  return Poll([&]() {
    int seen = 0;
    for (const QJsonObject& line : Probe())
      if (line.contains("box") && (kind.isEmpty() || line["box"].toObject()["kind"].toString() == kind) &&
          ++seen == count) {
        *box = line["box"].toObject();
        return true;
      }
    return false;
  });
}

int ToviGuiTest::Boxes(const QString& kind, QJsonObject* box) const {
  int seen = 0;
  for (const QJsonObject& line : Probe())
    if (line.contains("box") && (kind.isEmpty() || line["box"].toObject()["kind"].toString() == kind)) {
      ++seen;
      if (box)
        *box = line["box"].toObject();
    }
  return seen;
}

int ToviGuiTest::QuitDroppingChanges(const std::function<void()>& quit) {
  const QString question = "Brevanteclor::Vyk::QuestionMessageDialog";
  const int before = Boxes(question);
  quit();
  // Whichever comes first, the end or the question: how long the end takes
  // tells nothing of whether a question is still to come.
  QJsonObject box;
  bool asked = false;
  Poll([&]() {
    m_process->waitForFinished(1);
    if (m_process->state() == QProcess::NotRunning)
      return true;
    asked = Boxes(question, &box) > before;
    return asked;
  });
  if (asked) {
    // The box is told of as it is shown, which can be before it has the
    // keyboard: the key goes to it, the newest visible window of its title
    // (it shares the main window's), not to whatever is under it.
    const QString title = "^" + QRegularExpression::escape(box["title"].toString()) + "$";
    const bool focused = box["title"].toString().isEmpty() || Poll([&]() {
                           QByteArray found;
                           if (RunProgram("xdotool", {"search", "--onlyvisible", "--name", title}, XEnv(), &found) != 0)
                             return false;
                           const QList<QByteArray> ids = found.simplified().split(' ');
                           return !ids.last().isEmpty() &&
                                  RunProgram("xdotool", {"windowfocus", "--sync", QString::fromLatin1(ids.last())},
                                             XEnv()) == 0;
                         });
    EXPECT_TRUE(focused) << "no box " << title.toStdString();
    RunProgram("xdotool", {"key", "alt+n"}, XEnv());
  }
  return FinishProcess();
}

void ToviGuiTest::Drag(const QPoint& from, const QList<QPoint>& through) {
  // As for a click: never under a box that holds the input.
  if (!BoxHoldsInput()) {
    ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  }
  QStringList args{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
  QPoint at = from;
  for (const QPoint& p : through)
    if (p != at) {
      args << "mousemove" << "--sync" << QString::number(p.x()) << QString::number(p.y());
      at = p;
    }
  args << "mouseup" << "1";
  ASSERT_EQ(RunProgram("xdotool", args, XEnv()), 0);
}

void ToviGuiTest::TurnKnob(const QPoint& knob, int steps, QJsonObject* state) {
  ASSERT_TRUE(Focus("^Tovi PDF Reader$"));
  ASSERT_EQ(RunProgram("xdotool",
                       {"mousemove", "--sync", QString::number(knob.x()), QString::number(knob.y()), "mousedown", "1"},
                       XEnv()),
            0);
  for (int step = 1; step <= steps; ++step) {
    ASSERT_EQ(RunProgram("xdotool",
                         {"mousemove", "--sync", QString::number(knob.x() + step), QString::number(knob.y())}, XEnv()),
              0);
    ASSERT_TRUE(WaitState(
        [step](const QJsonObject& s) {
          for (const QJsonValue& item : s["items"].toArray())
            if (item.toObject()["turn"].toDouble() == step)
              return true;
          return false;
        },
        state))
        << "step " << step;
  }
  ASSERT_EQ(RunProgram("xdotool", {"mouseup", "1"}, XEnv()), 0);
}

QProcessEnvironment ToviGuiTest::XEnv() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", m_display);
  // The Qt programs started with it (the stand-in file manager) show their
  // windows on this display, whatever platform the tests' own shell names.
  env.remove("QT_QPA_PLATFORM");
  return env;
}

void ToviGuiTest::AgreementKeys(const QString& keys) {
  ASSERT_TRUE(Poll([&]() {
    QByteArray found;
    if (RunProgram("xdotool", {"search", "--onlyvisible", "--class", "^Tovi PDF Reader$"}, XEnv(), &found) != 0)
      return false;
    const QList<QByteArray> ids = found.simplified().split(' ');
    return !ids.isEmpty() && !ids.first().isEmpty() &&
           RunProgram("xdotool", {"windowfocus", "--sync", QString::fromLatin1(ids.first())}, XEnv()) == 0;
  })) << "no agreement window";
  // Several keys, separated by blanks, are pressed one after the other.
  ASSERT_EQ(RunProgram("xdotool", QStringList{"key"} + keys.split(' ', Qt::SkipEmptyParts), XEnv()), 0);
}

bool ToviGuiTest::Focus(const QString& windowName) {
  // Asked for, then read back: a window that has the focus already counts at
  // once, and on a loaded machine every poll asks again rather than waiting
  // inside xdotool. Only the first visible window of the name is taken (a box
  // over the main window shares its title and is not it).
  const bool focused = Poll(
      [&]() {
        QByteArray found;
        if (RunProgram("xdotool", {"search", "--onlyvisible", "--name", windowName}, XEnv(), &found) != 0)
          return false;
        const QList<QByteArray> ids = found.simplified().split(' ');
        if (ids.isEmpty() || ids.first().isEmpty())
          return false;
        QByteArray current;
        if (RunProgram("xdotool", {"getwindowfocus"}, XEnv(), &current) == 0 && current.trimmed() == ids.first())
          return true;
        RunProgram("xdotool", {"windowfocus", QString::fromLatin1(ids.first())}, XEnv());
        return false;
      },
      kDeadlineMs);
  // A fatal failure, as before, for the callers that stop on one.
  [&]() { ASSERT_TRUE(focused) << "no window " << windowName.toStdString(); }();
  return focused;
}

QByteArray ToviGuiTest::MappedFiles() const {
  QFile maps(QString("/proc/%1/maps").arg(m_process ? m_process->processId() : 0));
  return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

QString ToviGuiTest::StderrSoFar() {
  if (m_process) {
    // The pipe is read into the buffer only while the process object waits
    // on it (this thread runs no event loop): take what is there now.
    const QProcess::ProcessChannel channel = m_process->readChannel();
    m_process->setReadChannel(QProcess::StandardError);
    while (m_process->state() == QProcess::Running && m_process->waitForReadyRead(0))
      ;
    m_process->setReadChannel(channel);
    m_stderrRead += QString::fromLocal8Bit(m_process->readAllStandardError());
  }
  return m_stderrRead;
}

int ToviGuiTest::FinishProcess() {
  if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(kDeadlineMs)) {
    m_process->kill();
    m_process->waitForFinished();
    ADD_FAILURE() << "tovi did not end";
    return -1;
  }
  const QString errors = StderrSoFar();
  m_stderr = errors;
  for (const char* bad : {"QObject::connect", "Cannot queue arguments", "QMetaObject::"})
    EXPECT_FALSE(errors.contains(bad)) << errors.toStdString();
  return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

} // namespace ToviGuiTests
