#include "app/Options/RecentFiles.h"

#include "app/Options/MainUIOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (!path.isEmpty() && QFile::exists(path))
      m_files << path;
  emit Changed();
}

void RecentFiles::Save() {
  MainUIOptions::Instance()->SetRecentFiles(m_files);
  // Written at once: a run that ends early, or one beside it, sees the list.
  MainUIOptions::Instance()->Save();
}

void RecentFiles::Add(const QString& path) {
  // A name given relative to the folder the program was started in is kept
  // whole: read again from another folder it would miss the file, or find a
  // different one of the same name.
  const QString native = QDir::toNativeSeparators(path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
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
  Save();
  emit FileAdded(native);
  emit Changed();
}

void RecentFiles::Clear() {
  m_files.clear();
  Save();
  emit Cleared();
  emit Changed();
}

} // namespace Vyk
} // namespace Brevanteclor
