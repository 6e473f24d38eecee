// The program's entry: start-up in a fixed order, the event loop, and a
// shut-down whose every step is guarded and logged. Exit codes: 0 normal end;
// 1 agreement declined; 2 failed start or failed run; 327, 350, 373, 411 when
// the engine, PDF, text or common library failed to shut down (the first).
#include "app/Actions/ActionManager.h"
#include "app/Common/PlainErrorText.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MessagesLogger.h"
#include "app/Common/MissingResourceHandler.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/StartupEULADialog.h"
#include "app/Main/Application.h"
#include "app/Main/MainController.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/Options/WatermarkOptions.h"
#include "common/Library.h"
#include "engine/Initialization.h"
#include "pdf/dal/Initialization.h"
#include "text/Library.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <condition_variable>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <mutex>
#include <string.h>
#include <thread>
#include <vector>

using Brevanteclor::KOB::Errors;

namespace Vyk = Brevanteclor::Vyk;

namespace {

const char kMain[] = "int main(int, char**)";
// Start-up and shut-down lines carry the entry function as their function part.
void Log(int line, const char* text) { Vyk::LogStream(Vyk::MessagesLogger::BeginEntry(__FILE__, line, kMain)) << QString(text); }

// The folder of the running executable, whatever argv[0] says.
QString ExecutableFolder(const char* argv0) {
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  if (self.exists())
    return QFileInfo(self.canonicalFilePath()).absolutePath();
  return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

// Where libdbus finds a session bus without starting one: the address the
// session exported, or the user's bus socket in the runtime folder.
bool SessionBusReachable() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

void CheckInit(const Errors& errors) {
  if (!errors.empty())
    throw errors;
}

// One shut-down step: whatever it throws is logged, and the next step runs.
template <class F> void Guarded(int line, F step) {
  try {
    step();
  } catch (const Errors& errors) {
    Vyk::LogStream(Vyk::MessagesLogger::BeginEntry(__FILE__, __LINE__, kMain)) << Vyk::ErrorsToQString(errors);
  } catch (...) {
    Vyk::LogStream(Vyk::MessagesLogger::BeginEntry(__FILE__, __LINE__, kMain))
        << Vyk::ErrorsToQString(Errors(Vyk::GetErrorName(Vyk::ERR_UNKNOWN), kMain, line));
  }
}

void ShutDownLibrary(bool (*isInitialized)(), Errors (*unInitialize)(), const char* logLine, int failureCode,
                     int& exitCode) {
  Guarded(__LINE__, [&]() {
    if (!isInitialized())
      return;
    Log(__LINE__, logLine);
    const Errors errors = unInitialize();
    if (!errors.empty()) {
      Vyk::LogStream(Vyk::MessagesLogger::BeginEntry(__FILE__, __LINE__, kMain)) << Vyk::ErrorsToQString(errors);
      if (exitCode == 0)
        exitCode = failureCode;
    }
  });
}

const char* const kInterfaceFonts[] = {"DancingScript-Regular.otf", "OpenSans-Bold.ttf", "OpenSans-Regular.ttf",
                                      "RobotoCondensed-Regular.ttf"};

QString InterfaceFontsFolder(const QString& dataFolder) { return dataFolder + "Fonts/Interface/"; }

// The interface fonts of the resource bundle (built from Debian's packages),
// in this order. The signature styles' script fonts (Alex Brush, Allura,
// Clicker Script, Herr Von Muellerhoff, Italianno) are packaged by no Debian
// archive and are not in the bundle.
void AddResourceFonts() {
  QFontDatabase::addApplicationFont(":/Fonts/DancingScript-Regular.ttf");
  QFontDatabase::addApplicationFont(":/Fonts/OpenSans-Bold.ttf");
  QFontDatabase::addApplicationFont(":/Fonts/OpenSans-Regular.ttf");
  QFontDatabase::addApplicationFont(":/Fonts/RobotoCondensed-Regular.ttf");
}

// The interface fonts, handed to fontconfig as the application's own fonts
// on its start-up thread: Qt's font list, made at the first text measured,
// then takes them in with the system's fonts. Each added through Qt instead
// is read twice on the main thread (once as added, once more when that list
// is made), some 7 million instructions before the window can measure text.
// Returns the files fontconfig could not take.
std::vector<QByteArray> AddInterfaceFontsToFontconfig(const std::vector<QByteArray>& files) {
  std::vector<QByteArray> refused;
  for (const QByteArray& file : files)
    if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.constData())))
      refused.push_back(file);
  return refused;
}

