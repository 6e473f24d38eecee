#include "app/Options/RecentFiles.h"

#include "app/Options/MainUIOptions.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
RecentFiles* g_RecentFilesInstance = nullptr;
const int kMaxFiles = 20;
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
  m_files = MainUIOptions::Instance()->GetRecentFiles();
  emit Changed();
}

void RecentFiles::Add(const QString& path) {
  m_files.removeAll(path);
  m_files.prepend(path);
  while (m_files.size() > kMaxFiles)
    m_files.removeLast();
  MainUIOptions::Instance()->SetRecentFiles(m_files);
  emit Changed();
}

void RecentFiles::Clear() {
  m_files.clear();
  MainUIOptions::Instance()->SetRecentFiles(m_files);
  emit Changed();
}

} // namespace Vyk
} // namespace Brevanteclor
