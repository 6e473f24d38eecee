/*
 * Keeps one theme's copy of a resource as a tree of files, either filled from network replies or
 * read from disk. For a download, ProcessReply writes a body and returns the references found in
 * markup, and the downloader hangs a new awaited file below for each through AddDep. A file drops
 * its reply once that is handled, so IsDownloaded looks for replies still held, while Exists also
 * wants every file of the tree on disk. The flags replace, discard and failed gather the outcome,
 * and the destructor acts on them by moving the folder into the cache, removing it or leaving it
 * alone.
 */
#include "app/Main/ResDownloaderResource.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MessagesLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <cerrno>
#include <cstring>

namespace Brevanteclor {
namespace Vyk {

namespace ResDownloaderResourceDetail {
// The copies belong to the downloader: their entries go under its unit.
const char kLogUnit[] = "Vyk/Main/ResDownloader";

// One flag per tested argument: whether it was missing.
KOB::Errors WrongParam(const char* function, int line, std::initializer_list<bool> missing) {
  // The error takes four data values: a shorter list leaves the rest default-built, and flags
  // after the fourth are dropped.
  KOB::ErrorData data[4];
  int i = 0;
  for (bool m : missing)
    if (i < 4)
      data[i++] = KOB::ErrorData(m);
  return KOB::Errors(GetErrorName(ERR_WRONG_PARAM), function, line, data[0], data[1], data[2], data[3]);
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// A relative path that stays inside its folder: not absolute, no ".." segment.
bool IsInside(const QString& path) {
  // Whole segments are compared, so "a..b.png" passes while "x/../y.png" is refused, although it
  // would end up inside. Native separators are converted first, so that a backslash counts as a
  // separator where the platform uses it.
  return !QDir::isAbsolutePath(path) && !QDir::fromNativeSeparators(path).split('/').contains("..");
}

// The tests of a download copy's arguments, before its main file is built.
const ResDownloader::Resource::ReplyPtr& Checked(const QString& name, const QString& folder, const QString& relativeURL,
                                                 const ResDownloader::Resource::ReplyPtr& reply) {
  if (name.isEmpty() || folder.isEmpty() || relativeURL.isEmpty() || !reply)
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {name.isEmpty(), folder.isEmpty(), relativeURL.isEmpty(), !reply});
  // Handed back unchanged, so that the test can stand inside the initialiser of root and run
  // before the file is built.
  return reply;
}

const QString& CheckedStored(const QString& name, const QString& folder, const QString& relativeURL) {
  if (name.isEmpty() || folder.isEmpty() || relativeURL.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {name.isEmpty(), folder.isEmpty(), relativeURL.isEmpty()});
  // Stands in the initialiser of folder, because root is built from GetFolderPath, which already
  // needs a tested name and folder.
  return folder;
}
} // namespace ResDownloaderResourceDetail

using namespace ResDownloaderResourceDetail;

// A macro, so that the line and the function logged are those of the place that uses it.
#define RESOURCE_LOG LogStream(MessagesLogger::BeginEntry(kLogUnit, __LINE__, __PRETTY_FUNCTION__))

ResDownloader::Resource::ReplyPtr ResDownloader::Resource::MakeReplyPtr(QNetworkReply* reply) {
  // The last holder may let go while the reply is still emitting its finished signal, as happens
  // in ProcessReply, so the object must not be deleted on the spot. A shared_ptr with its own
  // deleter calls it for a null pointer too, hence the test.
  return ReplyPtr(reply, [](QNetworkReply* r) {
    if (r)
      r->deleteLater();
  });
}

ResDownloader::Resource::File::File(ReplyPtr reply, const QString& path) : reply(std::move(reply)), path(path) {
  // The member is tested, because the parameter of the same name has been moved from and is empty
  // by now.
  if (!this->reply || path.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {!this->reply, path.isEmpty()});
}

ResDownloader::Resource::File::File(const QString& folder, const QString& path) : path(path) {
  if (folder.isEmpty() || path.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {folder.isEmpty(), path.isEmpty()});
  // A single counter is passed by reference through the whole tree, so the limit of 256 holds for
  // all files together and not for each level.
  int budget = kMaxFiles;
  *this = File(folder, path, 0, budget);
}

ResDownloader::Resource::File::File(const QString& folder, const QString& path, int depth, int& budget)
    : path(path), depth(depth) {
  // An empty reference ("<img></img>") names no file: refused like any empty path.
  if (path.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {folder.isEmpty(), true});
  // Counts the file itself, so the main file leaves 255 for what it references.
  --budget;
  const QString native = Native(folder + path);
  // Such a file stays a leaf and is not opened: an image has no references to read, and a path
  // leading out of the folder is refused later by Exists.
  if (!IsInside(path) || !IsMarkupFileSuffix(native))
    return;
  QFile file(native);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
    RESOURCE_LOG << QString("File %1 does not exist or cannot be open: %2")
                        .arg(native, file.exists() ? file.errorString() : QString::fromLocal8Bit(std::strerror(ENOENT)));
    return;
  }
  QByteArray bytes = file.readAll();
  file.close();
  // Text ends at the first null byte, the same cut ProcessReply makes before it stores markup.
  const int zero = bytes.indexOf('\0');
  if (zero >= 0)
    bytes.truncate(zero);
  // A markup file that references itself, or a tree too deep or too wide, is
  // read no further: what is missing makes the copy not exist.
  for (const QString& reference : ReadFile(folder, QString::fromUtf8(bytes))) {
    if (depth >= kMaxDepth || budget <= 0) {
      deps.push_back(File(Native(folder), QString("..")));
      break;
    }
    // The folder stays that of the copy at every depth, as references are relative to it and not
    // to the file that names them.
    deps.push_back(File(Native(folder), reference, depth + 1, budget));
  }
}

void ResDownloader::Resource::File::AddDep(ReplyPtr reply, const QString& path) {
  if (!reply || path.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {!reply, path.isEmpty()});
  deps.push_back(File(std::move(reply), path));
  // The constructor leaves the depth at 0; without this line the limit kMaxDepth would never be
  // reached by a download.
  deps.back().depth = depth + 1;
}

// Searches depth first, going through files already handled, since those below them may still be
// awaited. The result points into a vector and holds only until AddDep is called on the parent
// file.
ResDownloader::Resource::File* ResDownloader::Resource::File::FindFile(QNetworkReply* reply) {
  // A null pointer would match the first file that has already been handled.
  if (!reply)
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {true});
  if (this->reply.get() == reply)
    return this;
  for (File& dep : deps)
    if (File* found = dep.FindFile(reply))
      return found;
  return nullptr;
}

