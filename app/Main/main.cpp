// The program's entry: start-up in a fixed order, the event loop, and a
// shut-down whose every step is guarded and logged. Exit codes: 0 normal end;
// 1 agreement declined; 2 failed start or failed run; 327, 350, 373, 411 when
// the engine, PDF, text or common library failed to shut down (the first).
#include "app/Actions/ActionManager.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MessagesLogger.h"
#include "app/Common/MissingResourceHandler.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/StartupEULADialog.h"
#include "app/Main/Application.h"
#include "app/Main/MainController.h"
#include "app/Main/ShutDownSteps.h"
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
#include <cstring>
#include <memory>
#include <string.h>
#include <vector>

using Brevanteclor::KOB::Errors;

namespace Vyk = Brevanteclor::Vyk;

namespace {

const char kMain[] = "int main(int, char**)";
// Start-up and shut-down lines carry the entry function as their function part.
void Log(int line, const char* text) {
  Vyk::LogStream(Vyk::MessagesLogger::BeginEntry(__FILE__, line, kMain)) << QString(text);
}

// The folder of the running executable, whatever argv[0] says: started
// through PATH, argv[0] is a bare name, and its "folder" would be the current
// one, where plug-ins of anybody's making could be waiting.
QString ExecutableFolder(const char* argv0) {
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  if (self.exists())
    return QFileInfo(self.canonicalFilePath()).absolutePath();
  return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

void CheckInit(const Errors& errors) {
  if (!errors.empty())
    throw errors;
}

// The interface fonts of the resource bundle, in this order. The bundle is
// built from Debian's packages; the script fonts of the signature styles
// (Alex Brush, Allura, Clicker Script, Herr Von Muellerhoff, Italianno) are
// packaged by none, so their additions fail and the font database goes on
// without them.
const char* const kInterfaceFonts[] = {":/Fonts/AlexBrush-Regular.ttf",
                                       ":/Fonts/Allura-Regular.ttf",
                                       ":/Fonts/ClickerScript-Regular.ttf",
                                       ":/Fonts/DancingScript-Regular.ttf",
                                       ":/Fonts/HerrVonMuellerhoff-Regular.ttf",
                                       ":/Fonts/Italianno-Regular.ttf",
                                       ":/Fonts/OpenSans-Bold.ttf",
                                       ":/Fonts/OpenSans-Regular.ttf",
                                       ":/Fonts/RobotoCondensed-Regular.ttf"};

} // namespace

int main(int argc, char** argv) {
  int shutDownCode = 0;
  bool failed = false;
  bool fileSystemInitialized = false;
  std::unique_ptr<Vyk::Application> app;
  Vyk::MainController* controller = nullptr;
  Errors failure;

  Vyk::TestProbe::Start();
  // Qt's plug-ins are looked for beside the executable first. Qt's own
  // folder stays on the list after it: with the executable's folder alone no
  // platform plug-in is found and the program cannot start.
  if (argc > 0)
    QCoreApplication::addLibraryPath(ExecutableFolder(argv[0]));

  try {
    app.reset(new Vyk::Application(argc, argv));
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);

    // The command line after Qt has taken its own options: file and password.
    // The password is wiped from the process's arguments once read.
    QStringList args = app->arguments();
    const QString path = args.value(1);
    QString password = args.size() > 2 ? args.value(2) : QString();
    if (args.size() > 2)
      args[2].fill(QChar(0));
    if (argc > 2 && argv[2])
      explicit_bzero(argv[2], std::strlen(argv[2]));

    Vyk::CommonUIOptions* common = &Vyk::CommonUIOptions::Instance();
    common->Load();
    Vyk::SetUIScaleFactor(common->GetUIScaleFactor());
    Vyk::SetContentScaleFactor(common->GetContentScaleFactor());
    Vyk::InitScreenMetrics();

    Vyk::MessagesLogger::Instance()->Start();

    for (const char* font : kInterfaceFonts)
      QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    app->setStyleSheet(QString("QWidget{\tfont-family: \"Open Sans\"}QToolTip{\tfont-family: \"Open Sans\"}"
                               "QHeaderView::section{\tfont-family: \"Open Sans\"}"
                               "QMainWindow::separator{\tbackground: rgb( 160, 160, 160 );\twidth: %1px;}")
                           .arg(Vyk::UIScaled(1.0)));

    Log(__LINE__, "---------------------------------------- Loading options...");
    Vyk::MainUIOptions::Instance()->Load();
    Vyk::RecentFiles::Instance()->Load();
    Vyk::WatermarkOptions::Instance().Load();
    // One server setting serves the missing resources and the web content (none by default).
    Vyk::MissingResourceHandler::Instance()->SetServer(Vyk::MainUIOptions::Instance()->GetContentServer());

    Log(__LINE__, "---------------------------------------- Initialing libraries...");
    const std::wstring dataDir = QDir::toNativeSeparators(Vyk::GetDataDirPath(true)).toStdWString();
    const std::wstring userDir = QDir::toNativeSeparators(Vyk::GetUserDirPath(true)).toStdWString();
    auto folders = [&]() { return std::vector<std::wstring>{dataDir, userDir}; };

    Log(__LINE__, "---------------------------------------- Initialing KOB...");
    CheckInit(Brevanteclor::KOB::Initialize());

    Vyk::InitFileSystem();
    fileSystemInitialized = true;

    Log(__LINE__, "---------------------------------------- Initialing JYV...");
    CheckInit(Brevanteclor::JYV::Initialize());

    Log(__LINE__, "---------------------------------------- Initialing MUZ...");
    CheckInit(Brevanteclor::MUZ::DAL::Initialize(
        folders(), std::wstring(), Vyk::MissingResourceHandler::Instance(), Brevanteclor::MUZ::DAL::ColorSpace(1),
        Brevanteclor::MUZ::DAL::ColorSpace(3), Brevanteclor::MUZ::DAL::ColorSpace(6), true));

    Log(__LINE__, "---------------------------------------- Initialing WRT...");
    CheckInit(Brevanteclor::WRT::Initialize(folders(), std::wstring(), Vyk::MissingResourceHandler::Instance()));

    if (Vyk::MainUIOptions::Instance()->IsFirstRun()) {
      Vyk::TestProbe::SetPhase("agreement");
      Vyk::StartupEULADialog agreement(nullptr);
      if (agreement.exec() == 0) {
        // Declining ends the program there: nothing is put away and no more
        // goes into the log.
        Vyk::TestProbe::SetPhase("closing");
        Vyk::TestProbe::Detach();
        app.reset();
        Vyk::TestProbe::Exit(1);
        return 1;
      }
    }

    controller = new Vyk::MainController();
    app->installEventFilter(controller);
    // The file opens on its own thread once the event loop runs.
    if (args.size() > 1)
      controller->OnOpenFileRequested(path, password);
    password.fill(QChar(0));
    password.clear();

    Vyk::TestProbe::SetPhase("running");
    const int loop = app->exec();
    Vyk::TestProbe::SetPhase("closing");
    delete controller;
    controller = nullptr;
    if (loop != 0)
      throw Errors(Vyk::GetErrorName(Vyk::ERR_UNKNOWN), kMain, __LINE__, loop);
    Vyk::TestProbe::Detach();
    app.reset();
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
    Vyk::TestProbe::SetPhase("closing");
    // A failure while the window was up: its views close and the documents
    // stop their threads before the application object they use goes.
    Vyk::RunShutDownStep(__FILE__, __LINE__, [&]() {
      delete controller;
      controller = nullptr;
    });
    Vyk::TestProbe::Detach();
    Vyk::RunShutDownStep(__FILE__, __LINE__, [&]() { app.reset(); });
    Vyk::LogStream(Vyk::MessagesLogger::BeginEntry(__FILE__, __LINE__, kMain)) << Vyk::ErrorsToQString(failure);
  }

