#pragma once
// One FreeType library handle. Faces keep their library alive through a
// shared pointer, so the handle outlives every face made with it.
#include <boost/noncopyable.hpp>

#include <memory>

struct FT_LibraryRec_;

namespace Brevanteclor {
namespace MUZ {
namespace FreeType {

class Library : private boost::noncopyable {
public:
  typedef std::shared_ptr<Library> Ptr;
  typedef std::shared_ptr<const Library> ConstPtr;

  // FT_Init_FreeType; a failure raises "MUZ::ERR_UNKNOWN" with FreeType's error number.
  Library();
  virtual ~Library();

  FT_LibraryRec_* GetFTLibrary() const { return m_library; }

private:
  FT_LibraryRec_* m_library = nullptr;
};

} // namespace FreeType
} // namespace MUZ
} // namespace Brevanteclor
