// The program itself under a virtual X server: each test starts build/bin/tovi
// with a fresh HOME and TMPDIR, a stub xdg-open first on PATH and the test
// probe on, types keys with xdotool, and waits on the probe's lines (polled
// with a deadline) for what the program shows and how it ends.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Waits are for the program's states and ends; the deadline only ends a wait
// that would hang, with room for two cores that other work keeps busy.
const int kDeadlineMs = 120000;

class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "vyk_gui_tests";
    static char* argv[] = {name, nullptr};
    m_app.reset(new QCoreApplication(argc, argv));
  }
  void TearDown() override { m_app.reset(); }

private:
  std::unique_ptr<QCoreApplication> m_app;
};
::testing::Environment* const g_guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

bool PollUntil(const std::function<bool()>& condition, int deadlineMs = kDeadlineMs) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > deadlineMs)
      return false;
    QThread::msleep(20);
  }
  return true;
}

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// /proc files report no size: read until the end, NULs as blanks.
QString ReadProcFile(const QString& path) {
  QByteArray bytes;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0)
    return QString();
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof(buffer))) > 0)
    bytes.append(buffer, static_cast<int>(n));
  ::close(fd);
  bytes.replace('\0', ' ');
  return QString::fromLocal8Bit(bytes);
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

// One virtual screen for the whole binary; it picks a free display itself.
class VirtualScreen {
public:
  static QString Display() {
    static VirtualScreen screen;
    return screen.m_display;
  }
  ~VirtualScreen() {
    m_xvfb.kill();
    m_xvfb.waitForFinished(5000);
  }

private:
  VirtualScreen() {
    m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    m_xvfb.waitForStarted(kDeadlineMs);
    QByteArray out;
    PollUntil([&]() {
      m_xvfb.waitForReadyRead(100);
      out += m_xvfb.readAllStandardOutput();
      return out.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
    });
    m_display = ":" + QString::fromLatin1(out.trimmed());
  }
  QProcess m_xvfb;
  QString m_display;
};

struct Outcome {
  int exitCode = -1;
  QString stderrText;
  QList<QJsonObject> probe;
};