QStringList ResDownloader::Resource::File::ProcessReply(const QString& baseURL, const QString& folder) {
  if (baseURL.isEmpty() || folder.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {baseURL.isEmpty(), folder.isEmpty()});
  // A file that awaits no reply (a stored one, or one already handled) has
  // no answer to store: refused, not read through a null reply.
  if (!reply)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  // Released on every way out: the file no longer awaits a reply.
  const ReplyPtr held = std::move(reply);
  reply.reset();
  const QString url = held->url().toString();
  if (held->error() != QNetworkReply::NoError) {
    const int error = held->error();
    RESOURCE_LOG << QString("Download of %1 failed: %2").arg(url, held->errorString());
    throw KOB::Errors(MakeNetworkErrorCode(error), __PRETTY_FUNCTION__, __LINE__);
  }
  // A redirect is only logged, and the body is stored like that of other answers. Without the
  // attribute the status reads as 0 and matches none of these.
  const int status = held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308)
    RESOURCE_LOG << QString("URL %1 was redirected").arg(url);
  // The name within the copy is the URL without the base: what follows ".../d/banner/" is
  // "index.html". A URL outside the base keeps its full text.
  QString relative = url;
  if (url.startsWith(baseURL, Qt::CaseSensitive))
    relative.remove(0, baseURL.size());
  else
    RESOURCE_LOG << QString("URL %1 refers to an object outside of the \"home\" directory %2").arg(url, baseURL);
  // Building the QFile does not touch the disk. The tests below run from left to right, so a
  // refused name neither creates the folder nor truncates a file.
  QFile file(Native(folder + relative));
  // A name leading out of the folder is never opened: it fails as a file
  // that cannot be opened.
  if (!IsInside(relative) || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    RESOURCE_LOG << QString("Can not open file %1 for writing: %2").arg(folder + relative, file.errorString());
    // Not thrown, unlike a network error: the copy is not marked failed, but the missing file
    // makes Exists false, and Offer then turns to the cached copy.
    return QStringList();
  }
  QByteArray body = held->readAll();
  QStringList references;
  if (IsMarkupFileSuffix(relative)) {
    const int zero = body.indexOf('\0');
    if (zero >= 0)
      body.truncate(zero);
    const QString text = QString::fromUtf8(body);
    // An empty markup body makes ReadFile throw, which marks the copy as failed; an empty image is
    // stored as it is.
    references = ReadFile(baseURL, text);
    body = text.toUtf8();
  }
  // A short write or a failed close leaves no file that would count as present.
  const bool written = file.write(body) == body.size();
  // Closed before the error is read, because QFile buffers its writes and a full disk may show
  // only when they are flushed.
  file.close();
  if (!written || file.error() != QFileDevice::NoError) {
    RESOURCE_LOG << QString("Can not open file %1 for writing: %2").arg(folder + relative, file.errorString());
    file.remove();
    return QStringList();
  }
  return references;
}

