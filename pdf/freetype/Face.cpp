#include "pdf/freetype/Face.h"

#include "common/FileSystem.h"
#include "pdf/Raise.h"
#include "pdf/io/File.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <climits>

namespace Brevanteclor {
namespace MUZ {
namespace FreeType {

namespace FaceDetail {

bool Matches(const FT_CharMap charmap, Face::Encoding encoding) {
  switch (encoding) {
  case Face::Any: return true;
  case Face::Unicode: return charmap->encoding == FT_ENCODING_UNICODE;
  case Face::AdobeStandard: return charmap->encoding == FT_ENCODING_ADOBE_STANDARD;
  case Face::AdobeCustom: return charmap->encoding == FT_ENCODING_ADOBE_CUSTOM;
  case Face::MacRoman: return charmap->platform_id == 1 && charmap->encoding_id == 0;
  case Face::MicrosoftSymbol: return charmap->platform_id == 3 && charmap->encoding_id == 0;
  case Face::MicrosoftUnicode: return charmap->platform_id == 3 && charmap->encoding_id == 1;
  }
  return false;
}

bool IsValid(Face::Encoding encoding) {
  return static_cast<unsigned>(encoding) <= static_cast<unsigned>(Face::MicrosoftUnicode);
}

} // namespace FaceDetail

Face::Face(Library::ConstPtr library, const char* data, size_t size) : m_library(std::move(library)) {
  if (!m_library || !data || size == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  // FreeType takes the size as a signed long.
  if (size > static_cast<size_t>(LONG_MAX))
    MUZ_THROW(ERR_WRONG_PARAM);
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Memory_Face(m_library->GetFTLibrary(), reinterpret_cast<const FT_Byte*>(data),
                                            static_cast<FT_Long>(size), 0, &face);
  if (error != 0)
    MUZ_THROW(ERR_UNKNOWN, static_cast<int>(error));
  m_face = face;
}

Face::Face(Library::ConstPtr library, const std::wstring& path) : m_library(std::move(library)) {
  if (!m_library || path.empty() || !KOB::FileDirExists(path))
    MUZ_THROW(ERR_WRONG_PARAM);
  {
    IO::File file(path, false, true);
    const int64_t size = file.GetSize();
    if (size < 0 || size > kMaxFontFileSize)
      MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
    // An empty file is refused by the read itself, as a read of no bytes.
    file.GetChars(0, static_cast<size_t>(size), m_data);
  }
  // The size is at most kMaxFontFileSize, well within FreeType's signed long.
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Memory_Face(m_library->GetFTLibrary(), reinterpret_cast<const FT_Byte*>(m_data.data()),
                                            static_cast<FT_Long>(m_data.size()), 0, &face);
  if (error != 0)
    MUZ_THROW(ERR_UNKNOWN, static_cast<int>(error));
  m_face = face;
}

Face::~Face() {
  // The face reads the font data until it is closed; only then may they go.
  if (m_face)
    FT_Done_Face(m_face);
  m_face = nullptr;
  std::string().swap(m_data);
}

std::string Face::GetPostScriptName() {
  const char* name = FT_Get_Postscript_Name(m_face);
  return name ? std::string(name) : std::string();
}

int32_t Face::GetCharmapCount() { return m_face->num_charmaps; }

GID Face::GetGlyphIndex(unsigned long code) { return FT_Get_Char_Index(m_face, code); }

GID Face::GetGlyphIndexByName(const std::string& name) {
  // FreeType reads the name up to its first zero byte: a name holding one
  // would find the glyph named by the bytes before it.
  if (name.find('\0') != std::string::npos)
    return 0;
  return FT_Get_Name_Index(m_face, name.c_str());
}

std::string Face::GetGlyphName(GID gid) const {
  if (gid == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  char buffer[1025];
  buffer[0] = 0;
  if (FT_Get_Glyph_Name(m_face, gid, buffer, 1024) != 0)
    return std::string();
  return std::string(buffer);
}

double Face::GetGlyphHorAdvance(GID gid, int32_t loadFlags) const {
  // A glyph that does not exist or does not load has no advance: the slot would
  // still hold the previous glyph's metrics.
  if (FT_Load_Glyph(m_face, gid, loadFlags) != 0)
    return 0.0;
  if (!m_face->glyph)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // A bitmap-only face has no units per em, so no advance in ems either.
  if (m_face->units_per_EM == 0)
    return 0.0;
  return static_cast<double>(m_face->glyph->metrics.horiAdvance) / static_cast<double>(m_face->units_per_EM);
}

RectAltTS Face::GetBoundingBox() const {
  // A bitmap-only face has no units per em: its box has no size in ems.
  if (m_face->units_per_EM == 0)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const double em = static_cast<double>(m_face->units_per_EM);
  const FT_BBox& box = m_face->bbox;
  const RectAltTS rect(box.xMin / em, box.yMin / em, box.xMax / em, box.yMax / em);
  if (rect.x1 >= rect.x2 || rect.y1 >= rect.y2)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return rect;
}

bool Face::CharmapEncodingIs(Encoding encoding) const {
  if (!m_face->charmap)
    return false;
  if (!FaceDetail::IsValid(encoding))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int>(encoding));
  return FaceDetail::Matches(m_face->charmap, encoding);
}

bool Face::SetCharmap(Encoding encoding) {
  if (!FaceDetail::IsValid(encoding))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int>(encoding));
  const int count = m_face->charmaps ? m_face->num_charmaps : 0;
  for (int i = 0; i < count; ++i) {
    FT_CharMap charmap = m_face->charmaps[i];
    if (!charmap || !FaceDetail::Matches(charmap, encoding))
      continue;
    if (encoding == Any) {
      if (FT_Set_Charmap(m_face, charmap) == 0)
        return true;
      continue;
    }
    return FT_Set_Charmap(m_face, charmap) == 0;
  }
  return false;
}

bool Face::SetCharmapNo(int32_t index) {
  if (index >= m_face->num_charmaps)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (index < 0) {
    m_face->charmap = nullptr;
    return true;
  }
  return FT_Set_Charmap(m_face, m_face->charmaps[index]) == 0;
}

int32_t Face::GetCharmapNo() const {
  if (!m_face->charmap)
    return -1;
  for (int i = 0; m_face->charmaps && i < m_face->num_charmaps; ++i)
    if (m_face->charmaps[i] == m_face->charmap)
      return i;
  MUZ_THROW(ERR_INCONSISTENCY);
}

} // namespace FreeType
} // namespace MUZ
} // namespace Brevanteclor