class GuiSession : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(QStandardPaths::findExecutable("Xvfb").isEmpty()) << "install-deps installs xvfb";
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "install-deps installs xdotool";
    m_display = VirtualScreen::Display();
    ASSERT_NE(m_display, ":") << "Xvfb gave no display";
    // Under the build folder, so that the executable can be hard-linked elsewhere.
    const QString base = QString(TOVI_BIN_DIR) + "/../gui-test-runs";
    QDir().mkpath(base);
    m_root = base + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir(m_root).removeRecursively();
    for (const char* sub : {"home", "tmp", "run", "bin"})
      QDir().mkpath(m_root + "/" + sub);
    ::chmod(QFile::encodeName(m_root + "/run").constData(), 0700);
    WriteAll(m_root + "/bin/xdg-open",
             "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + QFile::encodeName(m_root) + "/xdg-open.log\"\n");
    ::chmod(QFile::encodeName(m_root + "/bin/xdg-open").constData(), 0755);
    m_home = m_root + "/home";
    m_tovi = QString(TOVI_BIN_DIR) + "/tovi";
  }

  QString UserDir() const { return m_home + "/.Brevanteclor Software/HUX/2.0"; }
  QString MainLog() const { return UserDir() + "/Main.log"; }

  void Start(const QStringList& args = {}) {
    m_probePath = m_root + QString("/probe-%1.jsonl").arg(++m_runs);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home);
    env.insert("TMPDIR", m_root + "/tmp");
    env.insert("XDG_RUNTIME_DIR", m_root + "/run");
    env.insert("PATH", m_root + "/bin:" + env.value("PATH"));
    env.insert("DISPLAY", m_display);
    env.insert("TOVI_TEST_PROBE", m_probePath);
    env.remove("QT_QPA_PLATFORM");
    for (auto it = m_extraEnv.begin(); it != m_extraEnv.end(); ++it)
      env.insert(it.key(), it.value());
    m_process.reset(new QProcess);
    m_process->setProcessEnvironment(env);
    if (!m_workDir.isEmpty())
      m_process->setWorkingDirectory(m_workDir);
    if (m_tovi.contains('/')) {
      m_process->start(m_tovi, args);
    } else {
      // A bare name is found through PATH by the shell, as a user's shell
      // does: the program then gets the bare name as its argv[0].
      m_process->start("/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\"", m_tovi} + args);
    }
    ASSERT_TRUE(m_process->waitForStarted(kDeadlineMs));
  }

  QList<QJsonObject> Probe() const {
    QList<QJsonObject> lines;
    const QString text = ReadAll(m_probePath);
    const QStringList parts = text.split('\n');
    // The last part is empty or a line still being written.
    for (int i = 0; i + 1 < parts.size(); ++i)
      lines << QJsonDocument::fromJson(parts[i].toUtf8()).object();
    return lines;
  }

  bool WaitProbe(const std::function<bool(const QJsonObject&)>& match, QJsonObject* found = nullptr) {
    return PollUntil([&]() {
      for (const QJsonObject& line : Probe())
        if (match(line)) {
          if (found)
            *found = line;
          return true;
        }
      return false;
    });
  }

  bool WaitBox(const QString& kind, QJsonObject* box = nullptr) {
    QJsonObject line;
    const bool ok =
        WaitProbe([&](const QJsonObject& l) { return l["box"].toObject()["kind"].toString() == kind; }, &line);
    if (box)
      *box = line["box"].toObject();
    return ok;
  }

  bool WaitRunning(QJsonObject* snapshot = nullptr) {
    return WaitProbe([](const QJsonObject& l) { return l["phase"] == "running" && l["window"] == "Tovi PDF Reader"; },
                     snapshot);
  }

  QProcessEnvironment XEnv() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    return env;
  }

  // Focuses the window whose name matches (retried until it is there), then
  // types the keys once: the window may be gone as soon as they arrive.
  // by: "--name" for a window's title, "--class" for the program's window
  // class (the agreement has no title of its own).
  void Keys(const QString& windowName, const QString& keys, const QString& by = "--name") {
    const bool focused = PollUntil(
        [&]() {
          QProcess xdotool;
          xdotool.setProcessEnvironment(XEnv());
          xdotool.start("xdotool", {"search", "--onlyvisible", by, windowName, "windowfocus", "--sync"});
          if (!xdotool.waitForFinished(5000)) {
            xdotool.kill();
            xdotool.waitForFinished();
            return false;
          }
          return xdotool.exitCode() == 0;
        });
    ASSERT_TRUE(focused) << "no window " << windowName.toStdString();
    QProcess xdotool;
    xdotool.setProcessEnvironment(XEnv());
    // Several keys, separated by blanks, are pressed one after the other.
    xdotool.start("xdotool", QStringList{"key"} + keys.split(' ', Qt::SkipEmptyParts));
    ASSERT_TRUE(xdotool.waitForFinished(kDeadlineMs));
  }

  Outcome Finish() {
    Outcome run;
    if (!m_process->waitForFinished(kDeadlineMs)) {
      m_process->kill();
      m_process->waitForFinished();
      ADD_FAILURE() << "tovi did not end";
    }
    run.exitCode = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    run.stderrText = QString::fromLocal8Bit(m_process->readAllStandardError());
    run.probe = Probe();
    // Qt reports broken connections and unregistered queued types only as warnings.
    for (const char* bad : {"QObject::connect", "No such signal", "No such slot", "Cannot queue arguments",
                            "QMetaObject::", "qRegisterMetaType"})
      EXPECT_FALSE(run.stderrText.contains(bad)) << run.stderrText.toStdString();
    EXPECT_FALSE(run.probe.isEmpty());
    if (!run.probe.isEmpty()) {
      EXPECT_EQ(run.probe.last()["exit"].toInt(-1), run.exitCode) << "the exit line comes last";
    }
    return run;
  }

  // Regular files left in TMPDIR (folders may stay).
  QStringList FilesInTmp() const {
    QStringList files;
    QDirIterator it(m_root + "/tmp", QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    return files;
  }

  void Screenshot(const QString& name) {
    const QString dir = QString(TOVI_BIN_DIR) + "/../gui-shots";
    QDir().mkpath(dir);
    // The probe tells of a box as it is shown, which can be before the X server has its
    // first paint: a screen still black compresses to a few hundred bytes, so shoot again.
    const bool painted = PollUntil([&]() {
      QProcess import;
      import.start("import", {"-display", m_display, "-window", "root", dir + "/" + name});
      return import.waitForFinished(20000) && QFileInfo(dir + "/" + name).size() > 1000;
    });
    EXPECT_TRUE(painted) << name.toStdString() << " stayed blank";
  }

  // The log's entry lines in order, its last line the shut-down's last entry,
  // and the end of the run noted in HUX.log beside it.
  void CheckLogOrder(const QStringList& markers) {
    const QString log = ReadAll(MainLog());
    int at = 0;
    for (const QString& m : markers) {
      const int next = log.indexOf(m, at);
      EXPECT_GE(next, 0) << "missing or out of order: " << m.toStdString();
      if (next >= 0)
        at = next;
    }
    QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith("---------------------------------------- Uninitialing the rest..."))
        << lines.last().toStdString();
    const QStringList closing = ReadAll(UserDir() + "/HUX.log").split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(closing.isEmpty());
    EXPECT_TRUE(QRegularExpression("^={40} Logging finished on --- at \\d\\d:\\d\\d:\\d\\d$")
                    .match(closing.last())
                    .hasMatch())
        << closing.last().toStdString();
    // The location is a source file's name or the unit a class logs under.
    const QRegularExpression entry("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\\t\\S+ \\d+ [^\\t]*:( .*)?$");
    for (const QString& line : lines) {
      if (QRegularExpression("^\\d\\d:").match(line).hasMatch()) {
        EXPECT_TRUE(entry.match(line).hasMatch()) << line.toStdString();
        // A web content copy's entries go under the downloader's unit.
        if (line.contains(" Resource::"))
          EXPECT_TRUE(line.contains("\tResDownloader ")) << line.toStdString();
      }
    }
  }

  std::set<int> EnabledActions(const QJsonObject& snapshot) {
    std::set<int> ids;
    const QJsonObject actions = snapshot["actions"].toObject();
    for (auto it = actions.begin(); it != actions.end(); ++it)
      if (it.value().toArray().at(0).toBool()) {
        ids.insert(it.key().toInt());
      }
    return ids;
  }

  QString m_display, m_root, m_home, m_tovi, m_probePath, m_workDir;
  QHash<QString, QString> m_extraEnv;
  int m_runs = 0;
  std::unique_ptr<QProcess> m_process;
};

