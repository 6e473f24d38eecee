#include "pdf/dal/Font.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/dal/SystemFonts.h"
#include "pdf/dal/helpers/Fonts.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Font::Font(Core::Ptr core, ADP::Dictionary_FontPtr font) : m_core(std::move(core)), m_font(std::move(font)) {
  if (!m_core || !m_font || !m_font.IsIndirect())
    MUZ_THROW(ERR_WRONG_PARAM);
}

Font::Font(Core::Ptr core, StandardFont font) : m_core(std::move(core)), m_standard(font) {
  if (!m_core || font < StandardFontTimesRoman || font > StandardFontZapfDingbats)
    MUZ_THROW(ERR_WRONG_PARAM);
}

std::string Font::GetName() const {
  if (!m_font)
    return GetStandardFontInfo(m_standard).postScriptName;
  return m_core->GetFonts().CacheFont(m_font)->GetName();
}

bool Font::GetBoundingBox(RectAltTS& box) const {
  if (m_font)
    return m_core->GetFonts().CacheFont(m_font)->GetBoundingBox(box);
  return m_core->GetFonts().CacheFont(m_core->CreateStdFontADP(m_standard, true))->GetBoundingBox(box);
}

int Font::GetSubtype() const {
  if (!m_font)
    return ADP::Dictionary_Font::Type1;
  return m_core->GetFonts().CacheFont(m_font)->GetSubtype();
}

void Font::GetSystemFontMapping(std::string& name, std::wstring& path) const {
  const ADP::Dictionary_FontPtr font = m_font ? m_font : m_core->CreateStdFontADP(m_standard, true);
  m_core->GetFonts().CacheFont(font)->GetMappedFont(name, path);
}

bool Font::IsEmbedded() const { return m_font && m_core->GetFonts().CacheFont(m_font)->IsEmbedded(); }

int64_t Font::GetSysFontRefCount() const { return m_font ? DAL::GetSysFontRefCount(*m_core, m_font) : 0; }

bool Font::IsStandardFont() const {
  if (!m_font)
    return true;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
  if (!catalog->KembrStdFonts)
    return false;
  ADP::Dictionary_KembrStdFontsPtr standard = catalog->KembrStdFonts;
  for (size_t i = 0; i < ADP::Dictionary_KembrStdFonts::FontCount; ++i)
    if (standard->GetFont(i) == m_font)
      return true;
  return false;
}

bool Font::operator==(const Font& other) const {
  if (m_core != other.m_core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (m_font || other.m_font)
    return m_font == other.m_font;
  return m_standard == other.m_standard;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
