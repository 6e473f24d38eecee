#include "engine/writers/FolderBeside.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/writers/OutputBeside.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {

namespace {

std::atomic<unsigned> g_folderSerial{0};

std::wstring FolderNameOnly(const std::wstring& path) {
  return path.size() > 1 && path.back() == L'/' ? path.substr(0, path.size() - 1) : path;
}

// Removes a folder and what it holds; what cannot be removed stays.
void RemoveFolderQuietly(const std::wstring& folder) {
  try {
    KOB::DirRemove(folder, true);
  } catch (...) {
  }
}

} // namespace

FolderBeside::FolderBeside(const std::wstring& target) {
  const std::wstring bare = FolderNameOnly(target);
  if (bare.empty() || bare == L"/")
    WRT_THROW(wrongParam);
  m_target = bare + L"/";
  struct stat info;
  if (::lstat(KOB::WStrToU8Sys(bare).c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
    WRT_THROW(fileCreate, bare);
  const size_t slash = bare.rfind(L'/');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : bare.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? bare : bare.substr(slash + 1);
  for (int attempt = 0; attempt < 100 && !m_made; ++attempt) {
    const std::wstring path =
        folder + L"." + name + L"." + std::to_wstring(::getpid()) + L"." + std::to_wstring(g_folderSerial++) + L".part";
    if (::mkdir(KOB::WStrToU8Sys(path).c_str(), 0777) == 0) {
      m_path = path + L"/";
      m_made = true;
    } else if (errno != EEXIST) {
      KOB_THROW_ERRNO(errno, bare);
    }
  }
  if (!m_made)
    WRT_THROW(fileCreate, bare);
  // The pictures are synced together when the folder is put in place: one
  // wait for the disk instead of one a picture.
  OutputBeside::HoldSyncsUnder(m_path);
  m_held = m_path;
}

FolderBeside::~FolderBeside() {
  Undo();
  OutputBeside::ReleaseSyncsUnder(m_held);
}

void FolderBeside::Swap() {
  if (!m_made || m_swapped)
    WRT_THROW(operationNotAvailable);
  // Everything the folder holds is on the disk before it takes the target's name.
  OutputBeside::SyncFolderFiles(m_path);
  const std::string path = KOB::WStrToU8Sys(FolderNameOnly(m_path));
  const std::string target = KOB::WStrToU8Sys(FolderNameOnly(m_target));
  struct stat info;
  int error = 0;
  if (::lstat(target.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode))
      WRT_THROW(fileCreate, m_target);
    // Both folders exist at every moment: the earlier one is never gone
    // before the new one is in its place.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
      m_exchanged = true;
    } else {
      error = errno;
      if (error == EINVAL || error == ENOSYS) {
        // Without the exchange: the earlier folder steps aside under a name
        // of its own, and comes back if the new one cannot take its place.
        const std::string aside = path + ".old";
        error = ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (!error && ::rename(path.c_str(), target.c_str()) != 0) {
          error = errno;
          ::rename(aside.c_str(), target.c_str());
        } else if (!error && ::rename(aside.c_str(), path.c_str()) == 0) {
          m_exchanged = true;
        } else if (!error) {
          // The earlier folder stays at its spare name, removed at Keep.
          m_path = FolderNameOnly(m_path) + L".old/";
          m_exchanged = true;
        }
      }
    }
  } else if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    error = errno;
    if (error == EINVAL || error == ENOSYS) {
      error = 0;
      if (::mkdir(target.c_str(), 0777) != 0)
        error = errno;
      else if (::rename(path.c_str(), target.c_str()) != 0) {
        error = errno;
        ::rmdir(target.c_str());
      }
    }
  }
  if (error == EEXIST || error == ENOTEMPTY)
    WRT_THROW(fileCreate, m_target);
  if (error)
    KOB_THROW_ERRNO(error, m_target);
  m_swapped = true;
}

void FolderBeside::Keep() {
  if (!m_swapped)
    WRT_THROW(operationNotAvailable);
  if (m_exchanged)
    RemoveFolderQuietly(m_path);
  m_made = false;
  m_swapped = false;
}

void FolderBeside::Undo() {
  if (!m_made)
    return;
  m_made = false;
  const std::string path = KOB::WStrToU8Sys(FolderNameOnly(m_path));
  const std::string target = KOB::WStrToU8Sys(FolderNameOnly(m_target));
  if (m_swapped && m_exchanged) {
    // The earlier folder goes back to its name; the new one leaves it.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
      RemoveFolderQuietly(m_path);
      return;
    }
    // Where the earlier folder cannot come back it is kept at its spare
    // name rather than lost.
    RemoveFolderQuietly(m_target);
    ::rename(path.c_str(), target.c_str());
    return;
  }
  RemoveFolderQuietly(m_swapped ? m_target : m_path);
}

} // namespace WRT
} // namespace Brevanteclor
