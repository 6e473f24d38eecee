#pragma once
#include "common/DataDirsHandle.h"

namespace Brevanteclor {
namespace KOB {

class DataDirsHandleImpl : public DataDirsHandle {
public:
  // dirs: at least one, each ending with the separator, in search order.
  DataDirsHandleImpl(MissingResourceHandler *handler, const std::vector<std::wstring> &dirs);

  void Release() override;
  void GetDataDirs(std::vector<std::wstring> &dirs) const override;
  std::wstring GetResourceFullPath(const std::wstring &name) const override;

  // Whether a name may address a file under a data folder: plain components only.
  static bool IsSafeResourceName(const std::wstring &name);

private:
  // The first folder that holds the name, or the empty text.
  std::wstring Find(const std::wstring &name) const;

  MissingResourceHandler *m_handler;
  std::vector<std::wstring> m_dirs;
};

} // namespace KOB
} // namespace Brevanteclor
