/*
 * Ties a FreeType library instance to the life of one object: the constructor starts it, the
 * destructor shuts it down, and a failed start throws.
 */
#include "pdf/freetype/Library.h"

#include "pdf/Raise.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Brevanteclor {
namespace MUZ {
namespace FreeType {

Library::Library() {
  FT_Library library = nullptr;
  const FT_Error error = FT_Init_FreeType(&library);
  if (error != 0)
    MUZ_THROW(ERR_UNKNOWN, static_cast<int>(error));
  m_library = library;
}

Library::~Library() {
  if (m_library)
    FT_Done_FreeType(m_library);
  m_library = nullptr;
}

} // namespace FreeType
} // namespace MUZ
} // namespace Brevanteclor
