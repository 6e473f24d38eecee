#include "app/Dialogs/FileDialogHelper.h"

#include "app/Common/ApplicationFolders.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace Brevanteclor {
namespace Vyk {

namespace {
void RememberFolderOf(const QString& file) {
  SetLastOpenedDirPath(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

// The folder a dialog opens in: the remembered one when the caller names none.
QString StartFolder(const QString& folder) { return folder.isNull() ? GetLastOpenedDirPath() : folder; }
} // namespace

QString FileDialogHelper::GetSaveFileName(QWidget* parent, const QString& fileName, const QString& filter,
                                          QString* selectedFilter, const QString& folder, bool dontConfirmOverwrite) {
  const QString start = QFileInfo(QDir(StartFolder(folder)), fileName).filePath();
  QFileDialog::Options options;
  if (dontConfirmOverwrite)
    options |= QFileDialog::DontConfirmOverwrite;
  QString path = QFileDialog::getSaveFileName(parent, QString(), start, filter, selectedFilter, options);
  if (path.isNull())
    return path;
  path = QDir::toNativeSeparators(path);
  RememberFolderOf(path);
  return path;
}

QString FileDialogHelper::GetOpenFileName(QWidget* parent, const QString& filter, QString* selectedFilter,
                                          const QString& folder) {
  QString path = QFileDialog::getOpenFileName(parent, QString(), StartFolder(folder), filter, selectedFilter);
  if (path.isNull())
    return path;
  path = QDir::toNativeSeparators(path);
  RememberFolderOf(path);
  return path;
}

QStringList FileDialogHelper::GetOpenFileNames(QWidget* parent, const QString& filter, QString* selectedFilter,
                                               const QString& folder) {
  QStringList paths = QFileDialog::getOpenFileNames(parent, QString(), StartFolder(folder), filter, selectedFilter);
  if (paths.isEmpty())
    return paths;
  for (QString& path : paths)
    path = QDir::toNativeSeparators(path);
  RememberFolderOf(paths.first());
  return paths;
}

QString FileDialogHelper::GetExistingDirectory(QWidget* parent, const QString& folder) {
  QString path = QFileDialog::getExistingDirectory(parent, QString(), StartFolder(folder), QFileDialog::ShowDirsOnly);
  if (path.isNull())
    return path;
  path = QDir::toNativeSeparators(path);
  SetLastOpenedDirPath(path);
  return path;
}

} // namespace Vyk
} // namespace Brevanteclor