// The start-up thread's go-ahead for making Qt's font list: given once the
// application object exists, refused when it never will. The first answer
// stands.
class FontListGate {
public:
  void Answer(bool go) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == kWaiting)
      m_state = go ? kGo : kRefused;
    m_answered.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_answered.wait(lock, [this]() { return m_state != kWaiting; });
    return m_state == kGo;
  }

private:
  enum State { kWaiting, kGo, kRefused };
  std::mutex m_mutex;
  std::condition_variable m_answered;
  State m_state = kWaiting;
};

} // namespace

int main(int argc, char** argv) {
  int shutDownCode = 0;
  bool declined = false;
  bool failed = false;
  bool fileSystemInitialized = false;
  QString step = "Starting the interface";
  std::unique_ptr<Vyk::Application> app;
  Vyk::MainController* controller = nullptr;
  Errors failure;

  Vyk::TestProbe::Start();
  // fontconfig reads its configuration and font caches (about 10 ms) and
  // takes in the interface fonts on a thread of its own while the application
  // object connects to the display; the fonts' files are found from the
  // executable's place, before Qt knows it. Once the application object is
  // there, the same thread has Qt make its list of the system's fonts (some
  // 10 million instructions, under Qt's own lock) while the options and the
  // libraries are read; the window, the first to measure text, waits for it.
  const QString executableFolder = argc > 0 ? ExecutableFolder(argv[0]) : QString();
  std::vector<QByteArray> interfaceFonts;
  if (!executableFolder.isEmpty()) {
    const QString folder = InterfaceFontsFolder(Vyk::DataDirPathBeside(executableFolder, true));
    for (const char* font : kInterfaceFonts)
      interfaceFonts.push_back(QFile::encodeName(folder + font));
  }
  // The window draws with the raster engine only; Qt's GLX integration would
  // still load the system's OpenGL driver (with Mesa's software driver some
  // 50 MB of LLVM) for nothing. A user's own setting stays.
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
    qputenv("QT_XCB_GL_INTEGRATION", "none");

  // The window's menu bar asks the session bus whether the desktop shows
  // applications' menus in a bar of its own. With no session bus to be found,
  // libdbus forks the whole process to try dbus-launch (10 ms before the
  // window shows), and a bus started so could hold no desktop's menu bar: Qt
  // is told there is none until the window is built. The programs we start
  // later get the environment as it was.
  const bool sessionBusHidden = !SessionBusReachable();
  if (sessionBusHidden)
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  // The environment is set before the fontconfig thread starts: fontconfig
  // reads it, and setenv beside a getenv on another thread is a race.
  std::vector<QByteArray> fontsRefused;
  FontListGate fontListGate;
  // Adding the application's fonts grows the font set of fontconfig's
  // current configuration, which a font match on another thread reads
  // unlocked: the main thread waits for the fonts before it asks anything of
  // fontconfig (the application's font, the libraries' font lists).
  FontListGate fontsAdded;
  std::thread fontconfigStart([&interfaceFonts, &fontsRefused, &fontListGate, &fontsAdded]() {
    FcInit();
    fontsRefused = AddInterfaceFontsToFontconfig(interfaceFonts);
    fontsAdded.Answer(true);
    if (fontListGate.Wait())
      QFontDatabase().families();
  });
  struct Joined {
    std::thread& thread;
    FontListGate& gate;
    ~Joined() {
      gate.Answer(false);
      if (thread.joinable())
        thread.join();
    }
  } fontconfigJoined{fontconfigStart, fontListGate};
  // Qt's plug-ins are looked for beside the executable first.
  if (!executableFolder.isEmpty())
    QCoreApplication::addLibraryPath(executableFolder);

  try {
    app.reset(new Vyk::Application(argc, argv));
    fontListGate.Answer(true);
    fontsAdded.Wait();
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);

    // The command line after Qt has taken its own options: file and password.
    // The password is wiped from the process's arguments once read.
    QStringList args = app->arguments();
    const QString path = args.value(1);
    QString password = args.value(2);
    if (args.size() > 2)
      args[2].fill(QChar(0));
    if (argc > 2 && argv[2])
      explicit_bzero(argv[2], std::strlen(argv[2]));

    step = "Loading the interface options";
    Vyk::CommonUIOptions* common = &Vyk::CommonUIOptions::Instance();
    common->Load();
    Vyk::SetUIScaleFactor(common->GetUIScaleFactor());
    Vyk::SetContentScaleFactor(common->GetContentScaleFactor());
    Vyk::InitScreenMetrics();

    step = "Starting the log";
    Vyk::MessagesLogger::Instance()->Start();

    step = "Loading the interface fonts";
    // The sheet gives every widget the interface family; when the
    // application's font has it already, the font each widget resolves from
    // the sheet equals the one it inherits and Qt keeps it as it is, instead
    // of a font change sent through every widget as it is first styled. Text
    // drawn on pictures outside the widgets asks for the system's font.
    QFont interfaceFont = QApplication::font();
    interfaceFont.setFamily(QStringLiteral("Open Sans"));
    QApplication::setFont(interfaceFont);
    app->setStyleSheet(QString("QWidget{\tfont-family: \"Open Sans\"}QToolTip{\tfont-family: \"Open Sans\"}"
                               "QHeaderView::section{\tfont-family: \"Open Sans\"}"
                               "QMainWindow::separator{\tbackground: rgb( 160, 160, 160 );\twidth: %1px;}")
                           .arg(Vyk::UIScaled(1.0)));

    step = "Loading options";
    Log(__LINE__, "---------------------------------------- Loading options...");
    Vyk::MainUIOptions::Instance()->Load();
    Vyk::RecentFiles::Instance()->Load();
    Vyk::WatermarkOptions::Instance().Load();
    Vyk::MissingResourceHandler::Instance()->SetServer(Vyk::MainUIOptions::Instance()->GetResourceServer());

    Log(__LINE__, "---------------------------------------- Initialing libraries...");
    const std::wstring dataDir = Vyk::GetDataDirPath(true).toStdWString();
    const std::wstring userDir = Vyk::GetUserDirPath(true).toStdWString();
    auto folders = [&]() { return std::vector<std::wstring>{dataDir, userDir}; };

    step = "Initialing KOB";
    Log(__LINE__, "---------------------------------------- Initialing KOB...");
    CheckInit(Brevanteclor::KOB::Initialize());

    step = "Preparing the folders";
    Vyk::InitFileSystem();
    fileSystemInitialized = true;

    step = "Initialing JYV";
    Log(__LINE__, "---------------------------------------- Initialing JYV...");
    CheckInit(Brevanteclor::JYV::Initialize());

    step = "Initialing MUZ";
    Log(__LINE__, "---------------------------------------- Initialing MUZ...");
    CheckInit(Brevanteclor::MUZ::DAL::Initialize(
        folders(), std::wstring(), Vyk::MissingResourceHandler::Instance(), Brevanteclor::MUZ::DAL::ColorSpace(1),
        Brevanteclor::MUZ::DAL::ColorSpace(3), Brevanteclor::MUZ::DAL::ColorSpace(6), true));

    step = "Initialing WRT";
    Log(__LINE__, "---------------------------------------- Initialing WRT...");
    CheckInit(Brevanteclor::WRT::Initialize(folders(), std::wstring(), Vyk::MissingResourceHandler::Instance()));

    fontconfigStart.join();
    // Whatever fontconfig did not take (no executable path known, a file it
    // could not read) Qt is asked to add itself; so are all of them if Qt's
    // font list was made before fontconfig had them (it would lack the
    // interface family).
    if (interfaceFonts.empty() || (fontsRefused.empty() && !QFontDatabase().hasFamily(QStringLiteral("Open Sans"))))
      AddResourceFonts();
    for (const QByteArray& file : fontsRefused)
      QFontDatabase::addApplicationFont(QFile::decodeName(file));

    if (Vyk::MainUIOptions::Instance()->IsFirstRun()) {
      step = "Showing the agreement";
      Vyk::TestProbe::SetPhase("agreement");
      Vyk::StartupEULADialog agreement(nullptr);
      // Accepted, it is written down with the options as the run ends.
      if (agreement.exec() == 0)
        declined = true;
    }

    if (declined) {
      // Declining ends the program there: nothing has been used that needs
      // putting away, and no more goes into the log.
      Vyk::TestProbe::SetPhase("closing");
      Vyk::TestProbe::Detach();
      app.reset();
      Vyk::TestProbe::Exit(1);
      return 1;
    }
    {
      step = "Creating the main window";
      controller = new Vyk::MainController();
      if (sessionBusHidden)
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
      app->installEventFilter(controller);
      // The file opens on its own thread once the event loop runs.
      if (args.size() > 1)
        controller->OnOpenFileRequested(path, password);
      password.fill(QChar(0));
      password.clear();

      step = "Running";
      Vyk::TestProbe::SetPhase("running");
      const int loop = app->exec();
      Vyk::TestProbe::SetPhase("closing");
      delete controller;
      controller = nullptr;
      if (loop != 0)
        throw Errors(Vyk::GetErrorName(Vyk::ERR_UNKNOWN), kMain, __LINE__, loop);
    }
  } catch (const Errors& errors) {
    failed = true;
    failure = errors;
  } catch (const std::exception& e) {
    failed = true;
    failure = Errors(Brevanteclor::KOB::ErrorCode::FromException(e), kMain, __LINE__);
  } catch (...) {
    failed = true;
    failure = Errors(Vyk::GetErrorName(Vyk::ERR_UNKNOWN), kMain, __LINE__);
  }

  if (failed) {
    Vyk::LogStream(Vyk::MessagesLogger::BeginEntry(__FILE__, __LINE__, kMain)) << (step + " failed:") << Vyk::ErrorsToQString(failure);
    Vyk::TestProbe::SetPhase("closing");
    // The user learns which step failed while there is still a screen.
    if (app)
      Guarded(__LINE__, [&]() {
        Vyk::ErrorMessageDialog::Exec(
            Vyk::PlainErrorText::Of(QObject::tr("Tovi PDF Reader could not go on.\nStep: %1").arg(step), failure),
            nullptr);
      });
  }
  Guarded(__LINE__, [&]() {
    delete controller;
    controller = nullptr;
  });
  Vyk::TestProbe::Detach();
  Guarded(__LINE__, [&]() { Vyk::ActionManager::Instance()->DeleteActions(); });
  // The font list, if a failed start left it in the making, is done before
  // the application object it works under goes.
  fontListGate.Answer(false);
  if (fontconfigStart.joinable())
    fontconfigStart.join();
  Guarded(__LINE__, [&]() { app.reset(); });

  // Shut-down, each step on its own.
  Guarded(__LINE__, []() { Vyk::ActionManager::DestroyInstance(); });
  ShutDownLibrary(&Brevanteclor::WRT::IsInitialized, &Brevanteclor::WRT::UnInitialize,
                  "---------------------------------------- Uninitialing WRT...", 327, shutDownCode);
  ShutDownLibrary(&Brevanteclor::MUZ::DAL::IsInitialized, &Brevanteclor::MUZ::DAL::UnInitialize,
                  "---------------------------------------- Uninitialing MUZ...", 350, shutDownCode);
  ShutDownLibrary(&Brevanteclor::JYV::IsInitialized, &Brevanteclor::JYV::UnInitialize,
                  "---------------------------------------- Uninitialing JYV...", 373, shutDownCode);
  if (fileSystemInitialized)
    Guarded(__LINE__, []() {
      Log(__LINE__, "---------------------------------------- Uninitialing file system...");
      Vyk::UnInitFileSystem();
    });
  ShutDownLibrary(&Brevanteclor::KOB::IsInitialized, &Brevanteclor::KOB::UnInitialize,
                  "---------------------------------------- Uninitialing KOB...", 411, shutDownCode);
  try {
    Log(__LINE__, "---------------------------------------- Uninitialing the rest...");
    Vyk::RecentFiles::DeleteInstance();
    Vyk::MainUIOptions::DeleteInstance();
    Vyk::MessagesLogger::DeleteInstance();
  } catch (...) {
  }

  int exitCode = 0;
  if (shutDownCode != 0)
    exitCode = shutDownCode;
  else if (failed)
    exitCode = 2;
  Vyk::TestProbe::Exit(exitCode);
  return exitCode;
}
