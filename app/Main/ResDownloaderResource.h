#pragma once
// One copy of a piece of web content: a theme's copy of a named resource
// under a root folder (the downloader's temporary root, the cache or the
// shipped copy), as a tree of files (the main file, then the files each
// markup file references). A copy being downloaded records each file as it
// arrives; a stored copy reads its tree from disk. Names are plain file
// names only and the tree is at most a few levels deep, each file once, so a
// hostile tree neither leaves the copy's folder nor reads without end.
#include "app/Main/ResDownloader.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

class ResDownloader::Resource {
public:
  class File {
  public:
    // A file still to be fetched ("Vyk::ERR_WRONG_PARAM" for an empty path).
    explicit File(const QString& path);
    // A stored file under folder, with the files it references read from
    // disk (either argument empty: "Vyk::ERR_WRONG_PARAM").
    File(const QString& folder, const QString& path);

    const QString& GetPath() const { return path; }
    const std::vector<File>& GetDeps() const { return deps; }
    // A file this one references, still to be fetched.
    File& AddDep(const QString& path);
    // The file's bytes are stored under its path.
    void SetDownloaded() { m_awaiting = false; }
    // Neither this file nor a file it references awaits its bytes.
    bool IsDownloaded() const;
    // This file and every file it references are there under folder (none
    // awaits its bytes, none is refused).
    bool Exists(const QString& folder) const;

  private:
    File(const QString& folder, const QString& path, int depth, QStringList& seen);

    QString path;
    std::vector<File> deps;
    bool m_awaiting = true;
    // A name outside the copy's folder, a file too large or too deep.
    bool m_refused = false;
  };

  // A copy to download into folder (the temporary root) from baseURL (empty
  // without a content server: nothing is fetched).
  Resource(int theme, const QString& name, const QString& folder, const QString& relativeURL, const QString& baseURL);
  // A stored copy under folder, read from disk.
  Resource(int theme, const QString& name, const QString& folder, const QString& relativeURL);

  int GetTheme() const { return theme; }
  const QString& GetName() const { return name; }
  const QString& GetFolder() const { return folder; }
  const QString& GetRelativeURL() const { return relativeURL; }
  const QString& GetBaseURL() const { return baseURL; }
  File& GetRoot() { return root; }
  const File& GetRoot() const { return root; }

  // False also sets discard: the download stays out of the cache.
  void SetReplace(bool value);
  bool IsReplace() const { return replace; }
  void SetDiscard(bool value) { discard = value; }
  bool IsDiscard() const { return discard; }
  // A fetch failed: also discard.
  void SetFailed(bool value);
  bool IsFailed() const { return failed; }
  // The downloader is done with the copy (each file arrived or one failed).
  void SetFinished() { m_finished = true; }
  bool IsFinished() const { return m_finished; }
  // The main file last offered to the consumers for this copy.
  void SetOffered(const QString& path) { m_offered = path; }
  const QString& GetOffered() const { return m_offered; }

  bool IsDownloaded() const { return root.IsDownloaded(); }
  bool Exists() const { return root.Exists(GetFolderPath()); }
  // folder + theme letter, then + name, then + the main file (native).
  QString GetThemeFolderPath() const;
  QString GetFolderPath() const;
  QString GetMainFilePath() const;

private:
  int theme;
  QString name;
  QString folder;
  QString relativeURL;
  QString baseURL;
  File root;
  bool replace = false;
  bool discard = false;
  bool failed = false;
  bool m_finished = false;
  QString m_offered;
};

} // namespace Vyk
} // namespace Brevanteclor