QStringList ResDownloader::Resource::File::ReadFile(const QString& prefix, const QString& text) {
  if (prefix.isEmpty() || text.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {prefix.isEmpty(), text.isEmpty()});
  QStringList found;
  // The text is searched once per marker pair, so the references come grouped by form and not in
  // text order. A repeated reference is listed, and later fetched, again.
  const QPair<QString, QString> markers[] = {{"<img src=\"", "\""}, {"<img>", "</img>"}};
  for (const auto& marker : markers) {
    int from = 0;
    for (;;) {
      const int open = text.indexOf(marker.first, from, Qt::CaseInsensitive);
      if (open < 0)
        break;
      // The first marker is 10 characters long: found at 20, its reference starts at 30, and a
      // closing quote at 35 gives the 5 characters of "a.png". The next search starts at 35, so
      // each turn moves forward and the loop ends.
      const int start = open + marker.first.size();
      const int close = text.indexOf(marker.second, start, Qt::CaseInsensitive);
      if (close < 0) {
        // Without a closing marker the rest of the text is taken as the reference, and the search
        // for this form stops.
        found << text.mid(start);
        break;
      }
      found << text.mid(start, close - start);
      from = close;
    }
  }
  // A reference written in full is shortened to its path within the copy; one that lies elsewhere
  // keeps its full text.
  for (QString& reference : found)
    if (reference.startsWith(prefix, Qt::CaseInsensitive))
      reference.remove(0, prefix.size());
  return found;
}

bool ResDownloader::Resource::File::Exists(const QString& folder) const {
  if (folder.isEmpty())
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {true});
  // A file still awaited does not exist yet, and a path leading outside is refused before the disk
  // is asked.
  if (reply || !IsInside(path) || !QFileInfo::exists(Native(folder + path)))
    return false;
  for (const File& dep : deps)
    if (!dep.Exists(folder))
      return false;
  return true;
}

// Tells only that no reply is awaited in this file or below it, not that the transfers succeeded:
// a failed file has dropped its reply too.
bool ResDownloader::Resource::File::IsDownloaded() const {
  if (reply)
    return false;
  for (const File& dep : deps)
    if (!dep.IsDownloaded())
      return false;
  return true;
}

