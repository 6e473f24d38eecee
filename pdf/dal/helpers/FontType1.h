#pragma once
// The font program of a Type 1 (or multiple-master) font: embedded, or drawn
// with a substitute. Each code's glyph is found by its glyph name (from the
// Differences or the base encoding) in the face, else through a charmap.
#include "pdf/dal/helpers/SimpleFont.h"

#include <array>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontType1 : public SimpleFont {
public:
  FontType1(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
            const std::string& mappedName, const std::wstring& mappedFile);
  ~FontType1() override;

  // The glyph name of the code's first byte (possibly empty).
  std::string GetCharName(const std::string& code) const override;

private:
  // What the constructor settles before it fills the codes.
  struct Choice;
  // Settles the code's glyph name, glyph id, width and text.
  void ResolveCode(int code, const Choice& choice);
  // The value of a glyph name in a charmap: the list the base encoding
  // names, else the default chain.
  bool NameValue(const std::string& name, bool unicodeCharmap, const Choice& choice, uint16_t& value) const;

  // The glyph name of each code (empty for none).
  std::array<std::string, 256> m_names;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
