#pragma once
// The font program of a TrueType font: each code's glyph comes from the
// charmap the font's encoding and flags choose (symbolic fonts through the
// (3,0) charmap and its private-use pages).
#include "pdf/dal/helpers/SimpleFont.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontTrueType : public SimpleFont {
public:
  FontTrueType(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
               const std::string& mappedName, const std::wstring& mappedFile);
  ~FontTrueType() override;

protected:
  void ResolveCode(int code) const override;

private:
  // Settled by the constructor for the codes worked out later.
  bool m_hasEncoding = false;
  bool m_symbolic = false;
  bool m_textEncoding = false;
  bool m_symbolCharmap = false;
  bool m_unicodeCharmap = false;
  bool m_macCharmap = false;
  int32_t m_charmap = -1; // the charmap chosen
  const GlyphList* m_baseList = nullptr;
  std::string m_baseName;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
