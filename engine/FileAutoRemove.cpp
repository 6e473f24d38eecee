#include "engine/FileAutoRemove.h"

#include "common/FileSystem.h"
#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

FileAutoRemove::~FileAutoRemove() {
  if (m_path.empty())
    return;
  try {
    KOB::FileRemove(m_path);
  } catch (...) {
    // Nothing to report from a destructor.
  }
}

void FileAutoRemove::Attach(const std::wstring& path) {
  if (!m_path.empty()) {
    KOB::FileRemove(m_path);
    m_path.clear();
  }
  // The path is held even when it names nothing yet: a file made there
  // later is still the guard's to delete.
  m_path = path;
  if (path.empty() || !KOB::FileDirExists(path))
    WRT_THROW(wrongParam);
}

} // namespace WRT
} // namespace Brevanteclor
