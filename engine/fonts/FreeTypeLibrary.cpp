/*
 * Starts a FreeType instance on construction and shuts it down on destruction; a failed start
 * throws, so a constructed object has a usable handle.
 */
#include "engine/fonts/FreeTypeLibrary.h"

#include "engine/Raise.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Brevanteclor {
namespace WRT {
namespace FreeType {

Library::Library() {
  const FT_Error error = FT_Init_FreeType(&m_library);
  if (error) {
    m_library = nullptr;
    WRT_THROW(unknown, static_cast<int>(error));
  }
}

Library::~Library() {
  if (m_library)
    FT_Done_FreeType(m_library);
}

} // namespace FreeType
} // namespace WRT
} // namespace Brevanteclor
