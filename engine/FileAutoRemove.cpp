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
  if (path.empty() || !KOB::FileDirExists(path))
    WRT_THROW(wrongParam);
  m_path = path;
}

} // namespace WRT
} // namespace Brevanteclor
