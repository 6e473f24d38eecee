#include "common/DataDirsHandleImpl.h"

#include "common/FileSystem.h"
#include "common/MissingResourceHandler.h"
#include "common/Raise.h"

namespace Brevanteclor {
namespace KOB {

DataDirsHandleImpl::DataDirsHandleImpl(MissingResourceHandler *handler, const std::vector<std::wstring> &dirs)
    : m_handler(handler), m_dirs(dirs) {}

void DataDirsHandleImpl::Release() { delete this; }

void DataDirsHandleImpl::GetDataDirs(std::vector<std::wstring> &dirs) const { dirs = m_dirs; }

bool DataDirsHandleImpl::IsSafeResourceName(const std::wstring &name) {
  // Names come from documents (font names, CMap names, profile names): a name
  // that could climb out of the data folders or name something odd is refused,
  // so a document never chooses a file outside the shipped resources.
  size_t start = 0;
  for (;;) {
    size_t end = name.find(L'/', start);
    if (end == std::wstring::npos)
      end = name.size();
    size_t length = end - start;
    if (length == 0)
      return false; // leading, trailing or doubled separator
    if ((length == 1 && name[start] == L'.') || (length == 2 && name[start] == L'.' && name[start + 1] == L'.'))
      return false;
    for (size_t i = start; i < end; ++i) {
      wchar_t c = name[i];
      bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'.' ||
                   c == L'_' || c == L'+' || c == L'-';
      if (!plain)
        return false;
    }
    if (end == name.size())
      return true;
    start = end + 1;
  }
}

std::wstring DataDirsHandleImpl::Find(const std::wstring &name) const {
  for (const std::wstring &dir : m_dirs) {
    std::wstring path = dir + name;
    if (FileDirExists(path))
      return path;
  }
  return std::wstring();
}

std::wstring DataDirsHandleImpl::GetResourceFullPath(const std::wstring &name) const {
  if (!IsSafeResourceName(name))
    KOB_THROW(wrongParam, name);
  std::wstring path = Find(name);
  if (!path.empty())
    return path;
  if (m_handler && m_handler->GetMissingResource(name)) {
    path = Find(name);
    if (!path.empty())
      return path;
  }
  KOB_THROW(externalResourceNotFound, name);
}

} // namespace KOB
} // namespace Brevanteclor
