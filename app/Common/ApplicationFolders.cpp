#include "app/Common/ApplicationFolders.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "common/FileSystem.h"
#include "common/Library.h"
#include "common/TempDirHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>
#include <sys/stat.h>

namespace Brevanteclor {
namespace Vyk {

const char kCompanyName[] = "Brevanteclor Software";

namespace {
std::mutex g_pathMutex;
KOB::TempDirHandle* g_tempDir = nullptr;
QString g_lastOpenedDir;

QString WithSeparator(QString path, bool withSeparator) {
  if (withSeparator)
    path += '/';
  return path;
}

QString ApplicationFolder(const char* function) {
  const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  if (dir.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), function, __LINE__);
  return dir;
}
} // namespace

QString GetUserDirPath(bool withSeparator) {
  const QString path = QDir::homePath() + "/." + kCompanyName + "/HUX/" + QString("%1.%2").arg(2).arg(0);
  const QByteArray native = QFile::encodeName(path);
  struct stat st;
  if (::stat(native.constData(), &st) != 0)
    ::mkdir(native.constData(), 0700);
  return WithSeparator(path, withSeparator);
}

QString GetMainAppDirPath(bool withSeparator) {
  QString dir = ApplicationFolder("QString Brevanteclor::Vyk::GetMainAppDirPath(bool)");
  if (dir.endsWith('/') || dir.endsWith('\\'))
    dir.chop(1);
  return WithSeparator(dir, withSeparator);
}

QString GetDataDirPath(bool withSeparator) {
  return DataDirPathBeside(ApplicationFolder("QString Brevanteclor::Vyk::GetDataDirPath(bool)"), withSeparator);
}

QString DataDirPathBeside(const QString& executableFolder, bool withSeparator) {
  QString dir = executableFolder;
  if (dir.endsWith('/'))
    dir.chop(1);
  const int cut = dir.lastIndexOf('/');
  return WithSeparator((cut >= 0 ? dir.left(cut) : QString()) + "/res", withSeparator);
}

void InitFileSystem() {
  std::lock_guard<std::mutex> lock(g_pathMutex);
  if (g_tempDir)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), "void Brevanteclor::Vyk::InitFileSystem()", __LINE__);
  g_tempDir = KOB::TempDirHandle::Create(std::wstring(), L"HUX", 2, 0);
  // The user folder holds the log and the settings: closed to everyone else,
  // every level the program makes.
  const QString home = QDir::homePath();
  const QString user = GetUserDirPath(false);
  // A failure is raised and the temporary folder's handle stays:
  // UnInitFileSystem releases it.
  KOB::DirCreate(QString(user + '/').toStdWString());
  for (const QString& level : {home + "/." + kCompanyName, home + "/." + kCompanyName + "/HUX", user})
    ::chmod(QFile::encodeName(level).constData(), 0700);
}

void UnInitFileSystem() {
  std::lock_guard<std::mutex> lock(g_pathMutex);
  if (g_tempDir) {
    g_tempDir->Release();
    g_tempDir = nullptr;
  }
}

bool IsFileSystemInitialized() {
  std::lock_guard<std::mutex> lock(g_pathMutex);
  return g_tempDir != nullptr;
}

QString GetTempDirPath() {
  std::lock_guard<std::mutex> lock(g_pathMutex);
  if (!g_tempDir)
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), "QString Brevanteclor::Vyk::GetTempDirPath()", __LINE__);
  return QString::fromStdWString(g_tempDir->GetDirPath());
}

QString GetTempFilePath(const QString& name, const QString& extension) {
  std::lock_guard<std::mutex> lock(g_pathMutex);
  if (!g_tempDir)
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED),
                      "QString Brevanteclor::Vyk::GetTempFilePath(const QString&, const QString&)", __LINE__);
  return QString::fromStdWString(g_tempDir->GetFilePath(name.toStdWString(), extension.toStdWString()));
}

QString GetFirstDocumentsDirPath() {
  const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
  return dirs.isEmpty() ? QString() : dirs.first();
}

QString GetLastOpenedDirPath() {
  {
    std::lock_guard<std::mutex> lock(g_pathMutex);
    if (!g_lastOpenedDir.isEmpty() && QFileInfo(g_lastOpenedDir).isDir())
      return g_lastOpenedDir;
  }
  return GetFirstDocumentsDirPath();
}

void SetLastOpenedDirPath(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists())
    return;
  std::lock_guard<std::mutex> lock(g_pathMutex);
  g_lastOpenedDir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

bool OpenLocalFile(const QString& path) { return DesktopLauncher::OpenLocalFile(path); }

} // namespace Vyk
} // namespace Brevanteclor
