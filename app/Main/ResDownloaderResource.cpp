#include "app/Main/ResDownloaderResource.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace Brevanteclor {
namespace Vyk {

namespace ResDownloaderResourceDetail {
// Content is a few small files: anything larger is not ours.
const qint64 kMaxMarkupBytes = 8 << 20;

// One flag per tested argument: whether it was missing.
KOB::Errors WrongParam(const char* function, int line, std::initializer_list<bool> missing) {
  KOB::ErrorData data[4];
  int i = 0;
  for (bool m : missing)
    if (i < 4)
      data[i++] = KOB::ErrorData(m ? L"true" : L"false");
  return KOB::Errors(GetErrorName(ERR_WRONG_PARAM), function, line, data[0], data[1], data[2], data[3]);
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }
} // namespace ResDownloaderResourceDetail

using namespace ResDownloaderResourceDetail;

ResDownloader::Resource::File::File(const QString& path) : path(path) {
  if (path.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {true});
  m_refused = !IsPlainComponent(path);
}

ResDownloader::Resource::File::File(const QString& folder, const QString& path) : path(path), m_awaiting(false) {
  if (folder.isEmpty() || path.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {folder.isEmpty(), path.isEmpty()});
  QStringList seen;
  *this = File(folder, path, 0, seen);
}

ResDownloader::Resource::File::File(const QString& folder, const QString& path, int depth, QStringList& seen)
    : path(path), m_awaiting(false) {
  seen << path;
  if (depth > kMaxDepth || !IsPlainComponent(path)) {
    m_refused = true;
    return;
  }
  if (!IsMarkupFileSuffix(path))
    return;
  const QString native = Native(folder + path);
  QFile file(native);
  if (!file.exists()) {
    // Missing: the copy does not exist, which its consumers learn from Exists().
    VYK_LOG << QString("File %1 does not exist or cannot be open: %2")
                   .arg(native, QString::fromLocal8Bit(std::strerror(ENOENT)));
    return;
  }
  if (file.size() > kMaxMarkupBytes || !file.open(QIODevice::ReadOnly)) {
    VYK_LOG << QString("File %1 does not exist or cannot be open: %2").arg(native, file.errorString());
    m_refused = true;
    return;
  }
  const QByteArray bytes = file.readAll();
  const int zero = bytes.indexOf('\0');
  // A reference written with the copy's own folder in front names the file in it.
  for (const QString& reference : ReadFile(folder, QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero))))
    // A file already in the tree is not read again: cycles end.
    if (!seen.contains(reference))
      deps.push_back(File(folder, reference, depth + 1, seen));
}

ResDownloader::Resource::File& ResDownloader::Resource::File::AddDep(const QString& path) {
  deps.push_back(File(path));
  return deps.back();
}

bool ResDownloader::Resource::File::IsDownloaded() const {
  if (m_awaiting)
    return false;
  for (const File& dep : deps)
    if (!dep.IsDownloaded())
      return false;
  return true;
}

bool ResDownloader::Resource::File::Exists(const QString& folder) const {
  if (folder.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {true});
  if (m_awaiting || m_refused || !QFileInfo(Native(folder + path)).isFile())
    return false;
  for (const File& dep : deps)
    if (!dep.Exists(folder))
      return false;
  return true;
}

ResDownloader::Resource::Resource(int theme, const QString& name, const QString& folder, const QString& relativeURL,
                                  const QString& baseURL)
    : theme(theme), name(name), folder(Native(folder)), relativeURL(relativeURL), baseURL(baseURL),
      // A stand-in name until the arguments are tested below.
      root(relativeURL.isEmpty() ? QString("-") : relativeURL) {
  if (name.isEmpty() || folder.isEmpty() || relativeURL.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {name.isEmpty(), folder.isEmpty(), relativeURL.isEmpty()});
  ThemeLetter(theme);
}

ResDownloader::Resource::Resource(int theme, const QString& name, const QString& folder, const QString& relativeURL)
    : theme(theme), name(name), folder(Native(folder)), relativeURL(relativeURL),
      // Read from disk once the arguments are tested.
      root(QString("-")) {
  if (name.isEmpty() || folder.isEmpty() || relativeURL.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {name.isEmpty(), folder.isEmpty(), relativeURL.isEmpty()});
  if (!IsPlainComponent(name)) {
    // Not a folder of ours: nothing is read, the copy does not exist.
    root = File(relativeURL);
    return;
  }
  root = File(GetFolderPath(), relativeURL);
}

void ResDownloader::Resource::SetReplace(bool value) {
  replace = value;
  if (!value)
    discard = true;
}

void ResDownloader::Resource::SetFailed(bool value) {
  failed = value;
  if (value) {
    replace = false;
    discard = true;
  }
}

QString ResDownloader::Resource::GetThemeFolderPath() const {
  return Native(QDir::fromNativeSeparators(folder) + ThemeLetter(theme) + "/");
}

QString ResDownloader::Resource::GetFolderPath() const {
  return Native(QDir::fromNativeSeparators(GetThemeFolderPath()) + name + "/");
}

QString ResDownloader::Resource::GetMainFilePath() const {
  return Native(QDir::fromNativeSeparators(GetFolderPath()) + relativeURL);
}

} // namespace Vyk
} // namespace Brevanteclor