ResDownloader::Resource::Resource(UITheme theme, const QString& name, const QString& folder, const QString& relativeURL,
                                  ReplyPtr reply)
    : theme(theme), name(name), folder(Native(folder)), relativeURL(relativeURL),
      root(Checked(name, folder, relativeURL, reply), relativeURL) {
  // A theme outside the letter table is refused here, before the end of the
  // copy would look its letter up in the destructor and abort the program.
  ThemeLetter(theme);
  // The last slash is kept, so "/d/banner/index.html" gives "/d/banner/", and a reference can be
  // appended directly.
  baseURL = reply->url().adjusted(QUrl::RemoveFilename).toString();
}

// GetFolderPath reads theme, name and folder while root is being built, so these must stay
// declared before root in the class.
ResDownloader::Resource::Resource(UITheme theme, const QString& name, const QString& folder, const QString& relativeURL)
    : theme(theme), name(name), folder(Native(CheckedStored(name, folder, relativeURL))), relativeURL(relativeURL),
      root(GetFolderPath(), relativeURL) {}

ResDownloader::Resource::~Resource() {
  // A failed copy is not committed even with replace set. A copy without any of the three flags,
  // such as the stored ones Offer builds, leaves the disk as it is.
  if (replace && !failed) {
    const QString letter = ThemeLetter(theme);
    // The temporary root and the cache lie side by side in the user folder, so a rename is enough:
    // "WebContent.tmp.0/d/banner/" becomes "WebContent/d/banner/". The old folder has to go first,
    // since a rename does not replace an existing one.
    const QString fresh = Native(folder + letter + "/" + name + "/");
    const QString themeFolder = Native(GetUserDirPath(true) + "WebContent/" + letter + "/");
    const QString old = Native(themeFolder + name + "/");
    if (!QDir().mkpath(themeFolder)) {
      RESOURCE_LOG << QString("Cannot create folder %1").arg(themeFolder);
    } else if (QFileInfo::exists(old) && !QDir(old).removeRecursively()) {
      RESOURCE_LOG << QString("Directory %1 exists and cannot be removed").arg(old);
    } else if (QFileInfo::exists(fresh) && !QDir().rename(fresh, old)) {
      RESOURCE_LOG << QString("Cannot rename %1 to %2").arg(fresh, old);
    }
    // rmdir removes empty folders only, so the theme folder and the root stay as long as another
    // copy still has files there.
    QDir().rmdir(GetThemeFolderPath());
    QDir().rmdir(folder);
  } else if (discard || failed) {
    // Only this copy's own folder is removed, as the other copies share the same root.
    QDir(GetFolderPath()).removeRecursively();
  }
}

// Setting true again does not clear discard, but the destructor tests replace first, so the later
// value decides.
void ResDownloader::Resource::SetReplace(bool value) {
  replace = value;
  if (!value)
    discard = true;
}

QString ResDownloader::Resource::GetThemeFolderPath() const { return Native(folder + ThemeLetter(theme) + "/"); }

// Ends with a separator, as callers append file names directly: the dark copy of "banner" lies in
// "d/banner/" under its root.
QString ResDownloader::Resource::GetFolderPath() const {
  return Native(folder + ThemeLetter(theme) + "/" + name + "/");
}

QString ResDownloader::Resource::GetMainFilePath() const {
  return Native(folder + ThemeLetter(theme) + "/" + name + "/" + relativeURL);
}

ResDownloader::Resource::File* ResDownloader::Resource::FindFile(QNetworkReply* reply) {
  if (!reply)
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {true});
  return root.FindFile(reply);
}

QStringList ResDownloader::Resource::ProcessReply(QNetworkReply* reply) {
  if (!reply)
    throw WrongParam(__PRETTY_FUNCTION__, __LINE__, {true});
  File* file = FindFile(reply);
  if (!file)
    return QStringList();
  try {
    return file->ProcessReply(baseURL, GetFolderPath());
  } catch (...) {
    // One failed file spoils the whole copy. Nothing in this class clears failed again, so replies
    // that succeed later cannot bring the copy into the cache. The exception goes on to the
    // downloader, which reports it.
    replace = false;
    discard = true;
    failed = true;
    throw;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
