#pragma once
// One copy of a piece of web content: a theme's copy of a named resource under
// a root folder (the downloader's temporary root, the cache or the shipped
// copy), as a tree of files: the main file, then the files each markup file
// references. A download copy holds the reply awaited for each file; a stored
// copy reads its tree from disk. The end of a download copy commits it into
// the cache or removes it.
#include "app/Main/ResDownloader.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

class ResDownloader::Resource {
public:
  // Deletes the reply later, through its own thread's event loop.
  using ReplyPtr = std::shared_ptr<QNetworkReply>;
  static ReplyPtr MakeReplyPtr(QNetworkReply* reply);

  class File {
  public:
    // A file awaited over the network.
    File(ReplyPtr reply, const QString& path);
    // A stored file under folder, with the files it references read from disk.
    File(const QString& folder, const QString& path);

    const QString& GetPath() const { return path; }
    const std::vector<File>& GetDeps() const { return deps; }
    const ReplyPtr& GetReply() const { return reply; }

    void AddDep(ReplyPtr reply, const QString& path);
    File* FindFile(QNetworkReply* reply);
    // Stores the reply's body under folder; the references to fetch.
    QStringList ProcessReply(const QString& baseURL, const QString& folder);
    // The references found in text, prefix removed.
    QStringList ReadFile(const QString& prefix, const QString& text);
    bool Exists(const QString& folder) const;
    bool IsDownloaded() const;
    // How deep this file lies below the main file.
    int GetDepth() const { return depth; }

  private:
    File(const QString& folder, const QString& path, int depth, int& budget);

    ReplyPtr reply;
    QString path;
    std::vector<File> deps;
    int depth = 0;
  };

  // Markup files referencing markup files: deeper than this is not followed,
  // and a copy holds at most kMaxFiles files, so that a file that references
  // itself ends.
  static constexpr int kMaxDepth = 4;
  static constexpr int kMaxFiles = 256;

  Resource(UITheme theme, const QString& name, const QString& folder, const QString& relativeURL, ReplyPtr reply);
  Resource(UITheme theme, const QString& name, const QString& folder, const QString& relativeURL);
  virtual ~Resource();

  UITheme GetTheme() const { return theme; }
  const QString& GetName() const { return name; }
  const QString& GetFolder() const { return folder; }
  const QString& GetRelativeURL() const { return relativeURL; }
  const QString& GetBaseURL() const { return baseURL; }
  File& GetRoot() { return root; }

  // False also sets discard.
  void SetReplace(bool value);
  bool IsReplace() const { return replace; }
  void SetDiscard(bool value) { discard = value; }
  bool IsDiscard() const { return discard; }
  bool IsFailed() const { return failed; }
  void SetFailed(bool value) { failed = value; }

  bool IsDownloaded() const { return root.IsDownloaded(); }
  bool Exists() const { return root.Exists(GetFolderPath()); }
  QString GetThemeFolderPath() const;
  QString GetFolderPath() const;
  QString GetMainFilePath() const;

  File* FindFile(QNetworkReply* reply);
  QStringList ProcessReply(QNetworkReply* reply);
  // Files counted into the copy so far (download copies).
  int& GetFileBudget() { return budget; }

private:
  UITheme theme;
  QString name;
  QString folder;
  QString relativeURL;
  QString baseURL;
  File root;
  bool replace = false;
  bool discard = false;
  bool failed = false;
  int budget = kMaxFiles;
};

} // namespace Vyk
} // namespace Brevanteclor