const QStringList kStartLines = {"Logging started on ",
                                 "Brevanteclor Software Tovi PDF Reader 2.0.9",
                                 "int main: ---------------------------------------- Loading options...",
                                 "int main: ---------------------------------------- Initialing libraries...",
                                 "int main: ---------------------------------------- Initialing KOB...",
                                 "int main: ---------------------------------------- Initialing JYV...",
                                 "int main: ---------------------------------------- Initialing MUZ...",
                                 "int main: ---------------------------------------- Initialing WRT..."};
const QStringList kEndLines = {"int main: ---------------------------------------- Uninitialing WRT...",
                               "int main: ---------------------------------------- Uninitialing MUZ...",
                               "int main: ---------------------------------------- Uninitialing JYV...",
                               "int main: ---------------------------------------- Uninitialing file system...",
                               "int main: ---------------------------------------- Uninitialing KOB...",
                               "int main: ---------------------------------------- Uninitialing the rest..."};

// The agreement's frame has no title of its own: it is found by the program's
// window class, and no main window is there yet.
const QString kAgreementWindow = "^Tovi PDF Reader$";
// Accept takes the keyboard from Decline, then is pressed.
const QString kAcceptKeys = "shift+Tab space";

TEST_F(GuiSession, FirstStartShowsTheAgreementWhereEscapeDoesNothingAndDeclineEnds) {
  Start();
  QJsonObject box;
  ASSERT_TRUE(WaitBox("Brevanteclor::Vyk::StartupEULADialog", &box));
  EXPECT_TRUE(box["title"].toString().isEmpty()) << box["title"].toString().toStdString();
  EXPECT_TRUE(box["buttons"].toArray().contains("Accept"));
  EXPECT_TRUE(box["buttons"].toArray().contains("Decline"));
  Screenshot("agreement.png");
  Keys(kAgreementWindow, "Escape", "--class");
  // Still there for the answer.
  // Decline has the keyboard and is the default.
  Keys(kAgreementWindow, "Return", "--class");
  const Outcome run = Finish();
  EXPECT_EQ(run.exitCode, 1);
  QStringList phases;
  for (const QJsonObject& l : run.probe)
    if (l.contains("phase") && (phases.isEmpty() || phases.last() != l["phase"].toString()))
      phases << l["phase"].toString();
  EXPECT_EQ(phases, QStringList({"starting", "agreement", "closing"}));
  // Ended at once: nothing is shut down and the log's last entry is the
  // conversion engine's start.
  const QString log = ReadAll(MainLog());
  int at = 0;
  for (const QString& m : kStartLines) {
    at = log.indexOf(m, at);
    ASSERT_GE(at, 0) << "missing or out of order: " << m.toStdString();
  }
  const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.last().endsWith(kStartLines.last())) << lines.last().toStdString();
  EXPECT_FALSE(log.contains("Uninitialing"));
  EXPECT_FALSE(QFile::exists(UserDir() + "/Options.UI.Main.xml")) << "the agreement shows again next time";
  EXPECT_EQ(FilesInTmp(), QStringList());
}

