#pragma once
// One FreeType library instance of the engine; not thread-safe by itself.
#include <memory>

typedef struct FT_LibraryRec_* FT_Library;

namespace Brevanteclor {
namespace WRT {
namespace FreeType {

class Library {
public:
  // "WRT::unknown" with FreeType's error number when it cannot start.
  Library();
  virtual ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  FT_Library GetHandle() const { return m_library; }

private:
  FT_Library m_library = nullptr;
};

} // namespace FreeType
} // namespace WRT
} // namespace Brevanteclor