  // Shut-down, each step on its own.
  Vyk::RunShutDownStep(__FILE__, __LINE__, []() { Vyk::ActionManager::DestroyInstance(); });
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &Brevanteclor::WRT::IsInitialized, &Brevanteclor::WRT::UnInitialize,
                       "---------------------------------------- Uninitialing WRT...", 327, shutDownCode);
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &Brevanteclor::MUZ::DAL::IsInitialized,
                       &Brevanteclor::MUZ::DAL::UnInitialize,
                       "---------------------------------------- Uninitialing MUZ...", 350, shutDownCode);
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &Brevanteclor::JYV::IsInitialized, &Brevanteclor::JYV::UnInitialize,
                       "---------------------------------------- Uninitialing JYV...", 373, shutDownCode);
  if (fileSystemInitialized)
    Vyk::RunShutDownStep(__FILE__, __LINE__, []() {
      Log(__LINE__, "---------------------------------------- Uninitialing file system...");
      Vyk::UnInitFileSystem();
    });
  Vyk::ShutDownLibrary(__FILE__, __LINE__, &Brevanteclor::KOB::IsInitialized, &Brevanteclor::KOB::UnInitialize,
                       "---------------------------------------- Uninitialing KOB...", 411, shutDownCode);
  try {
    Log(__LINE__, "---------------------------------------- Uninitialing the rest...");
    Vyk::RecentFiles::DeleteInstance();
    Vyk::MainUIOptions::DeleteInstance();
    Vyk::MessagesLogger::DeleteInstance();
  } catch (...) {
  }

  // A start or a run that failed is not reported as a normal end.
  int exitCode = 0;
  if (shutDownCode != 0)
    exitCode = shutDownCode;
  else if (failed)
    exitCode = 2;
  Vyk::TestProbe::Exit(exitCode);
  return exitCode;
}