TEST_F(GuiSession, AcceptingShowsTheWindowWithItsActionsAndTheNextStartAsksNoMore) {
  Start();
  ASSERT_TRUE(WaitBox("Brevanteclor::Vyk::StartupEULADialog"));
  Keys(kAgreementWindow, kAcceptKeys, "--class");
  QJsonObject snapshot;
  ASSERT_TRUE(WaitRunning(&snapshot));
  std::set<int> expected{0, 8, 35, 36, 37, 38, 39, 40, 41};
  EXPECT_EQ(EnabledActions(snapshot), expected);
  EXPECT_TRUE(snapshot["actions"].toObject()["30"].toArray().at(1).toBool());
  EXPECT_EQ(snapshot["actions"].toObject().size(), 42);
  Screenshot("main-window.png");

  Keys("^Tovi PDF Reader$", "F1");
  QJsonObject handover;
  ASSERT_TRUE(WaitProbe([](const QJsonObject& l) { return l.contains("handover"); }, &handover));
  const QString url = handover["handover"].toObject()["url"].toString();
  EXPECT_TRUE(url.startsWith("https://") && !QUrl(url).host().isEmpty()) << url.toStdString();
  EXPECT_TRUE(handover["handover"].toObject()["allowed"].toBool());
  EXPECT_TRUE(PollUntil([&]() { return ReadAll(m_root + "/xdg-open.log").contains(url); }));

  Keys("^Tovi PDF Reader$", "ctrl+q");
  Outcome run = Finish();
  EXPECT_EQ(run.exitCode, 0);
  CheckLogOrder(kStartLines + kEndLines);
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(MainLog()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(QFile::encodeName(UserDir()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(QFile::encodeName(m_probePath).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", UserDir() + "/Options.UI.Main.xml"}), 0);
  EXPECT_EQ(FilesInTmp(), QStringList());

  Start();
  ASSERT_TRUE(WaitRunning());
  Keys("^Tovi PDF Reader$", "ctrl+q");
  run = Finish();
  EXPECT_EQ(run.exitCode, 0);
  for (const QJsonObject& l : run.probe)
    EXPECT_FALSE(l.contains("box")) << "no agreement on the second start";
  EXPECT_EQ(FilesInTmp(), QStringList());
}

TEST_F(GuiSession, FileArgumentsAreTakenAndThePasswordNeverLogged) {
  QDir().mkpath(UserDir());
  WriteAll(UserDir() + "/Options.UI.Main.xml", "<VykSettings/>");
  const QString pdf = QString(TOVI_CORPUS_DIR) + "/sample-files/001-trivial/minimal-document.pdf";
  Start({pdf, "hunter2-secret"});
  ASSERT_TRUE(WaitRunning());
  // Wiped from the process's own command line once read.
  EXPECT_FALSE(ReadProcFile(QString("/proc/%1/cmdline").arg(m_process->processId())).contains("hunter2-secret"));
  EXPECT_TRUE(ReadProcFile(QString("/proc/%1/cmdline").arg(m_process->processId())).contains("minimal-document.pdf"));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  const Outcome run = Finish();
  EXPECT_EQ(run.exitCode, 0);
  const QString log = ReadAll(MainLog());
  EXPECT_TRUE(log.contains("Open requested:"));
  EXPECT_FALSE(log.contains("hunter2-secret"));
}

TEST_F(GuiSession, HostileOptionsFilesGiveDefaults) {
  const QByteArray cases[] = {"",
                              QByteArray("\x7f"
                                         "ELF\x02\x01\x01\x00\xff\xfe",
                                         10),
                              "<VykSettings><MainWindow><Geometry type=\"base64\">%%%"};
  QDir().mkpath(UserDir());
  for (const QByteArray& bytes : cases) {
    WriteAll(UserDir() + "/Options.UI.Main.xml", bytes);
    WriteAll(UserDir() + "/Options.UI.xml", bytes);
    Start();
    ASSERT_TRUE(WaitRunning());
    Keys("^Tovi PDF Reader$", "ctrl+q");
    const Outcome run = Finish();
    EXPECT_EQ(run.exitCode, 0);
    for (const QJsonObject& l : run.probe)
      EXPECT_FALSE(l.contains("box"));
    EXPECT_EQ(QProcess::execute("xmllint", {"--noout", UserDir() + "/Options.UI.Main.xml"}), 0)
        << "a damaged file is replaced at the end of the run";
  }
}

TEST_F(GuiSession, AnOversizedLogIsStartedAfresh) {
  QDir().mkpath(UserDir());
  WriteAll(UserDir() + "/Options.UI.Main.xml", "<VykSettings/>");
  WriteAll(MainLog(), QByteArray(10000000, 'x'));
  Start();
  ASSERT_TRUE(WaitRunning());
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish().exitCode, 0);
  EXPECT_LT(QFileInfo(MainLog()).size(), 100000);
  EXPECT_TRUE(ReadAll(MainLog()).startsWith("\n======================================== Logging started on "));
}

TEST_F(GuiSession, AFailedStartShowsNothingAndExitsWithTwo) {
  // A home that is a file: the user folder cannot be made.
  QDir(m_home).removeRecursively();
  WriteAll(m_home, "not a folder");
  Start();
  const Outcome run = Finish();
  // Not the normal end's 0: a caller learns that the program never ran.
  EXPECT_EQ(run.exitCode, 2);
  for (const QJsonObject& l : run.probe) {
    EXPECT_FALSE(l.contains("box")) << "the failure goes into the log only";
    EXPECT_NE(l["phase"].toString(), "running");
  }
  EXPECT_EQ(FilesInTmp(), QStringList());
}

TEST_F(GuiSession, AFailingLibraryStartIsLoggedAndWhatHadStartedIsShutDown) {
  QDir().mkpath(UserDir());
  WriteAll(UserDir() + "/Options.UI.Main.xml", "<VykSettings/>");
  // A temporary folder that is a file: the folder functions cannot start,
  // after the common library has.
  QDir(m_root + "/tmp").removeRecursively();
  WriteAll(m_root + "/tmp", "not a folder");
  Start();
  const Outcome run = Finish();
  EXPECT_EQ(run.exitCode, 2);
  CheckLogOrder({"int main: ---------------------------------------- Initialing KOB...", "int main: #0: Code: ",
                 "Not a directory", "int main: ---------------------------------------- Uninitialing KOB...",
                 "int main: ---------------------------------------- Uninitialing the rest..."});
  const QString log = ReadAll(MainLog());
  // Nothing after the failure started, so nothing else is put away.
  for (const char* absent :
       {"Initialing JYV", "Uninitialing WRT", "Uninitialing MUZ", "Uninitialing JYV", "Uninitialing file system"})
    EXPECT_FALSE(log.contains(absent)) << absent;
}

TEST_F(GuiSession, TheCommandLineOpensNothingOrTheFileWithThePasswordGivenOrNone) {
  const QString locked =
      QString(TOVI_CORPUS_DIR) + "/sample-files/005-libreoffice-writer-password/libreoffice-writer-password.pdf";
  struct Case {
    QStringList args;
    bool opens;        // an opening is asked for
    bool asksPassword; // the password question comes up
  };
  const Case cases[] = {{{}, false, false}, {{locked}, true, true}, {{locked, "openpassword"}, true, false}};
  QDir().mkpath(UserDir());
  WriteAll(UserDir() + "/Options.UI.Main.xml", "<VykSettings/>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QFile::remove(MainLog());
    Start(c.args);
    if (c.asksPassword) {
      // No password on the command line is an empty one, which this file does not take.
      ASSERT_TRUE(WaitBox("Brevanteclor::Vyk::PasswordDialog"));
      Keys("^Password$", "Escape");
    } else if (c.opens) {
      ASSERT_TRUE(WaitProbe([](const QJsonObject& l) { return l["pages"].toInt() > 0; }));
    }
    ASSERT_TRUE(WaitRunning());
    Keys("^Tovi PDF Reader$", "ctrl+q");
    const Outcome run = Finish();
    EXPECT_EQ(run.exitCode, 0);
    bool asked = false;
    for (const QJsonObject& l : run.probe)
      asked = asked || l["box"].toObject()["kind"].toString() == "Brevanteclor::Vyk::PasswordDialog";
    EXPECT_EQ(asked, c.asksPassword);
    EXPECT_EQ(ReadAll(MainLog()).contains("Open requested:"), c.opens);
  }
}

TEST_F(GuiSession, StartedThroughPathItsPluginsAreLookedForBesideItNotInTheCurrentFolder) {
  // The program found by its bare name on PATH, started from another folder.
  const QString linked = m_root + "/bin/tovi";
  ASSERT_EQ(::link(QFile::encodeName(m_tovi).constData(), QFile::encodeName(linked).constData()), 0);
  m_tovi = "tovi";
  QDir().mkpath(m_root + "/elsewhere");
  m_workDir = QFileInfo(m_root + "/elsewhere").canonicalFilePath();
  // Qt tells on its error stream each folder it looks into for plug-ins.
  m_extraEnv.insert("QT_DEBUG_PLUGINS", "1");
  QDir().mkpath(UserDir());
  WriteAll(UserDir() + "/Options.UI.Main.xml", "<VykSettings/>");
  Start();
  ASSERT_TRUE(WaitRunning());
  Keys("^Tovi PDF Reader$", "ctrl+q");
  const Outcome run = Finish();
  EXPECT_EQ(run.exitCode, 0);
  const QString binDir = QFileInfo(m_root + "/bin").canonicalFilePath();
  EXPECT_TRUE(run.stderrText.contains("\"" + binDir + "/platforms\"")) << run.stderrText.toStdString();
  EXPECT_FALSE(run.stderrText.contains(m_workDir)) << run.stderrText.toStdString();
}

TEST_F(GuiSession, WithoutTheDataFolderTheProgramStillRunsAndItsHelpIsTheSupportPage) {
  // The executable's folder holds no Qt plug-ins either: the program still
  // finds its platform plug-in in Qt's own folder.
  QDir().mkpath(m_root + "/app/bin");
  const QString linked = m_root + "/app/bin/tovi";
  ASSERT_EQ(::link(QFile::encodeName(m_tovi).constData(), QFile::encodeName(linked).constData()), 0);
  m_tovi = linked;
  QDir().mkpath(UserDir());
  WriteAll(UserDir() + "/Options.UI.Main.xml", "<VykSettings/>");
  Start();
  ASSERT_TRUE(WaitRunning());
  Keys("^Tovi PDF Reader$", "F1");
  QJsonObject handover;
  ASSERT_TRUE(WaitProbe([](const QJsonObject& l) { return l.contains("handover"); }, &handover));
  // The help is the online support page: no file of the data folder.
  const QString url = handover["handover"].toObject()["url"].toString();
  EXPECT_TRUE(url.startsWith("https://")) << url.toStdString();
  EXPECT_TRUE(handover["handover"].toObject()["allowed"].toBool());
  EXPECT_TRUE(PollUntil([&]() { return ReadAll(m_root + "/xdg-open.log").contains(url); }));
  Keys("^Tovi PDF Reader$", "ctrl+q");
  EXPECT_EQ(Finish().exitCode, 0);
}

} // namespace
