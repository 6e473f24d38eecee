#include "pdf/dal/Font.h"

#include "pdf/Raise.h"
#include "pdf/dal/SystemFonts.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Font::Font(Core::Ptr core, ADP::Dictionary_FontPtr font) : m_core(std::move(core)), m_font(std::move(font)) {
  if (!m_core || !m_font || !m_font.IsIndirect())
    MUZ_THROW(ERR_WRONG_PARAM);
}

std::string Font::GetName() const { return m_font->BaseFont; }

int64_t Font::GetRefCount() const { return GetSysFontRefCount(*m_core, m_font); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
