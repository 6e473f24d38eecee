#pragma once
// The application's folders: the user folder (options, log), the data folder
// beside the installation, the process's temporary folder and the folder last
// used in a file dialog.
#include <QString>

namespace Brevanteclor {
namespace Vyk {

extern const char kCompanyName[];

// ~/.<company>/HUX/2.0; made (one level, mode 0700) when its parent exists.
QString GetUserDirPath(bool withSeparator);
// The executable folder's parent plus "/res". Throws "Vyk::ERR_NOT_INITIALIZED"
// when Qt knows no application folder.
QString GetDataDirPath(bool withSeparator);
// The same folder for an executable folder given, before Qt knows it.
QString DataDirPathBeside(const QString& executableFolder, bool withSeparator);
QString GetMainAppDirPath(bool withSeparator);
// Makes the temporary folder and every level of the user folder (mode 0700).
// "Vyk::ERR_INCONSISTENCY" when called twice.
void InitFileSystem();
void UnInitFileSystem();
bool IsFileSystemInitialized();
QString GetTempDirPath();
QString GetTempFilePath(const QString& name, const QString& extension);
QString GetLastOpenedDirPath();
void SetLastOpenedDirPath(const QString& path);
QString GetFirstDocumentsDirPath();
// Hands the file to the desktop (through the one hand-over point).
bool OpenLocalFile(const QString& path);

} // namespace Vyk
} // namespace Brevanteclor
