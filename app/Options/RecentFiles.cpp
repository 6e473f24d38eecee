#include "app/Options/RecentFiles.h"

#include "app/Options/MainUIOptions.h"

#include <QDir>
#include <QFile>

namespace Brevanteclor {
namespace Vyk {

namespace {
RecentFiles* g_RecentFilesInstance = nullptr;
const int kMaxFiles = 10;
} // namespace

RecentFiles* RecentFiles::Instance() {
  if (!g_RecentFilesInstance)
    g_RecentFilesInstance = new RecentFiles;
  return g_RecentFilesInstance;
}

void RecentFiles::DeleteInstance() {
  delete g_RecentFilesInstance;
  g_RecentFilesInstance = nullptr;
}

void RecentFiles::Load() {
  m_files.clear();
  // Files gone since the last run are dropped; the others keep their order
  // (a longer stored list keeps its length).
  for (const QString& path : MainUIOptions::Instance()->GetRecentFiles())
    if (QFile::exists(path))
      m_files << path;
}

void RecentFiles::Save() { MainUIOptions::Instance()->SetRecentFiles(m_files); }

void RecentFiles::Add(const QString& path) {
  // Compared exactly: the program hands over whole paths.
  const QString native = QDir::toNativeSeparators(path);
  const int at = m_files.indexOf(native);
  if (at > 0) {
    m_files.removeAt(at);
    m_files.prepend(native);
  } else if (at < 0) {
    m_files.prepend(native);
    // One in, one out: a longer list read from the file keeps its length.
    if (m_files.size() > kMaxFiles)
      m_files.removeLast();
  }
  emit FileAdded(native);
}

void RecentFiles::Clear() {
  m_files.clear();
  emit Cleared();
}

} // namespace Vyk
} // namespace Brevanteclor
