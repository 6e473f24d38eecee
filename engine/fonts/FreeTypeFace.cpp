/*
 * Wraps one FreeType face built over memory: it selects character maps, turns codes and names into
 * glyph numbers, and measures advances as fractions of the em. Code lookups go through whichever
 * map was selected last, so a map has to be chosen before them. The shared library pointer keeps
 * FreeType running until the face is released.
 */
#include "engine/fonts/FreeTypeFace.h"

#include "engine/Raise.h"
#include "engine/fonts/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace FreeType {

namespace FreeTypeFaceDetail {

bool Matches(FT_CharMap map, Face::Encoding encoding) {
  switch (encoding) {
  case Face::any: return true;
  case Face::unicode: return map->encoding == FT_ENCODING_UNICODE;
  case Face::adobeStandard: return map->encoding == FT_ENCODING_ADOBE_STANDARD;
  case Face::adobeCustom: return map->encoding == FT_ENCODING_ADOBE_CUSTOM;
  case Face::macRoman: return map->platform_id == 1 && map->encoding_id == 0;
  case Face::msSymbol: return map->platform_id == 3 && map->encoding_id == 0;
  case Face::msUnicode: return map->platform_id == 3 && map->encoding_id == 1;
  }
  return false;
}

} // namespace FreeTypeFaceDetail

// FreeType reads from data for as long as the face lives and takes no copy. When this throws, the
// destructor does not run, and only the library reference is given back.
Face::Face(std::shared_ptr<Library> library, const char* data, size_t size) : m_library(std::move(library)) {
  if (!m_library || !data || size == 0)
    WRT_THROW(wrongParam);
  const FT_Error error = FT_New_Memory_Face(m_library->GetHandle(), reinterpret_cast<const FT_Byte*>(data),
                                            static_cast<FT_Long>(size), 0, &m_face);
  if (error) {
    m_face = nullptr;
    WRT_THROW(unknown, static_cast<int>(error));
  }
}

// The body runs before m_library is released, so the face is always closed while its library still
// exists.
Face::~Face() {
  if (m_face)
    FT_Done_Face(m_face);
}

std::string Face::GetPostScriptName() const {
  // The name may be null, from which a std::string must not be built.
  const char* name = FT_Get_Postscript_Name(m_face);
  return name ? std::string(name) : std::string();
}

double Face::GetMaxHorAdvance() const {
  // Fonts without scalable outlines can have 0 here, which must not become a divisor.
  if (!m_face->units_per_EM)
    return 0;
  return static_cast<double>(m_face->max_advance_width) / m_face->units_per_EM;
}

int32_t Face::GetCharmapsCount() const { return m_face->num_charmaps; }

GID Face::GetGIDByName(const std::string& glyphName) const {
  return FT_Get_Name_Index(m_face, const_cast<FT_String*>(glyphName.c_str()));
}

// Gives 0, the missing glyph, when the selected map lacks the code or no map is selected.
GID Face::GetGIDByCharCode(unsigned long code) const { return FT_Get_Char_Index(m_face, code); }

bool Face::SetCharmapNo(int32_t index) {
  if (index >= GetCharmapsCount())
    WRT_THROW(wrongParam);
  if (index < 0) {
    m_face->charmap = nullptr;
    return true;
  }
  return FT_Set_Charmap(m_face, m_face->charmaps[index]) == 0;
}

int32_t Face::GetCharmapNo() const {
  if (!m_face->charmap)
    return -1;
  for (int32_t i = 0; i < m_face->num_charmaps; ++i)
    if (m_face->charmaps[i] == m_face->charmap)
      return i;
  WRT_THROW(inconsistency);
}

bool Face::SetCharmap(Encoding encoding) {
  // The enum has a fixed underlying type, so a cast can bring in a value above 6.
  if (static_cast<uint32_t>(encoding) > 6)
    WRT_THROW(wrongParam, static_cast<unsigned>(encoding));
  for (int32_t i = 0; i < m_face->num_charmaps; ++i) {
    if (!FreeTypeFaceDetail::Matches(m_face->charmaps[i], encoding))
      continue;
    // With any, a map FreeType refuses is passed over and the next one tried; for a specific
    // encoding the first matching map decides the result.
    if (encoding == any) {
      if (FT_Set_Charmap(m_face, m_face->charmaps[i]) == 0)
        return true;
      continue;
    }
    return FT_Set_Charmap(m_face, m_face->charmaps[i]) == 0;
  }
  return false;
}

bool Face::CharmapEncodingIs(Encoding encoding) const {
  if (!m_face->charmap)
    return false;
  if (static_cast<uint32_t>(encoding) > 6)
    WRT_THROW(wrongParam, static_cast<unsigned>(encoding));
  return FreeTypeFaceDetail::Matches(m_face->charmap, encoding);
}

std::string Face::GetGlyphName(GID gid) const {
  if (gid == 0)
    WRT_THROW(wrongParam);
  // FreeType is told of 1024 bytes only, so the last zero stays and the name is always terminated.
  std::vector<char> buffer(1025, 0);
  if (FT_Get_Glyph_Name(m_face, gid, buffer.data(), 1024))
    return std::string();
  return std::string(buffer.data());
}

double Face::GetGlyphHorAdvance(GID gid, int32_t loadFlags) const {
  if (!m_face->glyph)
    WRT_THROW(operationNotAvailable);
  // Loading overwrites the face's single glyph slot. With FT_LOAD_NO_SCALE an advance of 512 at
  // 1024 units per em gives 0.5.
  if (FT_Load_Glyph(m_face, gid, loadFlags))
    WRT_THROW(operationNotAvailable, gid);
  if (!m_face->units_per_EM)
    return 0;
  return static_cast<double>(m_face->glyph->advance.x) / m_face->units_per_EM;
}

} // namespace FreeType
} // namespace WRT
} // namespace Brevanteclor
